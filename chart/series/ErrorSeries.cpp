// Error series: the error lines are painted in place of (or on top of) each bar, so they follow
// the bar layout of the chart: one slot per series, caps as wide as the bars by default.
#include "chart/series/ErrorSeries.h"

#include <algorithm>
#include <cmath>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/HitTests.h"
#include "chart/core/SeriesMarks.h"
#include "platform/classes/Published.h"
#include "platform/graphics/GdiConsts.h"

namespace {

// Shared by the three published classes below, so they all name the same editor form.
class TErrorSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TErrorSeriesEditor"; }
};

// Click tolerance around the error lines and caps.
constexpr int ErrorClickTolerance = 3;

}  // namespace

TV_PUBLISHED_AS(TCustomErrorSeries, TErrorSeriesClass)
{
    Prop("ErrorPen", &TCustomErrorSeries::ErrorPen, &TCustomErrorSeries::SetErrorPen);
    Prop("ErrorValues", &TCustomErrorSeries::ErrorValues, &TCustomErrorSeries::SetErrorValues);
    // The defaults 100 and ewuPercent repeat the initial values of errorWidth_ and
    // errorWidthUnits_ in the class; change them together.
    Prop("ErrorWidth", &TCustomErrorSeries::ErrorWidth, &TCustomErrorSeries::SetErrorWidth, 100);
    PropEnum("ErrorWidthUnits", &TCustomErrorSeries::ErrorWidthUnits, &TCustomErrorSeries::SetErrorWidthUnits,
             ewuPercent, TErrorWidthUnitsNames);
}

TV_PUBLISHED_AS(TErrorSeries, TErrorSeriesClass)
{
    PropEnum("ErrorStyle", &TErrorSeries::ErrorStyle, &TErrorSeries::SetErrorStyle, essTopBottom,
             TErrorSeriesStyleNames);
}

// Publishes no ErrorStyle, unlike TErrorSeries: the constructor sets essTop.
TV_PUBLISHED_AS(TErrorBarSeries, TErrorSeriesClass) {}

// The pen reports its changes to penChanged. errorValues_ is a plain pointer that this class never
// deletes; the list is given the series when it is built.
TCustomErrorSeries::TCustomErrorSeries(TComponent* owner)
    : TBarSeries(owner),
      errorPen_(std::make_unique<TZebPen>(TNotifyEvent(this, &TCustomErrorSeries::penChanged))),
      errorValues_(new TChartValueList(this, "StdError"))
{
    Marks().InitVisible(false);  // its stored default too
}

// Defined here, where ZebPen.h is included, because unique_ptr needs the complete TZebPen to
// delete it.
TCustomErrorSeries::~TCustomErrorSeries() = default;

TErrorBarSeries::TErrorBarSeries(TComponent* owner) : TCustomErrorSeries(owner)
{
    SetDrawBars(true);
    SetErrorStyle(essTop);
}

void TCustomErrorSeries::penChanged(TObject* sender) { StyleChanged(sender); }

void TCustomErrorSeries::SetErrorPen(TZebPen* value)
{
    errorPen_->Assign(value);
    // With the bars hidden, pen and series share one colour. SetSeriesColor writes it back to the
    // pen directly, not through this setter, so the two do not call each other in a loop.
    if (!drawBars_) SetSeriesColor(errorPen_->Color());
}

void TCustomErrorSeries::SetSeriesColor(TColor value)
{
    TBarSeries::SetSeriesColor(value);
    // With the bars drawn the pen keeps its own colour, so the error lines can stand out from the
    // bars.
    if (!drawBars_) errorPen_->SetColor(value);
}

void TCustomErrorSeries::SetErrorStyle(TErrorSeriesStyle value) { Change(errorStyle_, value); }

void TCustomErrorSeries::SetErrorWidthUnits(TErrorWidthUnits value) { Change(errorWidthUnits_, value); }

int TCustomErrorSeries::AppendXYError(double x, double y, double error, const String& label, TColor color)
{
    // Set before InsertXY, so that the error is already waiting when the point is added. An error
    // of -3 is stored as 3.
    errorValues_->SetPendingValue(std::fabs(error));
    return InsertXY(x, y, label, color);
}

