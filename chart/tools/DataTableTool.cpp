/*
 * Draws a grid of series values along a chart axis, with one row per shown series, one column per
 * point index and an optional column of series titles. Work happens in two passes that share the
 * measuring methods. While the axes are laid out the chart calls LabelSize through its hooks, and
 * the returned size makes room for the rows and the title column. At the end of drawing, draw()
 * fills a TLayout and hands it to drawCells and drawLegend. Both passes take their series from
 * ShownSeries, so a filter has to answer alike in both. The hooks hold one table at a time:
 * SetParentChart installs them and unhook passes them on.
 */
#include "chart/tools/DataTableTool.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesTypes.h"
#include "chart/core/UnitStarts.h"
#include "chart/core/ValueList.h"
#include "platform/classes/Published.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FloatFormat.h"

namespace {

// Describes the tool to the design-time side: which editor form belongs to it and how the gallery
// presents it. TV_PUBLISHED_AS below ties it to TDataTableTool.
class TDataTableToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TDataTableEditor"; }
    String GalleryName() const override { return "Data Table"; }
    String GalleryHint() const override { return "Displays a grid with Series data values."; }
};

// Room added to the rows across a horizontal and a vertical table axis.
constexpr int horizontalExtra = 10, verticalExtra = 16;
// Room between a cell's text and the frame's end.
constexpr int CellPadding = 2;

}  // namespace

// ---- legend column ----

TV_PUBLISHED(TTableLegend)
{
    using C = TTableLegend;
    Prop("Brush", &C::Brush, &C::SetBrush);
    PropColor("Color", &C::Color, &C::SetColor, clWhite);
    Prop("Font", &C::Font, &C::SetFont);
    Prop("FontSeriesColor", &C::FontSeriesColor, &C::SetFontSeriesColor, false);
    // Stored(false) keeps the gradient out of what is written for the legend column, though it
    // stays readable and settable as a property.
    Prop("Gradient", &C::Gradient, &C::SetGradient).Stored(false);
    Prop("OtherSide", &C::OtherSide, &C::SetOtherSide, false);
    Prop("Pen", &C::Pen, &C::SetPen);
    Prop("Symbol", &C::Symbol, &C::SetSymbol);
    Prop("Transparency", &C::Transparency, &C::SetTransparency, 0);
    // The constructor presets this to true, so there is no plain default here and
    // IsTransparentStored decides whether the value is written.
    Prop("Transparent", &C::Transparent, &C::SetTransparent).NoDefault().Stored(&C::IsTransparentStored);
    Prop("Visible", &C::Visible, &C::SetVisible).NoDefault().Stored(&C::IsVisibleStored);
}

TTableLegend::TTableLegend(TCustomZebPanel* panel)
    : TZebCustomShape(panel), symbol_(std::make_unique<TLegendSymbol>())
{
    // A new legend column starts without a background of its own, so the chart shows through
    // behind the titles.
    PresetTransparent(true);
}

TTableLegend::~TTableLegend() = default;

void TTableLegend::Assign(TPersistent* source)
{
    // A source of another type, or null, skips the fields added here and goes straight to the base
    // class.
    if (auto* s = dynamic_cast<TTableLegend*>(source)) {
        fontSeriesColor_ = s->fontSeriesColor_;
        otherSide_ = s->otherSide_;
        symbol_->Assign(s->symbol_.get());
    }
    TZebCustomShape::Assign(source);
}

void TTableLegend::SetParentPanel(TCustomZebPanel* panel) { TZebCustomShape::SetParentPanel(panel); }

// ---- tool ----

TV_PUBLISHED_AS(TDataTableTool, TDataTableToolClass)
{
    using C = TDataTableTool;
    Prop("AutoPosition", &C::AutoPosition, &C::SetAutoPosition, true);
    Prop("Brush", &C::Brush, &C::SetBrush);
    Prop("ClipText", &C::ClipText, &C::SetClipText, true);
    Prop("ColumnPen", &C::ColumnPen, &C::SetColumnPen);
    Prop("Font", &C::Font, &C::SetFont);
    Prop("Inverted", &C::Inverted, &C::SetInverted, false);
    Prop("Left", &C::Left, &C::SetLeft, 0);
    Prop("Legend", &C::Legend, &C::SetLegend);
    Prop("RowPen", &C::RowPen, &C::SetRowPen);
    Prop("Top", &C::Top, &C::SetTop, 0);
    Prop("OnFilterSeries", &C::OnFilterSeries, &C::SetOnFilterSeries);
}

