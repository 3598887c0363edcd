/*
 * Finds series points from the mouse position and reports them, either by marking the nearest one
 * or by showing the mark text of the one hit. For a marking, a move runs NearestPoint and then
 * either invalidates the chart, whose end stage draws it, or paints it inverted, where a second
 * identical drawing erases the first. Both tools get their text through ShowMarkHint. They share
 * the chart's hint with its owner, so TBorrowedHint must save it before ShowMarkHint overwrites it
 * and return it afterwards.
 */
#include "chart/tools/NearestTool.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/PaintOverBuffer.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/StringsShape.h"
#include "chart/core/ValueList.h"
#include "chart/core/ZebProCo.h"
#include "platform/classes/Published.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/MathUtils.h"

namespace {

class TNearestToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TNearestToolEdit"; }
    String GalleryName() const override { return TxtNearestPoint; }
    String GalleryHint() const override { return TxtDisplaysAGraphicalSignalWhen; }
};

class TMarksTipToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TMarksTipToolEdit"; }
    String GalleryName() const override { return TxtMarkTips; }
    String GalleryHint() const override { return TxtDisplaysTipsOrHintsWhen; }
};

// Half the height of the system's mouse cursor: an own tip starts below the pointer.
constexpr int halfCursorHeight = 16;
// Farther points are never chosen.
constexpr int farthest = 10000;

// A chart without a parent shows its hints through the axis panel that owns it. The result is null
// when the owner is no such panel, and callers have to allow for that.
TCustomAxisPanel* hintHost(TChartSeries& series)
{
    TCustomAxisPanel* chart = series.ParentChart();
    if (chart && !chart->Parent()) return dynamic_cast<TCustomAxisPanel*>(chart->Owner());
    return chart;
}

// All points of a series get the depth at which the series starts; the index makes no difference.
int pointDepth(TChartSeries& series, int index)
{
    (void)index;
    return series.DepthRange().start;
}

}  // namespace

// ---- shared routines ----

void ShowMarkHint(TChartSeries& series, int index, TSeriesMarksStyle style, TZebFont* font, TColor color,
                  TMarksTipTool* tool, const TMarksTipGetText& getText, int x, int y)
{
    String text;
    {
        TCustomAxisPanel* chart = series.ParentChart();
        const bool repaint = chart ? chart->AutoRepaint() : false;
        // The marks' style is changed only for composing the text, so automatic repainting is off
        // until the old style is back.
        if (chart) chart->SetAutoRepaint(false);
        TSeriesMarks& marks = series.Marks();
        const TSeriesMarksStyle old = marks.Style();
        // Restores through its destructor, so an exception while composing the text can't leave
        // the marks in the borrowed style. The style goes back first, while repainting is still
        // off.
        struct Restore {
            TCustomAxisPanel* chart;
            bool repaint;
            TSeriesMarks& marks;
            TSeriesMarksStyle old;
            ~Restore()
            {
                marks.SetStyle(old);
                if (chart) chart->SetAutoRepaint(repaint);
            }
        } restore{chart, repaint, marks, old};
        marks.SetStyle(style);
        text = series.ComposeMarkText(index);
    }
    // Called after the block above, so a handler finds the marks in their own style again.
    if (getText) getText(tool, text);
    TCustomAxisPanel* host = hintHost(series);
    if (!host) return;
    if (!tool || tool->SystemHints()) {
        // While the text stays the same the hint is left where it is, instead of being cancelled
        // and activated again at each mouse move.
        if (text == host->Hint()) return;
        Application->CancelHint();
        if (color != clDefault) Application->SetHintColor(color);
        if (font) Screen->HintFont()->Assign(font);
        host->SetShowHint(true);
        host->SetHint(text);
        TPoint at{x, y};
        if (host->Parent())
            at = host->ClientToScreen(at);
        else
            at = {x + host->Left(), y + host->Top()};
        Application->ActivateHint(host, at);
        return;
    }
    TTextShape& shape = *tool->Format();
    // As with system hints, an own tip that already shows this text is neither moved nor redrawn.
    if (shape.Visible() && text == shape.Text()) return;
    shape.SetParentPanel(host);
    shape.SetText(text);
    // The size depends on the text, so it is measured after SetText and before the tip is placed.
    shape.MeasureBounds(*host);
    const int w = shape.BoundsWidth(), h = shape.BoundsHeight();
    int left = x, top = y + halfCursorHeight;
    // Shifts the tip left to keep it inside the host: 100 wide at x 350 in a host of 400 it starts
    // at 299. A tip wider than the host starts at 0.
    if (left + w > host->Width()) left = std::max(0, host->Width() - w - 1);
    // Goes above the pointer when there is no room below: with height 300, y 290 and a tip 20
    // high, 306 + 20 is too low, so top becomes 290 - 16 - 20 = 254.
    if (top + h > host->Height()) top = std::max(0, y - halfCursorHeight - h);
    shape.SetShapeBounds({left, top, left + w, top + h});
    shape.SetLeft(left);
    shape.SetTop(top);
    shape.SetVisible(true);
    // Lets the tool watch the series, so that the tip goes away when the series is destroyed.
    tool->TipShownFor(&series);
    host->Invalidate();
}

