/*
 * Extends the class-library pen with chart settings and an optional fill brush that exists only
 * after it is asked for or copied. Setters notify the owner on a real change, and AssignZebPen
 * gathers all differences into a single notice, staying silent when there are none. The Init
 * methods set a value and record it as the stored default. The derived pens use their constructors
 * to start hidden, gray or white without notifying anyone.
 */
#include "chart/canvas/ZebPen.h"

#include "chart/canvas/ChangeGuard.h"
#include "chart/canvas/ZebBrush.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"

TV_PUBLISHED(TZebPen)
{
    Prop("Width", &TZebPen::Width, &TZebPen::SetWidth).NoDefault().Stored(&TZebPen::IsWidthStored);
    PropEnum("EndStyle", &TZebPen::EndStyle, &TZebPen::SetEndStyle, esRound, TPenEndStyleNames)
        .NoDefault()
        .Stored(&TZebPen::IsEndStyleStored);
    PropEnum("JoinStyle", &TZebPen::JoinStyle, &TZebPen::SetJoinStyle, jsRound, TPenJoinStyleNames)
        .NoDefault()
        .Stored(&TZebPen::IsJoinStyleStored);
    Prop("SmallDots", &TZebPen::SmallDots, &TZebPen::SetSmallDots, false);
    Prop("SmallSpace", &TZebPen::SmallSpace, &TZebPen::SetSmallSpace, 0);
    Prop("Visible", &TZebPen::Visible, &TZebPen::SetVisible).NoDefault().Stored(&TZebPen::IsVisibleStored);
    Prop("Fill", &TZebPen::Fill, &TZebPen::SetFill);
}

TV_PUBLISHED(TZebHiddenPen) {}

// The published default has to match the colour set in the constructor, so that an untouched pen
// has nothing to store.
TV_PUBLISHED(TDarkGrayPen) { PropColor("Color", &TDarkGrayPen::Color, &TDarkGrayPen::SetColor, clGray); }

TV_PUBLISHED(TWhitePen) { PropColor("Color", &TWhitePen::Color, &TWhitePen::SetColor, clWhite); }

namespace {

// Both without gradient and picture and alike in every other setting: an assign would change
// nothing. Brushes holding either are never alike, which spares comparing those.
bool SamePlainBrush(const TZebBrush& a, const TZebBrush& b)
{
    return !a.HasGradient() && !a.IsImageStored() && !b.HasGradient() && !b.IsImageStored() &&
           a.Color() == b.Color() && a.Style() == b.Style() && a.Bitmap() == b.Bitmap() &&
           a.BackColor() == b.BackColor() && a.HatchStyle() == b.HatchStyle();
}

}  // namespace

TZebPen::TZebPen(TNotifyEvent onChange) { SetOnChange(std::move(onChange)); }

TZebPen::~TZebPen() { TObject::Free(fill_); }

void TZebPen::Assign(TPersistent* source)
{
    if (auto* p = dynamic_cast<TZebPen*>(source)) return AssignZebPen(*p);
    inherited::Assign(source);
}

// The recorded defaults are not copied, so the same settings may be stored for one pen and left
// out for the other.
void TZebPen::AssignZebPen(const TZebPen& source)
{
    const TZebPen* p = &source;
    bool changed = false;
    {
        TChangeEventDetach quiet(*this);
        // The |= form runs each assignment even when changed is already true; a chain of || would
        // stop at the first difference and leave the remaining fields uncopied.
        changed |= AssignIfChanged(visible_, p->visible_);
        changed |= AssignIfChanged(smallDots_, p->smallDots_);
        changed |= AssignIfChanged(smallSpace_, p->smallSpace_);
        changed |= AssignIfChanged(endStyle_, p->endStyle_);
        changed |= AssignIfChanged(joinStyle_, p->joinStyle_);
        // Lines select their pen for every segment: a fill copied before is not copied again.
        if (p->fill_) {
            if (!fill_ || !SamePlainBrush(*fill_, *p->fill_)) {
                Fill()->AssignZebBrush(*p->fill_);
                changed = true;
            }
        } else if (fill_) {
            // A source without a fill removes this pen's fill, so a pointer obtained earlier from
            // Fill() must not be kept across an assign.
            TObject::Free(fill_);
            fill_ = nullptr;
            changed = true;
        }
        // Compared before AssignPen, since afterwards the two pens agree and the difference could
        // no longer be seen.
        const bool baseChanged = Color() != p->Color() || Width() != p->Width() || Style() != p->Style() ||
                                 Mode() != p->Mode();
        AssignPen(*p);
        changed |= baseChanged;
    }
    if (changed) Changed();
}

void TZebPen::SetEndStyle(TPenEndStyle value)
{
    if (AssignIfChanged(endStyle_, value)) Changed();
}

void TZebPen::SetJoinStyle(TPenJoinStyle value)
{
    if (AssignIfChanged(joinStyle_, value)) Changed();
}

void TZebPen::SetSmallDots(bool value)
{
    if (AssignIfChanged(smallDots_, value)) Changed();
}

void TZebPen::SetSmallSpace(int value)
{
    if (AssignIfChanged(smallSpace_, value)) Changed();
}

void TZebPen::SetVisible(bool value)
{
    if (AssignIfChanged(visible_, value)) Changed();
}

TZebBrush* TZebPen::Fill()
{
    if (!fill_) fill_ = new TZebBrush(OnChange());
    return fill_;
}

// Null on a pen that has no fill returns without a notice. With a value, the contents are copied
// into this pen's own brush and the caller keeps its object.
void TZebPen::SetFill(TZebBrush* value)
{
    if (!value) {
        if (!fill_) return;
        TObject::Free(fill_);
        fill_ = nullptr;
        Changed();
        return;
    }
    Fill()->Assign(value);
}

// Tests fill_ rather than Fill(), so that asking does not create a brush.
bool TZebPen::HasGradientFill() const { return fill_ && fill_->HasVisibleGradient(); }

void TZebPen::InitEndStyle(TPenEndStyle value)
{
    SetEndStyle(value);
    defaultEndStyle_ = value;
}

// The setter still notifies the owner when the value differs, unlike the font's Init methods. A
// caller that wants silence wraps the call, as the TZebHiddenPen constructor does.
void TZebPen::InitVisible(bool value)
{
    SetVisible(value);
    defaultVisible_ = value;
}

void TZebPen::InitWidth(int value)
{
    SetWidth(value);
    defaultWidth_ = value;
}

// The division drops the remainder: a visible pen of width 5 gives 2, and width 3 gives 1.
int TZebPen::HalfWidth() const { return visible_ && Width() >= 2 ? Width() / 2 : 0; }

// The base constructor has already installed the handler, so without the guard the owner would be
// called while it is still building its pen. Value and default both become false, so being shown
// is what gets stored.
TZebHiddenPen::TZebHiddenPen(TNotifyEvent onChange) : TZebPen(std::move(onChange))
{
    TChangeEventDetach quiet(*this);
    InitVisible(false);
}

TDarkGrayPen::TDarkGrayPen(TNotifyEvent onChange) : TZebPen(std::move(onChange))
{
    TChangeEventDetach quiet(*this);
    SetColor(clGray);
}

TWhitePen::TWhitePen(TNotifyEvent onChange) : TZebPen(std::move(onChange))
{
    TChangeEventDetach quiet(*this);
    SetColor(clWhite);
}
