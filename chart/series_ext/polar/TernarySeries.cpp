/*
 * Draws points with three components inside an equilateral triangle, each component pulling
 * towards its own corner. PrepareDraw turns 3D off and settles the colouring, BeforeDrawPoints
 * reserves room for the corner titles, and DrawVisiblePoints lays out the triangle, draws the
 * frame and then the points. In a run of neighbouring ternary series only the first paints the
 * frame; the others compute the same corners for their own points. DrawPoint records where each
 * point landed, and HitTest works from that record. drawGrid fills GridPoints, which the ticks and
 * labels reuse, so it must run before them.
 */
#include "chart/series_ext/polar/TernarySeries.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chart/canvas/Blend.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPens.h"
#include "chart/core/AxisShapes.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/LegendTextStyle.h"
#include "chart/core/StringsShape.h"
#include "chart/core/ZebConst.h"
#include "chart/series_ext/polar/PolarHelpers_p.h"
#include "platform/classes/Published.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/MathUtils.h"

namespace {

class TTernaryClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TTernarySeriesEditor"; }
};

// pct percent of the way between the two ends of a side, in whole pixels.
TPoint PointAlong(TPoint p, TPoint q, int pct)
{
    const int dx = std::abs(q.X - p.X), dy = std::abs(q.Y - p.Y);
    const int x = dx - pct * dx / 100;
    int y = pct * dy / 100;
    // Going up and to the left, the height has to be measured from the bottom, or the point would
    // leave the side.
    if (p.X > q.X && q.Y < p.Y) y = dy - y;
    return {std::min(p.X, q.X) + x, std::min(p.Y, q.Y) + y};
}

// Splits a length along a 60 degree slope into its horizontal and vertical parts, both positive;
// callers choose the signs. A length of 10 gives (5, 9).
TPoint Offset60(int a) { return {RoundInt(a * 0.5), RoundInt(a * 0.86602540378)}; }

int LineCount(const TStringList& list) { return std::max(0, list.Count()); }

// Measures with whatever font is on the canvas, so the caller has to apply the right one first. An
// empty list gives 0.
int WidestLine(TCanvas3D& canvas, const TStringList& list)
{
    int w = 0;
    for (int i = 0; i < list.Count(); ++i) w = std::max(w, canvas.TextWidth(list.Strings(i)));
    return w;
}

}  // namespace

TV_PUBLISHED_AS(TTernarySeries, TTernaryClass)
{
    PropEnum("AxisScale", &TTernarySeries::AxisScale, &TTernarySeries::SetAxisScale, TTernaryAxisScaleNames)
        .NoDefault();
    Prop("DeriveZ", &TTernarySeries::DeriveZ, &TTernarySeries::SetDeriveZ, false);
    Prop("LinesPen", &TTernarySeries::LinesPen, &TTernarySeries::SetLinesPen);
    Prop("Pointer", &TTernarySeries::Pointer, &TTernarySeries::SetPointer);
    Prop("RadiusValues", &TTernarySeries::RadiusValues, &TTernarySeries::SetRadiusValues);
    Prop("RotateLabels", &TTernarySeries::RotateLabels, &TTernarySeries::SetRotateLabels, true);
    PropEnum("TernaryLegendStyle", &TTernarySeries::TernaryLegendStyle, &TTernarySeries::SetTernaryLegendStyle,
             tlsValues, TTernaryLegendStyleNames);
    PropEnum("TernaryMarkStyle", &TTernarySeries::TernaryMarkStyle, &TTernarySeries::SetTernaryMarkStyle, tmsShort,
             TTernaryMarkStyleNames);
    PropEnum("TernaryStyle", &TTernarySeries::TernaryStyle, &TTernarySeries::SetTernaryStyle, TTernaryStyleNames)
        .NoDefault();
    Prop("VertexTitle", &TTernarySeries::VertexTitle, &TTernarySeries::SetVertexTitle);
    Prop("WeightValues", &TTernarySeries::WeightValues, &TTernarySeries::SetWeightValues);
    Prop("OnClickPointer", &TTernarySeries::OnClickPointer, &TTernarySeries::SetOnClickPointer);
    Prop("OnGetPointerStyle", &TTernarySeries::OnGetPointerStyle, &TTernarySeries::SetOnGetPointerStyle);
}

