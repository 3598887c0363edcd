#include "chart/tools/ScrollPagerTool.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "chart/core/AxisPanel.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/Legend.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/ValueList.h"
#include "chart/canvas/ZebPen.h"
#include "chart/series/FastLineSeries.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ColorLineTool.h"
#include "chart/tools/SubChartTool.h"
#include "platform/classes/Published.h"
#include "platform/rtl/MathUtils.h"

namespace {

class TScrollPagerToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TScrollPagerEditor"; }
    String GalleryName() const override { return "ScrollPager"; }
    String GalleryHint() const override
    {
        return "Creates a SubChart showing a scrollable overview of a large dataset.";
    }
};

}  // namespace

TV_PUBLISHED(TScrollPagerPointer) {}

TV_PUBLISHED_AS(TScrollPagerTool, TScrollPagerToolClass)
{
    PropEnum("Align", &TScrollPagerTool::Align, &TScrollPagerTool::SetAlign, saAfter, TScrollPagerAlignNames);
    Prop("DivisionRatio", &TScrollPagerTool::DivisionRatio, &TScrollPagerTool::SetDivisionRatio, 3.0);
    Prop("EndLinePointer", &TScrollPagerTool::EndLinePointer, &TScrollPagerTool::SetEndLinePointer);
    // Always stored: a new band starts without it, unlike other bands.
    Prop("NoLimitDrag", &TScrollPagerTool::NoLimitDrag, &TScrollPagerTool::SetNoLimitDrag).NoDefault();
    PropColor("PointerHighlightColor", &TScrollPagerTool::PointerHighlightColor,
              &TScrollPagerTool::SetPointerHighlightColor, clRed);
    Prop("StartLinePointer", &TScrollPagerTool::StartLinePointer, &TScrollPagerTool::SetStartLinePointer);
    Prop("OnScrolled", &TScrollPagerTool::OnScrolled, &TScrollPagerTool::SetOnScrolled);
}

// ---- pointer ----

TScrollPagerPointer::TScrollPagerPointer(TChartSeries* series) : TSeriesPointer(series) { InitStyle(psTriangle); }

void TScrollPagerPointer::Highlight(bool hot, TColor highlight)
{
    if (hot == hot_) return;
    hot_ = hot;
    if (hot) {
        savedColor_ = Pen()->Color();
        colorSaved_ = true;
        Pen()->SetColor(highlight);
    } else if (colorSaved_) {
        Pen()->SetColor(savedColor_);
        colorSaved_ = false;
    }
}

// ---- tool ----

TScrollPagerTool::TScrollPagerTool(TComponent* owner) : TZebCustomToolSeries(owner) {}

TScrollPagerTool::~TScrollPagerTool()
{
    if (band_ && band_->Owner() == this) band_->SetParentChart(nullptr);
    if (subChart_) {
        TSubChartTool* sub = std::exchange(subChart_, nullptr);
        if (sub->Owner() == this) sub->SetParentChart(nullptr);
    }
}

void TScrollPagerTool::Notification(TComponent* component, TOperation operation)
{
    TZebCustomToolSeries::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == band_) band_ = nullptr;
    if (component == subChart_) subChart_ = nullptr;
}

std::unique_ptr<TScrollPagerPointer>& TScrollPagerTool::pointerField(bool start) { return start ? startPointer_ : endPointer_; }

// The pointers draw on the overview through its first series; one made before the overview had a
// series (read from a stream) is remade there with its settings, and one whose series went (with
// the overview, or alone) is remade without it before anything reaches that series.
TScrollPagerPointer* TScrollPagerTool::pointer(bool start)
{
    std::unique_ptr<TScrollPagerPointer>& field = pointerField(start);
    TChartSeries* owner = nullptr;
    if (subChart_ && subChart_->Charts()->Count() > 0) {
        TInnerChart* overview = subChart_->Charts()->GetSubChart(0)->Chart();
        if (overview->NumSeries() > 0) owner = overview->GetSeriesAt(0);
    }
    if (!field || field->Series() != owner) {
        auto made = std::make_unique<TScrollPagerPointer>(owner);
        if (field) made->Assign(field.get());
        field = std::move(made);
    }
    return field.get();
}

