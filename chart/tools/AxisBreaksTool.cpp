/*
 * Cuts value ranges out of one axis by setting the hooks through which the axis converts, labels
 * and paints, and the chart hooks through which points, marks and scrolling pass. hookAxis keeps
 * the conversions it finds and builds on them; unhookAxis puts them back, so both must meet the
 * same axis. rangeCut reports the value length and gap pixels to leave out, ValueToPixel and
 * PixelToValue shift by the breaks passed, and paintLine and drawSymbol place the gaps through the
 * shifted conversion. The chart hooks hold the chart, not a tool, and stay until its last breaks
 * tool leaves.
 */
#include "chart/tools/AxisBreaksTool.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesTypes.h"
#include "chart/core/UnitStarts.h"
#include "platform/classes/Published.h"

namespace {

class TAxisBreaksToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TAxisBreaksEditor"; }
    String GalleryName() const override { return "Axis Breaks"; }
    String GalleryHint() const override { return "Enables removal of specified axis segments"; }
};

// Zig-zag amplitudes of the two zig-zag styles.
constexpr int smallAmplitude = 5, largeAmplitude = 15;
// How far the symbols reach past the axis line.
constexpr int overhang = 5;
// The zig-zag runs straight this far from its outer end.
constexpr int straightEnd = 10;

// The cast passes over tools of other types. f can't stop the walk, so a caller that wants one
// result carries a flag, as the point drawing does with done.
template <class F>
void ForEachBreaksTool(TCustomAxisPanel& chart, F&& f)
{
    for (TZebCustomTool* tool : chart.Tools())
        if (auto* breaks = dynamic_cast<TAxisBreaksTool*>(tool)) f(*breaks);
}

bool HasBreaksTool(TCustomAxisPanel& chart)
{
    bool any = false;
    ForEachBreaksTool(chart, [&](TAxisBreaksTool&) { any = true; });
    return any;
}

// The point's value along a horizontal or vertical axis.
double ValueAlong(const TChartSeries& series, int index, bool horizontal)
{
    return horizontal ? series.GetPointX(index) : series.GetPointY(index);
}

}  // namespace

// ---- one break ----

TV_PUBLISHED(TAxisBreak)
{
    // The last arguments repeat the members' initial values in the class (tabZigZag, true, 0, 0);
    // keep the two in step when a default changes.
    PropEnum("AxisBreakStyle", &TAxisBreak::AxisBreakStyle, &TAxisBreak::SetAxisBreakStyle, tabZigZag,
             TAxisBreakStyleNames);
    Prop("Enabled", &TAxisBreak::Enabled, &TAxisBreak::SetEnabled, true);
    Prop("EndValue", &TAxisBreak::EndValue, &TAxisBreak::SetEndValue, 0.0);
    Prop("StartValue", &TAxisBreak::StartValue, &TAxisBreak::SetStartValue, 0.0);
}

// Copies the fields directly instead of through the setters, so the item itself reports no change.
// A source that is null or of another class goes to the inherited Assign.
void TAxisBreak::Assign(TPersistent* source)
{
    auto* s = dynamic_cast<TAxisBreak*>(source);
    if (!s) return inherited::Assign(source);
    style_ = s->style_;
    enabled_ = s->enabled_;
    end_ = s->end_;
    start_ = s->start_;
}

// Finds the tool through the owning collection; null when the item sits in a collection of another
// class or the collection was made without a tool.
TAxisBreaksTool* TAxisBreak::Tool() const
{
    const auto* breaks = dynamic_cast<const TAxisBreaks*>(Collection());
    return breaks ? breaks->Tool() : nullptr;
}

// ---- the breaks ----

TV_PUBLISHED(TAxisBreaks) {}

// The tool is both the owner and the back pointer. tool_ isn't owned and may be null, so Update
// tests it.
TAxisBreaks::TAxisBreaks(TAxisBreaksTool* tool) : TOwnedCollection(tool, TAxisBreak::StaticClass()), tool_(tool) {}

TAxisBreak* TAxisBreaks::Add(double start, double end)
{
    auto* item = static_cast<TAxisBreak*>(TCollection::Add());
    // Equal ends give an empty break, which Live() turns down: after Add(5, 5) the item exists but
    // offset skips it.
    item->SetStartValue(start);
    item->SetEndValue(end);
    return item;
}