void CancelChartHint(TCustomAxisPanel& chart)
{
    // Read before the hint is cleared. Without a hint on this chart the application's hint window
    // and colour are left alone, as they may be serving another control.
    const bool had = !chart.Hint().empty();
    chart.SetHint(String());
    if (!had) return;
    // Undoes the colour that ShowMarkHint may have set for the whole application.
    Application->SetHintColor(clInfoBk);
    Application->CancelHint();
}

int NearestPoint(TChartSeries& series, int x, int y, int distance)
{
    // A direct hit wins at once, whatever the distance limit and even if another point is nearer.
    // Otherwise the search below measures each usable visible point; -1 means none qualified.
    if (const int hit = series.HitTest(x, y); hit != -1) return hit;
    if (series.Count() == 0) return -1;
    TCustomAxisPanel* chart = series.ParentChart();
    // The visible range is cut to the indexes that exist; if nothing is visible the loop doesn't
    // run.
    const int first = std::max(0, series.FirstVisibleIndex());
    const int last = std::min(series.Count() - 1, series.LastVisibleIndex());
    int best = -1, bestDistance = farthest;
    for (int i = first; i <= last; ++i) {
        if (!series.IsPointUsable(i)) continue;
        int px = 0, py = 0;
        series.GetPointXY(i, px, py);
        // In 3D the calculated position isn't where the point appears, so it is projected before
        // measuring. The test against the plot area is made in 2D only.
        if (chart && chart->View3D()) {
            const TPoint p = chart->Canvas3D()->ProjectXYZ(px, py, pointDepth(series, i));
            px = p.X;
            py = p.Y;
        } else if (chart && !RectContainsXY(chart->ChartRect(), px, py)) {
            continue;  // scrolled or zoomed out of the plot
        }
        // Straight-line distance in whole pixels: offsets of 3 and 4 give 5. A limit of 5 already
        // rejects that point, and a limit of 0 leaves only the fixed maximum.
        const int d = static_cast<int>(Round(std::hypot(y - py, x - px)));
        if (distance != 0 && d >= distance) continue;
        // The strict comparison keeps the lower index when two points are equally near.
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void TBorrowedHint::Borrow(TCustomAxisPanel* host, TComponent* tool)
{
    // Borrowing again from the same host must do nothing: its hint is by now the tool's text, and
    // saving that would lose the original.
    if (!host || host == host_) return;
    // Only one host is held at a time, so the previous one gets its hint back first.
    GiveBack();
    host_ = host;
    hint_ = host->Hint();
    showHint_ = host->ShowHint();
    parentShowHint_ = host->ParentShowHint();
    // Asks for the tool to be told when the host is destroyed, so that its Notification can drop
    // the pointer.
    host->FreeNotification(tool);
}

void TBorrowedHint::GiveBack()
{
    // Clearing host_ first makes a second call harmless, and a host that is being destroyed is not
    // touched.
    TCustomAxisPanel* host = std::exchange(host_, nullptr);
    if (!host || host->IsDestroying()) return;
    host->SetHint(hint_);
    host->SetShowHint(showHint_);
    if (parentShowHint_) host->SetParentShowHint(true);
}

// ---- nearest tool ----

TV_PUBLISHED_AS(TNearestTool, TNearestToolClass)
{
    Prop("Brush", &TNearestTool::Brush, &TNearestTool::SetBrush);
    Prop("Distance", &TNearestTool::Distance, &TNearestTool::SetDistance, 0);
    Prop("DrawLine", &TNearestTool::DrawLine, &TNearestTool::SetDrawLine, true);
    Prop("FullRepaint", &TNearestTool::FullRepaint, &TNearestTool::SetFullRepaint, true);
    Prop("Hint", &TNearestTool::Hint, &TNearestTool::SetHint, false);
    PropEnum("HintStyle", &TNearestTool::HintStyle, &TNearestTool::SetHintStyle, smsLabelValue,
             TSeriesMarksStyleNames);
    Prop("LinePen", &TNearestTool::LinePen, &TNearestTool::SetLinePen);
    Prop("Pen", &TNearestTool::Pen, &TNearestTool::SetPen);
    Prop("Size", &TNearestTool::Size, &TNearestTool::SetSize, 20);
    PropEnum("Style", &TNearestTool::Style, &TNearestTool::SetStyle, hsCircle, TNearestToolStyleNames);
    Prop("OnChange", &TNearestTool::OnChange, &TNearestTool::SetOnChange);
    Prop("OnGetHint", &TNearestTool::OnGetHint, &TNearestTool::SetOnGetHint);
}

TNearestTool::TNearestTool(TComponent* owner) : TZebCustomToolSeries(owner), linePen_(CreatePen())
{
    // A clear brush leaves the marked point visible inside the figure. The brush's colour also
    // serves as the hint colour in HandleMouse.
    Brush()->SetStyle(bsClear);
    Pen()->SetStyle(psDot);
    Pen()->SetColor(clWhite);
    Pen()->InitWidth(3);
}

TNearestTool::~TNearestTool() { borrowedHint_.GiveBack(); }

void TNearestTool::Notification(TComponent* component, TOperation operation)
{
    TZebCustomToolSeries::Notification(component, operation);
    // A host being destroyed is dropped here, so that a later GiveBack doesn't use a dangling
    // pointer.
    if (operation == opRemove) borrowedHint_.Forget(component);
}

void TNearestTool::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TNearestTool*>(source)) {
        distance_ = s->distance_;
        fullRepaint_ = s->fullRepaint_;
        hint_ = s->hint_;
        hintStyle_ = s->hintStyle_;
        // Copies the pen's content; each tool keeps a pen object of its own. The current point,
        // the mouse position and the events are not copied.
        linePen_->Assign(s->linePen_.get());
        size_ = s->size_;
        style_ = s->style_;
    }
    TZebCustomToolSeries::Assign(source);
}

