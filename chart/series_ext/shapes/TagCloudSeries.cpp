/*
 * Lays out and draws words row by row in a single method, then answers position questions from
 * what that drawing left behind. DrawVisiblePoints measures a row, draws it, and stores a
 * rectangle and a placed flag per tag; HitTest, PointScreenX and PointScreenY only read those, so
 * they describe the last drawing. A tag's size comes from where its weight lies in the Y range.
 * Tags that fail the filter keep their index but get no rectangle.
 */
#include "chart/series_ext/shapes/TagCloudSeries.h"

#include <algorithm>
#include <optional>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/SeriesTypes.h"
#include "platform/classes/Published.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/Strings.h"

// Read by the constructor, so a change reaches only clouds created afterwards.
TColor TagCloudEndColor = static_cast<TColor>(0x144CF1);

namespace {

class TTagCloudSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TTagCloudEditor"; }
};

}  // namespace

TV_PUBLISHED_AS(TTagCloudSeries, TTagCloudSeriesClass)
{
    Prop("Filter", &TTagCloudSeries::Filter, &TTagCloudSeries::SetFilter, String());
    Prop("Font", &TTagCloudSeries::Font, &TTagCloudSeries::SetFont);
    Prop("Gradient", &TTagCloudSeries::Gradient, &TTagCloudSeries::SetGradient);
    Prop("TagSeparation", &TTagCloudSeries::TagSeparation, &TTagCloudSeries::SetTagSeparation, 5);
    Prop("OnDrawTag", &TTagCloudSeries::OnDrawTag, &TTagCloudSeries::SetOnDrawTag);
}

TTagCloudSeries::TTagCloudSeries(TComponent* owner)
    : TCustom3DPaletteSeries(owner), font_(std::make_unique<TZebFont>(TNotifyEvent(this, &TTagCloudSeries::fontChanged)))
{
    font_->InitSize(32);
    // With a clear brush and a hidden pen, no background is drawn until a pen, brush style or
    // gradient is turned on.
    Brush()->SetStyle(bsClear);
    Pen()->InitVisible(false);
    SetEndColor(TagCloudEndColor);
}

TTagCloudSeries::~TTagCloudSeries() = default;

void TTagCloudSeries::Assign(TPersistent* source)
{
    // Only the filter is copied here; font, gradient and separation belong to CopyAppearance, and
    // the OnDrawTag handler is copied by neither.
    if (auto* s = dynamic_cast<TTagCloudSeries*>(source)) filter_ = s->filter_;
    TCustom3DPaletteSeries::Assign(source);
}

void TTagCloudSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* s = dynamic_cast<TTagCloudSeries*>(other)) {
        font_->Assign(s->font_.get());
        Gradient()->Assign(s->Gradient());
        tagSeparation_ = s->tagSeparation_;
    }
    TCustom3DPaletteSeries::CopyAppearance(other);
}

void TTagCloudSeries::SetFont(TZebFont* value) { font_->Assign(value); }

TZebGradient* TTagCloudSeries::Gradient() const { return Brush()->Gradient(); }

void TTagCloudSeries::SetGradient(TZebGradient* value) { Brush()->Gradient()->Assign(value); }

int TTagCloudSeries::AddTag(const String& text, double weight) { return InsertXYZ(0, weight, 0, text, clAutomatic); }

void TTagCloudSeries::SortTags(int by, TChartListOrder order)
{
    if (by == 0) {
        SortPointsByLabel(order);
    } else if (by == 1) {
        YValues()->SetOrder(order);
        YValues()->SortPoints();
    } else {
        return;
    }
    InvalidateChart();
}

// Both sides are put in upper case, so the match ignores case, and the filter text may stand
// anywhere in the label.
bool TTagCloudSeries::PassesFilter(int index) const
{
    return filter_.empty() || UpperCase(GetLabelAt(index)).find(UpperCase(filter_)) != String::npos;
}

