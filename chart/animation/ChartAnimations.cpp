/*
 * Animations that change a chart or its parts while they run and put the earlier state back
 * afterwards. Prepare saves what will be changed, ApplyFraction turns the progress of the run into
 * a visible state, and DoStop or Finish restores it. The transform animation differs: it saves
 * each part at the first step that touches it. Series, axes and shapes belong to the chart, so
 * pointers to them are dropped or checked when their owner may have gone during the run.
 */
#include "chart/animation/ChartAnimations.h"

#include <algorithm>

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/AxisShapes.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartShapes.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/Legend.h"
#include "chart/core/SeriesMarks.h"
#include "platform/classes/Filer.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/SeriesPointer.h"
#include "chart/series/CustomBarSeries.h"
#include "chart/series/CustomSeries.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/MathUtils.h"

TV_PUBLISHED(TLineAnimation) {}
TV_PUBLISHED(TSeriesTransitionAnimation) {}
TV_PUBLISHED(TRotate3DAnimation) {}

TV_PUBLISHED(TCustomExpandAnimation)
{
    Prop("Duration", &TCustomExpandAnimation::Duration, &TCustomExpandAnimation::SetDuration, 200);
    Prop("SizeBy", &TCustomExpandAnimation::SizeBy, &TCustomExpandAnimation::SetSizeBy, 10);
    PropEnum("Target", &TCustomExpandAnimation::Target, &TCustomExpandAnimation::SetTarget, cpSeriesPointer,
             ClickedPartStyleNames);
    PropEnum("Trigger", &TCustomExpandAnimation::Trigger, &TCustomExpandAnimation::SetTrigger, atMouseOver,
             TAnimationTriggerNames);
    Prop("TwoWay", &TCustomExpandAnimation::TwoWay, &TCustomExpandAnimation::SetTwoWay, true);
}

// ---- lines ----

void TLineAnimation::Prepare()
{
    TCustomAnimationChart::Prepare();
    saved_.clear();
    // Has to happen before the first step, because SetLineFraction may replace a line's draw
    // style. Series that are not TCustomSeries can't be drawn in part and are passed over.
    for (TChartSeries* s : ActedOn())
        if (auto* line = dynamic_cast<TCustomSeries*>(s)) saved_.push_back({line, line->DrawStyle()});
}

// Returns whether an active line was found, so that ApplyFraction repaints only when there is
// something to show.
bool TLineAnimation::SetLineFraction(float fraction)
{
    bool any = false;
    for (TChartSeries* s : ActedOn()) {
        auto* line = dynamic_cast<TCustomSeries*>(s);
        if (!line || !line->Active()) continue;
        line->SetDrawnFraction(fraction);
        // Segments are drawn whole or not at all; a part of the line needs the joined style.
        if (line->DrawStyle() == dsSegments) line->SetDrawStyle(dsAll);
        any = true;
    }
    return any;
}

void TLineAnimation::ApplyFraction(float fraction)
{
    if (!SetLineFraction(fraction)) return;
    if (TCustomAxisPanel* chart = WorkingChart()) chart->Invalidate();
}

void TLineAnimation::DoStop()
{
    TCustomAnimationChart::DoStop();
    // A fraction of 1 draws the active lines in full again; their draw styles are put back in
    // Finish.
    SetLineFraction(1.0f);
}

bool TLineAnimation::Finish()
{
    const bool freeIt = TCustomAnimationChart::Finish();
    // The draw style each line had goes back.
    for (const Saved& saved : saved_) {
        // A saved pointer is only compared with the series present now and is not followed until
        // it matches, so a series deleted during the run does no harm here.
        const auto s = ActedOn();
        for (TChartSeries* series : s)
            if (series == saved.series)
                static_cast<TCustomSeries*>(series)->SetDrawStyle(static_cast<TCustomSeriesDrawStyle>(saved.drawStyle));
    }
    saved_.clear();
    return freeIt;
}

// ---- bar transition ----

TSeriesTransitionAnimation::~TSeriesTransitionAnimation()
{
    // The hooks hold a pointer to this animation, so they must not outlive it on a chart that goes
    // on drawing.
    if (Chart() && !Chart()->IsDestroying()) installHooks(false);
}

