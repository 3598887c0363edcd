/*
 * Draws gradient bars and, above them, peak markers held in a second, internal point series. Data
 * moves in one direction: the timer only asks the chart to repaint, PrepareDraw then calls
 * UpdatePeaks, and that compares each bar with its stored peak and raises, keeps or lowers the
 * peak. BeforeDrawPoints afterwards fits the marker width to the bars. The peak series shares the
 * bars' chart and active state, so both setters pass their value on to it and then let updateTimer
 * decide again whether repaints are needed.
 */
#include "chart/series_ext/gauges/EqualizerSeries.h"

#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/AxisPens.h"
#include "chart/core/Legend.h"
#include "chart/core/OwnedSeries.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ValueList.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/Published.h"
#include "platform/forms/ExtCtrls.h"

namespace {

class TEqualizerSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TEqualizerSeriesEditor"; }
};

}  // namespace

TV_PUBLISHED_AS(TEqualizerSeries, TEqualizerSeriesClass)
{
    // The last argument is the published default and has to agree with the state a new object
    // starts in, because a property missing from a stream is taken to have its default.
    Prop("DegradeHigh", &TEqualizerSeries::DegradeHigh, &TEqualizerSeries::SetDegradeHigh, false);
    Prop("DegradeInterval", &TEqualizerSeries::DegradeInterval, &TEqualizerSeries::SetDegradeInterval, 500);
    Prop("DownStep", &TEqualizerSeries::DownStep, &TEqualizerSeries::SetDownStep, 0.0);
    Prop("GradientRelative", &TEqualizerSeries::GradientRelative, &TEqualizerSeries::SetGradientRelative, true);
}

TEqualizerSeries::TEqualizerSeries(TComponent* owner) : TBarSeries(owner), timer_(std::make_unique<TTimer>(nullptr))
{
    SetGradientRelative(true);
    Pen()->InitVisible(false);
    Brush()->Gradient()->InitVisible(true);
    Marks().InitVisible(false);
    // Stays off until updateTimer finds a reason to run it; a new series has no chart to repaint.
    timer_->SetEnabled(false);
    timer_->SetInterval(static_cast<Cardinal>(degradeInterval_));
    timer_->SetOnTimer(TNotifyEvent(this, &TEqualizerSeries::tick));
}

TEqualizerSeries::~TEqualizerSeries() = default;

void TEqualizerSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TEqualizerSeries*>(source)) {
        // The two setters are used because the timer depends on these values; the step is only
        // read during UpdatePeaks and can be copied directly.
        SetDegradeInterval(s->degradeInterval_);
        downStep_ = s->downStep_;
        SetDegradeHigh(s->degradeHigh_);
    }
    TBarSeries::Assign(source);
}

void TEqualizerSeries::BeforeDestruction()
{
    timer_->SetEnabled(false);
    if (TPointSeries* peaks = highMarker_) {
        // The pointer is cleared before the peaks are freed, so nothing called during the free can
        // reach a half-destroyed series through it. With the pointer gone, the free notification
        // has no more work to do and is removed.
        highMarker_ = nullptr;
        peaks->RemoveFreeNotification(this);
        TObject::Free(peaks);
    }
    TBarSeries::BeforeDestruction();
}

void TEqualizerSeries::Notification(TComponent* component, TOperation operation)
{
    TBarSeries::Notification(component, operation);
    // When the peaks are freed from elsewhere, dropping the pointer makes HighMarker build a new
    // series on its next call.
    if (operation == opRemove && component == highMarker_) highMarker_ = nullptr;
}

TPointSeries* TEqualizerSeries::HighMarker()
{
    if (!highMarker_) {
        highMarker_ = new TPointSeries(this);
        highMarker_->FreeNotification(this);
        highMarker_->SetTitle("HiMarker");
        HideOwnedSeries(*highMarker_);
        highMarker_->SetActive(Active());
        highMarker_->SetSeriesColor(Brush()->Gradient()->StartColor());
        TSeriesPointer& pointer = *highMarker_->Pointer();
        pointer.SetExactCentre(false);
        pointer.SetVertSize(2);
        // A first estimate, kept at 1 pixel or more because no bar may have been laid out yet.
        // BeforeDrawPoints measures it again for every frame.
        pointer.SetHorizSize(std::max(1, BarBounds.Width() / 2));
        pointer.Pen()->SetVisible(false);
        highMarker_->Marks().SetVisible(false);
    }
    return highMarker_;
}