// The font reports its changes to StyleChanged of this tool; the cast names the base class that
// declares that method. The legend column starts without a panel and gets one in SetParentChart.
TDataTableTool::TDataTableTool(TComponent* owner)
    : TZebCustomTool(owner),
      columnPen_(CreatePen()),
      font_(std::make_unique<TZebFont>(TNotifyEvent(static_cast<TCustomChartElement*>(this), &TCustomChartElement::StyleChanged))),
      legend_(std::make_unique<TTableLegend>())
{
}

TDataTableTool::~TDataTableTool()
{
    // The hooks hold a plain pointer to this tool, so they must be gone before it is, or the next
    // axis layout would call into freed memory.
    if (TCustomAxisPanel* chart = ParentChart()) unhook(chart);
}

void TDataTableTool::Assign(TPersistent* source)
{
    // The pen, font and legend column are copied by content into the objects this tool already
    // owns. OnFilterSeries is not among the copied fields, so the target keeps its own handler.
    if (auto* s = dynamic_cast<TDataTableTool*>(source)) {
        autoPosition_ = s->autoPosition_;
        clipText_ = s->clipText_;
        inverted_ = s->inverted_;
        left_ = s->left_;
        top_ = s->top_;
        columnPen_->Assign(s->columnPen_.get());
        font_->Assign(s->font_.get());
        legend_->Assign(s->legend_.get());
    }
    TZebCustomTool::Assign(source);
}

// Copies the settings of the given pen; the tool keeps its own pen object and takes no ownership
// of the argument.
void TDataTableTool::SetColumnPen(TZebPen* value) { columnPen_->Assign(value); }

void TDataTableTool::SetFont(TZebFont* value) { font_->Assign(value); }

// Moves the tool between charts, or off a chart with null. The old chart's hooks are released and
// the new chart's are taken over, replacing those of a table attached earlier, so the table
// attached last is the one that gets room.
void TDataTableTool::SetParentChart(TCustomAxisPanel* value)
{
    TCustomAxisPanel* old = ParentChart();
    // Setting the same chart again must not take the hooks back from a table attached later.
    if (old == value) return;
    TZebCustomTool::SetParentChart(value);
    if (old) unhook(old);
    legend_->SetParentPanel(value);
    if (value) {
        value->Axes().LabelSizeHook = [this](const TChartAxis& axis, int size) { return LabelSize(axis, size); };
        // Hidden axes too: the legend column may need room where no axis is shown.
        value->AxesSpaceHook = value->Axes().LabelSizeHook;
        value->Invalidate();
    }
}

// The hook passes to another table of the chart, if one is left.
void TDataTableTool::unhook(TCustomAxisPanel* chart)
{
    // A chart being destroyed is left alone, since its axes and tool list may already be partly
    // gone.
    if (chart->IsDestroying()) return;
    chart->Axes().LabelSizeHook = nullptr;
    // This tool may still be in the list when the destructor calls, hence the test against this.
    // With several tables left, each match overwrites the one before, so the last in the list gets
    // the hook.
    for (TZebCustomTool* tool : chart->Tools())
        if (auto* table = dynamic_cast<TDataTableTool*>(tool); table && table != this)
            chart->Axes().LabelSizeHook = [table](const TChartAxis& axis, int size) { return table->LabelSize(axis, size); };
    chart->AxesSpaceHook = chart->Axes().LabelSizeHook;
}

// Collects the rows in the chart's series order. The filter event sees every series, hidden and
// internal ones included, with the usual answer preset in accept, so it can add a series as well
// as drop one. It runs several times per layout and drawing, so a handler should be quick and free
// of side effects.
std::vector<TChartSeries*> TDataTableTool::ShownSeries()
{
    std::vector<TChartSeries*> shown;
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return shown;
    for (TChartSeries* series : chart->SeriesList()) {
        bool accept = series->Active() && !series->Internal();
        if (onFilterSeries_) onFilterSeries_(this, series, accept);
        if (accept) shown.push_back(series);
    }
    return shown;
}

