#pragma once
// A picture frame around the whole chart panel: one vertical strip picture cut into four mitred
// sides, with an optional coloured band (the passe-partout) inside it. The tool can make room for
// it through the chart's margins, and gives the chart its own margins back when it stops.
#include <memory>

#include "chart/core/ChartTools.h"

class TRotateFilter;
class TZebPicture;

class TFrameTool : public TZebCustomTool {
    TV_CLASS(TFrameTool, TZebCustomTool)
public:
    explicit TFrameTool(TComponent* owner);
    ~TFrameTool() override;
    void Assign(TPersistent* source) override;
    void SetActive(bool value) override;
    void SetParentChart(TCustomAxisPanel* value) override;
    void ChartDrawStage(TChartDrawStage stage) override;
    void StyleChanged(TObject* sender) override;

    // ---- published ----
    // 1..7: a built-in strip; 0: the picture in Frame.
    int Style() const { return style_; }
    void SetStyle(int value);
    TZebPicture* Frame() const { return frame_.get(); }
    void SetFrame(TZebPicture* value);
    bool IsFrameStored() const { return style_ == 0; }
    // Pixels, bounded to +-MaxPixelCoordinate.
    int Size() const { return size_; }
    void SetSize(int value);
    int Paspartou() const { return paspartou_; }
    void SetPaspartou(int value);
    bool ResizeChart() const { return resizeChart_; }
    void SetResizeChart(bool value);

    // Whether the chart's margins are the tool's now.
    bool MarginsSet() const { return marginsSet_; }

private:
    void applyMargins();
    void restoreMargins(TCustomAxisPanel& chart);
    void drawFrame(TCustomAxisPanel& chart);

    int style_ = 1;
    std::unique_ptr<TZebPicture> frame_;
    std::unique_ptr<TRotateFilter> rotate_;
    int size_ = 16;
    int paspartou_ = 16;
    bool resizeChart_ = true;
    bool marginsSet_ = false;
    // The chart's margins and units before the tool first set them; none for a tool read with its
    // chart from a file, whose margins were the tool's already.
    struct Margins {
        int values[4];
        TZebUnits units;
    };
    std::unique_ptr<Margins> before_;
};
