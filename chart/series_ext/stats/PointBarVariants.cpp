#include "chart/series_ext/stats/PointBarVariants.h"

#include <algorithm>
#include <cmath>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/Callout.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ResourceBitmaps.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/MarkPositions.h"
#include "chart/core/ValueList.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/series_ext/stats/StatsPictures.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Random.h"

namespace {

template <const char* Name>
class TNamedEditorClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return Name; }
};

constexpr char LinePointEditor[] = "TLinePointEditor";
constexpr char BarJoinEditor[] = "TBarJoinEditor";
constexpr char ImageBarEditor[] = "TImageBarSeriesEditor";

}  // namespace

TV_PUBLISHED_AS(TMyPointSeries, TNamedEditorClass<LinePointEditor>)
{
    Prop("LinesPen", &TMyPointSeries::LinesPen, &TMyPointSeries::SetLinesPen);
}

TV_PUBLISHED_AS(TBarJoinSeries, TNamedEditorClass<BarJoinEditor>)
{
    Prop("JoinPen", &TBarJoinSeries::JoinPen, &TBarJoinSeries::SetJoinPen);
}

TV_PUBLISHED(TBar3DSeries) { Prop("OffsetValues", &TBar3DSeries::OffsetValues, &TBar3DSeries::SetOffsetValues); }

TV_PUBLISHED(TBigCandleSeries)
{
    Prop("HorizGap", &TBigCandleSeries::HorizGap, &TBigCandleSeries::SetHorizGap, 20);
    Prop("VertGap", &TBigCandleSeries::VertGap, &TBigCandleSeries::SetVertGap, 6);
}

TV_PUBLISHED_AS(TImageBarSeries, TNamedEditorClass<ImageBarEditor>)
{
    Prop("Image", &TImageBarSeries::Image, &TImageBarSeries::SetImage);
    Prop("ImageTiled", &TImageBarSeries::ImageTiled, &TImageBarSeries::SetImageTiled, false);
    Prop("ImageTransparent", &TImageBarSeries::ImageTransparent, &TImageBarSeries::SetImageTransparent, false);
}

// ---- line point ----

TMyPointSeries::TMyPointSeries(TComponent* owner) : TPointSeries(owner), linesPen_(CreatePen())
{
    linesPen_->SetColor(clRed);
    Pointer()->SetDraw3D(false);
    Pointer()->InitStyle(psDiamond);
}

TMyPointSeries::~TMyPointSeries() = default;

void TMyPointSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* s = dynamic_cast<TMyPointSeries*>(other)) linesPen_->Assign(s->linesPen_.get());
    TPointSeries::CopyAppearance(other);
}

void TMyPointSeries::SetLinesPen(TZebPen* value) { linesPen_->Assign(value); }

void TMyPointSeries::DrawPoint(int index)
{
    TCustomAxisPanel* chart = ParentChart();
    if (chart && linesPen_->Visible()) {
        TCanvas3D& canvas = *chart->Canvas3D();
        const int x = PointScreenX(index), y = PointScreenY(index);
        canvas.Brush()->SetStyle(bsClear);
        canvas.SetBackgroundMode(TRANSPARENT);
        canvas.UsePen(*linesPen_);
        const TPoint points[] = {{GetVertAxis()->AxisLinePosition(), y},
                                 {x, y},
                                 {x, GetHorizAxis()->AxisLinePosition()}};
        canvas.PolylineAtZ(points, ComputeDepthRange().start);
    }
    TPointSeries::DrawPoint(index);
}

// ---- bar join ----

TBarJoinSeries::TBarJoinSeries(TComponent* owner) : TBarSeries(owner), joinPen_(CreatePen()) {}

TBarJoinSeries::~TBarJoinSeries() = default;

void TBarJoinSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* s = dynamic_cast<TBarJoinSeries*>(other)) joinPen_->Assign(s->joinPen_.get());
    TBarSeries::CopyAppearance(other);
}

void TBarJoinSeries::SetJoinPen(TZebPen* value) { joinPen_->Assign(value); }

void TBarJoinSeries::PrepareDraw()
{
    TBarSeries::PrepareDraw();
    first_ = true;
}

