/*
 * Draws a small inner chart on a host chart, showing the palette of a linked series as a strip of
 * coloured cells with axes and an optional value marker. When the host has finished drawing,
 * ChartDrawStage refills the strip series from the palette, copies the tool's pen and lets the
 * inner chart paint on the host's canvas within DrawRect. Colours, titles, borders and axis
 * direction are stored in the inner chart, and the tool's properties pass through to it. Repaint
 * requests travel from the inner chart to the host, mouse events from the host to the inner chart.
 */
#include "chart/series_ext/tools/LegendPaletteTool.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/Legend.h"
#include "chart/core/PanelZoom.h"
#include "chart/series_ext/grid3d/ContourSeries.h"
#include "chart/series_ext/grid3d/SeriesColorPalette.h"
#include "chart/series_ext/polar/PolarGridSeries.h"
#include "platform/classes/Published.h"
#include "platform/rtl/MathUtils.h"

namespace {

class TLegendPaletteToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TLegendPaletteEditor"; }
    String GalleryName() const override { return "Legend Palette"; }
    String GalleryHint() const override { return "Displays legend made with 3D series palette colors"; }
};

// One palette step: the colour applies up to the value, so a cell lies between the previous
// entry's value and its own.
struct TPaletteEntry {
    double value;
    TColor color;
};

// Contour series are tried before the general palette series, so a contour shows its own levels.
// No series, or one of another kind, gives an empty list and a strip without cells.
std::vector<TPaletteEntry> paletteEntries(TChartSeries* series)
{
    std::vector<TPaletteEntry> entries;
    if (auto* contour = dynamic_cast<TContourSeries*>(series)) {
        for (int i = 0; i < contour->Levels()->Count(); ++i) {
            const TContourLevel& level = *contour->Levels()->GetLevel(i);
            entries.push_back({level.UpToValue(), level.DrawColor()});
        }
    } else if (auto* palette = dynamic_cast<TCustom3DPaletteSeries*>(series)) {
        // Without a palette in use the stored item colours do not count; the series is asked for
        // the colour it gives that value.
        for (const TGridPalette& item : palette->Palette())
            entries.push_back(
                {item.UpToValue, palette->UsePalette() ? item.Color : palette->ColorOfValue(item.UpToValue)});
    } else if (auto* polar = dynamic_cast<TPolarGridSeries*>(series)) {
        for (const TGridPalette& item : polar->Palette()->CopyPalette())
            entries.push_back({item.UpToValue, polar->ColorOfValue(item.UpToValue)});
    }
    return entries;
}

// A hidden axis line takes no room, so the cells then start right at the axis position.
int penWidth(const TChartAxis& axis) { return axis.Axis()->Visible() ? axis.Axis()->Width() : 0; }

}  // namespace

// ---- inner chart ----

TV_PUBLISHED(TPaletteChart) {}

TPaletteChart::TPaletteChart(TComponent* owner) : TChart(owner)
{
    SetBufferedDisplay(false);
    // The host's mouse events are passed on to this chart, so with zoom or panning allowed a drag
    // over the host could shift the strip's scale.
    Zoom()->SetAllow(false);
    SetAllowPanning(pmNone);
    SetView3D(false);
    SetClipPoints(false);
    SetColor(clWhite);
    SetBevelOuter(bvNone);
    for (int i = 0; i < 4; ++i) SetMargin(i, 8);
    for (TChartAxis* axis : {LeftAxis(), RightAxis(), TopAxis(), BottomAxis()}) {
        axis->Axis()->SetWidth(1);
        axis->Axis()->SetEndStyle(esSquare);
        axis->Grid()->SetVisible(false);
    }
    // Starts out vertical, in step with the tool's default. The tool's constructor does not call
    // showAxes, so the two have to agree.
    TopAxis()->SetVisible(false);
    BottomAxis()->SetVisible(false);
    Legend()->SetVisible(false);
}

void TPaletteChart::Invalidate()
{
    // Requests are dropped while the tool fills the strip with repainting off, and while the host
    // is rendering: the strip is drawn as part of the host's frame, and passing them on then would
    // ask for frame after frame.
    if (!AutoRepaint() || !host_ || host_->Rendering()) return;
    host_->Invalidate();
}

