/*
 * Draws a picture strip as four mitred sides around the chart and keeps the chart's margins in
 * step with it. Changes that affect the room needed lead to applyMargins, which either takes the
 * margins over or hands them back through restoreMargins. The flag marginsSet_ and the saved
 * before_ carry that state between calls. Painting is separate: at the end stage drawFrame fills
 * the optional band, then derives the other three sides from the left one.
 */
#include "chart/tools/FrameTool.h"

#include <algorithm>
#include <array>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/FilterGeometry.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ResourceBitmaps.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Strings.h"

void TvRegisterResources_chartframes();

namespace {

class TFrameToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TFrameToolEditor"; }
    String GalleryName() const override { return "Frame"; }
    String GalleryHint() const override { return "Draws a decorating frame around Chart panel"; }
};

// The margins a chart gets back when the tool that set them has no memory of the chart's own.
constexpr std::array<int, 4> plainMargins{3, 4, 3, 4};

// The built-in strip of a style into picture; false when there is none.
bool loadStrip(TZebPicture& picture, int style)
{
    // The static's initializer runs once, on the first call, so the strips are registered before
    // the first lookup below.
    static const bool registered = (TvRegisterResources_chartframes(), true);
    (void)registered;
    TBitmap strip;
    // The style number completes the resource name: style 3 looks up ZEBFRAME3.
    if (!LoadNamedBitmapResource(strip, "ZEBFRAME" + IntToStr(style))) return false;
    picture.SetGraphic(&strip);
    return true;
}

// Room taken by a visible shadow or emboss of the chart on each axis.
void shrinkBy(const TZebShadow& shadow, int& width, int& height)
{
    if (!shadow.Visible()) return;
    width -= 2 * shadow.HorizSize();
    height -= 2 * shadow.VertSize();
}

}  // namespace

TV_PUBLISHED_AS(TFrameTool, TFrameToolClass)
{
    Prop("Brush", &TFrameTool::Brush, &TFrameTool::SetBrush);
    // The picture is stored only for style 0, because other styles load theirs again from the
    // resources.
    Prop("Frame", &TFrameTool::Frame, &TFrameTool::SetFrame).Stored(&TFrameTool::IsFrameStored);
    Prop("Paspartou", &TFrameTool::Paspartou, &TFrameTool::SetPaspartou).NoDefault();
    Prop("Pen", &TFrameTool::Pen, &TFrameTool::SetPen);
    Prop("ResizeChart", &TFrameTool::ResizeChart, &TFrameTool::SetResizeChart, true);
    Prop("Size", &TFrameTool::Size, &TFrameTool::SetSize, 16);
    Prop("Style", &TFrameTool::Style, &TFrameTool::SetStyle, 1);
}

TFrameTool::TFrameTool(TComponent* owner)
    : TZebCustomTool(owner), frame_(std::make_unique<TZebPicture>()),
      rotate_(std::make_unique<TRotateFilter>(nullptr))
{
    Brush()->SetStyle(bsClear);
    Brush()->SetBackColor(clWhite);
    frame_->SetOnChange([this](TObject*) { InvalidateChart(); });
    loadStrip(*frame_, style_);
}

TFrameTool::~TFrameTool()
{
    // A chart that is itself being destroyed is left alone; any other gets its margins back before
    // the tool goes.
    if (ParentChart() && marginsSet_ && !ParentChart()->IsDestroying()) restoreMargins(*ParentChart());
}

void TFrameTool::Assign(TPersistent* source)
{
    // The fields are copied without their setters, so the margins are worked out once, after the
    // base has copied its part. The margin state is not copied, since it describes this tool's own
    // chart.
    if (auto* s = dynamic_cast<TFrameTool*>(source)) {
        frame_->Assign(s->frame_.get());
        paspartou_ = s->paspartou_;
        resizeChart_ = s->resizeChart_;
        size_ = s->size_;
        style_ = s->style_;
    }
    TZebCustomTool::Assign(source);
    applyMargins();
}

void TFrameTool::SetStyle(int value)
{
    if (AssignIfChanged(style_, value)) InvalidateChart();
    // Style 0 keeps whatever picture is loaded: going from 3 to 0 leaves strip 3 in place, now
    // stored as the tool's own picture.
    if (style_ == 0) return;
    // A style without a strip leaves no picture: the sides are left out.
    if (!loadStrip(*frame_, style_)) frame_->SetGraphic(nullptr);
}

void TFrameTool::SetFrame(TZebPicture* value) { frame_->Assign(value); }

// Widths past the pixel range draw as its end: the frame's rectangles then stay within int.
void TFrameTool::SetSize(int value)
{
    // The value is bounded before the comparison, so a second value past the same limit counts as
    // no change.
    if (!AssignIfChanged(size_, BoundedPixels(value))) return;
    applyMargins();
    InvalidateChart();
}

void TFrameTool::SetPaspartou(int value)
{
    if (!AssignIfChanged(paspartou_, BoundedPixels(value))) return;
    applyMargins();
    InvalidateChart();
}

void TFrameTool::SetResizeChart(bool value)
{
    if (!AssignIfChanged(resizeChart_, value)) return;
    applyMargins();
    InvalidateChart();
}

void TFrameTool::SetActive(bool value)
{
    // The base goes first because applyMargins reads the new Active().
    TZebCustomTool::SetActive(value);
    applyMargins();
}