TTernarySeries::TTernarySeries(TComponent* owner)
    : TCustom3DPaletteSeries(owner),
      radiusValues_(new TChartValueList(this, TxtRadius)),
      weightValues_(new TChartValueList(this, TxtWeighting)),
      linesPen_(CreatePen()),
      pointer_(std::make_unique<TSeriesPointer>(this)),
      vertexTitle_(std::make_unique<TTextShape>(nullptr))
{
    // The series uses its own mark text event to add radius and weight to the marks, so putting
    // another handler there turns TernaryMarkStyle off.
    SetOnGetMarkText(TSeriesOnGetMarkText(this, &TTernarySeries::appendMarkValues));
    SetColorEachPoint(true);
    pointer_->InitStyle(psCircle);
    vertexTitle_->PresetTransparent(true);
    Brush()->Gradient()->SetVisible(true);
    Brush()->Gradient()->SetMidColor(clWhite);
    // The three sides are drawn with the bottom, left and right axes, so both vertical axes are
    // needed.
    SetVertAxis(aBothVertAxis);
    SetHorizAxis(aBottomAxis);
    const char* corners[] = {"A", "B", "C"};
    // The lists belong, in order, to the apex, the right corner and the left corner. The default
    // text is added before OnChange is connected, so construction does not ask for a repaint.
    for (size_t i = 0; i < titles_.size(); ++i) {
        titles_[i] = std::make_unique<TStringList>();
        titles_[i]->Add(corners[i]);
        titles_[i]->OnChange = [this] { titlesChanged(nullptr); };
    }
}

TTernarySeries::~TTernarySeries() = default;

void TTernarySeries::titlesChanged(TObject*) { InvalidateChart(); }

void TTernarySeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TTernarySeries*>(source)) {
        axisScale_ = s->axisScale_;
        deriveZ_ = s->deriveZ_;
        // The texts are copied into the existing lists, which keep their OnChange connection.
        // Pens, pointer and styles are handled by CopyAppearance.
        for (size_t i = 0; i < titles_.size(); ++i) titles_[i]->Assign(*s->titles_[i]);
    }
    TCustom3DPaletteSeries::Assign(source);
}

void TTernarySeries::CopyAppearance(TChartSeries* other)
{
    if (auto* s = dynamic_cast<TTernarySeries*>(other)) {
        linesPen_->Assign(s->linesPen_.get());
        pointer_->Assign(s->pointer_.get());
        rotateLabels_ = s->rotateLabels_;
        ternaryStyle_ = s->ternaryStyle_;
        legendStyle_ = s->legendStyle_;
        markStyle_ = s->markStyle_;
        vertexTitle_->Assign(s->vertexTitle_.get());
    }
    TCustom3DPaletteSeries::CopyAppearance(other);
}

void TTernarySeries::SetParentChart(TCustomAxisPanel* value)
{
    // Has to be worked out before the base call, which changes ParentChart().
    const bool joining = value && value != ParentChart();
    TCustom3DPaletteSeries::SetParentChart(value);
    pointer_->SetParentPanel(value);
    // The title shape is left alone while the series is being destroyed.
    if (!IsDestroying()) vertexTitle_->SetParentPanel(value);
    // The chart is flattened at once only when the series is added in the designer; loading leaves
    // the chart's setting as it is, and at run time PrepareDraw does the work.
    if (joining && IsDesigning() && !IsLoading()) value->SetView3D(false);
}

void TTernarySeries::SetLinesPen(TZebPen* value) { linesPen_->Assign(value); }

void TTernarySeries::SetPointer(TSeriesPointer* value) { pointer_->Assign(value); }

void TTernarySeries::SetVertexTitle(TTextShape* value) { vertexTitle_->Assign(value); }

// Replaces all three lists. Texts are taken in the order apex, right corner, left corner; missing
// ones leave their corner without a title and extra ones are ignored. References to the old lists
// are no longer valid afterwards.
void TTernarySeries::SetVertexTitles(std::initializer_list<String> texts)
{
    auto text = texts.begin();
    for (auto& list : titles_) {
        auto fresh = std::make_unique<TStringList>();
        if (text != texts.end()) fresh->Add(*text++);
        // A new list has no handler yet, so later edits would not repaint the chart without this.
        // It is connected after the text is added, which leaves the single repaint at the end.
        fresh->OnChange = [this] { titlesChanged(nullptr); };
        list = std::move(fresh);
    }
    InvalidateChart();
}

int TTernarySeries::AddTernary(double x, double y, double z, double radius, double weight, const String& label,
                               TColor color)
{
    // Radius and weight are left as pending values for the point about to be inserted, so both
    // have to be set before InsertXYZ.
    radiusValues_->SetPendingValue(radius);
    weightValues_->SetPendingValue(weight);
    return InsertXYZ(x, y, z, label, color);
}

// ---- placement ----

