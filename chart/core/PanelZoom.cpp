/*
 * Holds the state behind mouse zoom, panning and the back image, and registers their published
 * properties. A drag starts with both corners on one point, is stretched by moving the end corner,
 * optionally through ApplyAspectRatio, and can be put in order at the end. The zoom creates its
 * pen, brush and history list only when they are asked for, so their absence is a state of its own
 * that Assign and the property tables preserve. The back image keeps one filtered, resampled
 * bitmap and remakes it when the picture, its filters or the requested size change.
 */
#include "chart/core/PanelZoom.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "chart/canvas/BitmapRoutines.h"
#include "chart/canvas/ChangeGuard.h"
#include "chart/canvas/Filters.h"
#include "chart/canvas/Geometry.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Bitmap.h"

TV_PUBLISHED(TZoomPanning) {}

TV_PUBLISHED(TZebPanning)
{
    Prop("InsideBounds", &TZebPanning::InsideBounds, &TZebPanning::SetInsideBounds, false);
    PropEnum("MouseWheel", &TZebPanning::MouseWheel, &TZebPanning::SetMouseWheel, pmwNormal, TMouseWheelStyleNames);
}

TV_PUBLISHED(TZebZoomPen)
{
    PropColor("Color", &TZebZoomPen::Color, &TZebZoomPen::SetColor, clSilver);
    // With no fixed default, IsZoomWidthStored decides: a width of 3, which the constructor sets,
    // is not written.
    Prop("Width", &TZebZoomPen::Width, &TZebZoomPen::SetWidth).NoDefault().Stored(&TZebZoomPen::IsZoomWidthStored);
}

TV_PUBLISHED(TZebZoomBrush)
{
    PropColor("Color", &TZebZoomBrush::Color, &TZebZoomBrush::SetColor, clWhite);
    // A colour read before the style makes a clear brush solid: with a colour of its own the
    // style is written, clear as it may be.
    PropEnum("Style", &TZebZoomBrush::Style, &TZebZoomBrush::SetStyle, bsClear, TBrushStyleNames)
        .NoDefault()
        .Stored(&TZebZoomBrush::IsStyleStored);
}

TV_PUBLISHED(TZoomSnapshot) {}

// The defaults given here repeat the member initializers in the header. Change both together, or a
// value left out as default would load as something else.
TV_PUBLISHED(TZebZoom)
{
    Prop("Allow", &TZebZoom::Allow, &TZebZoom::SetAllow, true);
    Prop("Animated", &TZebZoom::Animated, &TZebZoom::SetAnimated, false);
    Prop("AnimatedSteps", &TZebZoom::AnimatedSteps, &TZebZoom::SetAnimatedSteps, 8);
    // HasBrush only looks at the pointer; asking Brush() instead would create the object just to
    // find out whether to store it.
    Prop("Brush", &TZebZoom::Brush, &TZebZoom::SetBrush).Stored(&TZebZoom::HasBrush);
    PropEnum("Direction", &TZebZoom::Direction, &TZebZoom::SetDirection, tzdBoth, TZebZoomDirectionNames);
    Prop("FullRepaint", &TZebZoom::FullRepaint, &TZebZoom::SetFullRepaint, false);
    Prop("History", &TZebZoom::History, &TZebZoom::SetHistory, false);
    Prop("KeepAspectRatio", &TZebZoom::KeepAspectRatio, &TZebZoom::SetKeepAspectRatio, false);
    PropSet("KeyShift", &TZebZoom::KeyShift, &TZebZoom::SetKeyShift, TShiftState{}, TShiftStateItemNames);
    Prop("MinimumPixels", &TZebZoom::MinimumPixels, &TZebZoom::SetMinimumPixels, 16);
    PropEnum("MouseButton", &TZebZoom::MouseButton, &TZebZoom::SetMouseButton, mbLeft, TMouseButtonNames);
    PropEnum("MouseWheel", &TZebZoom::MouseWheel, &TZebZoom::SetMouseWheel, pmwNone, TMouseWheelStyleNames);
    Prop("Pen", &TZebZoom::Pen, &TZebZoom::SetPen).Stored(&TZebZoom::HasPen);
    Prop("UpLeftZooms", &TZebZoom::UpLeftZooms, &TZebZoom::SetUpLeftZooms, false);
}

TV_PUBLISHED(TBackImage)
{
    PropEnum("Mode", &TBackImage::Mode, &TBackImage::SetMode, pbmStretch, TZebBackImageModeNames);
    Prop("Inside", &TBackImage::Inside, &TBackImage::SetInside, false);
    Prop("Left", &TBackImage::Left, &TBackImage::SetLeft, 0);
    Prop("Top", &TBackImage::Top, &TBackImage::SetTop, 0);
    Prop("Right", &TBackImage::Right, &TBackImage::SetRight, 0);
    Prop("Bottom", &TBackImage::Bottom, &TBackImage::SetBottom, 0);
    PropEnum("DrawQuality", &TBackImage::DrawQuality, &TBackImage::SetDrawQuality, sqHigh, TCanvasStretchQualityNames);
}

