/*
 * Draws a point with up to six error stems, two along each axis, and finds which point a click on
 * a stem belongs to. The error amounts sit in value lists beside the point's coordinates and the
 * pens in a format object, both reached through errors_. errorLine turns one side's amount into
 * screen geometry, and drawing and hit testing both use it, so what can be clicked matches what is
 * drawn. Each of them calls CalcPointDepth for a point before asking for its lines.
 * ErrorDrawOrder3D picks which side of each pair is painted before the symbol and which after it.
 */
#include "chart/series_ext/stats/ErrorPoint3DSeries.h"

#include <algorithm>
#include <cmath>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/HitTests.h"
#include "chart/core/ValueList.h"
#include "chart/series_ext/stats/ViewAngles_p.h"
#include "platform/classes/Published.h"

namespace {

// Supplies the class information that names the series' editor form; it is attached to
// TCustomErrorPoint3DSeries below.
class TErrorPoint3DSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TErrorPoint3DSeriesEditor"; }
};

// Upper bounds are inclusive: 90 gives quarter 0, 91 gives 1, 270 gives 2 and 271 gives 3. The
// result indexes the four-by-four order table, so it has to stay within 0 to 3.
int quarter(int degrees) { return degrees <= 90 ? 0 : degrees <= 180 ? 1 : degrees <= 270 ? 2 : 3; }

}  // namespace

TV_PUBLISHED(TErrors3DFormat)
{
    Prop("Back", &TErrors3DFormat::Back, &TErrors3DFormat::SetBack);
    Prop("Front", &TErrors3DFormat::Front, &TErrors3DFormat::SetFront);
}

TV_PUBLISHED(TErrors3D)
{
    Prop("Back", &TErrors3D::Back, &TErrors3D::SetBack);
    Prop("Format", &TErrors3D::Format, &TErrors3D::SetFormat);
    Prop("Front", &TErrors3D::Front, &TErrors3D::SetFront);
}

// The custom class publishes no property of its own; Errors is published one level down, on
// TErrorPoint3DSeries.
TV_PUBLISHED_AS(TCustomErrorPoint3DSeries, TErrorPoint3DSeriesClass) {}

TV_PUBLISHED(TErrorPoint3DSeries) { Prop("Errors", &TErrorPoint3DSeries::Errors, &TErrorPoint3DSeries::SetErrors); }

// ---- format and lists ----

TErrors3DFormat::TErrors3DFormat(TChartSeries& series)
    : TErrorsFormat(series), front_(series.CreatePen()), back_(series.CreatePen())
{
}

TErrors3DFormat::~TErrors3DFormat() = default;

// A source of another type skips the two depth pens and goes straight to the base class, which
// handles the part it knows.
void TErrors3DFormat::Assign(TPersistent* source)
{
    if (auto* f = dynamic_cast<TErrors3DFormat*>(source)) {
        front_->Assign(f->front_.get());
        back_->Assign(f->back_.get());
    }
    TErrorsFormat::Assign(source);
}

// The setters copy into the pens this object already owns, so the caller keeps its own pen and
// pointers handed out by Front and Back stay valid.
void TErrors3DFormat::SetFront(TZebPen* value) { front_->Assign(value); }
void TErrors3DFormat::SetBack(TZebPen* value) { back_->Assign(value); }

TErrors3D::TErrors3D(TChartSeries& series)
    : TErrorsBase(series),
      format_(std::make_unique<TErrors3DFormat>(series)),
      front_(new TChartValueList(&series, "FrontErrors")),
      back_(new TChartValueList(&series, "BackErrors"))
{
}

// Frees the format with its pens but not the two value lists, which are held as plain pointers.
TErrors3D::~TErrors3D() = default;

void TErrors3D::Assign(TPersistent* source)
{
    if (auto* e = dynamic_cast<TErrors3D*>(source)) {
        format_->Assign(e->format_.get());
        front_->Assign(e->front_);
        back_->Assign(e->back_);
    }
    TErrorsBase::Assign(source);
}

void TErrors3D::SetFront(TChartValueList* value) { front_->Assign(value); }
void TErrors3D::SetBack(TChartValueList* value) { back_->Assign(value); }

// ---- drawing order ----

TErrorDrawOrder3D ErrorDrawOrder3D(bool turned, int rotation, int elevation)
{
    // Without a turned view the order is fixed: left, bottom and back go before right, top and
    // front.
    if (!turned) return {true, false, false};
    // Rows by rotation quarter, columns by elevation quarter: (left first, top first, front first).
    static constexpr TErrorDrawOrder3D table[4][4] = {
        {{false, true, false}, {true, true, true}, {true, false, true}, {false, false, false}},
        {{false, true, true}, {true, true, false}, {true, false, false}, {false, false, true}},
        {{true, true, true}, {false, true, false}, {false, false, false}, {true, false, true}},
        {{true, true, false}, {false, true, true}, {false, false, true}, {true, false, false}},
    };
    // For example, rotation 30 and elevation 100 fall in quarters 0 and 1, giving left, top and
    // front first; elevation 30 instead gives right, top and back first.
    return table[quarter(degrees360(rotation))][quarter(degrees360(elevation))];
}