TScrollPagerPointer* TScrollPagerTool::StartLinePointer() { return pointer(true); }
TScrollPagerPointer* TScrollPagerTool::EndLinePointer() { return pointer(false); }

bool TScrollPagerTool::verticalSeries() const { return !Series() || Series()->YMandatory(); }

TChartAxis* TScrollPagerTool::HostAxis() const
{
    if (TChartSeries* series = Series()) return series->YMandatory() ? series->GetHorizAxis() : series->GetVertAxis();
    return ParentChart() ? ParentChart()->BottomAxis() : nullptr;
}

TChartAxis* TScrollPagerTool::OverviewAxis()
{
    TInnerChart* overview = SubChartTChart();
    if (!overview) return nullptr;
    return verticalSeries() ? overview->BottomAxis() : overview->LeftAxis();
}

TSubChartTool* TScrollPagerTool::SubChartTool()
{
    if (!subChart_) {
        subChart_ = new TSubChartTool(this);
        subChart_->SetIsScroller(true);
        subChart_->SetShowInEditor(false);
        subChart_->SetParentChart(ParentChart());
        SubChartTChart();
    }
    return subChart_;
}

TInnerChart* TScrollPagerTool::SubChartTChart()
{
    TSubChartTool* sub = SubChartTool();
    if (sub->Charts()->Count() == 0) {
        TInnerChart* overview = sub->Charts()->AddSubChart(String());
        overview->SetMarginLeft(3);
        overview->SetMarginTop(4);
        overview->SetMarginRight(3);
        overview->SetMarginBottom(4);
        overview->SetView3D(false);
        overview->Title()->SetVisible(false);
        overview->SetAllowPanning(pmNone);
        overview->SetAllowZoom(false);
        bindOverview(overview);
        makeBand(overview);
    }
    return sub->Charts()->GetSubChart(0)->Chart();
}

TColorBandTool* TScrollPagerTool::ColorBandTool()
{
    TInnerChart* overview = SubChartTChart();
    if (!band_ || band_->ParentChart() != overview) {
        band_ = nullptr;
        for (TZebCustomTool* tool : overview->Tools())
            if (auto* band = dynamic_cast<TColorBandTool*>(tool)) {
                bindBand(band);
                break;
            }
        if (!band_) makeBand(overview);
    }
    return band_;
}

void TScrollPagerTool::bindOverview(TInnerChart* overview)
{
    overview->SetOnAfterDraw([this](TObject*) {
        if (Active() && Series()) drawPointers();
    });
    overview->SetOnMouseDown([this](TObject*, TMouseButton, TShiftState, int x, int y) { overviewMouseDown(x, y); });
    overview->SetOnMouseMove([this](TObject*, TShiftState, int x, int y) { overviewMouseMove(x, y); });
    overview->SetOnMouseUp([this](TObject*, TMouseButton, TShiftState, int, int) { overviewMouseUp(); });
}

void TScrollPagerTool::makeBand(TInnerChart* overview)
{
    auto* band = new TColorBandTool(this);
    band->SetTag(1);
    band->SetParentChart(overview);
    band->SetCursor(crHandPoint);
    band->Pen()->SetVisible(false);
    band->SetDrawBehind(false);
    band->SetResizeStart(true);
    band->SetResizeEnd(true);
    band->SetTransparency(50);
    band->StartLine()->SetAllowDrag(true);
    band->EndLine()->SetAllowDrag(true);
    band->SetNoLimitDrag(std::exchange(pendingNoLimitDrag_, -1) == 1);
    band->SetAxis(verticalSeries() ? overview->BottomAxis() : overview->LeftAxis());
    bindBand(band);
}

