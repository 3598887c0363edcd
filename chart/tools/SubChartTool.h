#pragma once
// Small charts inside a chart. Each inner chart is a whole chart without a window: the host draws
// it into its own device at the end of every frame and hands it the mouse, keys and drags under
// the pointer, in host coordinates. An inner chart may be dragged and resized with the mouse.
#include <functional>
#include <vector>

#include "chart/core/Chart.h"
#include "chart/core/ChartTools.h"
#include "chart/tools/BoxGrip.h"
#include "platform/classes/Collection.h"

class TSubChart;
class TSubChartTool;

class TInnerChart : public TChart {
    TV_CLASS(TInnerChart, TChart)
public:
    explicit TInnerChart(TComponent* owner);
    void Assign(TPersistent* source) override;

    TSubChart* SubChart() const { return item_; }
    void SetSubChart(TSubChart* item) { item_ = item; }
    // The tool of its item; none for a free chart.
    TSubChartTool* Tool() const;

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    // A tool as parent: the tool's item that names this chart takes it.
    void SetParentComponent(TComponent* value) override;
    // Repaints the host chart (only while AutoRepaint is on); a free chart repaints itself.
    void Invalidate() override;
    void SetBounds(int left, int top, int width, int height) override;

    // The host's input, in the host's coordinates.
    void HostMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y);
    void HostKey(TToolKeyKind kind, Word& key, TShiftState shift, char keyChar);
    void HostDrag(TToolDragKind kind, TObject* other, bool& accept, TDragState state, int x, int y);

private:
    TSubChart* item_ = nullptr;
};

class TSubChart : public TCollectionItem {
    TV_CLASS(TSubChart, TCollectionItem)
public:
    explicit TSubChart(TCollection* collection);
    ~TSubChart() override;
    // From an item: its settings, bounds and chart; from a chart: that chart's settings.
    void Assign(TPersistent* source) override;

    TSubChartTool* Tool() const;
    bool AllowDrag() const { return allowDrag_; }
    void SetAllowDrag(bool value) { allowDrag_ = value; }
    bool AllowResize() const { return allowResize_; }
    void SetAllowResize(bool value) { allowResize_ = value; }
    // Made on first use while the tool was loading when the item was added.
    TInnerChart* Chart();
    bool HasChart() const { return chart_ != nullptr; }
    // Copies the chart's settings into the inner chart.
    void SetChart(TChart* value);
    // Of the chart; before the chart exists, of the stored rectangle (Left and Top move it, Width
    // and Height move its right and bottom).
    int Left();
    void SetLeft(int value);
    int Top();
    void SetTop(int value);
    int Width();
    void SetWidth(int value);
    int Height();
    void SetHeight(int value);
    // The rectangle kept for a chart not made yet.
    const TRect& StoredRect() const { return rect_; }
    const TNotifyEvent& OnDragged() const { return onDragged_; }
    void SetOnDragged(TNotifyEvent value) { onDragged_ = std::move(value); }
    const TNotifyEvent& OnDragging() const { return onDragging_; }
    void SetOnDragging(TNotifyEvent value) { onDragging_ = std::move(value); }
    const TNotifyEvent& OnResized() const { return onResized_; }
    void SetOnResized(TNotifyEvent value) { onResized_ = std::move(value); }
    const TNotifyEvent& OnResizing() const { return onResizing_; }
    void SetOnResizing(TNotifyEvent value) { onResizing_ = std::move(value); }