// Runs when the collection reports a change, as after an item's Changed(false). A redraw is
// enough, because the hooks read the breaks afresh when called.
void TAxisBreaks::Update(TCollectionItem*)
{
    if (tool_) tool_->InvalidateChart();
}

// ---- tool ----

TV_PUBLISHED_AS(TAxisBreaksTool, TAxisBreaksToolClass)
{
    Prop("Breaks", &TAxisBreaksTool::Breaks, &TAxisBreaksTool::SetBreaks);
    Prop("Brush", &TAxisBreaksTool::Brush, &TAxisBreaksTool::SetBrush);
    Prop("GapSize", &TAxisBreaksTool::GapSize, &TAxisBreaksTool::SetGapSize, 5);
    Prop("ScaleAdjustment", &TAxisBreaksTool::ScaleAdjustment, &TAxisBreaksTool::SetScaleAdjustment, 0.0000001);
    Prop("ShowInEditor", &TAxisBreaksTool::ShowInEditor, &TAxisBreaksTool::SetShowInEditor, true);
}

TAxisBreaksTool::TAxisBreaksTool(TComponent* owner)
    : TZebCustomToolAxis(owner), breaks_(std::make_unique<TAxisBreaks>(this))
{
    // Flat ends stop the strokes at their end points, so a wide pen doesn't lengthen them past the
    // overhang.
    Pen()->SetEndStyle(esFlat);
}

TAxisBreaksTool::~TAxisBreaksTool()
{
    // The axis hooks capture this, so they come off while the breaks and the saved conversions
    // still exist; breaks_ goes last, once both setters have detached the tool.
    SetAxis(nullptr);
    SetParentChart(nullptr);
    breaks_.reset();
}

void TAxisBreaksTool::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TAxisBreaksTool*>(source)) {
        // Copies into the tool's own collection, so breaks_ keeps its address and its back pointer
        // to this tool rather than to the source.
        breaks_->Assign(s->breaks_.get());
        gapSize_ = s->gapSize_;
        SetShowInEditor(s->ShowInEditor());
    }
    TZebCustomToolAxis::Assign(source);
}

void TAxisBreaksTool::SetAxis(TChartAxis* value)
{
    // Skips a repeat, null on null included, unless the axis belongs to a chart other than the
    // tool's; then the whole sequence runs again.
    if (value == Axis() && (!value || value->ParentChart() == ParentChart())) return;
    // unhookAxis works on Axis(), so it must run before the base changes it, and hookAxis after.
    // Otherwise the old axis would keep hooks into this tool and the saved conversions would land
    // on the wrong axis.
    unhookAxis();
    TZebCustomToolAxis::SetAxis(value);
    hookAxis();
}

void TAxisBreaksTool::SetParentChart(TCustomAxisPanel* value)
{
    TCustomAxisPanel* old = ParentChart();
    if (old == value) return;
    // The base moves the tool first: unhookChart then looks through the old chart's tools and
    // drops the hooks if no breaks tool is left. Asked earlier, it would still find this one.
    TZebCustomToolAxis::SetParentChart(value);
    if (old) unhookChart(old);
    hookChart();
}

bool TAxisBreaksTool::working() const
{
    if (!Active()) return false;
    for (int i = 0; i < breaks_->Count(); ++i)
        if (breaks_->Items(i)->Live()) return true;
    return false;
}

const TAxisBreak* TAxisBreaksTool::BreakHolding(double value, bool liveOnly) const
{
    for (int i = 0; i < breaks_->Count(); ++i) {
        const TAxisBreak* b = breaks_->Items(i);
        // Both ends are outside: a break 10 .. 20 holds 10.5 but neither 10 nor 20, and one whose
        // end lies below its start holds nothing.
        if ((b->Live() || !liveOnly) && b->StartValue() < value && value < b->EndValue()) return b;
    }
    return nullptr;
}

// ---- hooks ----

void TAxisBreaksTool::hookAxis()
{
    TChartAxis* axis = Axis();
    if (!axis) return;
    // Conversions already on the axis become the base scale that basePixel and baseValue call, so
    // an earlier one is built upon, not lost.
    savedHoriz_ = axis->HorizValueToPixelHook;
    savedVert_ = axis->VertValueToPixelHook;
    savedInverse_ = axis->PixelToValueHook;
    axis->HorizValueToPixelHook = [this](const TChartAxis& a, double v) { return ValueToPixel(a, v, true); };
    axis->VertValueToPixelHook = [this](const TChartAxis& a, double v) { return ValueToPixel(a, v, false); };
    axis->PixelToValueHook = [this](const TChartAxis& a, int p) { return PixelToValue(a, p); };
    // The hooks from here on aren't saved; they replace what was there, and unhookAxis clears
    // them.
    axis->RangeCutHook = [this](TChartAxis& a) { return rangeCut(a); };
    axis->LineHook = [this](TChartAxis& a, int from, int to) { paintLine(a, from, to); };
    axis->LabelValueHook = [this](TChartAxis& a, double& v) { moveLabelValue(a, v); };
    axis->LabelTextHook = [this](TChartAxis&, double v, String& text) { filterLabel(v, text); };
    axis->ItemsIgnoreRange = true;
}

