#pragma once
// Value ranges cut out of one axis: the axis closes up over each cut and a gap of GapSize pixels,
// marked by a zig-zag or straight band, stands in its place. The tool plugs into the axis' range,
// conversions, label walk and line, and into the chart's point drawing, marks and scrolling.
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "chart/core/ChartTools.h"
#include "platform/classes/Collection.h"

class TAxisBreaksTool;

enum TAxisBreakStyle { tabSmallZigZag, tabZigZag, tabLine, tabNone };
inline constexpr const char* TAxisBreakStyleNames[] = {"tabSmallZigZag", "tabZigZag", "tabLine", "tabNone"};
static_assert(std::size(TAxisBreakStyleNames) == tabNone + 1);

class TAxisBreak : public TCollectionItem {
    TV_CLASS(TAxisBreak, TCollectionItem)
public:
    explicit TAxisBreak(TCollection* collection) : TCollectionItem(collection) {}
    void Assign(TPersistent* source) override;

    TAxisBreakStyle AxisBreakStyle() const { return style_; }
    void SetAxisBreakStyle(TAxisBreakStyle value) { change(style_, value); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value) { change(enabled_, value); }
    double EndValue() const { return end_; }
    void SetEndValue(double value) { change(end_, value); }
    double StartValue() const { return start_; }
    void SetStartValue(double value) { change(start_, value); }
    // Enabled and not empty. The offsets, the label walk and texts, the axis line and the symbols
    // count live breaks only; the range cut, the inverse conversion, the marks and the point
    // drawing count every break, and scrolling every enabled one: stored charts were drawn so.
    bool Live() const { return enabled_ && end_ != start_; }
    TAxisBreaksTool* Tool() const;

private:
    template <class T>
    void change(T& field, T value)
    {
        if (AssignIfChanged(field, value)) Changed(false);
    }

    TAxisBreakStyle style_ = tabZigZag;
    bool enabled_ = true;
    double end_ = 0, start_ = 0;
};

class TAxisBreaks : public TOwnedCollection {
    TV_CLASS(TAxisBreaks, TOwnedCollection)
public:
    explicit TAxisBreaks(TAxisBreaksTool* tool = nullptr);
    TAxisBreak* Items(int index) const { return static_cast<TAxisBreak*>(TCollection::Items(index)); }
    // An enabled zig-zag break over start .. end.
    TAxisBreak* Add(double start, double end);
    TAxisBreaksTool* Tool() const { return tool_; }

protected:
    void Update(TCollectionItem* item) override;

private:
    TAxisBreaksTool* tool_;
};

class TAxisBreaksTool : public TZebCustomToolAxis {
    TV_CLASS(TAxisBreaksTool, TZebCustomToolAxis)
public:
    explicit TAxisBreaksTool(TComponent* owner);
    ~TAxisBreaksTool() override;
    void Assign(TPersistent* source) override;
    void SetAxis(TChartAxis* value) override;
    void SetParentChart(TCustomAxisPanel* value) override;
    void ChartDrawStage(TChartDrawStage stage) override;

    TAxisBreaks* Breaks() const { return breaks_.get(); }
    void SetBreaks(TAxisBreaks* value) { breaks_->Assign(value); }
    int GapSize() const { return gapSize_; }
    void SetGapSize(int value) { Change(gapSize_, value); }
    double ScaleAdjustment() const { return scaleAdjustment_; }
    void SetScaleAdjustment(double value) { scaleAdjustment_ = value; }

    // The break-aware conversions the tool installs on its axis.
    int ValueToPixel(const TChartAxis& axis, double value, bool horizontal) const;
    double PixelToValue(const TChartAxis& axis, int pixel) const;
    // The first break strictly holding value, else none: among the live breaks only, or among
    // all of them (the point drawing, which ignores Enabled).
    const TAxisBreak* BreakHolding(double value, bool liveOnly = true) const;

private:
    // Active with a live break: the offsets, the axis line and the symbols.
    bool working() const;
    // Active with any break: the inverse conversion and the point drawing, which ignore Enabled.
    bool cutting() const { return Active() && breaks_->Count() > 0; }
    bool rising(const TChartAxis& axis) const;
    int basePixel(const TChartAxis& axis, double value, bool horizontal) const;
    double baseValue(const TChartAxis& axis, int pixel) const;
    int offset(const TChartAxis& axis, double value, bool horizontal) const;
    double rangeCut(TChartAxis& axis) const;
    void moveLabelValue(TChartAxis& axis, double& value) const;
    void filterLabel(double value, String& text) const;
    void paintLine(TChartAxis& axis, int from, int to) const;
    void adjustScroll(TChartAxis* axis, double& min, double& max, bool allow) const;
    void drawSymbol(const TAxisBreak& item, int pixel);
    void hookAxis();
    void unhookAxis();
    void hookChart();
    void unhookChart(TCustomAxisPanel* chart);

    std::unique_ptr<TAxisBreaks> breaks_;
    int gapSize_ = 5;
    double scaleAdjustment_ = 0.0000001;
    // The conversions found on the axis when the tool hooked it.
    std::function<int(const TChartAxis&, double)> savedHoriz_, savedVert_;
    std::function<double(const TChartAxis&, int)> savedInverse_;
};

// Registers the axis breaks tool among the tool types (counted).
void StartAxisBreaksUnit();
void StopAxisBreaksUnit();
