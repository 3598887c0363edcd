#include "chart/tools/LightTool.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/FilterPixels.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/OptionBuilder.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/MathUtils.h"

namespace {

class TLightToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TLightToolEditor"; }
    String GalleryName() const override { return "2D Lighting"; }
    String GalleryHint() const override { return "Displays a 2 dimensional \"light\" effect over the chart Canvas."; }
};

bool stageMatches(TChartDrawStage stage, TLightDrawStyle style)
{
    switch (style) {
    case ldsAfterChart: return stage == cdsEnd;
    case ldsBeforeChart: return stage == cdsStart;
    case ldsAfterSeries: return stage == cdsAfterSeries;
    case ldsBeforeSeries: return stage == cdsBeforeSeries;
    case ldsBeforeAxes: return stage == cdsBeforeAxes;
    }
    return false;
}

}  // namespace

// ---- filter ----

TV_PUBLISHED(TLightFilter)
{
    Prop("Factor", &TLightFilter::Factor, &TLightFilter::SetFactor, 10);
    Prop("Left", &TLightFilter::Left, &TLightFilter::SetLeft, -1);
    Prop("Top", &TLightFilter::Top, &TLightFilter::SetTop, -1);
    PropEnum("Style", &TLightFilter::Style, &TLightFilter::SetStyle, lsLinear, TLightStyleNames);
}

TLightFilter::TLightFilter(TCollection* collection) : TZebFilter(collection) {}

// A light beyond the pixel range lights as one at its end would: the squared distances then stay
// within 64 bits.
void TLightFilter::SetLeft(int value) { left_ = BoundedPixels(value); }
void TLightFilter::SetTop(int value) { top_ = BoundedPixels(value); }

void TLightFilter::Assign(TPersistent* source)
{
    if (auto* f = dynamic_cast<TLightFilter*>(source)) {
        factor_ = f->factor_;
        left_ = f->left_;
        top_ = f->top_;
        style_ = f->style_;
    }
    inherited::Assign(source);
}

namespace {

// Row v, column c: c less v, or 0.
const Byte* subtractionTable()
{
    static const std::vector<Byte> table = [] {
        std::vector<Byte> t(256 * 256);
        for (int v = 0; v < 256; ++v)
            for (int c = v; c < 256; ++c) t[static_cast<std::size_t>(v * 256 + c)] = static_cast<Byte>(c - v);
        return t;
    }();
    return table.data();
}

// Takes from each pixel of r the loss its squared distance s from (cx, cy) gives: first[v] is the
// least s losing v. Alpha, in 4-byte pixels, is left as it is.
template <int Bytes>
void darkenRows(const std::vector<Byte*>& lines, const TRect& r, int cx, int cy, const Int64* first)
{
    const auto squared = [](Int64 d) { return d * d; };
    const Byte* const minus = subtractionTable();
    const Int64 lightX = cx;
    for (int y = r.Top; y <= r.Bottom; ++y) {
        Byte* p = lines[static_cast<std::size_t>(y)] + static_cast<std::ptrdiff_t>(r.Left) * Bytes;
        Int64 dx = Int64(r.Left) - cx;
        Int64 s = squared(dx) + squared(Int64(y) - cy);
        Int64 step = 2 * dx + 1;  // from s at x to s at x + 1
        int v = static_cast<int>(std::upper_bound(first + 1, first + 256, s) - first) - 1;
        const Byte* sub = minus + v * 256;
        // Up to the light the loss only falls, past it only grows.
        const Int64 turn = std::clamp<Int64>(lightX, r.Left, Int64(r.Right) + 1);
        Int64 x = r.Left;
        for (; x < turn; ++x, p += Bytes) {
            while (s < first[v]) {
                --v;
                sub -= 256;
            }
            p[0] = sub[p[0]];
            p[1] = sub[p[1]];
            p[2] = sub[p[2]];
            s += step;
            step += 2;
        }
        while (s < first[v]) {  // the light's own column is nearer than the one before it
            --v;
            sub -= 256;
        }
        for (; x <= r.Right; ++x, p += Bytes) {
            while (s >= first[v + 1]) {
                ++v;
                sub += 256;
            }
            p[0] = sub[p[0]];
            p[1] = sub[p[1]];
            p[2] = sub[p[2]];
            s += step;
            step += 2;
        }
    }
}

}  // namespace

int TLightFilter::Darkening(double distance, int width, int height) const
{
    const double diagonal = std::sqrt(double(width) * width + double(height) * height);
    if (diagonal <= 0) return 0;
    const double k = 100.0 / diagonal;
    double b = factor_ * 0.01;
    if (style_ == lsLinear) return RoundHalfEven(b * 20 * k * distance);
    const double spread = (distance + 1) * k;
    return RoundHalfEven(b * spread * spread);
}