void TTernarySeries::LayoutTriangle(bool fill)
{
    TCustomAxisPanel& chart = *ParentChart();
    const TRect r = chart.ChartRect();
    const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
    const int hh = (r.Bottom - r.Top) / 2, hw = (r.Right - r.Left) / 2;
    // The triangle is fitted into the largest centred square of the plot. A plot of 400 by 200
    // gives a square from 100 to 300 across.
    const TRect square = hh < hw ? TRect{cx - hh, r.Top, cx + hh, r.Bottom} : TRect{r.Left, cy - hw, r.Right, cy + hw};
    const int half = (square.Right - square.Left) / 2;
    // The height of an equilateral triangle is half its side times the square root of 3: 100 *
    // 1.732 gives 173. The 27 pixels left over are halved to centre it, so off is 13, the apex is
    // at (200, 14) and the base at y = 187.
    const int h = RoundInt(half * 1.7320508076);
    const int off = (square.Bottom - square.Top - h) / 2;
    Apex = {cx, square.Bottom - h - off};
    LeftCorner = {square.Left, square.Bottom - off};
    RightCorner = {square.Right, square.Bottom - off};
    auto* full = dynamic_cast<TCustomChart*>(&chart);
    // The corners are set by now, which is all that later series of a run need. The fill takes the
    // look of the back wall, so it is left out when the chart has no such wall or the wall is
    // hidden.
    if (!fill || !full || !full->Walls().Back()->Visible()) return;
    TChartBackWall& wall = *full->Walls().Back();
    TCanvas3D& canvas = *chart.Canvas3D();
    if (wall.Transparent())
        canvas.Brush()->SetStyle(bsClear);
    else
        chart.AssignCanvasBrush(*wall.Brush(), wall.Color(), chart.GetBackgroundColor());
    canvas.UsePen(*wall.Pen());
    const TPoint corners[] = {Apex, LeftCorner, RightCorner};
    canvas.Polygon(corners);
}

// x pulls towards the apex, y towards the right corner and z towards the left corner. The values
// are shares and need not add up to 100: (20, 20, 10) sums to 50 and becomes (40, 40, 20).
TPoint TTernarySeries::TernaryToScreen(double x, double y, double z) const
{
    // A zero z counts as not given when deriveZ_ is set: x = 50, y = 20 yields z = 30. When x and
    // y already exceed 100 nothing is left to derive, and the scaling below applies.
    if (deriveZ_ && z == 0 && x + y <= 100) z = 100 - x - y;
    const double s = x + y + z;
    // A point with no components at all has no shares; zeros place it on the left corner and avoid
    // the division.
    if (s == 0) {
        x = y = z = 0;
    } else if (s != 100) {
        // Only x and y are scaled, because the position follows from them alone; z has done its
        // part in the sum.
        x *= 100 / s;
        y *= 100 / s;
    }
    const double height = LeftCorner.Y - Apex.Y;
    // Height depends on x only. Going up by p along the left side moves p / √3 to the right, and y
    // adds q * 2 / √3 along the base. With the left corner at (100, 187), a height of 173 and
    // shares of 40 and 40, p and q are 69.2, so the point is at x = 100 + 40 + 80 = 220 and y =
    // 118.
    const double p = x * height / 100, q = y * height / 100;
    return {RoundInt(LeftCorner.X + Round(p * 0.57735026919) + Round(q * 1.1547005383851697)), RoundInt(LeftCorner.Y - p)};
}

int TTernarySeries::PointScreenX(int index) const
{
    return TernaryToScreen(XValues()->ValueAt(index), YValues()->ValueAt(index), ZValues()->ValueAt(index)).X;
}

int TTernarySeries::PointScreenY(int index) const
{
    return TernaryToScreen(XValues()->ValueAt(index), YValues()->ValueAt(index), ZValues()->ValueAt(index)).Y;
}

// The increment of the horizontal axis is read as percent: 20 gives 5 divisions, 25 gives 4. Only
// whole divisors of 100 from 2 upwards are accepted, so 30, which rounds to 3, falls back to 10,
// as does a missing axis or a zero increment.
int TTernarySeries::Divisions() const
{
    const TChartAxis* axis = GetHorizAxis();
    const double i = axis ? axis->Increment() : 0;
    if (i == 0) return 10;
    const int k = RoundInt(100 / i);
    // An increment of 200 or more rounds to no division at all: like the other non-divisors.
    return k <= 1 || 100 % k != 0 ? 10 : k;
}

String TTernarySeries::LabelText(double value) const
{
    // Values arrive as percent in both scales; for the fraction scale 40 becomes 0.4.
    return axisScale_ == tlasPercent ? General(value) : FormatFloat("0.0", value * 0.01);
}

// ---- legend, marks, clicks ----

String TTernarySeries::generalOf(const TChartValueList& list, int index) const
{
    // An index outside the list gives an empty text, which lets legend items without a point pass
    // through.
    return index >= 0 && index < list.Count() ? General(list.ValueAt(index)) : String();
}

void TTernarySeries::appendMarkValues(TChartSeries*, int index, String& text)
{
    // The short style adds nothing and leaves the text as it came in.
    const String r = generalOf(*radiusValues_, index), w = generalOf(*weightValues_, index);
    if (markStyle_ == tmsLong)
        text += " " + r + " " + w;
    else if (markStyle_ == tmsLongLabelled)
        text += TxtLineBreak + TxtRadius + " " + r + TxtLineBreak + TxtWeighting + " " + w;
}

// With a palette the legend lists its colour steps instead of the points.
int TTernarySeries::GetPointCount() const { return UsePalette() ? PaletteSteps() : Count(); }

