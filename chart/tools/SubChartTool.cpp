/*
 * Hosts whole charts inside another chart and routes the host's drawing and input to them. The
 * tool owns a collection whose items each hold settings, a stored rectangle and an inner chart
 * made on demand. At the end of a frame the tool maps every visible inner chart to a rectangle on
 * the host's canvas; mouse events pass through the item, which either drags or resizes the chart
 * or hands the event on. Repaint requests run the other way, from inner chart through item and
 * tool to the host. While a stream loads, chart creation and the freeing of charts are put off.
 */
#include "chart/tools/SubChartTool.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chart/canvas/Canvas3D.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/Legend.h"
#include "chart/core/PanelZoom.h"
#include "chart/core/SeriesCloning.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Metafile.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/Streams.h"

namespace {

class TSubChartToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TSubChartEditor"; }
    String GalleryName() const override { return "SubChart"; }
    String GalleryHint() const override { return "Multiple Charts inside a single Chart"; }
};

// How near a side grabs it, and the smallest box a resize leaves.
constexpr int gripTolerance = 3;
constexpr int smallestSide = 3;

}  // namespace

// May be empty, so it is tested before each call; without it new inner charts keep their plain
// look.
std::function<void(TCustomChart* target, TCustomChart* source)> TSubChartTool::CopyChartLook;

// ---- inner chart ----

// The defaults an inner chart starts with.
TV_PUBLISHED(TInnerChart)
{
    // These three defaults equal what the constructor sets; change them together.
    PropColor("Color", &TInnerChart::Color, &TInnerChart::SetColor, clNone).Stored(&TInnerChart::IsColorStored);
    Prop("TabStop", &TInnerChart::TabStop, &TInnerChart::SetTabStop, false);
    PropEnum("BevelOuter", &TInnerChart::BevelOuter, &TInnerChart::SetBevelOuter, bvNone, TBevelCutNames);
}

TInnerChart::TInnerChart(TComponent* owner) : TChart(owner)
{
    Legend()->InitVisible(false);
    for (TStringsShape* title : {static_cast<TStringsShape*>(Title()), static_cast<TStringsShape*>(SubTitle()),
                                 static_cast<TStringsShape*>(Foot()), static_cast<TStringsShape*>(SubFoot())})
        title->InitShapeVisible(false);
    SetMarginLeft(0);
    SetMarginTop(0);
    SetMarginRight(0);
    SetMarginBottom(0);
    SetBevelOuter(bvNone);
    SetColor(clNone);
    SetTabStop(false);
}

void TInnerChart::Assign(TPersistent* source)
{
    // The colour too: an inner chart's own (none) is no default a copy could share.
    TChart::Assign(source);
    // A source that follows its parent's colour passes on that link rather than the colour it
    // shows at the moment.
    if (auto* panel = dynamic_cast<TCustomZebPanel*>(source)) {
        if (panel->ParentColor())
            SetParentColor(true);
        else
            SetColor(panel->Color());
    }
}

TSubChartTool* TInnerChart::Tool() const { return item_ ? item_->Tool() : nullptr; }

TComponent* TInnerChart::GetParentComponent() const { return Tool(); }

// Acts only on a chart that already names an item of this very tool; any other parent is ignored.
// When the item holds the chart already, takeChart changes nothing.
void TInnerChart::SetParentComponent(TComponent* value)
{
    if (auto* tool = dynamic_cast<TSubChartTool*>(value); tool && item_ && item_->Tool() == tool) item_->takeChart(this);
}

// An inner chart whose tool has no host yet repaints nothing. Switching AutoRepaint off is how
// ChartDrawStage keeps drawing from asking for the next frame.
void TInnerChart::Invalidate()
{
    if (!AutoRepaint()) return;
    TSubChartTool* tool = Tool();
    if (tool && tool->ParentChart())
        tool->ParentChart()->Invalidate();
    else if (!tool)
        TChart::Invalidate();
}