// Adds one entry for each series in list order, empty for those that are not bars, so that a
// series index finds its own rectangles. A line followed by a bar series of three points gives
// entries of 0 and 3 rectangles.
void TSeriesTransitionAnimation::captureBars(TSeriesTransitionData& data) const
{
    data.clear();
    if (!Chart()) return;
    for (TChartSeries* s : Chart()->SeriesList()) {
        std::vector<TRect> rects;
        if (auto* bar = dynamic_cast<TCustomBarSeries*>(s))
            for (int j = 0; j < bar->Count(); ++j) rects.push_back(bar->ComputeBarRect(j));
        data.push_back(std::move(rects));
    }
}

void TSeriesTransitionAnimation::installHooks(bool on)
{
    if (!Chart()) return;
    const auto& list = Chart()->SeriesList();
    for (int b = 0; b < list.Count(); ++b) {
        auto* bar = dynamic_cast<TCustomBarSeries*>(list.GetSeriesAt(b));
        if (!bar) continue;
        if (!on) {
            bar->BarRectHook = nullptr;
            continue;
        }
        bar->BarRectHook = [this, bar](int j, TRect& r) {
            // The index is looked up at each call; a bar that has left the chart gives -1, which
            // held rejects.
            const int b = Chart() ? Chart()->SeriesList().IndexOf(bar) : -1;
            auto held = [j, b](const TSeriesTransitionData& d) {
                return b >= 0 && b < static_cast<int>(d.size()) && j < static_cast<int>(d[static_cast<size_t>(b)].size());
            };
            // Both captures must know this point. One added after they were taken has no pair of
            // rectangles to move between.
            if (held(startBars_) && held(endBars_)) {
                const TRect& s = startBars_[static_cast<size_t>(b)][static_cast<size_t>(j)];
                const TRect& e = endBars_[static_cast<size_t>(b)][static_cast<size_t>(j)];
                // Moves each edge separately and rounds to whole pixels: from 100 to 200 at
                // fraction 0.25 gives 125, and from 200 to 100 gives 175.
                auto mix = [this](int a, int z) { return a + static_cast<int>(Round((z - a) * static_cast<double>(fraction_))); };
                r = {mix(s.Left, e.Left), mix(s.Top, e.Top), mix(s.Right, e.Right), mix(s.Bottom, e.Bottom)};
                return;
            }
            // No capture for this bar: its own rectangle.
            auto hook = std::move(bar->BarRectHook);
            bar->BarRectHook = nullptr;
            r = bar->ComputeBarRect(j);
            bar->BarRectHook = std::move(hook);
        };
    }
}

// Fills only the end rectangles. The start rectangles must have been captured before the data
// changed; without them the hooks leave the bars in their final places.
void TSeriesTransitionAnimation::Prepare()
{
    TCustomAnimationChart::Prepare();
    if (!Chart()) return;
    // With hooks left from an earlier run, the drawing and the capture below would give blended
    // rectangles and not the real ones.
    installHooks(false);
    { TOwnedPtr<TBitmap> drawn(Chart()->MakePanelBitmap()); }  // every bar takes its new place
    captureBars(endBars_);
    installHooks(true);
    // Must be set before the next drawing, because the hooks read it.
    fraction_ = 0;
    // The bitmap itself is thrown away; drawing it puts the bars at their start rectangles before
    // the first step.
    TOwnedPtr<TBitmap> drawn(Chart()->MakePanelBitmap());
}

// Only stores the fraction and asks for a repaint; the hooks work out the rectangles while the
// chart draws.
void TSeriesTransitionAnimation::ApplyFraction(float fraction)
{
    fraction_ = fraction;
    if (Chart()) Chart()->Invalidate();
}

void TSeriesTransitionAnimation::DoStop()
{
    TCustomAnimationChart::DoStop();
    // The hooks go before the captures they read. The start rectangles are cleared too, so another
    // run needs a new capture.
    installHooks(false);
    startBars_.clear();
    endBars_.clear();
}

// ---- 3-D turn ----

TRotate3DAnimation::TRotate3DAnimation(TComponent* owner)
    : TCustomAnimationChart(owner), saved_(std::make_unique<TView3DOptions>())
{
}

TRotate3DAnimation::~TRotate3DAnimation() = default;

