/*
 * Lists a chart's series, or those of one group, as owner-drawn rows with icon, colour, check and
 * title sections that mouse and keys act on. Each row's object is its series pointer, which ties
 * the two together. FillItems builds the rows; from then on HandleChartEvent follows the chart, so
 * many operations just change a series and let the event update the list. While changingType_ is
 * set, added and reordered series cause no refill. otherItems_, when set, is a second list that
 * mirrors the rows.
 */
#include "chart/editor/ChartListBox.h"

#include <algorithm>
#include <vector>

#include "chart/canvas/Shadow.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/Legend.h"
#include "chart/core/LegendSymbol.h"
#include "chart/core/ResourceBitmaps.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/SeriesGroups.h"
#include "chart/core/SeriesLists.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/SeriesColorPen.h"
#include "platform/classes/Published.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Forms.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

// Both hooks are empty until other code sets them. Without them AddSeries returns nullptr and
// ChangeTypeOfSelected does nothing.
TAddSeriesGalleryHook AddSeriesGalleryHook;
TChangeSeriesTypeGalleryHook ChangeSeriesTypeGalleryHook;

// The defaults for Style, MultiSelect and ItemHeight match what the constructor sets, so change
// the two places together.
TV_PUBLISHED(TChartListBox)
{
    PropEnum("Style", &TChartListBox::Style, &TChartListBox::SetStyle, lbOwnerDrawFixed, TListBoxStyleNames);
    Prop("MultiSelect", &TChartListBox::MultiSelect, &TChartListBox::SetMultiSelect, true);
    Prop("ItemHeight", &TChartListBox::ItemHeight, &TChartListBox::SetItemHeight, 24);
    Prop("Chart", &TChartListBox::Chart, &TChartListBox::SetChart);
    Prop("AllowAddSeries", &TChartListBox::AllowAddSeries, &TChartListBox::SetAllowAddSeries, true);
    Prop("AllowDeleteSeries", &TChartListBox::AllowDeleteSeries, &TChartListBox::SetAllowDeleteSeries, true);
    Prop("AskDelete", &TChartListBox::AskDelete, &TChartListBox::SetAskDelete, true);
    PropEnum("CheckStyle", &TChartListBox::CheckStyle, &TChartListBox::SetCheckStyle, cbsCheck, TCheckBoxesStyleNames);
    Prop("EnableChangeColor", &TChartListBox::EnableChangeColor, &TChartListBox::SetEnableChangeColor, true);
    Prop("EnableDragSeries", &TChartListBox::EnableDragSeries, &TChartListBox::SetEnableDragSeries, true);
    Prop("EnableChangeType", &TChartListBox::EnableChangeType, &TChartListBox::SetEnableChangeType, true);
    Prop("FontSeriesColor", &TChartListBox::FontSeriesColor, &TChartListBox::SetFontSeriesColor, false);
    Prop("ShowSeriesIcon", &TChartListBox::ShowSeriesIcon, &TChartListBox::SetShowSeriesIcon, true);
    Prop("ShowActiveCheck", &TChartListBox::ShowActiveCheck, &TChartListBox::SetShowActiveCheck, true);
    Prop("ShowSeriesColor", &TChartListBox::ShowSeriesColor, &TChartListBox::SetShowSeriesColor, true);
    Prop("ShowSeriesTitle", &TChartListBox::ShowSeriesTitle, &TChartListBox::SetShowSeriesTitle, true);
    Prop("OnChangeActive", &TChartListBox::OnChangeActive, &TChartListBox::SetOnChangeActive);
    Prop("OnChangeColor", &TChartListBox::OnChangeColor, &TChartListBox::SetOnChangeColor);
    Prop("OnChangeOrder", &TChartListBox::OnChangeOrder, &TChartListBox::SetOnChangeOrder);
    Prop("OnDblClickSeries", &TChartListBox::OnDblClickSeries, &TChartListBox::SetOnDblClickSeries);
    Prop("OnOtherItemsChange", &TChartListBox::OnOtherItemsChange, &TChartListBox::SetOnOtherItemsChange);
    Prop("OnRefresh", &TChartListBox::OnRefresh, &TChartListBox::SetOnRefresh);
    Prop("OnRemovedSeries", &TChartListBox::OnRemovedSeries, &TChartListBox::SetOnRemovedSeries);
}

