#pragma once
// Roses and the clock on the polar frame. A rose draws each point as a petal from its angle to the
// next point's, optionally stacked on the roses before it; the wind rose names its angles by
// compass points; the clock shows the time with three hands and repaints itself every second.
#include <array>
#include <functional>
#include <iterator>
#include <memory>

#include "chart/core/ChartShapes.h"
#include "chart/series_ext/polar/PolarSeries.h"

class TTimer;

// Scoped: the form's modal results hold another mrNone.
enum class TMultiRose { mrNone, mrStacked };
inline constexpr const char* TMultiRoseNames[] = {"mrNone", "mrStacked"};
static_assert(std::size(TMultiRoseNames) == static_cast<int>(TMultiRose::mrStacked) + 1);

class TRoseSeries : public TPolarSeries {
    TV_CLASS(TRoseSeries, TPolarSeries)
public:
    explicit TRoseSeries(TComponent* owner);
    void Assign(TPersistent* source) override;

    // Shared by every rose of the chart.
    TMultiRose MultiRose() const { return multiRose_; }
    void SetMultiRose(TMultiRose value);
    int FirstRoseIndex = -1;
    std::array<TPoint, 4> Petal{};

    // The X or Y of the point at the angle of angleIndex with the value of valueIndex (stacked:
    // the running total up to this series, itself included when outer).
    int RosePoint(int angleIndex, int valueIndex, bool outer, bool wantX) const;
    double StackedValue(int angleIndex, int valueIndex, bool outer) const;
    void ComputePetal(int index);

    void PrepareDraw() override;
    int PointScreenX(int index) const override;
    int PointScreenY(int index) const override;
    double HighestX() override;
    double HighestY() override;
    int HitTest(int x, int y) override;
    void DrawPoint(int index) override;

private:
    template <class F>
    double sumOverRoses(F&& value);
    TMultiRose multiRose_ = TMultiRose::mrNone;
};

// A polar series the gallery keeps flat.
class TCustom2DPolarSeries : public TCustomPolarSeries {
    TV_CLASS(TCustom2DPolarSeries, TCustomPolarSeries)
public:
    using TCustomPolarSeries::TCustomPolarSeries;
    void SetupGalleryPreview() override;
    void ApplyGallery3D(bool view3D) override;
};

class TWindRoseSeries : public TCustom2DPolarSeries {
    TV_CLASS(TWindRoseSeries, TCustom2DPolarSeries)
public:
    explicit TWindRoseSeries(TComponent* owner);
    void Assign(TPersistent* source) override;

    bool MirrorAngles() const { return mirrorAngles_; }
    void SetMirrorAngles(bool value) { Change(mirrorAngles_, value); }
    bool MirrorLabels() const { return mirrorLabels_; }
    void SetMirrorLabels(bool value) { Change(mirrorLabels_, value); }

    double GetPointX(int index) const override;
    String GetAngleLabel(int index, double angle) const override;
    void ListGalleryStyles(const std::function<void(const String&)>& add) const override;
    void ApplyGalleryStyle(int index) override;
    void SetupGalleryPreview() override;

private:
    bool mirrorAngles_ = false;
    bool mirrorLabels_ = false;
};

// The compass point of an angle counting counter-clockwise from north; empty between points.
String CompassLabel(double angle);

class TClockSeries;

// One hand of the clock: an arrow whose head is Width by Height pixels, its body Arrow percent of
// the head's width, its tip at (1 + Size / 100) / 2 of the radius.
class TClockHand : public TZebCustomShapeBrushPen {
    TV_CLASS(TClockHand, TZebCustomShapeBrushPen)
public:
    explicit TClockHand(TClockSeries* clock = nullptr);
    void Assign(TPersistent* source) override;

    int Arrow() const { return arrow_; }
    void SetArrow(int value) { change(arrow_, value); }
    int Height() const { return height_; }
    void SetHeight(int value) { change(height_, value); }
    int Size() const { return size_; }
    void SetSize(int value) { change(size_, value); }
    int Width() const { return width_; }
    void SetWidth(int value) { change(width_, value); }

private:
    void change(int& field, int value);