TChartAxis* TDataTableTool::TableAxis()
{
    const std::vector<TChartSeries*> shown = ShownSeries();
    if (shown.empty()) return nullptr;
    // The first shown series decides for the whole table: when its values run along Y the columns
    // follow its horizontal axis, otherwise its vertical one. Callers must expect null, which is
    // also the answer when no series is shown.
    return shown.front()->YMandatory() ? shown.front()->GetHorizAxis() : shown.front()->GetVertAxis();
}

String TDataTableTool::CellText(TChartSeries& series, int index)
{
    const TChartValueList& values = *series.MandatoryValueList();
    const double v = values.ValueAt(index);
    if (!values.DateTime()) return FormatFloat(series.ValueFormat(), v);
    // A whole day shows its date, a time of day its time, anything else both.
    const double whole = std::trunc(v);
    // For example 45000 gives a date, 0.25 a time and 45000.25 both. The whole-number test comes
    // first, so 0 counts as a date rather than as midnight.
    return FormatDateTime(v == whole ? "ddddd" : whole == 0 ? "t" : "c", v);
}

// What one drawing (or measuring) of the table works with.
struct TDataTableTool::TLayout {
    // The methods read different fields: rowSize and endCellReach need shown and horizontal, while
    // rowCoordinate needs position, outward, start and rowSize. Set those before calling them.
    TChartAxis* axis = nullptr;
    std::vector<TChartSeries*> shown;
    bool horizontal = true;
    // Rows grow away from the plot: +1 down or right, -1 up or left.
    int outward = 1;
    // position is the pixel across the axis where the table is anchored, start the gap from there
    // to the first row, and offset a shift along the axis added to the pixels of cells and ticks.
    int position = 0, offset = 0, start = 0, rowSize = 0;
};

// Gives the size of one row across the axis. Beside a horizontal axis that is a text height;
// beside a vertical one the rows stand as columns and must hold the widest cell text, so every
// point of every shown series is formatted and measured.
int TDataTableTool::rowSize(const TLayout& t)
{
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    int legend = 0;
    if (legend_->Visible()) {
        canvas.UseFont(*legend_->Font());
        legend = canvas.StandardTextHeight();
    }
    canvas.UseFont(*font_);
    const int cellHeight = canvas.StandardTextHeight();
    // The taller of the two fonts decides, so that titles and values fit in the same row. A hidden
    // legend column counts as 0.
    if (t.horizontal) return std::max(legend, cellHeight);
    int widest = 0;
    for (TChartSeries* series : t.shown)
        for (int i = 0; i < series->Count(); ++i) widest = std::max(widest, canvas.TextWidth(CellText(*series, i)));
    // Half a text height is spare room around the widest text; drawCells starts the text a quarter
    // of a height in, which leaves about as much after it.
    return std::max(legend, widest + cellHeight / 2);
}

// Tells how far a cell centred on the very end of the axis sticks out past it: half its extent
// along the axis plus the padding. With a widest text of 40 pixels on a horizontal axis that is 20
// + 2 = 22.
int TDataTableTool::endCellReach(const TLayout& t)
{
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    canvas.UseFont(*font_);
    if (!t.horizontal) return canvas.StandardTextHeight() / 2 + CellPadding;
    int widest = 0;
    for (TChartSeries* series : t.shown)
        for (int i = 0; i < series->Count(); ++i) widest = std::max(widest, canvas.TextWidth(CellText(*series, i)));
    return widest / 2 + CellPadding;
}

int TDataTableTool::legendWidth(const std::vector<TChartSeries*>& shown)
{
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    canvas.UseFont(*legend_->Font());
    int widest = 0;
    for (TChartSeries* series : shown) widest = std::max(widest, canvas.TextWidth(series->GetTitleOrName(true)));
    const TLegendSymbol& symbol = *legend_->Symbol();
    // One text height is added as spacing around the title. The symbol's width is asked for with
    // the widest title as its base, and a hidden symbol takes no room.
    return widest + canvas.StandardTextHeight() + (symbol.Visible() ? symbol.PixelWidth(widest) : 0);
}

