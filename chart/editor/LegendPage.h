#pragma once
// The chart editor's Legend page: one legend's style, place (aligned or custom, in pixels or
// percent), check boxes, symbols (through the symbol editor), title (through the text shape
// editor), custom items, frame and back (through the shape editor) and dividing lines. Every
// control writes at once.
#include "chart/editor/LegendPage.form.h"
#include "platform/forms/Forms.h"

class TCustomChartLegend;
class TFormZebShape;
class TLegendItem;
class TPenDialog;
class TPropertyBindings;
class TSymbolEditor;
class TTextShapeEditor;

class TFormZebLegend : public TForm, public TFormZebLegendControls {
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
    void CBLegStyleChange(TObject* Sender);
    void CBCheckBoxesChange(TObject* Sender);
    void TBTranspChange(TObject* Sender);
    void RGPositionClick(TObject* Sender);
    void SEMarginChange(TObject* Sender);
    void CBCustPosClick(TObject* Sender);
    void CBPosPercentClick(TObject* Sender);
    void ECustLeftChange(TObject* Sender);
    void ECustTopChange(TObject* Sender);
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
    TPropertyBindings* bindings_ = nullptr;
};

void RegisterLegendPage();