void TBarJoinSeries::PaintBarShape(int index, int first, int second)
{
    TBarSeries::PaintBarShape(index, first, second);
    const TRect bar = BarBounds;
    if (!first_ && joinPen_->Visible() && ParentChart()) {
        TCanvas3D& canvas = *ParentChart()->Canvas3D();
        canvas.UsePen(*joinPen_);
        TPoint from, to;
        const TBarStyle style = BarStyle();
        if (style == bsPyramid || style == bsEllipse || style == bsArrow || style == bsCone) {
            from = {(previous_.Left + previous_.Right) / 2, previous_.Top};
            to = {(bar.Left + bar.Right) / 2, bar.Top};
        } else if (IsPointOrderForward()) {
            from = {previous_.Right, previous_.Top};
            to = {bar.Left, bar.Top};
        } else {
            from = {bar.Right, bar.Top};
            to = {previous_.Left, previous_.Top};
        }
        if (ParentChart()->View3D())
            canvas.LineAtZPoints(from, to, ComputeDepthRange().middle);
        else {
            canvas.MoveTo(from.X, from.Y);
            canvas.LineTo(to.X, to.Y);
        }
    }
    first_ = false;
    previous_ = bar;
}

void TBarJoinSeries::SetupGalleryPreview()
{
    TBarSeries::SetupGalleryPreview();
    joinPen_->SetColor(clBlue);
    joinPen_->SetWidth(2);
    FillWithSamples(2);
}

// ---- floating bars ----

TBar3DSeries::TBar3DSeries(TComponent* owner) : TBarSeries(owner), offsetValues_(new TChartValueList(this, "Offset")) {}

void TBar3DSeries::SetOffsetValues(TChartValueList* value) { offsetValues_->Assign(value); }

int TBar3DSeries::AddBar(double x, double y, double offset, const String& label, TColor color)
{
    offsetValues_->SetPendingValue(offset);
    return InsertXY(x, y, label, color);
}

double TBar3DSeries::GetStackValue(int index) const
{
    return TBarSeries::GetStackValue(index) + offsetValues_->ValueAt(index);
}

double TBar3DSeries::HighestY()
{
    const double bars = TBarSeries::HighestY();
    if (MultiBar() != mbNone && MultiBar() != mbSide) return bars;
    double high = bars;
    for (int i = 0; i < Count(); ++i) high = std::max(high, offsetValues_->ValueAt(i) + YValues()->ValueAt(i));
    return std::max(high, Count() > 0 ? offsetValues_->Highest() : high);
}

double TBar3DSeries::LowestY()
{
    double low = TBarSeries::LowestY();
    if (MultiBar() != mbNone && MultiBar() != mbSide) return low;
    for (int i = 0; i < Count(); ++i)
        if (offsetValues_->ValueAt(i) < 0) low = std::min(low, offsetValues_->ValueAt(i) + YValues()->ValueAt(i));
    return low;
}

TRect TBar3DSeries::ComputeBarRect(int index) const
{
    TRect r = TBarSeries::ComputeBarRect(index);
    // The bar floats from its offset up by its value.
    const double offset = offsetValues_->ValueAt(index);
    const int base = ValuePixel(offset), top = ValuePixel(offset + YValues()->ValueAt(index));
    r.Top = std::min(base, top);
    r.Bottom = std::max(base, top);
    return r;
}

void TBar3DSeries::AddRandomPoints(int count, bool valuesOnly)
{
    (void)valuesOnly;
    const double spread = 100;
    for (int i = 0; i < count; ++i) AddBar(i, Random(static_cast<int>(spread)) + 10, spread / (Random(5) + 1));
}

// ---- big candle ----

TBigCandleSeries::TBigCandleSeries(TComponent* owner) : TCandleSeries(owner)
{
    Marks().InitVisible(true);
    Marks().Callout()->InitLength(0);
}

void TBigCandleSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TBigCandleSeries*>(source)) {
        horizGap_ = s->horizGap_;
        vertGap_ = s->vertGap_;
    }
    TCandleSeries::Assign(source);
}