void TInnerChart::SetBounds(int left, int top, int width, int height)
{
    TChart::SetBounds(left, top, width, height);
    // The inner chart is part of the host's picture, so a move or a new size shows only once the
    // host repaints.
    Invalidate();
}

void TInnerChart::HostMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y)
{
    // As the panel does before each mouse event of its own.
    SetMouseHandled(false);
    switch (kind) {
        case tmkDown: MouseDown(button, shift, x, y); break;
        case tmkMove: MouseMove(shift, x, y); break;
        case tmkUp: MouseUp(button, shift, x, y); break;
    }
}

// keyChar is a copy, so a change KeyPress makes to it ends here and the next inner chart gets the
// original character.
void TInnerChart::HostKey(TToolKeyKind kind, Word& key, TShiftState shift, char keyChar)
{
    switch (kind) {
        case tkkDown: KeyDown(key, shift); break;
        case tkkUp: KeyUp(key, shift); break;
        case tkkPress: KeyPress(keyChar); break;
    }
}

// The role of other depends on the kind: the dragged source for over and drop, the drag object for
// start, the target for end. Only the over case uses accept and state.
void TInnerChart::HostDrag(TToolDragKind kind, TObject* other, bool& accept, TDragState state, int x, int y)
{
    switch (kind) {
        case tdkOver: DragOver(other, x, y, state, accept); break;
        case tdkDrop: DragDrop(other, x, y); break;
        case tdkStart: DoStartDrag(other); break;
        case tdkEnd: DoEndDrag(other, x, y); break;
    }
}

// ---- item ----

TV_PUBLISHED(TSubChart)
{
    Prop("AllowDrag", &TSubChart::AllowDrag, &TSubChart::SetAllowDrag, false);
    Prop("AllowResize", &TSubChart::AllowResize, &TSubChart::SetAllowResize, false);
    Prop("Left", &TSubChart::Left, &TSubChart::SetLeft);
    Prop("Top", &TSubChart::Top, &TSubChart::SetTop);
    Prop("Width", &TSubChart::Width, &TSubChart::SetWidth);
    Prop("Height", &TSubChart::Height, &TSubChart::SetHeight);
    Prop("OnDragged", &TSubChart::OnDragged, &TSubChart::SetOnDragged);
    Prop("OnDragging", &TSubChart::OnDragging, &TSubChart::SetOnDragging);
    Prop("OnResized", &TSubChart::OnResized, &TSubChart::SetOnResized);
    Prop("OnResizing", &TSubChart::OnResizing, &TSubChart::SetOnResizing);
}

TSubChart::TSubChart(TCollection* collection) : TCollectionItem(collection)
{
    TSubChartTool* tool = Tool();
    // While the tool loads, the item stays without a chart until readChart or another caller asks
    // for one. A handler of OnAdded can therefore meet an item whose HasChart is false.
    if (!tool || !tool->IsLoading()) createChart();
    // Told here rather than from the collection, which hears of the item before it is complete.
    if (tool && tool->onAdded_) tool->onAdded_(tool, this);
}

TSubChart::~TSubChart()
{
    TSubChartTool* tool = Tool();
    // Raised first, while the handler can still reach the item's chart.
    if (tool && tool->onDeleting_) tool->onDeleting_(tool, this);
    if (chart_) {
        TInnerChart* chart = std::exchange(chart_, nullptr);
        // Cut the link before the chart is freed, so that a repaint it asks for while dying does
        // not reach back into this item.
        chart->SetSubChart(nullptr);
        if (tool && tool->IsLoading())
            tool->keepPending(chart);
        else
            TObject::Free(chart);
    }
    if (tool && !tool->IsDestroying()) tool->InvalidateChart();
}

TSubChartTool* TSubChart::Tool() const
{
    // Null for an item in no collection or in one of another kind, so callers that can run without
    // a tool test the result.
    auto* charts = dynamic_cast<TChartCollection*>(Collection());
    return charts ? charts->Tool() : nullptr;
}

