/*
 * Gives chart texts a font whose extra parts (outline, shadow, emboss) are built on first read,
 * while the brush exists from construction to destruction. A setter for a plain value stores it
 * and calls Changed() only when it differs. Wider operations run under a TChangeEventDetach and
 * then report once or, in the Init methods, record the value as the stored default. The
 * Is...Stored tests compare against those defaults to decide what is written to a stream.
 */
#include "chart/canvas/ZebFont.h"

#include <algorithm>
#include <cmath>

#include "chart/canvas/CanvasServices.h"
#include "chart/canvas/ChangeGuard.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/canvas/ZebPicture.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"

TV_PUBLISHED(TZebFont)
{
    // NoDefault with a Stored test leaves the decision to the font at run time: the default colour
    // is a field that InitColor changes, so a fixed default would not do.
    PropColor("Color", &TZebFont::Color, &TZebFont::SetColor, clBlack).NoDefault().Stored(&TZebFont::IsColorStored);
    Prop("Height", &TZebFont::Height, &TZebFont::SetHeight).NoDefault().Stored(&TZebFont::IsHeightStored);
    Prop("Name", &TZebFont::Name, &TZebFont::SetName).NoDefault().Stored(&TZebFont::IsNameStored);
    PropSet("Style", &TZebFont::Style, &TZebFont::SetStyle, TFontStyles{}, TFontStyleNames)
        .NoDefault()
        .Stored(&TZebFont::IsStyleStored);
    Prop("SizeFloat", &TZebFont::SizeFloat, &TZebFont::SetSizeFloat).Stored(&TZebFont::IsSizeFloatStored);
    PropEnum("Quality", &TZebFont::Quality, &TZebFont::SetQuality, TZebFontQuality::fqDefault, TZebFontQualityNames);
    Prop("InterCharSize", &TZebFont::InterCharSize, &TZebFont::SetInterCharSize, 0);
    Prop("OutLine", &TZebFont::OutLine, &TZebFont::SetOutLine).Stored(&TZebFont::HasOutLine);
    Prop("Shadow", &TZebFont::Shadow, &TZebFont::SetShadow).Stored(&TZebFont::HasShadow);
    Prop("Emboss", &TZebFont::Emboss, &TZebFont::SetEmboss).Stored(&TZebFont::HasEmboss);
    Prop("Brush", &TZebFont::Brush, &TZebFont::SetBrush);
    // Gradient and Picture are the brush's own objects, reached here by a shorter path. Brush
    // already publishes their holder, so they are marked as not stored.
    Prop("Gradient", &TZebFont::Gradient, &TZebFont::SetGradient).Stored(false);
    Prop("Picture", &TZebFont::Picture, &TZebFont::SetPicture).Stored(false);
    Prop("Depth", &TZebFont::Depth, &TZebFont::SetDepth).Stored(&TZebFont::IsDepthStored);
    Prop("DefaultFont", &TZebFont::DefaultFont, &TZebFont::SetDefaultFont, false);
}

// The handlers go in last, so the set-up calls before them reach no owner. The brush gets a copy
// of onChange first, since the move on the last line may leave it empty.
TZebFont::TZebFont(TNotifyEvent onChange)
{
    brush_ = new TZebBrush();
    brush_->InitColor(clBlack);
    SetColor(clBlack);
    SetCharset(DEFAULT_CHARSET);
    SetSize(ZebDefaultFontSize());
    SetName(ZebDefaultFontName());
    brush_->SetOnChange(onChange);
    SetOnChange(std::move(onChange));
}

TZebFont::~TZebFont()
{
    TObject::Free(outLine_);
    TObject::Free(shadow_);
    TObject::Free(emboss_);
    TObject::Free(brush_);
}

void TZebFont::Assign(TPersistent* source)
{
    if (auto* f = dynamic_cast<TZebFont*>(source)) return AssignZebFont(*f);
    inherited::Assign(source);
}

// Copies values but not defaultColor_, defaultStyle_ or defaultSize_: the target goes on deciding
// what to store by its own defaults. The owner is notified once at the end, even when nothing
// differed.
void TZebFont::AssignZebFont(const TZebFont& source)
{
    {
        TChangeEventDetach quiet(*this);
        TChangeEventDetach quietBrush(*brush_);
        brush_->AssignZebBrush(*source.brush_);
        defaultFont_ = source.defaultFont_;
        depth_ = source.depth_;
        // The source's pointer is read directly, because calling its Emboss() would create one
        // there. A part the source lacks is freed here, which ends any pointer a caller kept to
        // it; outline and shadow follow the same rule.
        if (source.emboss_)
            Emboss()->Assign(source.emboss_);
        else {
            TObject::Free(emboss_);
            emboss_ = nullptr;
        }
        interCharSize_ = source.interCharSize_;
        if (source.outLine_)
            OutLine()->Assign(source.outLine_);
        else {
            TObject::Free(outLine_);
            outLine_ = nullptr;
        }
        quality_ = source.quality_;
        if (source.shadow_)
            Shadow()->Assign(source.shadow_);
        else {
            TObject::Free(shadow_);
            shadow_ = nullptr;
        }
        fraction_ = source.fraction_;
        AssignFont(source);
    }
    Changed();
}

