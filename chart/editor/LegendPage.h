#pragma once
// The chart editor's Legend page: one legend's style, place (aligned or custom, in pixels or
// percent), check boxes, symbols (through the symbol editor), title (through the text shape
// editor), custom items, frame and back (through the shape editor) and dividing lines. Every
// control writes at once.
#include "platform/forms/Forms.h"

class TButton;
class TCheckBox;
class TComboFlat;
class TCustomChartLegend;
class TEdit;
class TFormZebShape;
class TLabel;
class TLegendItem;
class TListBox;
class TPageControl;
class TPanel;
class TPenDialog;
class TRadioGroup;
class TSpeedButton;
class TSymbolEditor;
class TTabSheet;
class TTextShapeEditor;
class TTrackBar;
class TUpDown;

class TFormZebLegend : public TForm {
    TV_CLASS(TFormZebLegend, TForm)
public:
    // The editor's virtual constructor: the chart comes with the Tag when the page is shown, and
    // its legend is edited.
    explicit TFormZebLegend(TComponent* owner);
    static TFormZebLegend* CreateForLegend(TComponent* owner, TCustomChartLegend* legend);

    TCustomChartLegend* Legend() const { return legend_; }
    // Edits another legend (filled again when showing).
    void SetLegend(TCustomChartLegend* legend);
    TSymbolEditor* SymbolEditor() const { return symbolEditor_; }
    TTextShapeEditor* TitleEditor() const { return titleEditor_; }
    TFormZebShape* ShapeEditor() const { return shapeEditor_; }
    TPenDialog* LinesEditor() const { return linesEditor_; }

    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void CBShowClick(TObject* Sender);
    void CBInvertedClick(TObject* Sender);
    void CBBehindClick(TObject* Sender);
    void CBFontColorClick(TObject* Sender);
    void CBLegendStyleChange(TObject* Sender);
    void CBLegStyleChange(TObject* Sender);
    void EVertSpacingChange(TObject* Sender);
    void CBCheckBoxesChange(TObject* Sender);
    void TBTranspChange(TObject* Sender);
    void RGPositionClick(TObject* Sender);
    void SETopPosChange(TObject* Sender);
    void SEMarginChange(TObject* Sender);
    void CBResizeChartClick(TObject* Sender);
    void CBJustifyChange(TObject* Sender);
    void CBCustPosClick(TObject* Sender);
    void CBPosPercentClick(TObject* Sender);
    void ECustLeftChange(TObject* Sender);
    void ECustTopChange(TObject* Sender);
    void TBTextGapChange(TObject* Sender);
    void CBCustomClick(TObject* Sender);
    void CBCustPositionClick(TObject* Sender);
    void SBAddItemClick(TObject* Sender);
    void SBDeleteItemClick(TObject* Sender);
    void LBItemsClick(TObject* Sender);
    void EItemTextChange(TObject* Sender);
    void EItemText2Change(TObject* Sender);
    void EItemText3Change(TObject* Sender);
    void CBItemAlignChange(TObject* Sender);
    void EItemXChange(TObject* Sender);
    void EItemYChange(TObject* Sender);
    void Button2Click(TObject* Sender);
    void CBDefItemFontClick(TObject* Sender);
    void CBCusWidClick(TObject* Sender);
    void EColumnChange(TObject* Sender);
    void EItemWidthChange(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabStyle = nullptr;
    TCheckBox* CBShow = nullptr;
    TCheckBox* CBInverted = nullptr;
    TCheckBox* CBBehind = nullptr;
    TCheckBox* CBFontColor = nullptr;
    TComboFlat* CBLegendStyle = nullptr;
    TComboFlat* CBLegStyle = nullptr;
    TEdit* EVertSpacing = nullptr;
    TUpDown* UDVertSpacing = nullptr;
    TComboFlat* CBCheckBoxes = nullptr;
    TTrackBar* TBTransp = nullptr;
    TLabel* LTransp = nullptr;
    TTabSheet* TabPosition = nullptr;
    TRadioGroup* RGPosition = nullptr;
    TEdit* SETopPos = nullptr;
    TUpDown* UDTopPos = nullptr;
    TEdit* SEMargin = nullptr;
    TUpDown* UDMargin = nullptr;
    TCheckBox* CBResizeChart = nullptr;
    TComboFlat* CBJustify = nullptr;
    TCheckBox* CBCustPos = nullptr;
    TCheckBox* CBPosPercent = nullptr;
    TEdit* ECustLeft = nullptr;
    TUpDown* UDLeft = nullptr;
    TEdit* ECustTop = nullptr;
    TUpDown* UDTop = nullptr;
    TTabSheet* TabSymbols = nullptr;
    TTrackBar* TBTextGap = nullptr;
    TPanel* PanelSymbol = nullptr;
    TTabSheet* TabTitle = nullptr;
    TTabSheet* TabItems = nullptr;
    TCheckBox* CBCustom = nullptr;
    TCheckBox* CBCustPosition = nullptr;
    TSpeedButton* SBAddItem = nullptr;
    TSpeedButton* SBDeleteItem = nullptr;
    TListBox* LBItems = nullptr;
    TPanel* PanelItem = nullptr;
    TEdit* EItemText = nullptr;
    TEdit* EItemText2 = nullptr;
    TEdit* EItemText3 = nullptr;
    TComboFlat* CBItemAlign = nullptr;
    TEdit* EItemX = nullptr;
    TUpDown* UDItemLeft = nullptr;
    TEdit* EItemY = nullptr;
    TUpDown* UDItemTop = nullptr;
    TButton* Button2 = nullptr;
    TCheckBox* CBDefItemFont = nullptr;
    TTabSheet* TabFormat = nullptr;
    TTabSheet* TabLines = nullptr;
    TTabSheet* TabColumns = nullptr;
    TCheckBox* CBCusWid = nullptr;
    TLabel* LColumn = nullptr;
    TEdit* EColumn = nullptr;
    TUpDown* UDColumn = nullptr;
    TLabel* LItem0 = nullptr;
    TEdit* EItem0 = nullptr;
    TUpDown* UDItem0 = nullptr;
    TLabel* LItem1 = nullptr;
    TEdit* EItem1 = nullptr;
    TUpDown* UDItem1 = nullptr;
    TLabel* LItem2 = nullptr;
    TEdit* EItem2 = nullptr;
    TUpDown* UDItem2 = nullptr;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TCustomChartLegend* editable() const { return filling_ ? nullptr : legend_; }
    void fillPage();
    void showMargin();
    void refreshPositionControls();
    void showCustomPosition();
    // The Items tab.
    void fillItems();
    void listItems(int select);
    void enableItems();
    void loadItem();
    TLegendItem* selectedItem() const;
    void showItemFont(TLegendItem& item);
    // The Columns tab.
    void refreshColumnControls();
    void showColumnWidths();

    TCustomChartLegend* legend_ = nullptr;  // not owned
    bool filling_ = true;
    TSymbolEditor* symbolEditor_ = nullptr;
    TTextShapeEditor* titleEditor_ = nullptr;
    TFormZebShape* shapeEditor_ = nullptr;
    TPenDialog* linesEditor_ = nullptr;
};

void RegisterLegendPage();