bool TTernarySeries::HasClickHandlers() const
{
    return TCustom3DPaletteSeries::HasClickHandlers() || (pointer_->Visible() && onClickPointer_);
}

void TTernarySeries::FirePointClick(int index, TMouseButton button, TShiftState shift, int x, int y)
{
    TCustom3DPaletteSeries::FirePointClick(index, button, shift, x, y);
    TCustomAxisPanel* chart = ParentChart();
    // Part 2 is the pointer, set by IsOverPointer, so the pointer event fires only for clicks on a
    // symbol. The base has raised the general click event before it.
    if (HoverPart() == 2 && chart && onClickPointer_) onClickPointer_(this, index, x, y);
}

void TTernarySeries::FillLegendSymbol(int index, const TRect& rect)
{
    // A negative index stands for no particular point: it takes the colour of point 0 and the
    // pointer's own style, without asking the event.
    const TColor color = GetPointColor(std::max(index, 0));
    if (color == clNullPoint) return;
    const TSeriesPointerStyle style = index >= 0 && onGetPointerStyle_ ? onGetPointerStyle_(this, index) : pointer_->Style();
    PaintPointerLegendSymbol(*pointer_, color, rect, style, pointer_->Pen()->Visible());
}

String TTernarySeries::FormatLegendText(int index, TLegendTextStyle style) const
{
    String text;
    const int i = PointOfLegendItem(index);
    // Legend items of a palette or colour range stand for steps, not points, so the base writes
    // them unless each point has its own colour.
    if ((UseColorRange() || UsePalette()) && !ColorEachPoint()) {
        text = TCustom3DPaletteSeries::FormatLegendText(index, style);
    } else {
        const String t = i >= 0 && i < Count() ? GetLabelAt(i) : String();
        if (style == ltsPlain) {
            text = t;
        } else {
            const String v = generalOf(*XValues(), i) + " " + generalOf(*YValues(), i) + " " + generalOf(*ZValues(), i);
            String p;
            const double sum = YValues()->AbsSum();
            if (sum != 0) {
                // Each percentage is the point's part of the total of that component over all
                // points, not of its own three values: with x values 20, 30 and 50, the second
                // point shows 30 for x. A component whose total is zero shows 0 instead of
                // dividing by it.
                const auto share = [&](TChartValueList& list) {
                    const double total = list.AbsSum();
                    return FormatFloat(PercentFormat(), total == 0 ? 0 : list.ValueAt(i) * 100 / total);
                };
                p = share(*XValues()) + " " + share(*YValues()) + " " + share(*ZValues());
            } else {
                p = FormatFloat(PercentFormat(), 100);
            }
            // The separator is put in only between two texts that both exist, so a point without a
            // label leaves no stray column.
            const auto join = [](const String& a, const String& b) {
                if (a.empty()) return b;
                if (b.empty()) return a;
                return a + String(1, LegendColumnSeparator) + b;
            };
            switch (style) {
            case ltsLeftValue: text = join(v, t); break;
            case ltsRightValue: text = join(t, v); break;
            case ltsLeftPercent: text = join(p, t); break;
            case ltsRightPercent: text = join(t, p); break;
            case ltsPercent: text = p; break;
            case ltsXAndPercent: text = join(v, p); break;
            case ltsXAndText: text = join(v, t); break;
            case ltsXAndValueAndText: text = t; break;
            default: text = v;
            }
        }
    }
    const String r = generalOf(*radiusValues_, i), w = generalOf(*weightValues_, i);
    // The bubble and weight styles with values add to the text built so far; the last three styles
    // discard it and show only radius or weight.
    switch (legendStyle_) {
    case tlsValues: break;
    case tlsValuesBubble: text += " " + r; break;
    case tlsValuesBubbleWeight: text += " " + r + " " + w; break;
    case tlsBubble: text = r; break;
    case tlsBubbleWeight: text = r + " " + w; break;
    case tlsWeight: text = w; break;
    }
    return text;
}

void TTernarySeries::AddRandomPoints(int count, bool valuesOnly)
{
    (void)valuesOnly;
    // The three components are drawn independently and need not sum to 100; TernaryToScreen scales
    // them.
    for (int i = 0; i < count; ++i)
        AddTernary(RandomInt(100), RandomInt(100), RandomInt(100), 30 - RandomInt(25), 10 - RandomInt(10));
}

void TTernarySeries::SetupGalleryPreview()
{
    TCustom3DPaletteSeries::SetupGalleryPreview();
    Brush()->Gradient()->SetVisible(true);
    SetTernaryStyle(tsPoint);
    FillWithSamples(10);
}

// ---- drawing ----

bool TTernarySeries::followsTernary() const
{
    // Looks only at the series directly before this one in the chart's list, so a series of
    // another kind in between starts a new run with its own frame. The first place and a missing
    // entry, -1, both count as not following.
    const auto& list = ParentChart()->SeriesList();
    const int at = list.IndexOf(const_cast<TTernarySeries*>(this));
    return at > 0 && dynamic_cast<const TTernarySeries*>(list.GetSeriesAt(at - 1));
}

