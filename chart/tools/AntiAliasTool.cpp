/*
 * Gives a chart a canvas that can smooth its lines, and runs picture filters over the buffered
 * drawing at the last draw stage. Tool and canvas point at each other, and whichever is destroyed
 * first clears the other's pointer, so canvas_ can become null during the tool's life. Changing
 * the smoothing or the chart ends in attach, which hands the canvas to an active tool's chart.
 * From then on the canvas belongs to the chart and the tool merely refers to it.
 */
#include "chart/tools/AntiAliasTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Filters.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/core/AxisPanel.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Bitmap.h"

namespace {

class TAntiAliasToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TAntiAliasEditor"; }
    String GalleryName() const override { return "Antialias"; }
    String GalleryHint() const override { return "Improves display of diagonal and curved lines, removing zig-zag."; }
};

}  // namespace

TV_PUBLISHED(TAntiAliasCanvas) {}

TV_PUBLISHED_AS(TAntiAliasTool, TAntiAliasToolClass)
{
    Prop("Active", &TAntiAliasTool::Active, &TAntiAliasTool::SetActive, true);
    Prop("AntiAlias", &TAntiAliasTool::AntiAlias, &TAntiAliasTool::SetAntiAlias, true);
    // Not stored as a property: the list is streamed by DefineProperties under the name
    // FilterItems.
    Prop("Filters", &TAntiAliasTool::Filters, &TAntiAliasTool::SetFilters).Stored(false);
}

// ---- canvas ----

TAntiAliasCanvas::~TAntiAliasCanvas()
{
    // The chart may destroy the canvas before the tool goes; without this the tool would keep a
    // dangling pointer.
    if (tool_) tool_->canvas_ = nullptr;
}

void TAntiAliasCanvas::SetAntiAliasOff(bool value)
{
    if (!AssignIfChanged(antiAliasOff_, value)) return;
    SetAntiAlias(!value);
}

// ---- tool ----

TAntiAliasTool::TAntiAliasTool(TComponent* owner)
    : TZebCustomTool(owner), filters_(std::make_unique<TFilterItems>(this))
{
    SetAntiAlias(true);
}

TAntiAliasTool::~TAntiAliasTool()
{
    if (!canvas_) return;
    // The links are cut on both sides before the free, so the canvas destructor does not reach
    // back into a tool that is being destroyed.
    TAntiAliasCanvas* canvas = std::exchange(canvas_, nullptr);
    // A canvas the chart draws with stays the chart's.
    canvas->tool_ = nullptr;
    if (!(ParentChart() && ParentChart()->Canvas3D() == canvas)) TObject::Free(canvas);
}

void TAntiAliasTool::Assign(TPersistent* source)
{
    // Activation switches smoothing with it: the source's smoothing comes after.
    TZebCustomTool::Assign(source);
    if (auto* s = dynamic_cast<TAntiAliasTool*>(source)) {
        filters_->Assign(s->filters_.get());
        SetAntiAlias(s->AntiAlias());
    }
}

bool TAntiAliasTool::canvasInUse() const
{
    return canvas_ && ParentChart() && ParentChart()->Canvas3D() == canvas_;
}

bool TAntiAliasTool::AntiAlias() const { return canvas_ && !canvas_->AntiAliasOff(); }

void TAntiAliasTool::SetAntiAlias(bool value)
{
    // Creates the canvas anew if the former one was destroyed, which is why this runs before any
    // use of canvas_.
    if (!canvas_) canvas_ = new TAntiAliasCanvas(this);
    canvas_->SetAntiAliasOff(!value);
    attach();
    InvalidateChart();
}

void TAntiAliasTool::SetFilters(TFilterItems* value)
{
    filters_->Assign(value);
    InvalidateChart();
}

void TAntiAliasTool::attach()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!Active() || !chart || !canvas_ || chart->Canvas3D() == canvas_) return;
    chart->ReplaceCanvas(canvas_);
}

void TAntiAliasTool::SetActive(bool value)
{
    TZebCustomTool::SetActive(value);
    // A stored tool brings its smoothing with it.
    if (!IsLoading()) SetAntiAlias(Active());
}

void TAntiAliasTool::SetParentChart(TCustomAxisPanel* value)
{
    if (value != ParentChart() && canvasInUse()) {
        // The chart leaving keeps drawing with the canvas; the tool starts a new one alike.
        const bool off = canvas_->AntiAliasOff();
        // Unlinked first, so that a later destruction of the old canvas cannot clear the pointer
        // to its replacement.
        canvas_->tool_ = nullptr;
        canvas_ = new TAntiAliasCanvas(this);
        canvas_->SetAntiAliasOff(off);
    }
    TZebCustomTool::SetParentChart(value);
    attach();
}

void TAntiAliasTool::ChartDrawStage(TChartDrawStage stage)
{
    TZebCustomTool::ChartDrawStage(stage);
    TCustomAxisPanel* chart = ParentChart();
    if (stage != cdsEnd || !chart || filters_->Count() == 0) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    // Filters work on the finished bitmap, so a canvas that is not buffered, or has no bitmap, is
    // left unfiltered.
    if (TBitmap* buffer = canvas.GetBuffered() ? canvas.BufferBitmap() : nullptr) filters_->ApplyAll(*buffer);
}

void TAntiAliasTool::DefineProperties(TFiler& filer)
{
    TZebCustomTool::DefineProperties(filer);
    // The last argument keeps an empty filter list out of the stream.
    filer.DefineProperty(
        "FilterItems", [this](TReader& reader) { TZebPicture::ReadFilterItems(reader, *filters_); },
        [this](TWriter& writer) { TZebPicture::WriteFilterItems(writer, *filters_); }, filters_->Count() > 0);
}