void TLightFilter::Apply(TBitmap& bitmap, const TRect& rect)
{
    // A 32-bit picture (the chart's drawing buffer) is darkened as it is, not converted.
    SetPixels32(bitmap.PixelFormat() == pf32bit);
    TZebFilter::Apply(bitmap, rect);
    // A factor of 0 or less darkens nothing (and the table below would scan every distance for it).
    if (Lines().empty() || factor_ <= 0) return;
    const int w = bitmap.Width(), h = bitmap.Height();
    const TRect r = ClipFilterRect(rect, w, h);
    if (IsEmptyFilterRect(r)) return;
    const int cx = left_ == -1 ? w / 2 : left_;
    const int cy = top_ == -1 ? h / 2 : top_;
    // The darkening only grows with the squared distance s, an integer: a table of the least s at
    // which each loss starts replaces a square root per pixel, and s itself steps along a line.
    const auto squared = [](Int64 d) { return d * d; };
    const Int64 maxDx = std::max(std::abs(Int64(r.Left) - cx), std::abs(Int64(r.Right) - cx));
    const Int64 maxDy = std::max(std::abs(Int64(r.Top) - cy), std::abs(Int64(r.Bottom) - cy));
    const Int64 maxS = squared(maxDx) + squared(maxDy);
    const auto loss = [&](Int64 s) { return std::min(255, Darkening(std::sqrt(double(s)), w, h)); };
    // starts[v]: the least s losing v or more; past maxS when no pixel loses that much. The
    // distance where the unrounded loss reaches v - 0.5 gives a start within a step or two; loss()
    // itself settles it.
    const double diagonal = std::sqrt(double(w) * w + double(h) * h);
    const double b = factor_ * 0.01, k = 100.0 / diagonal;
    std::array<Int64, 257> starts{};
    starts[256] = maxS + 1;
    Int64 low = 0;
    for (int v = 1; v <= 255; ++v) {
        Int64 start = low;
        if (b > 0) {
            const double d = style_ == lsLinear ? (v - 0.5) / (b * 20 * k) : std::sqrt((v - 0.5) / b) / k - 1;
            if (d > 0) start = std::clamp(Int64(std::ceil(std::min(d * d, double(maxS + 1)))), low, maxS + 1);
        }
        while (start > low && loss(start - 1) >= v) --start;
        while (start <= maxS && loss(start) < v) ++start;
        starts[static_cast<std::size_t>(v)] = low = start;
    }
    if (starts[1] > maxS) return;  // nothing darkens
    if (BytesPerPixel() == 4)
        darkenRows<4>(Lines(), r, cx, cy, starts.data());
    else
        darkenRows<3>(Lines(), r, cx, cy, starts.data());
    bitmap.ImageChanged();
}

void TLightFilter::BuildEditor(IOptionBuilder& builder, TNotifyEvent onChange)
{
    TZebFilter::BuildEditor(builder, std::move(onChange));
    // -1 is the centre, so it stays reachable from the edit.
    builder.AddInteger("Left", "Left", 2000, -1);
    builder.AddInteger("Top", "Top", 2000, -1);
    builder.AddInteger("Factor", "Factor", 100, 1);
    builder.AddEnumList("Style");
}

String TLightFilter::GetDescription() const { return "2D Lighting"; }

// ---- tool ----

TV_PUBLISHED_AS(TLightTool, TLightToolClass)
{
    PropEnum("DrawStyle", &TLightTool::DrawStyle, &TLightTool::SetDrawStyle, ldsAfterChart, TLightDrawStyleNames);
    Prop("Factor", &TLightTool::Factor, &TLightTool::SetFactor, 10);
    Prop("FollowMouse", &TLightTool::FollowMouse, &TLightTool::SetFollowMouse, false);
    Prop("Left", &TLightTool::Left, &TLightTool::SetLeft, -1);
    Prop("Top", &TLightTool::Top, &TLightTool::SetTop, -1);
    PropEnum("Style", &TLightTool::Style, &TLightTool::SetStyle, lsLinear, TLightStyleNames);
}

TLightTool::TLightTool(TComponent* owner) : TZebCustomTool(owner), filter_(std::make_unique<TLightFilter>(nullptr)) {}

TLightTool::~TLightTool() = default;

void TLightTool::Assign(TPersistent* source)
{
    if (auto* t = dynamic_cast<TLightTool*>(source)) {
        filter_->Assign(t->filter_.get());
        drawStyle_ = t->drawStyle_;
        followMouse_ = t->followMouse_;
    }
    TZebCustomTool::Assign(source);
}

