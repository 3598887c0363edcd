/*
 * Edits a chart legend through a tabbed form, each change going to the legend at once. fillPage
 * and the show and load methods copy the legend's state into the controls, and the event handlers
 * carry the controls' values back. The filling_ flag is raised while controls are loaded, so that
 * the change events this causes are not taken for edits. Simple properties go through the bindings
 * object, while symbol, title, format and line settings are left to embedded editors that are
 * created on first need and bound again when the legend changes.
 */
#include "chart/editor/LegendPage.h"

#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/Chart.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/Legend.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/FontEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/ShapeEditorUnit.h"
#include "chart/editor/SymbolEditor.h"
#include "chart/editor/TextShapeEditor.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

namespace {

// Legend items keep the canvas text alignment their first text was drawn with, as charts store
// it: 0 left, 6 centred, 2 right, with 8 added for text drawn from its bottom.
constexpr int ItemAlignBottomFlag = 8;
// Indexed by the row of CBItemAlign; ItemAlignRow is the way back, so the two must agree.
constexpr int ItemAligns[] = {0, 6, 2};

int ItemAlignRow(int align)
{
    // Dropping the flag lets both vertical variants land on one row: 14 & ~8 is 6, which gives row
    // 1, and 10 & ~8 is 2, which gives row 2. A value other than 0 or 6 also ends on row 2.
    const int plain = align & ~ItemAlignBottomFlag;
    return plain == 0 ? 0 : plain == 6 ? 1 : 2;
}

}  // namespace

// Each handler is registered under its name as text. The compiler checks the method pointer but
// not the string, so both have to be changed together.
TV_PUBLISHED(TFormZebLegend)
{
    Method("FormShow", &TFormZebLegend::FormShow);
    Method("PageControl1Change", &TFormZebLegend::PageControl1Change);
    Method("CBLegStyleChange", &TFormZebLegend::CBLegStyleChange);
    Method("CBCheckBoxesChange", &TFormZebLegend::CBCheckBoxesChange);
    Method("TBTranspChange", &TFormZebLegend::TBTranspChange);
    Method("RGPositionClick", &TFormZebLegend::RGPositionClick);
    Method("SEMarginChange", &TFormZebLegend::SEMarginChange);
    Method("CBCustPosClick", &TFormZebLegend::CBCustPosClick);
    Method("CBPosPercentClick", &TFormZebLegend::CBPosPercentClick);
    Method("ECustLeftChange", &TFormZebLegend::ECustLeftChange);
    Method("ECustTopChange", &TFormZebLegend::ECustTopChange);
    Method("CBCustomClick", &TFormZebLegend::CBCustomClick);
    Method("CBCustPositionClick", &TFormZebLegend::CBCustPositionClick);
    Method("SBAddItemClick", &TFormZebLegend::SBAddItemClick);
    Method("SBDeleteItemClick", &TFormZebLegend::SBDeleteItemClick);
    Method("LBItemsClick", &TFormZebLegend::LBItemsClick);
    Method("EItemTextChange", &TFormZebLegend::EItemTextChange);
    Method("EItemText2Change", &TFormZebLegend::EItemText2Change);
    Method("EItemText3Change", &TFormZebLegend::EItemText3Change);
    Method("CBItemAlignChange", &TFormZebLegend::CBItemAlignChange);
    Method("EItemXChange", &TFormZebLegend::EItemXChange);
    Method("EItemYChange", &TFormZebLegend::EItemYChange);
    Method("Button2Click", &TFormZebLegend::Button2Click);
    Method("CBDefItemFontClick", &TFormZebLegend::CBDefItemFontClick);
    Method("CBCusWidClick", &TFormZebLegend::CBCusWidClick);
    Method("EColumnChange", &TFormZebLegend::EColumnChange);
    Method("EItemWidthChange", &TFormZebLegend::EItemWidthChange);
}

TFormZebLegend::TFormZebLegend(TComponent* owner) : TForm(owner)
{
    RegisterEditorButtons();
    InitEditorForm(*this, "TFormZebLegend");
}

// Only stores the legend; the controls are filled later, when FormShow runs.
TFormZebLegend* TFormZebLegend::CreateForLegend(TComponent* owner, TCustomChartLegend* legend)
{
    auto* page = new TFormZebLegend(owner);
    page->legend_ = legend;
    return page;
}

