/*
 * Declares the banner's settings and the small state its timers advance. Whether it scrolls or
 * blinks is held by the timers' enabled flags and not by fields here, while the offset and the
 * shown flag are what drawing reads.
 */
#pragma once
// An annotation whose text scrolls sideways through its box and whose box can blink, both driven
// by window timers of the tool's own.
#include <iterator>

#include "chart/tools/AnnotationTool.h"

class TTimer;

enum TScrollDirection { sdRightLeft, sdLeftRight };
inline constexpr const char* TScrollDirectionNames[] = {"sdRightLeft", "sdLeftRight"};
// Catches a missing name, but not names in a different order from the enum.
static_assert(std::size(TScrollDirectionNames) == sdLeftRight + 1);

class TBannerTool : public TAnnotationTool {
    TV_CLASS(TBannerTool, TAnnotationTool)
public:
    explicit TBannerTool(TComponent* owner);
    ~TBannerTool() override;
    void Assign(TPersistent* source) override;
    void ChartDrawStage(TChartDrawStage stage) override;
    int GetTextOffset() const override;

    // ---- published ----
    bool Scroll() const;
    void SetScroll(bool value);
    int ScrollDelay() const;
    void SetScrollDelay(int value);
    TScrollDirection ScrollDirection() const { return direction_; }
    void SetScrollDirection(TScrollDirection value);
    int ScrollStep() const { return step_; }
    void SetScrollStep(int value);
    bool Blink() const;
    void SetBlink(bool value);
    int BlinkDelayOn() const { return delayOn_; }
    // blinkTick reads the delays when it changes phase, so a wait already running keeps its
    // length.
    void SetBlinkDelayOn(int value) { Change(delayOn_, value); }
    int BlinkDelayOff() const { return delayOff_; }
    void SetBlinkDelayOff(int value) { Change(delayOff_, value); }

    TTimer* ScrollTimer() const { return scrollTimer_.get(); }
    TTimer* BlinkTimer() const { return blinkTimer_.get(); }
    int Offset() const { return offset_; }
    bool Shown() const { return shown_; }

private:
    void scrollTick(TObject* sender);
    void blinkTick(TObject* sender);
    void repaintIfActive();

    TOwnedPtr<TTimer> scrollTimer_, blinkTimer_;
    TScrollDirection direction_ = sdRightLeft;
    int step_ = 5;
    int delayOn_ = 1000, delayOff_ = 1000;
    // Counts up for sdLeftRight and down for sdRightLeft, and returns to 0 once past twice the
    // width.
    int offset_ = 0;
    bool shown_ = true;
};