void TLightTool::SetFactor(int value)
{
    if (filter_->Factor() == value) return;
    filter_->SetFactor(value);
    InvalidateChart();
}

void TLightTool::SetLeft(int value)
{
    if (filter_->Left() == value) return;
    filter_->SetLeft(value);
    InvalidateChart();
}

void TLightTool::SetTop(int value)
{
    if (filter_->Top() == value) return;
    filter_->SetTop(value);
    InvalidateChart();
}

void TLightTool::SetStyle(TLightStyle value)
{
    if (filter_->Style() == value) return;
    filter_->SetStyle(value);
    InvalidateChart();
}

TBitmap* TLightTool::Bitmap() const
{
    if (!lit_ || lit_ == bitmap_.get()) return lit_;
    // The buffer belongs to the canvas: replacing the canvas or unbuffering it frees it, and a
    // resize leaves it the old size until the next frame. Compared before it is read.
    const TCustomAxisPanel* chart = ParentChart();
    const TCanvas3D* canvas = chart ? chart->Canvas3D() : nullptr;
    if (!canvas || !canvas->GetBuffered() || canvas->BufferBitmap() != lit_) return nullptr;
    if (lit_->Width() != chart->Width() || lit_->Height() != chart->Height()) return nullptr;
    return lit_;
}

void TLightTool::SetParentChart(TCustomAxisPanel* value)
{
    bitmap_.reset();
    lit_ = nullptr;
    TZebCustomTool::SetParentChart(value);
    InvalidateChart();
}

void TLightTool::ChartDrawStage(TChartDrawStage stage)
{
    TZebCustomTool::ChartDrawStage(stage);
    TCustomAxisPanel* chart = ParentChart();
    if (!Active() || !chart) return;
    bitmap_.reset();
    lit_ = nullptr;
    if (!stageMatches(stage, drawStyle_) || lighting_) return;
    // Printed and exported pictures stay unlit.
    if (chart->Printing() || chart->Canvas3D()->Metafiling()) return;
    lightChart(*chart);
}

void TLightTool::lightChart(TCustomAxisPanel& chart)
{
    const int w = chart.Width(), h = chart.Height();
    if (w <= 0 || h <= 0) return;
    lighting_ = true;
    struct TReset {
        bool& flag;
        ~TReset() { flag = false; }
    } reset{lighting_};
    TCanvas3D& canvas = *chart.Canvas3D();
    TCanvas* target = canvas.TargetCanvas();
    // A canvas painting through a painter of its own holds what it drew so far, and the surface,
    // until it lets go of it, as unbinding does; it is bound again once the picture is read.
    auto* smooth = dynamic_cast<TGDIPlusCanvas*>(&canvas);
    if (smooth) smooth->BindCanvas(nullptr);
    // Drawing a picture unbuffered keeps the buffer of the last frame on screen (or an empty one
    // never drawn into): only the target holds this drawing then.
    TBitmap* buffer = canvas.GetBuffered() ? canvas.BufferBitmap() : nullptr;
    if (buffer && buffer->Width() == w && buffer->Height() == h && buffer->PixelFormat() == pf32bit) {
        // The buffer is the picture: lit where it is, in its own pixels.
        filter_->ApplyToBitmap(*buffer);
        lit_ = buffer;
        if (smooth) smooth->BindCanvas(target);
        return;
    }
    if (buffer) {
        // A supersampled buffer is larger than the chart.
        if (buffer->Width() == w && buffer->Height() == h) {
            bitmap_ = std::make_unique<TBitmap>();
            bitmap_->Assign(buffer);
        } else {
            bitmap_ = std::make_unique<TBitmap>(w, h);
            TGDIPlusCanvas::StretchBitmapSmooth(*buffer, *bitmap_);
        }
    } else if (target) {
        // Unbuffered (a picture being taken): the target holds the drawing so far.
        bitmap_ = std::make_unique<TBitmap>(w, h);
        bitmap_->Canvas()->CopyRect({0, 0, w, h}, target, {0, 0, w, h});
    }
    if (smooth) smooth->BindCanvas(target);
    if (!bitmap_ && !target) bitmap_.reset(chart.MakeBitmap(chart.Color(), {0, 0, w, h}));
    if (!bitmap_) return;
    bitmap_->SetPixelFormat(pf24bit);
    filter_->ApplyToBitmap(*bitmap_);
    lit_ = bitmap_.get();
    canvas.DrawGraphic(0, 0, bitmap_.get());
}

void TLightTool::HandleMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y)
{
    TZebCustomTool::HandleMouse(kind, button, shift, x, y);
    if (kind != tmkMove || !Active() || !followMouse_) return;
    filter_->SetLeft(x);
    filter_->SetTop(y);
    InvalidateChart();
}