void TAxisBreaksTool::unhookAxis()
{
    TChartAxis* axis = Axis();
    if (!axis) return;
    axis->HorizValueToPixelHook = std::move(savedHoriz_);
    axis->VertValueToPixelHook = std::move(savedVert_);
    axis->PixelToValueHook = std::move(savedInverse_);
    axis->RangeCutHook = nullptr;
    axis->BreakGapPixels = 0;
    axis->LineHook = nullptr;
    axis->LabelValueHook = nullptr;
    axis->LabelTextHook = nullptr;
    axis->ItemsIgnoreRange = false;
    // A moved-from std::function is left in an unspecified state, while basePixel and baseValue
    // test these members to choose between the saved and the standard conversion, so they are
    // emptied explicitly.
    savedHoriz_ = nullptr;
    savedVert_ = nullptr;
    savedInverse_ = nullptr;
}

// The chart's hooks are shared by all its breaks tools: each walks the tools in list order.
void TAxisBreaksTool::hookChart()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    // Captures the chart and not this tool, so the hook stays usable when the tool that set it
    // leaves and others remain.
    chart->DrawPointHook = [chart](TChartSeries& series, int index) {
        bool done = false;
        ForEachBreaksTool(*chart, [&](TAxisBreaksTool& tool) {
            TChartAxis* axis = tool.Axis();
            // The first tool with a break holding the point draws it; done keeps a later tool from
            // drawing it again, and a point that no break holds is drawn as usual.
            if (done || !axis || !tool.cutting() || !series.IsBoundToAxis(axis)) return;
            if (const TAxisBreak* b = tool.BreakHolding(ValueAlong(series, index, axis->Horizontal()), false)) {
                series.DrawPointAtBreak(index, tool.GapSize(), b->StartValue(), b->EndValue(), axis);
                done = true;
            }
        });
        if (!done) series.DrawPoint(index);
    };
    chart->MarkTextHook = [chart](TChartSeries& series, int index, String& text) {
        ForEachBreaksTool(*chart, [&](TAxisBreaksTool& tool) {
            TChartAxis* axis = tool.Axis();
            if (text.empty() || !axis || !tool.Active() || !series.IsBoundToAxis(axis)) return;
            const double v = ValueAlong(series, index, axis->Horizontal());
            for (int i = 0; i < tool.Breaks()->Count(); ++i) {
                const TAxisBreak* b = tool.Breaks()->Items(i);
                // Both ends count here, unlike in BreakHolding: with a break 10 .. 20 a point at
                // 10 is drawn as usual but loses its mark.
                if (b->StartValue() <= v && v <= b->EndValue()) text.clear();
            }
        });
    };
    if (auto* full = dynamic_cast<TCustomChart*>(chart))
        full->AllowScrollHook = [chart](TChartAxis* axis, double& min, double& max, bool& allow) {
            // allow goes in by value: the tools may move min and max but can't forbid the scroll.
            ForEachBreaksTool(*chart, [&](TAxisBreaksTool& tool) { tool.adjustScroll(axis, min, max, allow); });
        };
    chart->Invalidate();
}

void TAxisBreaksTool::unhookChart(TCustomAxisPanel* chart)
{
    // Another breaks tool may still need the shared hooks, and a chart being destroyed is left
    // untouched.
    if (chart->IsDestroying() || HasBreaksTool(*chart)) return;
    chart->DrawPointHook = nullptr;
    chart->MarkTextHook = nullptr;
    if (auto* full = dynamic_cast<TCustomChart*>(chart)) full->AllowScrollHook = nullptr;
}

// ---- conversions ----

bool TAxisBreaksTool::rising(const TChartAxis& axis) const { return axis.Horizontal() != axis.Inverted(); }