void TFormZebLegend::Loaded()
{
    TForm::Loaded();
    // The control pointers must be found before the bindings below, which take them as arguments.
    TFormZebLegendControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBShow, "Visible");
    bindings_->Bind(CBInverted, "Inverted");
    bindings_->Bind(CBBehind, "DrawBehind");
    bindings_->Bind(CBFontColor, "FontSeriesColor");
    bindings_->Bind(CBResizeChart, "ResizeChart");
    bindings_->Bind(CBLegendStyle, "LegendStyle");
    bindings_->Bind(UDVertSpacing, "VertSpacing");
    bindings_->Bind(UDTopPos, "TopPos");
    bindings_->Bind(TBTextGap, "TextSymbolGap");
    bindings_->Bind(CBJustify, "HorizJustify");
}

// Forgets an embedded editor that is being removed. Without this, fillPage would bind a new legend
// to a deleted editor; with the pointer null, the editor is created anew when next needed.
void TFormZebLegend::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == symbolEditor_) symbolEditor_ = nullptr;
    if (component == titleEditor_) titleEditor_ = nullptr;
    if (component == shapeEditor_) shapeEditor_ = nullptr;
    if (component == linesEditor_) linesEditor_ = nullptr;
}

// A hidden page needs no filling here, because FormShow does it on the next showing.
void TFormZebLegend::SetLegend(TCustomChartLegend* legend)
{
    legend_ = legend;
    if (Showing()) fillPage();
}

void TFormZebLegend::FormShow(TObject*)
{
    // Without a legend set beforehand, Tag is taken as the address of a chart object and that
    // chart's legend is used. A Tag of 0, or an object that is not a chart, leaves the legend null
    // and the page unfilled.
    if (!legend_)
        if (auto* chart = dynamic_cast<TCustomChart*>(reinterpret_cast<TObject*>(Tag()))) legend_ = chart->Legend();
    if (legend_) fillPage();
    // Lowered outright, with or without a legend, so that item edits from now on are written.
    filling_ = false;
    LocalizeControl(*this);
}

void TFormZebLegend::fillPage()
{
    TCustomChartLegend& l = *legend_;
    {
        const TScopedValue guard(filling_, true);
        bindings_->Read(&l, [&] {
            CBCustPos->SetChecked(l.CustomPosition());
            CBPosPercent->SetChecked(l.PositionUnits() == muPercent);
            showCustomPosition();
        });
        // The enum value serves directly as the row, so the rows must stand in the order of
        // TLegendTextStyle. CBLegStyleChange casts the row back the same way.
        CBLegStyle->SetItemIndex(l.TextStyle());
        // Two properties share one list: row 0 is no check boxes, row 1 check marks, row 2 radio
        // buttons.
        CBCheckBoxes->SetItemIndex(!l.CheckBoxes() ? 0 : l.CheckBoxesStyle() == cbsRadio ? 2 : 1);
        RGPosition->SetItemIndex(l.Alignment());
        TBTransp->SetPosition(l.GlobalTransparency());
        LTransp->SetCaption(IntToStr(l.GlobalTransparency()));
        showMargin();
        refreshPositionControls();
        // The box has the opposite sense of the property: checked means the widths are set by
        // hand.
        CBCusWid->SetChecked(!l.ColumnWidthAuto());
    }
    // The symbol editor is made at the first filling and only bound to the new symbol afterwards,
    // so repeated filling does not stack editors on the panel.
    if (symbolEditor_)
        symbolEditor_->BindSymbol(l.Symbol());
    else
        symbolEditor_ = EmbedSymbolEditor(l.Symbol(), *PanelSymbol);
    TCustomAxisPanel* chart = l.Chart();
    // The Items tab is hidden while the chart is in design state. A legend without a chart keeps
    // the tab.
    TabItems->SetTabVisible(!(chart && chart->ComponentState().Contains(csDesigning)));
    // Only editors that already exist are moved to this legend; the others are created by
    // PageControl1Change when their tab is first opened.
    if (shapeEditor_) shapeEditor_->BindShape(&l);
    if (titleEditor_) titleEditor_->BindShape(l.Title());
    if (linesEditor_) linesEditor_->BindPen(l.DividingLines());
    // The item list is built here only if its tab is open, since choosing the tab builds it
    // anyway.
    if (PageControl1->ActivePage() == TabItems) fillItems();
}

