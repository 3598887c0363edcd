/*
 * Drives a circular dial from the time of day. The constructor sets up a scale from 1 to 13 over a
 * full turn and three hands, which UpdateTime later finds by index: hours, minutes, seconds. Each
 * timer tick runs UpdateTime, which reads Time, converts it to units of the hour scale and moves
 * the hands. updateTimer decides whether the timer runs, so a change of the active state, the
 * parent chart or the fixed-time flag has to be followed by a call to it.
 */
#include "chart/series_ext/gauges/ClockGauge.h"

#include <cmath>

#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/series_ext/gauges/GaugeHelpers_p.h"
#include "platform/classes/Published.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/rtl/MathUtils.h"

namespace {

class TClockGaugeClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    // The circular page edits clocks too: it shows their style and snapping instead of the angles.
    String EditorFormClassName() const override { return "TCircularGaugeEditor"; }
};

void StyleHand(TGaugeHand& hand)
{
    hand.Gradient()->SetStartColor(Rgb(0, 0, 128));
    hand.Gradient()->SetMidColor(clNone);
    hand.Gradient()->SetEndColor(clBlack);
    hand.Pen()->SetVisible(false);
    hand.Shadow()->SetColor(Rgb(192, 192, 192));
    hand.Shadow()->SetSize(2);
}

}  // namespace

TV_PUBLISHED_AS(TClockGauge, TClockGaugeClass)
{
    Prop("CustomTime", &TClockGauge::CustomTime, &TClockGauge::SetCustomTime, false);
    // The defaults from here on repeat what the constructor sets. Change both together, or a value
    // equal to the declared default would be left out of a store and come back different.
    Prop("Maximum", &TClockGauge::Maximum, &TClockGauge::SetMaximum, 13.0);
    Prop("Minimum", &TClockGauge::Minimum, &TClockGauge::SetMinimumProp, 1.0);
    Prop("RotateLabels", &TClockGauge::RotateLabels, &TClockGauge::SetRotateLabels, false);
    Prop("RotationAngle", &TClockGauge::RotationAngle, &TClockGauge::SetRotationAngle, 210.0);
    Prop("SnapToSeconds", &TClockGauge::SnapToSeconds, &TClockGauge::SetSnapToSeconds, true);
    // The declared default is the constructed style, so that either style survives a store.
    PropEnum("Style", &TClockGauge::Style, &TClockGauge::SetStyle, cgsDecimal, TClockGaugeStyleNames);
    // Stored only while the time is fixed: reading it goes through SetTime, which fixes the clock,
    // so a stored running clock would come back stopped.
    Prop("Time", &TClockGauge::Time, &TClockGauge::SetTime).Stored(&TClockGauge::IsTimeStored);
    Prop("TotalAngle", &TClockGauge::TotalAngle, &TClockGauge::SetTotalAngle, 360.0);
}

TClockGauge::TClockGauge(TComponent* owner) : TCircularGauge(owner), timer_(std::make_unique<TTimer>(nullptr))
{
    NoPreviewAnimation = true;
    Face()->SetVisible(false);
    EndPoint()->InitVisible(false);
    Center()->Gradient()->InitDirection(gdRadial);
    Center()->SetSymbolSize(8);
    TGaugeHand& hours = *FirstHand();
    hours.SetDistance(20);
    hours.SetOffset(60);
    StyleHand(hours);
    StyleHand(*Hands()->AddHand(0)->Format());
    TGaugeHand& seconds = *Hands()->AddHand(0)->Format();
    seconds.SetStyle(psTriangle);
    seconds.SetSymbolSize(2);
    StyleHand(seconds);
    SetTotalAngle(360);
    SetRotationAngle(210);
    SetRotateLabels(false);
    // From 1 to 13 is twelve units over 360 degrees, so one hour takes 30 degrees.
    SetMinimum(1);
    SetMaximum(13);
    Ranges()->Clear();
    timer_->SetInterval(1000);
    timer_->SetOnTimer(TNotifyEvent(this, &TClockGauge::tick));
    timer_->SetEnabled(false);
    UpdateTime();
}

TClockGauge::~TClockGauge() = default;

