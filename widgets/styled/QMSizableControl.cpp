/*
 * Adds a status bar with text and an optional size grip along the bottom of a control.
 * ShrinkForBorders takes the bar's height away from the inner area, and PaintBorders draws the bar
 * in the strip this leaves. Painting and both hit tests compute the same frame thickness and hand
 * it to the qm geometry helpers, so a change to that sum must be made in all three places. Setters
 * repaint through PaintBorders(nullptr), which goes to the base class; the bar itself is drawn in
 * a call that carries a canvas.
 */
#include "widgets/styled/QMSizableControl.h"

#include <algorithm>

#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"
#include "platform/forms/SizeConstraints.h"
#include "platform/graphics/Canvas.h"
#include "widgets/styled/QMCommon.h"
#include "widgets/styled/QMGeometry.h"

TQMCustomSizableControl::TQMCustomSizableControl(TComponent* owner) : TQMCustomControl(owner) {}

void TQMCustomSizableControl::Assign(TPersistent* source)
{
    // The base part is copied for any source; the bar's settings go through the setters so that
    // frame, size and painting follow.
    TQMCustomControl::Assign(source);
    if (auto* s = dynamic_cast<TQMCustomSizableControl*>(source)) {
        SetShowSizeGrip(s->ShowSizeGrip());
        SetShowStatusbar(s->ShowStatusbar());
        SetStatusbarColor(s->StatusbarColor());
        SetStatusbarText(s->StatusbarText());
    }
}

void TQMCustomSizableControl::SetShowSizeGrip(bool value)
{
    // While the bar is hidden the value is just stored, and it takes effect when the bar is next
    // drawn.
    if (AssignIfChanged(showSizeGrip_, value) && showStatusbar_) PaintBorders(nullptr);
}

void TQMCustomSizableControl::SetShowStatusbar(bool value)
{
    if (!AssignIfChanged(showStatusbar_, value)) return;
    // The bar changes what ShrinkForBorders leaves, so the frame is refreshed before the size is
    // adjusted, and StatusbarChanged runs after both.
    FrameChanged();
    AdjustSize();
    StatusbarChanged();
}

void TQMCustomSizableControl::SetStatusbarColor(TColor value)
{
    if (AssignIfChanged(statusbarColor_, value) && showStatusbar_) PaintBorders(nullptr);
}

void TQMCustomSizableControl::SetStatusbarText(const String& value)
{
    if (AssignIfChanged(statusbarText_, value) && showStatusbar_) PaintBorders(nullptr);
}

void TQMCustomSizableControl::ShrinkForBorders(TRect& rect) const
{
    TQMCustomControl::ShrinkForBorders(rect);
    if (showStatusbar_) rect.Bottom -= QMStatusbarHeight;
}

void TQMCustomSizableControl::BoundsChanged()
{
    TQMCustomControl::BoundsChanged();
    // The bar hangs on the bottom edge, so new bounds can move or stretch it.
    if (showStatusbar_) PaintBorders(nullptr);
}

int TQMCustomSizableControl::GetClientHitArea(TPoint p) const
{
    const int area = TQMCustomControl::GetClientHitArea(p);
    // The base class's answer wins; the bar is tested just where the base found nothing.
    if (area != qmhaNone || !showStatusbar_ || !HandleAllocated()) return area;
    const int frame = GetBorderSize() + GetInnerBorderSize() + BorderWidth();
    return qm::StatusbarHitArea(p, Width(), Height(), frame, showSizeGrip_);
}

void TQMCustomSizableControl::WMNCHitTest(TMessage& message)
{
    TQMCustomControl::WMNCHitTest(message);
    if (IsDesigning() || !showStatusbar_ || !showSizeGrip_) return;
    // The message carries screen coordinates, while the bar is laid out from the window's corner,
    // not the client area's.
    const TPoint p = ScreenToWindow({LParamX(message.LParam), LParamY(message.LParam)});
    const int frame = GetBorderSize() + GetInnerBorderSize() + BorderWidth();
    message.Result = qm::SizeGripHitTest(static_cast<int>(message.Result),
                                         qm::StatusbarHitArea(p, Width(), Height(), frame, true));
}

void TQMCustomSizableControl::WMGetMinMaxInfo(TMessage& message)
{
    TQMCustomControl::WMGetMinMaxInfo(message);
    auto* info = reinterpret_cast<TMinMaxInfo*>(message.LParam);
    if (!showStatusbar_ || !info) return;
    TRect inner{0, 0, Width(), Height()};
    // Calls the base version on purpose: this class's override would count the bar into the frame,
    // and its height is added below. If a 200 by 100 window leaves 196 by 96, both frame values
    // are 4 and the minimum is 4 plus QMStatusbarHeight each way.
    TQMCustomControl::ShrinkForBorders(inner);
    const int frameX = Width() - inner.Width(), frameY = Height() - inner.Height();
    const TSizeConstraints* c = Constraints();
    info->MinTrackWidth = std::max({frameX + QMStatusbarHeight, c->MinWidth(), info->MinTrackWidth});
    info->MinTrackHeight = std::max({frameY + QMStatusbarHeight, c->MinHeight(), info->MinTrackHeight});
    info->MaxTrackWidth = std::max(c->MaxWidth(), info->MaxTrackWidth);
    info->MaxTrackHeight = std::max(c->MaxHeight(), info->MaxTrackHeight);
}

void TQMCustomSizableControl::PaintBorders(TCanvas* canvas)
{
    TQMCustomControl::PaintBorders(canvas);
    if (!canvas || !showStatusbar_ || IsDestroying()) return;
    const int frame = GetBorderSize() + GetInnerBorderSize() + BorderWidth();
    const TRect bar = qm::StatusbarRect(Width(), Height(), frame);
    if (bar.IsEmpty()) return;
    HDC dc = canvas->Handle();
    // RestoreDC at the end undoes the clipping, text mode, colour and font set from here on.
    const int level = dc->SaveDC();
    dc->IntersectClipRect(bar.Left, bar.Top, bar.Right, bar.Bottom);
    dc->FillRect(bar, statusbarColor_);
    TRect text = qm::StatusbarTextRect(bar, showSizeGrip_);
    if (!text.IsEmpty()) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(clWindowText);
        dc->SelectFont(TLogFont{});
        // DT_NOPREFIX shows an ampersand as typed, and DT_END_ELLIPSIS shortens text that is too
        // wide.
        dc->DrawText(statusbarText_, text, DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    TLogPen pen;
    pen.Color = clBlack;
    const TLogPen old = dc->SelectPen(pen);
    for (const qm::Line& line :
         qm::StatusbarLines(bar, showSizeGrip_, statusbarColor_, DarkShadowOf(statusbarColor_), clBlack)) {
        pen.Color = line.Color;
        dc->SelectPen(pen);
        dc->MoveTo(line.From.X, line.From.Y);
        dc->LineTo(line.To.X, line.To.Y);
    }
    // The first pen goes back in before the device context state is restored.
    dc->SelectPen(old);
    dc->RestoreDC(level);
}

TV_PUBLISHED(TQMCustomSizableControl) {}
