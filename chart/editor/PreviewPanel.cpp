/*
 * Shows charts as they will lie on a printed sheet, lets the mouse move or resize them within it,
 * and prints them. A paint works out the paper, then the chart's rectangle from percent margins,
 * and then draws a picture of each panel and the margin lines. MouseDown records the drag mode and
 * its start, dragTo moves chartRect_ and writes the margins back to the front panel, and MouseUp
 * ends the drag with a full repaint. While drag_ is set, painting keeps chartRect_ instead of
 * deriving it from the margins.
 */
#include "chart/editor/PreviewPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/Shadow.h"
#include "chart/core/HourGlass.h"
#include "chart/core/PaintOverBuffer.h"
#include "chart/core/ZebProcs.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Printers.h"
#include "platform/forms/StandardProps.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/MathUtils.h"

TV_PUBLISHED(TZebPreviewPanel)
{
    Prop("Panel", &TZebPreviewPanel::Panel, &TZebPreviewPanel::SetPanel);
    Prop("AllowMove", &TZebPreviewPanel::AllowMove, &TZebPreviewPanel::SetAllowMove, true);
    Prop("AllowResize", &TZebPreviewPanel::AllowResize, &TZebPreviewPanel::SetAllowResize, true);
    Prop("AsBitmap", &TZebPreviewPanel::AsBitmap, &TZebPreviewPanel::SetAsBitmap, false);
    Prop("SmoothBitmap", &TZebPreviewPanel::SmoothBitmap, &TZebPreviewPanel::SetSmoothBitmap, true);
    Prop("DragImage", &TZebPreviewPanel::DragImage, &TZebPreviewPanel::SetDragImage, false);
    Prop("ShowImage", &TZebPreviewPanel::ShowImage, &TZebPreviewPanel::SetShowImage, true);
    Prop("Margins", &TZebPreviewPanel::Margins, &TZebPreviewPanel::SetMargins);
    PropEnum("Orientation", &TZebPreviewPanel::Orientation, &TZebPreviewPanel::SetOrientation, ppoDefault,
             TZebPreviewPanelOrientationNames);
    PropColor("PaperColor", &TZebPreviewPanel::PaperColor, &TZebPreviewPanel::SetPaperColor,
              clWhite);
    Prop("PaperShadow", &TZebPreviewPanel::PaperShadow, &TZebPreviewPanel::SetPaperShadow);
    Prop("Title", &TZebPreviewPanel::Title, &TZebPreviewPanel::SetTitle);
    Prop("OnChangeMargins", &TZebPreviewPanel::OnChangeMargins, &TZebPreviewPanel::SetOnChangeMargins);
    Prop("OnGetPaperRect", &TZebPreviewPanel::OnGetPaperRect, &TZebPreviewPanel::SetOnGetPaperRect);
}

TZebPreviewPanel::TZebPreviewPanel(TComponent* owner)
    : TCustomZebPanelExtended(owner), margins_(std::make_unique<TZebPen>()), paperShadow_(std::make_unique<TZebShadow>())
{
    margins_->SetStyle(psDot);
    margins_->InitEndStyle(esFlat);
    margins_->SetSmallDots(true);
    paperShadow_->InitDefaults(paperShadow_->Visible(), clGray, 4);
    SetBounds(Left(), Top(), 432, 312);
}

TZebPreviewPanel::~TZebPreviewPanel() = default;

// The list of panels is not copied here, so the target goes on showing its own. The margin pen and
// the shadow are copied into the target's own objects, and the base class takes its share from any
// source.
void TZebPreviewPanel::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TZebPreviewPanel*>(source)) {
        allowMove_ = other->allowMove_;
        allowResize_ = other->allowResize_;
        asBitmap_ = other->asBitmap_;
        smoothBitmap_ = other->smoothBitmap_;
        dragImage_ = other->dragImage_;
        showImage_ = other->showImage_;
        orientation_ = other->orientation_;
        paperColor_ = other->paperColor_;
        title_ = other->title_;
        onChangeMargins_ = other->onChangeMargins_;
        onGetPaperRect_ = other->onGetPaperRect_;
        margins_->Assign(other->margins_.get());
        paperShadow_->Assign(other->paperShadow_.get());
    }
    TCustomZebPanelExtended::Assign(source);
}