// Has no field of its own: the visibility of the line pen is the setting, so hiding LinePen also
// turns DrawLine off.
bool TNearestTool::DrawLine() const { return linePen_->Visible(); }

void TNearestTool::SetDrawLine(bool value) { linePen_->SetVisible(value); }

void TNearestTool::SetLinePen(TZebPen* value) { linePen_->Assign(value); }

bool TNearestTool::needsFullRepaint() const
{
    TCustomAxisPanel* chart = ParentChart();
    // The order of the tests guards the pointers. Inverted painting needs FullRepaint off and a
    // canvas able to do it; all other cases repaint the chart.
    return fullRepaint_ || !chart || !chart->Canvas3D() || !chart->Canvas3D()->CanDrawInverted();
}

void TNearestTool::drawMarking(TCanvas3D& canvas, bool inverted)
{
    TChartSeries* series = Series();
    // The series may have lost points or been hidden since the last mouse move, so the stored
    // index is checked again at each drawing.
    if (!series || !series->Active() || point_ < 0 || point_ >= series->Count()) return;
    TCustomAxisPanel& chart = *ParentChart();
    // An XOR pen flips the pixels it covers, so drawing the same marking twice restores what was
    // there.
    auto usePen = [&](TZebPen& pen) {
        if (inverted)
            chart.ApplyXorPen(pen);
        else
            canvas.UsePen(pen);
    };
    usePen(*Pen());
    int px = 0, py = 0;
    series->GetPointXY(point_, px, py);
    const int z = pointDepth(*series, point_);
    const bool in3D = chart.View3D();
    if (style_ != hsNone) {
        // Size is measured from the centre to each side: 20 around x 100 spans 80 to 120.
        const TRect r{px - size_, py - size_, px + size_, py + size_};
        canvas.UseBrush(*Brush());
        canvas.SetBackgroundMode(TRANSPARENT);
        switch (style_) {
        case hsCircle:
            if (in3D)
                canvas.EllipseAtZ(r.Left, r.Top, r.Right, r.Bottom, z);
            else
                canvas.Ellipse(r.Left, r.Top, r.Right, r.Bottom);
            break;
        case hsRectangle:
            if (in3D)
                canvas.RectangleAtZ(r, z);
            else
                canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
            break;
        case hsDiamond: {
            const std::array<TPoint, 4> diamond{TPoint{px, r.Top}, TPoint{r.Right, py}, TPoint{px, r.Bottom},
                                                TPoint{r.Left, py}};
            if (in3D)
                canvas.PolygonAtZ(diamond, z);
            else
                canvas.Polygon(diamond);
            break;
        }
        case hsSeries: {
            // The series draws this point itself with the tool's pen settings, lent to its own pen
            // for the one call. They are copied by content, so the series keeps its pen object.
            const auto saved = CreatePen();
            saved->Assign(series->Pen());
            series->Pen()->Assign(Pen());
            series->DrawPoint(point_);
            series->Pen()->Assign(saved.get());
            break;
        }
        case hsNone:
            break;
        }
    }
    if (DrawLine()) {
        usePen(*linePen_);
        canvas.Brush()->Clear();
        // The mouse position is already in screen coordinates, so only the point's end of the line
        // is projected.
        if (in3D) {
            canvas.MoveTo(mouse_.X, mouse_.Y);
            const TPoint p = canvas.ProjectXYZ(px, py, z);
            canvas.LineTo(p.X, p.Y);
        } else {
            canvas.MoveTo(mouse_.X, mouse_.Y);
            canvas.LineTo(px, py);
        }
    }
    // Back to plain copying, or later drawing with this canvas would be inverted as well.
    if (inverted) canvas.Pen()->SetMode(pmCopy);
}