void TScrollPagerTool::bindBand(TColorBandTool* band)
{
    band_ = band;
    band->FreeNotification(this);
    band->ValueChangeNotify = [this](TColorBandTool*) { bandChanged(); };
    band->SetOnDragging([this](TObject*) { bandChanged(); });
    band->SetOnResizing([this](TObject*) { bandChanged(); });
}

// Asked while the pager is written: a pager without its overview yet answers the value kept for
// the band rather than making the overview (which the same save would then miss, and the next hold).
bool TScrollPagerTool::NoLimitDrag()
{
    if (!subChart_) return pendingNoLimitDrag_ == 1;
    return ColorBandTool()->NoLimitDrag();
}

// While loading, the band read with the overview comes later; without an overview the value waits
// for the band made with it.
void TScrollPagerTool::SetNoLimitDrag(bool value)
{
    if (IsLoading() || !subChart_) {
        pendingNoLimitDrag_ = value ? 1 : 0;
        return;
    }
    ColorBandTool()->SetNoLimitDrag(value);
}

void TScrollPagerTool::SetAlign(TScrollPagerAlign value)
{
    if (!AssignIfChanged(align_, value)) return;
    ApplyLayout();
}

void TScrollPagerTool::SetDivisionRatio(double value)
{
    if (!AssignIfChanged(divisionRatio_, std::max(value, 1.0))) return;
    ApplyLayout();
    InvalidateChart();
}

void TScrollPagerTool::SetPointerHighlightColor(TColor value) { Change(highlightColor_, value); }

void TScrollPagerTool::SetActive(bool value)
{
    if (value == Active()) return;
    TZebCustomToolSeries::SetActive(value);
    if (subChart_) subChart_->SetActive(value);
    // Switched off, the host shows its series as it did before; switched on, the band takes the
    // host's range again when it is next moved.
    if (!value) releaseHostAxis(true);
    ApplyLayout();
}

void TScrollPagerTool::setZoomDirections()
{
    auto* host = dynamic_cast<TCustomZebPanelExtended*>(ParentChart());
    if (!host) return;
    const bool vertical = verticalSeries();
    host->Zoom()->SetDirection(vertical ? tzdHorizontal : tzdVertical);
    host->SetAllowPanning(vertical ? pmHorizontal : pmVertical);
}

void TScrollPagerTool::SetParentChart(TCustomAxisPanel* value)
{
    if (value != ParentChart()) releaseHostAxis(true);
    TZebCustomToolSeries::SetParentChart(value);
    if (value) {
        // A chart being read keeps the legend and 3-D view it was stored with.
        if (!IsLoading() && !value->IsLoading()) {
            if (auto* chart = dynamic_cast<TCustomChart*>(value)) chart->Legend()->SetVisible(false);
            value->SetView3D(false);
        }
        if (Series())
            setZoomDirections();
        else if (!IsLoading() && value->NumSeries() > 0)
            SetSeries(value->GetSeriesAt(0));
    }
    // A scroller read with the host stays in the host's tool list, which frees it.
    if (subChart_ && (value || subChart_->Owner() == this)) subChart_->SetParentChart(value);
}

void TScrollPagerTool::freeCopies()
{
    if (!subChart_ || subChart_->Charts()->Count() == 0) return;
    TInnerChart* overview = subChart_->Charts()->GetSubChart(0)->Chart();
    for (int i = overview->NumSeries() - 1; i >= 0; --i) {
        TChartSeries* copy = overview->GetSeriesAt(i);
        if (copy->Internal() && copy->HasDataSources()) TObject::Free(copy);
    }
}

