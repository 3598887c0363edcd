/*
 * Lays out and draws a tree of text boxes in which a point's X value is the index of its superior,
 * -1 for the top row, and its label is the text. Item i belongs to point i, so inserting,
 * removing, swapping and loading points must keep the two lists in step. An item holds a box and,
 * on demand, its own format; without one it borrows the series' format, which is lent one item's
 * text at a time. A frame runs DrawVisiblePoints, then MeasureItems for the box sizes, then
 * drawRow, which places a group of siblings, draws them and recurses into their subordinates.
 * HitTest and the connectors read the boxes those steps leave behind.
 */
#include "chart/series_ext/shapes/OrgSeries.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartException.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/ZebProcs.h"
#include "platform/classes/Published.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/Random.h"
#include "platform/rtl/Strings.h"

namespace {

class TOrgSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TOrgSeriesEditor"; }
};

// AddRandomPoints picks from both lists with RandomInt(9), so each must keep at least nine
// entries.
const char* const FirstNames[] = {"Anna", "Boris", "Clara", "David", "Elena", "Felix", "Greta", "Hugo", "Irene"};
const char* const LastNames[] = {"Adler", "Brandt", "Costa", "Duval", "Eriksen", "Fischer", "Garcia", "Hansen", "Ivanova"};

}  // namespace

TV_PUBLISHED(TOrgShape)
{
    // The item's text and box are set at every drawing: none of them is stored.
    Prop("Left", &TOrgShape::Left, &TOrgShape::SetLeft).Stored(false);
    Prop("Text", &TOrgShape::Text, &TOrgShape::SetText).Stored(false);
    Prop("Top", &TOrgShape::Top, &TOrgShape::SetTop).Stored(false);
    // Stored always: an item's own format shows in its stream even when all else is default.
    Prop("Visible", &TOrgShape::Visible, &TOrgShape::SetVisible).NoDefault();
}

TV_PUBLISHED(TOrgItem)
{
    // The test is HasFormat because reading Format creates one: asking the getter would give every
    // item a format of its own.
    Prop("Format", &TOrgItem::Format, &TOrgItem::SetFormat).Stored(&TOrgItem::HasFormat);
}

TV_PUBLISHED(TOrgItemCollection) {}

TV_PUBLISHED(TSpacing)
{
    // The defaults are not constants, since Preset can change them per series, so storing depends
    // on a comparison with the current default.
    Prop("Horizontal", &TSpacing::Horizontal, &TSpacing::SetHorizontal).NoDefault().Stored(&TSpacing::IsHorizontalStored);
    Prop("Vertical", &TSpacing::Vertical, &TSpacing::SetVertical).NoDefault().Stored(&TSpacing::IsVerticalStored);
}

TV_PUBLISHED_AS(TCustomOrgSeries, TOrgSeriesClass)
{
    Prop("Format", &TCustomOrgSeries::Format, &TCustomOrgSeries::SetFormat);
    Prop("Items", &TCustomOrgSeries::Items, &TCustomOrgSeries::SetItems).Stored(&TCustomOrgSeries::IsItemsStored);
    Prop("Spacing", &TCustomOrgSeries::Spacing, &TCustomOrgSeries::SetSpacing);
}

TV_PUBLISHED_AS(TOrgSeries, TOrgSeriesClass)
{
    PropEnum("LineStyle", &TOrgSeries::LineStyle, &TOrgSeries::SetLineStyle, lsSquared, TOrgLineStyleNames);
}

// ---- shape ----

TOrgShape::TOrgShape(TCustomZebPanel* panel) : TTextShape(panel)
{
    PresetCustomPosition(true);
    SetDefaultTextAlignment(taCenter);
}

// ---- item ----

TOrgItem::TOrgItem(TCollection* collection) : TCollectionItem(collection) {}

// An item without its own format looks like the series' format, so only the loss of an own format
// asks for a repaint here.
TOrgItem::~TOrgItem()
{
    if (format_)
        if (TCustomOrgSeries* s = Series()) s->InvalidateChart();
}

void TOrgItem::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TOrgItem*>(source)) {
        SetFormat(other->format_.get());
        return;
    }
    TCollectionItem::Assign(source);
}