TChartListBox::TChartListBox(TComponent* owner) : TListBox(owner)
{
    SetStyle(lbOwnerDrawFixed);
    SetItemHeight(24);
    SetSorted(false);
    SetMultiSelect(true);
    // The box uses its own click event to report selection changes as OnRefresh.
    SetOnClick(TNotifyEvent([this](TObject*) { refresh(); }));
}

TChartListBox::~TChartListBox() = default;

void TChartListBox::BeforeDestruction()
{
    otherItems_ = nullptr;  // its owner may be gone already
    // Takes the box off the chart's listeners and free notices, so the chart keeps no pointer to
    // it.
    SetChart(nullptr);
    TListBox::BeforeDestruction();
}

void TChartListBox::SetChart(TCustomChart* value)
{
    if (value == chart_) return;
    // Compared by hand: the old chart's listener and notice go before the new one is taken.
    if (chart_) {
        chart_->Listeners().RemoveListener(this);
        chart_->RemoveFreeNotification(this);
    }
    chart_ = value;
    // A group belongs to the chart it came from, so a new chart starts with all its series listed.
    group_ = nullptr;
    if (!chart_) return ClearItems();
    chart_->FreeNotification(this);
    chart_->Listeners().Add(this);
    FillItems();
}

void TChartListBox::Notification(TComponent* component, TOperation operation)
{
    TListBox::Notification(component, operation);
    // The chart is already going away here, so its listener list is left alone and only the
    // pointers and rows are dropped.
    if (operation == opRemove && component == chart_) {
        chart_ = nullptr;
        group_ = nullptr;
        ClearItems();
    }
}

void TChartListBox::SetCheckStyle(TCheckBoxesStyle value)
{
    if (!AssignIfChanged(checkStyle_, value)) return;
    // Radio style allows one active series at a time: the first active row stays and later ones
    // are switched off. With rows off, on, on, only the second stays active; with none active,
    // none is switched on.
    if (checkStyle_ == cbsRadio) {
        bool first = true;
        for (int i = 0; i < Count(); ++i)
            if (TChartSeries* s = SeriesAt(i); s && s->Active()) {
                if (!first) s->SetActive(false);
                first = false;
            }
    }
    Invalidate();
}

void TChartListBox::SetFontSeriesColor(bool value)
{
    fontSeriesColor_ = value;
    Invalidate();
}

void TChartListBox::setSectionVisible(TChartListSection section, bool value)
{
    sectionVisible_[section] = value;
    Invalidate();
}

// There is no check for an equal value, so setting the same group again rebuilds the rows, which
// picks up changes in its membership.
void TChartListBox::SetSeriesGroup(TSeriesGroup* value)
{
    group_ = value;
    FillItems();
}

void TChartListBox::SetShowSeriesNames(bool value)
{
    showNames_ = value;
    FillItems();
}

// Hidden sections take no width, so those after them move left. The result is the sum of the
// visible widths before the section, whether or not the section itself is visible.
int TChartListBox::SectionLeft(TChartListSection section) const
{
    int left = 0;
    for (int i = 0; i < section; ++i)
        if (sectionVisible_[i]) left += SectionWidths[i];
    return left;
}

bool TChartListBox::pointInSection(TChartListSection section, int x) const
{
    if (!sectionVisible_[section]) return false;
    const int left = SectionLeft(section);
    // The title has no fixed right edge for hits: it takes whatever is left of the client width.
    const int right = section == clsTitle ? ClientWidth() : left + SectionWidths[section];
    // Both edges are excluded, so a point exactly on a border belongs to no section and SectionAt
    // gives -1 there. With the first section at left 0, x = 0 misses and x = 1 hits.
    return x > left && x < right;
}

int TChartListBox::SectionAt(int x) const
{
    for (int s = clsIcon; s <= clsTitle; ++s)
        if (pointInSection(static_cast<TChartListSection>(s), x)) return s;
    return -1;
}

