// The circled series base: the circle of each frame, its shared settings, the polar conversions
// and the chart's view while such a series is active.
#include "chart/series/CircledSeries.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/Callout.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/MarkPositions.h"
#include "chart/core/SeriesMarks.h"
#include "chart/series/FramedBorder.h"
#include "chart/series/SeriesDrawing_p.h"
#include "platform/classes/Published.h"
#include "platform/classes/PublishedDefaults.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/MathUtils.h"

// Works out the circle of a frame and ties the chart's view to the series' life. BeforeDrawPoints
// starts from the chart rectangle, takes off room for the marks or borrows the circle of a marked
// series, then applies roundness and custom radii. The conversions between polar values and pixels
// read the centre, radii and rotation left by that step, so they need it to have run first.
// Setters for the shared circle settings also write to related series of the chart. The user's 3-D
// view is kept in one saved copy, which passes to another active circled series when its owner
// leaves.
TV_PUBLISHED_AS(TCircledSeries, TChartElementClass)
{
    Prop("Circled", &TCircledSeries::Circled, &TCircledSeries::SetCircled, true);
    Prop("CustomXRadius", &TCircledSeries::CustomXRadius, &TCircledSeries::SetCustomXRadius, 0);
    Prop("CustomYRadius", &TCircledSeries::CustomYRadius, &TCircledSeries::SetCustomYRadius, 0);
    Prop("Emboss", &TCircledSeries::Emboss, &TCircledSeries::SetEmboss);
    // Frame() creates a frame when read, so HasFrame decides about storing without bringing one
    // into being.
    Prop("Frame", &TCircledSeries::Frame, &TCircledSeries::SetFrame).Stored(&TCircledSeries::HasFrame);
    Prop("Shadow", &TCircledSeries::Shadow, &TCircledSeries::SetShadow);
    Prop("UniqueCustomRadius", &TCircledSeries::UniqueCustomRadius, &TCircledSeries::SetUniqueCustomRadius, true);
}

namespace {

constexpr TColor CircledEffectColor = static_cast<TColor>(0xA0A0A0);
constexpr int EffectSize = 3;

}  // namespace

TCircledSeries::TCircledSeries(TComponent* owner) : TChartSeries(owner)
{
    SetScanVisibleRange(false);
    XValues()->SetName("Angle");
    // Brush, emboss and shadow report their changes through this one handler, which repaints the
    // chart.
    const TNotifyEvent changed(this, &TCircledSeries::effectsChanged);
    circleBrush_ = std::make_unique<TZebBrush>(changed);
    circleBrush_->SetColor(clAutomatic);
    emboss_ = std::make_unique<TZebEmboss>(changed);
    emboss_->InitDefaults(false, CircledEffectColor, EffectSize);
    shadow_ = std::make_unique<TZebShadow>(changed);
    shadow_->InitDefaults(true, CircledEffectColor, EffectSize);
}

TCircledSeries::~TCircledSeries()
{
    // A plain delete skips BeforeDestruction.
    SwapChartView3D(true);
}

void TCircledSeries::BeforeDestruction()
{
    // Runs before the base is torn down. The same call in the destructor then finds no saved copy
    // and returns at once.
    SwapChartView3D(true);
    TChartSeries::BeforeDestruction();
}

void TCircledSeries::effectsChanged(TObject*) { InvalidateChart(); }

// ---- the circled view ----

bool TCircledSeries::keepsChartView() const
{
    // True when there is no view to swap: no chart, a chart being destroyed, no canvas, a canvas
    // in world coordinates, or no view options. SwapChartView3D then does nothing in either
    // direction.
    const TCustomAxisPanel* chart = ParentChart();
    return !chart || chart->IsDestroying() || !chart->Canvas3D() || chart->Canvas3D()->UsesWorldCoordinates() ||
           !chart->View3DOptions();
}

