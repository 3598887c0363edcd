// Where an axis' line, labels and title go in the chart rectangle, and how much room they take.
#include <algorithm>
#include <cmath>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebFont.h"
#include "chart/core/AxisItems.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartSeries.h"
#include "chart/canvas/HtmlText.h"
#include "platform/rtl/MathUtils.h"

int TChartAxis::TickZoneSize(bool withTicks) const
{
    int size = axisPen_->Visible() ? axisPen_->Width() + 1 : 0;
    if (withTicks && ticksPen_->Visible()) size += tickLength_;
    if (minorTicks_->Visible()) size = std::max(size, minorTickLength_);
    return size;
}

// Moves a pixel away from the chart. Pixels grow rightwards and downwards, so a bottom or right
// axis adds the amount and a left or top one subtracts it.
int TChartAxis::InflateAxisPos(int pixel, int amount) const
{
    const bool towardsLow = horizontal_ ? otherSide_ : !otherSide_;
    // Saturated: an axis drawn into far bounds stays at the end of the range.
    return SaturatedSum(pixel, towardsLow ? -static_cast<long long>(amount) : amount);
}

// A positive offset moves the axis into the chart, from whichever side it starts. A horizontal
// axis moves up or down, so its percentage is of the height: 25 percent of 400 lifts a bottom axis
// by 100 pixels.
int TChartAxis::ApplyPositionOffset(int base) const
{
    if (positionPercent_ == 0 || !chart_) return base;
    const TRect& r = chart_->ChartRect();
    int offset = positionUnits_ == muPixels
                     ? static_cast<int>(positionPercent_)
                     : static_cast<int>(Round(positionPercent_ / 100 * (horizontal_ ? r.Height() : r.Width())));
    if (otherSide_) offset = -offset;
    return horizontal_ ? base - offset : base + offset;
}

// Gives the edge of the rectangle the axis lies on, the same one shrinkSide moves, so calling it
// after a shrink gives the new inner edge.
int TChartAxis::sideOf(const TRect& rect) const
{
    if (horizontal_) return otherSide_ ? rect.Top : rect.Bottom;
    return otherSide_ ? rect.Right : rect.Left;
}

// If Top is 95 and Bottom 100, taking 10 from the bottom stops at 96.
void TChartAxis::shrinkSide(TRect& rect, int amount) const
{
    // Never past the opposite edge: the chart keeps one pixel. In 64 bits: a side at the end of
    // the range moved by any amount stays in it.
    const auto moved = [](int side, Int64 by, Int64 bound, bool up) {
        return BoundedPixels(up ? std::min(side + by, bound) : std::max(side - by, bound));
    };
    if (horizontal_) {
        if (otherSide_)
            rect.Top = moved(rect.Top, amount, Int64{rect.Bottom} - 1, true);
        else
            rect.Bottom = moved(rect.Bottom, amount, Int64{rect.Top} + 1, false);
    } else if (otherSide_) {
        rect.Right = moved(rect.Right, amount, Int64{rect.Left} + 1, false);
    } else {
        rect.Left = moved(rect.Left, amount, Int64{rect.Right} - 1, true);
    }
}

// Gives the thickness of a text band at right angles to the axis. width is used only for slanted
// or crosswise text, and not at all with a fixed size, so callers then pass 0. Measuring leaves
// the canvas with the shape's font.
int TChartAxis::sizeAcross(TCustomTextShape& shape, int angle, int fixed, int width)
{
    if (fixed != 0) return fixed;
    TCanvas3D& canvas = *chart_->Canvas3D();
    canvas.UseFont(*shape.Font());
    const int fontHeight = canvas.StandardTextHeight();
    int size;
    // Text running along the axis is as thick as the font is high, however long it is.
    if (horizontal_ ? angle % 180 == 0 : angle == 90 || angle == 270) {
        size = fontHeight;
    } else {
        const double radians = angle * M_PI / 180;
        // On a horizontal axis, text 80 wide at 30 degrees with a font 12 high needs 12 + 40 = 52.
        // On a vertical one the cosine applies, so at 60 degrees it needs 40.
        size = horizontal_ ? fontHeight + static_cast<int>(Round(std::fabs(std::sin(radians)) * width))
                           : static_cast<int>(Round(std::fabs(std::cos(radians)) * width));
    }
    // The frame's pen counts on both sides, the shadow on one.
    if (!shape.Transparent()) {
        if (shape.Pen()->Visible()) size += 2 * shape.Pen()->Width();
        if (shape.Shadow()->Visible()) size += shape.Shadow()->LargestSize();
    }
    return size;
}

int TChartAxis::TitleBandSize()
{
    TChartAxisTitle& title = *Title();
    int width = 0;
    // A fixed title size makes the text width irrelevant, so the measuring is skipped.
    if (titleSize_ == 0) {
        chart_->Canvas3D()->UseFont(*title.Font());
        const String caption = title.Caption();
        width = title.TextFormat() == ttfHtml ? MeasureHtmlText(*chart_->Canvas3D(), caption).cx
                                              : chart_->Canvas3D()->TextWidth(caption);
    }
    return sizeAcross(title, title.Angle(), titleSize_, width);
}