void TTernarySeries::MeasureVertMargins(int& top, int& bottom) const
{
    // The amounts are added to what the base reports, so callers start from zero. With a text
    // height of 16, one title line at the apex and two at a lower corner, the top grows by 16 and
    // the bottom by 32.
    TCustom3DPaletteSeries::MeasureVertMargins(top, bottom);
    TCustomAxisPanel* chart = ParentChart();
    if (!vertexTitle_->Visible() || !chart || !chart->Canvas3D()) return;
    // Leaves the title font on the canvas, so callers that draw other text afterwards have to
    // apply their own.
    chart->ApplyFont(*vertexTitle_->Font());
    const int h = chart->Canvas3D()->StandardTextHeight();
    top += LineCount(*titles_[0]) * h;
    bottom += std::max(LineCount(*titles_[1]), LineCount(*titles_[2])) * h;
}

void TTernarySeries::PrepareDraw()
{
    // Flat before the chart lays its plot out: switched off only when the points are drawn, the
    // frame's layout has already made room for a depth and the triangle comes out shifted.
    if (TCustomAxisPanel* chart = ParentChart(); chart && chart->View3D()) chart->SetView3D(false);
    // When the weights add up to zero there is nothing for a palette or range to show, so the
    // points are coloured one by one, unless colours of their own were given. This comes before
    // the base call so that the base already sees the new settings.
    if (weightValues_->Sum() == 0) {
        SetUsePalette(false);
        SetUseColorRange(false);
        if (!HasPointColors()) SetColorEachPoint(true);
    }
    TCustom3DPaletteSeries::PrepareDraw();
}

void TTernarySeries::BeforeDrawPoints()
{
    // The first series of the run has already narrowed the plot; doing it again would make each
    // further triangle smaller and move it off the shared frame.
    if (followsTernary()) return;
    int top = 0, bottom = 0;
    MeasureVertMargins(top, bottom);
    TCustomAxisPanel& chart = *ParentChart();
    const TRect r = chart.ChartRect();
    chart.SetChartRect({r.Left, r.Top + top, r.Right, r.Bottom - bottom});
    TCustom3DPaletteSeries::BeforeDrawPoints();
}

void TTernarySeries::DrawVisiblePoints()
{
    TCustomAxisPanel& chart = *ParentChart();
    if (chart.View3D()) chart.SetView3D(false);
    DrawnPoints.clear();
    // Every point starts as not drawn. DrawPoint replaces -1 with the position of the point in
    // DrawnPoints, and the two containers must be reset together.
    drawnIndex_.assign(static_cast<size_t>(Count()), -1);
    // Only the first of a run fills and frames the triangle: a second fill would hide the points
    // drawn before it.
    const bool owner = !followsTernary();
    // Runs for followers too, since each series needs its own corners to place points; the
    // argument only decides about the fill.
    LayoutTriangle(owner);
    if (owner) drawFrame();
    TCanvas3D& canvas = *chart.Canvas3D();
    // The blend starts after the frame is drawn, so transparency affects the points and leaves the
    // triangle and labels solid. It has to be finished once the points are done.
    TZebBlend* blend = Transparency() > 0 ? canvas.StartBlend(chart.ChartRect(), Transparency()) : nullptr;
    TCustom3DPaletteSeries::DrawVisiblePoints();
    if (blend) canvas.FinishBlend(blend);
}

void TTernarySeries::DrawPoint(int index)
{
    const TColor color = GetPointColor(index);
    // Leaves the entry in drawnIndex_ at -1, so a point that is not drawn cannot be hit either.
    if (!pointer_->Visible() || color == clNullPoint) return;
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    pointer_->SetupCanvas(canvas, color);
    // Comes after SetupCanvas, which would otherwise overwrite the hover pen.
    ApplyHoverPen(index);
    const TSeriesPointerStyle style = onGetPointerStyle_ ? onGetPointerStyle_(this, index) : pointer_->Style();
    const TPoint p{PointScreenX(index), PointScreenY(index)};
    // The size is read before the push, so it is the position the new point will have.
    drawnIndex_[static_cast<size_t>(index)] = static_cast<int>(DrawnPoints.size());
    DrawnPoints.push_back(p);
    int h = pointer_->HorizSize(), v = pointer_->VertSize();
    // Bubbles take their size from the radius, without touching the pointer.
    if (ternaryStyle_ == tsBubble && index < radiusValues_->Count()) h = v = RoundInt(radiusValues_->ValueAt(index));
    pointer_->DrawSymbol(canvas, chart.View3D(), style, color, v, h, p.Y, p.X);
}