// The row's object is a plain pointer that the list does not own, which is why a removed series
// must lose its row at once. An index out of range, such as -1 for no current row, gives nullptr.
TChartSeries* TChartListBox::SeriesAt(int index) const
{
    if (index < 0 || index >= Count()) return nullptr;
    return static_cast<TChartSeries*>(Items()->GetObject(index));
}

TChartSeries* TChartListBox::SelectedSeries() const { return SeriesAt(CurrentRow()); }

// A series without a row is ignored. In a multiple selection the row is added to what is selected
// already, so callers wanting only this one clear the selection first.
void TChartListBox::SelectSeries(TChartSeries* series)
{
    const int index = Items()->IndexOfObject(series);
    if (index < 0) return;
    SetItemIndex(index);
    if (MultiSelect()) SetSelected(index, true);
}

void TChartListBox::refresh()
{
    if (onRefresh_) onRefresh_(this);
}

void TChartListBox::takeCheckStyleFromLegend()
{
    if (!chart_) return;
    const TCustomChartLegend& legend = *chart_->Legend();
    // Written straight to the field, not through SetCheckStyle, so taking over the radio style
    // switches no series off. A legend without check boxes counts as cbsCheck.
    checkStyle_ = legend.CheckBoxes() ? legend.CheckBoxesStyle() : cbsCheck;
}

void TChartListBox::ClearItems()
{
    if (IsDestroying()) return;
    Items()->Clear();
    if (otherItems_) otherItems_->Clear();
}

// The order matters: the rows are filled before otherItems_ copies them, and keep is selected
// before the two events fire, so handlers see the finished list. Without a chart the list ends up
// empty but the events still fire.
void TChartListBox::FillItems(TChartSeries* keep)
{
    ClearItems();
    if (chart_) {
        if (group_)
            FillSeriesNames(*Items(), group_->Series(), !showNames_);
        else
            FillSeriesNames(*Items(), chart_->SeriesList(), !showNames_);
        takeCheckStyleFromLegend();
    }
    if (otherItems_) otherItems_->Assign(*Items());
    if (keep) SelectSeries(keep);
    if (onOtherItemsChange_) onOtherItemsChange_(this);
    refresh();
}

// Makes sure an operation has something to act on. In a multiple selection with nothing selected,
// the current row becomes selected; in a single selection a current row is enough. False means
// there is no row to use.
bool TChartListBox::EnsureSelection()
{
    if (SelCount() > 0) return true;
    if (MultiSelect() && CurrentRow() >= 0) {
        SetSelected(CurrentRow(), true);
        return true;
    }
    return !MultiSelect() && CurrentRow() >= 0;
}

// ---- drawing ----