void TScrollPagerTool::addCopy()
{
    TChartSeries* series = Series();
    TInnerChart* overview = SubChartTChart();
    for (TChartSeries* existing : overview->SeriesList())
        if (existing->HasDataSources() && existing->DataSource() == series) return;
    TChartSeries* copy = DuplicateSeriesTo(series, overview, overview);
    copy->SetInternal(true);
    copy->SetDataSource(series);
    // The copy is emptied with its source: told so at once, though points may come again
    // before the next frame.
    copy->SetOnClearValues([alive = std::weak_ptr<char>(alive_), this](TChartSeries*) {
        if (!alive.expired() && Series() && Series()->Count() == 0) seriesEmptied();
    });
    copy->SetSeriesColor(series->SeriesColor());
    // The host's custom axes are not the overview's, and may go before the copy does.
    if (copy->HorizAxis() == aCustomHorizAxis) {
        copy->SetCustomHorizAxis(nullptr);
        copy->SetHorizAxis(aBottomAxis);
    }
    if (copy->VertAxis() == aCustomVertAxis) {
        copy->SetCustomVertAxis(nullptr);
        copy->SetVertAxis(aLeftAxis);
    }
    // The overview shows the whole series in a few hundred pixels: a fast line drawing every
    // point would make each frame cost what is stored, not what is seen: one point per pixel
    // column. (daMinMax still strokes every point of a column.)
    if (auto* line = dynamic_cast<TFastLineSeries*>(copy)) {
        line->SetDrawAllPoints(false);
        line->SetDrawAllPointsStyle(daFirst);
    }
}

void TScrollPagerTool::SetSeries(TChartSeries* value)
{
    TZebCustomToolSeries::SetSeries(value);
    hasNewest_ = false;
    if (!value) {
        releaseHostAxis(true);
        freeCopies();
        return;
    }
    if (!IsLoading() || subChart_) {
        freeCopies();
        addCopy();
        ApplyLayout();
        ResetBand();
        InvalidateChart();
    }
    if (ParentChart())
        setZoomDirections();
    else if (value->ParentChart())
        SetParentChart(value->ParentChart());
}

bool TScrollPagerTool::hasExtent() const
{
    TChartSeries* series = Series();
    if (!series || series->Count() == 0) return false;
    TChartValueList& values = *(series->YMandatory() ? series->XValues() : series->YValues());
    return values.Highest() > values.Lowest();
}

void TScrollPagerTool::ResetBand()
{
    TChartSeries* series = Series();
    TChartAxis* host = HostAxis();
    if (!series || !host) return;
    TColorBandTool* band = ColorBandTool();
    band->SetAxis(OverviewAxis());
    // A series without extent would fix the host at a zero range: wait for one.
    bandPending_ = !hasExtent();
    if (bandPending_) return;
    TChartValueList& values = *(series->YMandatory() ? series->XValues() : series->YValues());
    const double lowest = values.Lowest(), highest = values.Highest();
    const double r = (highest - lowest) / 3;
    {
        settingBand_ = true;
        band->SetStartValue(lowest + r);
        band->SetEndValue(highest - r);
        settingBand_ = false;
    }
    band->SetColor(series->SeriesColor());
    if (Active()) applyHostRange(host, band->StartValue(), band->EndValue());
    newest_ = highest;
    hasNewest_ = true;
}

// withRange: the limits go back too; without, the axis keeps those it has (a series emptied
// and the axis set anew by its user) and only follows its series again as before.
void TScrollPagerTool::releaseHostAxis(bool withRange) { held_.Release(ParentChart(), withRange); }

void TScrollPagerTool::seriesEmptied()
{
    releaseHostAxis(false);
    hasNewest_ = false;
}

void TScrollPagerTool::AxisFreed(const TChartAxis* axis)
{
    TZebCustomToolSeries::AxisFreed(axis);
    held_.Forget(axis);
}

void TScrollPagerTool::applyHostRange(TChartAxis* axis, double minimum, double maximum)
{
    // Only one axis is the pager's: the series' other one goes back first.
    if (!held_.Holds(axis)) releaseHostAxis(true);
    held_.Hold(*axis);
    axis->ApplyRange(minimum, maximum);
}

