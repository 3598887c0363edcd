/*
 * Brightness, contrast and gamma filters that share one amount, read as a percent or as a channel
 * value. Each Apply runs the base Apply first, then takes the row table from Lines(), clips the
 * rectangle, and returns without ImageChanged when either is empty. Otherwise it rewrites the
 * three colour bytes of each pixel in place. The shared base class also builds the editor and fits
 * its scroll bar to the unit.
 */
#include "chart/canvas/FilterAmount.h"

#include <cmath>
#include <cstdlib>

#include "chart/canvas/FilterPixels.h"
#include "chart/canvas/FilterStartup.h"
#include "chart/canvas/OptionBuilder.h"
#include "platform/classes/Published.h"
#include "platform/forms/ScrollBar.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/MathUtils.h"

// ---- TAmountFilter ----

TV_PUBLISHED(TAmountFilter)
{
    Prop("Amount", &TAmountFilter::Amount, &TAmountFilter::SetAmount, 5);
    Prop("Percent", &TAmountFilter::Percent, &TAmountFilter::SetPercent, true);
}

TAmountFilter::TAmountFilter(TCollection* collection) : TZebFilter(collection) {}

void TAmountFilter::Assign(TPersistent* source)
{
    if (auto* a = dynamic_cast<TAmountFilter*>(source)) {
        amount_ = a->amount_;
        percent_ = a->percent_;
    }
    inherited::Assign(source);
}

// The limits bound only the editor's scroll bar; SetAmount stores whatever it is given.
int TAmountFilter::minimum() const
{
    if (onlyPositive_) return 0;
    return percent_ ? -100 : -255;
}

int TAmountFilter::maximum() const { return percent_ ? 100 : 255; }

void TAmountFilter::BuildEditor(IOptionBuilder& builder, TNotifyEvent onChange)
{
    TZebFilter::BuildEditor(builder, std::move(onChange));
    scrollBar_ = builder.AddScrollBar("Amount", minimum(), maximum());
    builder.AddCheckBox("Percent", "Percent", TNotifyEvent(this, &TAmountFilter::percentClicked));
}

void TAmountFilter::percentClicked(TObject* sender)
{
    (void)sender;
    // The position is passed back unconverted, so 40 percent turns into 40 channel steps.
    // minimum() and maximum() read percent_, which must hold the new unit by then.
    if (scrollBar_) scrollBar_->SetParams(scrollBar_->Position(), minimum(), maximum());
}

// ---- TBrightnessFilter ----

TV_PUBLISHED(TBrightnessFilter) {}

TBrightnessFilter::TBrightnessFilter(TCollection* collection) : TAmountFilter(collection) {}

void TBrightnessFilter::Apply(TBitmap& bitmap, const TRect& rect)
{
    TZebFilter::Apply(bitmap, rect);
    if (Lines().empty() || Amount() == 0) return;
    const TRect r = ClipFilterRect(rect, bitmap.Width(), bitmap.Height());
    if (IsEmptyFilterRect(r)) return;
    // The percent is held in single precision: 10 % is just above 25.5 and adds 26.
    const int d = ChannelChange(
        Percent() ? RoundHalfEven(255.0 * static_cast<double>(static_cast<float>(Amount() * 0.01))) : Amount());
    ForEachPixel(Lines(), r, 3, [d](Byte* p) {
        for (int k = 0; k < 3; ++k) p[k] = ClampChannel(p[k] + d);
    });
    bitmap.ImageChanged();
}

String TBrightnessFilter::GetDescription() const { return FilterText(&TFilterTexts::Brightness); }

void TBrightnessFilter::PrepareGallerySample() { SetAmount(30); }

// ---- TContrastFilter ----

TV_PUBLISHED(TContrastFilter) {}

TContrastFilter::TContrastFilter(TCollection* collection) : TAmountFilter(collection) {}

void TContrastFilter::Apply(TBitmap& bitmap, const TRect& rect)
{
    TZebFilter::Apply(bitmap, rect);
    if (Lines().empty()) return;
    const TRect r = ClipFilterRect(rect, bitmap.Width(), bitmap.Height());
    if (IsEmptyFilterRect(r)) return;
    // Held in 64 bits so that a large amount times a channel value can't overflow int.
    const Int64 amount = Amount();
    const bool percent = Percent();
    ForEachPixel(Lines(), r, 3, [amount, percent](Byte* p) {
        for (int k = 0; k < 3; ++k) {
            const Int64 v = p[k];
            // In percent mode the factor grows with the channel's own value. With 60 percent, 200
            // gives factor 120 and 120 * 72 / 256 = 33, so 233; 100 gives factor 60 and 60 * -28 /
            // 256 = -6, so 94. The division truncates towards zero.
            const Int64 factor = percent ? static_cast<Int64>(std::nearbyint(static_cast<double>(v * amount) * 0.01))
                                         : amount;
            p[k] = ClampChannel(v + factor * (v - 128) / 256);
        }
    });
    bitmap.ImageChanged();
}

String TContrastFilter::GetDescription() const { return FilterText(&TFilterTexts::Contrast); }

void TContrastFilter::PrepareGallerySample() { SetAmount(60); }

// ---- TGammaCorrectionFilter ----

TV_PUBLISHED(TGammaCorrectionFilter) { Prop("Amount", &TAmountFilter::Amount, &TAmountFilter::SetAmount, 70); }

TGammaCorrectionFilter::TGammaCorrectionFilter(TCollection* collection) : TAmountFilter(collection)
{
    // The inherited field starts at 5; this matches the default of 70 published for this class.
    SetAmount(70);
    SetOnlyPositive(true);
}

void TGammaCorrectionFilter::Apply(TBitmap& bitmap, const TRect& rect)
{
    TZebFilter::Apply(bitmap, rect);
    if (Lines().empty()) return;
    const TRect r = ClipFilterRect(rect, bitmap.Width(), bitmap.Height());
    if (IsEmptyFilterRect(r)) return;
    const double a = std::abs(static_cast<double>(Amount()));
    // The floor of 0.001 keeps 1 / gamma finite for an amount of 0. The sign of the amount is
    // ignored.
    const double gamma = std::max(0.001, Percent() ? a * 0.01 : a / 255);
    Byte table[256];
    table[0] = 0;
    // Calls pow once per channel value, not once per pixel byte. At 70 percent the exponent is 1 /
    // 0.7, so 128 becomes 95; at 100 percent each value maps to itself.
    for (int i = 1; i < 256; ++i) table[i] = ClampChannel(RoundHalfEven(255 * std::pow(i / 255.0, 1 / gamma)));
    ForEachPixel(Lines(), r, 3, [&table](Byte* p) {
        for (int k = 0; k < 3; ++k) p[k] = table[p[k]];
    });
    bitmap.ImageChanged();
}

String TGammaCorrectionFilter::GetDescription() const { return FilterText(&TFilterTexts::GammaCorrection); }