int TDataTableTool::TableSize()
{
    TChartAxis* axis = TableAxis();
    if (!axis || !ParentChart()) return 0;
    TLayout t;
    t.axis = axis;
    t.shown = ShownSeries();
    t.horizontal = axis->Horizontal();
    // Three series with rows of 14 pixels beside a horizontal axis take 3 * 14 + 10 = 52 pixels.
    return rowSize(t) * static_cast<int>(t.shown.size()) + (t.horizontal ? horizontalExtra : verticalExtra);
}

// Called by the chart for an axis with the label size found so far, and returns the size to
// reserve. The table's own axis grows by all the rows; an axis at right angles to it grows only
// where the legend column stands; other axes get their size back unchanged.
int TDataTableTool::LabelSize(const TChartAxis& axis, int size)
{
    TCustomAxisPanel* chart = ParentChart();
    // A table placed by hand reserves nothing, so it may lie over other parts of the chart.
    if (!chart || !Active() || axis.IsDepthAxis() || !autoPosition_) return size;
    TChartAxis* table = TableAxis();
    if (!table) return size;
    if (&axis == table) return size + TableSize();
    if (!legend_->Visible() || axis.Horizontal() == table->Horizontal()) return size;
    // The legend column sticks out before the first column or after the last: room beside it.
    const bool legendAtEnd = legend_->OtherSide();
    // Along a horizontal table the end is the right, where a vertical axis stands with OtherSide.
    // Along a vertical table the end is the bottom, where a horizontal axis stands without it,
    // hence the negation.
    const bool axisAtEnd = table->Horizontal() ? axis.OtherSide() : !axis.OtherSide();
    if (legendAtEnd != axisAtEnd) return size;
    TLayout t;
    t.shown = ShownSeries();
    t.horizontal = table->Horizontal();
    // A cell at the axis' end reaches past it, and the legend column stands beyond.
    int width = legendWidth(t.shown) + endCellReach(t);
    // After the last column the room the plot already leaves beside it counts.
    if (legendAtEnd)
        width += table->Horizontal() ? chart->ChartRect().Right - chart->PanelBounds().Right
                                     : chart->ChartRect().Bottom - chart->PanelBounds().Bottom;
    // The larger size wins rather than the sum, because the legend column stands beside the rows
    // and not beside this axis' labels. At the end, a column of 80 and a reach of 22 with 40
    // pixels already free right of the plot ask for 62.
    return std::max(size, width);
}

// Edge k (0 .. rows) of the rows, across the axis.
int TDataTableTool::rowCoordinate(const TLayout& t, int k) const
{
    // With position 300, start 20 and rowSize 14, edges 0 and 1 lie at 320 and 334 going outward
    // by +1, but at 280 and 266 going by -1. Edges can therefore fall as k rises, and callers take
    // the smaller of two for the top or left of a row.
    return t.position + t.outward * (t.start + t.rowSize * k);
}

void TDataTableTool::ChartDrawStage(TChartDrawStage stage)
{
    TZebCustomTool::ChartDrawStage(stage);
    // Drawing waits for the last stage because it reads the axis' label and tick positions, and so
    // that the table lies over what was drawn before.
    if (stage == cdsEnd && Active() && ParentChart()) draw();
}