float TZebFont::SizeFloat() const { return static_cast<float>(Size()) + fraction_; }

// 10.5 becomes Size 10 and fraction 0.5. Because floor rounds down, -2.25 becomes -3 and 0.75, so
// the fraction is not negative and SizeFloat() adds up to the value again.
void TZebFont::SetSizeFloat(float value)
{
    // The whole points and the fraction are stored apart, with one notice for both.
    // The whole points are an Integer, and so is the height in pixels made from them: a size
    // beyond 2^30 points (a damaged file's) is bounded to it, and NaN is no size at all.
    if (std::isnan(value) || value == SizeFloat()) return;
    constexpr double maxSize = 1 << 30;
    const double whole = std::floor(static_cast<double>(value));
    const double bounded = std::clamp(whole, -maxSize, maxSize);
    {
        TChangeEventDetach quiet(*this);
        SetSize(static_cast<int>(bounded));
    }
    // The fraction belongs to the unbounded whole, so it is dropped once the bound has replaced
    // that whole.
    fraction_ = bounded == whole ? static_cast<float>(static_cast<double>(value) - whole) : 0.0f;
    Changed();
}

void TZebFont::SetQuality(TZebFontQuality value)
{
    if (AssignIfChanged(quality_, value)) Changed();
}

void TZebFont::SetInterCharSize(int value)
{
    if (AssignIfChanged(interCharSize_, value)) Changed();
}

void TZebFont::SetDepth(double value)
{
    if (AssignIfChanged(depth_, value)) Changed();
}

void TZebFont::SetDefaultFont(bool value)
{
    if (AssignIfChanged(defaultFont_, value)) Changed();
}

// The test on outLine_ makes reading this a change of state: HasOutLine() is true afterwards and
// the outline will be stored. Code that just wants to know should ask HasOutLine().
TZebHiddenPen* TZebFont::OutLine()
{
    if (!outLine_) outLine_ = new TZebHiddenPen(OnChange());
    return outLine_;
}

void TZebFont::SetOutLine(TZebHiddenPen* value) { OutLine()->Assign(value); }

TZebShadow* TZebFont::Shadow()
{
    if (!shadow_) shadow_ = new TZebShadow(OnChange());
    return shadow_;
}

// The copy creates the shadow if there was none, and the owner is then told in any case, whatever
// the copy changed.
void TZebFont::SetShadow(TZebShadow* value)
{
    Shadow()->Assign(value);
    Changed();
}

TZebEmboss* TZebFont::Emboss()
{
    if (!emboss_) emboss_ = new TZebEmboss(OnChange());
    return emboss_;
}

void TZebFont::SetEmboss(TZebEmboss* value)
{
    Emboss()->Assign(value);
    Changed();
}

void TZebFont::SetBrush(TZebBrush* value) { brush_->Assign(value); }

TZebGradient* TZebFont::Gradient() { return brush_->Gradient(); }

void TZebFont::SetGradient(TZebGradient* value) { brush_->SetGradient(value); }

TZebPicture* TZebFont::Picture() { return brush_->Image(); }

void TZebFont::SetPicture(TZebPicture* value) { brush_->SetImage(value); }

void TZebFont::InitColor(TColor value)
{
    {
        TChangeEventDetach quiet(*this);
        SetColor(value);
    }
    defaultColor_ = value;
    brush_->InitColor(value);
}

void TZebFont::InitStyle(TFontStyles value)
{
    {
        TChangeEventDetach quiet(*this);
        SetStyle(value);
    }
    defaultStyle_ = value;
}

// Zero as the recorded default has a meaning of its own: IsHeightStored() then falls back to
// ZebDefaultFontSize().
void TZebFont::InitSize(int value)
{
    {
        TChangeEventDetach quiet(*this);
        SetSize(value);
    }
    defaultSize_ = value;
}

// The property is Height but the test is on Size. After InitSize(12) a size of 12 is left out of
// the stream and 14 is written.
bool TZebFont::IsHeightStored() const { return Size() != (defaultSize_ ? defaultSize_ : ZebDefaultFontSize()); }

bool TZebFont::IsNameStored() const { return Name() != ZebDefaultFontName(); }
