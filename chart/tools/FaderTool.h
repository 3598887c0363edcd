#pragma once
// Fades the drawn chart in from a colour, or out to it, in timed steps over the finished picture.
#include <iterator>
#include <memory>

#include "chart/core/ChartTools.h"

class TBitmap;
class TTimer;

enum TFaderStyle { fsFadeIn, fsFadeOut };
inline constexpr const char* TFaderStyleNames[] = {"fsFadeIn", "fsFadeOut"};
static_assert(std::size(TFaderStyleNames) == fsFadeOut + 1);

class TFaderTool : public TZebCustomTool {
    TV_CLASS(TFaderTool, TZebCustomTool)
public:
    explicit TFaderTool(TComponent* owner);
    ~TFaderTool() override;
    void Assign(TPersistent* source) override;
    void ChartDrawStage(TChartDrawStage stage) override;

    // ---- published ----
    TColor Color() const { return color_; }
    void SetColor(TColor value) { Change(color_, value); }
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool value) { Change(parentColor_, value); }
    int InitialDelay() const { return initialDelay_; }
    void SetInitialDelay(int value) { initialDelay_ = value; }
    double Speed() const { return speed_; }
    void SetSpeed(double value) { speed_ = value; }
    TFaderStyle Style() const { return style_; }
    void SetStyle(TFaderStyle value) { style_ = value; }
    const TNotifyEvent& OnStop() const { return onStop_; }
    void SetOnStop(TNotifyEvent value) { onStop_ = std::move(value); }

    // Starts a fade from its first frame.
    void StartFading();
    bool Fading() const;
    // Made by the first fade; nil before.
    TTimer* Timer() const { return timer_.get(); }
    // Percent of the way from the chart to the colour (fade-out) or back (fade-in) of the next frame.
    double Progress() const { return progress_; }
    // The last frame drawn; nil before the first.
    TBitmap* Overlay() const { return overlay_.get(); }

private:
    void tick(TObject* sender);
    void stop();
    // The chart as drawn, taken at the fade's first frame.
    bool takePicture(TCustomAxisPanel& chart);
    void show(TCustomAxisPanel& chart);

    TColor color_ = clBlack;
    bool parentColor_ = false;
    int initialDelay_ = 100;
    double speed_ = 3;
    TFaderStyle style_ = fsFadeIn;
    TNotifyEvent onStop_;

    TOwnedPtr<TTimer> timer_;
    std::unique_ptr<TBitmap> overlay_, picture_;
    double progress_ = 0;
    int ticks_ = 0;
    // Drawn by the chart's next frames when it cannot be painted over the shown picture.
    bool overlayInFrame_ = false;
    bool capturing_ = false;
};
