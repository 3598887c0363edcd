/*
 * Keeps a gradient's colour stops and settings, reports their changes and paints the result. The
 * stop list and the sub-gradient are created only when needed; until then the default colours
 * stand in for the stops. A changed stop reports through its collection to the gradient, and the
 * collection's quiet_ counter holds such reports back while several edits are made as one. Draw
 * hands the settings to the canvas brush, fills the shape and then blends the sub-gradient on top.
 * Radial sub-gradients are painted as rings instead, and DrawRotated goes through a bitmap.
 */
#include "chart/canvas/Gradient.h"

#include <algorithm>
#include <cmath>

#include "chart/canvas/CanvasServices.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebCanvas.h"
#include "chart/canvas/ZebPen.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Bitmap.h"

namespace {
// One hook for the whole program; while it is null, DrawRotated puts its bitmap down unturned.
TGradientRotationHook rotationHook = nullptr;
}

TGradientRotationHook GradientRotationHook() { return rotationHook; }
void SetGradientRotationHook(TGradientRotationHook hook) { rotationHook = hook; }

// ---- TZebGradientColor ----

TV_PUBLISHED(TZebGradientColor)
{
    PropColor("Color", &TZebGradientColor::Color, &TZebGradientColor::SetColor, clBlack);
    Prop("Offset", &TZebGradientColor::Offset, &TZebGradientColor::SetOffset);
    Prop("Transparency", &TZebGradientColor::Transparency, &TZebGradientColor::SetTransparency, 0);
}

TZebGradientColor::TZebGradientColor(TCollection* collection) : TCollectionItem(collection) {}

void TZebGradientColor::Assign(TPersistent* source)
{
    auto* c = dynamic_cast<TZebGradientColor*>(source);
    if (!c) return inherited::Assign(source);
    color_ = c->color_;
    offset_ = c->offset_;
    transparency_ = c->transparency_;
    // The fields are copied directly rather than through the setters, so the three values cause a
    // single notice.
    Changed(false);
}

void TZebGradientColor::SetColor(TColor value)
{
    if (AssignIfChanged(color_, value)) Changed(false);
}

void TZebGradientColor::SetOffset(double value)
{
    if (AssignIfChanged(offset_, value)) Changed(false);
}

void TZebGradientColor::SetTransparency(TZebTransparency value)
{
    if (AssignIfChanged(transparency_, value)) Changed(false);
}

// ---- TZebGradientColors ----

TV_PUBLISHED(TZebGradientColors) {}

TZebGradientColors::TZebGradientColors(TCustomZebGradient* gradient)
    : TOwnedCollection(gradient, TZebGradientColor::StaticClass()), gradient_(gradient)
{
}

// Missing stops up to index are appended with their initial values, and each may send a notice
// unless the caller has raised quiet_.
TZebGradientColor* TZebGradientColors::ItemAt(int index)
{
    while (Count() <= index) Add();
    return Items(index);
}

TZebGradientColor* TZebGradientColors::InsertColor(TColor color, TZebTransparency transparency, double offset)
{
    offset = std::clamp(offset, 0.0, 1.0);
    // Goes past equal offsets, so a new stop at 0.5 among 0, 0.5 and 1 lands at index 2. This
    // relies on the list already being in offset order.
    int at = 0;
    while (at < Count() && Items(at)->Offset() <= offset) ++at;
    TZebGradientColor* stop;
    // The insertion and three setters would each notify. A counter rather than a flag lets a
    // caller such as ensureColors hold notices over this call too; the catch must lower it, or the
    // list would stay silent.
    ++quiet_;
    try {
        stop = static_cast<TZebGradientColor*>(Insert(at));
        stop->SetColor(color);
        stop->SetTransparency(transparency);
        stop->SetOffset(offset);
    } catch (...) {
        --quiet_;
        throw;
    }
    --quiet_;
    NotifyOwner();
    return stop;
}

void TZebGradientColors::NotifyOwner()
{
    if (quiet_ == 0 && gradient_) gradient_->Changed();
}