void TFormZebLegend::showMargin()
{
    const TScopedValue guard(filling_, true);
    // One box serves both margins. SEMarginChange picks the margin by the same IsSideAligned test,
    // and the two must stay alike or the box would show one margin and write the other.
    UDMargin->SetPosition(legend_->IsSideAligned() ? legend_->HorizMargin() : legend_->VertMargin());
}

void TFormZebLegend::showCustomPosition()
{
    const TScopedValue guard(filling_, true);
    const bool percent = legend_->PositionUnits() == muPercent;
    // The boxes hold percentages or pixels depending on the legend's units, and ECustLeftChange
    // and ECustTopChange read them back under the same rule.
    UDLeft->SetPosition(percent ? legend_->LeftPercent() : legend_->Left());
    UDTop->SetPosition(percent ? legend_->TopPercent() : legend_->Top());
}

void TFormZebLegend::refreshPositionControls()
{
    const TScopedValue guard(filling_, true);
    showCustomPosition();
    // Placement by hand and automatic placement exclude each other, so exactly one of the two
    // groups of controls below is enabled.
    const bool custom = legend_->CustomPosition();
    for (TControl* c : std::initializer_list<TControl*>{ECustLeft, UDLeft, ECustTop, UDTop, CBPosPercent})
        c->SetEnabled(custom);
    for (TControl* c : std::initializer_list<TControl*>{CBResizeChart, SEMargin, UDMargin, SETopPos, UDTopPos})
        c->SetEnabled(!custom);
}

void TFormZebLegend::PageControl1Change(TObject*)
{
    TTabSheet* page = PageControl1->ActivePage();
    if (!legend_ || !page) return;
    // An editor already made falls through the remaining tests and is left as it is, since
    // fillPage keeps it bound to the current legend.
    if (page == TabTitle && !titleEditor_) {
        titleEditor_ = EmbedTextShapeEditor(legend_->Title(), *TabTitle);
    } else if (page == TabFormat) {
        // The Style tab may have changed the visibility the Format page shows.
        if (shapeEditor_)
            shapeEditor_->BindShape(legend_);
        else
            shapeEditor_ = CreateShapeEditor(this, legend_, TabFormat);
    } else if (page == TabStyle) {
        // The Format page may have changed the visibility in turn, so the bound controls are read
        // again on return.
        bindings_->Read(legend_);
    } else if (page == TabLines && !linesEditor_) {
        linesEditor_ = EmbedPenEditor(legend_->DividingLines(), *TabLines);
    } else if (page == TabItems) {
        fillItems();
    } else if (page == TabColumns) {
        refreshColumnControls();
    }
}

// ---- style ----

void TFormZebLegend::CBLegStyleChange(TObject*)
{
    auto* l = editable();
    if (!l || CBLegStyle->ItemIndex() < 0) return;
    l->SetTextStyle(static_cast<TLegendTextStyle>(CBLegStyle->ItemIndex()));
    // The text style decides how many texts a column holds, and with that which width boxes are
    // enabled.
    refreshColumnControls();
}

void TFormZebLegend::CBCheckBoxesChange(TObject*)
{
    auto* l = editable();
    const int row = CBCheckBoxes->ItemIndex();
    if (!l || row < 0) return;
    l->SetCheckBoxes(row > 0);
    // The mark style is written only while check boxes are on, so choosing row 0 leaves the stored
    // style alone. Row 2 turns them on and selects radio buttons.
    if (l->CheckBoxes()) l->SetCheckBoxesStyle(row == 2 ? cbsRadio : cbsCheck);
}

void TFormZebLegend::TBTranspChange(TObject*)
{
    auto* l = editable();
    if (!l) return;
    l->SetGlobalTransparency(TBTransp->Position());
    LTransp->SetCaption(IntToStr(TBTransp->Position()));
}

// ---- position ----

void TFormZebLegend::RGPositionClick(TObject*)
{
    auto* l = editable();
    if (!l || RGPosition->ItemIndex() < 0) return;
    l->SetAlignment(static_cast<TLegendAlignment>(RGPosition->ItemIndex()));
    // A move from a side to the top or bottom switches the box from the horizontal to the vertical
    // margin. Without reloading it, the next edit would start from the number of the other margin.
    showMargin();
    refreshColumnControls();
}

