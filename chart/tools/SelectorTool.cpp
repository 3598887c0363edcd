/*
 * Lets the mouse pick one element of a chart, marks it with small squares, and moves it or resizes
 * the chart control. A press goes from HandleMouse to select(), which fills either the annotation
 * fields or part_ with a shape or wall; later moves go to drag(), to the resize branch or to
 * hover(), and the release fires the closing event and resets the flags. Drawing works from the
 * same selection: ChartDrawStage asks HandleCentres() for points once the chart has reached its
 * end stage. The selection holds plain pointers, so free notifications, chart events and
 * liveShape() keep it from being used after its target has gone.
 */
#include "chart/tools/SelectorTool.h"

#include <algorithm>
#include <cstdlib>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisShapes.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/Legend.h"
#include "chart/core/PanelZoom.h"
#include "chart/core/SeriesMarks.h"
#include "chart/tools/AnnotationTool.h"
#include "platform/classes/Published.h"

namespace {

class TSelectorToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TSelectorToolEditor"; }
    String GalleryName() const override { return "Selector"; }
    String GalleryHint() const override { return "Enables selecting and dragging Chart items and annotations."; }
};

// Adds the corners clockwise from the top left. A rectangle without width adds nothing, so an
// element that has no box gets no handles.
void addCorners(std::vector<TPoint>& points, const TRect& r)
{
    if (r.Width() <= 0) return;
    points.insert(points.end(), {{r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}});
}

// Every step-th point in view: at most about 20 handles a series.
template <class F>
void walkPoints(const TChartSeries& series, const F& each)
{
    // An index of -1 means no visible range is known, and the whole series stands in for it.
    const int first = series.FirstVisibleIndex() == -1 ? 0 : series.FirstVisibleIndex();
    const int last = series.LastVisibleIndex() == -1 ? series.Count() - 1 : series.LastVisibleIndex();
    int n = last - first;
    // With first equal to last the difference is 0, so the count sets the step; the loop still
    // visits that one point.
    if (n == 0) n = series.Count();
    // The division rounds down: indexes 0 to 999 give n = 999 and a step of 49, so each is called
    // for 0, 49 and so on up to 980, 21 times. An empty series has last = -1 and the loop never
    // starts.
    const int step = n <= 20 ? 1 : n / 20;
    for (int i = first; i <= last && i < series.Count(); i += step) each(i);
}

}  // namespace

// The values passed last equal the initial values of the members in the class (true, false,
// crHandPoint, 3); change both together.
TV_PUBLISHED_AS(TSelectorTool, TSelectorToolClass)
{
    Prop("AllowDrag", &TSelectorTool::AllowDrag, &TSelectorTool::SetAllowDrag, true);
    Prop("AllowResizeChart", &TSelectorTool::AllowResizeChart, &TSelectorTool::SetAllowResizeChart, false);
    Prop("Brush", &TSelectorTool::Brush, &TSelectorTool::SetBrush);
    PropCursor("Cursor", &TSelectorTool::Cursor, &TSelectorTool::SetCursor, crHandPoint);
    Prop("HandleSize", &TSelectorTool::HandleSize, &TSelectorTool::SetHandleSize, 3);
    Prop("Pen", &TSelectorTool::Pen, &TSelectorTool::SetPen);
    Prop("OnDragged", &TSelectorTool::OnDragged, &TSelectorTool::SetOnDragged);
    Prop("OnDragging", &TSelectorTool::OnDragging, &TSelectorTool::SetOnDragging);
    Prop("OnResized", &TSelectorTool::OnResized, &TSelectorTool::SetOnResized);
    Prop("OnResizing", &TSelectorTool::OnResizing, &TSelectorTool::SetOnResizing);
    Prop("OnSelected", &TSelectorTool::OnSelected, &TSelectorTool::SetOnSelected);
}

TSelectorTool::TSelectorTool(TComponent* owner) : TZebCustomTool(owner) {}

TSelectorTool::~TSelectorTool() = default;

void TSelectorTool::BeforeDestruction()
{
    // Leaves the chart and its listeners first; then, destroying, it tells nobody.
    TZebCustomTool::BeforeDestruction();
    SetSeries(nullptr);
}