// Leaves drawBars_ alone: a TErrorSeries copying from a TErrorBarSeries takes its essTop style but
// still hides the bars. Another kind of series gives only what the base class copies.
void TCustomErrorSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* s = dynamic_cast<TCustomErrorSeries*>(other)) {
        errorPen_->Assign(s->errorPen_.get());
        errorStyle_ = s->errorStyle_;
        errorWidth_ = s->errorWidth_;
        errorWidthUnits_ = s->errorWidthUnits_;
    }
    TBarSeries::CopyAppearance(other);
}

// ---- drawing ----

void TCustomErrorSeries::UseErrorPen(int index) const
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    canvas.UsePen(*errorPen_);
    // The colour is set on the canvas pen after UsePen has selected errorPen_, since the other
    // order would let the selection replace it.
    if (!drawBars_) {
        if (index != -1)
            canvas.Pen()->SetColor(GetPointColor(index));
        else if (!IsSeriesColorStored())  // picked, not stored: the pen never received it
            canvas.Pen()->SetColor(SeriesColor());
    }
    // Keeps the gaps of a dashed pen from being filled with the background colour.
    canvas.SetBackgroundMode(TRANSPARENT);
}

// Draws from the point (x, y) outwards, so the spans are lengths in pixels and not positions. With
// x 100, y 50, both spans 20 and capWidth 10, essTop gives a stem from (100, 50) to (100, 30) and
// a cap from 95 to 105 on row 30. The series must have a parent chart, and the caller selects the
// pen.
void TCustomErrorSeries::DrawErrorLines(int x, int y, bool is3D, int lowSpan, int highSpan, int capWidth) const
{
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    // In 3-D the lines lie halfway into the series' depth. Halving drops the odd pixel: a capWidth
    // of 5 reaches 2 pixels to each side.
    const int z = DepthRange().middle, half = capWidth / 2;
    const auto line = [&](int x0, int y0, int x1, int y1) {
        if (is3D)
            canvas.LineAtZ(x0, y0, x1, y1, z);
        else
            canvas.DrawLine(x0, y0, x1, y1);
    };
    const auto horizontal = [&](int endX) {
        line(x, y, endX, y);
        line(endX, y - half, endX, y + half);
    };
    const auto vertical = [&](int endY) {
        line(x, y, x, endY);
        line(x - half, endY, x + half, endY);
    };
    switch (errorStyle_) {
    case essLeft: horizontal(x - lowSpan); break;
    case essRight: horizontal(x + highSpan); break;
    case essLeftRight: horizontal(x - lowSpan), horizontal(x + highSpan); break;
    case essTop: vertical(y - lowSpan); break;
    case essBottom: vertical(y + highSpan); break;
    case essTopBottom: vertical(y - lowSpan), vertical(y + highSpan); break;
    }
}

// A width of 0 means the full bar width in either unit. Percentages round half to even: 50 percent
// of 29 pixels is 14.5 and gives 14, of 31 pixels 15.5 and gives 16.
int TCustomErrorSeries::CapWidth(int barWidth) const
{
    if (errorWidth_ == 0) return barWidth;
    return errorWidthUnits_ == ewuPixels ? errorWidth_ : RoundHalfEven(errorWidth_ * static_cast<double>(barWidth) / 100.0);
}

// The two spans are measured separately because they differ on a logarithmic axis: value 10 with
// error 5 covers about 0.30 of a decade below the value and 0.18 above it. The axis used must
// exist, as it is not tested for null.
void TCustomErrorSeries::errorSpans(int index, int& lowSpan, int& highSpan) const
{
    const double e = errorValues_->ValueAt(index);
    const TChartAxis* axis = isHorizontalStyle() ? GetHorizAxis() : GetVertAxis();
    const double value = isHorizontalStyle() ? XValues()->ValueAt(index) : YValues()->ValueAt(index);
    // A logarithmic axis measures by pixel positions, which run downward on a vertical axis.
    lowSpan = std::abs(axis->PixelSpanBetween(value - e, value));
    highSpan = std::abs(axis->PixelSpanBetween(value, value + e));
    if (axis->Inverted()) std::swap(lowSpan, highSpan);
}

