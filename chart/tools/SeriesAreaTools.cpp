/*
 * Paints a picture behind a chart's series and, separately, confines one series' drawing to the
 * rectangle of its axes. Both tools work from draw stages: the image tool acts once, before the
 * series are drawn, and finds its rectangle anew at that moment, so the picture follows the
 * current scales. The clip tool works as a pair of stages around the series' points, setting the
 * clip in the first and removing it in the second, with a flag carrying that state between the two
 * calls.
 */
#include "chart/tools/SeriesAreaTools.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZebPen.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ValueList.h"
#include "chart/core/ZebProCo.h"
#include "platform/classes/Published.h"

namespace {

class TChartImageToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TChartImageToolEditor"; }
    String GalleryName() const override { return TxtImage2; }
    String GalleryHint() const override { return TxtDisplaysAPictureUsingThe; }
};

class TClipSeriesToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TSeriesToolEditor"; }
    String GalleryName() const override { return TxtClipSeries; }
    String GalleryHint() const override { return TxtRestrictsSeriesPaintingOutsideSeries; }
};

}  // namespace

// ---- image ----

TV_PUBLISHED_AS(TChartImageTool, TChartImageToolClass)
{
    Prop("Pen", &TChartImageTool::Pen, &TChartImageTool::SetPen);
    Prop("Picture", &TChartImageTool::Picture, &TChartImageTool::SetPicture);
}

TChartImageTool::TChartImageTool(TComponent* owner)
    : TZebCustomToolSeries(owner), picture_(std::make_unique<TZebPicture>())
{
    // Changes inside the picture reach the chart through this handler, which is why SetPicture has
    // no invalidate call of its own.
    picture_->SetOnChange(TNotifyEvent(this, &TChartImageTool::pictureChanged));
    Pen()->InitVisible(false);
}

// Defined here because the header only forward-declares TZebPicture, and unique_ptr needs the
// complete type to delete it.
TChartImageTool::~TChartImageTool() = default;

void TChartImageTool::Assign(TPersistent* source)
{
    // A source of another type skips the picture and goes to the base class alone.
    if (auto* s = dynamic_cast<TChartImageTool*>(source)) picture_->Assign(s->picture_.get());
    TZebCustomToolSeries::Assign(source);
}

void TChartImageTool::SetSeries(TChartSeries* value)
{
    // PictureRect depends on the series, so a new one moves the picture and calls for a repaint.
    TZebCustomToolSeries::SetSeries(value);
    InvalidateChart();
}

void TChartImageTool::SetPicture(TZebPicture* value) { picture_->Assign(value); }

TRect TChartImageTool::PictureRect() const
{
    // Dereferenced without a test, so callers must make sure the tool has a parent chart, as
    // ChartDrawStage does.
    TCustomAxisPanel& chart = *ParentChart();
    TChartSeries* series = Series();
    if (series && series->Count() > 0) {
        TChartValueList& xs = *series->XValues();
        TChartValueList& ys = *series->YValues();
        // The highest Y gives the top edge since pixels grow downwards; normalizing keeps the
        // rectangle valid when an axis is inverted.
        return RectFromEdgesNormalized(series->ValueScreenX(xs.Lowest()), series->ValueScreenY(ys.Highest()),
                                       series->ValueScreenX(xs.Highest()), series->ValueScreenY(ys.Lowest()));
    }
    const TChartAxis* horiz = WorkingHorizAxis();
    const TChartAxis* vert = WorkingVertAxis();
    if (chart.ActiveSeriesTotal() > 0 && horiz && vert)
        return RectFromEdgesNormalized(horiz->ValueToPixel(horiz->Minimum()), vert->ValueToPixel(vert->Maximum()),
                                       horiz->ValueToPixel(horiz->Maximum()), vert->ValueToPixel(vert->Minimum()));
    return chart.ChartRect();
}

void TChartImageTool::ChartDrawStage(TChartDrawStage stage)
{
    TZebCustomToolSeries::ChartDrawStage(stage);
    TCustomAxisPanel* chart = ParentChart();
    // The chart and graphic tests must precede PictureRect and the canvas calls below.
    if (stage != cdsBeforeSeries || !chart || !Active() || !picture_->HasGraphic()) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    const TRect r = PictureRect();
    const int z = chart->Depth3DWidth();
    const bool clip = chart->ClipPoints() && chart->ClippingAllowed();
    if (clip) canvas.ClipToBox(chart->ChartRect(), 0, z);
    // Without perspective the image stays a rectangle on screen and can simply be stretched;
    // otherwise it has to be painted onto the plane at depth z.
    const bool flat = !chart->View3D() || canvas.IsOrthogonal();
    if (flat)
        canvas.StretchGraphic(chart->View3D() ? canvas.ProjectRectAtZ(r, z) : r, picture_->GetFilteredGraphic());
    else
        canvas.PaintImageOnPlane(r, picture_->GetFilteredGraphic(), z, cpZ);
    if (Pen()->Visible()) {
        const TBrushStyle saved = canvas.Brush()->Style();
        canvas.UsePen(*Pen());
        // An uncleared brush would fill the frame's rectangle over the picture just painted; the
        // style is put back afterwards.
        canvas.Brush()->Clear();
        if (chart->View3D())
            canvas.RectangleAtZ(r, z);
        else
            canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
        canvas.Brush()->SetStyle(saved);
    }
    if (clip) canvas.RemoveClip();
}

// ---- clip series ----

TV_PUBLISHED_AS(TClipSeriesTool, TClipSeriesToolClass) {}

void TClipSeriesTool::SeriesDrawStage(TChartSeries* series, TSeriesDrawStage stage)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !Active() || series != Series()) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    if (stage == sdsBeforePoints) {
        const TChartAxis* horiz = WorkingHorizAxis();
        const TChartAxis* vert = WorkingVertAxis();
        // Leaves clipped_ false, so the closing stage won't remove a clip that was not set here.
        if (!chart->ClippingAllowed() || !horiz || !vert) return;
        const TRect r = RectFromEdgesNormalized(horiz->StartPixel(), vert->StartPixel(), horiz->EndPixel(),
                                                vert->EndPixel());
        if (chart->View3D())
            canvas.ClipToBox(r, 0, chart->Depth3DWidth());
        else
            canvas.ClipToRect(r);
        clipped_ = true;
    } else if (stage == sdsAfterPoints && clipped_) {
        canvas.RemoveClip();
        clipped_ = false;
    }
}
