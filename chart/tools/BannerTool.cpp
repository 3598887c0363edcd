/*
 * Animates an annotation with two timers. The scroll timer steps offset_, which GetTextOffset
 * turns into the text's place in the box; the blink timer toggles shown_, which ChartDrawStage
 * consults. Both ticks do nothing but change state and ask for a repaint, and the drawing itself
 * stays with TAnnotationTool.
 */
#include "chart/tools/BannerTool.h"

#include <algorithm>

#include "platform/classes/Published.h"
#include "platform/forms/ExtCtrls.h"

namespace {

class TBannerToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TBannerEditor"; }
    String GalleryName() const override { return "Banner"; }
    String GalleryHint() const override { return "Scrolling and blinking text"; }
};

}  // namespace

TV_PUBLISHED_AS(TBannerTool, TBannerToolClass)
{
    Prop("Blink", &TBannerTool::Blink, &TBannerTool::SetBlink, false);
    Prop("BlinkDelayOff", &TBannerTool::BlinkDelayOff, &TBannerTool::SetBlinkDelayOff, 1000);
    Prop("BlinkDelayOn", &TBannerTool::BlinkDelayOn, &TBannerTool::SetBlinkDelayOn, 1000);
    Prop("Scroll", &TBannerTool::Scroll, &TBannerTool::SetScroll, true);
    Prop("ScrollDelay", &TBannerTool::ScrollDelay, &TBannerTool::SetScrollDelay, 50);
    PropEnum("ScrollDirection", &TBannerTool::ScrollDirection, &TBannerTool::SetScrollDirection, sdRightLeft,
             TScrollDirectionNames);
    Prop("ScrollStep", &TBannerTool::ScrollStep, &TBannerTool::SetScrollStep, 5);
}

TBannerTool::TBannerTool(TComponent* owner)
    : TAnnotationTool(owner), scrollTimer_(new TTimer(nullptr)), blinkTimer_(new TTimer(nullptr))
{
    scrollTimer_->SetInterval(50);
    scrollTimer_->SetOnTimer(TNotifyEvent(this, &TBannerTool::scrollTick));
    blinkTimer_->SetEnabled(false);
    // The box starts out shown, so the first wait is the on delay.
    blinkTimer_->SetInterval(delayOn_);
    blinkTimer_->SetOnTimer(TNotifyEvent(this, &TBannerTool::blinkTick));
}

// Defined here because the header merely forward declares TTimer.
TBannerTool::~TBannerTool() = default;

void TBannerTool::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TBannerTool*>(source)) {
        delayOn_ = s->delayOn_;
        delayOff_ = s->delayOff_;
        direction_ = s->direction_;
        step_ = s->step_;
        blinkTimer_->SetEnabled(s->Blink());
        scrollTimer_->SetEnabled(s->Scroll());
        scrollTimer_->SetInterval(s->scrollTimer_->Interval());
    }
    TAnnotationTool::Assign(source);
}

bool TBannerTool::Scroll() const { return scrollTimer_->Enabled(); }

void TBannerTool::SetScroll(bool value)
{
    scrollTimer_->SetEnabled(value);
    repaintIfActive();
}

int TBannerTool::ScrollDelay() const { return static_cast<int>(scrollTimer_->Interval()); }

// A negative delay would become a huge unsigned interval, hence the floor of 0.
void TBannerTool::SetScrollDelay(int value) { scrollTimer_->SetInterval(static_cast<Cardinal>(std::max(0, value))); }

void TBannerTool::SetScrollDirection(TScrollDirection value)
{
    if (!AssignIfChanged(direction_, value)) return;
    // The offset's sign depends on the direction, so an old one would start the text at the wrong
    // place.
    offset_ = 0;
    repaintIfActive();
}

void TBannerTool::SetScrollStep(int value) { step_ = std::max(1, value); }

bool TBannerTool::Blink() const { return blinkTimer_->Enabled(); }

void TBannerTool::SetBlink(bool value)
{
    blinkTimer_->SetEnabled(value);
    repaintIfActive();
}

void TBannerTool::repaintIfActive()
{
    if (Active()) InvalidateChart();
}

int TBannerTool::GetTextOffset() const
{
    if (!Scroll()) return 0;
    // Starts the text one width outside the box. At width 100 and sdRightLeft, offset_ runs from 0
    // to -200 and the result from 100 to -100, so the text enters at the right and leaves at the
    // left.
    return direction_ == sdLeftRight ? offset_ - Width() : offset_ + Width();
}

void TBannerTool::ChartDrawStage(TChartDrawStage stage)
{
    // While blinked off, just the cdsEnd stage is withheld; the base class still gets the others.
    if (shown_ || stage != cdsEnd) TAnnotationTool::ChartDrawStage(stage);
}

void TBannerTool::scrollTick(TObject*)
{
    // Returns with the timer still enabled, so scrolling resumes once the tool is active again.
    if (!Active()) return;
    scrollTimer_->SetEnabled(false);
    const int width = Width();
    if (direction_ == sdLeftRight) {
        offset_ += step_;
        if (offset_ > 2 * width) offset_ = 0;
    } else {
        offset_ -= step_;
        if (offset_ < -2 * width) offset_ = 0;
    }
    InvalidateChart();
    scrollTimer_->SetEnabled(true);
}

void TBannerTool::blinkTick(TObject*)
{
    if (!Active()) return;
    blinkTimer_->SetEnabled(false);
    shown_ = !shown_;
    // The new phase picks its own delay, raised to at least 1 because a timer with interval 0 does
    // not tick.
    blinkTimer_->SetInterval(static_cast<Cardinal>(std::max(1, shown_ ? delayOn_ : delayOff_)));
    InvalidateChart();
    blinkTimer_->SetEnabled(true);
}