// Null when the item is in no collection, in one of another type, or in a collection made without
// a series; callers test the result before using it.
TCustomOrgSeries* TOrgItem::Series() const
{
    const auto* items = dynamic_cast<const TOrgItemCollection*>(Collection());
    return items ? items->Series() : nullptr;
}

TOrgShape* TOrgItem::Format()
{
    if (!format_) {
        format_ = std::make_unique<TOrgShape>();
        if (TCustomOrgSeries* s = Series()) {
            // Made by the reader, it starts from the class's defaults, which its stored values
            // were written against; made by a user, it starts as the series' format.
            if (!s->IsLoading()) format_->Assign(s->Format());
            // Linked only after the copy above, so filling the new format does not act as a change
            // to the series.
            format_->Series = s;
            if (s->ParentChart()) format_->SetParentPanel(s->ParentChart());
        }
        format_->SetShapeBounds(Box);
    }
    return format_.get();
}

void TOrgItem::SetFormat(TOrgShape* value)
{
    // Null drops the item's own format, after which EffectiveFormat falls back to the series'
    // format.
    if (!value) {
        format_.reset();
        return;
    }
    Format()->Assign(value);
    format_->SetText(Text());
}

TOrgShape* TOrgItem::EffectiveFormat() const
{
    if (format_) return format_.get();
    TCustomOrgSeries* s = Series();
    return s ? s->Format() : nullptr;
}

// Moves the bottom edge and keeps the top. The size lasts only while the effective format has
// AutoSize off, because MeasureItems otherwise overwrites the box at the next drawing.
void TOrgItem::SetHeight(int value)
{
    if (Height() == value) return;
    Box.Bottom = Box.Top + value;
    if (TCustomOrgSeries* s = Series()) s->InvalidateChart();
}

void TOrgItem::SetWidth(int value)
{
    if (Width() == value) return;
    Box.Right = Box.Left + value;
    if (TCustomOrgSeries* s = Series()) s->InvalidateChart();
}

// The link is kept as a double in the X values, hence the rounding. An item that has no point yet
// reports -1, the same as an item at the top.
int TOrgItem::Superior() const
{
    TCustomOrgSeries* s = Series();
    return s && Index() < s->Count() ? RoundHalfEven(s->XValues()->ValueAt(Index())) : -1;
}

void TOrgItem::SetSuperior(int value)
{
    TCustomOrgSeries* s = Series();
    if (!s || Index() >= s->Count()) return;
    if (s->WouldCycle(Index(), value))
        throw ChartException("Superior " + IntToStr(value) + " would place item " + IntToStr(Index()) + " below itself");
    s->XValues()->SetValueAt(Index(), value);
}

String TOrgItem::Text() const
{
    TCustomOrgSeries* s = Series();
    return s && Index() < s->Count() ? s->GetLabelAt(Index()) : String();
}

void TOrgItem::SetText(const String& value)
{
    if (TCustomOrgSeries* s = Series(); s && Index() < s->Count()) s->SetLabelAt(Index(), value);
}

// The superior must exist both as a point and as an item, as the two lists can differ in length
// for a moment while points are added or removed.
TOrgItem* TOrgItem::SuperiorItem() const
{
    TCustomOrgSeries* s = Series();
    const int superior = Superior();
    return s && superior >= 0 && superior < s->Count() && superior < s->Items()->Count() ? s->GetItem(superior) : nullptr;
}

// Counts the steps up to the top: with superiors -1, 0, 0, 2, item 3 goes to 2 and then to 0,
// which gives level 2. The limit ends the walk if the links form a loop that does not pass through
// this item.
int TOrgItem::Level() const
{
    int level = 0;
    const int limit = Collection() ? Collection()->Count() : 0;
    for (const TOrgItem* item = SuperiorItem(); item && item != this && level <= limit; item = item->SuperiorItem()) ++level;
    return level;
}

TOrgItemCollection::TOrgItemCollection(TCustomOrgSeries* owner)
    : TOwnedCollection(owner, TOrgItem::StaticClass()), series_(owner)
{
}

// ---- spacing ----

void TSpacing::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TSpacing*>(source)) {
        horizontal_ = s->horizontal_;
        vertical_ = s->vertical_;
        if (series_) series_->InvalidateChart();
        return;
    }
    TPersistent::Assign(source);
}