void TFrameTool::StyleChanged(TObject* sender)
{
    // The brush decides whether the band counts in the margin, so a change from clear to solid
    // must widen it.
    applyMargins();
    TZebCustomTool::StyleChanged(sender);
}

void TFrameTool::SetParentChart(TCustomAxisPanel* value)
{
    TCustomAxisPanel* old = ParentChart();
    // The old chart gets its margins back while it is still the parent. What was saved belongs to
    // that chart and must not reach the next one.
    if (old && old != value && marginsSet_ && !old->IsDestroying()) restoreMargins(*old);
    if (old != value) before_.reset();
    TZebCustomTool::SetParentChart(value);
    applyMargins();
}

// Can be called repeatedly: the chart's margins are saved only at the first takeover. Later calls
// find marginsSet_ true and so never save the tool's own margins as the chart's.
void TFrameTool::applyMargins()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || IsDestroying()) return;
    if (Active() && resizeChart_) {
        if (!marginsSet_ && !before_ && !IsLoading() && !chart->IsLoading()) {
            before_ = std::make_unique<Margins>();
            for (int i = 0; i < 4; ++i) before_->values[i] = chart->Margin(i);
            before_->units = chart->MarginUnits();
        }
        // With the initial sizes of 16 and 16 this gives 32 when the brush paints the band and 16
        // when it is clear.
        const int m = size_ + (Brush()->Style() != bsClear ? paspartou_ : 0);
        chart->SetMarginUnits(muPixels);
        for (int i = 0; i < 4; ++i) chart->SetMargin(i, m);
        marginsSet_ = true;
    } else if (marginsSet_) {
        restoreMargins(*chart);
    }
}

// Clearing both the flag and the saved values at the end lets the next takeover save the margins
// afresh. The units are set before the numbers, which are meant in those units.
void TFrameTool::restoreMargins(TCustomAxisPanel& chart)
{
    if (before_) {
        chart.SetMarginUnits(before_->units);
        for (int i = 0; i < 4; ++i) chart.SetMargin(i, before_->values[i]);
    } else {
        chart.SetMarginUnits(muPercent);
        for (int i = 0; i < 4; ++i) chart.SetMargin(i, plainMargins[i]);
    }
    before_.reset();
    marginsSet_ = false;
}

void TFrameTool::ChartDrawStage(TChartDrawStage stage)
{
    TZebCustomTool::ChartDrawStage(stage);
    if (stage == cdsEnd && ParentChart()) drawFrame(*ParentChart());
}

void TFrameTool::drawFrame(TCustomAxisPanel& chart)
{
    TCanvas3D& canvas = *chart.Canvas3D();
    int w = chart.Width(), h = chart.Height();
    shrinkBy(*chart.Shadow(), w, h);
    shrinkBy(*chart.Emboss(), w, h);
    // The strip ends at s and the band at p. In a 400 by 300 chart with s = 16 and p = 32, the top
    // band covers (16, 16) to (384, 32) and the right one (368, 16) to (384, 284).
    const int s = size_, p = size_ + paspartou_;

    if (Brush()->Style() != bsClear) {
        canvas.UseBrush(*Brush());
        canvas.Pen()->SetStyle(psClear);
        canvas.FillRectangle({s, s, w - s, p});
        canvas.FillRectangle({s, h - p, w - s, h - s});
        canvas.FillRectangle({s, s, p, h - s});
        canvas.FillRectangle({w - p, s, w - s, h - s});
        if (Pen()->Visible()) {
            canvas.UsePen(*Pen());
            canvas.Brush()->SetStyle(bsClear);
            canvas.Rectangle(p - 1, p - 1, w - p, h - p);
        }
    }

    if (!frame_->HasGraphic() || s <= 0) return;
    // The filters below change this local bitmap, so the picture in frame_ stays as it is for the
    // next drawing.
    TBitmap strip;
    TZebPicture::CopyGraphicToBitmap(*frame_->GetFilteredGraphic(), strip);
    // Stretches the whole strip over a side's rectangle, clipped to a four-point trapezoid.
    // Neighbouring trapezoids share the slanted edge from outer to inner corner, such as (0, 0) to
    // (s, s), which forms the mitre.
    auto side = [&](std::initializer_list<TPoint> clip, const TRect& rect) {
        const std::array<TPoint, 4> points{clip.begin()[0], clip.begin()[1], clip.begin()[2], clip.begin()[3]};
        canvas.ClipToPolygon(points);
        canvas.StretchGraphic(rect, &strip);
        canvas.RemoveClip();
    };
    side({{0, 0}, {s, s}, {s, h - s}, {0, h}}, {0, 0, s, h});
    // Each filter works on the result of the one before, so the order of the sides matters. The
    // top uses the reversed strip turned by 270 degrees, and the bottom turns that by another 180.
    TZebFilter::ApplyClassTo(TReverseFilter::StaticClass(), strip);
    side({{w, 0}, {w - s, s}, {w - s, h - s}, {w, h}}, {w - s, 0, w, h});
    rotate_->SetAngle(270);
    rotate_->ApplyToBitmap(strip);
    side({{0, 0}, {w, 0}, {w - s, s}, {s, s}}, {0, 0, w, s});
    rotate_->SetAngle(180);
    rotate_->ApplyToBitmap(strip);
    side({{0, h}, {w, h}, {w - s, h - s}, {s, h - s}}, {0, h - s, w, h});
}