void TPaletteChart::HostMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y)
{
    // Cleared first, so a mark left by an earlier event does not carry over into this one. The
    // coordinates stay those of the host.
    SetMouseHandled(false);
    switch (kind) {
    case tmkDown: MouseDown(button, shift, x, y); break;
    case tmkMove: MouseMove(shift, x, y); break;
    case tmkUp: MouseUp(button, shift, x, y); break;
    }
}

// ---- strip series ----

TV_PUBLISHED(TLegendPaletteSeries) {}

// Keeps the entries in palette order. In a horizontal strip X holds the palette values, and the
// drawing loops rely on entry i - 1 being the neighbour of entry i.
TLegendPaletteSeries::TLegendPaletteSeries(TComponent* owner) : TChartSeries(owner) { XValues()->SetOrder(loNone); }

void TLegendPaletteSeries::DrawVisiblePoints()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !tool_) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    {
        // One blend over the strip: cells and their lines fade as one picture, where a blend per
        // cell would darken the edges the cells share.
        std::optional<TBlendSection> blend;
        if (Transparency() > 0) {
            // The blend area reaches past the strip by the line width: a pen 3 wide gives 4 pixels
            // on each side, so lines on the strip's edge fade too.
            const int room = Pen()->Visible() ? Pen()->Width() + 1 : 1;
            TRect strip = chart->ChartRect();
            strip = {strip.Left - room, strip.Top - room, strip.Right + room, strip.Bottom + room};
            blend.emplace(canvas, canvas.SupportsAlpha() ? TRect{} : strip, Transparency());
        }
        if (tool_->Vertical())
            drawVertical(canvas);
        else
            drawHorizontal(canvas);
    }
    // Drawn after the blend has closed, so the marker does not take on the strip's transparency.
    drawMarker();
}

void TLegendPaletteSeries::drawVertical(TCanvas3D& canvas)
{
    TCustomAxisPanel& chart = *ParentChart();
    const TChartAxis& h = *GetHorizAxis();
    const TChartAxis& v = *GetVertAxis();
    const bool inverted = v.Inverted();
    // Leaves the left axis line uncovered, unless the series uses the right axis alone.
    const int left = h.StartPixel() + (VertAxis() == aRightAxis ? 0 : penWidth(*chart.LeftAxis()));
    const int right = h.EndPixel();
    const int n = Count();
    // Starts at the low end of the axis, which is its end pixel, or its start pixel when inverted.
    // With entries 10, 20 and 30 on an axis starting at 10, the first cell has no height and the
    // second spans 10 to 20 in the second entry's colour.
    int previous = inverted ? v.StartPixel() : v.EndPixel();
    for (int i = 0; i < n; ++i) {
        int edge = v.ValueToPixel(YValues()->ValueAt(i));
        // The last cell stops a pixel inside the axis end; inverted, the second cell reaches a
        // pixel past its value.
        if (!inverted && i == n - 1) ++edge;
        if (inverted && i == 1) ++edge;
        const TColor color = GetPointColor(i);
        // The first entry has no predecessor to blend from, so its cell is plain even when smooth.
        const TColor from = tool_->Smooth() && i > 0 ? GetPointColor(i - 1) : color;
        // The gradient runs from the previous entry's edge to this one's.
        const TRect cell{left, std::min(previous, edge), right, std::max(previous, edge)};
        // The colours are given from top to bottom. With previous at 100 and edge at 60 the cell
        // runs from 60 to 100, so this entry's colour comes first and the previous one's last.
        canvas.FillRectGradient(cell, edge < previous ? color : from, edge < previous ? from : color, gdTopBottom);
        if (Pen()->Visible()) {
            canvas.UsePen(*Pen());
            canvas.DrawLine(left, edge, right, edge);
            // The second cell has just been filled from the first edge on, after the line there
            // was drawn, so that line is drawn again.
            if (i == 1) canvas.DrawLine(left, previous, right, previous);
        }
        // Takes the adjusted edge along, so the next cell starts exactly where this one stopped.
        previous = edge;
    }
    // Closes the right side, where no axis line stands when the series uses the left axis alone.
    if (Pen()->Visible() && n > 0 && VertAxis() == aLeftAxis) {
        canvas.UsePen(*Pen());
        canvas.DrawLine(right, v.StartPixel(), right, v.EndPixel());
    }
}