void TRotate3DAnimation::Notification(TComponent* component, TOperation operation)
{
    TCustomAnimationChart::Notification(component, operation);
    // Without this, Finish would restore the view of a chart that no longer exists.
    if (operation == opRemove && component == savedChart_) savedChart_ = nullptr;
}

void TRotate3DAnimation::Prepare()
{
    TCustomAnimationChart::Prepare();
    // The view of the chart turned is saved also when only a series names it.
    savedChart_ = WorkingChart();
    if (!savedChart_) return;
    savedChart_->FreeNotification(this);
    // The view is saved before the two calls below force 3-D on and the orthogonal view off,
    // otherwise Finish would restore the forced values.
    savedView3D_ = savedChart_->View3D();
    saved_->Assign(savedChart_->View3DOptions());
    savedChart_->SetView3D(true);
    savedChart_->View3DOptions()->SetOrthogonal(false);
}

void TRotate3DAnimation::ApplyFraction(float fraction)
{
    TCustomAxisPanel* chart = WorkingChart();
    if (!chart) return;
    // Repeated at each step, so that a change of view during the run doesn't end the visible turn.
    chart->SetView3D(true);
    chart->View3DOptions()->SetOrthogonal(false);
    // Counted from the saved angle, so steps don't add up. From 30 degrees, fraction 0.25 gives
    // 120 and fraction 1 gives 390, the starting view after one full turn.
    chart->View3DOptions()->SetRotationFloat(fraction * 360.0 + saved_->RotationFloat());
}

bool TRotate3DAnimation::Finish()
{
    const bool freeIt = TCustomAnimationChart::Finish();
    if (savedChart_ && !savedChart_->IsDestroying()) {
        // Only the three settings the run changed go back; other view options edited meanwhile are
        // kept.
        savedChart_->SetView3D(savedView3D_);
        savedChart_->View3DOptions()->SetOrthogonal(saved_->Orthogonal());
        savedChart_->View3DOptions()->SetRotationFloat(saved_->RotationFloat());
    }
    savedChart_ = nullptr;
    return freeIt;
}

// ---- pointer expand ----

TCustomExpandAnimation::TCustomExpandAnimation(TComponent* owner) : TZebAnimation(owner)
{
    // These two values match the published defaults of Duration and TwoWay and should change
    // together with them.
    SetDuration(200);
    SetTwoWay(true);
}

void TCustomExpandAnimation::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TCustomExpandAnimation*>(source)) {
        sizeBy_ = other->sizeBy_;
        target_ = other->target_;
        trigger_ = other->trigger_;
    }
    // Called for any source, so that an animation of another class can still pass on the settings
    // common to both.
    TZebAnimation::Assign(source);
}

// Gives null unless ClickedPart names a point of a TCustomSeries that has a pointer. Prepare takes
// null to mean that this run changes nothing.
TSeriesPointer* TCustomExpandAnimation::Pointer() const
{
    if (ClickedPart.Part != cpSeriesPointer || ClickedPart.PointIndex < 0) return nullptr;
    auto* series = dynamic_cast<TCustomSeries*>(ClickedPart.ASeries);
    if (!series || !series->Pointer()) return nullptr;
    return series->Pointer()->EnsureItem(ClickedPart.PointIndex);
}

void TCustomExpandAnimation::Notification(TComponent* component, TOperation operation)
{
    TZebAnimation::Notification(component, operation);
    // Both the clicked part and the pointer lead into the series, so both are forgotten, and the
    // remaining steps and Finish then do nothing to it.
    if (operation == opRemove && component == ClickedPart.ASeries) {
        ClickedPart = {};
        pointer_ = nullptr;
    }
}

void TCustomExpandAnimation::Prepare()
{
    TZebAnimation::Prepare();
    // Kept for the whole run: if ClickedPart moves to another point meanwhile, Finish still
    // restores the pointer that was enlarged.
    pointer_ = Pointer();
    if (!pointer_) return;
    ClickedPart.ASeries->FreeNotification(this);
    savedHoriz_ = pointer_->HorizSize();
    savedVert_ = pointer_->VertSize();
}

void TCustomExpandAnimation::ApplyFraction(float fraction)
{
    if (!pointer_) return;
    // Added to the saved sizes and not to the current ones. With sizeBy_ 10 and a saved size of 4,
    // fraction 0.5 gives 9 and fraction 1 gives 14.
    const int a = static_cast<int>(Round(sizeBy_ * static_cast<double>(fraction)));
    pointer_->SetHorizSize(savedHoriz_ + a);
    pointer_->SetVertSize(savedVert_ + a);
}