bool TTernarySeries::overPointer(int index, TPoint p, TPoint mouse)
{
    // The style is chosen in the same way as in DrawPoint; if the two differed, the clickable area
    // would not match the symbol on screen.
    const TSeriesPointerStyle style = onGetPointerStyle_ ? onGetPointerStyle_(this, index) : pointer_->Style();
    // A bubble is tested as a square around its centre: with radius 20, a mouse 20 pixels away
    // both across and down still counts.
    if (ternaryStyle_ == tsBubble && index < radiusValues_->Count()) {
        const int r = RoundInt(radiusValues_->ValueAt(index));
        return std::abs(mouse.X - p.X) <= r && std::abs(mouse.Y - p.Y) <= r;
    }
    return pointer_->IsPointInSymbol(style, mouse, p.Y, p.X);
}

int TTernarySeries::HitTest(int x, int y)
{
    const int first = FirstVisibleIndex(), last = LastVisibleIndex();
    if (first == -1) return -1;
    const TPoint mouse{x, y};
    // Runs backwards because later points are drawn over earlier ones, so the topmost symbol is
    // found first.
    for (int i = last; i >= first; --i) {
        // Positions come from the last drawing pass. Points added since then lie beyond the end of
        // drawnIndex_ and are skipped until the next one.
        if (i >= static_cast<int>(drawnIndex_.size()) || drawnIndex_[static_cast<size_t>(i)] == -1) continue;
        const TPoint p = DrawnPoints[static_cast<size_t>(drawnIndex_[static_cast<size_t>(i)])];
        if ((pointer_->Visible() && overPointer(i, p, mouse)) || p == mouse) return i;
    }
    return -1;
}

bool TTernarySeries::IsOverPointer(int x, int y)
{
    const int index = HitTest(x, y);
    if (index == -1 || !pointer_->Visible()) return false;
    // FirePointClick reads this part number to decide whether the pointer event is due.
    SetHoverPart(2);
    return true;
}

// ---- the frame ----

void TTernarySeries::drawShapeAt(TCustomTextShape& shape, const String& text, int x, int y, double angle)
{
    TCustomAxisPanel& chart = *ParentChart();
    // The shape lends its format to each title; what it stores stays its own.
    const String own = shape.Text();
    if (own != text) shape.SetText(text);
    // Starts from an empty rectangle at the wanted corner; MeasureBounds then works out the bounds
    // for the current text, so the text has to be set before it.
    shape.SetShapeBounds({x, y, x, y});
    shape.MeasureBounds(chart);
    shape.DrawInRect(shape.ShapeBounds(), angle, 0);
    if (shape.Text() != own) shape.SetText(own);
}

void TTernarySeries::drawFrame()
{
    TCustomAxisPanel& chart = *ParentChart();
    if (chart.AxisVisible()) {
        drawSide(*chart.BottomAxis(), LeftCorner, RightCorner);
        drawSide(*chart.LeftAxis(), Apex, LeftCorner);
        drawSide(*chart.RightAxis(), RightCorner, Apex);
        // Called even when no grid line is visible, because it computes the points for the two
        // calls after it.
        drawGrid();
        drawTicks();
        drawLabels();
    }
    if (vertexTitle_->Visible()) drawVertexTitles();
}

void TTernarySeries::drawSide(TChartAxis& axis, TPoint p, TPoint q)
{
    if (!axis.Visible()) return;
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    if (axis.Axis()->Visible()) {
        canvas.UsePen(*axis.Axis());
        canvas.MoveTo(p.X, p.Y);
        canvas.LineTo(q.X, q.Y);
    }
    // HasTitle() is asked first, so that Title() is not touched on an axis without one.
    if (!axis.HasTitle() || !axis.Title()->Visible() || axis.Title()->Caption().empty()) return;
    TChartAxisTitle& title = *axis.Title();
    const String caption = title.Caption();
    chart.ApplyFont(*title.Font());
    const int w = canvas.TextWidth(caption), hgt = canvas.StandardTextHeight(), hw = w / 2;
    canvas.SetBackgroundMode(TRANSPARENT);
    canvas.SetTextAlignment(TA_LEFT);
    const int labelSize = axis.LabelsFont()->Size();
    int x, y;
    double angle;
    // The first branch is the bottom side, the second the right side, the last the left side.
    if (axis.Horizontal() && !axis.OtherSide()) {
        x = p.X + (q.X - p.X) / 2 - hw;
        y = p.Y + RoundInt(hgt * 0.5) + labelSize;
        angle = 0;
    } else if (axis.OtherSide()) {
        // The title runs downwards along the right side. With hw = 40 the offset is (20, 35): the
        // text starts 35 pixels above the middle, where the side itself is 20 pixels to the left,
        // so it stands about 40 pixels outside.
        const TPoint m = PointAlong(p, q, 50), o = Offset60(hw);
        x = m.X + o.X;
        y = m.Y - o.Y;
        angle = 300;
    } else {
        // The title runs upwards along the left side, so it starts half its length below the
        // middle. The further shifts to the left by text height and label size keep it clear of
        // the labels.
        TPoint m = PointAlong(q, p, 50);
        const TPoint o = Offset60(hw);
        m.X -= o.X + RoundInt(hgt * 1.4);
        m.Y += o.Y;
        const TPoint o2 = Offset60(labelSize * 3);
        x = m.X - o2.X;
        y = m.Y - o2.Y;
        angle = 60;
    }
    drawShapeAt(title, caption, x, y, angle);
}

