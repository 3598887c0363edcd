/*
 * Animates a chart fading to or from a solid colour. StartFading arms a timer whose first tick
 * takes a picture of the finished chart; each tick then mixes that same picture with the colour
 * into an overlay bitmap. The overlay is painted straight over the buffered chart when that works,
 * otherwise ChartDrawStage draws it as part of the chart's next frame. The frame at progress 100
 * is the last: the timer stops, the picture is dropped and OnStop is called.
 */
#include "chart/tools/FaderTool.h"

#include <algorithm>

#include "chart/canvas/Blend.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/PaintOverBuffer.h"
#include "chart/canvas/ZebCanvas.h"
#include "platform/classes/Published.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

namespace {

class TFaderToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TFaderEditor"; }
    String GalleryName() const override { return "Fader"; }
    String GalleryHint() const override { return "Fade-in or fade-out Chart animation"; }
};

// The ticks after which the first frames' pause is set and ended.
constexpr int firstFrame = 1, secondFrame = 2;

}  // namespace

TV_PUBLISHED_AS(TFaderTool, TFaderToolClass)
{
    Prop("Color", &TFaderTool::Color, &TFaderTool::SetColor, clBlack);
    Prop("InitialDelay", &TFaderTool::InitialDelay, &TFaderTool::SetInitialDelay, 100);
    Prop("ParentColor", &TFaderTool::ParentColor, &TFaderTool::SetParentColor, false);
    Prop("Speed", &TFaderTool::Speed, &TFaderTool::SetSpeed, 3.0);
    PropEnum("Style", &TFaderTool::Style, &TFaderTool::SetStyle, fsFadeIn, TFaderStyleNames);
    Prop("OnStop", &TFaderTool::OnStop, &TFaderTool::SetOnStop);
}

TFaderTool::TFaderTool(TComponent* owner) : TZebCustomTool(owner) {}

TFaderTool::~TFaderTool() = default;

void TFaderTool::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TFaderTool*>(source)) {
        color_ = s->color_;
        initialDelay_ = s->initialDelay_;
        parentColor_ = s->parentColor_;
        speed_ = s->speed_;
        style_ = s->style_;
    }
    TZebCustomTool::Assign(source);
}

void TFaderTool::StartFading()
{
    if (!timer_) {
        timer_.reset(new TTimer(nullptr));
        timer_->SetEnabled(false);
        timer_->SetOnTimer(TNotifyEvent(this, &TFaderTool::tick));
    }
    // A call during a fade starts over from progress 0 without OnStop, and dropping the picture
    // makes the next tick take a new one.
    progress_ = 0;
    ticks_ = 0;
    picture_.reset();
    timer_->SetInterval(1);
    timer_->SetEnabled(true);
}

bool TFaderTool::Fading() const { return timer_ && timer_->Enabled(); }

void TFaderTool::stop()
{
    timer_->SetEnabled(false);
    picture_.reset();
    // Called last, with the timer off and the picture gone, and tick returns right after it, so a
    // handler may call StartFading to run another fade.
    if (onStop_) onStop_(this);
}

bool TFaderTool::takePicture(TCustomAxisPanel& chart)
{
    if (chart.Width() <= 0 || chart.Height() <= 0) return false;
    picture_ = std::make_unique<TBitmap>();
    TBitmap* buffer = chart.Canvas3D() ? chart.Canvas3D()->BufferBitmap() : nullptr;
    if (buffer && buffer->Width() > 0 && buffer->Height() > 0) {
        picture_->Assign(buffer);
    } else {
        // Unbuffered charts keep no picture of their own: draw one, without the fade over it.
        capturing_ = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{capturing_};
        picture_.reset(chart.MakeBitmap(chart.Color(), chart.GetPanelRect(), pf24bit));
    }
    picture_->SetPixelFormat(pf24bit);
    return picture_->Width() > 0 && picture_->Height() > 0;
}

void TFaderTool::tick(TObject*)
{
    // Off while a frame is made, so that ticks cannot pile up when blending takes longer than the
    // interval; the last line turns it on again.
    timer_->SetEnabled(false);
    TCustomAxisPanel* chart = ParentChart();
    // Without a chart, or with one that has no size, the fade ends at once, yet progress reads 100
    // and OnStop is still called.
    if (!chart || (!picture_ && !takePicture(*chart))) {
        progress_ = 100;
        stop();
        return;
    }
    if (!overlay_ || overlay_->Width() != picture_->Width() || overlay_->Height() != picture_->Height())
        overlay_ = std::make_unique<TBitmap>(picture_->Width(), picture_->Height(), pf24bit);
    const TColor fill = parentColor_ && chart->Parent() ? chart->Parent()->Color() : color_;
    TCanvas& canvas = *overlay_->Canvas();
    canvas.Brush()->SetColor(fill);
    canvas.Brush()->SetStyle(bsSolid);
    // The overlay still holds the previous mixture, so it is filled with the plain colour again
    // before each blend.
    canvas.FillRect({0, 0, overlay_->Width(), overlay_->Height()});
    // The colour's share in percent: at Speed 3 the second frame has 3 for a fade-out and 97 for a
    // fade-in.
    const double shown = style_ == fsFadeOut ? progress_ : 100 - progress_;
    BlendBitmaps(*picture_, *overlay_, {0, 0}, nullptr, static_cast<int>(shown + 0.5));
    show(*chart);

    if (progress_ >= 100) {
        stop();
        return;
    }
    // No speed would never end: the next frame is the last.
    progress_ = speed_ > 0 ? std::min(100.0, progress_ + speed_) : 100;
    ++ticks_;
    // The first frame, at progress 0, stays for InitialDelay milliseconds; the frames after the
    // second follow at interval 1. A negative delay would become a huge unsigned interval, so
    // anything below 1 counts as 1.
    if (ticks_ == firstFrame) timer_->SetInterval(static_cast<Cardinal>(std::max(1, initialDelay_)));
    if (ticks_ == secondFrame) timer_->SetInterval(1);
    timer_->SetEnabled(true);
}

void TFaderTool::show(TCustomAxisPanel& chart)
{
    const TRect all{0, 0, overlay_->Width(), overlay_->Height()};
    if (PaintOverBuffer(chart, all, [this](TCanvas3D& canvas) { canvas.DrawGraphic(0, 0, overlay_.get()); })) {
        overlayInFrame_ = false;
        return;
    }
    overlayInFrame_ = true;
    chart.Invalidate();
}

void TFaderTool::ChartDrawStage(TChartDrawStage stage)
{
    TZebCustomTool::ChartDrawStage(stage);
    // Waiting for cdsEnd puts the overlay on top of what the chart has drawn in the earlier
    // stages.
    if (stage != cdsEnd || !overlayInFrame_ || capturing_ || !overlay_ || !ParentChart()) return;
    ParentChart()->Canvas3D()->DrawGraphic(0, 0, overlay_.get());
    // The last frame stays until the chart draws itself again.
    if (!Fading()) overlayInFrame_ = false;
}
