// Drawing an axis through the chart canvas: back shape, title, line, ticks, grid, minor ticks and
// grid, labels; and the area the axis answers clicks in.
#include <algorithm>
#include <cmath>

#include "chart/canvas/Geometry.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/core/AxisItems.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/DrawGuards.h"
#include "platform/graphics/GdiConsts.h"
#include "platform/rtl/MathUtils.h"

namespace {

// Hit tests reach this far past the axis line into the chart.
constexpr int AxisHitMargin = 3;

// The labels' exponent form switched off meanwhile (a title drawn as a label), without a repaint.
class TExponentOff {
public:
    // The old setting is read before the body switches it off, so the destructor puts back
    // whichever value was there, on early returns and exceptions too.
    explicit TExponentOff(TAxisLabels& labels) : labels_(labels), was_(labels.Exponent()) { labels_.SetExponentQuietly(false); }
    ~TExponentOff() { labels_.SetExponentQuietly(was_); }
    TExponentOff(const TExponentOff&) = delete;
    TExponentOff& operator=(const TExponentOff&) = delete;

private:
    TAxisLabels& labels_;
    bool was_;
};

// The depth z counts in 3D only; a flat chart ignores it.
void Line(TCanvas3D& c, bool in3D, int x0, int y0, int x1, int y1, int z)
{
    if (in3D)
        c.LineAtZ(x0, y0, x1, y1, z);
    else
        c.DrawLine(x0, y0, x1, y1);
}

}  // namespace

bool TChartAxis::drawsIn3D() const { return chart_ && chart_->View3D(); }

// The y coordinate of a depth axis, whose pixel positions run along z instead of x or y. It needs
// a chart, which drawsIn3D does not.
int TChartAxis::depthEdge() const { return otherSide_ ? chart_->ChartRect().Bottom : chart_->ChartRect().Top; }

// Paints from back to front: back shape, title, lines with ticks and grid, then labels. Without
// recomputePosition the linePosition_ of an earlier layout is kept, so it must already be set.
void TChartAxis::Draw(bool recomputePosition, bool withTitle)
{
    if (!chart_ || !chart_->Canvas3D()) return;
    TCanvas3D& c = *chart_->Canvas3D();
    {
        const TMeasureScope measures(*this);
        // The back shape carries the axis' element transform (a transform animation fills it).
        TElementScope element(c, ElementName, this, shape_ ? shape_->Transform() : nullptr);
        // A sub-axis copies its parent's flag instead of working out its own. This holds because
        // sub-axes are drawn further down, after the parent has refreshed the flag.
        showsDateTime_ = parentAxis_ ? parentAxis_->showsDateTime_ : ShowsDateTime();
        if (recomputePosition) linePosition_ = ApplyPositionOffset(sideOf(chart_->ChartRect()));
        if (shape_ && shape_->Visible()) paintBackShape();
        if (withTitle && title_ && title_->Visible() && !title_->Caption().empty()) {
            const int along = (start_ + end_) / 2;
            if (horizontal_)
                PaintTitle(along, titlePosition_);
            else
                PaintTitle(titlePosition_, along);
        }
        GenerateLabels();
        paintLinesTicksGrid();
        // Labels come last so that they lie over the line, ticks and grid. With Behind set this
        // method leaves them out.
        if (Labels() && !labels_->Behind()) paintLabels();
    }
    // The block above has ended, so this axis' measuring and element scopes are closed before a
    // sub-axis opens its own. Sub-axes span the same pixels as this axis and keep their own line
    // position.
    if (!subAxes_) return;
    for (int i = 0; i < subAxes_->Count(); ++i) {
        TChartAxis* sub = subAxes_->GetAxisAt(i);
        if (!sub->Visible()) continue;
        sub->takeParentOrientation();
        sub->SetPixelBounds(start_, end_);
        sub->Draw(false, withTitle);
    }
}

TRect TChartAxis::GetLabelsArea() const
{
    // start_ and end_ may come in either order, so they are sorted before they form a rectangle.
    const int low = std::min(start_, end_), high = std::max(start_, end_);
    const int inner = InflateAxisPos(linePosition_, -AxisHitMargin);
    // With labels the area runs from the labels position to just inside the axis line: a bottom
    // axis at 300 with labels at 320 gives 297 to 320. Without labels both bounds are the line
    // itself, and the area has no thickness.
    const int a = Labels() ? labelsPosition_ : linePosition_;
    const int b = Labels() ? inner : linePosition_;
    const int from = std::min(a, b), to = std::max(a, b);
    return horizontal_ ? TRect{low, from, high, to} : TRect{from, low, to, high};
}