// The heaviest tag gets the full font size and the lightest a quarter of it, with a straight line
// between. With size 32 and weights from 10 to 50, weight 30 gives 32 - 12 = 20 and weight 10
// gives 8. When the weights are equal d is 0, so the zero range is never divided by.
int TTagCloudSeries::TagFontSize(int index) const
{
    const int size = font_->Size();
    const double high = YValues()->Highest(), low = YValues()->Lowest();
    const double d = high - YValues()->ValueAt(index);
    int s = size;
    if (d > 0) s -= RoundHalfEven(size * (d * 0.75) / (high - low));
    return std::max(s, 1);
}

void TTagCloudSeries::SetTagSeparation(int value) { Change(tagSeparation_, BoundedPixels(value)); }

// TagSeparation 5 and a "W" 20 pixels wide give 5 * 5 * 20 * 0.01 = 5 pixels. The width is
// measured in the font set on the canvas at that moment, so the gap grows with the tag's size.
int TTagCloudSeries::TagGap() const
{
    const TCustomAxisPanel* chart = ParentChart();
    if (!chart) return 0;
    return BoundedPixels(RoundHalfEven(tagSeparation_ * 5.0 * chart->Canvas3D()->TextWidth("W") * 0.01));
}

bool TTagCloudSeries::IsPlaced(int index) const
{
    return index >= 0 && index < static_cast<int>(placed_.size()) && placed_[static_cast<size_t>(index)];
}

void TTagCloudSeries::DrawVisiblePoints()
{
    TCustom3DPaletteSeries::DrawVisiblePoints();
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    const TRect r = chart->ChartRect();
    canvas.UsePen(*Pen());
    if (Pen()->Visible() || Gradient()->Visible() || Brush()->Style() != bsClear) {
        if (Gradient()->Visible()) {
            canvas.GetBrushGradient()->Assign(Gradient());
            canvas.Brush()->SetStyle(bsSolid);
        } else {
            canvas.UseBrush(*Brush());
        }
        canvas.DrawRect(r);
    }
    TRect work = r;
    const bool clip = chart->ClipPoints();
    if (clip) {
        // Keeps the words off the border: a visible pen of width 3 takes 3 / 2 + 1 = 2 pixels from
        // the right and the bottom.
        const int inset = Pen()->Visible() ? Pen()->Width() / 2 + 1 : 0;
        work.Right -= inset;
        work.Bottom -= inset;
        canvas.ClipToRect(work);
    }
    // The background step may have left a filled brush or a gradient on the canvas; both are
    // turned off so that nothing is filled behind the words.
    canvas.Brush()->SetStyle(bsClear);
    canvas.SetBackgroundMode(TRANSPARENT);
    canvas.GetBrushGradient()->SetVisible(false);
    {
        // The enclosing scope ends the blend section before the clip is removed.
        std::optional<TBlendSection> blend;
        if (Transparency() > 0) blend.emplace(canvas, work, Transparency());
        const int n = Count();
        // Sized to all points, filtered ones included, so that a position here equals the point
        // index.
        rects_.assign(static_cast<size_t>(n), TRect{});
        placed_.assign(static_cast<size_t>(n), false);
        chart->ApplyZoomedFont(*font_);
        canvas.SetTextAlignment(TA_LEFT | TA_TOP);
        const auto prepare = [&](int index) {
            // A handler may have changed the canvas font for the previous tag, so the series font
            // is applied again; without a handler only the size differs.
            if (onDrawTag_) chart->ApplyZoomedFont(*font_);
            canvas.Font()->SetSize(TagFontSize(index));
        };
        int rowTop = r.Top, start = 0, i = 0;
        // Each pass measures one row and then draws it, since the row height must be known before
        // a word can stand on the row's bottom edge. Once a row would start below the plot the
        // loop ends, and the tags left over stay unplaced.
        do {
            int rowHeight = 0, x = 0;
            while (i < n) {
                if (!PassesFilter(i)) {
                    ++i;
                    continue;
                }
                prepare(i);
                if (onDrawTag_) onDrawTag_(this, i);
                const String& text = GetLabelAt(i);
                int w = canvas.TextWidth(text);
                if (x > 0) w += TagGap();
                if (r.Right - r.Left < x + w) {
                    // A tag wider than the whole plot takes a row of its own; otherwise i would
                    // never advance and the loop would not end. Any other tag waits for the next
                    // row: at x 250 in a width of 300, a tag of 60 with a gap of 5 does not fit.
                    if (x == 0) {
                        rowHeight = std::max(rowHeight, canvas.TextHeight(text));
                        ++i;
                    }
                    break;
                }
                x += w;
                rowHeight = std::max(rowHeight, canvas.TextHeight(text));
                ++i;
            }
            int left = r.Left;
            for (int j = start; j < i; ++j) {
                if (!PassesFilter(j)) continue;
                prepare(j);
                canvas.Font()->SetColor(GetPointColor(j));
                // The handler runs a second time for this tag, as it did while measuring, so that
                // its font changes count in both the measured and the drawn size.
                if (onDrawTag_) onDrawTag_(this, j);
                const String text = GetLabelAt(j);
                TRect& t = rects_[static_cast<size_t>(j)];
                t.Left = left;
                t.Top = t.Bottom = rowTop + rowHeight;
                if ((static_cast<unsigned>(canvas.GetTextAlignment()) & 8u) == 0) t.Top -= canvas.TextHeight(text);
                t.Right = t.Left + canvas.TextWidth(text);
                placed_[static_cast<size_t>(j)] = true;
                if (chart->View3D())
                    canvas.PlainTextXYZ(t.Left, t.Top, 0, text);
                else
                    canvas.TextOut(t.Left, t.Top, text);
                if (ApplyHoverPen(j)) {
                    canvas.Brush()->SetStyle(bsClear);
                    canvas.DrawRect(t);
                }
                left += TagGap() + t.Width();
            }
            start = i;
            rowTop += rowHeight;
        } while (rowTop <= r.Bottom && start < n);
        SetVisibleRange(0, i);
    }
    if (clip) canvas.RemoveClip();
}

