/*
 * Holds the settings of the chart box's walls and the geometry the painting code asks them for.
 * Each wall finds its chart through its parent panel and reads the plot rectangle, depth and
 * canvas from there, so the extent and blend methods need a wall that sits in a chart. The set
 * makes three walls at once and the right one on demand, and owns them all. Showing or hiding the
 * walls as a set goes through one switch on the chart, not through the single walls.
 */
#include "chart/core/ChartWalls.h"

#include <algorithm>

#include "chart/canvas/Blend.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/Chart.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/PanelZoom.h"
#include "chart/core/ZebProcs.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"

namespace {

// The properties common to all walls; the blocks for the single walls below list only what they
// add. A default given here has to match the field's starting value in the class, or a stored
// chart would read back differently.
template <class C>
void PublishWall(TPublishedBuilder<C>& b)
{
    b.Prop("AutoHide", &C::AutoHide, &C::SetAutoHide, false);
    b.Prop("Brush", &C::Brush, &C::SetBrush);
    // Each kind of wall starts with its own colour, so no fixed default fits; IsColorStored
    // compares with the wall's own one instead.
    b.PropColor("Color", &C::Color, &C::SetColor, clDefault).NoDefault().Stored(&C::IsColorStored);
    b.Prop("Dark3D", &C::Dark3D, &C::SetDark3D, true);
    b.Prop("EndPosition", &C::EndPosition, &C::SetEndPosition, 100);
    b.Prop("Gradient", &C::Gradient, &C::SetGradient).Stored(false);
    b.Prop("Pen", &C::Pen, &C::SetPen);
    b.Prop("RoundSize", &C::RoundSize, &C::SetRoundSize, 16);
    b.Prop("Size", &C::Size, &C::SetSize, 0);
    b.Prop("StartPosition", &C::StartPosition, &C::SetStartPosition, 0);
    b.Prop("Transparency", &C::Transparency, &C::SetTransparency, 0);
    b.Prop("Transparent", &C::Transparent, &C::SetTransparent).NoDefault().Stored(&C::IsTransparentStored);
    b.Prop("Visible", &C::Visible, &C::SetVisible).NoDefault().Stored(&C::IsVisibleStored);
}

}  // namespace

TV_PUBLISHED(TCustomChartWall) {}
TV_PUBLISHED(TChartWall) { PublishWall(*this); }
TV_PUBLISHED(TChartBackWall)
{
    Prop("Emboss", &TChartBackWall::Emboss, &TChartBackWall::SetEmboss).Stored(&TChartBackWall::HasEmboss);
    Prop("Picture", &TChartBackWall::Picture, &TChartBackWall::SetPicture).Stored(&TChartBackWall::HasPicture);
    Prop("Shadow", &TChartBackWall::Shadow, &TChartBackWall::SetShadow);
}
TV_PUBLISHED(TChartLeftWall)
{
    Prop("Picture", &TChartLeftWall::Picture, &TChartLeftWall::SetPicture).Stored(&TChartLeftWall::HasPicture);
}
TV_PUBLISHED(TChartBottomWall)
{
    Prop("Picture", &TChartBottomWall::Picture, &TChartBottomWall::SetPicture).Stored(&TChartBottomWall::HasPicture);
}
TV_PUBLISHED(TChartRightWall)
{
    Prop("Picture", &TChartRightWall::Picture, &TChartRightWall::SetPicture).Stored(&TChartRightWall::HasPicture);
}
TV_PUBLISHED(TChartWalls) {}

// ---- one wall ----

TCustomChartWall::TCustomChartWall(TCustomChart* chart, TColor defaultColor)
    : defaultColor_(defaultColor)
{
    // Coloured before it joins the chart: making a wall repaints nothing.
    SetColor(defaultColor);
    SetParentPanel(chart);
}

// Null when the wall has no parent or its panel is not a chart.
TCustomChart* TCustomChartWall::ParentChart() const { return dynamic_cast<TCustomChart*>(ParentPanel()); }

void TCustomChartWall::Assign(TPersistent* source)
{
    // The fields are written directly, past the setters. defaultColor_ is left out on purpose:
    // this wall goes on comparing its colour with its own default. A source that is some other
    // shape skips this block and hands over only the shape's settings.
    if (auto* s = dynamic_cast<TCustomChartWall*>(source)) {
        autoHide_ = s->autoHide_;
        dark3D_ = s->dark3D_;
        endPosition_ = s->endPosition_;
        size_ = s->size_;
        startPosition_ = s->startPosition_;
    }
    TZebCustomShape::Assign(source);
}

void TCustomChartWall::SetAutoHide(bool value) { Change(autoHide_, value); }
void TCustomChartWall::SetDark3D(bool value) { Change(dark3D_, value); }
// Percents of the chart's side; past +-MaxPixelCoordinate they all put the wall's end off the chart.
void TCustomChartWall::SetEndPosition(int value) { Change(endPosition_, BoundedPixels(value)); }
void TCustomChartWall::SetStartPosition(int value) { Change(startPosition_, BoundedPixels(value)); }
void TCustomChartWall::SetSize(int value) { Change(size_, BoundedPixels(value)); }