// Copies the settings but neither the event handlers nor the selection, which refers to objects of
// the source's own chart. A source of another type goes straight to the inherited Assign.
void TSelectorTool::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TSelectorTool*>(source)) {
        allowDrag_ = s->allowDrag_;
        allowResizeChart_ = s->allowResizeChart_;
        cursor_ = s->cursor_;
        handleSize_ = s->handleSize_;
    }
    TZebCustomTool::Assign(source);
}

// A handle past the pixel range draws as its end: the corners then stay within int.
void TSelectorTool::SetHandleSize(int value)
{
    Change(handleSize_, BoundedPixels(value));
}

void TSelectorTool::SetParentChart(TCustomAxisPanel* value)
{
    // Deregistering comes before the base class switches charts, and a chart already being
    // destroyed is not called. Passing the same chart again keeps the one registration, because
    // listening_ is then still set.
    if (listening_ && listening_ != value && !listening_->IsDestroying()) listening_->RemoveListener(this);
    if (listening_ != value) listening_ = nullptr;
    TZebCustomTool::SetParentChart(value);
    if (value && !listening_ && !value->IsDestroying()) {
        value->AddListener(this);
        listening_ = value;
    }
}

// ---- selection ----

// The free notifications follow what the selection refers to.
void TSelectorTool::watch(TComponent* former, TComponent* next)
{
    if (former == next) return;
    if (former) former->RemoveFreeNotification(this);
    if (next) next->FreeNotification(this);
}

void TSelectorTool::ClearSelection()
{
    // The watches are dropped while the old pointers are still at hand. Nothing is repainted or
    // fired here; callers follow up with DoSelected() where that is wanted. The drag flag also
    // stays, but with shape_ null liveShape() stops further dragging.
    watch(part_.ASeries, nullptr);
    watch(annotation_, nullptr);
    part_ = {};
    annotation_ = nullptr;
    shape_ = nullptr;
    wall_ = nullptr;
}

void TSelectorTool::Unselect()
{
    if (part_.Part == cpNone && !annotation_ && !shape_ && !wall_) return;
    ClearSelection();
    DoSelected();
}

void TSelectorTool::DoSelected()
{
    // Clearing the selection during destruction ends here, so no handler is called with a
    // half-destroyed tool.
    if (IsDestroying()) return;
    InvalidateChart();
    if (onSelected_) onSelected_(this);
}

void TSelectorTool::SetSeries(TChartSeries* value)
{
    // Null also equals the current series when a legend or an annotation is selected, so
    // SetSeries(nullptr) leaves such a selection alone; Unselect() clears every kind.
    if (value == part_.ASeries) return;
    ClearSelection();
    if (!value) {
        DoSelected();
        return;
    }
    part_ = {cpSeries, -1, value, nullptr};
    watch(nullptr, value);
    // The move to the series' chart comes before DoSelected(), so the repaint and the handler
    // already find the tool there.
    if (value->ParentChart()) SetParentChart(value->ParentChart());
    DoSelected();
}

void TSelectorTool::Notification(TComponent* component, TOperation operation)
{
    TZebCustomTool::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == part_.ASeries) {
        part_.ASeries = nullptr;
        SetSeries(nullptr);
    }
    // shape_ was taken from this annotation and goes with it. A drag in progress then finds no
    // live shape and moves nothing more.
    if (component == annotation_) {
        annotation_ = nullptr;
        shape_ = nullptr;
    }
}

void TSelectorTool::HandleChartEvent(TZebEvent& event)
{
    if (IsDestroying()) return;
    // Both switching on and switching off the selected series drop the selection. Since part_ also
    // names the series when its marks were picked, those are covered too.
    if (auto* e = dynamic_cast<TZebSeriesEvent*>(&event); e && e->Kind == seActiveChanged && e->Series &&
                                                          e->Series == part_.ASeries)
        Unselect();
}