void TDataTableTool::draw()
{
    TCustomAxisPanel& chart = *ParentChart();
    TLayout t;
    t.shown = ShownSeries();
    t.axis = TableAxis();
    if (t.shown.empty() || !t.axis) return;
    TChartAxis& axis = *t.axis;
    // The cells step as the labels do: the axis' increment is its label step while they are
    // laid out.
    struct TIncrementBack {
        TChartAxis& axis;
        double saved;
        ~TIncrementBack() { axis.SetIncrement(saved); }
    };
    // Declared before the increment is saved, so it is destroyed after it: setting the increment
    // and putting it back both happen while automatic repainting is off.
    const TAutoRepaintOff quietAxis(&chart);
    const TIncrementBack back{axis, axis.Increment()};
    axis.SetIncrement(axis.ComputeLabelStep());
    t.horizontal = axis.Horizontal();
    const bool other = axis.OtherSide();
    // Away from the plot is down for a bottom axis, up for a top one, left for a left one and
    // right for a right one.
    t.outward = t.horizontal ? (other ? -1 : 1) : (other ? 1 : -1);
    t.rowSize = rowSize(t);
    if (autoPosition_) {
        // From the axis line past its ticks and labels.
        t.position = axis.AxisLinePosition();
        // Labels can lie on either side of the line, so the distance is taken as absolute before
        // the depth of the label band is added.
        t.start = std::abs(axis.LabelsPosition() - axis.AxisLinePosition()) + axis.LabelBandSize();
        if (other && chart.View3D()) {
            // An axis on the other side is drawn at the back of the 3-D box, which is shifted
            // right and up. With a depth of 30 a top table moves up by 30 and its columns right by
            // 30; a right table moves right by 30 and its rows of cells up by 30.
            const int depth = chart.Depth3D();
            t.position += t.horizontal ? -depth : depth;
            t.offset = t.horizontal ? depth : -depth;
        }
        // Left and Top are written back so that they tell where the table was anchored. Doing so
        // in the middle of drawing must not ask for another repaint.
        const TAutoRepaintOff quiet(&chart);
        SetTop(t.horizontal ? t.position : 0);
        SetLeft(t.horizontal ? 0 : t.position);
    } else {
        // Placed by hand, Top and Left swap roles with the direction: one anchors the rows across
        // the axis, the other shifts the cells along it. start stays 0, so the first row begins
        // right at the anchor.
        t.position = t.horizontal ? top_ : left_;
        t.offset = t.horizontal ? left_ : top_;
    }
    drawCells(t);
}