void TFormZebLegend::SEMarginChange(TObject*)
{
    auto* l = editable();
    if (!l) return;
    if (l->IsSideAligned())
        l->SetHorizMargin(UDMargin->Position());
    else
        l->SetVertMargin(UDMargin->Position());
}

void TFormZebLegend::CBCustPosClick(TObject*)
{
    auto* l = editable();
    if (!l) return;
    l->SetCustomPosition(CBCustPos->Checked());
    if (CBCustPos->Checked()) {
        // A legend placed by hand takes no room from the chart.
        l->SetResizeChart(false);
        const TScopedValue guard(filling_, true);
        CBResizeChart->SetChecked(false);
    }
    // Runs for both states of the box and swaps the enabled groups. Nothing here turns ResizeChart
    // on again when the box is cleared.
    refreshPositionControls();
}

void TFormZebLegend::CBPosPercentClick(TObject*)
{
    auto* l = editable();
    if (!l) return;
    l->SetPositionUnits(CBPosPercent->Checked() ? muPercent : muPixels);
    // The boxes are reloaded because their numbers change meaning with the units: a 120 shown as
    // pixels would otherwise be read as 120 percent at the next edit.
    showCustomPosition();
}

void TFormZebLegend::ECustLeftChange(TObject*)
{
    auto* l = editable();
    // Coordinates are written only for a legend placed by hand; otherwise a change in the box is
    // ignored.
    if (!l || !l->CustomPosition()) return;
    if (l->PositionUnits() == muPercent)
        l->SetLeftPercent(UDLeft->Position());
    else
        l->SetLeft(UDLeft->Position());
}

void TFormZebLegend::ECustTopChange(TObject*)
{
    auto* l = editable();
    if (!l || !l->CustomPosition()) return;
    if (l->PositionUnits() == muPercent)
        l->SetTopPercent(UDTop->Position());
    else
        l->SetTop(UDTop->Position());
}

// ---- items ----

TLegendItem* TFormZebLegend::selectedItem() const
{
    // Null without a legend or a selected row, which is why the item handlers test the result
    // before using it.
    return legend_ && LBItems->ItemIndex() >= 0 ? legend_->Items().ItemAt(LBItems->ItemIndex()) : nullptr;
}

void TFormZebLegend::listItems(int select)
{
    TLegendItems& items = legend_->Items();
    LBItems->Clear();
    for (int i = 0; i < items.Count(); ++i) {
        // Find can come back null for an index inside the count; such an item is listed by its
        // number alone, which keeps list rows and item indexes equal.
        const TLegendItem* item = items.Find(i);
        LBItems->Items()->Add(IntToStr(i) + " " + (item ? item->Text() : String()));
    }
    // Clamps the wanted row to the list. With two items left and row 2 wanted, min(2, 1) selects
    // row 1; an empty list gives -1, meaning no selection.
    LBItems->SetItemIndex(std::min(select, LBItems->Count() - 1));
}

// The order matters: enableItems reads the two check boxes and the list's selection, and loadItem
// reads the selection, so both have to follow the lines that set them.
void TFormZebLegend::fillItems()
{
    const TScopedValue guard(filling_, true);
    CBCustom->SetChecked(legend_->Items().UseCustomItems());
    CBCustPosition->SetChecked(legend_->Items().UseCustomPositions());
    listItems(0);
    enableItems();
    loadItem();
}

void TFormZebLegend::enableItems()
{
    // The state comes from the controls, not from the legend, so callers must bring the boxes and
    // the list up to date first.
    const bool custom = CBCustom->Checked();
    const bool selected = LBItems->ItemIndex() >= 0;
    CBCustPosition->SetEnabled(custom);
    PanelItem->SetEnabled(custom && selected);
    SBAddItem->SetEnabled(custom);
    SBDeleteItem->SetEnabled(custom && selected);
    const bool positions = CBCustPosition->Checked();
    for (TControl* c : std::initializer_list<TControl*>{CBItemAlign, EItemX, UDItemLeft, EItemY, UDItemTop})
        c->SetEnabled(positions);
}

void TFormZebLegend::loadItem()
{
    TLegendItem* item = selectedItem();
    // With nothing selected the fields keep their old contents; enableItems disables the item
    // panel in that case.
    if (!item) return;
    const TScopedValue guard(filling_, true);
    EItemText->SetText(item->Text());
    EItemText2->SetText(item->Text2());
    EItemText3->SetText(item->Text3());
    CBItemAlign->SetItemIndex(ItemAlignRow(item->Align()));
    UDItemLeft->SetPosition(item->Left());
    UDItemTop->SetPosition(item->Top());
    showItemFont(*item);
}

