// Bubble series: the shared pointer is sized for each bubble before it is measured, drawn or hit.
#include "chart/series/BubbleSeries.h"

#include <algorithm>
#include <cmath>

#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZebConst.h"
#include "platform/classes/Published.h"

namespace {

class TBubbleSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TBubbleSeriesEditor"; }
};

// Restores the pointer's sizes after a bubble was measured with it.
class TPointerSizeKeeper {
public:
    // Takes down all three sizes on construction, and the destructor puts them back, so the
    // pointer is restored on every way out of the caller's scope.
    explicit TPointerSizeKeeper(TSeriesPointer& pointer)
        : pointer_(pointer), horiz_(pointer.HorizSize()), vert_(pointer.VertSize()), fraction_(pointer.FractionalSize())
    {
    }
    ~TPointerSizeKeeper()
    {
        pointer_.StoreHorizSize(horiz_);
        pointer_.StoreVertSize(vert_);
        pointer_.SetFractionalSize(fraction_);
    }
    // A copy would write the same sizes back a second time, possibly after the pointer had been
    // sized for something else.
    TPointerSizeKeeper(const TPointerSizeKeeper&) = delete;
    TPointerSizeKeeper& operator=(const TPointerSizeKeeper&) = delete;

private:
    TSeriesPointer& pointer_;
    int horiz_, vert_;
    float fraction_;
};

}  // namespace

TV_PUBLISHED(TCustomBubbleSeries)
{
    Prop("RadiusValues", &TCustomBubbleSeries::RadiusValues, &TCustomBubbleSeries::SetRadiusValues);
}

TV_PUBLISHED_AS(TBubbleSeries, TBubbleSeriesClass)
{
    // These defaults agree with a new series: the constructor turns ColorEachPoint on and squared_
    // starts as true. Change both places together.
    Prop("ColorEachPoint", &TBubbleSeries::ColorEachPoint, &TBubbleSeries::SetColorEachPoint, true);
    Prop("Squared", &TBubbleSeries::Squared, &TBubbleSeries::SetSquared, true);
}

// ---- custom bubble ----

TCustomBubbleSeries::TCustomBubbleSeries(TComponent* owner)
    : TPointSeries(owner), radiusValues_(new TChartValueList(this, "Radius"))
{
    Pointer()->InitStyle(psCircle);
    Marks().Pen()->InitVisible(false);  // its stored default too
    Marks().PresetTransparent(true);
}

int TCustomBubbleSeries::AddBubble(double x, double y, double radius, const String& label, TColor color)
{
    // InsertXY has no parameter for the radius, so the value must be pending in radiusValues_
    // before the point is inserted.
    radiusValues_->SetPendingValue(radius);
    return InsertXY(x, y, label, color);
}

bool TCustomBubbleSeries::AcceptsSourceSeries(const TChartSeries* series) const
{
    // Also accepts derived bubble series such as TBubbleSeries; null gives false.
    return dynamic_cast<const TCustomBubbleSeries*>(series) != nullptr;
}

float TCustomBubbleSeries::RadiusPixels(int index) const
{
    // The radius is in units of the vertical axis; without that axis the bubble has size 0.
    const TChartAxis* axis = GetVertAxis();
    return axis ? static_cast<float>(axis->PixelSpan(radiusValues_->ValueAt(index))) : 0.0f;
}

void TCustomBubbleSeries::PreparePointer(int index)
{
    const float r = RadiusPixels(index);
    Pointer()->SetFractionalSize(r);
    Pointer()->StoreHorizSize(RoundHalfEven(r));
    Pointer()->StoreVertSize(RoundHalfEven(r));
}

bool TCustomBubbleSeries::IsOverPointer(int index, int x, int y, int clickX, int clickY)
{
    // The keeper must be built before PreparePointer, or it would record the bubble's sizes
    // instead of the earlier ones. PreparePointer is virtual, so a stretched bubble is tested with
    // its stretched width.
    TPointerSizeKeeper keep(*Pointer());
    PreparePointer(index);
    return Pointer()->IsPointInSymbol(GetPointerStyle(index), {clickX, clickY}, y, x);
}

void TCustomBubbleSeries::DrawPoint(int index)
{
    // DrawPointSymbol gets no size, so the shared pointer has to be sized first. No keeper is used
    // here: the sizes stay as this bubble left them.
    PreparePointer(index);
    DrawPointSymbol(PointScreenX(index), PointScreenY(index), index, GetPointColor(index));
}

// ---- bubble ----

TBubbleSeries::TBubbleSeries(TComponent* owner) : TCustomBubbleSeries(owner)
{
    Pointer()->SetMayChangeSize(false);
    SetColorEachPoint(true);
}

void TBubbleSeries::Assign(TPersistent* source)
{
    // Another kind of source leaves squared_ as it is and goes on to the base class.
    if (auto* s = dynamic_cast<TBubbleSeries*>(source)) squared_ = s->squared_;
    TCustomBubbleSeries::Assign(source);
}

void TBubbleSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* s = dynamic_cast<TBubbleSeries*>(other)) squared_ = s->squared_;
    TCustomBubbleSeries::CopyAppearance(other);
}

void TBubbleSeries::FillLegendSymbol(int index, const TRect& rect)
{
    // The smaller side keeps the symbol inside the rectangle: 30 by 12 gives 12 for both sizes.
    const int side = std::min(rect.Width(), rect.Height());
    // The circle takes the symbol's size for this drawing only: the pointer's stored size stays.
    TPointerSizeKeeper keep(*Pointer());
    Pointer()->StoreHorizSize(side);
    Pointer()->StoreVertSize(side);
    TCustomBubbleSeries::FillLegendSymbol(index, rect);
}

bool TBubbleSeries::IsPointInPlot(int index) const
{
    // Sizing is the pointer's state, not the series': the test keeps every bubble reaching the plot.
    const_cast<TBubbleSeries*>(this)->PreparePointer(index);
    return TCustomBubbleSeries::IsPointInPlot(index);
}

double TBubbleSeries::HighestY()
{
    // Extends the base result by each bubble's upper edge, so the range holds whole bubbles: y 10
    // with radius 3 counts as 13. With no points the base result stands.
    double r = TCustomBubbleSeries::HighestY();
    for (int i = 0; i < Count(); ++i) r = std::max(r, YValues()->ValueAt(i) + RadiusValues()->ValueAt(i));
    return r;
}

double TBubbleSeries::LowestY()
{
    // The lower edge counts here: y 10 with radius 3 gives 7.
    double r = TCustomBubbleSeries::LowestY();
    for (int i = 0; i < Count(); ++i) r = std::min(r, YValues()->ValueAt(i) - RadiusValues()->ValueAt(i));
    return r;
}

double TBubbleSeries::HighestZ()
{
    // With a 3D pointer the depth range is the largest radius on both sides of zero: 5 gives 5
    // here and -5 in LowestZ.
    return Pointer()->Draw3D() ? RadiusValues()->Highest() : TCustomBubbleSeries::HighestZ();
}

double TBubbleSeries::LowestZ()
{
    return Pointer()->Draw3D() ? -RadiusValues()->Highest() : TCustomBubbleSeries::LowestZ();
}

TZebGradient* TBubbleSeries::GetGradient() { return Pointer()->Gradient(); }

void TBubbleSeries::PreparePointer(int index)
{
    // The height comes from the vertical axis in both modes. If the radius spans 20 pixels
    // vertically and 50 horizontally, a squared bubble is sized 20 by 20 and a stretched one 50 by
    // 20.
    const float r = RadiusPixels(index);
    if (squared_) {
        Pointer()->SetFractionalSize(r);
        Pointer()->StoreHorizSize(RoundHalfEven(r));
    } else {
        // Clears the fraction a round bubble may have left in the pointer, since width and height
        // now differ.
        Pointer()->SetFractionalSize(0);
        const TChartAxis* axis = GetHorizAxis();
        Pointer()->StoreHorizSize(axis ? axis->PixelSpan(RadiusValues()->ValueAt(index)) : 0);
    }
    Pointer()->StoreVertSize(RoundHalfEven(r));
}

void TBubbleSeries::AddRandomPoints(int count, bool)
{
    const TSampleRanges r = ComputeSampleRanges(count);
    for (int i = 0; i < count; ++i) {
        const double y = RandomInt(RoundHalfEven(r.spanY));
        // The second term keeps the radius from getting too small: with spanY 150 and a random 5
        // it is 150 / 15 + 150 / 15 = 20.
        const double radius = RoundHalfEven(r.spanY / (10 + RandomInt(15))) + r.spanY / 15;
        AddBubble(r.startX + i * r.stepX, y, radius);
    }
}

void TBubbleSeries::SetupGalleryPreview()
{
    TCustomBubbleSeries::SetupGalleryPreview();
    Pointer()->Gradient()->SetVisible(true);
}

void TBubbleSeries::MeasureAxisOverhang(const TChartAxis& axis, TRect& margins) const
{
    TCustomBubbleSeries::MeasureAxisOverhang(axis, margins);
    if (Count() == 0 || !Pointer()->InflateMargins()) return;
    const TCustomAxisPanel* chart = ParentChart();
    // A series on both horizontal axes is measured against the top axis when it has a chart.
    const TChartAxis* horiz = HorizAxis() == aBothHorizAxis && chart ? chart->TopAxis() : GetHorizAxis();
    const TChartAxis* vert = GetVertAxis();
    if (&axis != horiz || !vert) return;
    // Margins are widened but never narrowed, by the radii of the first and last entries, measured
    // in pixels of the vertical axis.
    margins.Left = std::max(margins.Left, vert->PixelSpan(RadiusValues()->FirstEntry()));
    margins.Right = std::max(margins.Right, vert->PixelSpan(RadiusValues()->LastEntry()));
}
