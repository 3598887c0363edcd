#pragma once
// A sound-level meter: gradient bars with a thin peak marker above each that holds the highest
// value reached and, with DegradeHigh, falls back by DownStep on every repaint while a timer keeps
// repainting.
#include <memory>

#include "chart/series/BarSeries.h"

class TPointSeries;
class TTimer;

class TEqualizerSeries : public TBarSeries {
    TV_CLASS(TEqualizerSeries, TBarSeries)
public:
    explicit TEqualizerSeries(TComponent* owner);
    ~TEqualizerSeries() override;
    void BeforeDestruction() override;
    void Assign(TPersistent* source) override;
    void SetParentChart(TCustomAxisPanel* value) override;
    void SetActive(bool value) override;
    void Notification(TComponent* component, TOperation operation) override;

    // The peaks, a point series of the equalizer's own; made on first read.
    TPointSeries* HighMarker();
    bool DegradeHigh() const { return degradeHigh_; }
    void SetDegradeHigh(bool value);
    int DegradeInterval() const { return degradeInterval_; }
    void SetDegradeInterval(int value);
    double DownStep() const { return downStep_; }
    void SetDownStep(double value) { downStep_ = value; }
    TTimer* Timer() const { return timer_.get(); }

    // Brings the peaks up to the bars (or down by DownStep); runs before any series draws, so
    // the frame shows the peaks of its own values.
    void UpdatePeaks();
    void PrepareDraw() override;
    void BeforeDrawPoints() override;
    void SetupGalleryPreview() override;

private:
    void tick(TObject*);
    void updateTimer();

    TPointSeries* highMarker_ = nullptr;  // owned as a component
    bool degradeHigh_ = false;
    int degradeInterval_ = 500;
    double downStep_ = 0;
    int peakCount_ = 0;
    std::unique_ptr<TTimer> timer_;
};
