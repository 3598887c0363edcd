#pragma once
// The dial as an analogue clock: hour, minute and second hands, decimal or Roman hour labels and a
// timer that follows the local time (or a source tests give) unless a fixed time is set.
#include <iterator>
#include <memory>

#include "chart/series_ext/gauges/CircularGauge.h"
#include "platform/rtl/DateTime.h"

class TTimer;

enum TClockGaugeStyle { cgsDecimal, cgsRoman };
inline constexpr const char* TClockGaugeStyleNames[] = {"cgsDecimal", "cgsRoman"};
static_assert(std::size(TClockGaugeStyleNames) == cgsRoman + 1);

// Where a clock gauge reads the time.
class IGaugeClock {
public:
    virtual ~IGaugeClock() = default;
    virtual TDateTime Now() const = 0;
};

class TClockGauge : public TCircularGauge {
    TV_CLASS(TClockGauge, TCircularGauge)
public:
    explicit TClockGauge(TComponent* owner);
    ~TClockGauge() override;
    void BeforeDestruction() override;
    void Assign(TPersistent* source) override;
    void SetParentChart(TCustomAxisPanel* value) override;
    void SetActive(bool value) override;
    void Loaded() override;
    void ReadDataBinary(TStream& stream) override;

    bool CustomTime() const { return customTime_; }
    void SetCustomTime(bool value);
    bool SnapToSeconds() const { return snapToSeconds_; }
    void SetSnapToSeconds(bool value);
    TClockGaugeStyle Style() const { return style_; }
    void SetStyle(TClockGaugeStyle value);
    // The fixed time while CustomTime, else the clock's current time.
    TDateTime Time() const;
    // Fixes the clock at value.
    void SetTime(TDateTime value);
    bool IsTimeStored() const { return customTime_; }

    // None: the local clock. Not owned.
    void SetClock(const IGaugeClock* clock) { clock_ = clock; }
    TTimer* Timer() const { return timer_.get(); }
    // Moves the hands to Time; the timer's tick.
    void UpdateTime();
    String FormatValueText(double value) const override;

private:
    void tick(TObject*) { UpdateTime(); }
    void updateTimer();

    bool customTime_ = false;
    bool snapToSeconds_ = true;
    TClockGaugeStyle style_ = cgsDecimal;
    TDateTime time_ = 0;
    const IGaugeClock* clock_ = nullptr;
    std::unique_ptr<TTimer> timer_;
};