// ---- series ----

TCustomErrorPoint3DSeries::TCustomErrorPoint3DSeries(TComponent* owner)
    : TPoint3DSeries(owner), errors_(std::make_unique<TErrors3D>(*this))
{
    // The line joining the points starts hidden, leaving the symbols and their errors.
    LinePen()->InitVisible(false);
}

TCustomErrorPoint3DSeries::~TCustomErrorPoint3DSeries() = default;

void TCustomErrorPoint3DSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TCustomErrorPoint3DSeries*>(source)) errors_->Assign(s->errors_.get());
    TPoint3DSeries::Assign(source);
}

int TCustomErrorPoint3DSeries::AddXYZErrors(double x, double y, double z, double left, double right, double top,
                                            double bottom, double front, double back, const String& label,
                                            TColor color)
{
    // The six amounts must be pending before InsertXYZ runs, because the insertion itself is given
    // only the coordinates, label and color.
    for (const TSide side : {sLeft, sRight, sTop, sBottom, sFront, sBack})
        sideList(side).SetPendingValue(side == sLeft    ? left
                                       : side == sRight ? right
                                       : side == sTop   ? top
                                       : side == sBottom ? bottom
                                       : side == sFront ? front
                                                        : back);
    return InsertXYZ(x, y, z, label, color);
}

TZebPen& TCustomErrorPoint3DSeries::sidePen(TSide side) const
{
    const TErrors3DFormat& f = *errors_->Format();
    switch (side) {
    case sLeft: return *f.Left();
    case sRight: return *f.Right();
    case sTop: return *f.Top();
    case sBottom: return *f.Bottom();
    case sFront: return *f.Front();
    default: return *f.Back();
    }
}

TChartValueList& TCustomErrorPoint3DSeries::sideList(TSide side) const
{
    switch (side) {
    case sLeft: return *errors_->Left();
    case sRight: return *errors_->Right();
    case sTop: return *errors_->Top();
    case sBottom: return *errors_->Bottom();
    case sFront: return *errors_->Front();
    default: return *errors_->Back();
    }
}

// Fills line and returns true when the side has something to show; on false, line is left
// untouched and must not be used. Hidden pens, missing axes and stems that would not reach past
// the symbol all end in false.
bool TCustomErrorPoint3DSeries::errorLine(int index, TSide side, TErrorLine& line) const
{
    const TCustomAxisPanel* chart = ParentChart();
    const TChartAxis* h = GetHorizAxis();
    const TChartAxis* v = GetVertAxis();
    if (!chart || !h || !v || !sidePen(side).Visible()) return false;
    const double error = sideList(side).ValueAt(index);
    // The negated comparison also turns away NaN, along with zero and negative amounts.
    if (!(error > 0)) return false;
    const TSeriesPointer& pointer = *Pointer();
    int barH = 0, barV = 0;
    errors_->CrossBarSizes(pointer.HorizSize(), pointer.VertSize(), barH, barV);
    const int x = PointScreenX(index), y = PointScreenY(index), z = PointScreenZ(index);
    // The direction is fixed on screen by the side, and the lengths below are made absolute, so a
    // negative pixel span cannot flip a stem to the opposite side.
    const int sign = side == sLeft || side == sTop || side == sFront ? -1 : 1;
    if (side == sFront || side == sBack) {
        const TChartAxis* d = chart->DepthAxis();
        // Front and back errors need a depth axis and a 3-D view; in a flat view they are neither
        // drawn nor clickable.
        if (!d || !chart->View3D()) return false;
        const int length = std::abs(d->PixelSpan(error));
        if (length <= pointer.Depth()) return false;
        const int end = z + sign * length;
        line = {{x, y, z + sign * pointer.Depth()}, {x, y, end}, {x, y - barH, end}, {x, y + barH, end}};
        return true;
    }
    const bool across = side == sLeft || side == sRight;
    const int length = std::abs((across ? h : v)->PixelSpan(error));
    const int half = across ? pointer.HorizSize() : pointer.VertSize();
    // The stem starts at the symbol's edge, so a length equal to the half size leaves nothing to
    // draw. With x 100, half 4 and length 30, the left stem runs from 96 to 70; with length 4
    // there is none.
    if (length <= half) return false;
    if (across) {
        const int end = x + sign * length;
        line = {{x + sign * half, y, z}, {end, y, z}, {end, y - barV, z}, {end, y + barV, z}};
    } else {
        const int end = y + sign * length;
        line = {{x, y + sign * half, z}, {x, end, z}, {x - barH, end, z}, {x + barH, end, z}};
    }
    return true;
}