// The initial place comes from rect_: the default {50, 50, 200, 150} gives a chart 150 wide and
// 100 high at (50, 50). The link to the item is set before SetBounds, so the repaint that call
// asks for already goes to the host.
void TSubChart::createChart()
{
    TSubChartTool* tool = Tool();
    TCustomAxisPanel* host = tool ? tool->ParentChart() : nullptr;
    auto* chart = new TInnerChart(host);
    chart->SetSubChart(this);
    chart_ = chart;
    chart->SetBounds(rect_.Left, rect_.Top, rect_.Width(), rect_.Height());
    if (tool) tool->InvalidateChart();
}

void TSubChart::takeChart(TInnerChart* chart)
{
    // Without this exit, a chart handed in twice would be freed and then kept.
    if (chart == chart_) return;
    if (chart_) {
        chart_->SetSubChart(nullptr);
        TObject::Free(chart_);
    }
    chart_ = chart;
    chart->SetSubChart(this);
}

// Creates the chart when there is none, so callers may dereference the result. Code that must not
// create one looks at chart_ or HasChart instead.
TInnerChart* TSubChart::Chart()
{
    if (!chart_) createChart();
    return chart_;
}

void TSubChart::SetChart(TChart* value)
{
    if (value) Chart()->Assign(value);
}

void TSubChart::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TSubChart*>(source)) {
        allowDrag_ = s->allowDrag_;
        allowResize_ = s->allowResize_;
        onDragged_ = s->onDragged_;
        onDragging_ = s->onDragging_;
        onResized_ = s->onResized_;
        onResizing_ = s->onResizing_;
        // Copied before the call of Chart below, which may create the chart from this rectangle.
        rect_ = s->rect_;
        if (s->chart_) {
            Chart()->Assign(s->chart_);
            chart_->SetBounds(s->chart_->Left(), s->chart_->Top(), s->chart_->Width(), s->chart_->Height());
        } else if (chart_) {
            // The source has no chart yet but this item does, so the chart moves to the source's
            // stored rectangle. If neither has one, rect_ alone carries the bounds.
            chart_->SetBounds(rect_.Left, rect_.Top, rect_.Width(), rect_.Height());
        }
        return;
    }
    if (auto* chart = dynamic_cast<TChart*>(source)) {
        SetChart(chart);
        return;
    }
    TCollectionItem::Assign(source);
}

// Reading a bound creates a missing chart, which starts out at rect_, so the answer is the stored
// value. The setters below create nothing and write to rect_ until there is a chart.
int TSubChart::Left() { return Chart()->Left(); }
int TSubChart::Top() { return Chart()->Top(); }
int TSubChart::Width() { return Chart()->Width(); }
int TSubChart::Height() { return Chart()->Height(); }

// The inner chart's place and size are pixels of the host: each bounded to +-MaxPixelCoordinate,
// so that its rectangle and the axes laid out in it stay within int.
void TSubChart::SetLeft(int value)
{
    value = BoundedPixels(value);
    if (chart_)
        chart_->SetLeft(value);
    else
        rect_ = {value, rect_.Top, value + rect_.Width(), rect_.Bottom};
}

void TSubChart::SetTop(int value)
{
    value = BoundedPixels(value);
    if (chart_)
        chart_->SetTop(value);
    else
        rect_ = {rect_.Left, value, rect_.Right, value + rect_.Height()};
}

void TSubChart::SetWidth(int value)
{
    value = BoundedPixels(value);
    if (chart_)
        chart_->SetWidth(value);
    else
        rect_.Right = rect_.Left + value;
}

void TSubChart::SetHeight(int value)
{
    value = BoundedPixels(value);
    if (chart_)
        chart_->SetHeight(value);
    else
        rect_.Bottom = rect_.Top + value;
}

void TSubChart::DefineProperties(TFiler& filer)
{
    TCollectionItem::DefineProperties(filer);
    // The filer is captured so that readChart can report a failure to the reader behind it. The
    // data is marked for writing only when the filer has no ancestor to compare with.
    filer.DefineBinaryProperty(
        "InnerChart", [this, &filer](TStream& s) { readChart(filer, s); }, [this](TStream& s) { writeChart(s); },
        filer.Ancestor() == nullptr);
}