// The value is bounded before the comparison, so a request beyond the limit that lands on the
// current value causes no repaint.
void TSpacing::SetHorizontal(int value)
{
    if (AssignIfChanged(horizontal_, BoundedPixels(value)) && series_)
        series_->InvalidateChart();
}

void TSpacing::SetVertical(int value)
{
    if (AssignIfChanged(vertical_, BoundedPixels(value)) && series_)
        series_->InvalidateChart();
}

// ---- base series ----

TCustomOrgSeries::TCustomOrgSeries(TComponent* owner)
    : TChartSeries(owner),
      format_(std::make_unique<TOrgShape>()),
      items_(std::make_unique<TOrgItemCollection>(this)),
      spacing_(std::make_unique<TSpacing>(this))
{
    // Superiors are point indexes, so the points must stay in the order they were added; sorting
    // by X would make the links name other items.
    XValues()->SetOrder(loNone);
    SetScanVisibleRange(false);
    format_->Series = this;
    Pen()->InitEndStyle(esFlat);
    SetShowInLegend(false);
}

TCustomOrgSeries::~TCustomOrgSeries() = default;

void TCustomOrgSeries::Assign(TPersistent* source)
{
    TChartSeries::Assign(source);
    if (auto* s = dynamic_cast<TCustomOrgSeries*>(source)) {
        format_->Assign(s->format_.get());
        spacing_->Assign(s->spacing_.get());
        items_->Assign(s->items_.get());
        // The copied collection may be shorter or longer than the copied points, so it is trimmed
        // or filled up afterwards.
        syncItems();
    }
}

void TCustomOrgSeries::SetFormat(TOrgShape* value) { format_->Assign(value); }

void TCustomOrgSeries::SetItems(TOrgItemCollection* value) { items_->Assign(value); }

void TCustomOrgSeries::SetSpacing(TSpacing* value) { spacing_->Assign(value); }

// The smaller of the two counts, so that loops up to it can read both the point and the item while
// one list is ahead of the other.
int TCustomOrgSeries::ItemCount() const { return std::min(items_->Count(), Count()); }

// The outermost instance builds the index and clears it again; a nested one finds childIndexed_
// set and does nothing. Links and item count must not change while it is in scope, as the lists
// are not updated.
TCustomOrgSeries::TChildIndex::TChildIndex(const TCustomOrgSeries& series)
    : series_(series), owner_(!series.childIndexed_)
{
    if (!owner_) return;
    const int n = series.ItemCount();
    // Slot 0 holds the top items and slot s + 1 the subordinates of s. Superiors -1, 0, 0, 2, 0, 4
    // give slot 0 = {0}, slot 1 = {1, 2, 4}, slot 3 = {3} and slot 5 = {5}.
    series.children_.assign(static_cast<size_t>(n) + 1, {});
    for (int j = 0; j < n; ++j) {
        const int superior = RoundHalfEven(series.XValues()->ValueAt(j));
        if (superior >= -1 && superior < n) series.children_[static_cast<size_t>(superior + 1)].push_back(j);
    }
    series.childIndexed_ = true;
}

TCustomOrgSeries::TChildIndex::~TChildIndex()
{
    if (!owner_) return;
    series_.childIndexed_ = false;
    series_.children_.clear();
}

// Both ways return the same indexes in ascending order, which drawRow uses as the order from left
// to right. Without a TChildIndex in scope each call passes over all items.
void TCustomOrgSeries::GetChildIndices(int superior, bool visibleOnly, std::vector<int>& indices) const
{
    indices.clear();
    if (childIndexed_) {
        if (superior < -1 || superior + 1 >= static_cast<int>(children_.size())) return;
        for (const int j : children_[static_cast<size_t>(superior + 1)])
            if (!visibleOnly || GetItem(j)->EffectiveFormat()->Visible()) indices.push_back(j);
        return;
    }
    for (int j = 0; j < ItemCount(); ++j) {
        if (RoundHalfEven(XValues()->ValueAt(j)) != superior) continue;
        if (visibleOnly && !GetItem(j)->EffectiveFormat()->Visible()) continue;
        indices.push_back(j);
    }
}

