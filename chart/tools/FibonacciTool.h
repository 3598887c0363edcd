#pragma once
// The technical-analysis construction between two points in axis values: a trend line and, per
// level ratio, an arc around the end point, a fan line from the start point or a horizontal
// retracement line, each optionally labelled with its ratio.
#include <array>
#include <memory>

#include "chart/core/ChartTools.h"
#include "platform/classes/Collection.h"

class TCanvas3D;
class TChartAxis;
class TFibonacciTool;
class TZebFont;

enum TFibonacciStyle { fsArc, fsFan, fsRetracement };
inline constexpr const char* TFibonacciStyleNames[] = {"fsArc", "fsFan", "fsRetracement"};
static_assert(std::size(TFibonacciStyleNames) == fsRetracement + 1);

// One level: its ratio in percent and the pen it is drawn with.
class TFibonacciItem : public TCollectionItem {
    TV_CLASS(TFibonacciItem, TCollectionItem)
public:
    explicit TFibonacciItem(TCollection* collection);
    ~TFibonacciItem() override;
    void Assign(TPersistent* source) override;

    TZebPen* Pen() const { return pen_.get(); }
    void SetPen(TZebPen* value);
    double Value() const { return value_; }
    void SetValue(double value);

private:
    void repaint();

    std::unique_ptr<TZebPen> pen_;
    double value_ = 0;
};

class TFibonacciLevels : public TOwnedCollection {
    TV_CLASS(TFibonacciLevels, TOwnedCollection)
public:
    explicit TFibonacciLevels(TFibonacciTool* tool = nullptr);
    TFibonacciTool* Tool() const { return tool_; }
    TFibonacciItem* Level(int index) const { return static_cast<TFibonacciItem*>(Items(index)); }
    TFibonacciItem* AddLevel(double value);

protected:
    void Update(TCollectionItem* item) override;

private:
    TFibonacciTool* tool_;
};

class TFibonacciTool : public TZebCustomToolSeries {
    TV_CLASS(TFibonacciTool, TZebCustomToolSeries)
public:
    // The ratios a new tool's levels start with, in this order.
    static constexpr std::array<double, 3> DefaultLevels{38.2, 50.0, 61.8};

    explicit TFibonacciTool(TComponent* owner);
    ~TFibonacciTool() override;
    void Assign(TPersistent* source) override;
    void SetSeries(TChartSeries* value) override;
    void ChartDrawStage(TChartDrawStage stage) override;

    // ---- published ----
    TFibonacciStyle DrawStyle() const { return drawStyle_; }
    void SetDrawStyle(TFibonacciStyle value) { Change(drawStyle_, value); }
    double StartX() const { return startX_; }
    void SetStartX(double value) { Change(startX_, value); }
    double StartY() const { return startY_; }
    void SetStartY(double value) { Change(startY_, value); }
    double EndX() const { return endX_; }
    void SetEndX(double value) { Change(endX_, value); }
    double EndY() const { return endY_; }
    void SetEndY(double value) { Change(endY_, value); }
    TFibonacciLevels* Levels() const { return levels_.get(); }
    void SetLevels(TFibonacciLevels* value);
    int LabelsAngle() const { return labelsAngle_; }
    void SetLabelsAngle(int value) { Change(labelsAngle_, value); }
    TZebFont* LabelsFont() const { return labelsFont_.get(); }
    void SetLabelsFont(TZebFont* value);
    bool ShowLabels() const { return showLabels_; }
    void SetShowLabels(bool value) { Change(showLabels_, value); }
    TZebPen* TrendPen() const { return trendPen_.get(); }
    void SetTrendPen(TZebPen* value);
    // Stored only when they differ from DefaultLevels.
    bool IsLevelsStored() const;

    // ---- geometry ----
    // The axes the points are in: the series' (or the chart's default ones).
    TChartAxis* HorizAxis() const;
    TChartAxis* VertAxis() const;
    TPoint ScreenPoint(double x, double y) const;
    // Where arcs are centred and fans start after the last drawing; (-1, -1) before.
    TPoint Anchor() const { return anchor_; }

protected:
    // "NoLevels": a tool without levels, which an empty stored collection could not tell.
    void DefineProperties(TFiler& filer) override;

private:
    void drawTrend(TCanvas3D& canvas);
    void drawLevels(TCanvas3D& canvas);
    void label(TCanvas3D& canvas, TPoint at, double value, bool rotated);

    TFibonacciStyle drawStyle_ = fsArc;
    double startX_ = 0, startY_ = 0, endX_ = 0, endY_ = 0;
    std::unique_ptr<TFibonacciLevels> levels_;
    int labelsAngle_ = 90;
    std::unique_ptr<TZebFont> labelsFont_;
    bool showLabels_ = true;
    std::unique_ptr<TZebPen> trendPen_;
    TPoint anchor_{-1, -1};
};