void TCircledSeries::SwapChartView3D(bool restore)
{
    if (keepsChartView()) return;
    TCustomAxisPanel* chart = ParentChart();
    if (!restore) {
        // The first circled series of the chart keeps the user's view; a stored chart holds it.
        if (!savedView3D_ && !chart->HoldsStoredView3D()) {
            savedView3D_ = std::make_unique<TView3DOptions>();
            savedView3D_->Assign(chart->View3DOptions());
            // The chart gets a plain pointer while this series keeps ownership, so the pointer
            // must be cleared before the copy is freed.
            chart->SetStoredView3DOptions(savedView3D_.get());
        }
        // Applied on each activating call, even when the copy is already held here or by another
        // series.
        ApplyCircledView3D();
        return;
    }
    // A series that holds no copy leaves the chart's view alone: either it never saved one or the
    // copy belongs to another series.
    if (!savedView3D_) return;
    // Another active circled series keeps the chart in its view: the copy goes to it.
    for (TChartSeries* series : chart->SeriesList()) {
        auto* other = dynamic_cast<TCircledSeries*>(series);
        if (!other || other == this || !other->Active() || other->IsDestroying() || other->savedView3D_) continue;
        // Moving the unique_ptr keeps the same object alive, so the pointer the chart was given
        // stays valid and needs no update.
        other->savedView3D_ = std::move(savedView3D_);
        return;
    }
    // The chart lets go of the pointer first, then the view is assigned from the copy, and the
    // copy is freed last.
    chart->SetStoredView3DOptions(nullptr);
    chart->View3DOptions()->Assign(savedView3D_.get());
    savedView3D_.reset();
}

void TCircledSeries::SetActive(bool value)
{
    TChartSeries::SetActive(value);
    // Active() is read after the base call, so the swap follows the state the series really ended
    // up in.
    SwapChartView3D(!Active());
}

void TCircledSeries::SetParentChart(TCustomAxisPanel* value)
{
    // Has to come before the base call: SwapChartView3D works on ParentChart(), which no longer
    // names the old chart afterwards.
    if (!value) SwapChartView3D(true);
    if (value == ParentChart()) return;
    TChartSeries::SetParentChart(value);
    if (!ParentChart()) return;
    // A series joining the chart takes the circle settings of the first related one.
    for (TChartSeries* series : ParentChart()->SeriesList()) {
        if (series == this || !InheritsFrom(series->ClassType())) continue;
        const auto& first = static_cast<const TCircledSeries&>(*series);
        // Fields are written directly, so taking over these settings does not send them back to
        // the other series.
        circled_ = first.circled_;
        uniqueCustomRadius_ = first.uniqueCustomRadius_;
        // When radii are not shared, this series keeps its own and takes over the flag and
        // circled_ alone.
        if (uniqueCustomRadius_) {
            customXRadius_ = first.customXRadius_;
            customYRadius_ = first.customYRadius_;
        }
        break;
    }
    if (Active()) SwapChartView3D(false);
}

// ---- settings ----

template <class F>
void TCircledSeries::forRelated(F&& apply)
{
    // Without a chart there is nobody to share with. This series itself is skipped, since the
    // setters have already changed it.
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    for (TChartSeries* series : chart->SeriesList())
        if (series != this && InheritsFrom(series->ClassType())) apply(static_cast<TCircledSeries&>(*series));
}

void TCircledSeries::SetCircled(bool value)
{
    Change(circled_, value);
    const bool loading = IsLoading();
    // Switching the setting drops custom radii so that the circle is sized from the chart again.
    // While loading they stay, as a radius already read would otherwise be lost.
    if (!loading) customXRadius_ = customYRadius_ = 0;
    forRelated([&](TCircledSeries& series) {
        // Written to the field and not through SetCircled, which would start another round of
        // sharing from that series.
        series.circled_ = value;
        if (!series.IsLoading()) series.customXRadius_ = series.customYRadius_ = 0;
    });
}

void TCircledSeries::shareRadius()
{
    // With the flag off, a new radius stays with this series.
    if (!uniqueCustomRadius_) return;
    forRelated([&](TCircledSeries& series) {
        series.customXRadius_ = customXRadius_;
        series.customYRadius_ = customYRadius_;
    });
}

void TCircledSeries::SetCustomXRadius(int value)
{
    Change(customXRadius_, value);
    shareRadius();
}

void TCircledSeries::SetCustomYRadius(int value)
{
    Change(customYRadius_, value);
    shareRadius();
}

void TCircledSeries::SetUniqueCustomRadius(bool value)
{
    Change(uniqueCustomRadius_, value);
    forRelated([&](TCircledSeries& series) { series.uniqueCustomRadius_ = value; });
}

void TCircledSeries::SetRotationAngle(int value)
{
    // The remainder keeps the sign: 450 gives 90 and -450 gives -90. RotationRad must be renewed
    // together with the degrees, because the polar conversions read the radians.
    Change(rotationAngle_, value % 360);
    RotationRad = rotationAngle_ * std::numbers::pi / 180;
}

void TCircledSeries::SetEmboss(TZebEmboss* value) { emboss_->Assign(value); }