int TCustomOrgSeries::AddItem(const String& text, int superior) { return InsertXY(superior, Count(), text, clAutomatic); }

void TCustomOrgSeries::MeasureItems()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    for (int i = 0; i < ItemCount(); ++i) {
        TOrgItem* item = GetItem(i);
        TOrgShape* format = item->EffectiveFormat();
        // With AutoSize off, an item with its own format keeps its box. One without gets its own
        // format here and is measured this once, so that later frames leave its size alone.
        if (!format->AutoSize()) {
            if (item->HasFormat()) continue;
            format = item->Format();
        }
        format->SetParentPanel(chart);
        format->SetText(item->Text());
        format->MeasureBounds(*chart);
        item->LineCount = format->LineCount();
        item->Box = format->ShapeBounds();
        // The format may be the series' own, shared by many items, so the text is taken out again
        // before the next item uses it.
        format->SetText(String());
    }
}

int TCustomOrgSeries::LevelCount() const
{
    // Depths by links; the links form a forest (cycles are refused), so every walk ends.
    const TChildIndex index(*this);
    // Returns the number of rows below a superior, counting visible items. Superiors -1, 0, 0, 2,
    // 0, 4 give 0 for item 3, 1 for item 2, 2 for item 0 and so 3 from the top; an empty series
    // gives 0.
    const auto depth = [&](const auto& self, int superior, int guard) -> int {
        if (guard > ItemCount()) return 0;
        std::vector<int> below;
        GetChildIndices(superior, true, below);
        int deepest = -1;
        for (const int c : below) deepest = std::max(deepest, self(self, c, guard + 1));
        return below.empty() ? 0 : 1 + deepest;
    };
    return depth(depth, -1, 0);
}

int TCustomOrgSeries::FirstSubordinate(int index) const
{
    for (int i = 0; i < Count(); ++i)
        if (XValues()->ValueAt(i) == index) return i;
    return -1;
}

// Walks up from the proposed superior and reports whether it meets index. With superiors -1, 0, 0,
// 2, placing item 0 below 3 visits 3, 2 and 0, so it is refused; an item below itself is found at
// the first step, and -1 never enters the loop. The step limit ends a walk caught in a loop that
// does not contain index.
bool TCustomOrgSeries::WouldCycle(int index, int superior) const
{
    for (int s = superior, steps = 0; s >= 0 && s < Count() && steps <= Count(); ++steps) {
        if (s == index) return true;
        s = RoundHalfEven(XValues()->ValueAt(s));
    }
    return false;
}

// Cutting at the first item found keeps the rest of the branch. If 0 and 1 name each other, item 0
// goes to the top and item 1 then stays below it. A superior past the last point is also replaced
// by -1.
void TCustomOrgSeries::breakCycles()
{
    for (int i = 0; i < Count(); ++i) {
        const int superior = RoundHalfEven(XValues()->ValueAt(i));
        if (superior >= Count() || WouldCycle(i, superior)) XValues()->SetValueAt(i, -1);
    }
}

void TCustomOrgSeries::syncItems()
{
    while (items_->Count() > Count()) items_->Delete(items_->Count() - 1);
    while (items_->Count() < Count()) items_->Add();
}

void TCustomOrgSeries::Loaded()
{
    TChartSeries::Loaded();
    syncItems();
    breakCycles();
}

// Points read outside loading (those that follow a chart file's components) get what loading gives
// them: an item each and no cycle, also when the data is refused part way.
void TCustomOrgSeries::ReadDataBinary(TStream& stream)
{
    // The work sits in a destructor because that runs on a normal return as well as when an
    // exception leaves the base reader.
    struct TSettle {
        TCustomOrgSeries& series;
        ~TSettle()
        {
            // While loading, Loaded does the same once everything has been read.
            if (series.IsLoading()) return;
            series.syncItems();
            series.breakCycles();
        }
    } settle{*this};
    TChartSeries::ReadDataBinary(stream);
}

void TCustomOrgSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* s = dynamic_cast<TCustomOrgSeries*>(other)) {
        format_->Assign(s->format_.get());
        spacing_->Assign(s->spacing_.get());
    }
    TChartSeries::CopyAppearance(other);
}