    int arrow_ = 50;
    int height_ = 0;
    int size_ = 0;
    int width_ = 0;
    TClockSeries* clock_;
};

enum TClockSeriesStyle { cssDecimal, cssRoman };
inline constexpr const char* TClockSeriesStyleNames[] = {"cssDecimal", "cssRoman"};
static_assert(std::size(TClockSeriesStyleNames) == cssRoman + 1);

using TClockSeriesGetTimeEvent = TMethodEvent<void(TClockSeries* Sender, TDateTime& ATime)>;

// Where a clock reads the time; tests give a fixed one.
class IClockSource {
public:
    virtual ~IClockSource() = default;
    virtual TDateTime Now() const = 0;
};

class TClockSeries : public TCustom2DPolarSeries {
    TV_CLASS(TClockSeries, TCustom2DPolarSeries)
public:
    explicit TClockSeries(TComponent* owner);
    ~TClockSeries() override;
    void BeforeDestruction() override;
    void Assign(TPersistent* source) override;
    void CopyAppearance(TChartSeries* other) override;
    void SetActive(bool value) override;
    void SetParentChart(TCustomAxisPanel* value) override;

    TSeriesPointer* Center() const { return center_.get(); }
    void SetCenter(TSeriesPointer* value);
    bool CustomTime() const { return customTime_; }
    void SetCustomTime(bool value);
    TClockHand* Hours() const { return hours_.get(); }
    void SetHours(TClockHand* value) { hours_->Assign(value); }
    TClockHand* Minutes() const { return minutes_.get(); }
    void SetMinutes(TClockHand* value) { minutes_->Assign(value); }
    TClockHand* Seconds() const { return seconds_.get(); }
    void SetSeconds(TClockHand* value) { seconds_->Assign(value); }
    TZebPen* PenHours() const { return hours_->Pen(); }
    void SetPenHours(TZebPen* value) { hours_->SetPen(value); }
    TZebPen* PenMinutes() const { return minutes_->Pen(); }
    void SetPenMinutes(TZebPen* value) { minutes_->SetPen(value); }
    TZebPen* PenSeconds() const { return seconds_->Pen(); }
    void SetPenSeconds(TZebPen* value) { seconds_->SetPen(value); }
    TClockSeriesStyle Style() const { return style_; }
    void SetStyle(TClockSeriesStyle value) { Change(style_, value); }
    // The current time unless CustomTime (kept as the custom time to come); OnGetTime may change
    // what is shown.
    TDateTime Time() const;
    // Shows value from now on (CustomTime on).
    void SetTime(TDateTime value);
    bool IsTimeStored() const { return customTime_; }
    const TClockSeriesGetTimeEvent& OnGetTime() const { return onGetTime_; }
    void SetOnGetTime(TClockSeriesGetTimeEvent value) { onGetTime_ = std::move(value); }
    // None: the local clock. Not owned.
    void SetClockSource(const IClockSource* source) { source_ = source; }
    TTimer* Timer() const { return timer_.get(); }
    bool SavedAxisVisible = true;

    String GetAngleLabel(int index, double angle) const override;
    int GetPointCount() const override { return 1; }
    TColor GetLegendColor(int index) const override;
    String FormatLegendText(int index, TLegendTextStyle style) const override;
    int DefaultSampleCount() const override { return 1; }
    void AddRandomPoints(int count, bool valuesOnly) override;
    void SetupGalleryPreview() override;
    void BeforeDrawPoints() override;
    void DrawVisiblePoints() override;
    // Hand angles in degrees for a time: hours, minutes, seconds.
    static std::array<float, 3> HandAngles(TDateTime time);

private:
    void hideAxes();
    void tick(TObject*);
    void drawHand(TClockHand& hand, double angle);

    std::unique_ptr<TSeriesPointer> center_;
    bool customTime_ = false;
    std::unique_ptr<TClockHand> hours_, minutes_, seconds_;
    TClockSeriesGetTimeEvent onGetTime_;
    TClockSeriesStyle style_ = cssRoman;
    mutable TDateTime time_ = 0;  // the time last read while not custom
    const IClockSource* source_ = nullptr;
    std::unique_ptr<TTimer> timer_;
};