int TAxisBreaksTool::basePixel(const TChartAxis& axis, double value, bool horizontal) const
{
    // Takes the conversion beneath the tool. The tool's own hooks aren't used here, as
    // ValueToPixel itself calls this method and would recurse.
    const auto& saved = horizontal ? savedHoriz_ : savedVert_;
    return saved ? saved(axis, value) : axis.StandardValueToPixel(value, horizontal);
}

double TAxisBreaksTool::baseValue(const TChartAxis& axis, int pixel) const
{
    return savedInverse_ ? savedInverse_(axis, pixel) : axis.StandardPixelToValue(pixel);
}

// Pixels the breaks below value take out of the axis' own scale, less their gaps.
int TAxisBreaksTool::offset(const TChartAxis& axis, double value, bool horizontal) const
{
    const double minimum = axis.Minimum();
    const int gap = gapSize_;
    int d = 0;
    for (int i = 0; i < breaks_->Count(); ++i) {
        const TAxisBreak& b = *breaks_->Items(i);
        const double s = b.StartValue(), e = b.EndValue();
        // A break starting at or above value takes nothing out, so a break's own start is moved
        // just by the breaks below it.
        if (!b.Live() || !(s < value) || e <= minimum) continue;
        // The cut part below value, on the axis' own scale (a break reaching below the minimum
        // counts from the minimum).
        const int c = std::abs(basePixel(axis, std::min(value, e), horizontal) - basePixel(axis, std::max(s, minimum), horizontal));
        // On a horizontal axis with 10 pixels per unit, minimum 0 at pixel 0 and gap 5, break 10
        // .. 20 gives value 30 c = 100 and d = 95, so pixel 300 becomes 205. Value 15 gives c = 50
        // and d = 45, hence 105: values inside the break land on the gap's far edge. On an
        // inverted axis the pixels run the other way, so the sign turns.
        if (c > 0) d += axis.Inverted() ? gap - c : c - gap;
    }
    return d;
}

int TAxisBreaksTool::ValueToPixel(const TChartAxis& axis, double value, bool horizontal) const
{
    const int p0 = basePixel(axis, value, horizontal);
    // The tool sets the hooks of both directions, but breaks apply along the axis' own one; the
    // other direction, like NaN, gets the base pixel.
    if (!working() || axis.Horizontal() != horizontal || std::isnan(value)) return p0;
    const long long d = offset(axis, value, horizontal);
    // Pixels grow downwards, so on a vertical axis that isn't inverted a positive d moves the
    // point down. The sum is done in long long so that it can't overflow before BoundedPixels
    // limits it.
    const long long p = horizontal ? p0 - d : p0 + d;
    return BoundedPixels(p);
}

// Starts from the value on the uncut scale and steps through the breaks below it: sum adds their
// lengths back and k counts the gaps to take off the pixel. The walk stops at the first break
// starting at or above v, so it needs the breaks listed in ascending order.
double TAxisBreaksTool::PixelToValue(const TChartAxis& axis, int pixel) const
{
    double v = baseValue(axis, pixel);
    if (!cutting()) return v;
    const double minimum = axis.Minimum();
    const bool up = rising(axis);
    const int gap = gapSize_;
    double sum = 0;
    int k = 0;
    for (int i = 0; i < breaks_->Count(); ++i) {
        const TAxisBreak& b = *breaks_->Items(i);
        if (b.EndValue() <= minimum) continue;
        if (b.StartValue() >= v) break;
        sum += b.EndValue() - std::max(b.StartValue(), minimum);
        ++k;
        const int at = axis.ValueToPixel(b.StartValue());
        if (up) {
            // A pixel within the gap keeps the v found so far, without this break's length.
            if (pixel <= at + gap) break;
            // With the scale used in offset, pixel 205 first reads as 20.5. Break 10 .. 20 starts
            // below that and its gap ends at 105, so the base value of pixel 200, which is 20,
            // plus 10 gives 30.
            v = baseValue(axis, pixel - k * gap) + sum;
        } else {
            if (pixel >= at - gap) break;
            v = baseValue(axis, pixel + k * gap) + sum;
        }
    }
    return v;
}

// ---- the axis' range, labels and line ----