void TBigCandleSeries::SetHorizGap(int value) { Change(horizGap_, BoundedPixels(value)); }
void TBigCandleSeries::SetVertGap(int value) { Change(vertGap_, BoundedPixels(value)); }

void TBigCandleSeries::DrawPointMark(int index, const String& text, TSeriesMarkPosition& position)
{
    (void)text;
    const int x0 = position.LeftTop.X, w = position.Width, h = position.Height;
    const auto mark = [&](double value, int left, int top) {
        TSeriesMarkPosition p = position;
        p.LeftTop = {left, top};
        p.ArrowTo = p.ArrowFrom;
        TCandleSeries::DrawPointMark(index, FormatFloat(ValueFormat(), value), p);
    };
    const int rightLeft = x0 + horizGap_ + w / 2;
    const double open = OpenValues()->ValueAt(index), close = CloseValues()->ValueAt(index);
    const double high = HighValues()->ValueAt(index), low = LowValues()->ValueAt(index);
    mark(open, x0 - (horizGap_ + w / 2), ValueScreenY(open) - h / 2);
    mark(close, rightLeft, ValueScreenY(close) - h / 2);
    mark(high, rightLeft, ValueScreenY(high) - h - vertGap_);
    mark(low, rightLeft, ValueScreenY(low) + vertGap_);
}

// ---- image bar ----

TImageBarSeries::TImageBarSeries(TComponent* owner) : TBarSeries(owner), image_(std::make_unique<TZebPicture>())
{
    RegisterStatsPictures();
    TBitmap money;
    if (LoadNamedBitmapResource(money, "ZebMoney")) image_->SetBitmap(&money);
    image_->InitWithImage();
    image_->SetOnChange(TNotifyEvent([this](TObject*) { InvalidateChart(); }));
}

TImageBarSeries::~TImageBarSeries() = default;

void TImageBarSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TImageBarSeries*>(source)) {
        image_->Assign(s->image_.get());
        imageTiled_ = s->imageTiled_;
        imageTransparent_ = s->imageTransparent_;
    }
    TBarSeries::Assign(source);
}

void TImageBarSeries::SetImage(TZebPicture* value) { image_->Assign(value); }

void TImageBarSeries::PaintBarShape(int index, int first, int second)
{
    TBarSeries::PaintBarShape(index, first, second);
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !image_->HasGraphic() || image_->Width() < 1) return;
    TGraphic* graphic = image_->GetFilteredGraphic();
    graphic->SetTransparent(imageTransparent_);
    TRect r = BarBounds;
    if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
    if (Pen()->Visible()) {
        const int w = Pen()->Width();
        const int inset = w >= 2 && w % 2 == 0 ? w - 1 : w;
        r.Left += inset;
        r.Top += inset;
    }
    if (!chart->View3D()) {
        --r.Right;
        --r.Bottom;
    }
    if (r.Width() <= 0 || r.Height() <= 0) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    TRect target = r;
    if (chart->View3D()) {
        const int z = ComputeDepthRange().start;
        const TPoint a = canvas.ProjectXYZ(r.Left, r.Top, z), b = canvas.ProjectXYZ(r.Right, r.Bottom, z);
        target = Rect(a.X, a.Y, b.X, b.Y);
    }
    if (!imageTiled_) {
        canvas.StretchGraphic(target, graphic);
        return;
    }
    canvas.ClipToRect(target);
    const int gw = image_->Width(), gh = std::max(1, image_->Height());
    const bool upward = BarBounds.Top <= BarBounds.Bottom;
    for (int x = target.Left; x < target.Right; x += gw) {
        if (upward)
            for (int y = target.Bottom - gh; y + gh > target.Top; y -= gh) canvas.DrawGraphic(x, y, graphic);
        else
            for (int y = target.Top; y < target.Bottom; y += gh) canvas.DrawGraphic(x, y, graphic);
    }
    canvas.RemoveClip();
}

void TImageBarSeries::SetupGalleryPreview()
{
    TBarSeries::SetupGalleryPreview();
    FillWithSamples(2);
    if (ParentChart()) ParentChart()->View3DOptions()->SetOrthogonal(true);
}