bool TCustomExpandAnimation::Finish()
{
    const bool freeIt = TZebAnimation::Finish();
    if (pointer_) {
        pointer_->SetHorizSize(savedHoriz_);
        pointer_->SetVertSize(savedVert_);
    }
    pointer_ = nullptr;
    return freeIt;
}

// ---- transform ----

TV_PUBLISHED(TTransformAnimation)
{
    Prop("Clip", &TTransformAnimation::Clip, &TTransformAnimation::SetClip, true);
    PropEnum("Fade", &TTransformAnimation::Fade, &TTransformAnimation::SetFade, tfNone, TTransformFadeNames);
    Prop("MaxZoom", &TTransformAnimation::MaxZoom, &TTransformAnimation::SetMaxZoom, 300);
    Prop("RotateMax", &TTransformAnimation::RotateMax, &TTransformAnimation::SetRotateMax, 0);
    Prop("RotateMin", &TTransformAnimation::RotateMin, &TTransformAnimation::SetRotateMin, 0);
    PropEnum("Scale", &TTransformAnimation::Scale, &TTransformAnimation::SetScale, TTransformScale::tsNone, TTransformScaleNames);
    PropEnum("Target", &TTransformAnimation::Target, &TTransformAnimation::SetTarget, cpSeries, ClickedPartStyleNames);
    PropEnum("TranslateStyle", &TTransformAnimation::TranslateStyle, &TTransformAnimation::SetTranslateStyle,
             ttFromLeft, TTransformTranslateNames);
    Prop("UseBounds", &TTransformAnimation::UseBounds, &TTransformAnimation::SetUseBounds, true);
    PropEnum("ZoomStyle", &TTransformAnimation::ZoomStyle, &TTransformAnimation::SetZoomStyle, tzNone,
             TTransformZoomNames);
}

TTransformAnimation::~TTransformAnimation()
{
    SetSeries(nullptr);
    SetChart(nullptr);
}

void TTransformAnimation::SetAxis(TChartAxis* value)
{
    axis_ = value;
    // The chart is kept beside the axis so that Notification can recognise it without reading an
    // axis that may be going too.
    axisChart_ = axis_ ? axis_->ParentChart() : nullptr;
    if (axisChart_) axisChart_->FreeNotification(this);
    HearAxesOf(axisChart_);
}

// Copies only how the part moves, fades and zooms. What is animated, along with clipping and the
// use of bounds, is left to Assign.
void TTransformAnimation::CopyStyle(const TTransformAnimation& source)
{
    fade_ = source.fade_;
    maxZoom_ = source.maxZoom_;
    rotateMin_ = source.rotateMin_;
    rotateMax_ = source.rotateMax_;
    scale_ = source.scale_;
    translateStyle_ = source.translateStyle_;
    zoomStyle_ = source.zoomStyle_;
}

void TTransformAnimation::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TTransformAnimation*>(source)) {
        SetChart(other->Chart());
        SetSeries(other->Series());
        SetAxis(other->axis_);
        clip_ = other->clip_;
        useBounds_ = other->useBounds_;
        target_ = other->target_;
        CopyStyle(*other);
    }
    TCustomAnimationChart::Assign(source);
}