bool TZebGradientColors::HasDefaultShape() const
{
    // Colours are not looked at: they are published on their own as StartColor, MidColor and
    // EndColor. The full list needs storing only when offsets, transparencies or the number of
    // stops go beyond what those can express.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Transparency() != 0) return false;
    if (Count() == 2) return Items(0)->Offset() == 0 && Items(1)->Offset() == 1;
    if (Count() == 3) return Items(0)->Offset() == 0 && Items(1)->Offset() == 0.5 && Items(2)->Offset() == 1;
    return false;
}

void TZebGradientColors::Update(TCollectionItem* item)
{
    (void)item;
    // Which stop changed makes no difference, since the gradient is reported as a whole.
    NotifyOwner();
}

// ---- TCustomZebGradient ----

TV_PUBLISHED(TCustomZebGradient)
{
    Prop("Angle", &TCustomZebGradient::Angle, &TCustomZebGradient::SetAngle, 0);
    Prop("Balance", &TCustomZebGradient::Balance, &TCustomZebGradient::SetBalance, 50);
    Prop("Colors", &TCustomZebGradient::Colors, &TCustomZebGradient::SetColors)
        .Stored(&TCustomZebGradient::IsColorsStored);
    // The default direction belongs to each instance through InitDirection, so a stored test takes
    // the place of one fixed default.
    PropEnum("Direction", &TCustomZebGradient::Direction, &TCustomZebGradient::SetDirection, gdTopBottom,
             TGradientDirectionNames)
        .NoDefault()
        .Stored(&TCustomZebGradient::IsDirectionStored);
    PropColor("StartColor", &TCustomZebGradient::StartColor, &TCustomZebGradient::SetStartColor, clWhite)
        .NoDefault()
        .Stored(&TCustomZebGradient::IsStartColorStored);
    PropColor("MidColor", &TCustomZebGradient::MidColor, &TCustomZebGradient::SetMidColor, clNone)
        .NoDefault()
        .Stored(&TCustomZebGradient::IsMidColorStored);
    PropColor("EndColor", &TCustomZebGradient::EndColor, &TCustomZebGradient::SetEndColor, clYellow)
        .NoDefault()
        .Stored(&TCustomZebGradient::IsEndColorStored);
    Prop("RadialX", &TCustomZebGradient::RadialX, &TCustomZebGradient::SetRadialX, 0);
    Prop("RadialY", &TCustomZebGradient::RadialY, &TCustomZebGradient::SetRadialY, 0);
    Prop("Visible", &TCustomZebGradient::Visible, &TCustomZebGradient::SetVisible)
        .NoDefault()
        .Stored(&TCustomZebGradient::IsVisibleStored);
}

TV_PUBLISHED(TZebGradient)
{
    Prop("SubGradient", &TZebGradient::SubGradient, &TZebGradient::SetSubGradient)
        .Stored(&TZebGradient::HasSubGradient);
}

TV_PUBLISHED(TSubGradient) { Prop("Transparency", &TSubGradient::Transparency, &TSubGradient::SetTransparency, 50); }

TCustomZebGradient::TCustomZebGradient(TNotifyEvent onChange) : TZebPersistent(std::move(onChange)) {}

TCustomZebGradient::~TCustomZebGradient()
{
    // The gradient owns both objects; either may still be null if it was never asked for.
    TObject::Free(colors_);
    TObject::Free(subGradient_);
}

TZebGradientColors* TCustomZebGradient::ensureColors()
{
    if (!colors_) {
        colors_ = new TZebGradientColors(this);
        // Silent, because the gradient shows the same two default colours before and after the
        // stops are made.
        ++colors_->quiet_;
        colors_->InsertColor(defaultStart_, 0, 0);
        colors_->InsertColor(defaultEnd_, 0, 1);
        --colors_->quiet_;
    }
    return colors_;
}

TZebGradientColors* TCustomZebGradient::Colors() { return ensureColors(); }

void TCustomZebGradient::SetColors(TZebGradientColors* value)
{
    // Without a list the gradient falls back to showing its default colours.
    if (!value) {
        TObject::Free(colors_);
        colors_ = nullptr;
        return;
    }
    TZebGradientColors* c = ensureColors();
    ++c->quiet_;
    try {
        // The collection object is refilled, not replaced, so pointers to it stay good while
        // pointers to its old stops do not.
        c->Clear();
        for (int i = 0; i < value->Count(); ++i) c->Add()->Assign(value->Items(i));
    } catch (...) {
        --c->quiet_;
        throw;
    }
    --c->quiet_;
    Changed();
}