void TClockGauge::BeforeDestruction()
{
    // Stopped first, so that no tick moves hands that are being torn down; updateTimer tests
    // IsDestroying and cannot start it again.
    timer_->SetEnabled(false);
    TCircularGauge::BeforeDestruction();
}

void TClockGauge::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TClockGauge*>(source)) {
        customTime_ = s->customTime_;
        snapToSeconds_ = s->snapToSeconds_;
        timer_->SetInterval(snapToSeconds_ ? 1000 : 50);
        style_ = s->style_;
        time_ = s->time_;
    }
    TCircularGauge::Assign(source);
    updateTimer();
}

// No other method here turns the timer on. It needs an active clock on a chart, no fixed time and
// no destruction under way.
void TClockGauge::updateTimer() { timer_->SetEnabled(Active() && !customTime_ && ParentChart() && !IsDestroying()); }

void TClockGauge::SetParentChart(TCustomAxisPanel* value)
{
    TCircularGauge::SetParentChart(value);
    // Skipped while loading, so that these presets do not replace axis settings read from the
    // chart file.
    if (value && !IsLoading() && !IsDestroying())
        if (TChartAxis* axis = ScaleAxis()) {
            // Four minor ticks cut each hour step into five parts, one for each minute.
            axis->SetMinorTickCount(4);
            axis->SetIncrement(1);
            axis->LabelsFont()->SetColor(clBlack);
        }
    // No tick reaches a clock without a chart.
    updateTimer();
}

void TClockGauge::SetActive(bool value)
{
    TCircularGauge::SetActive(value);
    updateTimer();
}

void TClockGauge::Loaded()
{
    TCircularGauge::Loaded();
    UpdateTime();
}

// Points that follow a chart file's components are read after Loaded: the clock shows its time over
// them as loading does, or a clock read with no point would show 0 until its first tick.
void TClockGauge::ReadDataBinary(TStream& stream)
{
    TCircularGauge::ReadDataBinary(stream);
    // While loading is still under way, Loaded makes this call later.
    if (!IsLoading()) UpdateTime();
}

void TClockGauge::SetCustomTime(bool value)
{
    Change(customTime_, value);
    updateTimer();
}

void TClockGauge::SetSnapToSeconds(bool value)
{
    if (snapToSeconds_ == value) return;
    Change(snapToSeconds_, value);
    timer_->SetInterval(value ? 1000 : 50);
}

void TClockGauge::SetStyle(TClockGaugeStyle value)
{
    if (AssignIfChanged(style_, value)) InvalidateChart();
}

TDateTime TClockGauge::Time() const
{
    if (customTime_) return time_;
    return clock_ ? clock_->Now() : ::Now();
}

void TClockGauge::SetTime(TDateTime value)
{
    // The flag and time_ must both be set before UpdateTime, which reads them back through Time.
    customTime_ = true;
    updateTimer();
    time_ = value;
    UpdateTime();
    InvalidateChart();
}

void TClockGauge::UpdateTime()
{
    timer_->SetEnabled(false);
    Word h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(Time(), h, m, s, ms);
    // Minutes with their fraction, so the hands creep between marks. At 3:30:30 this is 30.5,
    // which puts the hour hand at about 3.508 and the minute hand at 30.5 * 12 / 60 = 6.1.
    const float a = static_cast<float>(m + s / 60.0);
    SetValue(h + a / 60.0);
    TGaugeHands& hands = *Hands();
    if (hands.Count() > 0) hands.Hand(0)->SetValue(Value());
    if (hands.Count() > 1) hands.Hand(1)->SetValue(a * 12.0 / 60);
    // Dropping the milliseconds makes the second hand jump from second to second; otherwise 30.5
    // seconds gives 6.1 instead of 6.
    if (snapToSeconds_) ms = 0;
    if (hands.Count() > 2) hands.Hand(2)->SetValue((s + ms / 1000.0) * 12 / 60);
    updateTimer();
}

String TClockGauge::FormatValueText(double value) const
{
    static const char* const roman[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    const int n = RoundHalfEven(value);
    // Roman numerals exist for the twelve hours only; other values keep their digits.
    if (style_ == cgsRoman && n >= 1 && n <= 12) return roman[n - 1];
    return TCircularGauge::FormatValueText(value);
}