void TCustomErrorSeries::PaintBarShape(int index, int first, int second)
{
    const double e = errorValues_->ValueAt(index);
    // Without a visible pen or an error there is nothing to add, so at most the plain bar is
    // painted.
    if (!errorPen_->Visible() || e == 0) {
        if (drawBars_) TBarSeries::PaintBarShape(index, first, second);
        return;
    }
    int lowSpan, highSpan;
    errorSpans(index, lowSpan, highSpan);
    // The bar goes first so that the error lines lie on top of it, and UseErrorPen comes after it
    // so that painting the bar cannot replace the pen.
    if (drawBars_) TBarSeries::PaintBarShape(index, first, second);
    const int x = (BarBounds.Left + BarBounds.Right) / 2;
    // With mbStacked100 the lines start from the level of 100, whatever the point's own value is.
    const int y = ValueScreenY(MultiBar() == mbStacked100 ? 100 : YValues()->ValueAt(index));
    UseErrorPen(index);
    DrawErrorLines(x, y, ParentChart()->View3D(), lowSpan, highSpan, CapWidth(BarBounds.Right - BarBounds.Left));
}

// ---- margins and ranges ----

void TCustomErrorSeries::MeasureHorizMargins(int& left, int& right) const
{
    // The base margin and the pen width are not added up; the larger one counts, so a base margin
    // of 5 with a pen of 2 stays 5. This makes room for the pen's thickness, not for the error's
    // length.
    TBarSeries::MeasureHorizMargins(left, right);
    const int width = errorPen_->Width();
    if (errorStyle_ == essLeft || errorStyle_ == essLeftRight) left = std::max(left, width);
    if (errorStyle_ == essRight || errorStyle_ == essLeftRight) right = std::max(right, width);
}

void TCustomErrorSeries::MeasureVertMargins(int& top, int& bottom) const
{
    TBarSeries::MeasureVertMargins(top, bottom);
    const int width = errorPen_->Width();
    if (errorStyle_ == essTop || errorStyle_ == essTopBottom) top = std::max(top, width);
    if (errorStyle_ == essBottom || errorStyle_ == essTopBottom) bottom = std::max(bottom, width);
}

double TCustomErrorSeries::HighestY() { return errorExtreme(true); }
double TCustomErrorSeries::LowestY() { return errorExtreme(false); }

double TCustomErrorSeries::errorExtreme(bool highest)
{
    const auto better = [highest](double a, double b) { return highest ? std::max(a, b) : std::min(a, b); };
    // With bars the style plays no part. A value of 10 with error 3 reaches 13 and can only raise
    // the highest, -10 with error 3 reaches -13 and can only lower the lowest. An empty series
    // returns the bars' own result.
    if (drawBars_) {
        // The error end away from zero widens the bars' own range.
        double result = highest ? TBarSeries::HighestY() : TBarSeries::LowestY();
        for (int i = 0; i < Count(); ++i) {
            const double y = YValues()->ValueAt(i), e = errorValues_->ValueAt(i);
            result = better(result, y >= 0 ? y + e : y - e);
        }
        return result;
    }
    const bool inverted = GetVertAxis() && GetVertAxis()->Inverted();
    const TErrorSeriesStyle oneSided = highest ? essTop : essBottom;
    const bool reaches = errorStyle_ == essTopBottom || (errorStyle_ == oneSided && !inverted);
    double result = 0;
    for (int i = 0; i < Count(); ++i) {
        // Where the style draws no end on this side, as with the horizontal styles, the plain
        // value counts.
        const double e = reaches ? errorValues_->ValueAt(i) : 0;
        const double v = YValues()->ValueAt(i) + (highest ? e : -e);
        // The first value replaces the initial 0, which would otherwise become the lowest of 5 and
        // 8. The 0 is returned only for a series without points.
        result = i == 0 ? v : better(result, v);
    }
    return result;
}

// ---- legend and clicks ----

void TCustomErrorSeries::GetLegendSymbolStyle(int index, TColor& backColor, TBrushStyle& style) const
{
    TBarSeries::GetLegendSymbolStyle(index, backColor, style);
    // Comes after the base call so that the error pen is the one left selected; FillLegendSymbol
    // draws without selecting a pen.
    UseErrorPen(index);
}