double TAxisBreaksTool::rangeCut(TChartAxis& axis) const
{
    if (!Active()) return 0;
    const double minimum = axis.Minimum(), maximum = axis.Maximum();
    int n = 0;
    double length = 0;
    for (int i = 0; i < breaks_->Count(); ++i) {
        const TAxisBreak& b = *breaks_->Items(i);
        // A break that crosses or touches an end of the axis' range isn't counted. Range 0 .. 100
        // with breaks 10 .. 20 and 50 .. 80 returns 40 and, at gap size 5, sets BreakGapPixels to
        // 10.
        if (!(b.StartValue() > minimum && b.EndValue() < maximum)) continue;
        ++n;
        length += b.EndValue() - b.StartValue();
    }
    axis.BreakGapPixels = n * gapSize_;
    return length;
}

// Pulls a label value inside a live break back to the break's start: 15 in a break 10 .. 20
// becomes 10, whose text filterLabel leaves alone for that break. A start at or below the minimum
// isn't used.
void TAxisBreaksTool::moveLabelValue(TChartAxis& axis, double& value) const
{
    if (!Active() || value > axis.Maximum()) return;
    const TAxisBreak* b = BreakHolding(value);
    if (b && b->StartValue() > axis.Minimum()) value = b->StartValue();
}

void TAxisBreaksTool::filterLabel(double value, String& text) const
{
    if (!Active() || text.empty()) return;
    for (int i = 0; i < breaks_->Count(); ++i) {
        const TAxisBreak& b = *breaks_->Items(i);
        // The start keeps its text and the end loses it: for a break 10 .. 20 the text at 10 stays
        // and the one at 20 goes, the two being just a gap apart.
        if (b.Live() && b.StartValue() < value && value <= b.EndValue()) {
            text.clear();
            return;
        }
    }
}

// Paints the pieces of the line between the gaps; from must not exceed to, as starts outside from
// .. to are skipped.
void TAxisBreaksTool::paintLine(TChartAxis& axis, int from, int to) const
{
    if (!working()) return axis.PaintLine(from, to);
    // The gaps as pixel spans in the order they lie along the axis, whatever the breaks' order.
    const bool up = rising(axis);
    std::vector<std::pair<int, int>> gaps;
    for (int i = 0; i < breaks_->Count(); ++i) {
        const TAxisBreak& b = *breaks_->Items(i);
        if (!b.Live() || b.StartValue() > axis.Maximum()) continue;
        const int c = axis.ValueToPixel(b.StartValue());
        if (c < from || c > to) continue;
        // The start's pixel is the gap's low edge where pixels rise with the values and its high
        // edge otherwise.
        gaps.emplace_back(up ? c : c - gapSize_, up ? c + gapSize_ : c);
    }
    std::sort(gaps.begin(), gaps.end());
    int at = from;
    for (const auto& [a, b] : gaps) {
        if (a > at) axis.PaintLine(at, a);
        // max keeps overlapping gaps from moving the position back. From 0 to 400 with gaps 100 ..
        // 105 and 200 .. 205, the pieces are 0 .. 100, 105 .. 200 and 205 .. 400.
        at = std::max(at, b);
    }
    if (to > at) axis.PaintLine(at, to);
}

void TAxisBreaksTool::adjustScroll(TChartAxis* axis, double& min, double& max, bool allow) const
{
    if (!Active() || !allow || axis != Axis()) return;
    // Taken before min is changed below, since the direction decides on which side of a break a
    // limit comes out.
    const bool up = min > axis->Minimum();
    for (int i = 0; i < breaks_->Count(); ++i) {
        const TAxisBreak& b = *breaks_->Items(i);
        if (!b.Enabled()) continue;
        const double s = b.StartValue(), e = b.EndValue();
        // A limit that would stop inside a break jumps out in the scroll's direction: with a break
        // 10 .. 20, a minimum scrolled up to 12 becomes 20.0000001 and one scrolled down to 18
        // becomes 9.9999999.
        const double target = up ? e + scaleAdjustment_ : s - scaleAdjustment_;
        if (axis->MinimumOffset() != 0 && s < min && min < e) min = target;
        if (axis->MaximumOffset() != 0 && s < max && max < e) max = target;
    }
}

// ---- symbols ----

void TAxisBreaksTool::ChartDrawStage(TChartDrawStage stage)
{
    TChartAxis* axis = Axis();
    if (stage == cdsEnd && axis && ParentChart() && working())
        for (int i = 0; i < breaks_->Count(); ++i) {
            const TAxisBreak& b = *breaks_->Items(i);
            if (b.Live() && b.StartValue() >= axis->Minimum() && b.StartValue() <= axis->Maximum())
                drawSymbol(b, axis->ValueToPixel(b.StartValue()));
        }
    TZebCustomToolAxis::ChartDrawStage(stage);
}