// The rectangle holds the figure, the line to the mouse and the pens' thickness. With the point at
// (100, 50), the mouse at (160, 90), Size 20 and a widest pen of 3, the padding is 25 and the
// result is 75, 25, 185, 115.
TRect TNearestTool::touchedRect() const
{
    TChartSeries* series = Series();
    if (!series || point_ < 0 || point_ >= series->Count()) return {};
    int px = 0, py = 0;
    series->GetPointXY(point_, px, py);
    const int pad = size_ + std::max(Pen()->Width(), linePen_->Width()) + 2;
    return {std::min(px, mouse_.X) - pad, std::min(py, mouse_.Y) - pad, std::max(px, mouse_.X) + pad,
            std::max(py, mouse_.Y) + pad};
}

// Draws the marking, or erases it when called again with point_ and mouse_ unchanged. touchedRect
// uses unprojected positions, so a 3D view is repainted whole, as is a chart where PaintOverBuffer
// reports false.
void TNearestTool::paintInverted()
{
    if (point_ < 0) return;
    TCustomAxisPanel& chart = *ParentChart();
    if (chart.View3D() || !PaintOverBuffer(chart, touchedRect(), [&](TCanvas3D& c) { drawMarking(c, true); }))
        chart.Invalidate();
}

void TNearestTool::ChartDrawStage(TChartDrawStage stage)
{
    TZebCustomToolSeries::ChartDrawStage(stage);
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !Active()) return;
    if (stage == cdsEnd) {
        // In inverted mode the marking is part of a full drawing too, so that the next
        // paintInverted finds something to erase.
        drawMarking(*chart->Canvas3D(), !needsFullRepaint());
    } else if (stage == cdsMouseLeave) {
        borrowedHint_.GiveBack();
        if (point_ == -1) return;
        if (needsFullRepaint())
            chart->Invalidate();
        else
            paintInverted();
        // Reset only after paintInverted, which needs the old index to erase the marking; a full
        // repaint after this finds no point and draws none.
        point_ = -1;
    }
}