void TChartListBox::DrawItem(int index, TRect rect, TOwnerDrawState state)
{
    TCanvas& c = *Canvas();
    const bool focused = Focused();
    // Without the focus, the current row and the selected rows still count as selected, but are
    // shown in the button face colour instead of the highlight.
    const bool selected =
        state.Selected || (!focused && (index == ItemIndex() || (MultiSelect() && Selected(index))));
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(selected ? (focused ? clHighlight : clBtnFace) : state.Focused ? clBtnFace : Color());
    c.FillRect(rect);
    const int titleLeft = SectionLeft(clsTitle);
    c.Brush()->SetColor(Color());
    // The highlight is kept to the title: everything up to 2 pixels before it is painted back in
    // the list's own colour, so icons, colours and check boxes stay readable.
    c.FillRect(Rect(rect.Left, rect.Top, std::max(rect.Left, titleLeft - 2), rect.Bottom));
    TChartSeries* series = SeriesAt(index);
    if (!series) return;
    if (sectionVisible_[clsIcon]) {
        DrawClassBitmap(c, *series, SectionLeft(clsIcon), rect.Top);
    }
    if (sectionVisible_[clsColor] && series->HasSeriesColor()) {
        const int left = SectionLeft(clsColor);
        // The box keeps 4 pixels clear above and below: in a row 24 high starting at 0 it runs
        // from 4 to 20.
        const TRect box = Rect(left - 2 + 4, rect.Top + 4, left + SectionWidths[clsColor] - 4, rect.Bottom - 4);
        TZebShadow* shadow = chart_ ? chart_->Legend()->Symbol()->Shadow() : nullptr;
        if (shadow && shadow->Visible()) {
            const int h = shadow->HorizSize(), v = shadow->VertSize();
            const bool repaint = chart_->AutoRepaint();
            // The symbol is painted with the legend's shadow, cut down to 3 by 3 to fit the row.
            // Repainting is off meanwhile, because changing the shadow from inside a paint would
            // otherwise ask the chart to repaint. The sizes are put back before repainting is
            // restored.
            chart_->SetAutoRepaint(false);
            shadow->SetHorizSize(3);
            shadow->SetVertSize(3);
            PaintSeriesSymbol(series, &c, box);
            shadow->SetHorizSize(h);
            shadow->SetVertSize(v);
            chart_->SetAutoRepaint(repaint);
        } else {
            PaintSeriesSymbol(series, &c, box);
        }
    }
    if (sectionVisible_[clsActive]) {
        // Centres the 13 pixel box in the row: at height 24 it starts (24 - 13) / 2 = 5 pixels
        // down.
        const int top = rect.Top + (rect.Bottom - rect.Top - 13) / 2;
        const int left = SectionLeft(clsActive) + 2;
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(Color());
        c.FillRect(Rect(left, top, left + 13, top + 13));
        unsigned flags = (checkStyle_ == cbsRadio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK) | DFCS_FLAT;
        if (series->Active()) flags |= DFCS_CHECKED;
        c.Handle()->DrawFrameControl(Rect(left, top, left + 13, top + 13), DFC_BUTTON, flags);
    }
    if (sectionVisible_[clsTitle]) {
        c.SetFont(Font());
        c.Brush()->SetStyle(bsClear);
        TColor color = static_cast<TColor>(ColorToRGB(Font()->Color()) & 0xFFFFFF);
        // White-on-highlight style text wins over the series colour, which could be unreadable on
        // the highlight. A selected row without the focus still uses the series colour.
        if (selected && focused)
            color = clHighlightText;
        else if (fontSeriesColor_)
            color = series->SeriesColor();
        c.Font()->SetColor(color);
        c.TextOut(titleLeft + 1, rect.Top + (ItemHeight() - c.TextHeight("W")) / 2, Items()->Get(index));
    }
}

// ---- mouse and keys ----

// The hand shows where a double click does something other than open the series.
TCursor TChartListBox::cursorAt(int x, int y) const
{
    if (IsDesigning() || Count() == 0 || ItemAtPos(Point(x, y), true) < 0) return crDefault;
    if (pointInSection(clsIcon, x)) return enableChangeType_ ? crHandPoint : crDefault;
    if (pointInSection(clsColor, x)) return enableChangeColor_ ? crHandPoint : crDefault;
    return crDefault;
}

void TChartListBox::MouseMove(TShiftState shift, int x, int y)
{
    TListBox::MouseMove(shift, x, y);
    SetCursor(cursorAt(x, y));
}

void TChartListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TListBox::MouseDown(button, shift, x, y);
    // A press elsewhere in the list accepts the title being edited, before the press can change
    // the current row.
    if (titleEdit_ && titleEdit_->Visible()) EndTitleEdit(true);
    // The second press of a double click acts on the section under it and never drags.
    if (button == mbLeft && shift.Contains(ssDouble)) return doubleClickAt(Point(x, y));
    // Remembers whether the last press was a double click, since the press right after one must
    // not start a drag. The flag and the drag row are cleared before the early return, so no old
    // drag survives.
    const bool wasDouble = dblClicked_;
    dblClicked_ = false;
    dragRow_ = -1;
    if (CurrentRow() < 0 || button != mbLeft) return;
    const int row = ItemAtPos(Point(x, y), true);
    TChartSeries* hit = SeriesAt(row);
    if (hit && pointInSection(clsActive, x)) {
        if (checkStyle_ == cbsCheck) {
            hit->SetActive(!hit->Active());
        } else {
            // In radio style the pressed row goes on and all others go off, so pressing the active
            // row leaves it active.
            for (int i = 0; i < Count(); ++i)
                if (TChartSeries* s = SeriesAt(i)) s->SetActive(i == row);
        }
        // A series in a chart repaints the list through its active-changed event; one without a
        // chart has nobody to send it, so the repaint is asked for here.
        if (!hit->ParentChart()) Invalidate();
        if (onChangeActive_) onChangeActive_(this, hit);
    } else if (hit && enableDrag_ && !wasDouble && !shift.Contains(ssDouble) && pointInSection(clsTitle, x)) {
        dragRow_ = row;
        // Also draggable onto other controls (the editor's groups).
        BeginDrag(false);
    }
    if (onOtherItemsChange_) onOtherItemsChange_(this);
}