void TAxisBreaksTool::drawSymbol(const TAxisBreak& item, int p)
{
    if (item.AxisBreakStyle() == tabNone) return;
    TChartAxis& axis = *Axis();
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    const TRect plot = chart.ChartRect();
    const bool horizontal = axis.Horizontal(), inverted = axis.Inverted();
    const int g = gapSize_;
    const int a = axis.AxisLinePosition();
    canvas.UsePen(*Pen());
    // Two strokes across the axis line at the gap's edges.
    const int other = horizontal ? (inverted ? p - g : p + g) : (inverted ? p + g : p - g);
    // Drawn before the clip below is set, so the strokes may reach outside the plot.
    for (int edge : {p, other}) {
        if (horizontal)
            canvas.DrawLine(edge, a - overhang, edge, a + overhang);
        else
            canvas.DrawLine(a - overhang, edge, a + overhang, edge);
    }
    // The band's low pixel edge, whichever way the axis runs: p = 100 and g = 5 give 95 on an
    // inverted horizontal axis, for a band 95 .. 100.
    const int base = horizontal ? (inverted ? p - g : p) : (inverted ? p : p - g);
    std::vector<TPoint> points;
    if (item.AxisBreakStyle() == tabLine) {
        // The short sides are pushed out of the plot by the pen's width, so the clip hides them
        // and leaves the two long edges.
        const int w = std::max(1, Pen()->Width());
        if (horizontal)
            points = {{base, plot.Top - w}, {base + g, plot.Top - w}, {base + g, plot.Bottom + overhang + w},
                      {base, plot.Bottom + overhang + w}};
        else
            points = {{plot.Left - overhang - w, base}, {plot.Right + w, base}, {plot.Right + w, base + g},
                      {plot.Left - overhang - w, base + g}};
    } else {
        // A triangle wave along the band; the second edge walks back, continuing the wave.
        const int amplitude = item.AxisBreakStyle() == tabSmallZigZag ? smallAmplitude : largeAmplitude;
        const int from = horizontal ? plot.Bottom + overhang : plot.Left - overhang;
        const int to = horizontal ? plot.Top : plot.Right;
        const int step = from <= to ? 1 : -1;
        // j is the position across the band and dir its direction. walk changes both, so the
        // second edge starts where the first one stopped.
        int j = 0, dir = 1;
        const auto at = [&](int along, int across) {
            return horizontal ? TPoint{base + across, along} : TPoint{along, base + across};
        };
        const auto walk = [&](int start, int end, int shift) {
            const int dirStep = start == from ? step : -step;
            points.push_back(at(start, j + shift));
            for (int s = start; s != end; s += dirStep) {
                const bool straight = std::abs(s - from) < straightEnd;
                if (!straight) {
                    j += dir;
                    // Besides the ends, just the corners are stored: with amplitude 15 the wave
                    // goes out for 15 pixels and back for 15, repeating after 30.
                    if (j >= amplitude || j <= 0) {
                        j = std::clamp(j, 0, amplitude);
                        dir = -dir;
                        points.push_back(at(s, j + shift));
                    }
                }
            }
            points.push_back(at(end, j + shift));
        };
        walk(from, to, 0);
        // Turned for the way back, so that the second edge follows the first one g pixels aside
        // instead of crossing it.
        dir = -dir;
        walk(to, from, g);
    }
    TRect clip = plot;
    clip.Left += 1, clip.Top += 1, clip.Right -= 1, clip.Bottom -= 1;
    canvas.ClipToRect(clip);
    // The default colour paints the gap as the chart's background.
    const TColor fill = Brush()->Color() == clDefault ? chart.GetBackgroundColor() : Brush()->Color();
    chart.AssignCanvasBrush(*Brush(), fill, clNone);
    if (chart.View3D())
        canvas.PolygonAtZ(points, 0);
    else
        canvas.Polygon(points);
    canvas.RemoveClip();
}

// ---- unit ----

namespace {
TUnitStarts axisBreaksStarts;
}

void StartAxisBreaksUnit()
{
    // Start and stop share one counter, so the type is registered just when First() says so and
    // taken out when Last() does.
    if (axisBreaksStarts.First()) RegisterToolTypes({&TAxisBreaksTool::StaticClass()});
}

void StopAxisBreaksUnit()
{
    if (axisBreaksStarts.Last()) UnregisterToolTypes({&TAxisBreaksTool::StaticClass()});
}
