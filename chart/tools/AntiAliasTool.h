#pragma once
// Makes a chart draw through an anti-aliasing canvas of its own, smoothing on or off, and filters
// the chart's finished picture after every drawing. The canvas is also a canvas class by itself.
#include <memory>

#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/core/ChartTools.h"

class TAntiAliasTool;
class TFilterItems;

class TAntiAliasCanvas : public TGDIPlusCanvas {
    TV_CLASS(TAntiAliasCanvas, TGDIPlusCanvas)
public:
    explicit TAntiAliasCanvas(TAntiAliasTool* tool = nullptr) : tool_(tool) {}
    ~TAntiAliasCanvas() override;

    String GetDescription() const override { return "Antialias"; }
    String GetEditorClassName() const override { return "TAntiAliasEditor"; }

    bool AntiAliasOff() const { return antiAliasOff_; }
    void SetAntiAliasOff(bool value);
    TAntiAliasTool* Tool() const { return tool_; }

private:
    friend class TAntiAliasTool;
    TAntiAliasTool* tool_;
    bool antiAliasOff_ = false;
};

class TAntiAliasTool : public TZebCustomTool {
    TV_CLASS(TAntiAliasTool, TZebCustomTool)
public:
    explicit TAntiAliasTool(TComponent* owner);
    ~TAntiAliasTool() override;
    void Assign(TPersistent* source) override;
    void SetActive(bool value) override;
    void SetParentChart(TCustomAxisPanel* value) override;
    void ChartDrawStage(TChartDrawStage stage) override;

    bool AntiAlias() const;
    void SetAntiAlias(bool value);
    TFilterItems* Filters() const { return filters_.get(); }
    void SetFilters(TFilterItems* value);
    // The tool's canvas: on the chart once attached, else the tool's own; null before first use.
    TAntiAliasCanvas* Canvas() const { return canvas_; }

protected:
    void DefineProperties(TFiler& filer) override;

private:
    friend class TAntiAliasCanvas;
    // Puts the tool's canvas on the chart when the tool is active and the chart draws otherwise.
    void attach();
    bool canvasInUse() const;

    TAntiAliasCanvas* canvas_ = nullptr;
    std::unique_ptr<TFilterItems> filters_;
};