void TLegendPaletteSeries::drawHorizontal(TCanvas3D& canvas)
{
    TCustomAxisPanel& chart = *ParentChart();
    const TChartAxis& h = *GetHorizAxis();
    const TChartAxis& v = *GetVertAxis();
    const bool inverted = h.Inverted();
    const int top = v.StartPixel() + (HorizAxis() == aBottomAxis ? 0 : penWidth(*chart.TopAxis()));
    const int bottom = v.EndPixel();
    const int n = Count();
    // The low end is the start pixel here, the reverse of the vertical strip, because pixels grow
    // to the right but values grow upwards.
    int previous = inverted ? h.EndPixel() : h.StartPixel();
    for (int i = 0; i < n; ++i) {
        // Values are on X in this direction, as FillPalette stores them, and the one-pixel
        // adjustments of the vertical strip do not apply.
        const int edge = h.ValueToPixel(XValues()->ValueAt(i));
        const TColor color = GetPointColor(i);
        const TColor from = tool_->Smooth() && i > 0 ? GetPointColor(i - 1) : color;
        const TRect cell{std::min(previous, edge), top, std::max(previous, edge), bottom};
        canvas.FillRectGradient(cell, edge < previous ? color : from, edge < previous ? from : color, gdLeftRight);
        if (Pen()->Visible()) {
            canvas.UsePen(*Pen());
            canvas.DrawLine(edge, top, edge, bottom);
            if (i == 1) canvas.DrawLine(previous, top, previous, bottom);
        }
        previous = edge;
    }
    if (Pen()->Visible() && n > 0 && HorizAxis() != aBothHorizAxis) {
        canvas.UsePen(*Pen());
        const int y = HorizAxis() == aTopAxis ? top : bottom;
        canvas.DrawLine(h.StartPixel(), y, h.EndPixel(), y);
    }
}

void TLegendPaletteSeries::drawMarker()
{
    // Asked first because Pointer() creates the marker when there is none; drawing must not bring
    // one into being.
    if (!tool_->HasPointer()) return;
    TLegendPointer& pointer = *tool_->Pointer();
    if (!pointer.Visible()) return;
    TCustomAxisPanel& chart = *ParentChart();
    if (tool_->Vertical()) {
        // Centres the marker across the strip: from 20 to 60 it stands at 40.
        const int x = (GetHorizAxis()->StartPixel() + GetHorizAxis()->EndPixel()) / 2;
        pointer.DrawAt(x, chart.LeftAxis()->ValueToPixel(pointer.Value()));
    } else {
        const int y = (GetVertAxis()->StartPixel() + GetVertAxis()->EndPixel()) / 2;
        pointer.DrawAt(GetHorizAxis()->ValueToPixel(pointer.Value()), y);
    }
}

// ---- value marker ----

TV_PUBLISHED(TLegendPointer) { Prop("Value", &TLegendPointer::Value, &TLegendPointer::SetValue, 0.0); }

// Belongs to no series; the tool ties it to the inner chart in Pointer() instead.
TLegendPointer::TLegendPointer() : TSeriesPointer(nullptr)
{
    SetSymbolSize(8);
    InitStyle(psDonut);
}

void TLegendPointer::Assign(TPersistent* source)
{
    if (auto* p = dynamic_cast<TLegendPointer*>(source)) value_ = p->value_;
    TSeriesPointer::Assign(source);
}

void TLegendPointer::SetValue(double value)
{
    // Setting the same value again asks for no repaint.
    if (!AssignIfChanged(value_, value)) return;
    if (TCustomZebPanel* chart = Chart()) chart->Invalidate();
}

// ---- tool ----

