/*
 * Draws a hierarchy as nested boxes, dividing each item's box among its children in proportion to
 * their values. PrepareDraw first fills palette_, an inner series used as a colour scale;
 * DrawVisiblePoints then starts drawLevel at the top items, which lays out a group with
 * layoutGroup, draws it and descends. During a drawing rects_ hands each superior's box down to
 * its children, so a superior must be laid out before them. The copy in each item's Box outlives
 * the drawing and serves HitTest.
 */
#include "chart/series_ext/shapes/TreeMapSeries.h"

#include <algorithm>
#include <cmath>

#include "chart/canvas/ZebFont.h"
#include "chart/core/AxisPanel.h"
#include "chart/series_ext/grid3d/PaletteSeries.h"
#include "platform/classes/Published.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/Strings.h"

namespace {

class TTreeMapSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TTreeMapSeriesEditor"; }
};

}  // namespace

TV_PUBLISHED_AS(TTreeMapSeries, TTreeMapSeriesClass)
{
    PropEnum("ColorStyle", &TTreeMapSeries::ColorStyle, &TTreeMapSeries::SetColorStyle, csByLevel, TTreeMapColorStyleNames);
    PropEnum("MapStyle", &TTreeMapSeries::MapStyle, &TTreeMapSeries::SetMapStyle, tmSlice, TTreeMapTilingNames);
    Prop("PaletteSteps", &TTreeMapSeries::PaletteSteps, &TTreeMapSeries::SetPaletteSteps, 10);
}

TTreeMapSeries::TTreeMapSeries(TComponent* owner) : TCustomOrgSeries(owner), palette_(new TCustom3DPaletteSeries(nullptr))
{
    palette_->SetUseColorRange(false);
    palette_->SetUsePalette(true);
    palette_->SetPaletteStyle(psStrong);
    palette_->SetPaletteSteps(10);
    Spacing()->Preset(5, 5);
    Format()->SetDefaultTextAlignment(taLeftJustify);
    Format()->SetShapeStyle(fosRoundRectangle);
    Format()->SetRoundSize(6);
}

TTreeMapSeries::~TTreeMapSeries() = default;

void TTreeMapSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TTreeMapSeries*>(source)) {
        colorStyle_ = s->colorStyle_;
        mapStyle_ = s->mapStyle_;
        palette_->Assign(s->palette_.get());
    }
    TCustomOrgSeries::Assign(source);
}

int TTreeMapSeries::PaletteSteps() const { return palette_->PaletteSteps(); }

void TTreeMapSeries::SetPaletteSteps(int value)
{
    palette_->SetPaletteSteps(value);
    // palette_ is a separate series, so the redraw is requested from this one.
    InvalidateChart();
}

int TTreeMapSeries::AddItem(const String& text, int superior, TColor color, double value)
{
    // The superior's index is stored as the X value, and layoutGroup rounds it back to an index;
    // -1 makes a top item.
    return InsertXY(superior, value, text, color);
}

void TTreeMapSeries::PrepareDraw()
{
    double low = 0, high = 0;
    if (colorStyle_ == csByValue) {
        low = YValues()->Lowest();
        high = YValues()->Highest();
    } else {
        high = LevelCount() - 1;
    }
    palette_->RemoveAllPoints();
    // Two points are enough to span the colour scale. By level, four levels give 0 to 3; with no
    // levels high is -1 and is raised to 0, so the range never runs backwards.
    palette_->InsertXYZ(0, low, 0);
    palette_->InsertXYZ(0, std::max(high, low), 0);
    palette_->SetSeriesColor(SeriesColor());
    palette_->BuildPalette();
    TCustomOrgSeries::PrepareDraw();
}

// A stored colour wins over the palette. clNone is replaced only when nulls are ignored; otherwise
// it is returned as it is, and drawLevel then leaves the item undrawn.
TColor TTreeMapSeries::GetPointColor(int index) const
{
    const TColor color = GetStoredColor(index);
    if (color == clAutomatic || (color == clNone && TreatNulls() == tnIgnore)) {
        if (ColorEachPoint()) return TCustomOrgSeries::GetPointColor(index);
        // A point without an item has no level to look up, so it falls back to the series colour.
        if (index >= Items()->Count()) return SeriesColor();
        return palette_->ColorOfValue(colorStyle_ == csByValue ? ItemValue(index) : GetItem(index)->Level());
    }
    return color;
}