void TCustomZebGradient::Assign(TPersistent* source)
{
    auto* g = dynamic_cast<TCustomZebGradient*>(source);
    if (!g) return inherited::Assign(source);
    // Without this, clearing the stops below would wipe the source as well.
    if (g == this) return;
    angle_ = g->angle_;
    balance_ = g->balance_;
    direction_ = g->direction_;
    radialX_ = g->radialX_;
    radialY_ = g->radialY_;
    // Real stops are copied. A source without any is showing its defaults: if they equal ours, our
    // list can go, otherwise they must be written out as stops. The source's default values
    // themselves are not taken over.
    if (g->colors_) {
        TZebGradientColors* c = ensureColors();
        ++c->quiet_;
        c->Clear();
        for (int i = 0; i < g->colors_->Count(); ++i) c->Add()->Assign(g->colors_->Items(i));
        --c->quiet_;
    } else if (g->defaultStart_ == defaultStart_ && g->defaultEnd_ == defaultEnd_) {
        TObject::Free(colors_);
        colors_ = nullptr;
    } else {
        // The source shows its own default colours, which are not this gradient's.
        TZebGradientColors* c = ensureColors();
        ++c->quiet_;
        c->Clear();
        c->InsertColor(g->defaultStart_, 0, 0);
        c->InsertColor(g->defaultEnd_, 0, 1);
        --c->quiet_;
    }
    startFollowsEnd_ = g->startFollowsEnd_;
    if (g->subGradient_) {
        // SubGradient() creates the target if needed. Assign sends no notice here; SetSubGradient
        // calls Changed itself after assigning.
        SubGradient()->Assign(g->subGradient_);
    } else {
        TObject::Free(subGradient_);
        subGradient_ = nullptr;
    }
    visible_ = g->visible_;
}

void TCustomZebGradient::SetAngle(int value)
{
    if (AssignIfChanged(angle_, value)) Changed();
}

void TCustomZebGradient::SetBalance(int value)
{
    if (AssignIfChanged(balance_, value)) Changed();
}

void TCustomZebGradient::SetDirection(TGradientDirection value)
{
    if (AssignIfChanged(direction_, value)) Changed();
}

void TCustomZebGradient::SetRadialX(int value)
{
    if (AssignIfChanged(radialX_, value)) Changed();
}

void TCustomZebGradient::SetRadialY(int value)
{
    if (AssignIfChanged(radialY_, value)) Changed();
}

void TCustomZebGradient::SetVisible(bool value)
{
    if (AssignIfChanged(visible_, value)) Changed();
}

TColor TCustomZebGradient::StartColor() const
{
    // Answers from the default without creating the list, so reading a colour leaves the gradient
    // unchanged. A list that exists but is empty gives clNone.
    if (!colors_) return defaultStart_;
    return colors_->Count() ? colors_->Items(0)->Color() : clNone;
}

TColor TCustomZebGradient::EndColor() const
{
    if (!colors_) return defaultEnd_;
    return colors_->Count() ? colors_->Items(colors_->Count() - 1)->Color() : clNone;
}

TColor TCustomZebGradient::MidColor() const
{
    // The second stop counts as the middle however many follow, so with five stops this is still
    // index 1.
    return colors_ && colors_->Count() >= 3 ? colors_->Items(1)->Color() : clNone;
}

void TCustomZebGradient::SetStartColor(TColor value)
{
    // An equal colour is skipped only when a real stop holds it; if it merely matches the default,
    // the stops are still created.
    if (StartColor() == value && colors_ && colors_->Count()) return;
    TZebGradientColors* c = ensureColors();
    ++c->quiet_;
    c->ItemAt(0)->SetColor(value);
    --c->quiet_;
    Changed();
}

void TCustomZebGradient::SetEndColor(TColor value)
{
    TZebGradientColors* c = ensureColors();
    // When the start follows the end, an unchanged end colour is not enough to stop early: the
    // start may still differ and need updating.
    const bool startToo = startFollowsEnd_ && StartColor() != value;
    if (EndColor() == value && c->Count() && !startToo) return;
    ++c->quiet_;
    // An emptied list gets one stop at offset 1, which then serves as both start and end.
    if (c->Count() == 0) c->InsertColor(value, 0, 1);
    c->Items(c->Count() - 1)->SetColor(value);
    if (startFollowsEnd_) c->Items(0)->SetColor(value);
    --c->quiet_;
    Changed();
}