TV_PUBLISHED_AS(TLegendPaletteTool, TLegendPaletteToolClass)
{
    PropEnum("Axis", &TLegendPaletteTool::Axis, &TLegendPaletteTool::SetAxis, laBoth, TLegendPaletteAxisNames);
    Prop("Border", &TLegendPaletteTool::Border, &TLegendPaletteTool::SetBorder);
    PropColor("Color", &TLegendPaletteTool::Color, &TLegendPaletteTool::SetColor, clWhite);
    Prop("Emboss", &TLegendPaletteTool::Emboss, &TLegendPaletteTool::SetEmboss);
    Prop("Foot", &TLegendPaletteTool::Foot, &TLegendPaletteTool::SetFoot);
    Prop("Gradient", &TLegendPaletteTool::Gradient, &TLegendPaletteTool::SetGradient);
    Prop("Height", &TLegendPaletteTool::Height, &TLegendPaletteTool::SetHeight, 200);
    Prop("Inverted", &TLegendPaletteTool::Inverted, &TLegendPaletteTool::SetInverted, false);
    Prop("Left", &TLegendPaletteTool::Left, &TLegendPaletteTool::SetLeft, 10);
    Prop("Pen", &TLegendPaletteTool::Pen, &TLegendPaletteTool::SetPen);
    PropEnum("PositionUnits", &TLegendPaletteTool::PositionUnits, &TLegendPaletteTool::SetPositionUnits, muPixels,
             TZebUnitsNames);
    Prop("Shadow", &TLegendPaletteTool::Shadow, &TLegendPaletteTool::SetShadow);
    Prop("Smooth", &TLegendPaletteTool::Smooth, &TLegendPaletteTool::SetSmooth, false);
    Prop("SubFoot", &TLegendPaletteTool::SubFoot, &TLegendPaletteTool::SetSubFoot);
    Prop("SubTitle", &TLegendPaletteTool::SubTitle, &TLegendPaletteTool::SetSubTitle);
    Prop("Title", &TLegendPaletteTool::Title, &TLegendPaletteTool::SetTitle);
    Prop("Top", &TLegendPaletteTool::Top, &TLegendPaletteTool::SetTop, 10);
    // Color carries it in the stream.
    Prop("Transparent", &TLegendPaletteTool::Transparent, &TLegendPaletteTool::SetTransparent, false).Stored(false);
    Prop("Vertical", &TLegendPaletteTool::Vertical, &TLegendPaletteTool::SetVertical, true);
    Prop("Width", &TLegendPaletteTool::Width, &TLegendPaletteTool::SetWidth, 100);
}

// The tool holds the inner chart through a smart pointer, while the strip series is owned by that
// chart as a component. series_ is therefore a plain pointer that must not be deleted here and is
// valid only as long as chart_.
TLegendPaletteTool::TLegendPaletteTool(TComponent* owner)
    : TZebCustomToolSeries(owner), chart_(new TPaletteChart(nullptr))
{
    series_ = new TLegendPaletteSeries(chart_.get());
    // The strip draws nothing until it knows its tool, which supplies direction, smoothing and
    // marker.
    series_->SetTool(this);
    series_->SetShowInLegend(false);
    series_->SetHorizAxis(aBothHorizAxis);
    series_->SetVertAxis(aBothVertAxis);
    series_->SetParentChart(chart_.get());
}

TLegendPaletteTool::~TLegendPaletteTool() = default;

void TLegendPaletteTool::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TLegendPaletteTool*>(source)) {
        left_ = s->left_;
        top_ = s->top_;
        width_ = s->width_;
        height_ = s->height_;
        units_ = s->units_;
        TPaletteChart& from = *s->chart_;
        chart_->Border()->Assign(from.Border());
        chart_->SetColor(from.Color());
        chart_->Emboss()->Assign(from.Emboss());
        chart_->Gradient()->Assign(from.Gradient());
        chart_->Shadow()->Assign(from.Shadow());
        chart_->Title()->Assign(from.Title());
        chart_->SubTitle()->Assign(from.SubTitle());
        chart_->Foot()->Assign(from.Foot());
        chart_->SubFoot()->Assign(from.SubFoot());
        for (int i = 0; i < 4; ++i) chart_->SetMargin(i, from.Margin(i));
        // A marker is created here only if the source has one. If it has none, a marker already
        // present in this tool stays as it is.
        if (s->pointer_) Pointer()->Assign(s->pointer_.get());
        smooth_ = s->smooth_;
        SetAxis(s->Axis());
        // Both settings together: the size read above already fits the direction.
        vertical_ = s->vertical_;
        showAxes();
        SetInverted(s->Inverted());
    }
    TZebCustomToolSeries::Assign(source);
}

void TLegendPaletteTool::SetParentChart(TCustomAxisPanel* value)
{
    TZebCustomToolSeries::SetParentChart(value);
    chart_->SetHost(value);
    InvalidateChart();
}

void TLegendPaletteTool::SetSeries(TChartSeries* value)
{
    TZebCustomToolSeries::SetSeries(value);
    InvalidateChart();
}

