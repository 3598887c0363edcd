#pragma once
// Impedances z = r + jx on a Smith chart: each point is drawn at its reflection coefficient
// (z - 1) / (z + 1) inside the unit circle, over the grid of constant-resistance circles (the
// horizontal axis' grid pen, labels and font) and constant-reactance arcs (the vertical axis').
#include "chart/series_ext/polar/PolarBase.h"

class TSmithSeries : public TCustomCircledSeries {
    TV_CLASS(TSmithSeries, TCustomCircledSeries)
public:
    explicit TSmithSeries(TComponent* owner);
    void Assign(TPersistent* source) override;

    // The axes' settings; without an axis the series pen, true and the marks font are read and
    // writes do nothing.
    TZebPen* CCirclePen() const;
    void SetCCirclePen(TZebPen* value);
    TZebPen* RCirclePen() const;
    void SetRCirclePen(TZebPen* value);
    bool CLabels() const;
    void SetCLabels(bool value);
    bool RLabels() const;
    void SetRLabels(bool value);
    TZebFont* CLabelsFont() const;
    void SetCLabelsFont(TZebFont* value);
    TZebFont* RLabelsFont() const;
    void SetRLabelsFont(TZebFont* value);
    const String& ImagSymbol() const { return imagSymbol_; }
    void SetImagSymbol(const String& value) { Change(imagSymbol_, value); }
    TChartValueList* ResistanceValues() const { return XValues(); }
    void SetResistanceValues(TChartValueList* value) { SetXValues(value); }
    TChartValueList* ReactanceValues() const { return YValues(); }
    void SetReactanceValues(TChartValueList* value) { SetYValues(value); }

    int AddPoint(double resistance, double reactance, const String& label = String(), TColor color = clAutomatic);
    // The screen point of z = r + jx on a circle of radii (rx, ry).
    TPoint SmithToScreen(int rx, int ry, double r, double x) const;
    int PointScreenX(int index) const override;
    int PointScreenY(int index) const override;
    int HitTest(int x, int y) override;
    void AddRandomPoints(int count, bool valuesOnly) override;
    void SetupGalleryPreview() override;

    void BeforeDrawPoints() override;
    void DrawPoint(int index) override;
    bool IsFirstOfClass() const;

private:
    void drawResistanceCircles();
    void drawReactanceArcs();
    void drawReactanceLabel(int x, int y, double value);

    String imagSymbol_ = "i";
    bool started_ = false;
    TPoint lastPoint_{};
};
