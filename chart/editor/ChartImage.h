#pragma once
// A whole chart as a picture: any picture property or picture dialog loads, shows and saves a
// chart file as if it were an image.
#include "platform/classes/Object.h"
#include "platform/graphics/Graphic.h"

class TChart;

class TChartImage : public TGraphic {
    TV_CLASS(TChartImage, TGraphic)
public:
    TChartImage();
    ~TChartImage() override;
    // From another chart picture that has a chart: this picture's chart takes its settings.
    void Assign(TPersistent* source) override;

    // Made on first read (owned, unbuffered); a chart given here stays its owner's, and the
    // picture is empty again once its owner frees it.
    TChart* Chart();
    void SetChart(TChart* value);
    bool HasChart() const { return chart_ != nullptr; }

    bool Empty() const override { return chart_ == nullptr; }
    int Width() const override;
    int Height() const override;
    void SetWidth(int w) override;
    void SetHeight(int h) override;
    // On: the chart's colour becomes none (transparent); off leaves the colour as it is.
    void SetTransparent(bool t) override;
    // A chart stream with its points; a damaged one throws, naming what is wrong, and leaves the
    // picture as it was.
    void LoadFromStream(TStream& stream) override;
    // The chart with its points, in binary form.
    void SaveToStream(TStream& stream) override;
    // Filled white, then the chart drawn into rect.
    void Draw(TCanvas& canvas, const TRect& rect) override;

private:
    class Watch;
    TChart* chart_ = nullptr;
    bool ownsChart_ = true;
    // Told when a lent chart is freed (a picture is no component, so it cannot be told itself).
    TOwnedPtr<Watch> watch_;
};