void TZebPreviewPanel::SetPanel(TCustomZebPanel* value)
{
    // A preview cannot show itself, as painting it would then call for its own picture again.
    if (value == Panel() || value == this) return;
    // Only the front panel is replaced; others behind it stay. Null just drops the front one.
    if (!panels_.empty()) {
        if (panels_.front()) panels_.front()->RemoveFreeNotification(this);
        panels_.erase(panels_.begin());
    }
    // A panel already listed is not added again: with A and B listed, setting B drops A and leaves
    // B there once.
    if (value && std::find(panels_.begin(), panels_.end(), value) == panels_.end()) {
        panels_.insert(panels_.begin(), value);
        value->FreeNotification(this);
        // Set directly and not through SetAsBitmap, as the kept picture is dropped below in any
        // case.
        if (value->Canvas3D() && value->Canvas3D()->IsTrue3D()) asBitmap_ = true;
    }
    picture_.reset();
    Invalidate();
}

void TZebPreviewPanel::Notification(TComponent* component, TOperation operation)
{
    TCustomZebPanelExtended::Notification(component, operation);
    if (operation != opRemove) return;
    // A freed chart has to leave both the list and the kept picture, or a later paint would use
    // it.
    std::erase_if(panels_, [component](TCustomZebPanel* p) { return static_cast<TComponent*>(p) == component; });
    if (component == pictureOf_) {
        pictureOf_ = nullptr;
        picture_.reset();
    }
}

void TZebPreviewPanel::SetAsBitmap(bool value)
{
    // The kept picture was made in the other mode, so it cannot serve any longer.
    if (Change(asBitmap_, value)) picture_.reset();
}

void TZebPreviewPanel::SetSmoothBitmap(bool value)
{
    if (Change(smoothBitmap_, value)) picture_.reset();
}

// Copies the settings into the preview's own pen; the caller keeps value.
void TZebPreviewPanel::SetMargins(TZebPen* value) { margins_->Assign(value); }

void TZebPreviewPanel::SetPaperShadow(TZebShadow* value) { paperShadow_->Assign(value); }

void TZebPreviewPanel::SetShowImage(bool value) { Change(showImage_, value); }

void TZebPreviewPanel::SetOrientation(TZebPreviewPanelOrientation value) { Change(orientation_, value); }

void TZebPreviewPanel::SetPaperColor(TColor value) { Change(paperColor_, value); }

void TZebPreviewPanel::applyOrientation() const
{
    // The default leaves the printer's own orientation alone. It is also left alone during a print
    // job, whose pages are already laid out. The setting goes to the shared printer and so
    // outlasts this call.
    if (orientation_ == ppoDefault || Printer()->Printing()) return;
    Printer()->SetOrientation(orientation_ == ppoLandscape ? poLandscape : poPortrait);
}

TSize TZebPreviewPanel::PageSize() const
{
    try {
        // Applied before the size is read, because turning the page swaps its width and height.
        applyOrientation();
        return TSize{Printer()->PageWidth(), Printer()->PageHeight()};
    } catch (const EPrinter&) {
        // Without a usable printer the screen's size lends the sheet its proportions, so the
        // preview still shows something.
        return TSize{Screen->Width(), Screen->Height()};
    }
}