void TTransformAnimation::ComputeTransform(TZebTransform& t, const TRect& r, float f)
{
    last_ = &t;
    const float w = static_cast<float>(r.Right - r.Left), h = static_cast<float>(r.Bottom - r.Top);
    // The part of the way still to go. For a width of 400 and ttFromLeft, fraction 0.25 shifts the
    // part by -300, and fraction 1 leaves it in place.
    const float e = 1.0f - f;
    t.Enabled = true;
    t.Bounds = r;
    t.Clip = clip_;
    t.TranslateX = t.TranslateY = 0;
    t.CenterX = static_cast<float>(r.Left + r.Right) / 2;
    t.CenterY = static_cast<float>(r.Top + r.Bottom) / 2;
    t.ScaleX = t.ScaleY = 1;
    switch (translateStyle_) {
        case ttFromLeft: t.TranslateX = -e * w; break;
        case ttFromRight: t.TranslateX = e * w; break;
        case ttFromTop: t.TranslateY = -e * h; break;
        case ttFromBottom: t.TranslateY = e * h; break;
        case ttFromTopLeft: t.TranslateX = -e * w, t.TranslateY = -e * h; break;
        case ttFromTopRight: t.TranslateX = e * w, t.TranslateY = -e * h; break;
        case ttFromBottomLeft: t.TranslateX = -e * w, t.TranslateY = e * h; break;
        case ttFromBottomRight: t.TranslateX = e * w, t.TranslateY = e * h; break;
        case ttNone: break;
    }
    if (scale_ == TTransformScale::tsHorizontal || scale_ == TTransformScale::tsBoth) t.ScaleX = f;
    if (scale_ == TTransformScale::tsVertical || scale_ == TTransformScale::tsBoth) t.ScaleY = f;
    // Comes after the scale lines, so a zoom replaces any scale set there.
    if (zoomStyle_ == tzIn) t.ScaleX = t.ScaleY = f;
    // maxZoom_ is a percentage. With 300 the factor is 3 at fraction 0, 2 at 0.5 and 1 at the end.
    if (zoomStyle_ == tzOut) t.ScaleX = t.ScaleY = (static_cast<float>(maxZoom_) - f * static_cast<float>(maxZoom_ - 100)) * 0.01f;
    // Equal limits mean no turn. Otherwise the angle runs from the lower to the higher limit,
    // whichever way round they were given.
    if (rotateMin_ != rotateMax_) {
        const float lo = static_cast<float>(std::min(rotateMin_, rotateMax_));
        const float hi = static_cast<float>(std::max(rotateMin_, rotateMax_));
        t.Angle = lo + f * (hi - lo);
    }
}

// Transparency in percent, falling for tfIn and rising otherwise, but not below the part's own
// value. With a saved value of 30, tfIn gives 50 at fraction 0.5 and 30, not 10, at 0.9. Callers
// must set savedTransparency_ for the part first.
int TTransformAnimation::FadeValue(float f) const
{
    const float v = fade_ == tfIn ? 1.0f - f : f;
    return std::max(static_cast<int>(Round(v * 100.0)), savedTransparency_);
}

// Keeps the chart last worked on, which ApplyFraction and Finish redraw, and asks to be told when
// it goes.
void TTransformAnimation::remember(TCustomAxisPanel* chart)
{
    if (!chart || chart == remembered_) return;
    remembered_ = chart;
    remembered_->FreeNotification(this);
}

namespace {
template <class V>
auto findTouched(V& touched, const TObject* owner)
{
    return std::find_if(touched.begin(), touched.end(), [owner](const auto& t) { return t.owner == owner; });
}
}  // namespace

void TTransformAnimation::shapeStep(TZebCustomShape* shape, float f)
{
    if (!shape || !shape->Visible()) return;
    TCustomAxisPanel* chart = WorkingChart();
    TZebTransform* t = shape->Transform();
    // Decides how far the shape travels: its own size with useBounds_, or the whole chart area
    // without it.
    const TRect r = useBounds_ || !chart ? shape->ShapeBounds() : chart->ChartRect();
    ComputeTransform(*t, r, f);
    auto it = findTouched(touched_, shape);
    if (it == touched_.end()) {
        // The two -1 values mean that nothing has been saved yet; Finish restores only what is no
        // longer negative.
        touched_.push_back({shape, t, false, -1, -1});
        // Adding an entry may move the others in memory, so the iterator is taken again.
        it = touched_.end() - 1;
    }
    if (fade_ != tfNone) {
        auto* legend = dynamic_cast<TCustomChartLegend*>(shape);
        const int present = legend ? legend->GlobalTransparency() : shape->Transparency();
        // Saved at the first step only; later steps would read back a value that the fade itself
        // had set.
        if (it->transparency < 0) it->transparency = present;
        savedTransparency_ = it->transparency;
        if (legend)
            legend->SetGlobalTransparency(FadeValue(f));
        else
            shape->SetTransparency(FadeValue(f));
    }
    remember(chart);
}