// False for an auto-hiding wall even while Visible is on, and for a wall without a chart.
bool TCustomChartWall::IsShown() const
{
    const TCustomChart* chart = ParentChart();
    return chart && chart->View3DWalls() && Visible() && !autoHide_;
}

// Darkening applies to a plain filled wall only; a clear brush or a brush image turns it off
// whatever Dark3D says.
bool TCustomChartWall::IsDark3D() const { return Brush()->Style() != bsClear && !Brush()->HasImage() && dark3D_; }

// Needs a parent chart. With a plot from 100 to 300 and a floor of 10, the bottom starts at 310;
// EndPosition 80 takes off 20 percent of 210, giving 268. StartPosition 25 moves the top by a
// quarter of the plot's 200, to 150.
void TCustomChartWall::VerticalExtent(int& top, int& bottom) const
{
    TCustomChart& chart = *ParentChart();
    const TRect& r = chart.ChartRect();
    bottom = r.Bottom + chart.WallSizeAt(chart.BottomAxis());
    // The full range is tested first, so an uncut wall keeps its exact edge.
    if (endPosition_ != 100) bottom -= RoundHalfEven((100 - endPosition_) * (bottom - r.Top) * 0.01);
    top = r.Top;
    if (startPosition_ != 0) top = r.Top + RoundHalfEven(startPosition_ * (r.Bottom - r.Top) * 0.01);
}

// Blends the screen bounds of the plane at x over the full depth, from the plot's top down to
// bottom. The top ignores StartPosition, so a shortened wall still lies within the bounds. Each
// blend returned has to go back to EndTransparency.
TZebBlend* TCustomChartWall::StartTransparency(int x, int bottom)
{
    if (Transparent() || Transparency() <= 0) return nullptr;
    TCustomChart& chart = *ParentChart();
    TCanvas3D& c = *chart.Canvas3D();
    const int top = chart.ChartRect().Top, depth = chart.Depth3D();
    const TPoint corners[] = {c.ProjectXYZ(x, top, 0), c.ProjectXYZ(x, top, depth), c.ProjectXYZ(x, bottom, depth),
                              c.ProjectXYZ(x, bottom, 0)};
    return c.StartBlend(BoundsOfPointArray(corners), static_cast<TZebTransparency>(Transparency()));
}

// Takes the null that StartTransparency returns for a wall without blending, so callers need no
// test.
void TCustomChartWall::EndTransparency(TZebBlend* blend)
{
    if (blend) ParentChart()->Canvas3D()->FinishBlend(blend);
}

// ---- the four walls ----

TChartBackWall::TChartBackWall(TCustomChart* chart) : TChartWall(chart, clSilver)
{
    PresetTransparent(true);
    // Called from the constructor, this runs the back wall's own version below; a class derived
    // from it would not be reached from here.
    InitShadowDefaults(*Shadow());
}

void TChartBackWall::InitShadowDefaults(TZebShadow& shadow) { shadow.InitDefaults(false, clGray, shadow.LargestSize()); }

void TChartBackWall::InitEmbossDefaults(TZebEmboss& emboss) { emboss.InitDefaults(false, clGray, emboss.LargestSize()); }

TChartLeftWall::TChartLeftWall(TCustomChart* chart) : TChartWall(chart, 0x80FFFF) {}

TChartBottomWall::TChartBottomWall(TCustomChart* chart) : TChartWall(chart, clWhite) {}

// Starts hidden, so making it on demand does not by itself add a wall to the picture.
TChartRightWall::TChartRightWall(TCustomChart* chart) : TChartWall(chart, clSilver) { PresetVisible(false); }

// ---- the set ----

TChartWalls::TChartWalls(TCustomChart* chart) : chart_(chart)
{
    // right_ stays null here; code that must not create it should use HasRight or RightOrNull.
    back_ = new TChartBackWall(chart);
    left_ = new TChartLeftWall(chart);
    bottom_ = new TChartBottomWall(chart);
}

TChartWalls::~TChartWalls()
{
    TObject::Free(back_);
    TObject::Free(left_);
    TObject::Free(bottom_);
    TObject::Free(right_);
}

TChartRightWall* TChartWalls::Right()
{
    if (!right_) {
        // Keeps the chart from repainting while the new wall joins it; the guard ends with this
        // block.
        TAutoRepaintOff quiet(chart_);
        right_ = new TChartRightWall(chart_);
    }
    return right_;
}

void TChartWalls::Assign(TPersistent* source)
{
    auto* s = dynamic_cast<TChartWalls*>(source);
    // Anything but another wall set is left to the base class.
    if (!s) return inherited::Assign(source);
    back_->Assign(s->back_);
    left_->Assign(s->left_);
    bottom_->Assign(s->bottom_);
    Right()->Assign(s->Right());
}

void TChartWalls::HideWalls() { SetWallsVisible(false); }

// Switches the chart's View3DWalls, which IsShown tests for each wall. The walls' own Visible
// settings stay as they are and count again once the switch is back on. Without a chart nothing
// happens.
void TChartWalls::SetWallsVisible(bool value)
{
    if (chart_) chart_->SetView3DWalls(value);
}

// Creates the right wall if there is none yet, so that it has the same thickness when shown later.
void TChartWalls::SetAllSizes(int value)
{
    left_->SetSize(value);
    Right()->SetSize(value);
    back_->SetSize(value);
    bottom_->SetSize(value);
}