void TCustomOrgSeries::SetParentChart(TCustomAxisPanel* value)
{
    TChartSeries::SetParentChart(value);
    format_->SetParentPanel(value);
    // Formats made later take the panel in TOrgItem::Format; those that exist already must be told
    // here.
    for (int i = 0; i < items_->Count(); ++i)
        if (TOrgItem* item = GetItem(i); item->HasFormat()) item->format_->SetParentPanel(value);
}

int TCustomOrgSeries::InsertXY(double x, double y, const String& label, TColor color)
{
    const int index = TChartSeries::InsertXY(x, y, label, color);
    while (items_->Count() < Count()) items_->Add();
    return index;
}

void TCustomOrgSeries::RemovePoint(int index)
{
    if (index < 0 || index >= Count()) return;
    // The subtree by links, removed from the highest index down so that the indexes still to be
    // removed stay valid whatever order the items were added in.
    std::vector<int> subtree{index};
    // The list grows while it is walked, so it gathers subordinates level by level. The size test
    // stops it if the links should loop.
    for (size_t k = 0; k < subtree.size() && subtree.size() <= static_cast<size_t>(Count()); ++k)
        for (int j = 0; j < Count(); ++j)
            if (RoundHalfEven(XValues()->ValueAt(j)) == subtree[k] && j != subtree[k]) subtree.push_back(j);
    std::sort(subtree.begin(), subtree.end(), std::greater<>());
    subtree.erase(std::unique(subtree.begin(), subtree.end()), subtree.end());
    for (const int i : subtree) {
        TChartSeries::RemovePoint(i);
        if (i < items_->Count()) items_->Delete(i);
        // Superiors above the removed index move down with their items. Removing item 2 from -1,
        // 0, 0, 2, 0, 4 first takes out 3, leaving -1, 0, 0, 0, 3, and then 2, leaving -1, 0, 0,
        // 2: the last item still has the same superior, now at index 2.
        for (int j = 0; j < Count(); ++j)
            if (const double s = XValues()->ValueAt(j); s > i) XValues()->SetValueAt(j, s - 1);
    }
}

void TCustomOrgSeries::ResetPointLists()
{
    TChartSeries::ResetPointLists();
    // While loading, the items may already have been read with their formats, so they are kept and
    // Loaded matches them to the points.
    if (!IsLoading()) items_->Clear();
}

void TCustomOrgSeries::SwapPoints(int a, int b)
{
    TChartSeries::SwapPoints(a, b);
    if (a < items_->Count() && b < items_->Count()) {
        // The item objects stay at their index and exchange what they hold. Text and superior need
        // no exchange here, since they are read from the point.
        std::swap(GetItem(a)->format_, GetItem(b)->format_);
        std::swap(GetItem(a)->Box, GetItem(b)->Box);
        std::swap(GetItem(a)->LineCount, GetItem(b)->LineCount);
    }
}

int TCustomOrgSeries::PointScreenX(int index) const
{
    if (index < 0 || index >= items_->Count()) return 0;
    const TRect& box = GetItem(index)->Box;
    return (box.Left + box.Right) / 2;
}

// The bottom edge of the box, not its middle: connectors to the subordinates start there.
int TCustomOrgSeries::PointScreenY(int index) const
{
    return index >= 0 && index < items_->Count() ? GetItem(index)->Box.Bottom : 0;
}

// The edges count as inside, and where boxes overlap the lowest index wins.
int TCustomOrgSeries::HitTest(int x, int y)
{
    for (int i = 0; i < ItemCount(); ++i) {
        const TRect& b = GetItem(i)->Box;
        if (x >= b.Left && x <= b.Right && y >= b.Top && y <= b.Bottom) return i;
    }
    return -1;
}

bool TCustomOrgSeries::TrackHover(int x, int y)
{
    const int index = HitTest(x, y);
    if (index != -1)
        if (const TOrgShape* format = GetItem(index)->EffectiveFormat(); format && format->Cursor() != crDefault) {
            if (TCustomAxisPanel* chart = ParentChart()) chart->SetCursor(format->Cursor());
            return true;
        }
    return TChartSeries::TrackHover(x, y);
}