void TTransformAnimation::seriesStep(TChartSeries* s, float f)
{
    // Any series of the chart may go mid-run, not only Series: its entry must go with it.
    s->FreeNotification(this);
    TZebTransform* t = nullptr;
    auto it = findTouched(touched_, s);
    if (target_ == cpSeries) {
        if (!s->Active()) return;
        // A series with a transform of its own keeps it. Otherwise one is made here, held by
        // owned_ for the run and marked in the entry so that Finish detaches it.
        if (!s->ElementTransform) {
            owned_.push_back(std::make_unique<TZebTransform>());
            s->ElementTransform = owned_.back().get();
            if (it == touched_.end()) {
                touched_.push_back({s, s->ElementTransform, true, -1, -1});
                it = touched_.end() - 1;
            }
        }
        t = s->ElementTransform;
    } else {
        if (!s->Marks().Visible()) return;
        t = s->Marks().Transform();
    }
    if (it == touched_.end()) {
        touched_.push_back({s, t, false, -1, -1});
        it = touched_.end() - 1;
    }
    TCustomAxisPanel* chart = s->ParentChart();
    TRect r = chart ? chart->ChartRect() : TRect{};
    // A series drawn against axes moves within the area its two axes span, which may be smaller
    // than the chart area.
    if (s->DependsOnAxes() && s->GetHorizAxis() && s->GetVertAxis())
        r = {s->GetHorizAxis()->StartPixel(), s->GetVertAxis()->StartPixel(), s->GetHorizAxis()->EndPixel(),
             s->GetVertAxis()->EndPixel()};
    ComputeTransform(*t, r, f);
    // Done once per series: the old clipping is saved as 0 or 1, then marks are clipped just for
    // series that depend on axes.
    if (it->marksClip < 0) {
        it->marksClip = s->Marks().Clip() ? 1 : 0;
        s->Marks().SetClip(s->DependsOnAxes());
    }
    if (fade_ != tfNone) {
        if (it->transparency < 0) it->transparency = target_ == cpSeries ? s->Transparency() : s->Marks().Transparency();
        savedTransparency_ = it->transparency;
        if (target_ == cpSeries) s->SetTransparency(FadeValue(f));
        if (s->Marks().Visible()) s->Marks().SetTransparency(target_ == cpSeries ? s->Transparency() : FadeValue(f));
    }
    remember(chart);
}

void TTransformAnimation::axisStep(TChartAxis* axis, float f)
{
    if (!axis->Visible() || !axis->ParentChart()) return;
    TZebTransform* t = axis->Shape()->Transform();
    // An axis is always moved over the whole chart area; useBounds_ plays no part here.
    ComputeTransform(*t, axis->ParentChart()->ChartRect(), f);
    auto it = findTouched(touched_, axis);
    if (it == touched_.end()) {
        touched_.push_back({axis, t, false, -1, -1});
        it = touched_.end() - 1;
    }
    if (fade_ != tfNone) {
        if (it->transparency < 0) it->transparency = axis->Shape()->Transparency();
        savedTransparency_ = it->transparency;
        axis->Shape()->SetTransparency(FadeValue(f));
    }
    remember(axis->ParentChart());
}

void TTransformAnimation::ApplyFraction(float f)
{
    if ((Chart() && Chart()->IsDestroying()) || (Series() && Series()->IsDestroying())) return;
    // Legend and titles are reached through TChart, so on another kind of panel those targets do
    // nothing.
    auto* chart = dynamic_cast<TChart*>(WorkingChart());
    switch (target_) {
        case cpLegend: if (chart) shapeStep(chart->Legend(), f); break;
        case cpTitle: if (chart) shapeStep(chart->Title(), f); break;
        case cpFoot: if (chart) shapeStep(chart->Foot(), f); break;
        case cpSubTitle: if (chart) shapeStep(chart->SubTitle(), f); break;
        case cpSubFoot: if (chart) shapeStep(chart->SubFoot(), f); break;
        case cpAxisTitle: if (axis_) shapeStep(axis_->Title(), f); break;
        case cpAxis: if (axis_) axisStep(axis_, f); break;
        case cpSeries:
        case cpSeriesMarks:
            for (TChartSeries* s : ActedOn()) seriesStep(s, f);
            break;
        case cpNone:
        case cpChartRect:
        case cpSeriesPointer: break;
    }
    if (remembered_ && !remembered_->IsDestroying()) remembered_->DrawWhole();
}