// labelsPosition_ must already be set, since the title is placed outward from it by the thickness
// of the labels.
void TChartAxis::PlaceTitleBeyondLabels() { titlePosition_ = InflateAxisPos(labelsPosition_, LabelBandSize()); }

// A font 12 high with two lines and alternating rows gives 12 * 2 * 2 = 48. A fixed size is not
// multiplied by the lines but is still doubled for the second row.
int TChartAxis::LabelBandSize()
{
    if (!chart_ || !chart_->Canvas3D()) return 0;
    keepMeasures();
    // The line count is part of the key because the size is multiplied by it: the same range with
    // another count needs a new band.
    if (measures_.hasBand && measures_.bandLines == labels_->LineCount && measuredFor()) return measures_.band;
    const int width = labels_->Size() == 0 ? WidestLabel() : 0;
    int size = sizeAcross(*LabelsFormat(), labels_->Angle(), labels_->Size(), width);
    // LineCount is 0 before it is measured and then counts as one line.
    if (labels_->Size() == 0) size *= std::max(1, labels_->LineCount);
    if (labels_->Alternate()) size *= 2;
    if (measuredFor()) {
        measures_.band = size;
        measures_.bandLines = labels_->LineCount;
        measures_.hasBand = true;
    }
    return size;
}

// Custom items are measured one by one; for automatic labels the style in use decides whether
// values, marks or point texts are walked.
int TChartAxis::WidestLabel()
{
    if (!chart_ || !chart_->Canvas3D()) return 0;
    TCanvas3D& canvas = *chart_->Canvas3D();
    if (!items_->Automatic()) {
        int widest = 0;
        for (int i = 0; i < items_->Count(); ++i) {
            TAxisItem& item = *items_->GetItem(i);
            // Items can have formats of their own, so the font is chosen for each. An item without
            // text is measured as its value.
            canvas.UseFont(*item.EffectiveFormat()->Font());
            const String text = item.Text().empty() ? ValueToLabelText(item.Value()) : item.Text();
            int lines = 0;
            widest = std::max(widest, chart_->TextBlockWidth(text, lines, ttfNormal));
        }
        return widest;
    }
    canvas.UseFont(*labels_->Font());
    switch (LabelStyleInUse()) {
    case talValue:
    case talPointValue: {
        keepMeasures();
        if (measures_.hasWidest && measuredFor()) return measures_.widest;
        const double step = ComputeLabelStep();
        // Also catches NaN; without a positive step the walk below would not come down.
        if (!(step > 0)) return 0;
        double high = workMaximum_, low = workMinimum_;
        // Starts from whole multiples of the step, as rounded labels do, since a raw end such as
        // 9.73 could measure wider than any label.
        if ((ShowsDateTime() && exactDateTime_) || labels_->RoundFirst()) {
            high = std::trunc(high / step) * step;
            low = std::trunc(low / step) * step;
        }
        int widest = 0;
        // At most 5000 labels are measured.
        for (int i = 0; i < 5000 && high >= low; ++i) {
            int lines = 0;
            widest = std::max(widest, chart_->TextBlockWidth(ValueToLabelText(high), lines, ttfNormal));
            const double next = high - step;
            // Far from zero a small step can be lost in rounding; the value then stops moving and
            // the same label would be measured again and again.
            if (next == high) break;
            high = next;
        }
        widest += canvas.TextWidth(" ");
        if (measuredFor()) {
            measures_.widest = widest;
            measures_.hasWidest = true;
        }
        return widest;
    }
    case talMark: return chart_->WidestMarkWidth();
    case talText: {
        int widest = chart_->WidestSeriesLabel();
        // The event can lengthen a text, so the chart's own widest label is not enough and the
        // handler is run for each point.
        if (chart_->HasGetAxisLabel())
            for (int i = 0; i < chart_->NumSeries(); ++i) {
                TChartSeries* series = chart_->GetSeriesAt(i);
                for (int j = 0; j < series->Count(); ++j) {
                    String text = series->GetPointLabel(j);
                    chart_->OnGetAxisLabel()(this, series, j, text);
                    widest = std::max(widest, canvas.TextWidth(text));
                }
            }
        return widest;
    }
    default: return 0;
    }
}