// ---- drag rectangle ----

void TZoomPanning::StartDrag(int x, int y)
{
    // Both corners on the same point make the rectangle empty until the mouse moves.
    x0_ = x1_ = x;
    y0_ = y1_ = y;
    active_ = true;
}

// Each direction is swapped on its own: (50, 80) to (20, 90) becomes (20, 80) to (50, 90).
// Afterwards X0, Y0 need not be where the drag began, so the drag's direction must be read before
// this call.
void TZoomPanning::OrderCorners()
{
    if (x1_ < x0_) std::swap(x0_, x1_);
    if (y1_ < y0_) std::swap(y0_, y1_);
}

// Copies the two options without the setters, so they raise no change notice here, and leaves the
// drag rectangle alone. A source of another class goes to the base.
void TZebPanning::Assign(TPersistent* source)
{
    auto* s = dynamic_cast<TZebPanning*>(source);
    if (!s) return inherited::Assign(source);
    insideBounds_ = s->insideBounds_;
    mouseWheel_ = s->mouseWheel_;
}

void TZebPanning::SetInsideBounds(bool value)
{
    if (AssignIfChanged(insideBounds_, value)) Changed();
}

void TZebPanning::SetMouseWheel(TMouseWheelStyle value)
{
    if (AssignIfChanged(mouseWheel_, value)) Changed();
}

// ---- zoom ----

TZebZoomPen::TZebZoomPen(TNotifyEvent onChange)
{
    SetColor(clSilver);
    SetWidth(3);
    InitEndStyle(esFlat);
    // The handler is attached last, so setting the defaults above does not notify the owner; the
    // brush constructor keeps the same order.
    SetOnChange(std::move(onChange));
}

TZebZoomBrush::TZebZoomBrush(TNotifyEvent onChange) : TZebBrush()
{
    InitColor(clWhite);
    SetStyle(bsClear);
    SetOnChange(std::move(onChange));
}

// The list owns the snapshot. The pointer survives later additions, since only the owning pointers
// move when the vector grows, but not Delete or Clear.
TZoomSnapshot* TZoomSnapshots::Add()
{
    items_.emplace_back(new TZoomSnapshot);
    return items_.back().get();
}

// The index must lie in 0 to Count() - 1, as nothing checks it; later snapshots move down by one.
void TZoomSnapshots::Delete(int index) { items_.erase(items_.begin() + index); }

TZebZoom::TZebZoom(TNotifyEvent onChange) : TZoomPanning(std::move(onChange)) {}

TZebZoom::~TZebZoom()
{
    TObject::Free(pen_);
    TObject::Free(brush_);
}

void TZebZoom::Assign(TPersistent* source)
{
    auto* s = dynamic_cast<TZebZoom*>(source);
    if (!s) return;
    allow_ = s->allow_;
    animated_ = s->animated_;
    animatedSteps_ = s->animatedSteps_;
    // Passes the raw pointer rather than Brush(), so the source gains no brush by being copied,
    // and a source without one removes the brush here. The pen below works alike.
    SetBrush(s->brush_);
    direction_ = s->direction_;
    fullRepaint_ = s->fullRepaint_;
    // The setter also clears the snapshots when the source has history off. The source's own
    // snapshots are not copied.
    SetHistory(s->history_);
    keepAspectRatio_ = s->keepAspectRatio_;
    keyShift_ = s->keyShift_;
    mouseButton_ = s->mouseButton_;
    SetPen(s->pen_);
}

TZebZoomBrush* TZebZoom::Brush()
{
    // Created without a change handler, so later edits to the brush do not reach the zoom's own
    // handler.
    if (!brush_) brush_ = new TZebZoomBrush;
    return brush_;
}

void TZebZoom::SetBrush(TZebZoomBrush* value)
{
    if (!value) {
        // The member is null before the object is freed, so it never points to a dead brush; the
        // next Brush() makes a new one.
        TObject::Free(std::exchange(brush_, nullptr));
        return;
    }
    // The settings are copied into the zoom's own brush, and value stays with the caller.
    Brush()->Assign(value);
}

TZebZoomPen* TZebZoom::Pen()
{
    if (!pen_) pen_ = new TZebZoomPen;
    return pen_;
}

void TZebZoom::SetPen(TZebZoomPen* value)
{
    if (!value) {
        TObject::Free(std::exchange(pen_, nullptr));
        return;
    }
    Pen()->Assign(value);
}

void TZebZoom::SetHistory(bool value)
{
    history_ = value;
    // Only the contents go: the list object stays, so pointers from GetHistoryList remain valid
    // and HasHistory stays true.
    if (!value && historyList_) historyList_->Clear();
}