void TScrollPagerTool::followStream()
{
    TChartSeries* series = Series();
    TChartAxis* axis = HostAxis();
    if (!series || !axis) return;
    if (series->Count() == 0) {
        seriesEmptied();
        return;
    }
    const double newest = (series->YMandatory() ? series->XValues() : series->YValues())->Highest();
    // A window whose end was at the newest point (within a pixel of the overview, as a band
    // dragged against the end stops) moves on with the points appended since.
    TChartAxis* overview = OverviewAxis();
    const int end = overview->EndPixel();
    double pixel = std::abs(overview->PixelToValue(end) - overview->PixelToValue(end - 1));
    if (!std::isfinite(pixel)) pixel = 0;
    if (hasNewest_ && held_.Holds(axis) && newest > newest_ && axis->Maximum() >= newest_ - pixel) {
        const double shift = newest - axis->Maximum();
        if (shift > 0) axis->ApplyRange(axis->Minimum() + shift, newest);
    }
    newest_ = newest;
    hasNewest_ = true;
    // The band shows what the host shows, whoever set it.
    TColorBandTool* band = ColorBandTool();
    if (!bandPending_ && (band->StartValue() != axis->Minimum() || band->EndValue() != axis->Maximum())) {
        settingBand_ = true;
        band->SetStartValue(axis->Minimum());
        band->SetEndValue(axis->Maximum());
        settingBand_ = false;
    }
}

void TScrollPagerTool::bandChanged()
{
    if (settingBand_ || !band_ || !Active()) return;
    TChartAxis* axis = HostAxis();
    if (!axis) return;
    if (axis->Minimum() == band_->StartValue() && axis->Maximum() == band_->EndValue()) return;
    applyHostRange(axis, band_->StartValue(), band_->EndValue());
    if (onScrolled_) onScrolled_(this);
}

void TScrollPagerTool::ApplyLayout()
{
    TCustomAxisPanel* host = ParentChart();
    if (!host) return;
    if (align_ == saCustom) {
        host->Invalidate();
        return;
    }
    if (!Active() || !subChart_) return;
    TInnerChart* overview = SubChartTChart();
    overview->SetMarginUnits(host->MarginUnits());
    const bool pixels = host->MarginUnits() == muPixels;
    const int w = host->Width(), h = host->Height();
    TRect plot = host->ChartRect();
    // The plot edge is found in the host's own extent; a host drawn into a rectangle of another size
    // (a printed page, a preview) moves it along in proportion, as it does the overview.
    const TRect& drawn = host->PanelBounds();
    auto toDrawnX = [&](int x) {
        return w > 0 ? drawn.Left + RoundHalfEven(static_cast<double>(x) * drawn.Width() / w) : x;
    };
    auto toDrawnY = [&](int y) {
        return h > 0 ? drawn.Top + RoundHalfEven(static_cast<double>(y) * drawn.Height() / h) : y;
    };
    TRect bounds;
    if (verticalSeries()) {
        const int oh = RoundHalfEven(h / divisionRatio_);
        overview->SetMarginLeft(host->MarginLeft());
        overview->SetMarginRight(host->MarginRight());
        if (align_ == saBefore) {
            bounds = {0, 0, w, oh};
            const int m = pixels ? host->MarginTop() : host->MarginTop() * bounds.Bottom / 100;
            plot.Top = toDrawnY(bounds.Bottom + m);
        } else {
            bounds = {0, h - oh, w, h};
            const int m = pixels ? host->MarginBottom() : host->MarginBottom() * bounds.Top / 100;
            plot.Bottom = toDrawnY(bounds.Top - m);
        }
    } else {
        const int ow = RoundHalfEven(w / divisionRatio_);
        overview->SetMarginTop(host->MarginTop());
        overview->SetMarginBottom(host->MarginBottom());
        if (align_ == saBefore) {
            bounds = {0, 0, ow, h};
            const int m = pixels ? host->MarginLeft() : host->MarginLeft() * bounds.Right / 100;
            plot.Left = toDrawnX(bounds.Right + m);
        } else {
            bounds = {w - ow, 0, w, h};
            const int m = pixels ? host->MarginRight() : host->MarginRight() * bounds.Left / 100;
            plot.Right = toDrawnX(bounds.Left - m);
        }
    }
    if (overview->Left() != bounds.Left || overview->Top() != bounds.Top || overview->Width() != bounds.Width() ||
        overview->Height() != bounds.Height())
        overview->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    // The plot rectangle only matters while the host draws: every pass computes it anew.
    if (host->Rendering()) host->SetChartRect(plot);
}