// Not stored separately: SetAxis changes both axes of the strip series together, so the vertical
// one alone tells the setting. Left goes with bottom, right with top.
TLegendPaletteAxis TLegendPaletteTool::Axis() const
{
    switch (series_->VertAxis()) {
    case aLeftAxis: return laDefault;
    case aRightAxis: return laOther;
    default: return laBoth;
    }
}

void TLegendPaletteTool::SetAxis(TLegendPaletteAxis value)
{
    switch (value) {
    case laDefault:
        series_->SetVertAxis(aLeftAxis);
        series_->SetHorizAxis(aBottomAxis);
        break;
    case laOther:
        series_->SetVertAxis(aRightAxis);
        series_->SetHorizAxis(aTopAxis);
        break;
    case laBoth:
        series_->SetVertAxis(aBothVertAxis);
        series_->SetHorizAxis(aBothHorizAxis);
        break;
    }
    InvalidateChart();
}

// These objects belong to the inner chart. The setters copy the contents of what they are given,
// so the caller keeps its own object and the pointers handed out stay the same.
TZebHiddenPen* TLegendPaletteTool::Border() const { return chart_->Border(); }
void TLegendPaletteTool::SetBorder(TZebHiddenPen* value) { chart_->Border()->Assign(value); }
TColor TLegendPaletteTool::Color() const { return chart_->Color(); }

void TLegendPaletteTool::SetColor(TColor value)
{
    if (chart_->Color() == value) return;
    chart_->SetColor(value);
    InvalidateChart();
}

TZebEmboss* TLegendPaletteTool::Emboss() const { return chart_->Emboss(); }
void TLegendPaletteTool::SetEmboss(TZebEmboss* value) { chart_->Emboss()->Assign(value); }
TZebGradient* TLegendPaletteTool::Gradient() const { return chart_->Gradient(); }
void TLegendPaletteTool::SetGradient(TZebGradient* value) { chart_->Gradient()->Assign(value); }
TZebShadow* TLegendPaletteTool::Shadow() const { return chart_->Shadow(); }
void TLegendPaletteTool::SetShadow(TZebShadow* value) { chart_->Shadow()->Assign(value); }
TChartTitle* TLegendPaletteTool::Title() const { return chart_->Title(); }
void TLegendPaletteTool::SetTitle(TChartTitle* value) { chart_->Title()->Assign(value); }
TChartTitle* TLegendPaletteTool::SubTitle() const { return chart_->SubTitle(); }
void TLegendPaletteTool::SetSubTitle(TChartTitle* value) { chart_->SubTitle()->Assign(value); }
TChartFootTitle* TLegendPaletteTool::Foot() const { return chart_->Foot(); }
void TLegendPaletteTool::SetFoot(TChartFootTitle* value) { chart_->Foot()->Assign(value); }
TChartFootTitle* TLegendPaletteTool::SubFoot() const { return chart_->SubFoot(); }
void TLegendPaletteTool::SetSubFoot(TChartFootTitle* value) { chart_->SubFoot()->Assign(value); }

// The left axis can speak for the others because SetInverted gives all four the same value.
bool TLegendPaletteTool::Inverted() const { return chart_->LeftAxis()->Inverted(); }

void TLegendPaletteTool::SetInverted(bool value)
{
    if (value == Inverted()) return;
    // The hidden axes are turned too, so the direction is kept when Vertical changes later.
    for (TChartAxis* axis : {chart_->LeftAxis(), chart_->RightAxis(), chart_->TopAxis(), chart_->BottomAxis()})
        axis->SetInverted(value);
    InvalidateChart();
}

bool TLegendPaletteTool::Transparent() const { return chart_->Color() == clNone; }
// Switching transparency off gives white, not the colour from before: a red background made
// transparent and back ends up white.
void TLegendPaletteTool::SetTransparent(bool value) { SetColor(value ? clNone : clWhite); }

void TLegendPaletteTool::SetVertical(bool value)
{
    if (!AssignIfChanged(vertical_, value)) return;
    // A stored size already fits the stored direction, whichever of them is read first.
    const bool reading = IsLoading() || ComponentState().Contains(csReading) || (Owner() && Owner()->IsLoading());
    // Turns the strip on its side in a running program: 100 by 200 becomes 200 by 100.
    if (!reading) std::swap(width_, height_);
    showAxes();
    InvalidateChart();
}