// Finds the largest sheet of the page's proportions that leaves a tenth of the client area free on
// either side of the tighter direction, and centres it in the other.
TRect TZebPreviewPanel::CalcPaperRect()
{
    const int cw = ClientWidth(), ch = ClientHeight();
    const TSize page = PageSize();
    const int pw = page.cx, ph = page.cy;
    TRect r;
    // Compares the proportions by cross products, in 64 bits so that large pages cannot overflow.
    // A client of 432 by 312 with a page of 2100 by 2970 is bound by its height: top 31, height
    // 312 - 62 = 250, width 250 * 2100 / 2970 = 176 and left (432 - 176) / 2 = 128.
    if (static_cast<long long>(ch) * pw < static_cast<long long>(cw) * ph) {
        r.Top = RoundHalfEven(ch / 10.0);
        const int height = ch - RoundHalfEven(ch / 5.0);
        const int width = ph < 1 ? cw : static_cast<int>(static_cast<long long>(height) * pw / ph);
        r.Left = (cw - width) / 2;
        r.Right = r.Left + width;
        r.Bottom = r.Top + height;
    } else {
        r.Left = RoundHalfEven(cw / 10.0);
        const int width = cw - RoundHalfEven(cw / 5.0);
        const int height = pw < 1 ? ch : static_cast<int>(static_cast<long long>(width) * ph / pw);
        r.Top = (ch - height) / 2;
        r.Right = r.Left + width;
        r.Bottom = r.Top + height;
    }
    paper_ = r;
    if (onGetPaperRect_) onGetPaperRect_(this, r);
    return r;
}

TRect TZebPreviewPanel::CalcChartRect(const TRect& paper) const
{
    // Margins are percentages of the paper; these 15 serve while there is no chart.
    TRect margins{15, 15, 15, 15};
    if (TCustomZebPanel* chart = Panel()) {
        if (chart->PrintProportional()) {
            try {
                // Worked out afresh and stored in the chart at each call, so proportional margins
                // follow a change of page or chart.
                chart->SetPrintMargins(chart->AspectKeepingMargins());
            } catch (const EPrinter&) {
                // Without a printer the margins stay as they are.
            }
        }
        margins = chart->PrintMargins();
    }
    // On a paper from 128 to 304 across, a margin of 15 takes 15 * 176 / 100 = 26 pixels, which
    // puts the chart between 154 and 278.
    const int w = paper.Right - paper.Left, h = paper.Bottom - paper.Top;
    return TRect{paper.Left + margins.Left * w / 100, paper.Top + margins.Top * h / 100,
                 paper.Right - margins.Right * w / 100, paper.Bottom - margins.Bottom * h / 100};
}

namespace {

// The chart printed into a new picture of that size on the paper's colour.
std::unique_ptr<TBitmap> printedPicture(TCustomZebPanel& chart, int width, int height, TColor paper)
{
    auto picture = std::make_unique<TBitmap>();
    picture->SetSize(width, height);
    TCanvas& canvas = *picture->Canvas();
    // The paper is painted first, so that it shows wherever the chart leaves pixels untouched.
    canvas.Brush()->SetColor(paper);
    canvas.FillRect(TRect{0, 0, width, height});
    chart.PrintToCanvas(&canvas, TRect{0, 0, width, height});
    return picture;
}

// The chart at the print detail: its own size, less or more by its print resolution.
std::unique_ptr<TBitmap> detailPicture(TCustomZebPanel& chart, const TRect& rect, TColor paper)
{
    TRect detail = rect;
    int logicalWidth = 0, logicalHeight = 0, deviceWidth = 0, deviceHeight = 0;
    // Only the logical size is used: the callers stretch or scale the picture to their own
    // rectangle.
    chart.ApplyPrintResolution(detail, chart.GetPanelRect(), logicalWidth, logicalHeight, deviceWidth, deviceHeight);
    return printedPicture(chart, logicalWidth, logicalHeight, paper);
}

}  // namespace