// An item without a chart gets one here, so there is a component to write.
void TSubChart::writeChart(TStream& stream) { WriteComponentToStream(stream, Chart()); }

void TSubChart::readChart(TFiler& filer, TStream& stream)
{
    TInnerChart* chart = Chart();
    try {
        ReadComponentFromStream(stream, chart);
    } catch (const Exception& e) {
        // What could not be read is lost with its chart; the host and the other inner charts go on.
        const String message = "The inner chart " + std::to_string(Index()) + " of " +
                               (Tool() ? Tool()->Name() : String("a sub-chart tool")) +
                               " could not be read and was left out: " + e.Message();
        // A chart that failed halfway is dropped whole and Chart makes an empty one at rect_. That
        // one is linked and placed already, so the item is in order even if the Error call below
        // throws.
        chart_->SetSubChart(nullptr);
        TObject::Free(std::exchange(chart_, nullptr));
        chart = Chart();
        if (TSubChartTool* tool = Tool()) tool->loadErrors_.push_back(message);
        if (auto* reader = dynamic_cast<TReader*>(&filer)) reader->Error(message);
    }
    // The stream may have brought bounds of its own; the item's stored rectangle has the last
    // word.
    chart->SetSubChart(this);
    chart->SetBounds(rect_.Left, rect_.Top, rect_.Width(), rect_.Height());
}

TBoxGrip TSubChart::EdgeAt(int x, int y)
{
    TInnerChart& c = *Chart();
    const TRect box{c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()};
    // The sides belong to the box, but the tolerance works inwards only: with Right at 200, x =
    // 201 gives None although it is one pixel away.
    if (x < box.Left || x > box.Right || y < box.Top || y > box.Bottom) return TBoxGrip::None;
    return BoxGripAt(box, x, y, gripTolerance);
}

void TSubChart::resizeTo(int x, int y)
{
    TInnerChart& c = *Chart();
    // The offset kept at the press is taken off the pointer, so the side does not jump to it. With
    // the anchor at 200 and a press at 198 the offset is -2, and a move to 220 asks for 222.
    const TRect box = ResizeBoxByGrip({c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()}, edge_,
                                      x - grab_.X, y - grab_.Y, smallestSide);
    c.SetAutoSize(false);
    c.SetBounds(box.Left, box.Top, box.Width(), box.Height());
}