void TScrollPagerTool::ChartDrawStage(TChartDrawStage stage)
{
    TZebCustomToolSeries::ChartDrawStage(stage);
    if (!Active() || stage != cdsStart || !ParentChart() || !Series()) return;
    if (align_ != saCustom) ApplyLayout();
    TColorBandTool* band = ColorBandTool();
    if (band->Axis() != OverviewAxis()) {
        // The series changed orientation: start again on the other axes.
        TInnerChart* overview = SubChartTChart();
        while (overview->NumSeries() > 0) TObject::Free(overview->GetSeriesAt(overview->NumSeries() - 1));
        ParentChart()->Axes().SetAutomatic(true);
        SetSeries(Series());
    } else if (bandPending_ && hasExtent()) {
        ResetBand();
    }
    followStream();
}

void TScrollPagerTool::HandleMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomAxisPanel* host = ParentChart();
    if (!Active() || !Series() || !host) return;
    TSubChartTool* sub = SubChartTool();
    sub->HandleMouse(kind, button, shift, x, y);
    if (sub->Charts()->Count() > 0) {
        TInnerChart* overview = sub->Charts()->GetSubChart(0)->Chart();
        const bool inside = x >= overview->Left() && x <= overview->Left() + overview->Width() &&
                            y >= overview->Top() && y <= overview->Top() + overview->Height();
        if (inside && !pointer(true)->Hot() && !pointer(false)->Hot()) {
            host->SetCursor(overview->Cursor());
            host->SetMouseHandled(true);
        }
    }
    if (kind == tmkUp || (kind == tmkMove && !host->MouseHandled())) {
        TChartAxis* axis = HostAxis();
        TColorBandTool* band = ColorBandTool();
        if (axis && (band->StartValue() != axis->Minimum() || band->EndValue() != axis->Maximum())) {
            settingBand_ = true;
            band->SetStartValue(axis->Minimum());
            band->SetEndValue(axis->Maximum());
            settingBand_ = false;
        }
    }
}

// ---- pointers ----

namespace {

// Where a pointer at value stands on axis; none when its pixel is not strictly inside the axis.
bool pointerPlace(const TChartAxis& axis, double value, TPoint& at)
{
    const int p = axis.ValueToPixel(value);
    const int lo = std::min(axis.StartPixel(), axis.EndPixel()), hi = std::max(axis.StartPixel(), axis.EndPixel());
    if (p <= lo || p >= hi) return false;
    at = axis.Horizontal() ? TPoint{p, axis.AxisLinePosition()} : TPoint{axis.AxisLinePosition(), p};
    return true;
}

}  // namespace

void TScrollPagerTool::drawPointers()
{
    TChartAxis* axis = OverviewAxis();
    TColorBandTool* band = ColorBandTool();
    if (!axis) return;
    for (const bool start : {true, false}) {
        TScrollPagerPointer* p = pointer(start);
        TPoint at;
        if (!p->Visible() || !p->Chart() || !pointerPlace(*axis, start ? band->StartValue() : band->EndValue(), at))
            continue;
        p->DrawStyled(at.X, at.Y, p->Style(), p->Brush()->BackColor());
    }
}

bool TScrollPagerTool::pointerUnder(bool start, int x, int y)
{
    TChartAxis* axis = OverviewAxis();
    TScrollPagerPointer* p = pointer(start);
    TPoint at;
    if (!axis || !p->Visible() ||
        !pointerPlace(*axis, start ? ColorBandTool()->StartValue() : ColorBandTool()->EndValue(), at))
        return false;
    return std::abs(x - at.X) < p->HorizSize() && std::abs(y - at.Y) < p->VertSize();
}