// Returns a picture that stays owned by picture_ and holds until the next call. Just one is kept,
// for the chart drawn last, so with several panels each is drawn anew even during a drag.
TBitmap* TZebPreviewPanel::chartPicture(TCustomZebPanel& chart, const TRect& rect)
{
    // At least one pixel each way, as large margins can leave an empty rectangle.
    const int w = std::max(1, rect.Right - rect.Left), h = std::max(1, rect.Bottom - rect.Top);
    // While the user drags, the last picture is stretched to the moving rectangle; the drag's end
    // draws the chart again at its new size. Any other paint follows a change of the chart or of the
    // page's settings that a kept picture would not show.
    if (picture_ && pictureOf_ == &chart && drag_ != pdNone) return picture_.get();
    if (pictureOf_ && pictureOf_ != &chart) pictureOf_->RemoveFreeNotification(this);
    if (asBitmap_) {
        // Pixels at the print detail, brought to the page's size: averaged when smoothing, else
        // stretched as they are (by the caller).
        picture_ = detailPicture(chart, rect, paperColor_);
        if (smoothBitmap_ && (picture_->Width() != w || picture_->Height() != h)) {
            auto scaled = std::make_unique<TBitmap>();
            scaled->SetSize(w, h);
            TGDIPlusCanvas::StretchBitmapSmooth(*picture_, *scaled);
            picture_ = std::move(scaled);
        }
    } else {
        // Drawn at the rectangle's size from the print detail's coordinates, as a metafile plays.
        picture_ = printedPicture(chart, w, h, paperColor_);
    }
    pictureOf_ = &chart;
    chart.FreeNotification(this);
    return picture_.get();
}

void TZebPreviewPanel::drawChartPicture(TCanvas3D& canvas, TCustomZebPanel& chart, const TRect& rect)
{
    TBitmap* picture = chartPicture(chart, rect);
    const TCanvasStretchQuality quality = canvas.StretchQuality();
    // Low quality keeps the raw pixels visible when smoothing is off. The canvas is shared with
    // the rest of the paint, so its former quality is put back afterwards.
    if (asBitmap_ && !smoothBitmap_) canvas.SetStretchQuality(sqLow);
    canvas.StretchGraphic(rect, picture);
    canvas.SetStretchQuality(quality);
}

void TZebPreviewPanel::DrawChart(const TRect& rect)
{
    TCanvas3D& c = *Canvas3D();
    PaintPanelBackground(rect);
    // Needed at every paint, as it also renews paper_, which the margin lines and the dragging go
    // by.
    const TRect paper = CalcPaperRect();
    // A sheet of paper has crisp edges: its one-pixel outline black, not spread over two grey ones.
    const bool smooth = c.IsSmoothingOn();
    c.SetSmoothingOn(false);
    TBrush brush;
    // The shadow comes before the sheet, which then covers all but the strips that stick out. With
    // sizes of 4 and 4 these are 4 pixels wide, along the right and the bottom.
    if (paperShadow_->Visible() && paperShadow_->Color() != clNone) {
        brush.SetColor(paperShadow_->Color());
        c.ApplyBrush(brush);
        // No outline round the shadow; the pen has to be made solid again for the sheet's edge
        // below.
        c.Pen()->SetStyle(psClear);
        c.ApplyPen();
        const int dx = paperShadow_->HorizSize(), dy = paperShadow_->VertSize();
        c.Rectangle(paper.Left + dx, paper.Top + dy, paper.Right + dx, paper.Bottom + dy);
    }
    brush.SetColor(paperColor_);
    c.ApplyBrush(brush);
    c.Pen()->SetStyle(psSolid);
    c.Pen()->SetColor(clBlack);
    c.Pen()->SetWidth(1);
    c.ApplyPen();
    c.Rectangle(paper.Left, paper.Top, paper.Right, paper.Bottom);
    c.SetSmoothingOn(smooth);
    // A drag keeps the rectangle it has reached; any other paint places the chart by its margins.
    if (drag_ == pdNone) chartRect_ = CalcChartRect(paper);
    if (showImage_)
        for (TCustomZebPanel* chart : panels_) drawChartPicture(c, *chart, chartRect_);
    // Drawn last because they invert what lies under them. dragTo counts on finding them on screen
    // exactly once, at chartRect_.
    if (margins_->Visible()) drawMarginLines(c, chartRect_);
}