// Annotations are tried before the chart's own parts, and from the last tool to the first, so of
// two overlapping annotations the later one in the list wins. A press that hits nothing still ends
// in DoSelected(), which reports the now empty selection.
void TSelectorTool::select(int x, int y)
{
    resizing_ = false;
    ClearSelection();
    TCustomAxisPanel& chart = *ParentChart();
    for (int i = chart.Tools().Count() - 1; i >= 0; --i) {
        auto* annotation = dynamic_cast<TAnnotationTool*>(chart.Tools().GetTool(i));
        if (annotation && annotation->Active() && !annotation->MovesWithMouse() && annotation->ContainsPoint(x, y)) {
            annotation_ = annotation;
            watch(nullptr, annotation);
            shape_ = annotation->Shape();
            break;
        }
    }
    if (!annotation_)
        if (auto* custom = dynamic_cast<TCustomChart*>(&chart)) {
            part_ = custom->PartAtPoint({x, y});
            watch(nullptr, part_.ASeries);
            switch (part_.Part) {
            case cpLegend: shape_ = custom->Legend(); break;
            case cpTitle: shape_ = custom->Title(); break;
            case cpSubTitle: shape_ = custom->SubTitle(); break;
            case cpFoot: shape_ = custom->Foot(); break;
            case cpSubFoot: shape_ = custom->SubFoot(); break;
            // The back wall goes to wall_ and not to shape_, so it can be selected but never
            // starts a drag.
            case cpChartRect: wall_ = custom->BackWall(); break;
            default: break;
            }
        }
    DoSelected();
    // Tested after DoSelected() because an OnSelected handler may have cleared the selection or
    // switched dragging off.
    if (allowDrag_ && shape_) {
        dragging_ = true;
        moved_ = false;
        const TRect box = shapeBox();
        // Keeps the grip point under the mouse: a press at (110, 55) on a box at (100, 50) stores
        // (-10, -5), and a move to (150, 80) then asks for the corner (140, 75).
        offset_ = {box.Left - x, box.Top - y};
        chart.SetMouseHandled(true);
    }
}

// Returns the selected shape if the chart or the annotation still has it, else null. shape_ is
// compared by address and not read through, so a pointer to a freed title does no harm here. Call
// this before shapeBox() or place(), which do use the shape.
TZebCustomShapePosition* TSelectorTool::liveShape() const
{
    if (!shape_ || !ParentChart()) return nullptr;
    if (annotation_) return shape_ == annotation_->Shape() ? shape_ : nullptr;
    // A title freed since the press leaves nothing to drag.
    auto* chart = dynamic_cast<TCustomChart*>(ParentChart());
    if (!chart) return nullptr;
    if (shape_ == chart->Legend()) return shape_;
    for (int i = 0; i < 4; ++i)
        if (shape_ == chart->TitleAt(i)) return shape_;
    return nullptr;
}

TRect TSelectorTool::shapeBox() const
{
    // An annotation's shape keeps its custom place in its own units: the box it draws is where
    // it is.
    return annotation_ ? annotation_->GetBounds() : shape_->ShapeBounds();
}

// Takes the wanted top-left corner in screen pixels. Legend and titles receive it as it is; an
// annotation counts from the panel's corner, in pixels or percent. With a panel starting at 10 and
// 400 wide, left 110 becomes 100 and then 25 percent. A panel without size gives 0 instead of a
// division by zero.
void TSelectorTool::place(int left, int top)
{
    if (!annotation_) {
        shape_->SetLeft(left);
        shape_->SetTop(top);
        return;
    }
    const TRect panel = ParentChart()->GetPanelRect();
    left -= panel.Left;
    top -= panel.Top;
    if (annotation_->PositionUnits() == muPercent) {
        left = panel.Width() > 0 ? RoundHalfEven(left * 100.0 / panel.Width()) : 0;
        top = panel.Height() > 0 ? RoundHalfEven(top * 100.0 / panel.Height()) : 0;
    }
    annotation_->SetLeft(left);
    annotation_->SetTop(top);
}