void TNearestTool::HandleMouse(TToolMouseKind kind, TMouseButton, TShiftState, int x, int y)
{
    TCustomAxisPanel* chart = ParentChart();
    TChartSeries* series = Series();
    if (kind != tmkMove || !chart || !series || !Active()) return;
    const bool full = needsFullRepaint();
    // Erases the old marking, so it has to come before point_ and mouse_ change; the second call
    // draws the new one.
    if (!full) paintInverted();
    point_ = NearestPoint(*series, x, y, distance_);
    mouse_ = {x, y};
    if (!full) paintInverted();
    // Fires for each move handled here, even when the nearest point is still the same.
    if (onChange_) onChange_(this);
    if (full) chart->Invalidate();
    if (hint_) {
        if (point_ == -1) {
            CancelChartHint(*chart);
            // Follows CancelChartHint, which empties the chart's hint; in the opposite order the
            // hint given back would be wiped.
            borrowedHint_.GiveBack();
        } else {
            // Must come before ShowMarkHint, which overwrites the hint being saved. The null tool
            // makes that routine use the system hint.
            borrowedHint_.Borrow(hintHost(*series), this);
            ShowMarkHint(*series, point_, hintStyle_, series->Marks().Font(), Brush()->Color(), nullptr, onGetHint_,
                         x, y);
        }
    }
}

// ---- mark tips ----

TV_PUBLISHED_AS(TMarksTipTool, TMarksTipToolClass)
{
    // Font is only a way to Format's font, so it is not stored a second time.
    Prop("Font", &TMarksTipTool::Font, &TMarksTipTool::SetFont).Stored(false);
    Prop("Format", &TMarksTipTool::Format, &TMarksTipTool::SetFormat);
    Prop("HideDelay", &TMarksTipTool::HideDelay, &TMarksTipTool::SetHideDelay, 2500);
    PropEnum("MouseAction", &TMarksTipTool::MouseAction, &TMarksTipTool::SetMouseAction, mtmMove,
             TMarkToolMouseActionNames);
    Prop("MouseDelay", &TMarksTipTool::MouseDelay, &TMarksTipTool::SetMouseDelay, 500);
    PropEnum("Style", &TMarksTipTool::Style, &TMarksTipTool::SetStyle, smsLabelOrValue, TSeriesMarksStyleNames);
    Prop("SystemHints", &TMarksTipTool::SystemHints, &TMarksTipTool::SetSystemHints, true);
    Prop("OnCancelHint", &TMarksTipTool::OnCancelHint, &TMarksTipTool::SetOnCancelHint);
    Prop("OnGetText", &TMarksTipTool::OnGetText, &TMarksTipTool::SetOnGetText);
}