bool TChartAxis::ContainsPoint(TPoint point) const
{
    if (!chart_ || !visible_) return false;
    TRect r = GetLabelsArea();
    // In 3D the flat area is projected at the full depth for an axis on the other side and at
    // depth 0 otherwise, not at zPixel_.
    if (drawsIn3D()) r = chart_->Canvas3D()->ProjectRectAtZ(r, otherSide_ ? chart_->Depth3D() : 0);
    // The edges count as inside.
    return point.X >= r.Left && point.X <= r.Right && point.Y >= r.Top && point.Y <= r.Bottom;
}

void TChartAxis::paintBackShape()
{
    TCustomTextShape& format = *LabelsFormat();
    const int margins = horizontal_ ? format.Margins()->VerticalPixels() : format.Margins()->HorizontalPixels();
    // Labels at the ticks start beyond the tick zone, so the zone is added; otherwise labels and
    // ticks share the room and the larger one counts. With a band of 20, margins of 4 and a zone
    // of 8, the depth is 35 at the ticks and max(27, 6) = 27 otherwise.
    int across = LabelBandSize() + margins + 3;
    if (labels_->Position() == lpAtTick)
        across += TickZoneSize(true);
    else
        across = std::max(across, TickZoneSize(true) - 2);
    const int far = InflateAxisPos(linePosition_, across);
    const int from = std::min(linePosition_, far), to = std::max(linePosition_, far);
    const TRect r = horizontal_ ? TRect{start_, from, end_, to} : TRect{from, start_, to, end_};
    // PaintLabel reads these bounds later to leave out labels that do not meet the back shape, so
    // they have to be set before the labels are painted.
    shape_->SetShapeBounds(r);
    shape_->DrawInRect(r, 0, drawsIn3D() ? zPixel_ : 0);
}

// Draws the line between two positions along the axis with the pen and brush the caller has
// selected. For a depth axis from and to are depths, and a flat chart shows nothing.
void TChartAxis::PaintLine(int from, int to)
{
    TCanvas3D& c = *chart_->Canvas3D();
    const bool in3D = drawsIn3D();
    const int wall = chart_->WallSizeAt(this);
    if (depth_) {
        if (!in3D) return;
        c.LineAlongZ3D(otherSide_ ? chart_->ChartRect().Right : chart_->ChartRect().Left, depthEdge(), from, to);
        return;
    }
    // Half the pen width moves the line outward, so a thick line does not grow into the chart.
    // With a pen of 4 and a wall of 5, a bottom line at 300 goes to 307 and a left line at 50 to
    // 43; a top line moves by the half alone.
    const int half = axisPen_->Width() / 2;
    int pos = linePosition_, a = from, b = to;
    if (horizontal_) {
        if (!otherSide_) {
            pos += half + wall;
            // The bottom line is lengthened by the thickness of the side walls, so it also runs
            // beneath them.
            a -= chart_->WallSizeAt(chart_->LeftAxis());
            b += chart_->WallSizeAt(chart_->RightAxis());
        } else {
            pos -= half;
        }
    } else {
        pos += otherSide_ ? half + wall : -(half + wall);
    }
    const TPenLineMode mode = axisPen_->LineMode();
    if (in3D && mode != lmLine) {
        // Subtracting w / 2 and then adding w - w / 2 keeps odd widths exact: a width of 5 at 100
        // gives 98 to 103. The same split is used in depth around zPixel_.
        const int w = std::max(1, axisPen_->Width());
        const TRect box = horizontal_ ? TRect{a, pos - w / 2, b, pos + w - w / 2} : TRect{pos - w / 2, a, pos + w - w / 2, b};
        if (mode == lmCylinder)
            c.DrawPlainCylinder(!horizontal_, box.Left, box.Top, box.Right, box.Bottom, zPixel_ - w / 2,
                                zPixel_ + w - w / 2, true);
        else
            c.DrawBox(box.Left, box.Right, box.Top, box.Bottom, zPixel_ - w / 2, zPixel_ + w - w / 2, true);
        return;
    }
    if (horizontal_)
        Line(c, in3D, a, pos, b, pos, zPixel_);
    else
        Line(c, in3D, pos, a, pos, b, zPixel_);
}

