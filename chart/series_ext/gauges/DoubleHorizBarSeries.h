#pragma once
// Back-to-back horizontal bars, as in a population pyramid: this series is the right half; the
// left half is a twin horizontal bar series inside a sub-chart in the chart's left margin, its
// value axis running the other way. Both share the categories, labelled once in the middle.
#include "chart/series/HorizBarSeries.h"

class TSubChartTool;
class TInnerChart;

class TDoubleHorizBarSeries : public THorizBarSeries {
    TV_CLASS(TDoubleHorizBarSeries, THorizBarSeries)
public:
    explicit TDoubleHorizBarSeries(TComponent* owner);
    ~TDoubleHorizBarSeries() override;
    void Assign(TPersistent* source) override;

    // The chart's left margin while the series is active.
    int SplitSize() const { return splitSize_; }
    void SetSplitSize(int value);
    // Of the series' horizontal axis; the twin's runs the other way (False without a chart).
    bool InvertedHoriz() const;
    void SetInvertedHoriz(bool value);
    // Of both vertical axes (False without a chart).
    bool InvertedVert() const;
    void SetInvertedVert(bool value);

    // The left half, made with its sub-chart tool on first use.
    THorizBarSeries* GetTwin();
    // The sub-chart tool holding the twin; none before the twin exists.
    TSubChartTool* Tool() const { return tool_; }

    void SetParentChart(TCustomAxisPanel* value) override;
    void SetActive(bool value) override;
    void AdjustChartLayout() override;
    void PrepareDraw() override;
    void RemoveAllPoints() override;
    void RemovePoint(int index) override;
    void SetColorEachPoint(bool value) override;
    void CopyAppearance(TChartSeries* other) override;
    void ApplyGallery3D(bool view3D) override;
    void SetupGalleryPreview() override;
    void AddRandomPoints(int count, bool valuesOnly) override;
    void Loaded() override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TInnerChart* innerChart() const;
    void adopt(TSubChartTool* tool, THorizBarSeries* twin);
    void syncAxes();
    void syncLook();
    void layout();
    void blankLabel(TChartAxis* sender, TChartSeries* series, int valueIndex, String& labelText);

    int splitSize_ = 50;
    TSubChartTool* tool_ = nullptr;     // owned: made here or adopted from a chart file
    THorizBarSeries* twin_ = nullptr;   // a series of the tool's inner chart, freed with it
};