namespace {
// The tip's shape: placed where the mouse puts it.
class TTipShape : public TTextShape {
public:
    TTipShape() { PresetCustomPosition(true); }
};
}  // namespace

TMarksTipTool::TMarksTipTool(TComponent* owner) : TZebCustomToolSeries(owner), format_(std::make_unique<TTipShape>())
{
    // Stays hidden until ShowMarkHint has a text and a place for it.
    format_->SetVisible(false);
    format_->SetDefaultTextAlignment(taCenter);
}

TMarksTipTool::~TMarksTipTool()
{
    forgetTipSeries();
    borrowedHint_.GiveBack();
}

void TMarksTipTool::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TMarksTipTool*>(source)) {
        format_->Assign(s->format_.get());
        // Fields are copied without the setters: with system hints on, the delay setters would
        // change the application's settings.
        mouseAction_ = s->mouseAction_;
        style_ = s->style_;
        hideDelay_ = s->hideDelay_;
        mouseDelay_ = s->mouseDelay_;
        systemHints_ = s->systemHints_;
    }
    TZebCustomToolSeries::Assign(source);
}

void TMarksTipTool::Loaded()
{
    TZebCustomToolSeries::Loaded();
    // While loading, SetMouseDelay only fills the field; the value is handed to the application
    // here, once it is known whether system hints are used.
    if (systemHints_) Application->SetHintPause(mouseDelay_);
}

TZebFont* TMarksTipTool::Font() const { return format_->Font(); }

void TMarksTipTool::SetFont(TZebFont* value) { format_->Font()->Assign(value); }

void TMarksTipTool::SetFormat(TTextShape* value) { format_->Assign(value); }

// With system hints the delay is the application's own and thus common to all its hints; the field
// counts only for the tool's own tip. MouseDelay works the same way.
int TMarksTipTool::HideDelay() const { return systemHints_ ? Application->HintHidePause() : hideDelay_; }

void TMarksTipTool::SetHideDelay(int value)
{
    if (systemHints_)
        Application->SetHintHidePause(value);
    else
        hideDelay_ = value;
}

int TMarksTipTool::MouseDelay() const { return systemHints_ ? Application->HintPause() : mouseDelay_; }

void TMarksTipTool::SetMouseDelay(int value)
{
    if (IsLoading() || !systemHints_)
        mouseDelay_ = value;
    else
        Application->SetHintPause(value);
}

void TMarksTipTool::SetMouseAction(TMarkToolMouseAction value)
{
    mouseAction_ = value;
    // A tip brought up by the former mouse action shouldn't stay.
    CancelHint();
}

void TMarksTipTool::SetActive(bool value)
{
    TZebCustomToolSeries::SetActive(value);
    if (!value) CancelHint();
}

TCustomAxisPanel* TMarksTipTool::Chart() const
{
    // The chart of the assigned series comes first; the tool's own chart serves when there is no
    // series or it is on no chart.
    if (Series() && Series()->ParentChart()) return Series()->ParentChart();
    return ParentChart();
}

void TMarksTipTool::TipShownFor(TChartSeries* series)
{
    // One series is watched at a time, and showing a tip for it again must not ask for a second
    // notification.
    if (tipSeries_ == series) return;
    forgetTipSeries();
    tipSeries_ = series;
    if (tipSeries_) tipSeries_->FreeNotification(this);
}

void TMarksTipTool::forgetTipSeries()
{
    // The tool still refers to its assigned Series() after the tip has gone, so the notification
    // for that one is kept.
    if (tipSeries_ && tipSeries_ != Series()) tipSeries_->RemoveFreeNotification(this);
    tipSeries_ = nullptr;
}