// Positive sign and length draw outward, negative ones into the chart. For a bottom axis at 300
// with no wall and a visible pen of 3, the base is 302: an outer tick of 4 runs from 303 to 307,
// an inner one from 301 to 297.
void TChartAxis::paintTicks(const std::vector<int>& positions, int sign, int length)
{
    TCanvas3D& c = *chart_->Canvas3D();
    const bool in3D = drawsIn3D();
    const int wall = chart_->WallSizeAt(this);
    const bool nearSide = !otherSide_;
    int base = linePosition_;
    // The top axis gets no wall offset, just as in PaintLine; the two must agree or the ticks come
    // away from the line.
    if (!(horizontal_ && otherSide_)) base = InflateAxisPos(base, wall);
    if (nearSide) base = InflateAxisPos(base, axisPen_->Visible() ? axisPen_->Width() - 1 : 0);
    const int from = InflateAxisPos(base, sign);
    const int to = InflateAxisPos(from, length);
    for (int p : positions) {
        if (depth_) {
            // Short horizontal strokes at the tick's depth, away from the chart.
            if (in3D) c.LineAtZ(from, depthEdge(), to, depthEdge(), p);
            continue;
        }
        if (horizontal_)
            Line(c, in3D, p, from, p, to, zPixel_);
        else
            Line(c, in3D, from, p, to, p, zPixel_);
    }
}

// Draws one grid line across the chart with the pen already selected on the canvas; the pen
// argument supplies only the ZPosition.
void TChartAxis::paintGridLine(int pixel, const TAxisGridPen& pen)
{
    const int low = std::min(start_, end_), high = std::max(start_, end_);
    // Both ends are excluded: on an axis from 100 to 400, a line at 100 or 400 is dropped and one
    // at 101 is drawn.
    if (!(pixel > low && pixel < high)) return;
    TCanvas3D& c = *chart_->Canvas3D();
    const TRect& r = chart_->ChartRect();
    int a, b;
    // With a partner axis the line covers only that axis' pixel range instead of the whole chart
    // rectangle.
    if (usePartnerAxis_ && partnerAxis_) {
        a = std::min(partnerAxis_->start_, partnerAxis_->end_);
        b = std::max(partnerAxis_->start_, partnerAxis_->end_);
    } else {
        a = horizontal_ ? r.Top + 1 : r.Left + 1;
        b = horizontal_ ? r.Bottom : r.Right;
    }
    if (depth_) {
        if (!drawsIn3D()) return;
        // A line of a depth axis has two parts, one up the wall at the left edge and one across
        // the floor, and each can be suppressed separately.
        if (!SuppressWallGrid) c.LineAlongY3D(r.Left, r.Top, r.Bottom, pixel);
        if (!SuppressFloorGrid) c.LineAlongX3D(r.Left, r.Right, r.Bottom, pixel);
        return;
    }
    if (!drawsIn3D()) {
        if (horizontal_)
            c.DrawLine(pixel, a, pixel, b);
        else
            c.DrawLine(a, pixel, b, pixel);
        return;
    }
    const int depth = chart_->Depth3D();
    if (horizontal_)
        c.LineAtZ(pixel, a, pixel, b, depth);
    else
        c.LineAtZ(a, pixel, b, pixel, depth);
    // ZPosition is a percentage of the depth. At a depth of 50, a value of 0 adds a stroke along z
    // from 0 to 50 at the axis line; at 100 the stroke would have no length and is left out.
    const int z = static_cast<int>(Round(depth * pen.ZPosition() / 100));
    if (z != depth) {
        if (horizontal_)
            c.LineAlongZ3D(pixel, linePosition_, z, depth);
        else
            c.LineAlongZ3D(linePosition_, pixel, z, depth);
    }
}