void TFormZebLegend::showItemFont(TLegendItem& item)
{
    const TScopedValue guard(filling_, true);
    // Checked means the item has no font of its own. The box can be used only while there is such
    // a font to drop, as ticking it is the way back to the default.
    CBDefItemFont->SetChecked(!item.HasFont());
    CBDefItemFont->SetEnabled(item.HasFont());
}

void TFormZebLegend::CBCustomClick(TObject*)
{
    auto* l = editable();
    if (!l) return;
    l->Items().SetUseCustomItems(CBCustom->Checked());
    // Turning custom items on keeps the list and its selection and just unlocks the controls.
    // Turning them off reads everything again and returns to the first row.
    if (CBCustom->Checked())
        enableItems();
    else
        fillItems();
}

void TFormZebLegend::CBCustPositionClick(TObject*)
{
    auto* l = editable();
    if (!l) return;
    l->Items().SetUseCustomPositions(CBCustPosition->Checked());
    enableItems();
}

void TFormZebLegend::LBItemsClick(TObject*)
{
    enableItems();
    loadItem();
}

void TFormZebLegend::EItemTextChange(TObject*)
{
    // The flag test matters because loadItem sets this very text, and that must not be written
    // back as an edit.
    TLegendItem* item = filling_ ? nullptr : selectedItem();
    if (!item) return;
    item->SetText(EItemText->Text());
    // Rewrites the row in the form listItems uses, number, space, text, so the list follows the
    // typing without being rebuilt.
    LBItems->Items()->Put(LBItems->ItemIndex(), IntToStr(LBItems->ItemIndex()) + " " + item->Text());
}

void TFormZebLegend::EItemText2Change(TObject*)
{
    if (TLegendItem* item = filling_ ? nullptr : selectedItem()) item->SetText2(EItemText2->Text());
}

void TFormZebLegend::EItemText3Change(TObject*)
{
    if (TLegendItem* item = filling_ ? nullptr : selectedItem()) item->SetText3(EItemText3->Text());
}

void TFormZebLegend::CBItemAlignChange(TObject*)
{
    TLegendItem* item = filling_ ? nullptr : selectedItem();
    // A row of -1 would index before the start of ItemAligns. For a valid row the new value keeps
    // the old flag: centring an item stored as 8 gives 6 | 8, which is 14.
    if (!item || CBItemAlign->ItemIndex() < 0) return;
    // The bottom flag stays: only the horizontal choice is the user's.
    item->SetAlign(ItemAligns[CBItemAlign->ItemIndex()] | (item->Align() & ItemAlignBottomFlag));
}

void TFormZebLegend::EItemXChange(TObject*)
{
    if (TLegendItem* item = filling_ ? nullptr : selectedItem()) item->SetLeft(UDItemLeft->Position());
}

void TFormZebLegend::EItemYChange(TObject*)
{
    if (TLegendItem* item = filling_ ? nullptr : selectedItem()) item->SetTop(UDItemTop->Position());
}

void TFormZebLegend::Button2Click(TObject*)
{
    TLegendItem* item = selectedItem();
    if (!item) return;
    // Must be asked before Font() is called, because Font() supplies a font to edit even to an
    // item that had none. If the dialog is then cancelled, that font is removed again and the item
    // stays on the default, while a font it had before is kept.
    const bool hadFont = item->HasFont();
    if (!EditFont(this, item->Font()) && !hadFont) item->SetFont(nullptr);
    legend_->InvalidateChart();
    showItemFont(*item);
}

void TFormZebLegend::CBDefItemFontClick(TObject*)
{
    TLegendItem* item = filling_ ? nullptr : selectedItem();
    // Only ticking the box acts. An own font comes from the font button, so clearing the box has
    // nothing to do.
    if (!item || !CBDefItemFont->Checked()) return;
    item->SetFont(nullptr);
    legend_->InvalidateChart();
    CBDefItemFont->SetEnabled(false);
}