void TCircledSeries::SetShadow(TZebShadow* value) { shadow_->Assign(value); }

TFramedBorder* TCircledSeries::Frame()
{
    if (!frame_) {
        TCustomAxisPanel* chart = ParentChart();
        // The frame is set up with automatic repainting off, so merely reading this property does
        // not redraw the chart. The former state is put back at the end, whether it was on or off.
        const bool repaint = chart && chart->AutoRepaint();
        if (chart) chart->SetAutoRepaint(false);
        frame_ = std::make_unique<TCircularFrame>();
        frame_->InitCircled(true);
        frame_->SetParentPanel(chart);
        frame_->SetWidth(4);
        frame_->InitVisible(false);
        if (IsLoading()) ApplyPublishedDefaults(*frame_);  // what the stream leaves out is the default
        if (chart) chart->SetAutoRepaint(repaint);
    }
    return frame_.get();
}

void TCircledSeries::SetFrame(TFramedBorder* value)
{
    if (!value) {
        // Freed without going through Frame(), which would create a frame just to drop it.
        frame_.reset();
        return;
    }
    Frame()->Assign(value);
}

TColor TCircledSeries::CircleBackColor() const { return circleBrush_->Color(); }

void TCircledSeries::SetCircleBackColor(TColor value) { circleBrush_->SetColor(value); }

void TCircledSeries::SetCircleBrush(TZebBrush* value) { circleBrush_->Assign(value); }

TZebGradient* TCircledSeries::CircleGradient() const { return circleBrush_->Gradient(); }

void TCircledSeries::SetCircleGradient(TZebGradient* value) { circleBrush_->Gradient()->Assign(value); }

TColor TCircledSeries::ResolveCircleBackColor() const
{
    TColor color = CircleBackColor();
    const TCustomAxisPanel* chart = ParentChart();
    if (color != clAutomatic || !chart) return color;
    if (chart->Printing()) return clWhite;
    if (const auto* full = dynamic_cast<const TCustomChart*>(chart)) {
        const TChartBackWall* back = full->BackWall();
        if (back && !back->Transparent()) color = back->Color();
    }
    // Tested again because the back wall's own colour can be clAutomatic too; the chart's
    // background then decides.
    if (color == clAutomatic) color = chart->GetBackgroundColor();
    return color;
}

void TCircledSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* circled = dynamic_cast<TCircledSeries*>(other)) {
        circled_ = circled->circled_;
        // Goes through the setter, unlike its neighbours, so that RotationRad follows the copied
        // degrees.
        SetRotationAngle(circled->rotationAngle_);
        customXRadius_ = circled->customXRadius_;
        customYRadius_ = circled->customYRadius_;
        circleBrush_->Assign(circled->circleBrush_.get());
        emboss_->Assign(circled->emboss_.get());
        // Passes the pointer as it is: a source without a frame frees this one's, and the source
        // does not gain one by being read.
        SetFrame(circled->frame_.get());
        shadow_->Assign(circled->shadow_.get());
        uniqueCustomRadius_ = circled->uniqueCustomRadius_;
    }
    TChartSeries::CopyAppearance(other);
}

void TCircledSeries::GetLegendSymbolStyle(int index, TColor& backColor, TBrushStyle& style) const
{
    (void)index, (void)style;
    backColor = ResolveCircleBackColor();
}

// ---- the circle ----

void TCircledSeries::NormalizeCircleBounds()
{
    // Makes both sides even, so the centre is a whole pixel and both halves are equal. Left 10 and
    // Right 111 give Right 110, CircleSizeX 100 and CenterX 60. A rectangle that is too small or
    // inverted is widened to 4 pixels from its left or top edge.
    TRect& r = CircleBounds;
    if ((r.Right - r.Left) % 2 != 0) --r.Right;
    if ((r.Bottom - r.Top) % 2 != 0) --r.Bottom;
    if (r.Right - r.Left < 4) r.Right = r.Left + 4;
    if (r.Bottom - r.Top < 4) r.Bottom = r.Top + 4;
    CircleSizeX = r.Right - r.Left;
    CircleSizeY = r.Bottom - r.Top;
    CenterX = (r.Left + r.Right) / 2;
    CenterY = (r.Top + r.Bottom) / 2;
}

