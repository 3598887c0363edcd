#pragma once
// Distribution series drawn through the kernel-density function: TViolinSeries fills the density
// outline mirrored about a position on the horizontal axis; TBeeSwarmSeries counts the samples per
// pixel band of the value axis and draws one symbol per sample, a band's symbols side by side.
// The samples come from a data-source series (a box series lends its position too) or from a
// value list handed to Rebuild. The series' own points are the outline or the band counts; they
// are rebuilt when the source or the density options change, before a frame is drawn, never while
// it is drawn.
#include <vector>

#include "chart/series/CustomSeries.h"

class TKDEFunction;

class TViolinSeries : public TCustomSeries {
    TV_CLASS(TViolinSeries, TCustomSeries)
public:
    explicit TViolinSeries(TComponent* owner);
    void Assign(TPersistent* source) override;

    // Where the shape is centred on the horizontal axis.
    double Position() const { return position_; }
    void SetPosition(double value) { Change(position_, value); }
    // Made on first use, owned by the series.
    TKDEFunction* DensityFunction();

    // The points again from the data source's samples (after a density option changed).
    void RecalcFromSource();
    // The points from the samples; the list is left as it is.
    virtual void Rebuild(const TChartValueList& samples);

    void PrepareDraw() override;
    void DrawVisiblePoints() override;
    void ReloadFromSource(TChartSeries* source) override;
    int CopyPoint(TChartSeries* source, int index) override;
    void SourcePointDeleted(TChartSeries* source, int index) override;
    void RemoveAllPoints() override;
    void AddRandomPoints(int count, bool valuesOnly) override;
    int DefaultSampleCount() const override { return 11; }

protected:
    // The samples as a list of no series (the density function sorts its list's series), ascending.
    static void CopySamples(const TChartValueList& samples, TChartValueList& copy);
    // The source's box position, when the source is a box series.
    void adoptSourcePosition();
    TChartSeries* sourceSeries() const;
    // Replaces the points by the density function's output.
    void storePoints(bool skipEmpty);
    // The source changed: rebuilt before the next frame.
    void markStale();
    void requestRepaint();
    // Brush, transparency and pen of the shapes; the symbols of the points when shown.
    void prepareCanvas();

    bool stale_ = false;
    bool rebuilding_ = false;

private:
    double position_ = 0;
    TKDEFunction* density_ = nullptr;  // owned as a component
};

class TBeeSwarmSeries : public TViolinSeries {
    TV_CLASS(TBeeSwarmSeries, TViolinSeries)
public:
    explicit TBeeSwarmSeries(TComponent* owner);

    // Symbol pitch in pixels.
    int SymbolPitch() const;
    // Bands over the samples' pixel extent on the vertical axis, one symbol pitch each.
    int BandCount(double lowest, double highest) const;
    void Rebuild(const TChartValueList& samples) override;
    void PrepareDraw() override;
    void DrawVisiblePoints() override;
    void AddRandomPoints(int count, bool valuesOnly) override;
    int DefaultSampleCount() const override { return 30; }

private:
    // Counts the kept samples per band at the vertical axis' present scale.
    void cut();

    // The samples, ascending, and the band count the points were cut with.
    TChartValueList samples_{nullptr};
    int bands_ = -1;
};