void TFormZebLegend::SBAddItemClick(TObject*)
{
    if (!legend_) return;
    TLegendItems& items = legend_->Items();
    const int count = items.Count();
    // The last two items are fetched before the new one is added, while the old count still points
    // at them.
    TLegendItem* last = count > 0 ? items.Find(count - 1) : nullptr;
    TLegendItem* before = count > 1 ? items.Find(count - 2) : nullptr;
    // Asking for the index just past the end is what creates the new item.
    TLegendItem* item = items.ItemAt(count);
    if (last) {
        item->SetAlign(last->Align());
        item->SetLeft(last->Left());
        // Continues the spacing of the last two items: with tops at 10 and 25 the new one goes to
        // 25 + (25 - 10), which is 40. With a single item before it the new item gets the same
        // top, and the first item of all keeps its initial values.
        item->SetTop(before ? last->Top() + (last->Top() - before->Top()) : last->Top());
    }
    legend_->InvalidateChart();
    // The old count is the new item's index, so the new item becomes the selected one.
    listItems(count);
    enableItems();
    loadItem();
}

void TFormZebLegend::SBDeleteItemClick(TObject*)
{
    const int row = LBItems->ItemIndex();
    if (!legend_ || row < 0) return;
    legend_->Items().Delete(row);
    // Asking for the same row selects the item that moved up into the gap, or the new last item
    // when the last one was deleted.
    listItems(row);
    enableItems();
    loadItem();
}

// ---- column widths ----

void TFormZebLegend::refreshColumnControls()
{
    if (!legend_) return;
    const TScopedValue guard(filling_, true);
    // The columns of the legend as last drawn (one before it ever was).
    const int columns = std::max(legend_->Columns(), 1);
    // Columns are numbered from 0, so three columns allow positions 0 to 2. The position is pulled
    // back into that range before showColumnWidths uses it to look up a column.
    UDColumn->SetMax(columns - 1);
    UDColumn->SetPosition(std::min(UDColumn->Position(), columns - 1));
    const bool custom = CBCusWid->Checked();
    const TLegendTextStyle style = legend_->TextStyle();
    // The four styles excluded here show a single text and use only the first width box. The third
    // box is needed by ltsXAndValueAndText alone.
    const bool second = custom && style != ltsPlain && style != ltsXValue && style != ltsValue && style != ltsPercent;
    const bool third = custom && style == ltsXAndValueAndText;
    for (TControl* c : std::initializer_list<TControl*>{LColumn, EColumn, UDColumn, LItem0, EItem0, UDItem0})
        c->SetEnabled(custom);
    for (TControl* c : std::initializer_list<TControl*>{LItem1, EItem1, UDItem1}) c->SetEnabled(second);
    for (TControl* c : std::initializer_list<TControl*>{LItem2, EItem2, UDItem2}) c->SetEnabled(third);
    showColumnWidths();
}

void TFormZebLegend::showColumnWidths()
{
    const TScopedValue guard(filling_, true);
    // A column's record holds three widths, one for each text, in the order of the three boxes.
    const std::array<int, 3>& widths = legend_->ColumnWidthRecord(UDColumn->Position());
    UDItem0->SetPosition(widths[0]);
    UDItem1->SetPosition(widths[1]);
    UDItem2->SetPosition(widths[2]);
}

void TFormZebLegend::CBCusWidClick(TObject*)
{
    auto* l = editable();
    if (!l) return;
    l->SetColumnWidthAuto(!CBCusWid->Checked());
    // Besides enabling the boxes this reloads the widths, so they show what the legend holds after
    // the switch.
    refreshColumnControls();
}

void TFormZebLegend::EColumnChange(TObject*)
{
    // Choosing another column only changes which widths are shown; the legend itself is not
    // touched.
    if (editable()) showColumnWidths();
}

void TFormZebLegend::EItemWidthChange(TObject* Sender)
{
    auto* l = editable();
    if (!l) return;
    // One handler serves the three width boxes, and Sender tells which text is meant: EItem1 gives
    // 1, so the value comes from UDItem1. A sender other than the first two counts as the third
    // box.
    const int text = Sender == EItem0 ? 0 : Sender == EItem1 ? 1 : 2;
    TUpDown* const boxes[] = {UDItem0, UDItem1, UDItem2};
    l->SetColumnWidth(UDColumn->Position(), text, boxes[text]->Position());
}

void RegisterLegendPage() { RegisterInControlGroup(TFormZebLegend::StaticClass()); }
