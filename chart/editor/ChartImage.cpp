/*
 * Wraps a chart as a graphic, so that loading, saving, sizing and drawing the picture all act on
 * the chart behind it. The chart is either owned, made by Chart() or read from a stream, or lent
 * through SetChart, and ownsChart_ decides who frees it. For a lent chart a Watch component
 * receives the free notice and empties the picture. Changes made through the picture end in
 * Changed().
 */
#include "chart/editor/ChartImage.h"

#include <memory>

#include "chart/core/Chart.h"
#include "chart/core/ChartException.h"
#include "chart/io/ChartFile.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Canvas.h"

TV_PUBLISHED(TChartImage) {}

class TChartImage::Watch : public TComponent {
public:
    explicit Watch(TChartImage& image) : TComponent(nullptr), image_(image) {}

protected:
    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        if (operation != opRemove || component != image_.chart_) return;
        image_.chart_ = nullptr;
        // An empty picture counts as owning, the same state as a new one, so a later load simply
        // takes over the chart it reads.
        image_.ownsChart_ = true;
        image_.Changed();
    }

private:
    TChartImage& image_;
};

TChartImage::TChartImage() = default;

TChartImage::~TChartImage()
{
    if (ownsChart_) TObject::Free(chart_);
}

TChart* TChartImage::Chart()
{
    if (!chart_) {
        chart_ = new TChart(nullptr);
        chart_->SetBufferedDisplay(false);
        ownsChart_ = true;
    }
    return chart_;
}

void TChartImage::SetChart(TChart* value)
{
    if (value == chart_) return;
    // Compared by hand: the old chart is freed or let go of before the new one is held.
    if (ownsChart_)
        TObject::Free(chart_);
    else if (chart_ && watch_)
        chart_->RemoveFreeNotification(watch_.get());
    chart_ = value;
    ownsChart_ = false;
    if (chart_) {
        if (!watch_) watch_.reset(new Watch(*this));
        chart_->FreeNotification(watch_.get());
    }
    Changed();
}

void TChartImage::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TChartImage*>(source)) {
        if (s->chart_) {
            // Chart() makes a chart when this picture is empty; a lent chart is changed in place.
            // A source without a chart changes nothing here.
            Chart()->Assign(s->chart_);
            // A picture's size is its chart's: a copy has the same.
            chart_->SetBounds(0, 0, s->chart_->Width(), s->chart_->Height());
            Changed();
        }
        return;
    }
    if (!source) return;
    TGraphic::Assign(source);
}

int TChartImage::Width() const { return chart_ ? chart_->Width() : 0; }
int TChartImage::Height() const { return chart_ ? chart_->Height() : 0; }

void TChartImage::SetWidth(int w)
{
    Chart()->SetWidth(w);
    Changed();
}

void TChartImage::SetHeight(int h)
{
    Chart()->SetHeight(h);
    Changed();
}

void TChartImage::SetTransparent(bool t)
{
    TGraphic::SetTransparent(t);
    if (t) Chart()->SetColor(clNone);
}

void TChartImage::LoadFromStream(TStream& stream)
{
    // Read into a chart of its own first, so that a damaged stream leaves the picture alone.
    const std::int64_t start = stream.Position();
    std::unique_ptr<TChart, TFreeDeleter> read(new TChart(nullptr));
    try {
        ReadChartStream(read.get(), stream, true);
    } catch (const std::exception& e) {
        throw EInvalidGraphic(String("Damaged chart picture: ") + e.what());
    }
    read->SetBufferedDisplay(false);
    if (ownsChart_ || !chart_) {
        if (ownsChart_) TObject::Free(chart_);
        chart_ = read.release();
        ownsChart_ = true;
    } else {
        // A chart lent by its owner is read into as it is.
        stream.SetPosition(start);
        // The object has to stay the same because its owner holds it, so the stream is rewound and
        // read a second time, now known to parse.
        ReadChartStream(chart_, stream, true);
        chart_->SetBufferedDisplay(false);
    }
    Changed();
}

// Saving an empty picture first makes a default chart, so the picture is no longer empty
// afterwards.
void TChartImage::SaveToStream(TStream& stream) { WriteChartStream(Chart(), stream, true); }

void TChartImage::Draw(TCanvas& canvas, const TRect& rect)
{
    canvas.Brush()->SetColor(clWhite);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.FillRect(rect);
    if (chart_) chart_->RenderTo(&canvas, rect);
}
