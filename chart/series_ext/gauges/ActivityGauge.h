#pragma once
// Activities as concentric rings: each ring a donut of a value out of 100 over a back colour,
// added to the gauge's chart, with a text annotation in the centre.
#include <memory>
#include <vector>

#include "chart/series/PieSeries.h"

class TAnnotationTool;

class TActivityDonut : public TDonutSeries {
    TV_CLASS(TActivityDonut, TDonutSeries)
public:
    explicit TActivityDonut(TComponent* owner);
    void Assign(TPersistent* source) override;

    TColor BackColor() const { return backColor_; }
    void SetBackColor(TColor value);
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    // Out of 100: point 0 is the rest in BackColor, point 1 the value in Color.
    double Value() const { return value_; }
    void SetValue(double value);

private:
    void colorPoint(int index, TColor color);

    TColor backColor_;
    TColor color_ = clAutomatic;
    double value_ = 0;
};

class TActivityGauge : public TDonutSeries {
    TV_CLASS(TActivityGauge, TDonutSeries)
public:
    explicit TActivityGauge(TComponent* owner);
    ~TActivityGauge() override;
    void BeforeDestruction() override;
    void CopyAppearance(TChartSeries* other) override;
    void SetActive(bool value) override;

    const std::vector<TActivityDonut*>& ActivityValues() const { return activities_; }
    // Returns the new activity's index; its ring shows value in color with text as its title.
    int AddActivity(const String& text, TColor color, double value);
    TColor BackColor() const { return backColor_; }
    void SetBackColor(TColor value);
    // Drawn by the chart as one of its tools, hidden from the editor.
    TAnnotationTool* CenterText();

    void RemoveAllPoints() override;
    // Takes the activity out and frees its ring.
    void RemovePoint(int index) override;
    void PrepareDraw() override;
    void AddRandomPoints(int count, bool valuesOnly) override;
    void SetupGalleryPreview() override;
    int DefaultSampleCount() const override { return 5; }
    void Notification(TComponent* component, TOperation operation) override;

private:
    void styleActivity(TActivityDonut& donut, TColor color);
    void freeRing(TActivityDonut* donut);
    // Frees the rings and the centre text.
    void release();

    std::vector<TActivityDonut*> activities_;
    TColor backColor_;
    // Owned by the gauge's owner, freed with the gauge.
    TAnnotationTool* centerText_ = nullptr;
    bool settingActive_ = false;
};