// Pixels of the minor ticks, computed from ticks_ and kept strictly between the axis ends. The
// result is not sorted, and it is empty without major ticks or with a count below 1.
std::vector<int> TChartAxis::minorPositions() const
{
    std::vector<int> out;
    // More minor ticks than the axis has pixels would only fall on each other.
    const int c = std::min(minorTickCount_, std::abs(end_ - start_));
    if (c < 1 || ticks_.empty()) return out;
    const double f = 1.0 / (c + 1.0);
    const int low = std::min(start_, end_), high = std::max(start_, end_);
    auto keep = [&](int p) {
        if (p > low && p < high) out.push_back(p);
    };
    if (!logarithmic_) {
        if (ticks_.size() < 2) return out;
        // The spacing of the first two ticks also fills the stretches before the first and after
        // the last tick. With 3 minor ticks and major ones at 100 and 140, d is 10: this adds 90,
        // 80, 70 and 150, 160, 170, and the next loop 130, 120, 110. As d is signed, descending
        // ticks work too.
        const double d = f * (ticks_[1] - ticks_[0]);
        for (int j = 1; j <= c; ++j) {
            keep(ticks_.front() - static_cast<int>(Round(j * d)));
            keep(ticks_.back() + static_cast<int>(Round(j * d)));
        }
        for (size_t i = 1; i < ticks_.size(); ++i)
            for (int j = 1; j <= c; ++j)
                keep(ticks_[i] - static_cast<int>(Round(j * f * (ticks_[i] - ticks_[i - 1]))));
        return out;
    }
    std::vector<double> values;
    for (int p : ticks_) values.push_back(PixelToValue(p));
    // Adds a start one logarithmic step below the last tick's value, to fill a stretch no major
    // tick begins. Sorting and unique then drop it if a tick has exactly that value, so its minor
    // ticks are not produced twice.
    if (!values.empty()) values.push_back(values.back() / logarithmicBase_);
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    for (double v : values)
        for (int j = 1; j <= c; ++j) {
            // Minor ticks are evenly spaced in value, not in pixels, between v and v times the
            // base: with base 10, v = 10 and 8 minor ticks they fall on 20, 30 and so on up to 90.
            const double m = v + j * f * (v * logarithmicBase_ - v);
            if (m >= workMinimum_ && m <= workMaximum_) keep(ValueToPixel(m));
        }
    return out;
}

// Repeats the axis at its present position without its grids, which frontPass_ holds back in
// paintLinesTicksGrid.
void TChartAxis::DrawAxisAfterSideWall()
{
    frontPass_ = true;
    struct Reset {
        bool& flag;
        // A destructor clears the flag so that an exception from Draw cannot leave later draws
        // without their grid.
        ~Reset() { flag = false; }
    } reset{frontPass_};
    Draw(false);
}

// Paints the grids alone from the ticks_ already present; it generates no labels, so the ticks
// must be up to date. The last line undoes the transparent background mode that paintGrid may
// leave behind.
void TChartAxis::DrawGridOnWall()
{
    paintGrid();
    if (minorGrid_->Visible()) paintMinorGrid(minorPositions());
    chart_->Canvas3D()->SetBackgroundMode(OPAQUE);
}

void TChartAxis::paintGrid()
{
    TCanvas3D& c = *chart_->Canvas3D();
    // The hook runs before the visibility test, so it is called for a hidden grid as well.
    if (GridHook) GridHook(*this);
    if (!grid_->Visible()) return;
    TElementScope element(c, "Grid", this);
    c.Brush()->SetStyle(bsClear);
    c.SetBackgroundMode(TRANSPARENT);
    if (grid_->Color() == GridAutomaticColor) {
        // The automatic colour is replaced in a copy, so the axis' own pen stays automatic and
        // reports no change.
        TAxisGridPen gray;
        gray.Assign(grid_);
        gray.SetColor(clGray);
        c.UsePen(gray);
    } else {
        c.UsePen(*grid_);
    }
    // At least 1, because it is the divisor of the remainders below. With 2, ticks 0, 2, 4 get a
    // line; a centred grid starts at index 1, so its first line lies midway between ticks 1 and 2.
    const int every = std::max(1, grid_->DrawEvery());
    if (grid_->Centered()) {
        for (size_t i = 1; i < ticks_.size(); ++i)
            if (i % every == 0) paintGridLine((ticks_[i - 1] + ticks_[i]) / 2, *grid_);
    } else {
        for (size_t i = 0; i < ticks_.size(); ++i)
            if (i % every == 0) paintGridLine(ticks_[i], *grid_);
    }
}