void TTernarySeries::drawGrid()
{
    // n divisions need n - 1 inner points on each side; the corners are not among them.
    const int n = Divisions(), m = n - 1;
    for (auto& points : GridPoints) points.assign(static_cast<size_t>(std::max(m, 0)), TPoint{});
    for (int j = 0; j < m; ++j) {
        // Counts from right to left: with n = 10, j = 0 lies at 90 percent of the base and j = 8
        // at 10 percent.
        GridPoints[0][j] = {RoundInt(std::abs(j - m) / static_cast<double>(n) * (RightCorner.X - LeftCorner.X) +
                                     LeftCorner.X),
                            LeftCorner.Y};
        const int e = RoundInt((j + 1) / static_cast<double>(n) * 100);
        // With the directions of PointAlong, the left side is filled from the apex down and the
        // right side from the right corner up. For n = 10, j = 0 is 10 percent below the apex on
        // the left and 10 percent above the corner on the right.
        GridPoints[1][j] = PointAlong(LeftCorner, Apex, e);
        GridPoints[2][j] = PointAlong(RightCorner, Apex, e);
    }
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    const auto line = [&](TPoint a, TPoint b) {
        canvas.MoveTo(a.X, a.Y);
        canvas.LineTo(b.X, b.Y);
    };
    const auto grid = [&](TChartAxis& axis) {
        if (!axis.Visible() || !axis.Grid()->Visible()) return false;
        canvas.UsePen(*axis.Grid());
        canvas.SetBackgroundMode(TRANSPARENT);
        return true;
    };
    // Equal indexes on the base and the left side give lines parallel to the right side, along
    // which z is constant.
    if (grid(*chart.BottomAxis()))
        for (int j = 0; j < m; ++j) line(GridPoints[0][j], GridPoints[1][j]);
    // These run parallel to the left side, along which y is constant.
    if (grid(*chart.RightAxis()))
        for (int j = 0; j < m; ++j) line(GridPoints[0][j], GridPoints[2][j]);
    if (grid(*chart.LeftAxis()))
        for (int j = 0; j < m; ++j) {
            // The left side is stored from the top and the right side from the bottom, so one
            // index is reversed to meet at the same height. Both ends take y from the left point,
            // which keeps the line level despite rounding. Along it x is constant.
            const TPoint from = GridPoints[1][m - 1 - j];
            line(from, {GridPoints[2][j].X, from.Y});
        }
}

void TTernarySeries::drawTicks()
{
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    // The count comes from the points drawGrid stored, so ticks stay in step with the grid.
    const int m = static_cast<int>(GridPoints[0].size());
    const auto tick = [&](TPoint from, TPoint to) {
        canvas.MoveTo(from.X, from.Y);
        canvas.LineTo(to.X, to.Y);
    };
    const auto ticks = [&](TChartAxis& axis) {
        if (!axis.Visible() || !axis.Ticks()->Visible()) return false;
        canvas.UsePen(*axis.Ticks());
        return true;
    };
    if (TChartAxis& axis = *chart.BottomAxis(); ticks(axis)) {
        const TPoint t = Offset60(axis.TickLength());
        // Each point gets two ticks, pointing into the triangle along the two grid lines that meet
        // there. The other sides do the same with one sloping and one level tick.
        for (const TPoint& p : GridPoints[0]) tick(p, {p.X + t.X, p.Y - t.Y}), tick(p, {p.X - t.X, p.Y - t.Y});
    }
    if (TChartAxis& axis = *chart.LeftAxis(); ticks(axis)) {
        const TPoint t = Offset60(axis.TickLength());
        for (const TPoint& p : GridPoints[1]) tick(p, {p.X + t.X, p.Y + t.Y}), tick(p, {p.X + axis.TickLength(), p.Y});
    }
    if (TChartAxis& axis = *chart.RightAxis(); ticks(axis)) {
        const TPoint t = Offset60(axis.TickLength());
        for (int j = 0; j < m; ++j) {
            const TPoint own = GridPoints[2][j];
            // The height comes from the matching point on the left side, as for the level grid
            // lines, so the level tick covers its line exactly.
            const TPoint p{own.X, GridPoints[1][m - 1 - j].Y};
            tick(p, {p.X - t.X, own.Y + t.Y});
            tick(p, {p.X - axis.TickLength(), p.Y});
        }
    }
}

