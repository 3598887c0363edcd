#pragma once
// Point series with an error interval in every direction: each point carries a left, right, top
// and bottom error, a distance in axis units, drawn as a line from the symbol's edge outward with
// a cross bar at its end. The error lists are value lists of the series, stored with its points.
#include <memory>

#include "chart/series/ErrorSeries.h"
#include "chart/series/LineSeries.h"

// The pens of the four error directions; a change repaints the series' chart.
class TErrorsFormat : public TPersistent {
    TV_CLASS(TErrorsFormat, TPersistent)
public:
    explicit TErrorsFormat(TChartSeries& series);
    ~TErrorsFormat() override;
    void Assign(TPersistent* source) override;

    TZebPen* Left() const { return left_.get(); }
    void SetLeft(TZebPen* value);
    TZebPen* Right() const { return right_.get(); }
    void SetRight(TZebPen* value);
    TZebPen* Top() const { return top_.get(); }
    void SetTop(TZebPen* value);
    TZebPen* Bottom() const { return bottom_.get(); }
    void SetBottom(TZebPen* value);

private:
    std::unique_ptr<TZebPen> left_, right_, top_, bottom_;
};

class TErrorsBase : public TPersistent {
    TV_CLASS(TErrorsBase, TPersistent)
public:
    explicit TErrorsBase(TChartSeries& series);
    void Assign(TPersistent* source) override;

    TChartSeries& Series() const { return series_; }
    TChartValueList* Left() const { return left_; }
    void SetLeft(TChartValueList* value);
    TChartValueList* Right() const { return right_; }
    void SetRight(TChartValueList* value);
    TChartValueList* Top() const { return top_; }
    void SetTop(TChartValueList* value);
    TChartValueList* Bottom() const { return bottom_; }
    void SetBottom(TChartValueList* value);
    // Each error line in the colour of its point.
    bool SeriesColor() const { return seriesColor_; }
    void SetSeriesColor(bool value);
    // Half length of the cross bars, in pixels or percent of the symbol's half sizes, bounded to
    // +-MaxPixelCoordinate; 0: the symbol's half sizes.
    int Size() const { return size_; }
    void SetSize(int value);
    TErrorWidthUnits SizeUnits() const { return sizeUnits_; }
    void SetSizeUnits(TErrorWidthUnits value);

    // The cross bars' half lengths for a symbol of the half sizes: across left/right lines
    // (vertical) and across top/bottom lines (horizontal).
    void CrossBarSizes(int horizSize, int vertSize, int& horizontal, int& vertical) const;

private:
    TChartSeries& series_;
    // Owned by the series' value lists.
    TChartValueList* left_;
    TChartValueList* right_;
    TChartValueList* top_;
    TChartValueList* bottom_;
    bool seriesColor_ = false;
    int size_ = 100;
    TErrorWidthUnits sizeUnits_ = ewuPercent;
};

class TErrors : public TErrorsBase {
    TV_CLASS(TErrors, TErrorsBase)
public:
    explicit TErrors(TChartSeries& series);
    ~TErrors() override;
    void Assign(TPersistent* source) override;

    TErrorsFormat* Format() const { return format_.get(); }
    void SetFormat(TErrorsFormat* value) { format_->Assign(value); }

private:
    std::unique_ptr<TErrorsFormat> format_;
};

// The error lines' order in one point's drawing: left before right, top before bottom.
struct TErrorDrawOrder {
    bool LeftFirst = true;
    bool TopFirst = false;
};
// The order for a view: flat or orthogonal charts draw left, then bottom and top; turned views by
// rotation and elevation (degrees, any turn).
TErrorDrawOrder ErrorDrawOrder(bool turned, int rotation, int elevation);

// The margins the outermost error lines of series need, when their pens show.
void WidenErrorHorizMargins(const TChartSeries& series, const TErrorsBase& errors, const TErrorsFormat& format,
                            int& left, int& right);
void WidenErrorVertMargins(const TChartSeries& series, const TErrorsBase& errors, const TErrorsFormat& format,
                           int& top, int& bottom);
// Sample errors after the sample points: a twentieth or so of each list's spread.
void AddRandomErrors(TChartSeries& series, TErrorsBase& errors);

class TCustomErrorPointSeries : public TPointSeries {
    TV_CLASS(TCustomErrorPointSeries, TPointSeries)
public:
    explicit TCustomErrorPointSeries(TComponent* owner);
    ~TCustomErrorPointSeries() override;
    void Assign(TPersistent* source) override;

    TErrors* Errors() const { return errors_.get(); }
    void SetErrors(TErrors* value) { errors_->Assign(value); }
    int AddXYErrors(double x, double y, double left, double right, double top, double bottom,
                    const String& label = String(), TColor color = clAutomatic);

    void DrawPoint(int index) override;
    int HitTest(int x, int y) override;
    void MeasureHorizMargins(int& left, int& right) const override;
    void MeasureVertMargins(int& top, int& bottom) const override;
    void AddRandomPoints(int count, bool valuesOnly) override;

private:
    enum TSide { sLeft, sRight, sTop, sBottom };
    struct TErrorLine {
        TPoint from, to, barFrom, barTo;
    };
    // The stem and cross bar of one side of point index; false when it draws nothing.
    bool errorLine(int index, TSide side, TErrorLine& line) const;
    TZebPen& sidePen(TSide side) const;
    void drawLine(int index, TSide side, int z);
    bool lineHit(int index, TSide side, TPoint click, int z) const;

    std::unique_ptr<TErrors> errors_;
};

class TErrorPointSeries : public TCustomErrorPointSeries {
    TV_CLASS(TErrorPointSeries, TCustomErrorPointSeries)
public:
    using TCustomErrorPointSeries::TCustomErrorPointSeries;
};