void TChartAxis::paintMinorGrid(const std::vector<int>& minor)
{
    TCanvas3D& c = *chart_->Canvas3D();
    c.UsePen(*minorGrid_);
    // The major grid's pen is passed for its ZPosition, so minor lines begin at the same depth as
    // major ones, while the selected minor pen sets their look.
    for (int p : minor) paintGridLine(p, *grid_);
}

void TChartAxis::paintLinesTicksGrid()
{
    TCanvas3D& c = *chart_->Canvas3D();
    c.Brush()->SetStyle(bsClear);
    c.SetBackgroundMode(TRANSPARENT);
    if (axisPen_->Visible()) {
        c.UsePen(*axisPen_);
        // A cylinder or box is a solid body: its outline is switched off and the brush takes the
        // pen's colour. The brush is cleared again after the line so that nothing later is filled.
        if (axisPen_->LineMode() != lmLine && drawsIn3D()) {
            c.Pen()->SetStyle(psClear);
            c.Brush()->SetStyle(bsSolid);
            c.Brush()->SetColor(axisPen_->Color());
        }
        // A hook replaces PaintLine altogether and finds the pen and brush already selected.
        if (LineHook)
            LineHook(*this, start_, end_);
        else
            PaintLine(start_, end_);
        c.Brush()->SetStyle(bsClear);
    }
    if (tickLength_ != 0 && ticksPen_->Visible()) {
        TElementScope element(c, "Ticks", this);
        c.UsePen(*ticksPen_);
        paintTicks(ticks_, 1, tickLength_);
    }
    if (!frontPass_) paintGrid();
    // Inner ticks follow the grid so that they are painted over its lines.
    if (tickInnerLength_ != 0 && ticksInner_->Visible()) {
        TElementScope element(c, "InnerTicks", this);
        c.UsePen(*ticksInner_);
        paintTicks(ticks_, -1, -tickInnerLength_);
    }
    const bool minorTicks = minorTickLength_ != 0 && minorTicks_->Visible();
    const bool minorGrid = minorGrid_->Visible() && !frontPass_;
    if (minorTicks || minorGrid) {
        // The positions are worked out once for both ticks and grid, and only if one of them is to
        // be drawn.
        const std::vector<int> minor = minorPositions();
        if (minorTicks) {
            TElementScope element(c, "MinorTicks", this);
            c.UsePen(*minorTicks_);
            paintTicks(minor, 1, minorTickLength_);
        }
        if (minorGrid) paintMinorGrid(minor);
    }
    c.SetBackgroundMode(OPAQUE);
}

// Draws the title at a position along the axis and one across it. Depth axes use rotated text, 3D
// views that are not orthogonal go through PaintLabel, and the rest place the title's own box.
void TChartAxis::PaintTitle(int x, int y)
{
    TCanvas3D& c = *chart_->Canvas3D();
    TChartAxisTitle& title = *Title();
    TElementScope element(c, "Title", this);
    c.UseFont(*title.Font());
    c.SetBackgroundMode(TRANSPARENT);
    title.SetShapeBounds({});
    title.MeasureBounds(*chart_);
    const int w = title.BoundsWidth(), h = title.BoundsHeight();
    if (title.Position() != tpCenter && !depth_) {
        // The start of a vertical axis is its bottom end; inverting mirrors again.
        const bool mirrored = inverted_ != !horizontal_;
        const bool lowEnd = (title.Position() == tpStart) != mirrored;
        // The title is set flush with its end: on a horizontal axis from 100 to 500, a title 80
        // wide is centred at 140 for the start and at 460 for the end.
        const int centre = lowEnd ? std::min(start_, end_) + w / 2 : std::max(start_, end_) - w / 2;
        (horizontal_ ? x : y) = centre;
    }
    if (depth_) {
        if (!drawsIn3D()) return;
        c.SetTextAlignment(otherSide_ ? TA_LEFT : TA_RIGHT);
        c.RotatedTextXYZ(x, depthEdge(), (start_ + end_) / 2, title.Caption(), title.Angle());
        return;
    }
    if (drawsIn3D() && !chart_->View3DOptions()->Orthogonal()) {
        // PaintLabel would otherwise split a caption at its first e or E and draw the remainder as
        // a raised power.
        const TExponentOff plain(*labels_);
        PaintLabel(x, y, -1, nullptr, zPixel_, &title, title.Caption(), title.Angle());
        return;
    }
    const double sine = std::fabs(std::sin(title.Angle() * M_PI / 180));
    int left, top;
    if (horizontal_) {
        left = x - w / 2;
        if (otherSide_) {
            top = y - h;
            if (title.Shadow()->Visible()) top -= title.Shadow()->VertSize();
        } else {
            top = y;
        }
        if (title.Angle() == 90) top = InflateAxisPos(top, h);
    } else {
        // A turned title is centred on its band, not on the band's inner edge, so that it keeps
        // clear of the labels beside it.
        const int turned = static_cast<int>(Round(h / 2.0 * sine));
        if (otherSide_) {
            left = x - static_cast<int>(Round(w / 2.0 * sine)) + turned;
        } else {
            // With w = 80, h = 20 and x = 100, an unturned title starts at 20 and ends at x. At 90
            // degrees sine is 1 and the box starts at 50, which puts its centre at 90, half a text
            // height outside x.
            left = x - static_cast<int>(Round(w / 2.0 * (2 - sine))) - turned;
            if (title.Shadow()->Visible()) left -= title.Shadow()->LargestSize();
        }
        top = y - h / 2;
    }
    // Only the corner is projected; the box keeps its measured width and height.
    const TPoint at = drawsIn3D() ? c.ProjectXYZ(left, top, zPixel_) : TPoint{left, top};
    title.SetShapeBounds({at.X, at.Y, at.X + w, at.Y + h});
    title.DrawAtBounds();
}

