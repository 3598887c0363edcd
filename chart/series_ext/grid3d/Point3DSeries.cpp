/*
 * Draws points placed by X, Y and Z as pointer symbols, with optional lines down to the end of the
 * vertical axis and lines joining one point to the next, and a bubble variant sized by a radius
 * per point. For each point DrawPoint calls the virtual CalcPointDepth, which stores a depth range
 * in the series; the symbol reads that range back through SeriesDepth, and the joining line runs
 * at its middle. The end of that line is kept in last_ for the next point, so points have to be
 * drawn in sequence. Bubbles reuse this path by lending their radius to the shared pointer for one
 * call.
 */
#include "chart/series_ext/grid3d/Point3DSeries.h"

#include <algorithm>
#include <cmath>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZebConst.h"
#include "chart/core/ZebProCo.h"
#include "chart/series_ext/grid3d/DrawScopes.h"
#include "platform/classes/Published.h"
#include "platform/graphics/GdiConsts.h"
#include "platform/rtl/MathUtils.h"

namespace {

class TPoint3DSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TPoint3DSeriesEditor"; }
};

// Symbols stand in the depth range the series sets for each point.
class TPoint3DPointer : public TSeriesPointer {
    TV_CLASS(TPoint3DPointer, TSeriesPointer)
public:
    using TSeriesPointer::TSeriesPointer;

protected:
    std::optional<TSeriesDepth> SeriesDepth() const override
    {
        // The range lives in the series, so it is the one of the point last passed to
        // CalcPointDepth. A pointer with no series or chart reports no depth at all.
        if (!Series() || !Series()->ParentChart()) return std::nullopt;
        const auto& r = Series()->DepthRange();
        return TSeriesDepth{r.start, r.middle, r.end};
    }
};

}  // namespace

TV_PUBLISHED(TPoint3DPointer) {}

TV_PUBLISHED_AS(TPoint3DSeries, TPoint3DSeriesClass)
{
    Prop("BaseLine", &TPoint3DSeries::BaseLine, &TPoint3DSeries::SetBaseLine);
    Prop("DepthSize", &TPoint3DSeries::DepthSize, &TPoint3DSeries::SetDepthSize);
    Prop("LinePen", &TPoint3DSeries::LinePen, &TPoint3DSeries::SetLinePen);
    Prop("LineTransparency", &TPoint3DSeries::LineTransparency, &TPoint3DSeries::SetLineTransparency, 0);
    Prop("Pointer", &TPoint3DSeries::Pointer, &TPoint3DSeries::SetPointer);
    Prop("OnClickPointer", &TPoint3DSeries::OnClickPointer, &TPoint3DSeries::SetOnClickPointer);
    Prop("OnGetPointerStyle", &TPoint3DSeries::OnGetPointerStyle, &TPoint3DSeries::SetOnGetPointerStyle);
}

TV_PUBLISHED(TBubble3DSeries)
{
    // The last argument agrees with the value the constructor sets; change the two together.
    Prop("ColorEachPoint", &TBubble3DSeries::ColorEachPoint, &TBubble3DSeries::SetColorEachPoint, true);
    Prop("RadiusValues", &TBubble3DSeries::RadiusValues, &TBubble3DSeries::SetRadiusValues);
}

TPoint3DSeries::TPoint3DSeries(TComponent* owner)
    : TCustom3DPaletteSeries(owner),
      pointer_(std::make_unique<TPoint3DPointer>(this)),
      baseLine_(std::make_unique<TZebHiddenPen>(
          TNotifyEvent(static_cast<TCustomChartElement*>(this), &TCustomChartElement::StyleChanged)))
{
}

TPoint3DSeries::~TPoint3DSeries() = default;

// Pointer and pen are assigned by content, so each series keeps its own objects. A source of
// another type supplies only what the inherited copy takes from it.
void TPoint3DSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* s = dynamic_cast<TPoint3DSeries*>(other)) {
        pointer_->Assign(s->pointer_.get());
        depthSize_ = s->depthSize_;
        baseLine_->Assign(s->baseLine_.get());
        lineTransparency_ = s->lineTransparency_;
    }
    TCustom3DPaletteSeries::CopyAppearance(other);
}

void TPoint3DSeries::SetBaseLine(TZebPen* value) { baseLine_->Assign(value); }
void TPoint3DSeries::SetPointer(TSeriesPointer* value) { pointer_->Assign(value); }