// The items must not be empty and must share one superior, which is read from the first. The top
// group sizes rects_ for all points, so it has to be laid out before any other.
void TTreeMapSeries::layoutGroup(const std::vector<int>& items, int level)
{
    const TCustomAxisPanel* chart = ParentChart();
    const int h = Spacing()->Horizontal(), v = Spacing()->Vertical();
    const int superior = RoundHalfEven(XValues()->ValueAt(items.front()));
    if (superior < 0) rects_.assign(static_cast<size_t>(Count()), TRect{});
    double total = 0;
    for (const int i : items) total += ItemValue(i);
    TRect box = superior < 0 ? chart->ChartRect() : rects_[static_cast<size_t>(superior)];
    // In 64 bits, each edge then bounded to the pixel range: margins, text bands and shares
    // nested level in level (a damaged file's) stay boxes at the range's end.
    if (superior >= 0) {
        box.Left = BoundedPixels(Int64{box.Left} + h);
        // A band for the superior's text: a font height is negative in character units.
        const Int64 band = std::abs(Int64{GetItem(superior)->EffectiveFormat()->Font()->Height()});
        box.Top = BoundedPixels(Int64{box.Top} + v + band);
    }
    // The direction alternates with depth: under tmSlice even levels are stacked downwards and odd
    // ones stand side by side; under another MapStyle it is the reverse.
    const bool stacked = (level % 2 == 0) == (mapStyle_ == tmSlice);
    const Int64 length = stacked ? Int64{box.Bottom} - box.Top : Int64{box.Right} - box.Left;
    const Int64 mh = superior >= 0 ? h : 0, mv = superior >= 0 ? v : 0;
    // Converting NaN or a double beyond the integer's range is undefined, so the length is bounded
    // before the cast.
    const auto along = [length](double share) {
        constexpr double limit = 1LL << 40;
        return std::isnan(share) ? Int64{0} : static_cast<Int64>(std::clamp(share * length, -limit, limit));
    };
    Int64 d = 0;
    for (const int i : items) {
        const double share = total > 0 ? ItemValue(i) / total : 0;
        Int64 left, top, right, bottom;
        if (stacked) {
            left = box.Left + mh;
            top = box.Top + d + mv;
            right = box.Right - mh;
            // In a nested box 300 high with v 5, shares of 1/4 and 3/4 give edges 5 to 70 and 75
            // to 290, counted from the box's top; d is 70 after the first.
            bottom = along(share) + top - 2 * mv;
        } else {
            left = box.Left + d + mh;
            top = box.Top + mv;
            right = along(share) + left - 2 * mh;
            bottom = box.Bottom - mv;
        }
        // A share too small for its margins collapses to no length rather than turning over.
        bottom = std::max(bottom, top);
        right = std::max(right, left);
        d = stacked ? bottom - box.Top : right - box.Left;
        const TRect r{BoundedPixels(left), BoundedPixels(top), BoundedPixels(right), BoundedPixels(bottom)};
        TOrgItem* item = GetItem(i);
        item->Box = r;
        rects_[static_cast<size_t>(i)] = r;
        if (item->HasFormat()) item->Format()->SetShapeBounds(r);
    }
}

void TTreeMapSeries::drawLevel(const std::vector<int>& items, int level)
{
    // A chain of superiors cannot be deeper than the number of items, so this stops the recursion
    // should the links form a loop.
    if (level > ItemCount()) return;
    layoutGroup(items, level);
    for (const int i : items) {
        // A share collapsed to no length shows nothing.
        const TRect& box = GetItem(i)->Box;
        if (box.Width() <= 0 || box.Height() <= 0) continue;
        const TColor color = GetPointColor(i);
        if (color != clNone) drawItem(i, color);
    }
    // Children follow once the whole group is drawn, so they lie on top of their superiors. Items
    // passed over above are visited here too, so a child with its own colour still shows inside an
    // undrawn superior.
    for (const int i : items) {
        std::vector<int> below;
        GetChildIndices(i, true, below);
        if (!below.empty()) drawLevel(below, level + 1);
    }
}

void TTreeMapSeries::DrawVisiblePoints()
{
    if (!ParentChart()) return;
    MeasureItems();
    const TChildIndex index(*this);
    std::vector<int> top;
    GetChildIndices(-1, true, top);
    if (!top.empty()) drawLevel(top, 0);
    // The boxes here serve only the descent.
    rects_.clear();
}

int TTreeMapSeries::HitTest(int x, int y)
{
    // An item added after its superior has the higher index, so searching from the end finds the
    // inner box before the one around it.
    for (int i = ItemCount() - 1; i >= 0; --i) {
        const TRect& b = GetItem(i)->Box;
        if (x >= b.Left && x <= b.Right && y >= b.Top && y <= b.Bottom) return i;
    }
    return -1;
}

bool TTreeMapSeries::AcceptsSourceSeries(const TChartSeries* series) const
{
    return dynamic_cast<const TTreeMapSeries*>(series) != nullptr;
}

void TTreeMapSeries::AddRandomPoints(int count, bool)
{
    for (; count > 0; --count) {
        // The superior is picked among the points already present, so it always precedes its
        // child; in an empty series the first point becomes a top item.
        const int superior = Count() > 0 ? RandomInt(Count()) : -1;
        const int n = Count();
        // Point 25 is named "Z" and point 26 "26".
        const String text = n < 26 ? String(1, static_cast<char>('A' + n)) : IntToStr(n);
        int value = 0;
        // Repeats until the value lies from 50 to 150, so no sample value is more than three times
        // another.
        do value = RandomInt(200);
        while (value < 50 || value > 150);
        AddItem(text, superior, clAutomatic, value);
    }
}