// Needs a tool with a host, which HandleMouse has checked. Each event goes through up to two
// stages: the inner chart's own handling, skipped while AllowDrag is on, and then the item's move
// or resize.
bool TSubChart::handleMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y)
{
    TSubChartTool& tool = *Tool();
    TCustomAxisPanel& host = *tool.ParentChart();
    TInnerChart& c = *Chart();
    if (!c.Visible()) return false;
    const bool inside = x >= c.Left() && x <= c.Left() + c.Width() && y >= c.Top() && y <= c.Top() + c.Height();
    // A gesture under way keeps receiving events outside the box, since a fast pointer can leave
    // it between two moves.
    if (!inside && !dragging_ && !resizing_) return false;
    // The inner chart has no device of its own, so it borrows the host's canvas for the length of
    // the event.
    const TCanvasLoan device(c, host.Canvas3D()->TargetCanvas());
    switch (kind) {
        case tmkDown: {
            // Comes before the item sets the handled flag, because HostMouse clears that flag
            // first. With AllowDrag on, the inner chart does not see the press.
            if (!allowDrag_) c.HostMouse(kind, button, shift, x, y);
            if (button != mbLeft) break;
            // The grip is tested before the drag, so with both allowed the rim resizes and the
            // inside moves.
            edge_ = allowResize_ ? EdgeAt(x, y) : TBoxGrip::None;
            if (edge_ != TBoxGrip::None) {
                resizing_ = true;
                const TPoint anchor =
                    BoxGripAnchor({c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()}, edge_);
                grab_ = {x - anchor.X, y - anchor.Y};
                c.SetMouseHandled(true);
            } else if (allowDrag_ && inside) {
                dragging_ = true;
                // For a chart at (50, 50) pressed at (60, 70) the offset is (10, 20); a move to
                // (100, 100) then places it at (90, 80).
                grab_ = {x - c.Left(), y - c.Top()};
                c.SetMouseHandled(true);
            }
            break;
        }
        case tmkMove:
            if (dragging_) {
                // No separate repaint of the host is needed, as the inner chart's SetBounds asks
                // for it. The handled flag is still true from the press.
                c.SetBounds(x - grab_.X, y - grab_.Y, c.Width(), c.Height());
                if (onDragging_) onDragging_(&tool);
                break;
            }
            if (!allowDrag_) c.HostMouse(kind, button, shift, x, y);
            if (resizing_ && edge_ != TBoxGrip::None) {
                resizeTo(x, y);
                host.Invalidate();
                if (onResizing_) onResizing_(&tool);
            } else {
                // No gesture is running: the pointer only shows what a press here would do. Away
                // from a grip and a draggable inside, the host's cursor is left alone.
                TCursor cursor = crDefault;
                bool set = false;
                const TBoxGrip edge = allowResize_ ? EdgeAt(x, y) : TBoxGrip::None;
                if (edge != TBoxGrip::None) {
                    cursor = BoxGripCursor(edge);
                    set = true;
                } else if (allowDrag_ && inside) {
                    cursor = crHandPoint;
                    set = true;
                }
                if (set) host.SetCursor(cursor);
                c.SetMouseHandled(set);
            }
            break;
        case tmkUp:
            if (dragging_) {
                // Raised before the flag is cleared, so a handler still sees Dragging as true;
                // OnResized below likewise sees Resizing. The release of whichever button ends the
                // gesture.
                if (onDragged_) onDragged_(&tool);
                dragging_ = false;
                break;
            }
            if (!allowDrag_) c.HostMouse(kind, button, shift, x, y);
            if (edge_ != TBoxGrip::None) {
                if (onResized_) onResized_(&tool);
                edge_ = TBoxGrip::None;
                resizing_ = false;
            }
            break;
    }
    return true;
}

// ---- collection ----

TV_PUBLISHED(TChartCollection) {}

TChartCollection::TChartCollection(TSubChartTool* tool)
    : TOwnedCollection(tool, TSubChart::StaticClass()), tool_(tool)
{
}

TInnerChart* TChartCollection::AddSubChart(const String& name)
{
    // Add constructs the item, and its constructor raises OnAdded, so the handler runs before the
    // chart has its name or look. The cast holds because the collection was set up with TSubChart
    // as its item class.
    auto* item = static_cast<TSubChart*>(Add());
    TInnerChart* chart = item->Chart();
    chart->SetName(name);
    TCustomAxisPanel* host = tool_ ? tool_->ParentChart() : nullptr;
    if (host && host->TemplateChart() && TSubChartTool::CopyChartLook)
        if (auto* look = dynamic_cast<TCustomChart*>(host->TemplateChart())) TSubChartTool::CopyChartLook(chart, look);
    return chart;
}

TInnerChart* TChartCollection::AddSubChartCopy(TCustomChart* chart)
{
    auto* item = static_cast<TSubChart*>(Add());
    TInnerChart* inner = item->Chart();
    if (chart) {
        // The new chart's own bounds are kept and put back after the copy, so it does not end up
        // with the place and size of the source. A null source leaves an empty chart.
        const TRect bounds{inner->Left(), inner->Top(), inner->Left() + inner->Width(), inner->Top() + inner->Height()};
        DuplicateChart(inner, chart, inner, false);
        inner->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    }
    return inner;
}

// ---- tool ----

