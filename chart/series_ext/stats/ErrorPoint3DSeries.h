#pragma once
// 3-D points with an error interval in every direction, depth included: the left, right, top and
// bottom errors of the 2-D error point and a front and a back error along the depth axis, each
// drawn from the symbol outward at the point's own depth with a cross bar at its end.
#include <memory>

#include "chart/series_ext/grid3d/Point3DSeries.h"
#include "chart/series_ext/stats/ErrorPointSeries.h"

class TErrors3DFormat : public TErrorsFormat {
    TV_CLASS(TErrors3DFormat, TErrorsFormat)
public:
    explicit TErrors3DFormat(TChartSeries& series);
    ~TErrors3DFormat() override;
    void Assign(TPersistent* source) override;

    TZebPen* Front() const { return front_.get(); }
    void SetFront(TZebPen* value);
    TZebPen* Back() const { return back_.get(); }
    void SetBack(TZebPen* value);

private:
    std::unique_ptr<TZebPen> front_, back_;
};

class TErrors3D : public TErrorsBase {
    TV_CLASS(TErrors3D, TErrorsBase)
public:
    explicit TErrors3D(TChartSeries& series);
    ~TErrors3D() override;
    void Assign(TPersistent* source) override;

    TErrors3DFormat* Format() const { return format_.get(); }
    void SetFormat(TErrors3DFormat* value) { format_->Assign(value); }
    TChartValueList* Front() const { return front_; }
    void SetFront(TChartValueList* value);
    TChartValueList* Back() const { return back_; }
    void SetBack(TChartValueList* value);

private:
    std::unique_ptr<TErrors3DFormat> format_;
    // Owned by the series' value lists.
    TChartValueList* front_;
    TChartValueList* back_;
};

// The error lines' order in one point's drawing of the 3-D series: left before right, top before
// bottom, front before back.
struct TErrorDrawOrder3D {
    bool LeftFirst = true;
    bool TopFirst = false;
    bool FrontFirst = false;
};
TErrorDrawOrder3D ErrorDrawOrder3D(bool turned, int rotation, int elevation);

class TCustomErrorPoint3DSeries : public TPoint3DSeries {
    TV_CLASS(TCustomErrorPoint3DSeries, TPoint3DSeries)
public:
    explicit TCustomErrorPoint3DSeries(TComponent* owner);
    ~TCustomErrorPoint3DSeries() override;
    void Assign(TPersistent* source) override;

    TErrors3D* Errors() const { return errors_.get(); }
    void SetErrors(TErrors3D* value) { errors_->Assign(value); }
    int AddXYZErrors(double x, double y, double z, double left, double right, double top, double bottom,
                     double front, double back, const String& label = String(), TColor color = clAutomatic);

    void DrawPoint(int index) override;
    int HitTest(int x, int y) override;
    void MeasureHorizMargins(int& left, int& right) const override;
    void MeasureVertMargins(int& top, int& bottom) const override;
    void AddRandomPoints(int count, bool valuesOnly) override;

private:
    enum TSide { sLeft, sRight, sTop, sBottom, sFront, sBack };
    // A stem and its cross bar, in 3-D pixels.
    struct TErrorLine {
        TPoint3D from, to, barFrom, barTo;
    };
    bool errorLine(int index, TSide side, TErrorLine& line) const;
    TZebPen& sidePen(TSide side) const;
    TChartValueList& sideList(TSide side) const;
    void drawLine(int index, TSide side);

    std::unique_ptr<TErrors3D> errors_;
};

class TErrorPoint3DSeries : public TCustomErrorPoint3DSeries {
    TV_CLASS(TErrorPoint3DSeries, TCustomErrorPoint3DSeries)
public:
    using TCustomErrorPoint3DSeries::TCustomErrorPoint3DSeries;
};