bool TTransformAnimation::Finish()
{
    const bool freeIt = TCustomAnimationChart::Finish();
    // Transforms off, transparencies and marks clipping back, for every part the run touched.
    for (const Touched& t : touched_) {
        if (auto* s = dynamic_cast<TChartSeries*>(t.owner)) {
            // A transform made for the run is taken off the series here, before owned_ frees it
            // below; one that was already there is only switched off.
            if (t.ownsTransform) s->ElementTransform = nullptr;
            else if (t.transform) t.transform->Enabled = false;
            if (t.marksClip >= 0) s->Marks().SetClip(t.marksClip != 0);
            if (t.transparency >= 0) {
                if (target_ == cpSeries) s->SetTransparency(t.transparency);
                s->Marks().SetTransparency(target_ == cpSeries ? s->Transparency() : t.transparency);
            }
        } else if (auto* axis = dynamic_cast<TChartAxis*>(t.owner)) {
            t.transform->Enabled = false;
            if (t.transparency >= 0) axis->Shape()->SetTransparency(t.transparency);
        } else if (auto* shape = dynamic_cast<TZebCustomShape*>(t.owner)) {
            t.transform->Enabled = false;
            if (t.transparency >= 0) {
                if (auto* legend = dynamic_cast<TCustomChartLegend*>(shape))
                    legend->SetGlobalTransparency(t.transparency);
                else
                    shape->SetTransparency(t.transparency);
            }
        }
    }
    touched_.clear();
    owned_.clear();
    savedTransparency_ = -1;
    last_ = nullptr;
    if (remembered_ && !remembered_->IsDestroying()) remembered_->Invalidate();
    return freeIt;
}

void TTransformAnimation::AxisFreed(const TChartAxis* axis)
{
    if (axis != axis_) return;
    // What the run changed on the axis goes with it.
    const TObject* title = axis->HasTitle() ? const_cast<TChartAxis*>(axis)->Title() : nullptr;
    // An entry may stand for the axis or for its title, depending on the target. Both go, so that
    // Finish doesn't write to a freed part.
    std::erase_if(touched_, [&](const Touched& t) { return t.owner == axis || (title && t.owner == title); });
    axis_ = nullptr;
    axisChart_ = nullptr;
}

void TTransformAnimation::Notification(TComponent* component, TOperation operation)
{
    if (operation == opRemove) {
        if (component == remembered_) {
            remembered_ = nullptr;
            touched_.clear();  // the chart's parts go with it
        }
        // The axis goes with its chart, so neither pointer may be used after this.
        if (component == axisChart_) axis_ = nullptr, axisChart_ = nullptr;
        // A series that goes takes its parts with it; a transform made here is let go.
        std::erase_if(touched_, [component](const Touched& t) { return t.owner == component; });
    }
    TCustomAnimationChart::Notification(component, operation);
}

void TTransformAnimation::DefineProperties(TFiler& filer)
{
    TCustomAnimationChart::DefineProperties(filer);
    auto axisIndex = [this]() -> int {
        if (!axis_ || !axis_->ParentChart()) return -1;
        const TChartAxes& axes = axis_->ParentChart()->Axes();
        for (int i = 0; i < axes.Count(); ++i)
            if (axes.Items(i) == axis_) return i;
        return -1;
    };
    // The axis is stored as its position in the chart's axes list. With no axis, or one not in
    // that list, the position is -1 and nothing is written.
    filer.DefineProperty(
        "AxisID", [this](TReader& r) { axisID_ = r.ReadInteger(); },
        [axisIndex](TWriter& w) { w.WriteInteger(axisIndex()); }, axisIndex() >= 0);
}

void TTransformAnimation::Loaded()
{
    TCustomAnimationChart::Loaded();
    if (axisID_ < 0) return;
    // The stored position can be turned into an axis only now that reading is over. Without a
    // chart of its own, the animation uses the chart of its series.
    TCustomAxisPanel* chart = Chart() ? Chart() : (Series() ? Series()->ParentChart() : nullptr);
    // A position beyond the end of the list is ignored and leaves the axis as it was.
    if (chart && axisID_ < chart->Axes().Count()) SetAxis(chart->Axes().Items(axisID_));
    // Cleared so that a later Loaded doesn't replace an axis set in the meantime.
    axisID_ = -1;
}