// Dragging a title onto another row swaps the two series.
void TChartListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TListBox::MouseUp(button, shift, x, y);
    // The drag row is cleared before any test, so the drag ends here even when the button is
    // released outside the rows or on the starting row.
    const int from = dragRow_;
    dragRow_ = -1;
    if (from < 0 || button != mbLeft || !enableDrag_) return;
    const int to = ItemAtPos(Point(x, y), true);
    if (to >= 0 && to != from && CurrentRow() >= 0) SwapRows(from, to);
}

void TChartListBox::doubleClickAt(TPoint p)
{
    dblClicked_ = true;
    dragRow_ = -1;
    const int row = ItemAtPos(p, true);
    // Acts only on a row that is still selected, as the presses themselves can deselect it in a
    // multiple selection.
    if (row < 0 || (MultiSelect() ? !Selected(row) : row != ItemIndex())) return;
    TChartSeries* series = SeriesAt(row);
    if (enableChangeType_ && pointInSection(clsIcon, p.X)) {
        ChangeTypeOfSelected();
    } else if (enableChangeColor_ && series && series->HasSeriesColor() && pointInSection(clsColor, p.X)) {
        TColor color = series->SeriesColor();
        if (PickColor(this, color)) {
            series->SetSeriesColor(color);
            PenFollowsSeriesColor(*series);
            // Points coloured one by one would not show the picked colour, so that mode is
            // switched off.
            series->SetColorEachPoint(false);
            if (onChangeColor_) onChangeColor_(this, series);
        }
    } else if (pointInSection(clsTitle, p.X)) {
        if (onDblClickSeries_) onDblClickSeries_(this, row);
    }
}

void TChartListBox::KeyUp(Word& key, TShiftState shift)
{
    TListBox::KeyUp(key, shift);
    if (key == VK_INSERT && allowAdd_)
        AddSeries();
    else if (key == VK_DELETE && allowDelete_)
        DeleteSelected();
    else if (key == VK_F1 + 1 && SelectedSeries())
        StartTitleEdit();
}

// ---- operations ----

TChartSeries* TChartListBox::AddSeries()
{
    if (!AddSeriesGalleryHook) return nullptr;
    TChartSeries* series = AddSeriesGalleryHook(Owner(), chart_, SelectedSeries());
    if (!series) return nullptr;
    if (MultiSelect()) ClearSelection();
    SelectSeries(series);
    refresh();
    return series;
}

bool TChartListBox::DeleteSelected()
{
    if (!EnsureSelection()) return false;
    if (askDelete_) {
        const String name = MultiSelect() && SelCount() != 1 ? String("(Selected Series)")
                                                            : SelectedSeries() ? SelectedSeries()->GetTitleOrName(true)
                                                                               : String();
        if (!ConfirmDelete(name, this)) return false;
    }
    // The series are collected before any is freed: each removal deletes its row through the
    // chart's event, which shifts the rows below. Deleting rows 1 and 2 by index would skip the
    // second, as it has become row 1.
    std::vector<TChartSeries*> doomed;
    if (MultiSelect()) {
        for (int i = 0; i < Count(); ++i)
            if (Selected(i)) doomed.push_back(SeriesAt(i));
    } else {
        doomed.push_back(SelectedSeries());
    }
    bool deleted = false;
    for (TChartSeries* series : doomed) {
        if (!series) continue;
        series->Free();
        deleted = true;
    }
    // If the deletion left no current row, the first remaining one is taken, so that the keys
    // still have a target.
    if (Count() > 0 && ItemIndex() < 0) {
        SetItemIndex(0);
        if (MultiSelect()) SetSelected(0, true);
    }
    refresh();
    return deleted;
}