void TZebPreviewPanel::drawMarginLines(TCanvas3D& c, const TRect& chart)
{
    // Inverting: drawn twice at one place they are gone, so a drag moves them over the page as it is.
    const TRect& paper = paper_;
    c.Brush()->SetStyle(bsClear);
    c.UsePen(*margins_);
    c.Pen()->SetMode(pmNotXor);
    TCanvas* target = c.TargetCanvas();
    // The lines may end up on the target canvas, so its pen has to invert as well. Both go back to
    // pmCopy at the end, or later drawing would invert too.
    if (target) target->Pen()->SetMode(pmNotXor);
    // The lines run just outside the chart: for a rectangle from 154 to 278 they stand at 153 and
    // 278, while its pixels are 154 to 277.
    c.DrawLine(chart.Left - 1, paper.Top + 1, chart.Left - 1, paper.Bottom);
    c.DrawLine(chart.Right, paper.Top + 1, chart.Right, paper.Bottom);
    c.DrawLine(paper.Left + 1, chart.Top - 1, paper.Right, chart.Top - 1);
    c.DrawLine(paper.Left + 1, chart.Bottom, paper.Right, chart.Bottom);
    c.Pen()->SetMode(pmCopy);
    if (target) target->Pen()->SetMode(pmCopy);
}

// Tells which part of the chart's rectangle a point grabs. A side answers within 4 pixels, so one
// at 154 is caught from 150 to 158, and along the whole length of its margin line, not just beside
// the chart.
TPreviewDrag TZebPreviewPanel::HitTest(int x, int y) const
{
    const TRect& r = chartRect_;
    auto near = [](int a, int b) { return std::abs(a - b) <= 4; };
    const bool left = near(x, r.Left), right = near(x, r.Right), top = near(y, r.Top), bottom = near(y, r.Bottom);
    TPreviewDrag mode = pdNone;
    // Corners come first, because a point at a corner is also near two sides and would otherwise
    // move only one.
    if (left && top) mode = pdTopLeft;
    else if (left && bottom) mode = pdBottomLeft;
    else if (right && top) mode = pdTopRight;
    else if (right && bottom) mode = pdBottomRight;
    else if (left) mode = pdLeft;
    else if (right) mode = pdRight;
    else if (top) mode = pdTop;
    else if (bottom) mode = pdBottom;
    else if (allowMove_ && x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom) mode = pdMove;
    // Without resizing, the border zone grabs nothing, so a move has to begin more than 4 pixels
    // inside.
    if (!allowResize_ && mode != pdMove) mode = pdNone;
    return mode;
}

void TZebPreviewPanel::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomZebPanelExtended::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    drag_ = HitTest(x, y);
    // A move is measured from this point and rectangle and not from the last step, so a refused
    // step leaves no error behind.
    press_ = TPoint{x, y};
    pressRect_ = chartRect_;
}

void TZebPreviewPanel::MouseMove(TShiftState shift, int x, int y)
{
    TCustomZebPanelExtended::MouseMove(shift, x, y);
    // No hit test during a drag: the mode and cursor of its start hold until the button is
    // released.
    if (drag_ != pdNone) return dragTo(x, y);
    // Indexed by the value of the drag mode, so the entries have to stay in the order of
    // TPreviewDrag.
    static constexpr TCursor cursors[] = {crDefault, crSizeWE,   crSizeNS,   crSizeWE,   crSizeNS,
                                          crZebHand, crSizeNWSE, crSizeNESW, crSizeNESW, crSizeNWSE};
    SetCursor(cursors[HitTest(x, y)]);
}

void TZebPreviewPanel::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomZebPanelExtended::MouseUp(button, shift, x, y);
    if (drag_ == pdNone) return;
    // Cleared before the repaint, since DrawChart and chartPicture both read it to decide whether
    // to keep what they have.
    drag_ = pdNone;
    // Also after a drag that showed the page: its picture was the one of the drag's start, stretched.
    Invalidate();
}

