/*
 * Shows several values out of 100 as concentric rings, where each ring is a separate donut series
 * placed in the gauge's chart. AddActivity creates a ring, records it in activities_, styles it
 * and then gives it its value; the gauge's own point methods work on that list of rings. The gauge
 * holds plain pointers to the rings and the centre text, so it asks for free notifications and
 * drops a pointer when Notification reports its component gone. When the gauge frees one itself,
 * it first takes it out of its own fields and cancels the notification.
 */
#include "chart/series_ext/gauges/ActivityGauge.h"

#include <algorithm>

#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ValueList.h"
#include "chart/series_ext/gauges/NumericGauge.h"
#include "chart/tools/AnnotationTool.h"
#include "platform/classes/Published.h"
#include "platform/rtl/Random.h"

namespace {


class TActivityGaugeClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TActivityGaugeSeriesEditor"; }
};

}  // namespace

TV_PUBLISHED(TActivityDonut)
{
    PropColor("BackColor", &TActivityDonut::BackColor, &TActivityDonut::SetBackColor, clSilver);
    PropColor("Color", &TActivityDonut::Color, &TActivityDonut::SetColor, clAutomatic);
    Prop("Value", &TActivityDonut::Value, &TActivityDonut::SetValue, 0.0);
}

TV_PUBLISHED_AS(TActivityGauge, TActivityGaugeClass)
{
    PropColor("BackColor", &TActivityGauge::BackColor, &TActivityGauge::SetBackColor, clSilver);
}

// ---- ring ----

TActivityDonut::TActivityDonut(TComponent* owner) : TDonutSeries(owner), backColor_(clSilver) {}

void TActivityDonut::Assign(TPersistent* source)
{
    TDonutSeries::Assign(source);
    if (auto* s = dynamic_cast<TActivityDonut*>(source)) {
        backColor_ = s->backColor_;
        color_ = s->color_;
        value_ = s->value_;
    }
}

// Pads with null points up to index, so a colour can be set before there is a value: on an empty
// ring, colouring point 1 appends two nulls first.
void TActivityDonut::colorPoint(int index, TColor color)
{
    while (Count() <= index) AppendNull();
    SetPointColor(index, color);
}

void TActivityDonut::SetBackColor(TColor value)
{
    // Runs even if the colour is unchanged, which SetValue relies on to colour a fresh point 0.
    colorPoint(0, value);
    Change(backColor_, value);
}

void TActivityDonut::SetColor(TColor value)
{
    colorPoint(1, value);
    Change(color_, value);
}

void TActivityDonut::SetValue(double value)
{
    RemoveAllPoints();
    // Values above 100 count as 100. A value of 30 gives point 0 the remaining 70 and point 1 the
    // 30; 120 gives 0 and 100.
    value_ = std::min(value, 100.0);
    AppendMainValue(100 - value_);
    AppendMainValue(value_);
    SetBackColor(backColor_);
    // The value's own colour too, which a fresh point would otherwise lose.
    if (color_ != clAutomatic) SetColor(color_);
}

// ---- gauge ----

TActivityGauge::TActivityGauge(TComponent* owner)
    // A marker's shape stores its font and transparency, which a plain annotation's leaves out.
    : TDonutSeries(owner), backColor_(clSilver), centerText_(new TNumericMarker(owner))
{
    // The text belongs to the gauge's owner, which may free it before the gauge; the notification
    // then clears centerText_.
    centerText_->FreeNotification(this);
    SetShowInLegend(false);
    centerText_->SetShowInEditor(false);
    centerText_->Shape()->SetTransparent(true);
    centerText_->SetPosition(ppCenter);
    centerText_->Shape()->Font()->SetSize(20);
}

TActivityGauge::~TActivityGauge() { release(); }

void TActivityGauge::BeforeDestruction()
{
    // Frees the parts while the gauge is still a complete object. The destructor calls release
    // again, which then finds an empty list and a null text and does nothing.
    release();
    TDonutSeries::BeforeDestruction();
}

void TActivityGauge::release()
{
    std::vector<TActivityDonut*> rings;
    // The list is emptied before the rings are freed, so nothing called during the freeing can
    // change the vector being walked.
    rings.swap(activities_);
    for (TActivityDonut* donut : rings) freeRing(donut);
    if (TAnnotationTool* text = centerText_) {
        centerText_ = nullptr;
        text->RemoveFreeNotification(this);
        TObject::Free(text);
    }
}

void TActivityGauge::freeRing(TActivityDonut* donut)
{
    if (!donut) return;
    // Without this, freeing the ring would call back into Notification.
    donut->RemoveFreeNotification(this);
    TObject::Free(donut);
}

void TActivityGauge::Notification(TComponent* component, TOperation operation)
{
    TDonutSeries::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == centerText_) centerText_ = nullptr;
    // Compares addresses, so a component that is not one of the rings removes nothing.
    activities_.erase(std::remove(activities_.begin(), activities_.end(), component), activities_.end());
}