void TChartAxis::paintLabels()
{
    TCanvas3D& c = *chart_->Canvas3D();
    TElementScope element(c, "Labels", this);
    if (items_->Automatic()) {
        // Automatic items share the labels' format and are not checked against the range, unlike
        // the custom items below.
        for (int i = 0; i < items_->AutomaticCount(); ++i) paintLabelItem(*items_->AutomaticItem(i), i, *LabelsFormat());
        return;
    }
    for (int i = 0; i < items_->Count(); ++i) {
        TAxisItem& item = *items_->GetItem(i);
        // Skipped items still use up their index, so the row a label takes under Alternate depends
        // on its place in the list and not on how many labels are shown.
        if (item.Value() < workMinimum_ || item.Value() > workMaximum_) continue;
        if (!item.EffectiveFormat()->Visible()) continue;
        paintLabelItem(item, i, *item.EffectiveFormat());
    }
}

void TChartAxis::paintLabelItem(TAxisItem& item, int index, TCustomTextShape& shape)
{
    TCanvas3D& c = *chart_->Canvas3D();
    // The second row lies one row of the band further out, so that turned labels of the two rows
    // stay apart as the band reserved room for.
    const bool secondRow = !depth_ && labels_->Alternate() && index % 2 == (horizontal_ ? 1 : 0);
    const int rowShift = secondRow ? LabelBandSize() / 2 : 0;
    c.UseFont(*shape.Font());
    c.SetBackgroundMode(TRANSPARENT);
    // A custom item without text shows its formatted value, whereas an automatic item's text is
    // used as it is, even when empty.
    const String text = item.Text().empty() && !items_->Automatic() ? ValueToLabelText(item.Value()) : item.Text();
    const int angle = labels_->Angle();
    if (depth_) {
        int z = item.Pixel;
        if (chart_->View3DOptions()->Orthogonal()) z += c.StandardTextHeight() / 2;
        const int x = otherSide_ ? labelsPosition_ : labelsPosition_ - c.TextWidth("W") / 2 - 2;
        PaintLabel(x, depthEdge(), index, item.Picture, z, &shape, text, angle);
    } else {
        const int across = InflateAxisPos(labelsPosition_, rowShift);
        if (horizontal_)
            PaintLabel(item.Pixel, across, index, item.Picture, zPixel_, &shape, text, angle);
        else
            PaintLabel(across, item.Pixel, index, item.Picture, zPixel_, &shape, text, angle);
    }
    // The shape is shared between labels and holds this label's box only until the next one is
    // painted, so the corners are taken at once.
    item.Corners = TZebCustomShape::RotatedRectCorners(shape.ShapeBounds(), angle);
}