bool TCustomOrgSeries::AcceptsSourceSeries(const TChartSeries* series) const
{
    return dynamic_cast<const TCustomOrgSeries*>(series) != nullptr;
}

void TCustomOrgSeries::drawItem(int index, TColor color)
{
    TOrgItem* item = GetItem(index);
    TOrgShape* format = item->EffectiveFormat();
    if (item->HasFormat()) format->SetShapeBounds(item->Box);
    // A box out of sight costs nothing: a wide tree holds far more items than the panel shows.
    if (const TCustomAxisPanel* chart = ParentChart(); chart && !chart->View3D()) {
        const TRect& panel = chart->PanelBounds();
        const TRect& b = item->Box;
        if (b.Right < panel.Left || b.Left > panel.Right || b.Bottom < panel.Top || b.Top > panel.Bottom) return;
    }
    const TColor old = format->Color();
    if (color != clNone) format->SetColor(color);
    format->SetText(item->Text());
    format->DrawInRect(item->Box, 0, DepthRange().start);
    // Text and colour are put back because the next item may draw with the same format.
    format->SetText(String());
    if (color != clNone) format->SetColor(old);
    if (ApplyHoverPen(index)) {
        TCanvas3D& canvas = *ParentChart()->Canvas3D();
        // The outline is drawn over the finished box, so a filled brush would cover its text.
        canvas.Brush()->SetStyle(bsClear);
        canvas.DrawRect(item->Box);
    }
}

// ---- organisation chart ----

TOrgSeries::TOrgSeries(TComponent* owner) : TCustomOrgSeries(owner) {}

void TOrgSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TOrgSeries*>(source)) lineStyle_ = s->lineStyle_;
    TCustomOrgSeries::Assign(source);
}

void TOrgSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* s = dynamic_cast<TOrgSeries*>(other)) lineStyle_ = s->lineStyle_;
    TCustomOrgSeries::CopyAppearance(other);
}

void TOrgSeries::DrawVisiblePoints()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    // Must come before the rows are placed, as drawRow keeps each box's size and sets its
    // position.
    MeasureItems();
    std::optional<TBlendSection> blend;
    // Kept in an optional so that the blend, when there is one, lasts until the whole tree has
    // been drawn.
    if (Transparency() > 0) blend.emplace(*chart->Canvas3D(), TRect{}, Transparency());
    // Has to outlive the drawRow call, whose recursion looks up the subordinates of each item
    // drawn.
    const TChildIndex index(*this);
    std::vector<int> top;
    GetChildIndices(-1, true, top);
    const TRect& r = chart->ChartRect();
    const int horizOffset = chart->View3DOptions() ? chart->View3DOptions()->HorizOffset() : 0;
    drawRow(top, (r.Left + r.Right) / 2 + horizOffset, r.Top, 0);
}