void TDataTableTool::drawCells(const TLayout& t)
{
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    TChartAxis& axis = *t.axis;
    const int rows = static_cast<int>(t.shown.size());
    canvas.SetBackgroundMode(TRANSPARENT);

    // Cells: one column per point index, stepped so their texts fit.
    int first = -1, last = -1;
    for (TChartSeries* series : t.shown) {
        // A series without visible points reports a negative index, which would otherwise pull the
        // start of the range below zero. If no series has one, first stays -1 and the cell loop
        // does not run.
        if (series->FirstVisibleIndex() < 0) continue;
        first = first < 0 ? series->FirstVisibleIndex() : std::min(first, series->FirstVisibleIndex());
        last = std::max(last, series->LastVisibleIndex());
    }
    // The label step is in the axis' values: X values far apart make it far more than the points'
    // indexes, and the table steps by one.
    const double labelStep = std::trunc(axis.StepForLabelSize(axis.LabelBandSize()));
    // With indexes 0 to 20 and a label step of 5 the range holds 4 steps, so indexes 0, 5, 10, 15
    // and 20 are drawn. With a label step of 1000 it holds 0.02, and each index is drawn. The test
    // also bounds the step by the index range before the conversion to int.
    const int step = labelStep >= 1 && (last - first) / labelStep >= 2 ? static_cast<int>(labelStep) : 1;
    canvas.UseFont(*font_);
    const int textHeight = canvas.StandardTextHeight();
    canvas.SetTextAlignment(t.horizontal ? TA_CENTER | TA_TOP : TA_LEFT | TA_TOP);
    // How far along the axis the cells' texts reach.
    int reachLow = INT_MAX, reachHigh = INT_MIN;
    for (int e = std::max(first, 0); first >= 0 && e <= last; e += step) {
        // One series gives the place of the whole column: the first one that has this index in
        // view and, if it has marks, a mark text for it. Other rows use that place even where
        // their own point lies elsewhere on the axis.
        const TChartSeries* source = nullptr;
        for (TChartSeries* series : t.shown)
            if (e >= series->FirstVisibleIndex() && e <= series->LastVisibleIndex() && e < series->Count() &&
                (!series->MarksOrNull() || !series->ComposeMarkText(e).empty())) {
                source = series;
                break;
            }
        if (!source) continue;
        const double value = t.horizontal ? source->GetPointX(e) : source->GetPointY(e);
        // Points just outside the axis range can still count as visible by index, and their cells
        // would land beside the grid.
        if (value < axis.Minimum() || value > axis.Maximum()) continue;
        const int along = axis.ValueToPixel(value) + t.offset;
        for (int k = 0; k < rows; ++k) {
            // Inverted only changes which series a row shows; the row's position stays with k.
            // drawLegend must map rows the same way or titles and values part.
            TChartSeries& series = *t.shown[static_cast<size_t>(inverted_ ? rows - 1 - k : k)];
            // Series can differ in length, and a missing or null point leaves its cell empty while
            // the rest of the column is drawn.
            if (e >= series.Count() || series.IsNullPoint(e)) continue;
            const String text = CellText(series, e);
            const int a = rowCoordinate(t, k), b = rowCoordinate(t, k + 1);
            const int half = t.horizontal ? canvas.TextWidth(text) / 2 : textHeight / 2;
            reachLow = std::min(reachLow, along - half);
            reachHigh = std::max(reachHigh, along + half);
            if (t.horizontal)
                canvas.TextOut(along, std::min(a, b) + 1, text);
            else
                canvas.TextOut(std::min(a, b) + textHeight / 4 + 1, along - textHeight / 2, text);
        }
    }

    // Column edges half a label step beyond the outer labels, within the axis (the legend column
    // has its room beside it), and the lines between columns.
    const std::vector<int>& ticks = axis.TickPositions();
    // Fewer than two ticks give no spacing to halve, so the frame then spans the whole axis.
    const int n = static_cast<int>(ticks.size());
    const int low = std::min(axis.StartPixel(), axis.EndPixel()), high = std::max(axis.StartPixel(), axis.EndPixel());
    int a = low, b = high;
    if (n >= 2) {
        // Ticks may run from high to low pixels. With ticks 500, 400, 300 and 200 on an axis from
        // 150 to 520, a becomes 200 - 50 = 150, and b becomes 500 + 50 = 550, held back to 520.
        // Ticks running the other way give the two ends swapped, which the next test puts right.
        a = std::clamp(ticks[static_cast<size_t>(n - 1)] - (ticks[static_cast<size_t>(n - 2)] - ticks[static_cast<size_t>(n - 1)]) / 2, low, high);
        b = std::clamp(ticks[0] + (ticks[0] - ticks[1]) / 2, low, high);
        if (a > b) std::swap(a, b);
    }
    // The limits above are in axis pixels, so the shift for depth or a hand-set place comes only
    // after clamping.
    a += t.offset, b += t.offset;
    // Cells at the ends of the axis reach past them: the frame holds them whole.
    if (reachLow <= reachHigh) {
        a = std::min(a, reachLow - CellPadding);
        b = std::max(b, reachHigh + CellPadding);
    }
    // On a vertical axis the lines across the axis part points rather than series, so the two pens
    // trade places with the direction.
    TZebPen& acrossPen = t.horizontal ? *columnPen_ : *Pen();
    TZebPen& alongPen = t.horizontal ? *Pen() : *columnPen_;
    // From the axis line itself when the table sits there.
    const int near = autoPosition_ ? t.position : rowCoordinate(t, 0), far = rowCoordinate(t, rows) + t.outward;
    const auto across = [&](int at) {
        if (t.horizontal)
            canvas.DrawLine(at, near, at, far);
        else
            canvas.DrawLine(near, at, far, at);
    };
    canvas.UsePen(acrossPen);
    for (int j = 0; j + 1 < n; ++j) across((ticks[static_cast<size_t>(j)] + ticks[static_cast<size_t>(j + 1)]) / 2 + t.offset);
    if (n >= 1) {
        across(a);
        across(b);
    }
    // The legend column widens the table at its start, or its end with OtherSide.
    if (legend_->Visible()) {
        const int width = legendWidth(t.shown);
        const bool atEnd = t.horizontal ? legend_->OtherSide() : !legend_->OtherSide();
        int from = atEnd ? b : a - width, to = atEnd ? b + width : a;
        if (!t.horizontal) {
            // Down a vertical axis the start is the top.
            from = legend_->OtherSide() ? b : a - width;
            to = legend_->OtherSide() ? b + width : a;
        }
        drawLegend(t, from, to);
        // The frame now takes in the legend column, so the row lines drawn next run through it
        // without a gap.
        a = std::min(a, from), b = std::max(b, to);
    }
    canvas.UsePen(alongPen);
    // There is one more line than rows, to close the last one.
    for (int k = 0; k <= rows; ++k) {
        const int at = rowCoordinate(t, k);
        if (t.horizontal)
            canvas.DrawLine(a, at, b, at);
        else
            canvas.DrawLine(at, a, at, b);
    }
}