int TTagCloudSeries::PointScreenX(int index) const
{
    return IsPlaced(index) ? (rects_[static_cast<size_t>(index)].Left + rects_[static_cast<size_t>(index)].Right) / 2 : 0;
}

int TTagCloudSeries::PointScreenY(int index) const
{
    return IsPlaced(index) ? (rects_[static_cast<size_t>(index)].Top + rects_[static_cast<size_t>(index)].Bottom) / 2 : 0;
}

int TTagCloudSeries::HitTest(int x, int y)
{
    // A tag never placed has no rectangle: it is not hit at the origin.
    for (int i = 0; i < static_cast<int>(rects_.size()); ++i) {
        if (!placed_[static_cast<size_t>(i)]) continue;
        const TRect& t = rects_[static_cast<size_t>(i)];
        if (x >= t.Left && x <= t.Right && y >= t.Top && y <= t.Bottom) return i;
    }
    return -1;
}

void TTagCloudSeries::GetLegendSymbolStyle(int index, TColor& backColor, TBrushStyle& style) const
{
    TCustom3DPaletteSeries::GetLegendSymbolStyle(index, backColor, style);
    // The series brush is clear by default, and a clear symbol would not show the tag's colour.
    style = bsSolid;
}

void TTagCloudSeries::ApplyGallery3D(bool is3D)
{
    TCustom3DPaletteSeries::ApplyGallery3D(is3D);
    // Done after the base call, so the chart ends up flat whatever is3D says.
    if (TCustomAxisPanel* chart = ParentChart()) chart->SetView3D(false);
}

void TTagCloudSeries::AddRandomPoints(int count, bool)
{
    const TSampleRanges ranges = ComputeSampleRanges(count);
    const auto& types = RegisteredSeriesTypes();
    for (int i = 0; i < count; ++i) {
        const double weight = RandomInt(1000) * ranges.spanY + ranges.minY;
        const int typeCount = types.Count();
        // Sample words are the names of registered series types; an empty registry gives "Tag"
        // instead of a request for an item that does not exist.
        const String text = typeCount > 0 ? types.GetItem(RandomInt(typeCount))->GetFlatDescription() : String("Tag");
        AddTag(text, weight);
    }
    SortTags(0, loAscending);
}