void TCustomErrorPoint3DSeries::drawLine(int index, TSide side)
{
    TErrorLine line;
    if (!errorLine(index, side, line)) return;
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    TZebPen& pen = sidePen(side);
    // Selects the point's own color when the errors follow the series, otherwise the pen's. The
    // canvas is not checked here: DrawPoint has done so, and errorLine has already refused a
    // missing chart.
    canvas.SelectPen(pen, errors_->SeriesColor() ? GetPointColor(index) : pen.Color());
    canvas.MoveToPoint3D(line.from);
    canvas.LineToPoint3D(line.to);
    canvas.MoveToPoint3D(line.barFrom);
    canvas.LineToPoint3D(line.barTo);
}

void TCustomErrorPoint3DSeries::DrawPoint(int index)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas3D()) return;
    CalcPointDepth(index);
    const bool view3D = chart->View3D();
    const TView3DOptions& view = *chart->View3DOptions();
    const TErrorDrawOrder3D order = ErrorDrawOrder3D(view3D && !view.Orthogonal(), view.Rotation(), view.Elevation());
    const TColor color = GetPointColor(index);
    const auto symbol = [&] {
        TSeriesPointer& pointer = *Pointer();
        if (!pointer.Visible() || color == clNullPoint) return;
        TCanvas3D& canvas = *chart->Canvas3D();
        pointer.SetupCanvas(canvas, color);
        pointer.DrawSymbol(canvas, view3D, pointer.Style(), color, pointer.VertSize(), pointer.HorizSize(),
                           PointScreenY(index), PointScreenX(index));
    };
    // One side of each pair is painted here and its opposite after the symbol, in reverse order of
    // pairs, so the symbol covers the first three and is covered by the last three. In a flat view
    // the symbol comes last, over the lines.
    drawLine(index, order.LeftFirst ? sLeft : sRight);
    drawLine(index, order.TopFirst ? sTop : sBottom);
    drawLine(index, order.FrontFirst ? sFront : sBack);
    if (view3D) symbol();
    drawLine(index, order.FrontFirst ? sBack : sFront);
    drawLine(index, order.TopFirst ? sBottom : sTop);
    drawLine(index, order.LeftFirst ? sRight : sLeft);
    if (!view3D) symbol();
}

int TCustomErrorPoint3DSeries::HitTest(int x, int y)
{
    // A hit found by the base class wins over any error line, even one belonging to an earlier
    // point.
    if (const int hit = TPoint3DSeries::HitTest(x, y); hit != -1) return hit;
    TCustomAxisPanel* chart = ParentChart();
    const int first = FirstVisibleIndex();
    if (!chart || !chart->Canvas3D() || first < 0) return -1;
    TCanvas3D& canvas = *chart->Canvas3D();
    // Clamping to the last existing point keeps the loop inside the value lists; among overlapping
    // lines the lowest index is returned.
    const int last = std::min(LastVisibleIndex(), Count() - 1);
    const TPoint click{x, y};
    for (int i = first; i <= last; ++i) {
        CalcPointDepth(i);
        for (const TSide side : {sTop, sBottom, sLeft, sRight, sFront, sBack}) {
            TErrorLine line;
            if (!errorLine(i, side, line)) continue;
            // The ends are projected to the plane before measuring, since the click is in flat
            // screen pixels and the stems are in 3-D ones.
            const auto at = [&](const TPoint3D& p) { return canvas.ProjectPoint3D(p); };
            const int tolerance = sidePen(side).Width();  // the hit test adds its own pixel
            if (IsNearSegment(click, at(line.barFrom), at(line.barTo), tolerance) ||
                IsNearSegment(click, at(line.from), at(line.to), tolerance))
                return i;
        }
    }
    return -1;
}

void TCustomErrorPoint3DSeries::MeasureHorizMargins(int& left, int& right) const
{
    TPoint3DSeries::MeasureHorizMargins(left, right);
    // The base margins come first because the helper works on the values already in left and
    // right.
    WidenErrorHorizMargins(*this, *errors_, *errors_->Format(), left, right);
}

void TCustomErrorPoint3DSeries::MeasureVertMargins(int& top, int& bottom) const
{
    TPoint3DSeries::MeasureVertMargins(top, bottom);
    WidenErrorVertMargins(*this, *errors_, *errors_->Format(), top, bottom);
}

void TCustomErrorPoint3DSeries::AddRandomPoints(int count, bool valuesOnly)
{
    TPoint3DSeries::AddRandomPoints(count, valuesOnly);
    AddRandomErrors(*this, *errors_);
    // Read after the base class has made the points, as the sample errors scale with their Z
    // range. A range of 100 divided by 20 gives an error of 5; if all Z values are equal the
    // errors are zero and errorLine shows none.
    const double zSpread = ZValues()->Highest() - ZValues()->Lowest();
    for (int i = 0; i < Count(); ++i) {
        errors_->Front()->SetValueAt(i, zSpread / (20 + TChartSeries::RandomInt(4)));
        errors_->Back()->SetValueAt(i, zSpread / (20 + TChartSeries::RandomInt(4)));
    }
}