// Several lines thicken the band only for level text on a horizontal axis; anything else counts as
// one line.
int TChartAxis::measureLineCount()
{
    if (!horizontal_ || labels_->Angle() != 0) return 1;
    int most = 1;
    if (LabelStyleInUse() == talValue) {
        const double step = ComputeLabelStep();
        if (!(step > 0)) return 1;
        double value = workMaximum_;
        // MaxAxisLabels bounds the walk when the step is tiny compared with the range.
        for (int i = 0; i < MaxAxisLabels && value >= workMinimum_; ++i) {
            most = std::max(most, TCustomZebPanel::CountTextLines(ValueToLabelText(value)));
            const double next = value - step;
            if (next == value) break;
            value = next;
        }
        return most;
    }
    for (int i = 0; i < chart_->NumSeries(); ++i) {
        TChartSeries* series = chart_->GetSeriesAt(i);
        // A negative first index means no visible points. The test against Count() below guards
        // against a last index beyond the list.
        if (!series->Active() || !series->IsBoundToAxis(this) || series->FirstVisibleIndex() < 0) continue;
        for (int j = series->FirstVisibleIndex(); j <= series->LastVisibleIndex() && j < series->Count(); ++j)
            most = std::max(most, TCustomZebPanel::CountTextLines(series->GetPointLabel(j)));
    }
    return most;
}

// Must run before a sub-axis is laid out, because the choice of side and direction in CalcRect
// rests on these flags. The pixel strategy is selected last, so that it sees the copied values.
void TChartAxis::takeParentOrientation()
{
    horizontal_ = parentAxis_->horizontal_;
    otherSide_ = parentAxis_->otherSide_;
    inverted_ = parentAxis_->inverted_;
    logarithmic_ = parentAxis_->logarithmic_;
    logarithmicBase_ = parentAxis_->logarithmicBase_;
    SelectPixelStrategy();
}

// With full set, works inwards from the outer edge, taking room for margin, title, labels and
// ticks in turn and noting each position while the edge is there. rect is left as what remains for
// the chart.
void TChartAxis::CalcRect(TRect& rect, bool full)
{
    const TMeasureScope measures(*this);
    // Sub-axes go first and so take the outermost room; this axis is laid out in what they leave.
    // The line of each is set after its own shrinking, at its inner edge.
    if (subAxes_)
        for (int i = 0; i < subAxes_->Count(); ++i) {
            TChartAxis* sub = subAxes_->GetAxisAt(i);
            if (!sub->Visible()) continue;
            sub->takeParentOrientation();
            sub->CalcRect(rect, true);
            sub->linePosition_ = sub->ApplyPositionOffset(sub->sideOf(rect));
        }
    showsDateTime_ = ShowsDateTime();
    // An axis laid out for the first time has no span yet: its labels are measured over the
    // rectangle it lies along, not for a zero length that leaves room for a single label.
    if (size_ == 0 && !depth_) {
        // With start 0 and end 50, a rectangle 400 wide from 20 gives a span from 20 to 220.
        const int origin = horizontal_ ? rect.Left : rect.Top;
        const int length = horizontal_ ? rect.Width() : rect.Height();
        SetPixelBounds(origin + static_cast<int>(Round(length * startPosition_ / 100)),
                       origin + static_cast<int>(Round(length * endPosition_ / 100)));
    }
    // Only places things outwards from the line, without taking room for this axis. Each step
    // needs the one before: line, then labels, then title.
    if (!full) {
        linePosition_ = ApplyPositionOffset(sideOf(rect));
        labelsPosition_ = InflateAxisPos(linePosition_, TickZoneSize(true));
        PlaceTitleBeyondLabels();
        return;
    }
    if (ToolMargin > 0) shrinkSide(rect, ToolMargin);
    if (title_ && title_->Visible() && !title_->Caption().empty()) {
        // A depth title is placed at the edge but takes no room from the rectangle.
        if (depth_) {
            titlePosition_ = otherSide_ ? rect.Right : rect.Left;
        } else {
            shrinkSide(rect, TitleBandSize());
            titlePosition_ = sideOf(rect);
        }
    }
    const TChartAxes& axes = chart_->Axes();
    if (Labels()) {
        // Must come before LabelBandSize, which multiplies by this count.
        labels_->LineCount = measureLineCount();
        int size = LabelBandSize();
        if (axes.LabelSizeHook) size = axes.LabelSizeHook(*this, size);
        shrinkSide(rect, size);
        // The font is chosen again because measuring custom items can leave another one on the
        // canvas.
        chart_->Canvas3D()->UseFont(*labels_->Font());
        const int gap = static_cast<int>(Round(chart_->Canvas3D()->StandardTextHeight() * labels_->MarginToAxis() / 100.0));
        labelsPosition_ = InflateAxisPos(sideOf(rect), gap);
    } else if (axes.LabelSizeHook) {
        // Hidden labels take no room themselves, but the hook, started from 0, may still ask for
        // some.
        if (const int size = axes.LabelSizeHook(*this, 0); size > 0) shrinkSide(rect, size);
    }
    // Major ticks take room here only if labels stand at them; the line and minor ticks count in
    // either case.
    const int ticks = chart_->WallSizeAt(this) + TickZoneSize(labels_->Position() == lpAtTick);
    if (ticks > 0) shrinkSide(rect, ticks);
    // The offsets are applied last, since both positions were taken from edges of the rectangle
    // and the room reserved there does not depend on them.
    titlePosition_ = ApplyPositionOffset(titlePosition_);
    labelsPosition_ = ApplyPositionOffset(labelsPosition_);
}