void TTernarySeries::drawLabels()
{
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    const int n = Divisions();
    const double s = 100.0 / n;
    // Only labels between the corners go through the chart's label event, which may replace the
    // text; the 0 and 100 at the corners are written as they are.
    const auto inner = [&](int j, double value) {
        String text = LabelText(value);
        if (chart.OnGetAxisLabel()) chart.OnGetAxisLabel()(chart.BottomAxis(), nullptr, j, text);
        return text;
    };
    const auto prepare = [&](TChartAxis& axis) {
        if (!axis.Visible() || !axis.Labels()) return false;
        chart.ApplyFont(*axis.LabelsFont());
        canvas.SetBackgroundMode(TRANSPARENT);
        canvas.SetTextAlignment(TA_LEFT);
        return true;
    };
    const int th = canvas.StandardTextHeight();
    if (TChartAxis& axis = *chart.BottomAxis(); prepare(axis)) {
        const auto draw = [&](TPoint p, const String& text) {
            if (rotateLabels_)
                canvas.RotatedTextOut(p.X, p.Y, text, 300);
            else
                canvas.TextOut(p.X - canvas.TextWidth(text) / 2, p.Y + 2, text);
        };
        if (axis.LabelsOnAxis()) draw(RightCorner, LabelText(0));
        // The base is numbered for z, which grows towards the left corner: the points start at the
        // right, so j = 0 with 10 divisions gets 10.
        for (size_t j = 0; j < GridPoints[0].size(); ++j) draw(GridPoints[0][j], inner(static_cast<int>(j), s * (j + 1)));
        if (axis.LabelsOnAxis()) draw(LeftCorner, LabelText(100));
    }
    if (TChartAxis& axis = *chart.LeftAxis(); prepare(axis)) {
        const int h = canvas.StandardTextHeight();
        const auto draw = [&](TPoint p, const String& text) {
            // The text ends 5 pixels left of the side and is raised by about three quarters of its
            // height, in whole steps: a height of 14 gives 9.
            canvas.TextOut(p.X - canvas.TextWidth(text) - 5, p.Y - (h / 4) * 3, text);
        };
        // The left side is numbered for x, with 100 at the apex; its points start there, so the
        // values inside fall from 90 with 10 divisions.
        if (axis.LabelsOnAxis()) draw(Apex, LabelText(100));
        for (size_t j = 0; j < GridPoints[1].size(); ++j)
            draw(GridPoints[1][j], inner(static_cast<int>(j), 100 - s * (j + 1)));
        if (axis.LabelsOnAxis()) draw(LeftCorner, LabelText(0));
    }
    if (TChartAxis& axis = *chart.RightAxis(); prepare(axis)) {
        const int h = canvas.StandardTextHeight();
        const auto draw = [&](TPoint p, const String& text) {
            if (rotateLabels_)
                canvas.RotatedTextOut(p.X, p.Y, text, 60);
            else
                canvas.TextOut(p.X + 5, p.Y - (h / 4) * 3, text);
        };
        // The right side is numbered for y, with 100 at the right corner and 0 at the apex.
        if (axis.LabelsOnAxis()) draw(RightCorner, LabelText(100));
        for (size_t j = 0; j < GridPoints[2].size(); ++j)
            draw(GridPoints[2][j], inner(static_cast<int>(j), 100 - s * (j + 1)));
        if (axis.LabelsOnAxis()) draw(Apex, LabelText(0));
    }
    (void)th;
}

void TTernarySeries::drawVertexTitles()
{
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    chart.ApplyFont(*vertexTitle_->Font());
    int top = 0, bottom = 0;
    MeasureVertMargins(top, bottom);
    chart.ApplyFont(*vertexTitle_->Font());
    // When labels stand on the corners, the titles move out by the margins reserved in
    // BeforeDrawPoints, so that the two do not overlap; the apex title is raised by one more text
    // line.
    const int a = chart.RightAxis()->LabelsOnAxis() ? canvas.StandardTextHeight() + top : 0;
    const int c = GetHorizAxis()->LabelsOnAxis() ? bottom : 0;
    const auto text = [](const TStringList& list) {
        String t;
        // The break goes in front of every line but the first, so none is left at the end to add
        // an empty line.
        for (int i = 0; i < list.Count(); ++i) t += (i ? TxtLineBreak : String()) + list.Strings(i);
        return t;
    };
    const int wA = WidestLine(canvas, *titles_[0]), wC = WidestLine(canvas, *titles_[2]);
    // The apex title is centred, the right one starts at its corner and the left one ends at its
    // corner, so the lower two grow away from the triangle. The widest line decides the width for
    // titles of several lines.
    drawShapeAt(*vertexTitle_, text(*titles_[0]), Apex.X - wA / 2, Apex.Y - a, 0);
    drawShapeAt(*vertexTitle_, text(*titles_[1]), RightCorner.X, RightCorner.Y + c, 0);
    drawShapeAt(*vertexTitle_, text(*titles_[2]), LeftCorner.X - wC, LeftCorner.Y + c, 0);
}