// Measures the text in the given shape, places and turns the box around x and y, projects it in
// 3D, offers it to onDrawLabel_ and draws it. The caller must have selected the font, as the row
// height h is read from the canvas. Titles arrive here too, so the handler can also receive a
// caption.
void TChartAxis::PaintLabel(int x, int y, int index, TGraphic* picture, int z, TCustomTextShape* shape, String text,
                            double angle)
{
    (void)index;
    // The shape is the labels' format, lent to each label for its text: no change of the chart.
    const TAutoRepaintOff quiet(chart_);
    TCanvas3D& c = *chart_->Canvas3D();
    const int h = c.StandardTextHeight();
    // Brings the angle into 0 to 359 and drops fractions: -90 becomes 270 and 450 becomes 90.
    const int a = ((static_cast<int>(angle) % 360) + 360) % 360;
    const int across = horizontal_ ? y : x;
    const bool nearSide = !otherSide_;

    // Where the box goes relative to x: the alignment table, or the widest label's far end.
    enum { AlignLeft, AlignRight, AlignCentre } align;
    if (depth_)
        align = otherSide_ ? AlignLeft : AlignRight;
    else if (horizontal_)
        align = AlignCentre;
    else if (labels_->Align() == alCenter) {
        // All labels share one centre line, half the widest label away from x: with a widest label
        // of 60 on a left axis, x = 100 becomes 70.
        const int widest = WidestLabel();
        x += otherSide_ ? widest / 2 : -(widest / 2);
        align = AlignCentre;
    } else if (labels_->Align() == alOpposite) {
        const int widest = WidestLabel();
        // Moves x to the far side of the widest label and aligns from there, so the labels line up
        // on their outer edges.
        x += otherSide_ ? widest : -widest;
        align = otherSide_ ? AlignRight : AlignLeft;
    } else
        align = otherSide_ ? AlignLeft : AlignRight;
    const bool vertical = !horizontal_;
    if (vertical) y -= h / 2;

    shape->SetText(text);
    shape->SetShapeBounds({});
    shape->MeasureBounds(*chart_);
    const int boxWidth = shape->BoundsWidth(), boxHeight = shape->BoundsHeight();
    const int lines = std::max(1, shape->LineCount());
    const int block = h * lines;

    int exponentLeft = 0, exponentDown = 0;
    if (labels_->Exponent()) {
        if (horizontal_) {
            exponentLeft = boxWidth / 10;
            exponentDown = boxHeight / 2;
        } else {
            exponentDown = boxHeight / 8;
        }
    }
    // Together with the next line this centres a block of any line count on a vertical axis. For h
    // = 16 and a tick at 200, one line gives a top of 192 and two lines give 184. On a horizontal
    // axis the subtraction and the addition of h cancel out.
    y -= vertical ? h * (lines + 1) / 2 : h;
    int top = y + h + exponentDown;
    if (horizontal_ && otherSide_) top -= block;
    int left = align == AlignRight ? x - boxWidth : align == AlignCentre ? x - boxWidth / 2 : x;
    left -= exponentLeft;
    int right = left + boxWidth;

    if (a % 180 != 0) {
        // A turned box keeps its unturned size and turns about its centre.
        const double radians = a * M_PI / 180;
        const double sine = std::fabs(std::sin(radians));
        double g = boxWidth / 2.0;
        if (otherSide_) g -= boxHeight / 4.0;
        // The box turns about its centre, so a turned label of one line needs no extra row
        // below the labels position: it would run a row past its band into the title.
        double m = sine * g;
        if (otherSide_) m = -m;
        int textWidth = boxWidth;
        if (TZebFont* font = shape->Font()) {
            c.UseFont(*font);
            int ignored = 0;
            textWidth = chart_->TextBlockWidth(text, ignored, ttfNormal);
        }
        if (horizontal_) {
            // Moves the box outward so that the turned text does not reach back over the axis: a
            // label 60 wide at 90 degrees on a bottom axis gets its top 30 below the labels
            // position.
            top = across + static_cast<int>(Round(m));
            double r;
            if (labels_->Align() == alCenter)
                r = sine * (boxHeight + g);
            else {
                r = std::cos(radians) * g;
                // The sideways shift brings one end of a slanted label to the tick instead of its
                // middle: 60 wide at 45 degrees on a bottom axis moves 21 pixels left.
                if ((nearSide && a < 180) || (otherSide_ && a > 180)) r = -r;
            }
            left += static_cast<int>(Round(r));
        } else {
            const int half = static_cast<int>(Round(textWidth / 2.0));
            // The centre ends up one box height outside x: with x = 100, a text width of 60 and a
            // height of 16, a left axis gets 54 to 114, centred at 84.
            left = nearSide ? x - half - boxHeight : x - half + boxHeight;
        }
        right = left + textWidth;
    }
    // Saturated: a label pushed far out keeps its box at the end of the range.
    int bottom = SaturatedSum(top, boxHeight);
    if (drawsIn3D()) {
        const TPoint at = c.ProjectXYZ(left, top, z);
        // Right and bottom move by the same amount as the projected corner, so the size is kept.
        // They need the old left and top, which is why those are overwritten last.
        right = SaturatedSum(right, static_cast<long long>(at.X) - left);
        bottom = SaturatedSum(bottom, static_cast<long long>(at.Y) - top);
        left = at.X;
        top = at.Y;
    }
    TRect box{left, top, right, bottom};
    const int depthZ = drawsIn3D() ? z : 0;
    // Set before the handler can cancel the label, because paintLabelItem reads these bounds in
    // either case.
    shape->SetShapeBounds(box);
    if (onDrawLabel_.Assigned()) {
        bool draw = true;
        String changed = text;
        onDrawLabel_(this, box.Left, box.Top, depthZ, changed, draw);
        if (!draw) return;
        // A text changed by the handler is drawn in the box measured for the old one.
        if (changed != text) {
            text = std::move(changed);
            shape->SetText(text);
        }
    }
    if (shape_ && shape_->Visible() && !shape_->Transparent() && !drawsIn3D()) {
        const TRect& back = shape_->ShapeBounds();
        // Strict comparisons: a label that merely touches the back shape's edge does not meet it
        // and is left out.
        const bool meets = box.Left < back.Right && box.Right > back.Left && box.Top < back.Bottom && box.Bottom > back.Top;
        if (!meets) return;
    }
    // The box is already projected: only a true 3-D canvas places the text at a depth.
    const int drawZ = c.IsTrue3D() ? depthZ : 0;
    const auto e = labels_->Exponent() ? text.find_first_of("eE") : String::npos;
    if (e != String::npos) {
        // The empty text lets the shape paint its box without a caption; the text is then restored
        // and drawn by hand in two parts, so 1.5E3 becomes 1.5 with a raised 3. This branch does
        // not turn the text.
        shape->SetText(String());
        shape->DrawInRect(box, 0, drawZ);
        shape->SetText(text);
        const String mantissa = text.substr(0, e), power = text.substr(e + 1);
        c.UseFont(*shape->Font());
        c.SetBackgroundMode(TRANSPARENT);
        c.SetTextAlignment(TA_LEFT);
        int start = box.Left + shape->Margins()->LeftPixels();
        if (align == AlignCentre) start += c.TextWidth(power) / 2;
        c.TextOut(start, box.Top, mantissa);
        const int after = start + c.TextWidth(mantissa);
        c.UseFontSized(*shape->Font(), shape->Font()->SizeFloat() * 0.75f);
        // The power is drawn at three quarters of the font size and raised by h / 2 - 2, which is
        // 6 pixels for a row of 16.
        c.TextOut(after, box.Top - (h / 2 - 2), power);
    } else {
        shape->DrawInRect(box, a, drawZ);
    }
    if (picture && labels_->UseImages()) paintLabelPicture(*picture, box);
}

void TChartAxis::paintLabelPicture(TGraphic& picture, const TRect& box)
{
    const int w = picture.Width(), h = picture.Height();
    if (w <= 0 || h <= 0) return;
    TRect r;
    if (horizontal_) {
        // The picture keeps its own size, centred on the label and placed on its outer side: a
        // label from 100 to 160 puts a picture 20 wide at 120.
        const int left = (box.Left + box.Right) / 2 - w / 2;
        const int top = otherSide_ ? box.Top - h : box.Bottom;
        r = {left, top, left + w, top + h};
    } else {
        const int top = (box.Top + box.Bottom) / 2 - h / 2;
        const int left = otherSide_ ? box.Right : box.Left - w;
        r = {left, top, left + w, top + h};
    }
    chart_->Canvas3D()->StretchGraphic(r, &picture);
}
