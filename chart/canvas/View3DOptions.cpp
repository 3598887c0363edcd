/*
 * Stores the settings of the 3-D view and tells the owner when they change. Angles, zoom and
 * offsets are doubles inside; the integer properties round on reading and go through the float
 * setters on writing. Zoom and offset changes also run a hook, at different moments: the zoom hook
 * before the store, the scroll hook after it. Two queries derive from the settings whether the
 * view is seen from behind and how steep the orthogonal depth is.
 */
#include "chart/canvas/View3DOptions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chart/canvas/Geometry.h"
#include "chart/canvas/PixelBounds.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"

TV_PUBLISHED(TView3DOptions)
{
    Prop("Elevation", &TView3DOptions::Elevation, &TView3DOptions::SetElevation, 345);
    Prop("FontZoom", &TView3DOptions::FontZoom, &TView3DOptions::SetFontZoom, 100);
    Prop("HorizOffset", &TView3DOptions::HorizOffset, &TView3DOptions::SetHorizOffset, 0);
    Prop("OrthoAngle", &TView3DOptions::OrthoAngle, &TView3DOptions::SetOrthoAngle, 45);
    Prop("Orthogonal", &TView3DOptions::Orthogonal, &TView3DOptions::SetOrthogonal, true);
    Prop("Perspective", &TView3DOptions::Perspective, &TView3DOptions::SetPerspective, 15);
    Prop("Rotation", &TView3DOptions::Rotation, &TView3DOptions::SetRotation, 345);
    Prop("Tilt", &TView3DOptions::Tilt, &TView3DOptions::SetTilt, 0);
    Prop("VertOffset", &TView3DOptions::VertOffset, &TView3DOptions::SetVertOffset, 0);
    Prop("Zoom", &TView3DOptions::Zoom, &TView3DOptions::SetZoom, 100);
    PropEnum("ZoomText", &TView3DOptions::ZoomText, &TView3DOptions::SetZoomText, ztManual, TCanvasZoomTextNames);
}

void TView3DOptions::Assign(TPersistent* source)
{
    auto* v = dynamic_cast<TView3DOptions*>(source);
    if (!v) return inherited::Assign(source);
    // Copied field by field, past the setters, so neither the hooks nor Changed() run here.
    elevation_ = v->elevation_;
    fontZoom_ = v->fontZoom_;
    horizOffset_ = v->horizOffset_;
    vertOffset_ = v->vertOffset_;
    orthoAngle_ = v->orthoAngle_;
    orthogonal_ = v->orthogonal_;
    perspective_ = v->perspective_;
    rotation_ = v->rotation_;
    tilt_ = v->tilt_;
    zoom_ = v->zoom_;
    zoomText_ = v->zoomText_;
}

// The fraction survives in the field: after SetElevationFloat(344.6) this gives 345 while
// ElevationFloat() still gives 344.6.
int TView3DOptions::Elevation() const { return RoundHalfEven(elevation_); }
int TView3DOptions::Rotation() const { return RoundHalfEven(rotation_); }
int TView3DOptions::Tilt() const { return RoundHalfEven(tilt_); }
int TView3DOptions::Zoom() const { return RoundHalfEven(zoom_); }
int TView3DOptions::HorizOffset() const { return RoundHalfEven(horizOffset_); }
int TView3DOptions::VertOffset() const { return RoundHalfEven(vertOffset_); }

void TView3DOptions::SetElevationFloat(double value) { Change(elevation_, value); }

void TView3DOptions::SetRotationFloat(double value) { Change(rotation_, value); }

void TView3DOptions::SetTiltFloat(double value) { Change(tilt_, value); }

void TView3DOptions::SetZoomFloat(double value)
{
    // Tested first, so that setting the same zoom again does not run the hook.
    if (value == zoom_) return;
    // The hook runs before the store: it still sees the old zoom.
    if (ZoomChangedHook) ZoomChangedHook(RoundHalfEven(value));
    // With 100 stored and 150.4 coming in, the hook has received 150 while Zoom() still returned
    // 100.
    zoom_ = value;
    Changed();
}

void TView3DOptions::SetHorizOffsetFloat(double value)
{
    // The bounded value is what gets compared, so a request beyond the bound that is already
    // stored neither scrolls nor repaints. Unlike the zoom hook, the hook below sees the new
    // offset.
    if (!AssignIfChanged(horizOffset_, BoundedPixelsFloat(value))) return;
    if (ScrolledHook) ScrolledHook(true);
    Changed();
}

void TView3DOptions::SetVertOffsetFloat(double value)
{
    if (!AssignIfChanged(vertOffset_, BoundedPixelsFloat(value))) return;
    if (ScrolledHook) ScrolledHook(false);
    Changed();
}

// Capped from above only: 250 is stored as 100, lower values pass unchanged.
void TView3DOptions::SetPerspective(int value) { Change(perspective_, std::min(value, 100)); }

void TView3DOptions::SetFontZoom(int value) { Change(fontZoom_, value); }

void TView3DOptions::SetOrthoAngle(int value) { Change(orthoAngle_, value); }

void TView3DOptions::SetOrthogonal(bool value) { Change(orthogonal_, value); }

void TView3DOptions::SetZoomText(TCanvasZoomText value) { Change(zoomText_, value); }

bool TView3DOptions::IsRotatedToBack() const
{
    // The rounded angle decides: 90.4 reads as 90 and is still the front, 90.6 reads as 91 and is
    // the back.
    const int r = Rotation();
    return !orthogonal_ && r >= 91 && r <= 269;
}

double TView3DOptions::GetOrthoSlope() const
{
    if (!orthogonal_) return 1;
    int a = orthoAngle_;
    // Mirrors the angle about the vertical: 135 becomes 45 with slope 1, and 120 becomes 60 with
    // slope about 1.73. The slope thus does not tell left from right.
    if (a > 90) a = 180 - a;
    return std::tan(a * std::numbers::pi / 180);
}