void TScrollPagerTool::overviewMouseDown(int x, int y)
{
    if (!Active() || !Series()) return;
    TColorBandTool* band = ColorBandTool();
    for (const bool start : {true, false}) {
        TScrollPagerPointer* p = pointer(start);
        p->SetHot(pointerUnder(start, x, y));
        TColorLineTool* line = start ? band->StartLine() : band->EndLine();
        if (p->Hot() && !line->Dragging() && !dragEdge_) {
            dragEdge_ = start ? 1 : 2;
            // The overview's own tools leave this press alone.
            SubChartTChart()->SetMouseHandled(true);
        }
    }
}

void TScrollPagerTool::overviewMouseMove(int x, int y)
{
    if (!Active() || !Series()) return;
    TInnerChart* overview = SubChartTChart();
    if (dragEdge_) {
        TChartAxis* axis = OverviewAxis();
        TColorBandTool* band = ColorBandTool();
        double v = axis->PixelToValue(axis->Horizontal() ? x : y);
        if (!band->NoLimitDrag()) v = std::clamp(v, std::min(axis->Minimum(), axis->Maximum()), std::max(axis->Minimum(), axis->Maximum()));
        if (dragEdge_ == 1)
            band->SetStartValue(v);
        else
            band->SetEndValue(v);
        overview->SetMouseHandled(true);
        return;
    }
    bool changed = false;
    for (const bool start : {true, false}) {
        TScrollPagerPointer* p = pointer(start);
        const bool hot = pointerUnder(start, x, y);
        if (hot != p->Hot()) {
            p->Highlight(hot, highlightColor_);
            changed = true;
        }
    }
    if (changed) InvalidateChart();
}

void TScrollPagerTool::overviewMouseUp()
{
    dragEdge_ = 0;
    for (const bool start : {true, false}) pointer(start)->Highlight(false, highlightColor_);
}

// ---- storage ----

void TScrollPagerTool::Loaded()
{
    TZebCustomToolSeries::Loaded();
    if (TCustomAxisPanel* host = ParentChart()) {
        // Each pager takes a scroller no other pager of the host holds.
        for (TZebCustomTool* tool : host->Tools()) {
            auto* sub = dynamic_cast<TSubChartTool*>(tool);
            if (!sub || !sub->IsScroller() || sub == subChart_) continue;
            bool taken = false;
            for (TZebCustomTool* other : host->Tools())
                if (auto* pager = dynamic_cast<TScrollPagerTool*>(other); pager && pager != this && pager->subChart_ == sub)
                    taken = true;
            if (taken) continue;
            if (subChart_ && subChart_->Owner() == this) TObject::Free(subChart_);
            subChart_ = sub;
            subChart_->FreeNotification(this);
            subChart_->SetShowInEditor(false);
            break;
        }
        if (subChart_ && subChart_->Charts()->Count() > 0) {
            TInnerChart* overview = subChart_->Charts()->GetSubChart(0)->Chart();
            bindOverview(overview);
            band_ = nullptr;
            ColorBandTool();
        }
    }
    if (pendingNoLimitDrag_ != -1 && subChart_) ColorBandTool()->SetNoLimitDrag(std::exchange(pendingNoLimitDrag_, -1) == 1);
    if (Series()) SetSeries(Series());
}

void TScrollPagerTool::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TScrollPagerTool*>(source)) {
        align_ = s->align_;
        divisionRatio_ = s->divisionRatio_;
        highlightColor_ = s->highlightColor_;
        SetNoLimitDrag(s->NoLimitDrag());
        StartLinePointer()->Assign(s->pointer(true));
        EndLinePointer()->Assign(s->pointer(false));
        // The overview's settings and look, onto this pager's own overview: its series copy and
        // band stay.
        if (s->subChart_ && s->subChart_->Charts()->Count() > 0) {
            SubChartTChart();
            subChart_->Charts()->GetSubChart(0)->Assign(s->subChart_->Charts()->GetSubChart(0));
        }
    }
    TZebCustomToolSeries::Assign(source);
}