void TCustomZebGradient::SetMidColor(TColor value)
{
    // The middle stop changes quietly; the gradient sends the one notice.
    TZebGradientColors* c = ensureColors();
    if (value == clNone) {
        // Two stops or fewer means there is no middle to remove, so nothing changes and no notice
        // goes out.
        if (c->Count() <= 2) return;
        ++c->quiet_;
        c->Delete(1);
        --c->quiet_;
        Changed();
        return;
    }
    ++c->quiet_;
    if (c->Count() <= 2) {
        // Index 1 lies between start and end; for an empty list the limit makes it 0, as inserting
        // at 1 would be past the end.
        TZebGradientColor* stop = static_cast<TZebGradientColor*>(c->Insert(std::min(1, c->Count())));
        stop->SetOffset(0.5);
        stop->SetColor(value);
    } else if (c->Items(1)->Color() == value) {
        // This early exit must lower the counter as well, or later changes to the stops would go
        // unreported.
        --c->quiet_;
        return;
    } else {
        c->Items(1)->SetColor(value);
    }
    --c->quiet_;
    lastMidColor_ = value;
    Changed();
}

void TCustomZebGradient::ResetColors()
{
    TZebGradientColors* c = ensureColors();
    // The list is rebuilt silently, and this method sends no notice of its own.
    ++c->quiet_;
    c->Clear();
    c->InsertColor(defaultStart_, 0, 0);
    c->InsertColor(defaultEnd_, 0, 1);
    --c->quiet_;
}

void TCustomZebGradient::InitDirection(TGradientDirection value)
{
    SetDirection(value);
    defaultDirection_ = value;
}

void TCustomZebGradient::InitColors(TColor start, TColor end)
{
    defaultStart_ = start;
    defaultEnd_ = end;
    // With no list the new defaults show by themselves through StartColor and EndColor; existing
    // stops have to be overwritten.
    if (!colors_) return;
    SetStartColor(start);
    SetEndColor(end);
}

void TCustomZebGradient::InitColors(TColor start, TColor mid, TColor end)
{
    InitColors(start, end);
    defaultMid_ = mid;
    SetMidColor(mid);  // makes the stops from the new defaults where there were none
}

TSubGradient* TCustomZebGradient::SubGradient()
{
    // It shares this gradient's change event, so edits to it reach the same listener. Code that
    // only wants to know whether one exists tests subGradient_, because calling this creates it.
    if (!subGradient_) subGradient_ = new TSubGradient(OnChange());
    return subGradient_;
}

void TCustomZebGradient::SetSubGradient(TSubGradient* value)
{
    if (!value) {
        if (!subGradient_) return;
        TObject::Free(subGradient_);
        subGradient_ = nullptr;
        Changed();
        return;
    }
    SubGradient()->Assign(value);
    Changed();
}

bool TCustomZebGradient::IsColorsStored() const { return colors_ && !colors_->HasDefaultShape(); }

// ---- TSubGradient ----

void TSubGradient::Assign(TPersistent* source)
{
    inherited::Assign(source);
    // A plain gradient has no overall transparency to give, so this one then keeps its own.
    if (auto* s = dynamic_cast<TSubGradient*>(source)) transparency_ = s->transparency_;
}

void TSubGradient::SetTransparency(TZebTransparency value)
{
    if (AssignIfChanged(transparency_, value)) Changed();
}

// ---- drawing ----

void TCustomZebGradient::Draw(TZebCanvas& canvas, const TRect& rect, int roundSize)
{
    // The canvas fills with its own brush gradient, so the settings are copied there first and
    // remain there afterwards.
    canvas.GetBrushGradient()->Assign(this);
    if (roundSize < 1)
        canvas.FillRectangle(rect);
    else
        canvas.RoundRectCorners(rect, roundSize, roundSize);
    if (subGradient_ && subGradient_->Visible()) DrawSubGradient(canvas, rect, roundSize);
}