    // The side or corner within 3 pixels of (x, y); None elsewhere or outside.
    TBoxGrip EdgeAt(int x, int y);
    bool Dragging() const { return dragging_; }
    bool Resizing() const { return resizing_; }

protected:
    // "InnerChart": the chart as a component stream, after the bounds.
    void DefineProperties(TFiler& filer) override;

private:
    friend class TSubChartTool;
    friend class TInnerChart;
    void createChart();
    // Takes chart as its own, freeing another it held.
    void takeChart(TInnerChart* chart);
    void readChart(TFiler& filer, TStream& stream);
    void writeChart(TStream& stream);
    // One mouse event; true when the item took part.
    bool handleMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y);
    void resizeTo(int x, int y);

    bool allowDrag_ = false;
    bool allowResize_ = false;
    TInnerChart* chart_ = nullptr;  // owned by the host chart as a component, freed with the item
    TNotifyEvent onDragged_, onDragging_, onResized_, onResizing_;
    TPoint grab_{};
    bool dragging_ = false;
    bool resizing_ = false;
    TBoxGrip edge_ = TBoxGrip::None;
    TRect rect_{50, 50, 200, 150};
};

class TChartCollection : public TOwnedCollection {
    TV_CLASS(TChartCollection, TOwnedCollection)
public:
    explicit TChartCollection(TSubChartTool* tool = nullptr);
    TSubChartTool* Tool() const { return tool_; }
    // A new item whose chart has that name and, on a themed host, the theme's look.
    TInnerChart* AddSubChart(const String& name);
    // A new item whose chart copies chart (its series without points).
    TInnerChart* AddSubChartCopy(TCustomChart* chart);
    TSubChart* GetSubChart(int index) const { return static_cast<TSubChart*>(Items(index)); }

private:
    TSubChartTool* tool_;
};

using TSubChartEvent = TMethodEvent<void(TSubChartTool* Sender, TSubChart* Item)>;

class TSubChartTool : public TZebCustomTool {
    TV_CLASS(TSubChartTool, TZebCustomTool)
public:
    explicit TSubChartTool(TComponent* owner);
    ~TSubChartTool() override;
    void Assign(TPersistent* source) override;
    void Loaded() override;
    void SetParentChart(TCustomAxisPanel* value) override;
    void ChartDrawStage(TChartDrawStage stage) override;
    void HandleMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y) override;
    void HandleDrag(TToolDragKind kind, TObject* other, bool& accept, TDragState state, int x, int y) override;
    void HandleKey(TToolKeyKind kind, Word& key, TShiftState shift, char keyChar) override;

    TChartCollection* Charts() const { return charts_.get(); }
    void SetCharts(TChartCollection* value);
    // The host chart's cursor (crDefault without a host).
    TCursor Cursor() const;
    void SetCursor(TCursor value);
    // Set by the scroll pager for its overview chart.
    bool IsScroller() const { return isScroller_; }
    void SetIsScroller(bool value) { isScroller_ = value; }
    const TSubChartEvent& OnAdded() const { return onAdded_; }
    void SetOnAdded(TSubChartEvent value) { onAdded_ = std::move(value); }
    const TSubChartEvent& OnDeleting() const { return onDeleting_; }
    void SetOnDeleting(TSubChartEvent value) { onDeleting_ = std::move(value); }

    // Where item's chart is drawn on the host's device this frame.
    TRect DrawRect(TSubChart& item);
    // Inner charts that could not be read while loading, one message each (their items kept
    // empty charts); cleared when loading starts.
    const std::vector<String>& LoadErrors() const { return loadErrors_; }
    // Inner charts of items freed while loading, freed when loading ends.
    int PendingCount() const { return static_cast<int>(pending_.size()); }

    // Copies a theme template's look onto a new inner chart; set where the themes are linked in.
    static std::function<void(TCustomChart* target, TCustomChart* source)> CopyChartLook;

protected:
    void ReadState(TReader& reader) override;

private:
    friend class TSubChart;
    friend class TChartCollection;
    void keepPending(TInnerChart* chart) { pending_.push_back(chart); }
    void freePending();

    std::unique_ptr<TChartCollection> charts_;
    TSubChartEvent onAdded_, onDeleting_;
    bool isScroller_ = false;
    std::vector<TInnerChart*> pending_;
    std::vector<String> loadErrors_;
};