TV_PUBLISHED_AS(TSubChartTool, TSubChartToolClass)
{
    Prop("Charts", &TSubChartTool::Charts, &TSubChartTool::SetCharts);
    // The value lives in the host chart, which is why the tool does not store it.
    PropCursor("Cursor", &TSubChartTool::Cursor, &TSubChartTool::SetCursor, crDefault).Stored(false);
    Prop("IsScroller", &TSubChartTool::IsScroller, &TSubChartTool::SetIsScroller, false);
    Prop("OnAdded", &TSubChartTool::OnAdded, &TSubChartTool::SetOnAdded);
    Prop("OnDeleting", &TSubChartTool::OnDeleting, &TSubChartTool::SetOnDeleting);
}

TSubChartTool::TSubChartTool(TComponent* owner)
    : TZebCustomTool(owner), charts_(std::make_unique<TChartCollection>(this))
{
}

TSubChartTool::~TSubChartTool()
{
    // The items go first and while the tool is still whole: their destructors call its OnDeleting
    // and, during loading, add charts to the pending list. The list is emptied afterwards for that
    // reason.
    charts_.reset();
    freePending();
}

void TSubChartTool::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TSubChartTool*>(source)) {
        // Replacing the items raises this tool's own OnDeleting and OnAdded; the source's handlers
        // are not copied.
        charts_->Assign(s->charts_.get());
        isScroller_ = s->isScroller_;
    }
    TZebCustomTool::Assign(source);
}

void TSubChartTool::SetCharts(TChartCollection* value) { charts_->Assign(value); }

TCursor TSubChartTool::Cursor() const { return ParentChart() ? ParentChart()->Cursor() : crDefault; }

void TSubChartTool::SetCursor(TCursor value)
{
    if (ParentChart()) ParentChart()->SetCursor(value);
}

void TSubChartTool::ReadState(TReader& reader)
{
    // Must come before the inherited call, during which readChart adds its messages.
    loadErrors_.clear();
    TZebCustomTool::ReadState(reader);
}

void TSubChartTool::Loaded()
{
    TZebCustomTool::Loaded();
    freePending();
}

void TSubChartTool::freePending()
{
    // The list is emptied before the first chart is freed, so it holds no pointer to a freed one.
    for (TInnerChart* chart : std::exchange(pending_, {})) TObject::Free(chart);
}

void TSubChartTool::SetParentChart(TCustomAxisPanel* value)
{
    TZebCustomTool::SetParentChart(value);
    InvalidateChart();
}

// Maps a chart's place in host pixels to the device the host is drawn on now. A 400 by 300 host
// drawn into an 800 by 600 rectangle at (10, 20) turns {50, 50, 200, 150} into {100, 100, 400,
// 300} and then {110, 120, 410, 320}. Needs a parent chart.
TRect TSubChartTool::DrawRect(TSubChart& item)
{
    TCustomAxisPanel& host = *ParentChart();
    TInnerChart& chart = *item.Chart();
    TRect r{chart.Left(), chart.Top(), chart.Left() + chart.Width(), chart.Top() + chart.Height()};
    // Scales the four sides rather than place and size, so two charts that share a side still
    // share it after rounding. Halves go to the even number: 25 at a factor of 0.5 is 12.5 and
    // becomes 12.
    auto scaled = [&r](double sx, double sy) {
        r = {RoundHalfEven(r.Left * sx), RoundHalfEven(r.Top * sy),
             RoundHalfEven(r.Right * sx), RoundHalfEven(r.Bottom * sy)};
    };
    const TRect& bounds = host.PanelBounds();
    // A host without an area gives no ratio to divide by, so the chart is only shifted.
    if (host.Width() <= 0 || host.Height() <= 0) {
        OffsetRect(r, bounds.Left, bounds.Top);
    } else if (host.Printing() && dynamic_cast<TMetafileCanvas*>(host.Canvas3D()->TargetCanvas())) {
        // A metafile records the inner chart in page units.
        OffsetRect(r, bounds.Left, bounds.Top);
        const TRect page = host.PrintRect();
        // Here the shift comes before the scaling, so the panel's origin is converted to page
        // units along with the chart.
        scaled(static_cast<double>(page.Width()) / host.Width(), static_cast<double>(page.Height()) / host.Height());
    } else {
        // Any other picture of the host (a preview at its detail, a bitmap of another size) takes
        // the inner chart along in proportion to the rectangle the host is drawn into.
        if (bounds.Width() != host.Width() || bounds.Height() != host.Height())
            scaled(static_cast<double>(bounds.Width()) / host.Width(),
                   static_cast<double>(bounds.Height()) / host.Height());
        OffsetRect(r, bounds.Left, bounds.Top);
    }
    return r;
}