void TLegendPaletteTool::showAxes()
{
    // Both sides of the chosen direction are made visible; which of them the strip series uses is
    // up to SetAxis.
    chart_->LeftAxis()->SetVisible(vertical_);
    chart_->RightAxis()->SetVisible(vertical_);
    chart_->TopAxis()->SetVisible(!vertical_);
    chart_->BottomAxis()->SetVisible(!vertical_);
}

TLegendPointer* TLegendPaletteTool::Pointer()
{
    // Made on first use, so a tool without a marker carries none and drawMarker can skip it.
    if (!pointer_) {
        pointer_ = std::make_unique<TLegendPointer>();
        pointer_->SetParentPanel(chart_.get());
    }
    return pointer_.get();
}

TRect TLegendPaletteTool::DrawRect() const
{
    TCustomAxisPanel* host = ParentChart();
    int left = left_, top = top_;
    // Percent applies to the position only; width and height stay in pixels. At 10 percent in a
    // host 800 wide the left edge is at 80. Without a host the numbers are taken as pixels.
    if (units_ == muPercent && host) {
        left = BoundedPixels(RoundHalfEven(left_ * host->Width() / 100.0));
        top = BoundedPixels(RoundHalfEven(top_ * host->Height() / 100.0));
    }
    TRect r{left, top, left + width_, top + height_};
    // A metafile recorded for printing is scaled from the host's size to the page. With a page
    // twice as wide, edges at 80 and 180 become 160 and 360, plus the page's left offset. The size
    // checks avoid a division by zero.
    if (host && host->Printing() && host->Canvas3D()->Metafiling() && host->Width() > 0 && host->Height() > 0) {
        const TRect page = host->PrintRect();
        const double sx = static_cast<double>(page.Width()) / host->Width();
        const double sy = static_cast<double>(page.Height()) / host->Height();
        r = {page.Left + RoundHalfEven(r.Left * sx),
             page.Top + RoundHalfEven(r.Top * sy),
             page.Left + RoundHalfEven(r.Right * sx),
             page.Top + RoundHalfEven(r.Bottom * sy)};
    }
    return r;
}

void TLegendPaletteTool::FillPalette()
{
    // Keeps the clearing and adding of points from reaching the host as repaint requests.
    const TAutoRepaintOff quiet(*chart_);
    series_->RemoveAllPoints();
    const std::vector<TPaletteEntry> entries = paletteEntries(Series());
    for (size_t i = 0; i < entries.size(); ++i) {
        const double index = static_cast<double>(i);
        // The value goes on the axis along the strip and the index on the other: the entry at
        // index 2 with value 30 is the point (2, 30) when vertical and (30, 2) when horizontal.
        if (vertical_)
            series_->InsertXY(index, entries[i].value, String(), entries[i].color);
        else
            series_->InsertXY(entries[i].value, index, String(), entries[i].color);
    }
}

void TLegendPaletteTool::ChartDrawStage(TChartDrawStage stage)
{
    TZebCustomToolSeries::ChartDrawStage(stage);
    TCustomAxisPanel* host = ParentChart();
    // Waits for the last stage, so the strip lies over what the host has drawn before.
    if (stage != cdsEnd || !Active() || !host) return;
    TCanvas* target = host->Canvas3D()->TargetCanvas();
    if (!target) return;
    // Filled anew for each frame, so a changed palette shows without the series having to notify
    // the tool.
    FillPalette();
    // The guard inside FillPalette has ended by now; this one covers copying the pen and the
    // drawing itself.
    const TAutoRepaintOff quiet(*chart_);
    series_->Pen()->Assign(Pen());
    const TRect r = DrawRect();
    if (host->Canvas3D()->Metafiling())
        chart_->DrawToExternalCanvas(target, r);
    else
        chart_->DrawUnbuffered(target, r);
}

void TLegendPaletteTool::HandleMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y)
{
    TZebCustomToolSeries::HandleMouse(kind, button, shift, x, y);
    TCustomAxisPanel* host = ParentChart();
    if (!Active() || !host) return;
    // Passed on wherever the mouse is, so the inner chart also sees it leave the strip. The host
    // counts the event as handled only inside the rectangle.
    chart_->HostMouse(kind, button, shift, x, y);
    // The strip's own rectangle as drawn, in either unit.
    if (PtInRect(DrawRect(), TPoint{x, y})) host->SetMouseHandled(true);
}