void TMarksTipTool::Notification(TComponent* component, TOperation operation)
{
    TZebCustomToolSeries::Notification(component, operation);
    if (operation == opRemove) borrowedHint_.Forget(component);
    if (operation == opRemove && component == tipSeries_) {
        // Cleared before CancelHint, which would otherwise have forgetTipSeries call into a series
        // that is being destroyed.
        tipSeries_ = nullptr;
        CancelHint();
    }
}

void TMarksTipTool::CancelHint()
{
    TCustomAxisPanel* chart = Chart();
    if (!chart) return;
    // Fires for each cancel on a chart, even if no tip was showing.
    if (onCancelHint_) onCancelHint_(this);
    if (systemHints_) {
        CancelChartHint(*chart);
        borrowedHint_.GiveBack();
    } else if (format_->Visible()) {
        format_->SetVisible(false);
        chart->Invalidate();
    }
    forgetTipSeries();
}

void TMarksTipTool::hideTimerTick(TObject*)
{
    // Makes the timer fire once per tip; HandleMouse switches it on again.
    timer_->SetEnabled(false);
    CancelHint();
}

void TMarksTipTool::ChartDrawStage(TChartDrawStage stage)
{
    TZebCustomToolSeries::ChartDrawStage(stage);
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    // An own tip is part of the chart's picture, so it is drawn anew in each pass for as long as
    // it is visible.
    if (stage == cdsEnd && !systemHints_ && format_->Visible()) {
        // A tip of a series that left the chart meanwhile is stale.
        if (tipSeries_ && tipSeries_->ParentChart() != chart) {
            format_->SetVisible(false);
            forgetTipSeries();
            return;
        }
        format_->SetParentPanel(chart);
        format_->DrawAtBounds();
    } else if (stage == cdsMouseLeave && hideDelay_ == 0) {
        CancelHint();
    }
}

void TMarksTipTool::HandleMouse(TToolMouseKind kind, TMouseButton, TShiftState, int x, int y)
{
    if (!Active()) return;
    // In move mode only moves count, in the other mode only presses.
    if (mouseAction_ == mtmMove ? kind != tmkMove : kind != tmkDown) return;
    TCustomAxisPanel* chart = Chart();
    if (!chart) return;
    TChartSeries* series = nullptr;
    int index = -1;
    if (Series()) {
        series = Series();
        index = series->HitTest(x, y);
    } else {
        // Searches from the last series to the first and stops at the first hit, so the later
        // series wins where two overlap.
        for (int i = chart->NumSeries() - 1; i >= 0 && index == -1; --i) {
            TChartSeries* s = chart->GetSeriesAt(i);
            if (!s->Active()) continue;
            if (const int hit = s->HitTest(x, y); hit != -1) {
                series = s;
                index = hit;
            }
        }
    }
    if (index == -1) {
        // With several mark tip tools on a chart, a miss here may be a hit for another one, and
        // cancelling would remove its tip. Only a sole tool cancels.
        for (TZebCustomTool* tool : chart->Tools())
            if (tool != this && dynamic_cast<TMarksTipTool*>(tool)) return;
        CancelHint();
        return;
    }
    if (systemHints_) borrowedHint_.Borrow(hintHost(*series), this);
    ShowMarkHint(*series, index, style_, Font(), Brush()->Color(), this, onGetText_, x, y);
    // Each hit starts the count again, so with 2500 the tip goes 2.5 seconds after the last hit
    // rather than after it first appeared. System hints have their own hide delay and need no
    // timer.
    if (!systemHints_ && hideDelay_ > 0) {
        if (!timer_) {
            timer_ = std::make_unique<TTimer>(nullptr);
            timer_->SetOnTimer(TNotifyEvent(this, &TMarksTipTool::hideTimerTick));
        }
        timer_->SetEnabled(false);
        timer_->SetInterval(static_cast<Cardinal>(hideDelay_));
        timer_->SetEnabled(true);
    }
}