void TZebPreviewPanel::dragTo(int x, int y)
{
    TCustomZebPanel* chart = Panel();
    const TRect& p = paper_;
    // Outside the paper the chart holds its last place until the mouse comes back.
    if (!chart || x < p.Left || x > p.Right || y < p.Top || y > p.Bottom) return;
    const TRect old = chartRect_;
    TRect r = old;
    const bool moveLeft = drag_ == pdLeft || drag_ == pdTopLeft || drag_ == pdBottomLeft;
    const bool moveRight = drag_ == pdRight || drag_ == pdTopRight || drag_ == pdBottomRight;
    const bool moveTop = drag_ == pdTop || drag_ == pdTopLeft || drag_ == pdTopRight;
    const bool moveBottom = drag_ == pdBottom || drag_ == pdBottomLeft || drag_ == pdBottomRight;
    if (drag_ == pdMove) {
        const int dx = x - press_.X, dy = y - press_.Y;
        const TRect moved{pressRect_.Left + dx, pressRect_.Top + dy, pressRect_.Right + dx, pressRect_.Bottom + dy};
        // A move is refused as a whole when any side would leave the paper, so the chart never
        // changes size by being moved.
        if (moved.Left < p.Left || moved.Top < p.Top || moved.Right > p.Right || moved.Bottom > p.Bottom) return;
        r = moved;
    } else {
        // A corner applies both its conditions at once.
        if (moveLeft && !(x >= p.Left && x < r.Right)) return;
        if (moveRight && !(x > r.Left && x <= p.Right)) return;
        if (moveTop && !(y >= p.Top && y < r.Bottom)) return;
        if (moveBottom && !(y > r.Top && y <= p.Bottom)) return;
        // The tests above keep a side from reaching the opposite one, which leaves the chart at
        // least one pixel wide and high.
        if (moveLeft) r.Left = x;
        if (moveRight) r.Right = x;
        if (moveTop) r.Top = y;
        if (moveBottom) r.Bottom = y;
    }
    chartRect_ = r;
    const int w = std::max(1, p.Right - p.Left), h = std::max(1, p.Bottom - p.Top);
    // Whole percentages, rounded down. On a paper from 128 to 304, a left side at 171 gives 43 *
    // 100 / 176 = 24, and the repaint after the drag puts it at 128 + 42 = 170.
    TRect margins{(r.Left - p.Left) * 100 / w, (r.Top - p.Top) * 100 / h, (p.Right - r.Right) * 100 / w,
                  (p.Bottom - r.Bottom) * 100 / h};
    chart->SetPrintMargins(margins);
    // Left on, it would make CalcChartRect replace these margins at the next paint and undo the
    // drag.
    chart->SetPrintProportional(false);
    if (onChangeMargins_) onChangeMargins_(this, true, margins);
    // Without the page's picture the chart stays where it was and only the margin lines move.
    const int reach = margins_->Width() + 2;
    const TRect touched{p.Left - reach, p.Top - reach, p.Right + reach, p.Bottom + reach};
    // Drawing at old removes the lines there, and drawing at r shows them at the new place. With
    // DragImage on, with the lines hidden or when PaintOverBuffer returns false, the whole preview
    // is repainted instead.
    if (dragImage_ || !margins_->Visible() || !PaintOverBuffer(*this, touched, [&](TCanvas3D& c) {
            drawMarginLines(c, old);
            drawMarginLines(c, r);
        }))
        Invalidate();
}

void TZebPreviewPanel::Print()
{
    if (panels_.empty()) return;
    HourGlass wait;
    // Comes before BeginDoc, as applyOrientation does nothing once the printer is printing.
    applyOrientation();
    TPrinter& printer = *Printer();
    printer.SetTitle(!title_.empty() ? title_ : Panel()->Name());
    try {
        printer.BeginDoc();
        // All panels go onto one page, each at the rectangle it gives for itself.
        for (TCustomZebPanel* chart : panels_) {
            const TRect page = chart->PrintPageRect();
            // In bitmap mode the page gets the same print detail that the preview shows, stretched
            // to the chart's rectangle.
            if (asBitmap_) printer.Canvas()->StretchDraw(page, detailPicture(*chart, page, paperColor_).get());
            else chart->PrintOnPage(page);
        }
        printer.EndDoc();
    } catch (...) {
        // A failure must not leave the shared printer inside a job, so the job is aborted, ended
        // if it is still open, and the error passed on to the caller.
        printer.Abort();
        if (printer.Printing()) printer.EndDoc();
        throw;
    }
}

void RegisterPreviewPanel() { RegisterClass(TZebPreviewPanel::StaticClass()); }