void TSelectorTool::drag(int x, int y)
{
    ParentChart()->SetMouseHandled(true);
    const TRect box = shapeBox();
    const int left = x + offset_.X, top = y + offset_.Y;
    // Small shakes right after the press leave the shape where it is.
    const auto far = [&](int from, int to) { return to != from && (moved_ || std::abs(to - from) >= DragThreshold); };
    // The order matters: once the horizontal test passes, moved_ lifts the threshold for the
    // vertical one. From (100, 50) to (103, 51) both directions move, though the second differs by
    // a single pixel.
    const bool horizontal = far(box.Left, left);
    moved_ = moved_ || horizontal;
    const bool vertical = far(box.Top, top);
    moved_ = moved_ || vertical;
    // A direction that has not moved gets the box's present edge, so it stays put. OnDragging
    // fires below even when neither did.
    if (horizontal || vertical) place(horizontal ? left : box.Left, vertical ? top : box.Top);
    if (onDragging_) onDragging_(this);
}

// Uses the hit tests of select() so that the cursor announces what a press would pick. The back
// wall is left out, as it would otherwise show the cursor over the whole plot area.
void TSelectorTool::hover(int x, int y)
{
    TCustomAxisPanel& chart = *ParentChart();
    bool over = false;
    for (int i = chart.Tools().Count() - 1; i >= 0 && !over; --i)
        if (auto* annotation = dynamic_cast<TAnnotationTool*>(chart.Tools().GetTool(i)))
            over = annotation->Active() && !annotation->MovesWithMouse() && annotation->ContainsPoint(x, y);
    if (!over)
        if (auto* custom = dynamic_cast<TCustomChart*>(&chart)) {
            const TChartClickedPartStyle part = custom->PartAtPoint({x, y}).Part;
            over = part != cpNone && part != cpChartRect;
        }
    if (!over) return;
    chart.SetCursor(cursor_);
    chart.SetMouseHandled(true);
}

void TSelectorTool::HandleMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomAxisPanel* chart = ParentChart();
    // Events of a double click are ignored altogether, so its second press neither selects again
    // nor starts a drag.
    if (!chart || shift.Contains(ssDouble)) return;
    switch (kind) {
    case tmkDown:
        if (button != mbLeft) break;
        // Both distances must be within the limit: on a chart of 600 by 400, a press at (595, 396)
        // is 5 and 4 pixels off and starts resizing. The selection is left as it was.
        if (allowResizeChart_ && std::abs(x - chart->Width()) <= ResizeCorner &&
            std::abs(y - chart->Height()) <= ResizeCorner) {
            resizing_ = true;
            resized_ = false;
            chart->SetMouseHandled(true);
        } else {
            select(x, y);
        }
        break;
    case tmkMove:
        if (dragging_ && liveShape()) {
            drag(x, y);
        } else if (resizing_) {
            chart->SetMouseHandled(true);
            // An aligned control gets its size from its parent, so the alignment must go before
            // width and height can follow the mouse.
            chart->SetAlign(alNone);
            if (chart->Width() != x) chart->SetWidth(x);
            if (chart->Height() != y) chart->SetHeight(y);
            resized_ = true;
            if (onResizing_) onResizing_(this);
        } else if (cursor_ != 0 && !chart->Zoom()->Active() && !chart->Panning()->Active()) {
            // A zoom or pan in progress keeps the moves, whatever lies under them.
            hover(x, y);
        }
        break;
    case tmkUp:
        // The handlers run before the flags are cleared and still see Dragging() or Resizing() as
        // true. A press without movement fires neither event, and the release of any button ends
        // the operation.
        if (dragging_ && moved_ && onDragged_) onDragged_(this);
        if (resizing_ && resized_ && onResized_) onResized_(this);
        dragging_ = moved_ = resizing_ = resized_ = false;
        break;
    }
}

// ---- handles ----