// Places one group of siblings centred on cx, then each item's subordinates beneath it. The depth
// test ends the recursion even if the links should loop.
void TOrgSeries::drawRow(const std::vector<int>& items, int cx, int top, int depth)
{
    if (items.empty() || depth > ItemCount()) return;
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D& canvas = *chart->Canvas3D();
    const int h = Spacing()->Horizontal(), v = Spacing()->Vertical();
    const int vo = chart->View3DOptions() ? chart->View3DOptions()->VertOffset() : 0;
    // Each box takes its width plus one pixel, with the spacing between boxes. Three boxes 50 wide
    // with spacing 8 need 2 * 8 + 3 * 51 = 169; around cx 200 they start at 116, 175 and 234, with
    // centres 141, 200 and 259. The sum is 64 bits wide because many wide boxes could exceed an
    // int.
    long long width = static_cast<long long>(items.size() - 1) * h;
    for (const int i : items) width += std::max(GetItem(i)->Box.Width() + 1LL, 0LL);
    for (const int i : items) {
        TRect& box = GetItem(i)->Box;
        const int height = box.Height();
        // The 3D offset is added to the box but not to top, which is passed on to the next row;
        // otherwise it would be added again at each level.
        box.Top = top + vo;
        box.Bottom = box.Top + height;
    }
    int x = SaturatedSum(cx, -width / 2), firstCentre = 0, lastCentre = 0, bar = 0, rowHeight = 0;
    for (size_t k = 0; k < items.size(); ++k) {
        const int i = items[k];
        TRect& box = GetItem(i)->Box;
        const int w = box.Width();
        box.Left = x;
        box.Right = x + w;
        const int c = box.Left + (box.Right - box.Left) / 2;
        if (k == 0) firstCentre = c;
        if (k + 1 == items.size() && k > 0) lastCentre = c;
        const int superior = RoundHalfEven(XValues()->ValueAt(i));
        if (superior != -1) {
            canvas.UsePen(*Pen());
            std::vector<int> siblings;
            GetChildIndices(superior, false, siblings);
            const bool single = siblings.size() == 1;
            if (lineStyle_ == lsDiagonal) {
                // An only child's line uses the superior's centre at both ends, since halving an
                // odd box width can put c a pixel to the side and make the line slant.
                canvas.DrawLine(single ? PointScreenX(superior) : c, box.Top, PointScreenX(superior), PointScreenY(superior));
            } else {
                // An only child is joined straight to its superior's bottom edge. Otherwise the
                // line starts half the spacing above the box, at the height of the shared bar: 8
                // pixels up for a spacing of 16.
                const int y0 = single ? PointScreenY(superior) : box.Top - v / 2;
                canvas.VerticalSegment(c, y0, box.Top);
                bar = y0;
            }
        }
        drawItem(i, clNone);
        rowHeight = std::max(rowHeight, box.Bottom - box.Top + 1);
        x += w + 1;
        if (k + 1 < items.size()) x += h;
    }
    // The items of a row share one superior, so the first one answers for the whole row.
    const bool subordinates = RoundHalfEven(XValues()->ValueAt(items.front())) != -1;
    if (lineStyle_ == lsSquared && items.size() > 1 && subordinates) {
        canvas.UsePen(*Pen());
        canvas.HorizontalSegment(firstCentre, lastCentre, bar);
    }
    // Runs after the row is finished because rowHeight, the height of its tallest box, is known
    // only then. It covers this group alone, so groups on the same level can start at different
    // heights.
    for (const int i : items) {
        std::vector<int> below;
        GetChildIndices(i, true, below);
        if (below.empty()) continue;
        const TRect& box = GetItem(i)->Box;
        const int centre = (box.Left + box.Right) / 2;
        if (lineStyle_ == lsSquared && below.size() > 1) {
            canvas.UsePen(*Pen());
            // Ends where the next row draws its bar. With spacing 16 that row starts 16 below this
            // one and its bar lies 8 above it, so both meet at 8.
            canvas.VerticalSegment(centre, box.Bottom, vo + top + rowHeight + v / 2);
        }
        drawRow(below, centre, top + rowHeight + v, depth + 1);
    }
}

void TOrgSeries::ListGalleryStyles(const std::function<void(const String&)>& add) const
{
    TCustomOrgSeries::ListGalleryStyles(add);
    add("Lines");
    add("Transparency");
}

void TOrgSeries::ApplyGalleryStyle(int index)
{
    // The numbers follow the order of ListGalleryStyles: after one entry from the base, Lines is 1
    // and Transparency is 2. A name added there needs its case here.
    if (index == 1)
        SetLineStyle(lsDiagonal);
    else if (index == 2)
        Format()->SetTransparent(true);
    else
        TCustomOrgSeries::ApplyGalleryStyle(index);
}

// Ignores both arguments and adds a fixed tree of six items with random names. The superiors count
// from the first sample, so they fit a series that starts out empty.
void TOrgSeries::AddRandomPoints(int, bool)
{
    const auto name = [] { return String(FirstNames[RandomInt(9)]) + " " + LastNames[RandomInt(9)] + LineBreakChar; };
    const struct {
        const char* title;
        int superior;
    } samples[] = {{"President", -1},   {"Sales Director", 0}, {"Product Manager\rUSA", 0},
                   {"Asian Sales", 2},  {"Human Relations", 0}, {"Assistant", 4}};
    for (const auto& s : samples) {
        String title = s.title;
        std::replace(title.begin(), title.end(), '\r', LineBreakChar);
        AddItem(name() + title, s.superior);
    }
}