void TChartListBox::CloneSelected()
{
    TChartSeries* series = SelectedSeries();
    if (!series) return;
    TChartSeries* copy = DuplicateSeries(series);
    if (MultiSelect()) ClearSelection();
    SelectSeries(copy);
    refresh();
}

// Edits the component name or the title, whichever the rows show. The result tells whether the
// row's text changed, not whether the dialog was accepted: confirming the same text gives false.
bool TChartListBox::RenameSelected()
{
    TChartSeries* series = SelectedSeries();
    if (!series) return false;
    const String before = Items()->Get(CurrentRow());
    String text = showNames_ ? series->Name() : series->GetTitleOrName(true);
    if (!InputQuery("Change Series Title", "New Series Title:", text)) return false;
    if (showNames_) {
        // A blank name is ignored. A name change is not among the events handled here, so both
        // lists are updated by hand.
        if (!Trim(text).empty()) {
            series->SetName(Trim(text));
            Items()->Put(CurrentRow(), series->Name());
            if (otherItems_ && CurrentRow() < otherItems_->Count()) otherItems_->Put(CurrentRow(), series->Name());
            if (chart_) chart_->Invalidate();
        }
    } else if (Trim(text).empty() || Trim(text) == series->Name()) {
        // A blank title, or one equal to the name, is stored as no title. With the name Series1,
        // typing " Series1 " clears the title instead of storing a copy that would not follow a
        // later rename.
        series->SetTitle(String());
    } else {
        series->SetTitle(text);
    }
    return CurrentRow() >= 0 && Items()->Get(CurrentRow()) != before;
}

void TChartListBox::ChangeTypeOfSelected()
{
    if (!EnsureSelection() || !chart_ || !ChangeSeriesTypeGalleryHook) return;
    // The selection is copied first, since replacing series changes the rows it is read from.
    std::vector<TChartSeries*> list;
    if (MultiSelect()) {
        for (int i = 0; i < Count(); ++i)
            if (Selected(i)) list.push_back(SeriesAt(i));
    } else {
        list.push_back(SelectedSeries());
    }
    {
        // Keeps the list from being refilled for every replaced series; one refresh follows after
        // the block.
        const TScopedValue typing(changingType_, true);
        const TMetaClass* picked = nullptr;
        for (size_t i = 0; i < list.size(); ++i) {
            if (i == 0) {
                // The gallery is shown for the first series only, and the class picked there is
                // then applied to the rest.
                picked = ChangeSeriesTypeGalleryHook(Owner(), list[0]);
                // Nothing replaced (a cancel): the others keep their class.
                if (!picked) break;
            } else {
                ConvertSeriesClass(list[i], *picked);
            }
        }
    }
    RefreshItems();
    ClearSelection();
    for (TChartSeries* series : list) SelectSeries(series);
    refresh();
}

void TChartListBox::SwapRows(int a, int b)
{
    // The rows are swapped here, and changingType_ stops the chart's order event from refilling
    // the list. As the lookup follows the exchange, sa is the series now in row a, the one that
    // came from row b.
    Items()->Exchange(a, b);
    if (otherItems_ && a < otherItems_->Count() && b < otherItems_->Count()) otherItems_->Exchange(a, b);
    if (chart_) {
        TChartSeries* sa = SeriesAt(a);
        TChartSeries* sb = SeriesAt(b);
        {
            const TScopedValue quiet(changingType_, true);
            chart_->SwapSeries(sa, sb);
        }
        if (onChangeOrder_) onChangeOrder_(this, sa, sb);
    }
    if (TCustomForm* form = FindParentForm(*this); form && CanFocus()) form->SetActiveControl(this);
    if (MultiSelect()) ClearSelection();
    // The selection follows the moved series to row b, so calling MoveUp repeatedly carries the
    // same series upwards.
    SetItemIndex(b);
    if (MultiSelect()) SetSelected(b, true);
    refresh();
}

void TChartListBox::MoveUp()
{
    if (CurrentRow() > 0) SwapRows(CurrentRow(), CurrentRow() - 1);
}

void TChartListBox::MoveDown()
{
    if (CurrentRow() >= 0 && CurrentRow() < Count() - 1) SwapRows(CurrentRow(), CurrentRow() + 1);
}