// Turns the sizes into radii, where a custom radius other than 0 replaces the size on its axis,
// then rebuilds the bounds around the unchanged centre. With CircleSizeX 200 and a custom radius
// of 30, RadiusX is 30, CircleSizeX 60 and the bounds are CenterX - 30 to CenterX + 30.
void TCircledSeries::FitRadii()
{
    // A custom radius no chart can show is drawn at the pixel limit, keeping the bounds in range.
    if (customXRadius_ != 0) {
        RadiusX = BoundedPixels(customXRadius_);
        CircleSizeX = 2 * RadiusX;
    } else {
        RadiusX = CircleSizeX / 2;
    }
    if (customYRadius_ != 0) {
        RadiusY = BoundedPixels(customYRadius_);
        CircleSizeY = 2 * RadiusY;
    } else {
        RadiusY = CircleSizeY / 2;
    }
    CircleBounds = {CenterX - RadiusX, CenterY - RadiusY, CenterX + RadiusX, CenterY + RadiusY};
}

// Custom radii win over the rectangle given: on such an axis it supplies just the centre.
void TCircledSeries::SetCircleBounds(const TRect& rect)
{
    CircleBounds = rect;
    NormalizeCircleBounds();
    FitRadii();
}

// Gives the number of horizontal pixels that cover the same length as one vertical pixel. A 1280 x
// 1024 screen measuring 320 x 240 mm gives 1.25 / 1.333 = 0.9375.
double TCircledSeries::ScreenPixelRatio(bool printing)
{
    if (printing) return 1;
    const int height = Screen->Height();
    if (height == 0) return 1;
    const double screen = static_cast<double>(Screen->Width()) / height;
    const int physicalHeight = Screen->PhysicalHeightMM();
    const double device = physicalHeight == 0 ? 0 : static_cast<double>(Screen->PhysicalWidthMM()) / physicalHeight;
    // Without the physical size the pixels are taken as square.
    return device == 0 ? 1 : screen / device;
}

void TCircledSeries::KeepRectRound(int radiusX, int radiusY, double ratio, TRect& rect)
{
    // Shrinks the longer direction evenly on both sides, so the centre stays. With ratio 1, radii
    // 100 and 60 give d = 60 and move left and right in by 40; radii 60 and 100 move top and
    // bottom in by 40.
    const int d = RoundInt(radiusY * ratio);
    if (d < radiusX) {
        rect.Left += radiusX - d;
        rect.Right -= radiusX - d;
    } else {
        const int e = radiusY - RoundInt(radiusX / ratio);
        rect.Top += e;
        rect.Bottom -= e;
    }
}

void TCircledSeries::ReserveMarksSpace()
{
    // Needs a chart, which BeforeDrawPoints has checked. CircleBounds must already hold the chart
    // rectangle, since the margins are taken off it.
    TCustomAxisPanel& chart = *ParentChart();
    TSeriesMarks& marks = Marks();
    // Summed in 64 bits, so a huge callout length or pen width cannot overflow before
    // BoundedPixels limits it.
    Int64 length = marks.Callout()->Length();
    if (marks.Pen()->Visible()) length += 2 * Int64{marks.Pen()->Width()};
    TSeriesMarkPosition probe;
    // A mark holding one space is shaped to learn its height. With a callout of 8, a visible pen
    // of width 1 and a height of 16, top and bottom each lose 8 + 2 + 16 = 26 pixels.
    PrepareMarkShape(marks, " ", probe, 0, 0);
    TRect& r = CircleBounds;
    // A margin past the pixel limit leaves the smallest circle (or one far outside the chart)
    // either way; bounded there, the bounds stay in range.
    const int h = BoundedPixels(length + probe.Height);
    r.Top += h;
    r.Bottom -= h;
    // The marks' font must be applied before the letter is measured for the side margin.
    chart.ApplyFont(*marks.Font());
    const int w = BoundedPixels(Int64{chart.Canvas3D()->TextWidth("W")} + chart.WidestMarkWidth() + length);
    r.Left += w;
    r.Right -= w;
    NormalizeCircleBounds();
}

void TCircledSeries::AdoptMarkedSeriesRect()
{
    TCustomAxisPanel& chart = *ParentChart();
    const int mine = chart.IndexOfSeries(this);
    for (int i = 0; i < chart.NumSeries(); ++i) {
        TChartSeries* series = chart.GetSeriesAt(i);
        if (series == this || !series->Active() || !IsSameKind(series) || !series->HasVisibleMarks()) continue;
        auto& lender = static_cast<TCircledSeries&>(*series);
        // A series further down the list has not been prepared in this frame, so its circle is
        // worked out now. Calls go just to later series, so two series cannot keep calling each
        // other from here.
        if (i > mine) lender.BeforeDrawPoints();
        // Custom radii of this series still apply, around the lender's centre.
        SetCircleBounds(lender.CircleBounds);
        return;
    }
}