std::vector<TPoint> TSelectorTool::HandleCentres() const
{
    std::vector<TPoint> points;
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return points;
    TCanvas3D& canvas = *chart->Canvas3D();
    const bool view3D = chart->View3D();
    // Must come before the switch: with an annotation selected part_ stays cpNone, and the whole
    // chart would be marked instead.
    if (liveShape()) {
        addCorners(points, shapeBox());
        return points;
    }
    auto* custom = dynamic_cast<TCustomChart*>(chart);
    switch (part_.Part) {
    case cpNone: {
        const TRect r = chart->Showing() ? chart->ClientRect() : chart->BoundsRect();
        // Moved inwards by the handle size so that the squares stay inside the chart. At 200 by
        // 100 and size 3, the right-hand centres lie at x = 197 and their squares end at 200.
        addCorners(points, {r.Left + handleSize_, r.Top + handleSize_, r.Right - handleSize_, r.Bottom - handleSize_});
        break;
    }
    case cpLegend:
        if (custom && custom->Legend()->Visible()) addCorners(points, custom->Legend()->ShapeBounds());
        break;
    case cpAxis:
        if (TChartAxis* axis = part_.AAxis) {
            TRect r = axis->GetLabelsArea();
            // An axis on the other side is drawn at the back of the 3D space, so its label area is
            // projected at full depth, others at 0.
            if (view3D) r = canvas.ProjectRectAtZ(r, axis->OtherSide() ? chart->Depth3D() : 0);
            addCorners(points, r);
        }
        break;
    case cpTitle:
    case cpFoot:
    case cpSubTitle:
    case cpSubFoot:
        if (custom) {
            // The position in this list is the index passed to TitleAt(), so the order must match
            // the one the chart uses there.
            static constexpr TChartClickedPartStyle order[] = {cpTitle, cpSubTitle, cpFoot, cpSubFoot};
            const int index = static_cast<int>(std::find(std::begin(order), std::end(order), part_.Part) - order);
            if (const TChartTitle* title = custom->TitleAt(index)) addCorners(points, title->ShapeBounds());
        }
        break;
    case cpAxisTitle:
        if (part_.AAxis && part_.AAxis->HasTitle()) {
            const TChartAxisTitle& title = *part_.AAxis->Title();
            TRect r = title.ShapeBounds();
            if (title.Angle() != 0) {
                const auto corners = TZebCustomShape::RotatedRectCorners(r, title.Angle());
                r = BoundsOfPointArray(corners);
                // The box through the corners themselves.
                --r.Right;
                --r.Bottom;
            }
            addCorners(points, r);
        }
        break;
    case cpChartRect: {
        const TRect r = chart->ChartRect();
        // The back wall lies at full depth, so its corners are projected from there.
        const int z = chart->Depth3D();
        if (r.Width() > 0)
            for (const TPoint& p : canvas.ProjectRectCorners(r, z)) points.push_back(p);
        break;
    }
    case cpSeries:
        if (const TChartSeries* series = part_.ASeries) {
            const int z = series->DepthRange().middle;
            walkPoints(*series, [&](int i) {
                const TPoint p{series->PointScreenX(i), series->PointScreenY(i)};
                points.push_back(view3D ? canvas.ProjectXYZ(p.X, p.Y, z) : p);
            });
        }
        break;
    case cpSeriesMarks:
        if (const TChartSeries* series = part_.ASeries; series && series->HasMarks()) {
            const TSeriesMarks& marks = *series->MarksOrNull();
            const int z = marks.ZPosition();
            walkPoints(*series, [&](int i) {
                // Points without a mark position are skipped; each of the others adds four
                // handles, one per corner of its mark.
                const TSeriesMarkPosition* position = marks.Positions().PositionAt(i);
                if (!position) return;
                std::vector<TPoint> corners;
                addCorners(corners, position->GetBounds());
                for (const TPoint& p : corners) points.push_back(view3D ? canvas.ProjectXYZ(p.X, p.Y, z) : p);
            });
        }
        break;
    // A series pointer can be selected but shows no handles.
    case cpSeriesPointer:
        break;
    }
    return points;
}

void TSelectorTool::ChartDrawStage(TChartDrawStage stage)
{
    TZebCustomTool::ChartDrawStage(stage);
    TCustomAxisPanel* chart = ParentChart();
    // Waiting for the end stage puts the handles on top of what was drawn before, and printouts
    // are left without them.
    if (stage != cdsEnd || !chart || chart->Printing()) return;
    const std::vector<TPoint> centres = HandleCentres();
    if (centres.empty()) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    canvas.UsePen(*Pen());
    canvas.UseBrushColored(*Brush(), Brush()->Color());
    const int h = handleSize_;
    for (const TPoint& p : centres) canvas.Rectangle(p.X - h, p.Y - h, p.X + h, p.Y + h);
}
