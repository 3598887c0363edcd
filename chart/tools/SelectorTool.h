#pragma once
// Picks a part of the chart with the mouse (an annotation, the legend, a title, an axis, a series,
// its marks, the back wall or the chart itself) and marks it with square handles; shapes can then
// be dragged, and the chart control resized from its bottom-right corner.
#include <vector>

#include "chart/core/ChartEvents.h"
#include "chart/core/ChartTools.h"

class TAnnotationTool;
class TChartWall;
class TZebCustomShapePosition;

class TSelectorTool : public TZebCustomTool, public IChartEventListener {
    TV_CLASS(TSelectorTool, TZebCustomTool)
public:
    // A press this close (pixels, both ways) to the control's bottom-right corner resizes it.
    static constexpr int ResizeCorner = 8;
    // A shape follows the mouse once it is this many pixels off. Pixels are the chart's client
    // pixels, the unit it draws and hears the mouse in: on a scaled screen they grow with the
    // scale, as the handles do.
    static constexpr int DragThreshold = 3;

    explicit TSelectorTool(TComponent* owner);
    ~TSelectorTool() override;
    void BeforeDestruction() override;
    void Assign(TPersistent* source) override;
    // Listens to the new chart's events instead of the old one's.
    void SetParentChart(TCustomAxisPanel* value) override;
    void ChartDrawStage(TChartDrawStage stage) override;
    void HandleMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y) override;
    void HandleChartEvent(TZebEvent& event) override;

    // ---- published ----
    bool AllowDrag() const { return allowDrag_; }
    void SetAllowDrag(bool value) { allowDrag_ = value; }
    bool AllowResizeChart() const { return allowResizeChart_; }
    void SetAllowResizeChart(bool value) { allowResizeChart_ = value; }
    // Over selectable parts; 0 leaves the chart's cursor alone.
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor value) { cursor_ = value; }
    // Half the side of a handle square, in pixels.
    // Pixels, bounded to +-MaxPixelCoordinate.
    int HandleSize() const { return handleSize_; }
    void SetHandleSize(int value);
    const TNotifyEvent& OnDragged() const { return onDragged_; }
    void SetOnDragged(TNotifyEvent value) { onDragged_ = std::move(value); }
    const TNotifyEvent& OnDragging() const { return onDragging_; }
    void SetOnDragging(TNotifyEvent value) { onDragging_ = std::move(value); }
    const TNotifyEvent& OnResized() const { return onResized_; }
    void SetOnResized(TNotifyEvent value) { onResized_ = std::move(value); }
    const TNotifyEvent& OnResizing() const { return onResizing_; }
    void SetOnResizing(TNotifyEvent value) { onResizing_ = std::move(value); }
    const TNotifyEvent& OnSelected() const { return onSelected_; }
    void SetOnSelected(TNotifyEvent value) { onSelected_ = std::move(value); }

    // ---- selection ----
    const TChartClickedPart& Part() const { return part_; }
    TAnnotationTool* Annotation() const { return annotation_; }
    TZebCustomShapePosition* Shape() const { return shape_; }
    TChartWall* Wall() const { return wall_; }
    TChartSeries* Series() const { return part_.ASeries; }
    // Selects a series (none: the former one goes); the tool moves to its chart.
    void SetSeries(TChartSeries* value);
    void ClearSelection();
    // Clears a selection and tells about it; nothing when nothing is selected.
    void Unselect();
    bool Dragging() const { return dragging_; }
    bool Resizing() const { return resizing_; }
    // The centres of the handles the selection shows, on the screen.
    std::vector<TPoint> HandleCentres() const;

protected:
    // Repaints and fires OnSelected.
    virtual void DoSelected();
    void Notification(TComponent* component, TOperation operation) override;

private:
    void select(int x, int y);
    void drag(int x, int y);
    void hover(int x, int y);
    void watch(TComponent* former, TComponent* next);
    TZebCustomShapePosition* liveShape() const;
    // The selected shape's box on the screen, and moving it there.
    TRect shapeBox() const;
    void place(int left, int top);

    bool allowDrag_ = true;
    bool allowResizeChart_ = false;
    TCursor cursor_ = crHandPoint;
    int handleSize_ = 3;
    TNotifyEvent onDragged_, onDragging_, onResized_, onResizing_, onSelected_;

    TChartClickedPart part_;
    TAnnotationTool* annotation_ = nullptr;
    TZebCustomShapePosition* shape_ = nullptr;
    TChartWall* wall_ = nullptr;
    TCustomAxisPanel* listening_ = nullptr;
    bool dragging_ = false, moved_ = false, resizing_ = false, resized_ = false;
    TPoint offset_;
};