// ---- in-place title editor ----

void TChartListBox::StartTitleEdit()
{
    TChartSeries* series = SelectedSeries();
    if (!series || !sectionVisible_[clsTitle]) return;
    if (!titleEdit_) {
        titleEdit_ = new TEdit(this);
        titleEdit_->SetParent(this);
        titleEdit_->SetOnKeyDown(TKeyEvent(this, &TChartListBox::titleEditKeyDown));
    }
    titleEdit_->SetText(series->GetTitleOrName(true));
    // The editor remembers its series by pointer, because the current row may change or the rows
    // may move before the edit ends.
    titleEdit_->SetTag(reinterpret_cast<Int64>(series));
    const TRect row = ItemRect(CurrentRow());
    titleEdit_->SetBounds(SectionLeft(clsTitle) - 2, row.Top, SectionWidths[clsTitle], ItemHeight() + 1);
    titleEdit_->Show();
    if (titleEdit_->CanFocus()) titleEdit_->SetFocus();
}

void TChartListBox::EndTitleEdit(bool apply)
{
    if (!titleEdit_ || !titleEdit_->Visible()) return;
    auto* series = reinterpret_cast<TChartSeries*>(titleEdit_->Tag());
    titleEdit_->Hide();
    // The series may have been freed while the editor was open. Its pointer is only compared with
    // the rows' objects first, and is used only if a row still holds it.
    if (apply && series && Items()->IndexOfObject(series) >= 0) series->SetTitle(titleEdit_->Text());
    if (CanFocus()) SetFocus();
    Invalidate();
}

// Enter, Up, Down and F2 accept the title and Escape drops it. Setting key to 0 marks the key as
// handled.
void TChartListBox::titleEditKeyDown(TObject*, Word& key, TShiftState)
{
    if (key == VK_RETURN || key == VK_UP || key == VK_DOWN || key == VK_F1 + 1) {
        EndTitleEdit(true);
        key = 0;
    } else if (key == VK_ESCAPE) {
        EndTitleEdit(false);
        key = 0;
    }
}

// ---- chart events ----

void TChartListBox::deleteSeriesRow(TChartSeries* series)
{
    const int index = Items()->IndexOfObject(series);
    // Removal is reported twice, as seRemoving and seRemoved. The second call finds no row and
    // stops here, so OnRemovedSeries fires once per row.
    if (index < 0) return;
    Items()->Delete(index);
    if (otherItems_) {
        // Looked up by object rather than by the same index, so the right row goes even if the two
        // lists differ.
        const int other = otherItems_->IndexOfObject(series);
        if (other >= 0) otherItems_->Delete(other);
    }
    if (onRemovedSeries_) onRemovedSeries_(this, series);
}

void TChartListBox::HandleChartEvent(TZebEvent& event)
{
    if (IsDestroying()) return;
    if (auto* e = dynamic_cast<TZebSeriesEvent*>(&event)) {
        switch (e->Kind) {
        case seAdded:
        case seOrderChanged:
            if (!changingType_) RefreshItems();
            break;
        case seRemoving:
        case seRemoved: deleteSeriesRow(e->Series); break;
        case seTitleChanged:
            // Rows that show names do not depend on the title, so they are left as they are.
            if (const int i = Items()->IndexOfObject(e->Series); i >= 0 && e->Series && !showNames_) {
                Items()->Put(i, e->Series->GetTitleOrName(true));
                if (otherItems_ && i < otherItems_->Count()) otherItems_->Put(i, Items()->Get(i));
            }
            break;
        case seColorChanged:
            if (!changingType_) Invalidate();
            break;
        case seActiveChanged:
            takeCheckStyleFromLegend();
            Invalidate();
            break;
        default: break;
        }
    } else if (dynamic_cast<TZebView3DEvent*>(&event)) {
        Invalidate();
    } else if (dynamic_cast<TZebLegendEvent*>(&event)) {
        const TCheckBoxesStyle before = checkStyle_;
        takeCheckStyleFromLegend();
        // Legend events can come for many reasons; only a changed check style affects how the rows
        // look.
        if (checkStyle_ != before) Invalidate();
    }
}