void TCustomZebGradient::DrawSubGradient(TZebCanvas& canvas, const TRect& rect, int roundSize)
{
    TSubGradient& sub = *SubGradient();
    // The sub-gradient's transparency applies to the whole layer. Every StartBlend must be matched
    // by FinishBlend, hence the call on the exception path too.
    TZebBlend* blend = canvas.StartBlend(rect, sub.Transparency());
    try {
        if (sub.Direction() == gdRadial)
            sub.DrawRadialEllipses(canvas, rect);
        else
            sub.Draw(canvas, rect, roundSize);
    } catch (...) {
        canvas.FinishBlend(blend);
        throw;
    }
    canvas.FinishBlend(blend);
}

// Paints filled ellipses from the largest to the smallest, each covering the middle of the one
// before, so the colour runs from the end colour outside to the start colour at the centre.
void TCustomZebGradient::DrawRadialEllipses(TZebCanvas& canvas, const TRect& rect)
{
    const TRect r = NormalizeRect(rect);
    const int w = r.Right - r.Left, h = r.Bottom - r.Top;
    // One ring per pixel of the longer side, but no more than 255. An empty rectangle gives 0 and
    // leaves before any canvas state is touched.
    int steps = std::min(255, std::max(w, h));
    if (steps <= 0) return;
    canvas.ClipToRect(r);
    TZebGradient* own = canvas.GetBrushGradient();
    const bool wasVisible = own->Visible();
    const TPenStyle penStyle = canvas.Pen()->Style();
    const TColor brushColor = canvas.Brush()->Color();
    auto restore = [&] {
        canvas.RemoveClip();
        own->SetVisible(wasVisible);
        canvas.Pen()->SetStyle(penStyle);
        canvas.Brush()->SetColor(brushColor);
    };
    try {
        // With the brush gradient hidden, the rings fill with the plain brush colour. The previous
        // state is put back by restore on both exits.
        own->SetVisible(false);
        const double fraction = 1.0 / steps;
        const TColorRef start = ColorToRGB(StartColor()), end = ColorToRGB(EndColor());
        const int s[3] = {GetRValue(start), GetGValue(start), GetBValue(start)};
        const int e[3] = {GetRValue(end), GetGValue(end), GetBValue(end)};
        canvas.Pen()->SetStyle(psClear);
        canvas.Brush()->SetColor(EndColor());
        // Covers the corners, which the largest ellipse does not reach.
        canvas.FillRectangle(r);
        // fraction keeps the old step count, so an odd side starts one ring further in: with both
        // sides 101 the largest radius is 100 / 101 * 101 / 2 = 50 instead of 50.5.
        if (w % 2 != 0 || h % 2 != 0) --steps;
        const double cx = radialX_ + 1 + (r.Left + r.Right) / 2.0;
        const double cy = radialY_ + 1 + (r.Top + r.Bottom) / 2.0;
        auto* canvas3D = dynamic_cast<TCanvas3D*>(&canvas);
        // With the stock brush selected, each ring only needs a new device colour rather than a
        // change to the canvas brush. Other canvases leave dc null and use Brush()->SetColor.
        HDC dc = canvas3D && canvas3D->SelectStockDCBrush() ? canvas.GetDeviceContext() : nullptr;
        // Balance 50 gives exponent 1, an even ramp. A quarter of the way out, balance 0 (exponent
        // 0.5) is already at half the colour change, and balance 100 (exponent 1.5) only at an
        // eighth.
        const double exponent = balance_ / 100.0 + 0.5;
        for (int n = steps; n >= 0; --n) {
            int c[3];
            for (int k = 0; k < 3; ++k) {
                const int diff = e[k] - s[k];
                // From 0 to 200 over 100 steps, ring 50 gets 0.01 * 200 * 50 = 100.
                c[k] = balance_ == 50 ? s[k] + RoundHalfEven(fraction * diff * n)
                                      : s[k] + RoundHalfEven(diff * std::pow((n + 1.0) / (steps + 1.0), exponent));
            }
            const TColor color = static_cast<TColor>(
                RGB(static_cast<Byte>(c[0]), static_cast<Byte>(c[1]), static_cast<Byte>(c[2])));
            if (dc)
                dc->SetDCBrushColor(color);
            else
                canvas.Brush()->SetColor(color);
            const double rx = fraction * w / 2 * n, ry = fraction * h / 2 * n;
            canvas.Ellipse(RoundHalfEven(cx - rx), RoundHalfEven(cy - ry), RoundHalfEven(cx + rx),
                           RoundHalfEven(cy + ry));
        }
        // The stock brush is still selected on the device; this selects the canvas's own brush
        // again.
        if (dc) canvas.ApplyBrush(*canvas.Brush());
    } catch (...) {
        restore();
        throw;
    }
    restore();
    // Comes after restore because drawing the sub-gradient sets up the canvas brush for itself.
    if (subGradient_ && subGradient_->Visible()) DrawSubGradient(canvas, rect, 0);
}