void TCircledSeries::BeforeDrawPoints()
{
    TChartSeries::BeforeDrawPoints();
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    CircleBounds = chart->ChartRect();
    NormalizeCircleBounds();
    if (HasVisibleMarks() && MarksShrinkCircle)
        ReserveMarksSpace();
    else
        AdoptMarkedSeriesRect();
    if (circled_) {
        // KeepRectRound needs radii that match the bounds, so they are fitted first. A single
        // custom radius then draws the other along: X 50 beside a fitted Y of 100 cuts Y to 50.
        FitRadii();
        KeepRectRound(RadiusX, RadiusY, ScreenPixelRatio(false), CircleBounds);
        NormalizeCircleBounds();
    }
    // Derives the final radii from the adjusted bounds. If both radii are custom they come back
    // here unchanged, taking precedence over roundness.
    FitRadii();
}

// ---- polar coordinates ----

TPoint TCircledSeries::PolarToPixel(double angle, double radiusX, double radiusY) const
{
    const double a = angle + RotationRad;
    // Screen y grows downwards, hence the minus. With centre (200, 150), no rotation and both
    // radii 100, an angle of pi / 2 gives (200, 50).
    return {CenterX + RoundInt(std::cos(a) * radiusX), CenterY - RoundInt(std::sin(a) * radiusY)};
}

double TCircledSeries::AngleOfPixel(int x, int y) const
{
    double angle;
    if (x == CenterX)
        angle = y > CenterY ? -std::numbers::pi / 2 : std::numbers::pi / 2;
    else if (RadiusX == 0 || RadiusY == 0)
        angle = 0;
    else
        angle = std::atan2(static_cast<double>(CenterY - y) / RadiusY, static_cast<double>(x - CenterX) / RadiusX);
    // Inverse of PolarToPixel: dividing by each radius undoes the stretch of an ellipse, and the
    // rotation is taken off again. The second wrap is needed because that subtraction can leave
    // the range.
    return WrapAngle(WrapAngle(angle) - RotationRad);
}

// Reads the distance from the centre as a value of the vertical axis, minimum at the centre and
// maximum on the circle. For an axis from 10 to 60 and RadiusX 100, a pixel 40 to the right gives
// 10 + 50 * 40 / 100 = 30. An empty axis range or a zero radius gives 0.
double TCircledSeries::RadiusOfPixel(int x, int y) const
{
    const TChartAxis* axis = GetVertAxis();
    const double m = axis ? axis->Minimum() : 0;
    const double r = axis ? axis->Maximum() - m : 0;
    if (r == 0 || RadiusX == 0 || RadiusY == 0) return 0;
    const double dx = r * (x - CenterX) / RadiusX;
    const double dy = r * (y - CenterY) / RadiusY;
    return m + std::sqrt(dx * dx + dy * dy);
}

// ---- decorations ----

void TCircledSeries::PaintCircleShadow()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || (!shadow_->Visible() && !emboss_->Visible())) return;
    if (chart->View3D() && !chart->View3DOptions()->Orthogonal()) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    TRect r{CenterX - CircleSizeX / 2, CenterY - CircleSizeY / 2, CenterX + CircleSizeX / 2, CenterY + CircleSizeY / 2};
    // In an orthogonal 3-D view the ellipse is placed at the end of the series' depth range; other
    // 3-D views have returned above.
    if (chart->View3D()) r = canvas.ProjectedBoundsAtZ(r, DepthRange().end);
    if (shadow_->Visible()) shadow_->DrawEllipse(canvas, r);
    if (emboss_->Visible()) emboss_->DrawEllipse(canvas, r);
}

void TCircledSeries::ShrinkToFrame()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || chart->View3D() || !frame_ || !frame_->Visible()) return;
    shadow_->SetVisible(false);
    // The frame is painted at the outer bounds before they shrink. Bounds from 100 to 300 with a
    // frame 4 pixels wide then become 104 to 296, a radius of 96 if no custom radius is set.
    frame_->PaintFrame(CircleBounds);
    const int w = RoundInt(frame_->PixelWidth(CircleBounds));
    SetCircleBounds({CircleBounds.Left + w, CircleBounds.Top + w, CircleBounds.Right - w, CircleBounds.Bottom - w});
}
