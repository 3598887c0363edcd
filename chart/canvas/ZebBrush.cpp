/*
 * Extends the class-library brush with a back colour, a hatch style, a gradient and a picture.
 * Gradient() and Image() create their part when first asked and give it the brush's change event,
 * so the Has... and Is...Stored queries look at the pointers instead. Operations that touch
 * several settings detach the change event and call Changed() once at the end. The brush owns both
 * parts and frees them when they are replaced by null, cleared or destroyed with it.
 */
#include "chart/canvas/ZebBrush.h"

#include "chart/canvas/ChangeGuard.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebPicture.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"

TV_PUBLISHED(TZebBrush)
{
    PropColor("Color", &TZebBrush::Color, &TZebBrush::SetColor, clDefault)
        .NoDefault()
        .Stored(&TZebBrush::IsColorStored);
    PropColor("BackColor", &TZebBrush::BackColor, &TZebBrush::SetBackColor, clNone);
    Prop("Gradient", &TZebBrush::Gradient, &TZebBrush::SetGradient).Stored(&TZebBrush::IsGradientStored);
    PropEnum("HatchStyle", &TZebBrush::HatchStyle, &TZebBrush::SetHatchStyleOnly, hsHorizontal, THatchStyleNames);
    Prop("Image", &TZebBrush::Image, &TZebBrush::SetImage).Stored(&TZebBrush::IsImageStored);
}

TZebBrush::TZebBrush(TNotifyEvent onChange)
{
    // The colour is set before the event is installed, so the owner hears nothing while the brush
    // is being built.
    SetColor(clDefault);
    SetOnChange(std::move(onChange));
}

TZebBrush::~TZebBrush()
{
    TObject::Free(gradient_);
    TObject::Free(image_);
}

void TZebBrush::Assign(TPersistent* source)
{
    if (auto* b = dynamic_cast<TZebBrush*>(source)) return AssignZebBrush(*b);
    inherited::Assign(source);
}

void TZebBrush::AssignZebBrush(const TZebBrush& source)
{
    const TZebBrush* b = &source;
    {
        TChangeEventDetach quiet(*this);
        // A part the source lacks is freed here too, so that no old picture or gradient survives
        // the copy. Testing the source's pointer avoids creating the part in the source.
        if (b->image_) {
            Image()->Assign(b->image_);
        } else {
            TObject::Free(image_);
            image_ = nullptr;
        }
        backColor_ = b->backColor_;
        hatchStyle_ = b->hatchStyle_;
        if (b->gradient_) {
            Gradient()->Assign(b->gradient_);
        } else {
            TObject::Free(gradient_);
            gradient_ = nullptr;
        }
        // Copies the class-library side of the brush, after the chart's own settings.
        AssignBrush(*b);
    }
    Changed();
}

void TZebBrush::SetBackColor(TColor value)
{
    if (AssignIfChanged(backColor_, value)) Changed();
}

void TZebBrush::SetHatchStyleOnly(THatchStyle value)
{
    if (AssignIfChanged(hatchStyle_, value)) Changed();
}

void TZebBrush::SetHatchStyle(THatchStyle value)
{
    if (!AssignIfChanged(hatchStyle_, value)) return;
    // The first six hatches are in the order of the class-library styles: hsCross is 4 and gives
    // bsHorizontal + 4. Later hatches leave the brush style alone.
    if (value <= hsDiagonalCross) {
        TChangeEventDetach quiet(*this);
        SetStyle(static_cast<TBrushStyle>(static_cast<int>(value) + static_cast<int>(bsHorizontal)));
    }
    Changed();
}

TZebGradient* TZebBrush::Gradient()
{
    if (!gradient_) gradient_ = new TZebGradient(OnChange());
    return gradient_;
}

void TZebBrush::SetGradient(TZebGradient* value)
{
    if (!value) {
        // Removing a gradient that was never created is no change and sends no notice.
        if (!gradient_) return;
        TObject::Free(gradient_);
        gradient_ = nullptr;
        Changed();
        return;
    }
    Gradient()->Assign(value);
    Changed();
}

TZebPicture* TZebBrush::Image()
{
    if (!image_) {
        image_ = new TZebPicture();
        image_->SetOnChange(OnChange());
    }
    return image_;
}

void TZebBrush::SetImage(TZebPicture* value)
{
    if (!value) {
        if (!image_) return;
        TObject::Free(image_);
        image_ = nullptr;
        Changed();
        return;
    }
    Image()->Assign(value);
}

void TZebBrush::InitColor(TColor value)
{
    {
        TChangeEventDetach quiet(*this);
        SetColor(value);
    }
    // Colour and default are now equal, so IsColorStored() is false until the colour changes.
    defaultColor_ = value;
}

void TZebBrush::Clear()
{
    {
        // The removals go straight to the members, giving one notice for the lot. Back colour and
        // hatch style are kept.
        TChangeEventDetach quiet(*this);
        SetStyle(bsClear);
        TObject::Free(image_);
        image_ = nullptr;
        TObject::Free(gradient_);
        gradient_ = nullptr;
    }
    Changed();
}

// Reads the member, since Gradient() would create one just to answer the question.
bool TZebBrush::HasVisibleGradient() const { return gradient_ && gradient_->Visible(); }

bool TZebBrush::HasImage() const { return image_ && image_->HasGraphic(); }