// ---- depth ----

void TPoint3DSeries::CalcPointDepth(int index)
{
    // The half depth is at least 1, so a symbol keeps some thickness even at depth size 0. With Z
    // at 40 and a span of 9 pixels, 9 / 2 gives 4 and the range is 36, 40, 44.
    const int middle = PointScreenZ(index), a = std::max(1, PointHalfDepth(index));
    SetDepthRange({middle - a, middle, middle + a});
}

// DepthSize is the whole depth in axis units, hence the halving. Without a chart or depth axis the
// result is 0, which CalcPointDepth raises to 1.
int TPoint3DSeries::PointHalfDepth(int) const
{
    const TCustomAxisPanel* chart = ParentChart();
    return chart && chart->DepthAxis() ? chart->DepthAxis()->PixelSpan(depthSize_) / 2 : 0;
}

void TPoint3DSeries::MeasureHorizMargins(int& left, int& right) const
{
    TCustom3DPaletteSeries::MeasureHorizMargins(left, right);
    pointer_->WidenHorizMargins(left, right);
}

void TPoint3DSeries::MeasureVertMargins(int& top, int& bottom) const
{
    TCustom3DPaletteSeries::MeasureVertMargins(top, bottom);
    pointer_->WidenVertMargins(top, bottom);
}

// ---- mouse ----

bool TPoint3DSeries::IsOverPointer(int index, int x, int y, int mouseX, int mouseY)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return false;
    // The point's x and y are positions before projection, while the mouse is in projected pixels,
    // so the point is projected at its own Z first. The test is a box whatever the symbol's shape:
    // sizes of 4 around a projected X of 100 accept 96 to 104.
    const TPoint p = chart->Canvas3D()->ProjectXYZ(x, y, PointScreenZ(index));
    return std::abs(p.X - mouseX) <= pointer_->HorizSize() && std::abs(p.Y - mouseY) <= pointer_->VertSize();
}

int TPoint3DSeries::HitTest(int x, int y)
{
    const int inherited = TCustom3DPaletteSeries::HitTest(x, y);
    // A hit found by the inherited test wins. Otherwise symbols are tried from index 0 upwards, so
    // where two overlap the lower index is returned.
    if (inherited != -1 || !pointer_->Visible()) return inherited;
    for (int i = 0; i < Count(); ++i)
        if (IsOverPointer(i, PointScreenX(i), PointScreenY(i), x, y)) return i;
    return -1;
}

bool TPoint3DSeries::HasClickHandlers() const
{
    return TCustom3DPaletteSeries::HasClickHandlers() || (pointer_->Visible() && bool(onClickPointer_));
}

void TPoint3DSeries::FirePointClick(int index, TMouseButton button, TShiftState shift, int x, int y)
{
    TCustom3DPaletteSeries::FirePointClick(index, button, shift, x, y);
    // The inherited click fires first, so one click can raise both events. The position is tested
    // again because an index may come from the inherited hit test, away from the symbol.
    if (onClickPointer_ && pointer_->Visible() && index >= 0 && IsOverPointer(index, PointScreenX(index), PointScreenY(index), x, y))
        onClickPointer_(this, index, x, y);
}

// ---- legend and marks ----

TSeriesPointerStyle TPoint3DSeries::styleOf(int index)
{
    // The event's answer replaces the stored style. Index -1 stands for no particular point, so
    // the event is not asked.
    return onGetPointerStyle_ && index != -1 ? onGetPointerStyle_(this, index) : pointer_->Style();
}

void TPoint3DSeries::FillLegendSymbol(int index, const TRect& rect)
{
    if (!pointer_->Visible()) {
        TCustom3DPaletteSeries::FillLegendSymbol(index, rect);
        return;
    }
    // A palette legend lists palette entries, not points: its index names no point to colour or style.
    const int point = PaletteLegend() ? -1 : index;
    // The colour keeps the legend's own index, since GetLegendColor counts legend items; only the
    // style needs a point.
    const TColor color = index == -1 ? SeriesColor() : GetLegendColor(index);
    PaintPointerLegendSymbol(*pointer_, color, rect, styleOf(point), LinePen()->Visible());
}

void TPoint3DSeries::DrawPointMark(int index, const String& text, TSeriesMarkPosition& position)
{
    // The depth range is shared by all points and may still be another point's, so it is set again
    // before the mark is placed.
    CalcPointDepth(index);
    Marks().ApplyCalloutOffset(position);
    TCustom3DPaletteSeries::DrawPointMark(index, text, position);
}