// Draws the titles and symbols between from and to, pixels along the axis with from the smaller.
// Only the outer edge is drawn here, since drawCells draws the edge shared with the cells and the
// row lines.
void TDataTableTool::drawLegend(const TLayout& t, int from, int to)
{
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    const int rows = static_cast<int>(t.shown.size());
    canvas.UsePen(t.horizontal ? *columnPen_ : *Pen());
    const int near = rowCoordinate(t, 0), far = rowCoordinate(t, rows);
    if (t.horizontal)
        canvas.DrawLine(from, near, from, far);
    else
        canvas.DrawLine(near, from, far, from);
    const TLegendSymbol& symbol = *legend_->Symbol();
    canvas.UseFont(*legend_->Font());
    const int symbolWidth = symbol.Visible() ? symbol.PixelWidth(to - from) : 0;
    const bool symbolLeft = symbol.Position() == spLeft;
    canvas.SetTextAlignment(TA_LEFT | TA_TOP);
    for (int k = 0; k < rows; ++k) {
        TChartSeries& series = *t.shown[static_cast<size_t>(inverted_ ? rows - 1 - k : k)];
        const int rowStart = std::min(rowCoordinate(t, k), rowCoordinate(t, k + 1));
        // The colour is set again for each row, because the row before may have left its series'
        // colour in the canvas font.
        canvas.Font()->SetColor(legend_->FontSeriesColor() ? series.SeriesColor() : legend_->Font()->Color());
        TRect box;
        if (t.horizontal) {
            // With the column starting at 20 and a left symbol 20 wide, the symbol covers 24 to 44
            // and the title starts at 48. With the symbol on the right the title starts at 24 and
            // the symbol ends 4 pixels before the column does.
            const int x = from + 4 + (symbol.Visible() && symbolLeft ? symbolWidth + 4 : 0);
            canvas.TextOut(x, rowStart + 1, series.GetTitleOrName(true));
            const int bx = symbolLeft ? from + 4 : to - 4 - symbolWidth;
            box = {bx, rowStart + 4, bx + symbolWidth, rowStart + 12};
        } else {
            // The title is turned by 90 degrees and reads upward, so it starts near the bottom of
            // the column. A left symbol comes first in reading order and so lies below the title,
            // and the title begins 4 pixels above it.
            const int y = symbol.Visible() && !symbolLeft ? to - 4 : to - symbolWidth - 8;
            canvas.RotatedTextOut(rowStart + 1, y, series.GetTitleOrName(true), 90);
            const int by = symbolLeft ? to - 4 - symbolWidth : from + 4;
            box = {rowStart + 6, by, rowStart + 18, by + symbolWidth};
        }
        // With no width for a symbol there is nothing to draw, and the title is already out.
        if (!symbol.Visible() || symbolWidth <= 0) continue;
        // A visible gradient of the symbol replaces the series' own legend drawing.
        if (symbol.Gradient()->Visible()) {
            canvas.Brush()->SetColor(series.SeriesColor());
            symbol.Gradient()->Draw(canvas, box);
        } else {
            series.DrawLegendSymbol(-1, box);
        }
    }
}

// ---- unit ----

namespace {
TUnitStarts dataTableStarts;
}

void StartDataTableUnit()
{
    // Registration hangs on First() and its removal on Last() of the same object, so calls of the
    // start and stop functions have to be paired.
    if (dataTableStarts.First()) RegisterToolTypes({&TDataTableTool::StaticClass()});
}

void StopDataTableUnit()
{
    if (dataTableStarts.Last()) UnregisterToolTypes({&TDataTableTool::StaticClass()});
}