TZoomSnapshots* TZebZoom::GetHistoryList()
{
    if (!historyList_) historyList_ = std::make_unique<TZoomSnapshots>();
    return historyList_.get();
}

// Picks the side that is long enough for the chart's ratio and derives the other from it. With a
// 400 x 200 chart the ratio is 2: a drag from (0, 0) to (100, 20) ends at (100, 50), and one to
// (100, 100) ends at (200, 100).
void TZebZoom::ApplyAspectRatio(const TRect& chartRect, int x, int y)
{
    const float ratio = chartRect.Top == chartRect.Bottom ? 1.0f
                                                          : static_cast<float>(chartRect.Right - chartRect.Left) /
                                                                static_cast<float>(chartRect.Bottom - chartRect.Top);
    const float drag = y == Y0() ? 1.0f
                                 : static_cast<float>(std::abs(x - X0())) / static_cast<float>(std::abs(y - Y0()));
    if (drag >= ratio) {
        SetY1(Y0() + RoundHalfEven((x - X0()) / ratio));
        // X is worked out again from the rounded Y so that both fit the ratio: with ratio 3, 101
        // across gives 34 down, and then 102 across.
        SetX1(X0() + RoundHalfEven((Y1() - Y0()) * ratio));
    } else {
        SetX1(X0() + RoundHalfEven((y - Y0()) * ratio));
        SetY1(Y0() + RoundHalfEven((X1() - X0()) / ratio));
    }
}

// ---- back image ----

TBackImage::TBackImage() = default;
TBackImage::~TBackImage() = default;

void TBackImage::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TBackImage*>(source)) {
        mode_ = s->mode_;
        inside_ = s->inside_;
        left_ = s->left_;
        top_ = s->top_;
        right_ = s->right_;
        bottom_ = s->bottom_;
        drawQuality_ = s->drawQuality_;
    }
    // Runs for every source, so one that is not a back image still reaches the base while the
    // settings here stay as they are.
    inherited::Assign(source);
}

void TBackImage::SetMode(TZebBackImageMode value)
{
    if (AssignIfChanged(mode_, value)) SignalChange();
}

void TBackImage::SetInside(bool value)
{
    if (AssignIfChanged(inside_, value)) SignalChange();
}

void TBackImage::SetLeft(int value)
{
    if (AssignIfChanged(left_, value)) SignalChange();
}

void TBackImage::SetTop(int value)
{
    if (AssignIfChanged(top_, value)) SignalChange();
}

void TBackImage::SetRight(int value)
{
    if (AssignIfChanged(right_, value)) SignalChange();
}

void TBackImage::SetBottom(int value)
{
    if (AssignIfChanged(bottom_, value)) SignalChange();
}

void TBackImage::SetDrawQuality(TCanvasStretchQuality value)
{
    if (AssignIfChanged(drawQuality_, value)) SignalChange();
}

// Writes the fields directly to signal once instead of four times, and signals even when nothing
// differs. The mode is not switched to pbmCustom.
void TBackImage::SetCustomBounds(const TRect& rect)
{
    left_ = rect.Left;
    top_ = rect.Top;
    right_ = rect.Right;
    bottom_ = rect.Bottom;
    SignalChange();
}

void TBackImage::Changed(TObject* sender)
{
    // Marked stale before the notice goes on, so a listener that redraws at once does not get the
    // old picture.
    resampledValid_ = false;
    inherited::Changed(sender);
}

// The image owns the returned bitmap, and a later call may resize and overwrite it. Two calls for
// 800 x 600 resample once; a call for 801 x 600 resamples again.
TGraphic* TBackImage::ResampledGraphic(int width, int height)
{
    if (!HasGraphic() || width <= 0 || height <= 0) return nullptr;
    // Filter edits are noticed through this flag, which is cleared below once the filtered picture
    // has been fetched.
    if (HasFilters() && Filters()->ChangedFlag()) resampledValid_ = false;
    if (resampledValid_ && resampled_ && resampled_->Width() == width && resampled_->Height() == height)
        return resampled_.get();
    TGraphic* source = GetFilteredGraphic();
    if (HasFilters()) Filters()->ClearChangedFlag();
    // Declared at function level because bitmap may point to it until the resampling is done.
    TBitmap converted;
    auto* bitmap = dynamic_cast<TBitmap*>(source);
    if (!bitmap) {
        converted.Assign(source);
        bitmap = &converted;
    }
    if (!resampled_) resampled_ = std::make_unique<TBitmap>(width, height, pf32bit);
    EnsureBitmapSize(*resampled_, width, height);
    ResampleBitmap(*bitmap, *resampled_);
    resampledValid_ = true;
    ++resampleCount_;
    return resampled_.get();
}