// ---- samples and gallery ----

void TPoint3DSeries::AddRandomPoints(int count, bool)
{
    const TPointUpdateBlock block(*this);
    for (int i = 0; i < count; ++i) InsertXYZ(RandomInt(100), RandomInt(100), RandomInt(100));
}

void TPoint3DSeries::SetupGalleryPreview()
{
    TCustom3DPaletteSeries::SetupGalleryPreview();
    LinePen()->SetColor(clNavy);
    // The zoom belongs to the chart, so it affects everything the preview chart shows.
    if (TCustomAxisPanel* chart = ParentChart(); chart && chart->View3DOptions()) chart->View3DOptions()->SetZoom(60);
}

void TPoint3DSeries::ListGalleryStyles(const std::function<void(const String&)>& add) const
{
    TCustom3DPaletteSeries::ListGalleryStyles(add);
    // The order is tied to the case numbers in ApplyGalleryStyle: these seven names answer to 2 to
    // 8 and the ten below to 9 to 18, after two inherited entries. Moving a name without its case
    // would apply the wrong style.
    for (const String* text : {&TxtNoPoint, &TxtLines, &TxtNoLine, &TxtColors, &TxtMarks, &TxtHollow, &TxtNoBorder})
        add(*text);
    if (!OffersFlatStyle()) return;
    for (const String* text : {&TxtPoint2D, &TxtTriangle, &TxtStar, &TxtCircle, &TxtDownTri, &TxtCross, &TxtDiamond,
                               &TxtHexagon, &TxtDonut, &TxtArrow})
        add(*text);
}

void TPoint3DSeries::ApplyGalleryStyle(int index)
{
    static constexpr TSeriesPointerStyle shapes[] = {psTriangle, psStar,    psCircle, psDownTriangle, psCross,
                                                     psDiamond,  psHexagon, psDonut,  psArrow};
    switch (index) {
    case 2: pointer_->SetVisible(false); break;
    case 3: baseLine_->SetVisible(true); break;
    case 4: LinePen()->SetVisible(false); break;
    case 5: SetColorEachPoint(true); break;
    case 6: Marks().SetVisible(true); break;
    case 7: pointer_->Brush()->SetStyle(bsClear); break;
    case 8: pointer_->Pen()->SetVisible(false); break;
    case 9: pointer_->SetDraw3D(false); break;
    default:
        // The table starts at index 10, so 12 picks shapes[2], the circle. Indexes without a case
        // here go to the inherited styles.
        if (index >= 10 && index <= 18)
            pointer_->SetStyle(shapes[index - 10]);
        else
            TCustom3DPaletteSeries::ApplyGalleryStyle(index);
    }
}

// ---- drawing ----

void TPoint3DSeries::DrawVisiblePoints()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    // The blend is held by a local, so it covers the whole inherited drawing and ends when the
    // method returns.
    const TOptionalBlend blend(*chart->Canvas3D(), Transparency());
    TCustom3DPaletteSeries::DrawVisiblePoints();
}

// Tells whether a line may reach this point from its neighbour in drawing order: index - 1 going
// forward, index + 1 going backward. Under tnDontPaint a null neighbour breaks the line: with
// point 4 null, point 5 starts afresh.
bool TPoint3DSeries::mayJoin(int index) const
{
    if (TreatNulls() != tnDontPaint) return true;
    const int from = IsPointOrderForward() ? index - 1 : index + 1;
    return from >= 0 && from < Count() && !IsNullPoint(from);
}