void TActivityGauge::CopyAppearance(TChartSeries* other)
{
    if (auto* s = dynamic_cast<TActivityGauge*>(other)) backColor_ = s->backColor_;
    TDonutSeries::CopyAppearance(other);
    // A source without a hole, such as a plain pie, would leave no room for the centre text.
    if (DonutPercent() <= 0) SetDonutPercent(50);
}

void TActivityGauge::SetActive(bool value)
{
    // A call that comes back here while the gauge and its rings are being switched is ignored, so
    // it cannot recurse.
    if (settingActive_) return;
    settingActive_ = true;
    TDonutSeries::SetActive(value);
    for (TActivityDonut* donut : activities_) donut->SetActive(value);
    settingActive_ = false;
}

TAnnotationTool* TActivityGauge::CenterText()
{
    // The text joins the chart on the first request made once the gauge has one. The result is
    // null after the text has been freed.
    if (centerText_ && ParentChart()) centerText_->SetParentChart(ParentChart());
    return centerText_;
}

void TActivityGauge::SetBackColor(TColor value)
{
    Change(backColor_, value);
    // Without a chart the colour is just stored; rings added later get it from styleActivity.
    if (ParentChart())
        for (TActivityDonut* donut : activities_) donut->SetBackColor(value);
}

int TActivityGauge::AddActivity(const String& text, TColor color, double value)
{
    TCustomAxisPanel* chart = ParentChart();
    auto* donut = new TActivityDonut(chart);
    donut->SetShowInEditor(false);
    donut->SetShowInLegend(false);
    donut->SetParentChart(chart);
    donut->FreeNotification(this);
    // Must come before styleActivity, which takes the number of rings, the new one included, from
    // this list.
    activities_.push_back(donut);
    if (chart)
        for (int i = 1; i < chart->SeriesList().Count(); ++i)
            chart->SeriesList().GetSeriesAt(i)->SetShowInEditor(false);
    styleActivity(*donut, color);
    donut->SetTitle(text);
    // Comes after the styling because SetValue rebuilds both points and colours them from the
    // stored colours.
    donut->SetValue(value);
    if (chart) chart->Invalidate();
    return static_cast<int>(activities_.size()) - 1;
}

void TActivityGauge::styleActivity(TActivityDonut& donut, TColor color)
{
    donut.SetMultiPie(mpDisabled);
    donut.Marks().SetVisible(false);
    donut.Pen()->SetWidth(3);
    // The outline takes the background colour, or the gradient's start colour, so that it reads as
    // a gap between neighbouring rings.
    if (TCustomAxisPanel* chart = ParentChart())
        donut.Pen()->SetColor(chart->HasVisibleGradient() ? chart->Gradient()->StartColor() : chart->Color());
    donut.Shadow()->SetVisible(false);
    donut.SetColorEachPoint(false);
    const int n = static_cast<int>(activities_.size());
    TColor ring = color;
    // The palette counts from 0, so the first automatic ring takes colour 0. Without a chart the
    // colour stays automatic.
    if (color == clAutomatic && ParentChart()) ring = ParentChart()->PaletteColor(n - 1);
    donut.SetBackColor(backColor_);
    donut.SetColor(ring);
    if (n == 1)
        SetDonutPercent(50);
    else {
        // Spreads the holes of the rings after the first over the outer half, and does so again
        // for all of them on each addition. Two rings give k = 25 and a hole of 76 for ring 1;
        // three give k = 16 and holes of 67 and 83.
        const int k = 50 / n;
        for (int i = 1; i < n; ++i) activities_[static_cast<size_t>(i)]->SetDonutPercent(51 + i * k);
    }
}

void TActivityGauge::RemoveAllPoints()
{
    TDonutSeries::RemoveAllPoints();
    // The rings stand in for the gauge's points, so clearing the points frees them as well.
    std::vector<TActivityDonut*> rings;
    rings.swap(activities_);
    for (TActivityDonut* donut : rings) freeRing(donut);
}

void TActivityGauge::RemovePoint(int index)
{
    if (index < 0 || index >= static_cast<int>(activities_.size())) return;
    TActivityDonut* donut = activities_[static_cast<size_t>(index)];
    // Leaves the list before it is freed, and the rings after it move down by one, so indexes
    // returned earlier by AddActivity shift too.
    activities_.erase(activities_.begin() + index);
    freeRing(donut);
    if (ParentChart()) ParentChart()->Invalidate();
}

void TActivityGauge::PrepareDraw()
{
    TDonutSeries::PrepareDraw();
    if (ParentChart()) ParentChart()->SetView3D(false);
}

void TActivityGauge::AddRandomPoints(int count, bool valuesOnly)
{
    (void)valuesOnly;
    // Larger requests add nothing. Titles repeat after three: a fifth ring is "Phones" again.
    if (count > 5) return;
    static const char* const texts[] = {"Cars", "Phones", "Tables"};
    for (int i = 0; i < count; ++i) AddActivity(texts[i % 3], clAutomatic, 1 + Random(99));
}

void TActivityGauge::SetupGalleryPreview()
{
    TDonutSeries::SetupGalleryPreview();
    AddRandomPoints(3, false);
    if (ParentChart()) ParentChart()->SetEnabled(true);
}