void TSubChartTool::ChartDrawStage(TChartDrawStage stage)
{
    TZebCustomTool::ChartDrawStage(stage);
    TCustomAxisPanel* host = ParentChart();
    // Only the last stage draws, which puts the inner charts over everything the host drew before.
    // Among themselves, later items cover earlier ones.
    if (stage != cdsEnd || !Active() || !host) return;
    TCanvas* target = host->Canvas3D()->TargetCanvas();
    if (!target) return;
    for (int i = 0; i < charts_->Count(); ++i) {
        TSubChart& item = *charts_->GetSubChart(i);
        TInnerChart& chart = *item.Chart();
        if (!chart.Visible()) continue;
        // Its own changes while it draws must not ask the host for another frame.
        const TAutoRepaintOff quiet(chart);
        // Buffering is off because the chart has to draw straight onto the host's canvas.
        chart.SetBufferedDisplay(false);
        const TRect r = DrawRect(item);
        if (host->Canvas3D()->Metafiling())
            chart.DrawToExternalCanvas(target, r);
        else
            chart.DrawUnbuffered(target, r);
    }
}

void TSubChartTool::HandleMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomAxisPanel* host = ParentChart();
    if (!Active() || !host) {
        TZebCustomTool::HandleMouse(kind, button, shift, x, y);
        return;
    }
    for (int i = 0; i < charts_->Count(); ++i) {
        TSubChart& item = *charts_->GetSubChart(i);
        // False means the item was hidden or the pointer outside it, and the host's handled flag
        // stays as it is.
        if (!item.handleMouse(kind, button, shift, x, y)) continue;
        TInnerChart& chart = *item.Chart();
        const TZebZoom* zoom = chart.Zoom();
        const TZebPanning* panning = chart.Panning();
        // A zoom or panning in progress counts as handled even when the chart did not set its
        // flag. An item that took part without handling the event lets the next one have it too.
        const bool handled =
            chart.MouseHandled() || (zoom && zoom->Active()) || (panning && panning->Active());
        host->SetMouseHandled(handled);
        if (handled) break;
    }
}

void TSubChartTool::HandleKey(TToolKeyKind kind, Word& key, TShiftState shift, char keyChar)
{
    TCustomAxisPanel* host = ParentChart();
    if (!Active() || !host) {
        TZebCustomTool::HandleKey(kind, key, shift, keyChar);
        return;
    }
    // Keys carry no position, so each visible inner chart gets them. They share one key variable,
    // so a change one chart makes is what the next one sees.
    for (int i = 0; i < charts_->Count(); ++i) {
        TInnerChart& chart = *charts_->GetSubChart(i)->Chart();
        if (!chart.Visible()) continue;
        const TCanvasLoan device(chart, host->Canvas3D()->TargetCanvas());
        chart.HostKey(kind, key, shift, keyChar);
    }
}

void TSubChartTool::HandleDrag(TToolDragKind kind, TObject* other, bool& accept, TDragState state, int x, int y)
{
    if (!Active() || !ParentChart()) {
        TZebCustomTool::HandleDrag(kind, other, accept, state, x, y);
        return;
    }
    for (int i = 0; i < charts_->Count(); ++i) {
        TInnerChart& chart = *charts_->GetSubChart(i)->Chart();
        const bool under =
            x >= chart.Left() && x <= chart.Left() + chart.Width() && y >= chart.Top() && y <= chart.Top() + chart.Height();
        // Overlapping charts each get the event and share accept, so the last one to write it
        // decides.
        if (chart.Visible() && under) chart.HostDrag(kind, other, accept, state, x, y);
    }
}