void TEqualizerSeries::updateTimer()
{
    timer_->SetEnabled(degradeHigh_ && Active() && ParentChart() && !IsDestroying());
}

void TEqualizerSeries::tick(TObject*)
{
    if (TCustomAxisPanel* chart = ParentChart()) chart->Invalidate();
}

void TEqualizerSeries::SetDegradeHigh(bool value)
{
    degradeHigh_ = value;
    updateTimer();
}

void TEqualizerSeries::SetDegradeInterval(int value)
{
    // The field keeps the value as given and only the timer's copy is limited: cast to an unsigned
    // Cardinal, -1 would become an interval of over four billion milliseconds.
    degradeInterval_ = value;
    timer_->SetInterval(static_cast<Cardinal>(std::max(value, 0)));
}

void TEqualizerSeries::SetParentChart(TCustomAxisPanel* value)
{
    TBarSeries::SetParentChart(value);
    // Flat before the first frame: switched during a frame, the frame is half 3-D (its clip
    // projected, its bars flat) and stays on screen, as the change came while it was drawn.
    if (value && value->View3D() && !IsLoading()) value->SetView3D(false);
    // Only an automatic legend is switched to values; a style chosen by the user stays.
    if (value && !IsDestroying())
        if (auto* chart = dynamic_cast<TCustomChart*>(value); chart && chart->Legend()->LegendStyle() == lsAuto)
            chart->Legend()->SetLegendStyle(lsValues);
    // The peaks join the chart now, not while the chart walks its series to draw them.
    if (!IsDestroying() && (value || highMarker_)) HighMarker()->SetParentChart(value);
    // Without a chart no repaint can be asked for.
    updateTimer();
}

void TEqualizerSeries::SetActive(bool value)
{
    // The base class goes first because updateTimer reads Active().
    TBarSeries::SetActive(value);
    // The peaks are part of the equalizer: hidden with it, out of the axes' range with it.
    if (highMarker_) highMarker_->SetActive(value);
    updateTimer();
}

void TEqualizerSeries::UpdatePeaks()
{
    TPointSeries& peaks = *HighMarker();
    const int n = Count();
    // Peaks start again at the bars' own heights when the number of points changed or the first X
    // moved, since old peaks would then belong to other bars. Otherwise they are adjusted in
    // place.
    if (n != peakCount_ || peaks.Count() != n || (n > 0 && peaks.XValues()->ValueAt(0) != XValues()->ValueAt(0))) {
        peaks.RemoveAllPoints();
        for (int i = 0; i < n; ++i) peaks.InsertXY(XValues()->ValueAt(i), YValues()->ValueAt(i));
    } else {
        TChartValueList& p = *peaks.YValues();
        for (int i = 0; i < n; ++i) {
            const double y = YValues()->ValueAt(i);
            double peak = p.ValueAt(i);
            // With a peak of 80 and a step of 5, a bar at 60 lets the peak fall to 75, while a bar
            // at 78 stops it at 78. With the default step of 0 the peak holds until a higher bar
            // lifts it.
            if (degradeHigh_) peak = y <= peak - downStep_ ? peak - downStep_ : y;
            if (peak < y) peak = y;
            if (peak != p.ValueAt(i)) p.SetValueAt(i, peak);
        }
    }
    peakCount_ = peaks.Count();
}

void TEqualizerSeries::PrepareDraw()
{
    TBarSeries::PrepareDraw();
    // Repeated for each frame, as 3-D may have been turned on after the series joined the chart.
    if (TCustomAxisPanel* chart = ParentChart()) chart->SetView3D(false);
    UpdatePeaks();
}

void TEqualizerSeries::BeforeDrawPoints()
{
    TBarSeries::BeforeDrawPoints();
    // The first bar's width serves for all the markers; an empty series has no bar 0 to measure.
    if (Count() > 0) HighMarker()->Pointer()->SetHorizSize(std::max(1, ComputeBarRect(0).Width() / 2));
}

void TEqualizerSeries::SetupGalleryPreview()
{
    TBarSeries::SetupGalleryPreview();
    FillWithSamples(5);
    TPointSeries& peaks = *HighMarker();
    peaks.Pointer()->Pen()->SetColor(clSilver);
    peaks.Pointer()->Pen()->SetVisible(true);
    // No count equals -1, so UpdatePeaks reloads the peaks from the new samples instead of keeping
    // higher ones left from earlier data.
    peakCount_ = -1;
    UpdatePeaks();
    if (ParentChart() && GetHorizAxis()) GetHorizAxis()->Grid()->SetVisible(false);
}