void TCustomErrorSeries::FillLegendSymbol(int index, const TRect& rect)
{
    (void)index;
    // Stops one pixel short of the edges: a height of 20 gives spans of 9 around the middle.
    const int span = rect.Height() / 2 - 1;
    DrawErrorLines((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2, false, span, span, rect.Width());
}

int TCustomErrorSeries::HitTest(int x, int y)
{
    TCustomAxisPanel* chart = ParentChart();
    const int first = FirstVisibleIndex();
    if (!chart || first == -1) return -1;
    // Limits the loop to stored points, whatever the visible range says.
    const int last = std::min(LastVisibleIndex(), Count() - 1);
    // The bars test themselves against their projected boxes.
    if (drawBars_)
        if (const int bar = TBarSeries::HitTest(x, y); bar != -1) return bar;
    // Has to follow the bar test, which needs the click as it came in. From here on x and y are
    // flat coordinates at the depth where the lines are drawn, comparable with the screen
    // positions below.
    if (chart->View3D()) chart->Canvas3D()->UnprojectXY(x, y, DepthRange().middle);
    const TPoint p{x, y};
    // The tests below take sx as the left end of a cap and sx + f as the stem's column: with c 20,
    // the cap runs from sx to sx + 20 and the stem stands at sx + 10.
    const int c = CapWidth(BarSize), f = c / 2;
    for (int i = first; i <= last; ++i) {
        const double e = errorValues_->ValueAt(i);
        const int sx = PointScreenX(i), sy = PointScreenY(i);
        const double vx = XValues()->ValueAt(i), vy = YValues()->ValueAt(i);
        bool hit = false;
        const auto vertical = [&](double end) {
            const int py = ValueScreenY(end);
            return IsNearSegmentXY(p, sx, py, sx + c, py, ErrorClickTolerance) ||
                   IsNearSegmentXY(p, sx + f, sy, sx + f, py, ErrorClickTolerance);
        };
        const auto horizontal = [&](double end) {
            // The end moves by half a cap as well, since the stem starts at sx + f and not at sx.
            const int px = ValueScreenX(end) + f;
            return IsNearSegmentXY(p, sx + f, sy, px, sy, ErrorClickTolerance) ||
                   IsNearSegmentXY(p, px, sy - f, px, sy + f, ErrorClickTolerance);
        };
        switch (errorStyle_) {
        case essTop: hit = vertical(vy + e); break;
        case essBottom: hit = vertical(vy - e); break;
        case essTopBottom: hit = vertical(vy + e) || vertical(vy - e); break;
        case essLeft: hit = horizontal(vx - e); break;
        case essRight: hit = horizontal(vx + e); break;
        case essLeftRight: hit = horizontal(vx - e) || horizontal(vx + e); break;
        }
        // Where the lines of several points overlap, the lowest index wins.
        if (hit) return i;
    }
    return -1;
}

// ---- samples ----

void TCustomErrorSeries::AddRandomPoints(int count, bool)
{
    const TSampleRanges r = ComputeSampleRanges(count);
    double x = r.startX;
    for (int i = 0; i < count; ++i) {
        const double y = RandomInt(RoundHalfEven(r.spanY));
        // Keeps sample errors small beside the values: with spanY 100, a draw of 0 gives an error
        // of 5 and a draw of 3 gives 100 / 23, about 4.3.
        const double e = r.spanY / (RandomInt(4) + 20);
        AppendXYError(x, y, e);
        x += r.stepX;
    }
}

void TCustomErrorSeries::SetupGalleryPreview()
{
    TBarSeries::SetupGalleryPreview();
    errorPen_->SetColor(clRed);
    // The order decides the result: with hidden bars this call turns the red pen blue too, while
    // with drawn bars the pen stays red over blue bars.
    SetSeriesColor(clBlue);
}

void TErrorBarSeries::SetupGalleryPreview()
{
    ErrorPen()->SetWidth(2);
    TCustomErrorSeries::SetupGalleryPreview();
}