void TPoint3DSeries::DrawPoint(int index)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    const TColor color = GetPointColor(index);
    // A null point leaves before last_ is updated. In a mode that skips nulls but still joins,
    // with point 4 null, the line to point 5 therefore starts at point 3.
    if (color == clNullPoint && TreatNulls() != tnIgnore) return;
    CalcPointDepth(index);
    const int x = PointScreenX(index), y = PointScreenY(index);
    if (pointer_->Visible()) {
        pointer_->SetupCanvas(canvas, color);
        pointer_->DrawSymbol(canvas, chart->View3D(), styleOf(index), color, pointer_->VertSize(),
                             pointer_->HorizSize(), y, x);
    }
    if (baseLine_->Visible()) {
        // The line starts at the symbol's lower edge and is drawn only if the axis ends below it.
        // With y 120, size 4 and an axis end of 300 it runs from 124 to 300; at y 298 it would
        // start at 302 and is left out. Without a vertical axis both ends are equal and nothing is
        // drawn.
        const int z = PointScreenZ(index), y2 = y + pointer_->VertSize();
        const int end = GetVertAxis() ? GetVertAxis()->EndPixel() : y2;
        if (y2 < end) {
            canvas.SelectPen(*baseLine_, baseLine_->Color());
            canvas.MoveToXYZ(x, y2, z);
            canvas.LineToXYZ(x, end, z);
        }
    }
    const TPoint3D here{x, y, DepthRange().middle};
    // The first drawn point has no predecessor in this paint: last_ would still hold a position
    // from an earlier one.
    if (index != FirstDrawnIndex() && LinePen()->Visible() && mayJoin(index)) {
        canvas.UsePen(*LinePen());
        // Keeps the gaps of a dashed or dotted pen from being filled with the background colour.
        canvas.SetBackgroundMode(TRANSPARENT);
        const auto line = [&] {
            canvas.MoveToPoint3D(last_);
            canvas.LineToPoint3D(here);
        };
        if (lineTransparency_ > 0) {
            // The blend needs a flat rectangle, so both ends are projected and the box is widened
            // by the pen width to hold the stroke. Ends at (50, 80) and (20, 100) with width 2
            // give (18, 78) to (52, 102). The section closes with this block, so only the line is
            // blended.
            const TPoint a = canvas.ProjectPoint3D(last_), b = canvas.ProjectPoint3D(here);
            const int w = LinePen()->Width();
            const TBlendSection blend(canvas,
                                      {std::min(a.X, b.X) - w, std::min(a.Y, b.Y) - w, std::max(a.X, b.X) + w,
                                       std::max(a.Y, b.Y) + w},
                                      static_cast<TZebTransparency>(lineTransparency_));
            line();
        } else {
            line();
        }
    }
    // Stored even when no line was drawn, since the next point may still join to this one.
    last_ = here;
}

// ---- bubbles ----

TBubble3DSeries::TBubble3DSeries(TComponent* owner)
    : TPoint3DSeries(owner), radius_(new TChartValueList(this, "Radius"))
{
    // DrawPoint takes the size from each point's radius, so the pointer's own size is not open to
    // change.
    Pointer()->SetMayChangeSize(false);
    Pointer()->InitStyle(psCircle);
    SetColorEachPoint(true);
    LinePen()->InitVisible(false);
}

int TBubble3DSeries::InsertBubble(double x, double y, double z, double radius, const String& label, TColor color)
{
    // InsertXYZ has no parameter for the radius, so it must be left pending in its list before the
    // point is inserted.
    radius_->SetPendingValue(radius);
    return InsertXYZ(x, y, z, label, color);
}

bool TBubble3DSeries::AcceptsSourceSeries(const TChartSeries* series) const
{
    // Other series have no radius list to read from. A null series gives false, as the cast then
    // yields null.
    return dynamic_cast<const TBubble3DSeries*>(series) != nullptr;
}

// A radius already is half the bubble's depth, so the span is not halved as it is for DepthSize.
int TBubble3DSeries::PointHalfDepth(int index) const
{
    const TCustomAxisPanel* chart = ParentChart();
    return chart && chart->DepthAxis() ? chart->DepthAxis()->PixelSpan(radius_->ValueAt(index)) : 0;
}

void TBubble3DSeries::CalcPointDepth(int index)
{
    const TCustomAxisPanel* chart = ParentChart();
    // With a 3-D pointer on a true 3-D canvas the bubble is centred on its Z; otherwise it starts
    // there. For Z 50 and a half depth of 10 the ranges are 40, 50, 60 and 50, 60, 70.
    if (Pointer()->Draw3D() && chart && chart->Canvas3D()->IsTrue3D()) {
        TPoint3DSeries::CalcPointDepth(index);
        return;
    }
    // The bubble's depth starts at its Z and runs back twice its radius.
    const int start = PointScreenZ(index), a = std::max(1, PointHalfDepth(index));
    SetDepthRange({start, start + a, start + 2 * a});
}

