/*
 * Keeps the settings of a shadow and of its emboss variant, and works out the rectangle the shadow
 * covers. The setters run through AssignIfChanged(), so the owner is called back only when the
 * stored value really differs. InitDefaults() sets the look together with the defaults it is
 * measured against, which is why some published properties have a Stored test instead of a fixed
 * default. ShadowRect() then turns direction and sizes into coordinates, with arithmetic that
 * saturates at the ends of int.
 */
#include "chart/canvas/Shadow.h"

#include <algorithm>
#include <cstdlib>

#include "chart/canvas/Geometry.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"

// Color, HorizSize, VertSize and Visible have no fixed default because InitDefaults() records one
// per object; their Stored functions decide whether they are written.
TV_PUBLISHED(TZebShadow)
{
    Prop("Clip", &TZebShadow::Clip, &TZebShadow::SetClip, false);
    PropColor("Color", &TZebShadow::Color, &TZebShadow::SetColor, clSilver)
        .NoDefault()
        .Stored(&TZebShadow::IsColorStored);
    PropEnum("Direction", &TZebShadow::Direction, &TZebShadow::SetDirection, sdRightBottom, TShadowDirectionNames);
    Prop("HorizSize", &TZebShadow::HorizSize, &TZebShadow::SetHorizSize)
        .NoDefault()
        .Stored(&TZebShadow::IsHorizSizeStored);
    Prop("Smooth", &TZebShadow::Smooth, &TZebShadow::SetSmooth, true);
    Prop("SmoothBlur", &TZebShadow::SmoothBlur, &TZebShadow::SetSmoothBlur, 0);
    Prop("Transparency", &TZebShadow::Transparency, &TZebShadow::SetTransparency, 50);
    Prop("VertSize", &TZebShadow::VertSize, &TZebShadow::SetVertSize).NoDefault().Stored(&TZebShadow::IsVertSizeStored);
    Prop("Visible", &TZebShadow::Visible, &TZebShadow::SetVisible).NoDefault().Stored(&TZebShadow::IsVisibleStored);
}

// Published again because the default differs from the shadow's; it has to agree with the
// InitDirection() call in the constructor.
TV_PUBLISHED(TZebEmboss)
{
    PropEnum("Direction", &TZebEmboss::Direction, &TZebEmboss::SetDirection, sdLeftTop, TShadowDirectionNames);
}

TZebShadow::TZebShadow(TNotifyEvent onChange) : TZebPersistent(std::move(onChange)) {}

TZebEmboss::TZebEmboss(TNotifyEvent onChange) : TZebShadow(std::move(onChange))
{
    InitDirection(sdLeftTop);
    // InitDefaults() calls Changed() when a value differs, so the callback is taken off meanwhile
    // and put back afterwards. It is read from OnChange() because the parameter was moved into the
    // base.
    const TNotifyEvent keep = OnChange();
    SetOnChange({});
    InitDefaults(false, Color(), 0);
    SetOnChange(keep);
}

void TZebShadow::Assign(TPersistent* source)
{
    auto* s = dynamic_cast<TZebShadow*>(source);
    if (!s) return inherited::Assign(source);
    // The fields are written directly, without a call to Changed(). The recorded defaults are not
    // copied: the target keeps its own.
    color_ = s->color_;
    direction_ = s->direction_;
    horizSize_ = s->horizSize_;
    vertSize_ = s->vertSize_;
    smooth_ = s->smooth_;
    smoothBlur_ = s->smoothBlur_;
    transparency_ = s->transparency_;
    visible_ = s->visible_;
}

void TZebShadow::SetClip(bool value)
{
    if (AssignIfChanged(clip_, value)) Changed();
}

void TZebShadow::SetColor(TColor value)
{
    if (AssignIfChanged(color_, value)) Changed();
}

void TZebShadow::SetDirection(TShadowDirection value)
{
    if (AssignIfChanged(direction_, value)) Changed();
}

namespace {
// An offset in pixels, added to the corners of what casts the shadow (its negation and its double
// too): bounded so that those stay within an int.
constexpr int MaxShadowSize = 1 << 20;
// The range is symmetric, so a negated size is in range too: 5000000 becomes 1048576 and -5000000
// becomes -1048576.
int boundedSize(int value) { return std::clamp(value, -MaxShadowSize, MaxShadowSize); }
}  // namespace

void TZebShadow::SetHorizSize(int value)
{
    if (AssignIfChanged(horizSize_, boundedSize(value))) Changed();
}

void TZebShadow::SetVertSize(int value)
{
    if (AssignIfChanged(vertSize_, boundedSize(value))) Changed();
}

void TZebShadow::SetSmooth(bool value)
{
    if (AssignIfChanged(smooth_, value)) Changed();
}

void TZebShadow::SetSmoothBlur(int value)
{
    // Each step of blur is a pass over the pixels: past a few hundred the shadow is as smooth as
    // it gets, and a damaged file's count would hold the drawing for hours.
    constexpr int maxBlur = 255;
    // Clamped before the comparison: setting 300 while 255 is stored changes nothing and sends no
    // notice.
    if (AssignIfChanged(smoothBlur_, std::clamp(value, -maxBlur, maxBlur))) Changed();
}

void TZebShadow::SetTransparency(TZebTransparency value)
{
    if (AssignIfChanged(transparency_, value)) Changed();
}

void TZebShadow::SetVisible(bool value)
{
    if (AssignIfChanged(visible_, value)) Changed();
}

void TZebShadow::InitDefaults(bool visible, TColor color, int size)
{
    // Compared before the stores below overwrite the old values.
    const bool changed = visible_ != visible || color_ != color || horizSize_ != size || vertSize_ != size;
    visible_ = defaultVisible_ = visible;
    color_ = defaultColor_ = color;
    horizSize_ = vertSize_ = defaultSize_ = size;
    if (changed) Changed();
}

void TZebShadow::SetSize(int value)
{
    // Both sizes take the value; one notice for the pair.
    const bool horizChanged = AssignIfChanged(horizSize_, boundedSize(value));
    // The assignment stands left of the || so that it runs even when the horizontal size has
    // changed; the other way round the vertical size would be skipped.
    if (AssignIfChanged(vertSize_, boundedSize(value)) || horizChanged) Changed();
}

// Sizes may be negative: -8 and 3 give 8.
int TZebShadow::LargestSize() const { return std::max(std::abs(horizSize_), std::abs(vertSize_)); }

TRect TZebShadow::ShadowRect(const TRect& r) const
{
    // Edges at the ends of the int range (positions are saturated there) stay within it.
    const long long h = horizSize_, v = vertSize_;
    // With sizes 3 and 4, the rectangle (10, 10, 50, 30) moves to (7, 6, 47, 26) for sdLeftTop. A
    // negative size moves it the opposite way.
    switch (direction_) {
    case sdLeftTop: return SaturatedOffset(r, -h, -v);
    case sdLeftBottom: return SaturatedOffset(r, -h, v);
    case sdRightTop: return SaturatedOffset(r, h, -v);
    case sdRightBottom: return SaturatedOffset(r, h, v);
    case sdCenter: {
        // A centred shadow grows on all four sides, (7, 6, 53, 34) in the same example; magnitudes
        // keep a negative size from shrinking it.
        const long long ah = std::abs(h), av = std::abs(v);
        return {SaturatedSum(r.Left, -ah), SaturatedSum(r.Top, -av), SaturatedSum(r.Right, ah),
                SaturatedSum(r.Bottom, av)};
    }
    }
    return r;
}