// Draws the gradient unturned into a bitmap as large as the turned rectangle's bounding box, lets
// the hook turn it, then lays it centred over rect and clips the excess.
void TCustomZebGradient::DrawRotated(TZebCanvas& canvas, const TRect& rect)
{
    // In 64 bits: the sides of a far rectangle and the turn from any angle do not fit an int.
    const long long w = static_cast<long long>(rect.Right) - rect.Left, h = static_cast<long long>(rect.Bottom) - rect.Top;
    const double r = (360.0 - angle_) * 3.14159265358979323846 / 180;
    const double sn = std::sin(r), cs = std::cos(r);
    // The sign test makes both terms pull the same way, so the sizes add up. For 200 by 100 at 30
    // degrees, across is 173.2 + 50 = 223.2 and down is -186.6, giving a bitmap of 225 by 189.
    const double across = sn * cs > 0 ? w * cs + h * sn : w * cs - h * sn;
    const double down = sn * cs > 0 ? w * sn + h * cs : w * sn - h * cs;
    // The turned picture is drawn whole: one past any screen is not made.
    constexpr double maxArea = 1 << 26;
    const bool fits = (std::abs(across) + 2) * (std::abs(down) + 2) <= maxArea;
    // Rounding to int happens only for sizes that passed the area test, so it stays far within
    // range.
    const int bw = fits ? std::abs(RoundHalfEven(across)) + 2 : 0, bh = fits ? std::abs(RoundHalfEven(down)) + 2 : 0;
    const TCanvasClassList* classes = CanvasClassList();
    TOwnedPtr<TObject> made(fits && classes && !classes->empty() ? classes->front()->CreateInstance() : nullptr);
    // temp only looks into the object that made owns. It is null when the area test fails, no
    // class is registered, or the first one is not a TCanvas3D.
    auto* temp = dynamic_cast<TCanvas3D*>(made.get());
    if (!temp) {
        // No device canvas to draw into, or a turned picture past any screen: the gradient as it is.
        const int keep = angle_;
        // Set directly, not through SetAngle, so no notice goes out; Draw then hands the canvas
        // brush a copy with angle 0. The real angle must come back even if drawing throws.
        angle_ = 0;
        try {
            Draw(canvas, rect, 0);
        } catch (...) {
            angle_ = keep;
            throw;
        }
        angle_ = keep;
        return;
    }
    TBitmap bitmap(bw, bh, pf24bit);
    temp->SetBuffered(false);
    temp->BindCanvas(bitmap.Canvas());
    const int keep = angle_;
    angle_ = 0;
    try {
        Draw(*temp, {0, 0, bw, bh}, 0);
    } catch (...) {
        angle_ = keep;
        throw;
    }
    angle_ = keep;
    // Ends the temporary canvas before its bitmap is turned and drawn; temp must not be used after
    // this.
    made.reset();
    if (TGradientRotationHook hook = GradientRotationHook()) hook(*this, bitmap);
    canvas.ClipToRect(rect);
    // The bitmap's size is read again because the hook may have changed it. With Left 10, w 200
    // and a bitmap 225 wide, it starts at 10 - 25 / 2 = -2, and the clip hides what sticks out.
    canvas.DrawGraphic(static_cast<int>(rect.Left - (bitmap.Width() - w) / 2),
                       static_cast<int>(rect.Top - (bitmap.Height() - h) / 2), &bitmap);
    canvas.RemoveClip();
}
