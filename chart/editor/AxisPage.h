#pragma once
// The chart editor's Axis page: one axis of a chart at a time (standard, custom or sub-axis), its
// scales, title, labels, ticks, grid, position and custom labels, and the chart's list of custom
// axes and sub-axes. Every control writes into the axis at once.
#include <functional>

#include "chart/editor/AxisPage.form.h"
#include "platform/forms/Forms.h"

class TAxisItem;
class TChartAxis;
class TCheckBox;
class TCustomAxisPanel;
class TEdit;
class Exception;
class TMarginsEditor;
class TPersistent;
class TPropertyBindings;
class TPen;
class TPenDialog;
class TStrings;

class TFormZebAxis : public TForm, public TFormZebAxisControls {
    TV_CLASS(TFormZebAxis, TForm)
public:
    // Without an axis the page edits the left axis of the chart in its Tag when shown.
    explicit TFormZebAxis(TComponent* owner);
    static TFormZebAxis* CreateForAxis(TComponent* owner, TChartAxis* axis);

    TChartAxis* Axis() const { return axis_; }
    // Another axis to edit; the lists follow at the next showing or PageAxisChange.
    void SetAxis(TChartAxis* axis);
    // Fills the visible tab from the axis (the chart editor calls it when its tab shows again).
    void PageAxisChange(TObject* Sender);
    // Called with the axis after Horizontal changed on a custom axis.
    std::function<void(TChartAxis*)> OnChangeHorizAxis;
    // Row r of the axes list: the six standard axes, then entry r of the chart's axis list.
    TChartAxis* AxisAtListIndex(int row) const;

    void AxisItemTextChange(TObject* Sender);
    void BAddClick(TObject* Sender);
    void BAddSubClick(TObject* Sender);
    void BAxisMaxClick(TObject* Sender);
    void BAxisMinClick(TObject* Sender);
    void BDeleteClick(TObject* Sender);
    void BDeleteSubClick(TObject* Sender);
    void BIncreClick(TObject* Sender);
    void Button1Click(TObject* Sender);
    void CBAutoIncClick(TObject* Sender);
    void CBAutoMaxClick(TObject* Sender);
    void CBAutoMinClick(TObject* Sender);
    void CBAutomaticClick(TObject* Sender);
    void CBAxisBehClick(TObject* Sender);
    void CBFormatChange(TObject* Sender);
    void CBGridAlwaysClick(TObject* Sender);
    void CBGridCenteredClick(TObject* Sender);
    void CBHorizAxisClick(TObject* Sender);
    void CBImagesClick(TObject* Sender);
    void CBItemsAutoClick(TObject* Sender);
    void CBLabelAlignClick(TObject* Sender);
    void CBLabelsPosChange(TObject* Sender);
    void CBLogarithmicClick(TObject* Sender);
    void CBOtherSideClick(TObject* Sender);
    void CBPosUnitsChange(TObject* Sender);
    void CBShowAllClick(TObject* Sender);
    void CBShowClick(TObject* Sender);
    void CBTitleFormatChange(TObject* Sender);
    void CBVisibleClick(TObject* Sender);
    void EAxisMaxChange(TObject* Sender);
    void EAxisMinChange(TObject* Sender);
    void EEndChange(TObject* Sender);
    void EIncrementChange(TObject* Sender);
    void EItemValueChange(TObject* Sender);
    void ELogBaseChange(TObject* Sender);
    void EMarginChange(TObject* Sender);
    void EMarksEveryChange(TObject* Sender);
    void EPosChange(TObject* Sender);
    void EStartChange(TObject* Sender);
    void ETitleChange(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void Edit2Change(TObject* Sender);
    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void FormShow(TObject* Sender);
    void LBAxesClick(TObject* Sender);
    void LBSubAxisClick(TObject* Sender);
    void ListItemsClick(TObject* Sender);
    void LogEClick(TObject* Sender);
    void PageAxisChanging(TObject* Sender, bool& AllowChange);
    void PageGridChange(TObject* Sender);
    void PageLabelsChange(TObject* Sender);
    void PageTicksChange(TObject* Sender);
    void PageTitleChange(TObject* Sender);
    void SBAddItemClick(TObject* Sender);
    void SBDeleteItemClick(TObject* Sender);
    void SEMinorCountChange(TObject* Sender);
    void SESeparChange(TObject* Sender);


protected:
    void Loaded() override;

private:
    TCustomAxisPanel* chart() const;
    bool dateTime() const;
    void fillAxes();
    void selectCurrentAxis();
    void fillSubAxes();
    // The axis of the selected row of LBAxes.
    TChartAxis* listedAxis() const;
    void axisChosen(TChartAxis* axis);
    void refreshScales();
    void updateLogBaseControls();
    void fillTitlePage();
    void fillLabelsPage();
    void fillLabelFormats();
    void fillTicksPage();
    void fillGridPage();
    void fillPositionPage();
    void fillItemsPage();
    void fillItemList();
    // The row chosen and highlighted (none for -1).
    void selectItemRow(int row);
    // The chosen item's row shows it again after an edit.
    void showItemLine();
    // The item's format box below the list, across the tab.
    void placeItemFormat();
    void loadItem();
    void enableItems();
    TAxisItem* selectedItem() const;
    void embedSubPageEditors();
    void editRangeLimit(const String& caption, TCheckBox& autoBox, bool maximum);
    void typedLimit(TEdit& box, bool maximum);
    // The axis refused a value: the message, then the control shows the axis' value again.
    void refused(const Exception& e);
    void bindPen(TPenDialog*& editor, TPen* pen, TWinControl& parent);
    void bindShape(TCustomForm*& editor, TPersistent* shape, TWinControl& parent);
    void releaseEditors();

    TCustomAxisPanel* chart_ = nullptr;
    TChartAxis* axis_ = nullptr;
    bool filling_ = true;
    bool rangeFilling_ = false;
    bool itemsFilling_ = false;
    bool setting_ = false;  // boxes show the axis; their clicks write nothing
    TPenDialog* axisPen_ = nullptr;
    TPenDialog* ticksPen_ = nullptr;
    TPenDialog* innerTicksPen_ = nullptr;
    TPenDialog* minorTicksPen_ = nullptr;
    TPenDialog* gridPen_ = nullptr;
    TPenDialog* minorGridPen_ = nullptr;
    TCustomForm* titleShape_ = nullptr;
    TCustomForm* labelsShape_ = nullptr;
    TCustomForm* backShape_ = nullptr;
    TCustomForm* itemShape_ = nullptr;
    TMarginsEditor* labelsMargins_ = nullptr;
    // The axis' plain values, one table per tab.
    TPropertyBindings* scales_ = nullptr;
    TPropertyBindings* title_ = nullptr;
    TPropertyBindings* labels_ = nullptr;
    TPropertyBindings* ticks_ = nullptr;
};

// Fills list with the axes of chart: "(all)" when asked, the four plane axes, the two depth axes
// when asked, then "Custom " and a number from 0 per custom axis; each row carries its axis.
void FillAxisNames(TCustomAxisPanel& chart, TStrings& list, bool withDepth, bool withAll);
// Registers the page by name for the chart editor.
void RegisterAxisPage();