// The radius counts in Y units here, and each point is checked because the highest centre need not
// have the highest edge: Y 10 with radius 3 reaches 13, while Y 12 with radius 0.5 reaches 12.5.
// An empty series returns the inherited value.
double TBubble3DSeries::HighestY()
{
    double r = TPoint3DSeries::HighestY();
    for (int i = 0; i < Count(); ++i) r = std::max(r, YValues()->ValueAt(i) + radius_->ValueAt(i));
    return r;
}

double TBubble3DSeries::LowestY()
{
    double r = TPoint3DSeries::LowestY();
    for (int i = 0; i < Count(); ++i) r = std::min(r, YValues()->ValueAt(i) - radius_->ValueAt(i));
    return r;
}

// The same radius is applied in Z units. X has no such override: its room is made in pixels by
// MeasureAxisOverhang.
double TBubble3DSeries::HighestZ()
{
    double r = TPoint3DSeries::HighestZ();
    for (int i = 0; i < Count(); ++i) r = std::max(r, ZValues()->ValueAt(i) + radius_->ValueAt(i));
    return r;
}

double TBubble3DSeries::LowestZ()
{
    double r = TPoint3DSeries::LowestZ();
    for (int i = 0; i < Count(); ++i) r = std::min(r, ZValues()->ValueAt(i) - radius_->ValueAt(i));
    return r;
}

void TBubble3DSeries::AddRandomPoints(int count, bool)
{
    const TSampleRanges ranges = ComputeSampleRanges(count);
    const TPointUpdateBlock block(*this);
    double x = ranges.startX;
    const double spread = ranges.spanY;
    for (int i = 0; i < count; ++i) {
        const double y = RandomInt(RoundHalfEven(spread));
        const double z = RandomInt(200);
        // Adding 10 keeps the divisor away from zero, and the last term gives each bubble a base
        // size. With a spread of 240 and a random 5, the radius is 240 / 15 + 240 / 15 = 32.
        const double radius = std::round(spread / (RandomInt(15) + 10)) + spread / 15;
        InsertBubble(x, y, z, radius);
        x += ranges.stepX;
    }
}

void TBubble3DSeries::SetupGalleryPreview()
{
    TPoint3DSeries::SetupGalleryPreview();
    Pointer()->Gradient()->SetVisible(true);
}

void TBubble3DSeries::MeasureAxisOverhang(const TChartAxis& axis, TRect& margins) const
{
    TPoint3DSeries::MeasureAxisOverhang(axis, margins);
    const TChartAxis* vert = GetVertAxis();
    // Only the series' own horizontal axis gets extra room, and only if the pointer may inflate
    // margins.
    if (Count() == 0 || !Pointer()->InflateMargins() || &axis != GetHorizAxis() || !vert) return;
    const double low = XValues()->Lowest(), high = XValues()->Highest();
    for (int i = 0; i < Count(); ++i) {
        const double x = XValues()->ValueAt(i);
        // The vertical axis converts the radius because DrawPoint sizes bubbles by that axis in
        // both directions. Several bubbles may share the lowest or highest X, so the largest
        // counts: radii of 8 and 12 pixels at the lowest X make the left margin at least 12.
        const int r = vert->PixelSpan(radius_->ValueAt(i));
        if (x == low) margins.Left = std::max(margins.Left, r);
        if (x == high) margins.Right = std::max(margins.Right, r);
    }
}

void TBubble3DSeries::DrawPoint(int index)
{
    const TChartAxis* axis = GetVertAxis();
    // One pixel size serves both width and height, so the bubble stays round whatever the
    // horizontal scale. Without a vertical axis it is 0.
    const int size = axis ? axis->PixelSpan(radius_->ValueAt(index)) : 0;
    // The sizes are the point's only while it draws: a paint leaves the stored pointer as it was.
    const int horiz = Pointer()->HorizSize(), vert = Pointer()->VertSize();
    // The inherited drawing reads its sizes from the pointer, for the symbol and for the start of
    // the base line, so they must be stored before the call.
    Pointer()->StoreHorizSize(size);
    Pointer()->StoreVertSize(size);
    try {
        TPoint3DSeries::DrawPoint(index);
    } catch (...) {
        // The old sizes are put back here too, so a failed paint does not leave one bubble's
        // radius in the pointer; the exception then goes on to the caller.
        Pointer()->StoreHorizSize(horiz);
        Pointer()->StoreVertSize(vert);
        throw;
    }
    Pointer()->StoreHorizSize(horiz);
    Pointer()->StoreVertSize(vert);
}
