// Mouse and keyboard input of the controls: shift states, the mouse capture, and the dispatch of
// mouse, key and focus messages to the controls' handlers and events.
#include <QGuiApplication>
#include <cstdlib>
#include <memory>

#include "platform/forms/ActnList.h"
#include "platform/forms/ControlInput.h"
#include "platform/forms/Docking.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Forms_p.h"
#include "platform/forms/Menus.h"

namespace {
// The control that holds the mouse, or null. The pointer owns nothing, so ForgetCapture has to
// clear it for a control that goes away.
TControl* captureControl = nullptr;

// The one drag of the program: pending until the mouse passes the threshold.
struct TDragSession {
    // Null means that no drag exists. Dragging and EndDrag test this field, and assigning a fresh
    // TDragSession ends the session as a whole.
    TControl* source = nullptr;
    // Screen point from which the threshold is measured.
    TPoint start;
    // Distance in pixels on either axis at which a pending drag starts.
    int threshold = 5;
    bool started = false;
    // The control that got the last DragOver, kept so that it can be sent dsDragLeave once the
    // mouse is over something else.
    TControl* target = nullptr;
    // The target's answer to its last DragOver. EndDrag delivers a drop only if it is true.
    bool accepted = false;
    // A dock drag (the source's DragKind is dkDock): the control itself moves.
    std::unique_ptr<TDragDockObject> dock;
    // Dock rectangle as the drag began. DragMove gets it with the start point on each move, so
    // positions follow from the total distance and not from the previous step.
    TRect startRect;
};
TDragSession drag;
TPoint lastMouse;  // screen point of the mouse message being dispatched

// The innermost control of source's form under the screen point, the form itself on no child.
TControl* controlAtScreen(const TControl& source, TPoint screen)
{
    // A point outside the form's client area gives null, so a drag has no target there.
    TWinControl* w = GetParentForm(&source);
    if (!w || !PtInRect(w->ClientRect(), w->ScreenToClient(screen))) return nullptr;
    for (;;) {
        // Goes one level deeper per round. The point is converted from the screen anew because
        // each window has its own client origin. Disabled controls are passed over, so the
        // container behind them is found instead.
        TControl* c = w->ControlAtPos(w->ScreenToClient(screen), false, true);
        if (!c) return w;
        auto* inner = dynamic_cast<TWinControl*>(c);
        // A windowless control has no children, so the search ends with it.
        if (!inner) return c;
        w = inner;
    }
}

// Moves the drag to a screen point: the old target hears dsDragLeave, the new one dsDragEnter, an
// unchanged one dsDragMove. The answer stays in drag.accepted for EndDrag.
void dragMoveTo(TPoint screen)
{
    if (!drag.started) {
        // The drag stays pending while both distances are below the threshold. From (100, 100)
        // with threshold 5, (104, 96) still waits and (105, 100) starts it. With threshold 0 it
        // starts even without movement.
        if (std::abs(screen.X - drag.start.X) < drag.threshold && std::abs(screen.Y - drag.start.Y) < drag.threshold)
            return;
        drag.started = true;
    }
    // A dock drag leaves the choice of target to the dock object; no DragOver is sent from here.
    if (drag.dock) {
        drag.dock->DragMove(screen, drag.start, drag.startRect);
        return;
    }
    TControl* target = controlAtScreen(*drag.source, screen);
    // Leaving needs no answer, so the flag filled by the handler is dropped.
    if (target != drag.target && drag.target) {
        const TPoint p = drag.target->ScreenToClient(screen);
        bool ignored = false;
        drag.target->DragOver(drag.source, p.X, p.Y, dsDragLeave, ignored);
    }
    // Has to be computed before drag.target is overwritten, or a new target would get dsDragMove.
    const TDragState state = target == drag.target ? dsDragMove : dsDragEnter;
    drag.target = target;
    // Cleared first so that the acceptance of an earlier target doesn't survive a move to a place
    // without one.
    drag.accepted = false;
    if (target) {
        const TPoint p = target->ScreenToClient(screen);
        target->DragOver(drag.source, p.X, p.Y, state, drag.accepted);
    }
}

}  // namespace

namespace tvforms {
// Drops the raw pointers to a control that goes away. If it is the source, the whole drag ends
// without an end event. If it is merely the target, the drag goes on and no dsDragLeave is sent to
// it.
void ForgetCapture(TControl* control)
{
    if (captureControl == control) captureControl = nullptr;
    // The fresh session has neither target nor dock object, so the two tests below then do
    // nothing.
    if (drag.source == control) drag = TDragSession{};
    if (drag.target == control) drag.target = nullptr;
    if (drag.dock && drag.dock->DragTarget() == control) drag.dock->SetDragTarget(nullptr);
}
}  // namespace tvforms

TShiftState KeysToShiftState(intptr keys)
{
    TShiftState s;
    // The flags of a mouse message hold Shift, Ctrl and the buttons but not Alt, which is
    // therefore asked of Qt at the time of the call.
    if (keys & MK_SHIFT) s += ssShift;
    if (keys & MK_CONTROL) s += ssCtrl;
    if (keys & MK_LBUTTON) s += ssLeft;
    if (keys & MK_RBUTTON) s += ssRight;
    if (keys & MK_MBUTTON) s += ssMiddle;
    if (QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier) s += ssAlt;
    return s;
}

TShiftState KeyDataToShiftState(intptr keyData)
{
    // Lets only Shift and Ctrl through from the live state, so held mouse buttons stay out of key
    // events. Alt comes from the message: key data 0x20000000 adds ssAlt.
    TShiftState s = GetShiftState() * TShiftState{ssShift, ssCtrl};
    if (keyData & (intptr{1} << 29)) s += ssAlt;
    return s;
}

TShiftState GetShiftState()
{
    // The Qt queries below need the application object.
    tvforms::EnsureApp();
    return tvforms::ShiftFromQt(QGuiApplication::queryKeyboardModifiers(), QGuiApplication::mouseButtons());
}

TControl* GetCaptureControl() { return captureControl; }
void SetCaptureControl(TControl* control)
{
    TControl* old = captureControl;
    // Switched before the old holder is told, so its handler already sees the new holder in
    // GetCaptureControl.
    captureControl = control;
    // The control losing the mouse hears of it, with the new holder in LParam.
    if (old && old != control && tvforms::IsLive(old))
        tvforms::Guard(old, [&] { old->Perform(WM_CAPTURECHANGED, 0, reinterpret_cast<intptr>(control)); });
}

// ---- mouse -------------------------------------------------------------------------------------

// ---- drag and drop ----

void TControl::BeginDrag(bool immediate, int threshold)
{
    // Only one drag can exist, so another control's drag is cancelled without a drop. A drag of
    // this same control is started afresh with no end event.
    if (drag.source && drag.source != this) drag.source->EndDrag(false);
    drag = TDragSession{};
    drag.source = this;
    drag.start = lastMouse;
    // A negative threshold stands for the default of 5.
    drag.threshold = threshold < 0 ? 5 : threshold;
    // With the capture, moves outside the control still arrive in WMMouseMove, which drives the
    // drag.
    SetMouseCapture(true);
    TObject* dragObject = nullptr;
    if (dragKind_ == dkDock) {
        drag.dock = std::make_unique<TDragDockObject>(this);
        drag.startRect = drag.dock->DockRect();
        DoStartDock(dragObject);
    } else {
        DoStartDrag(dragObject);
    }
    // The start handlers can free the control or end the drag. The session then no longer belongs
    // to this call.
    if (!tvforms::IsLive(this) || drag.source != this) return;
    if (immediate) {
        // The start point is the current mouse point, so only a threshold of 0 lets this call
        // start the drag at once.
        drag.threshold = 0;
        dragMoveTo(lastMouse);
    }
}

// Also true while the drag is pending below its threshold.
bool TControl::Dragging() const { return drag.source == this; }

void TControl::EndDrag(bool drop)
{
    if (drag.source != this) return;
    // The session is taken out and cleared before handlers run. Dragging is then false inside
    // them, and a nested EndDrag returns at once.
    TDragSession ended = std::move(drag);
    drag = TDragSession{};
    SetMouseCapture(false);
    if (ended.dock) {
        // The control moved: the release that ends the drag is no click.
        if (ended.started) controlState_ -= csClicked;
        // A dock drag that never passed the threshold is ended here as not dropped, even if drop
        // is true.
        ended.dock->DragDrop(drop && ended.started, lastMouse);
        return;
    }
    // A drop needs the caller's consent, a started drag and an accepting target. Otherwise target
    // is null and DoEndDrag reports that nothing was dropped.
    TControl* target = drop && ended.started && ended.accepted ? ended.target : nullptr;
    if (target) {
        const TPoint p = target->ScreenToClient(lastMouse);
        target->DragDrop(this, p.X, p.Y);
        // The drop handler may have freed the source, and then no end event follows.
        if (!tvforms::IsLive(this)) return;
    }
    // The end event gets target coordinates after a drop and coordinates of the source itself
    // without one.
    const TPoint p = target ? target->ScreenToClient(lastMouse) : ScreenToClient(lastMouse);
    DoEndDrag(target, p.X, p.Y);
}

void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept)
{
    // Without a handler the control refuses the drag. With one, acceptance is the default and the
    // handler has to set it to false to refuse.
    accept = false;
    if (!onDragOver_) return;
    accept = true;
    onDragOver_(this, source, x, y, state, accept);
}

void TControl::DragDrop(TObject* source, int x, int y)
{
    if (onDragDrop_) onDragDrop_(this, source, x, y);
}

void TControl::DoStartDrag(TObject*& dragObject)
{
    if (onStartDrag_) onStartDrag_(this, dragObject);
}

void TControl::DoEndDrag(TObject* target, int x, int y)
{
    if (onEndDrag_) onEndDrag_(this, target, x, y);
}

bool TControl::MouseCapture() const { return captureControl == this; }

void TControl::SetMouseCapture(bool value)
{
    // A release counts only for the current holder, so a control can't take the mouse away from
    // another.
    if (value)
        SetCaptureControl(this);
    else if (captureControl == this)
        SetCaptureControl(nullptr);
}

void TControl::CMMouseEnter(TMessage& m)
{
    // A nonzero LParam suppresses the event.
    if (m.LParam == 0 && onMouseEnter_) onMouseEnter_(this);
}

void TControl::CMMouseLeave(TMessage& m)
{
    if (m.LParam == 0 && onMouseLeave_) onMouseLeave_(this);
}

void TControl::WMMouseMove(TMessage& m)
{
    // Stored before the drag code runs, because a DragOver handler may call EndDrag, which reads
    // the point from here.
    lastMouse = ClientToScreen(Point(LParamX(m.LParam), LParamY(m.LParam)));
    if (drag.source == this) dragMoveTo(lastMouse);
    // The drag handlers may have freed the control. The csNoStdEvents style blocks only the move
    // event, not the drag above.
    if (!tvforms::IsLive(this) || controlStyle_.Contains(csNoStdEvents)) return;
    MouseMove(KeysToShiftState(m.WParam), LParamX(m.LParam), LParamY(m.LParam));
}

void TControl::WMMouseButton(TMessage& m)
{
    // Decodes the message into button, down and dbl, then takes one of two paths: a press ends at
    // the return below, a release goes on to the end of the drag, the click, MouseUp and the
    // context menu.
    int x = LParamX(m.LParam), y = LParamY(m.LParam);
    TShiftState shift = KeysToShiftState(m.WParam);
    lastMouse = ClientToScreen(Point(x, y));
    TMouseButton button = mbLeft;
    bool down = false, dbl = false;
    // WM_LBUTTONUP has no case of its own: the initial values already describe a release of the
    // left button.
    switch (m.Msg) {
    case WM_LBUTTONDOWN: down = true; break;
    case WM_LBUTTONDBLCLK: down = dbl = true; break;
    case WM_RBUTTONDOWN:
        button = mbRight;
        down = true;
        break;
    case WM_RBUTTONDBLCLK:
        button = mbRight;
        down = dbl = true;
        break;
    case WM_MBUTTONDOWN:
        button = mbMiddle;
        down = true;
        break;
    case WM_MBUTTONDBLCLK:
        button = mbMiddle;
        down = dbl = true;
        break;
    case WM_RBUTTONUP: button = mbRight; break;
    case WM_MBUTTONUP: button = mbMiddle; break;
    default: break;
    }
    if (down) {
        if (button == mbLeft) {
            // With the capture, the release arrives here even if it happens outside the control.
            if (controlStyle_.Contains(csCaptureMouse)) SetMouseCapture(true);
            // Marks that the press began here. Without this mark a release is no click.
            if (controlStyle_.Contains(csClickEvents)) controlState_ += csClicked;
        }
        // The second press of a double click arrives as its own message. With both styles set, two
        // quick clicks give Click, DblClick and Click again, the last on the second release.
        if (dbl) {
            shift += ssDouble;
            if (button == mbLeft && controlStyle_.Contains(csDoubleClicks)) DblClick();
        }
        if (!controlStyle_.Contains(csNoStdEvents)) MouseDown(button, shift, x, y);
        // Comes after MouseDown, whose handler may have freed the control or begun a drag itself.
        // A double click starts no automatic drag.
        if (button == mbLeft && !dbl && tvforms::IsLive(this) && dragMode_ == dmAutomatic && !Dragging())
            BeginDrag(false);
        return;
    }
    if (button == mbLeft && Dragging()) {
        // One last move brings target and acceptance up to the release point before the drop is
        // decided.
        dragMoveTo(lastMouse);
        EndDrag(true);
        if (!tvforms::IsLive(this)) return;
    }
    if (button == mbLeft) {
        if (controlStyle_.Contains(csCaptureMouse)) SetMouseCapture(false);
        if (controlState_.Contains(csClicked)) {
            controlState_ -= csClicked;
            // Releasing outside the client area cancels the click; the mark is cleared either way.
            if (PtInRect(ClientRect(), Point(x, y))) Click();
        }
    }
    if (!tvforms::IsLive(this)) return;
    if (!controlStyle_.Contains(csNoStdEvents)) MouseUp(button, shift, x, y);
    // Releasing the right button asks for the context menu where it was released.
    if (button == mbRight && tvforms::IsLive(this)) Perform(WM_CONTEXTMENU, 0, m.LParam);
}

void TControl::WMContextMenu(TMessage& m)
{
    const TPoint at{LParamX(m.LParam), LParamY(m.LParam)};
    bool handled = false;
    // The event comes first. If its handler sets handled, no menu opens and the message answers 1.
    DoContextPopup(at, handled);
    m.Result = handled ? 1 : 0;
    if (handled || !tvforms::IsLive(this)) return;
    // Left to the control: its pop-up menu opens there.
    auto* menu = dynamic_cast<TPopupMenu*>(popupMenu_);
    if (menu && menu->AutoPopup()) {
        // Set before the menu opens, so code run by the menu can tell which control it was opened
        // for.
        menu->SetPopupComponent(this);
        const TPoint screen = ClientToScreen(at);
        menu->Popup(screen.X, screen.Y);
        m.Result = 1;
    }
}

void TControl::DoContextPopup(TPoint mousePos, bool& handled)
{
    if (onContextPopup_) onContextPopup_(this, mousePos, handled);
}

void TControl::WMMouseWheel(TMessage& m)
{
    // The turn is a signed value in the high word. A high word of 0xFF88 has to become -120, not
    // 65416, hence the 16-bit cast.
    int delta = static_cast<std::int16_t>((m.WParam >> 16) & 0xFFFF);
    TShiftState shift = KeysToShiftState(m.WParam & 0xFFFF);
    TPoint pos{LParamX(m.LParam), LParamY(m.LParam)};
    if (DoMouseWheel(shift, delta, pos)) {
        m.Result = 1;
        return;
    }
    // An unhandled turn climbs the parent chain until a control handles it, with the coordinates
    // passed on unchanged.
    if (parent_) m.Result = parent_->Perform(WM_MOUSEWHEEL, m.WParam, m.LParam);
}

bool TControl::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos)
{
    bool handled = false;
    if (onMouseWheel_) onMouseWheel_(this, shift, wheelDelta, mousePos, handled);
    if (handled) return true;
    constexpr int notch = 120;
    // Small turns add up until a full notch is reached: three of 40 give one step up. A turn of
    // -250 gives two steps down and leaves -10 for the next message.
    wheelAccumulator_ += wheelDelta;
    while (wheelAccumulator_ >= notch || wheelAccumulator_ <= -notch) {
        const bool down = wheelAccumulator_ < 0;
        wheelAccumulator_ += down ? notch : -notch;
        // With several notches in one message the answer of the last one counts.
        handled = down ? DoMouseWheelDown(shift, mousePos) : DoMouseWheelUp(shift, mousePos);
    }
    return handled;
}

bool TControl::DoMouseWheelDown(TShiftState shift, TPoint mousePos)
{
    bool handled = false;
    if (onMouseWheelDown_) onMouseWheelDown_(this, shift, mousePos, handled);
    return handled;
}

bool TControl::DoMouseWheelUp(TShiftState shift, TPoint mousePos)
{
    bool handled = false;
    if (onMouseWheelUp_) onMouseWheelUp_(this, shift, mousePos, handled);
    return handled;
}

// Runs at most one of the three branches. If OnClick is the action's own OnExecute, the action
// runs, so the handler isn't called directly. In the designer the action isn't executed, and
// OnClick is called if it is set.
void TControl::Click()
{
    // A handler of its own, not the action's, runs instead of the action.
    if (onClick_ && actionLink_ && actionLink_->Action() && !onClick_.SameMethod(actionLink_->Action()->OnExecute()))
        onClick_(this);
    else if (!IsDesigning() && actionLink_ && actionLink_->Action())
        actionLink_->Execute(this);
    else if (onClick_)
        onClick_(this);
}

void TControl::DblClick()
{
    if (onDblClick_) onDblClick_(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (onMouseDown_) onMouseDown_(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y)
{
    if (onMouseMove_) onMouseMove_(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (onMouseUp_) onMouseUp_(this, button, shift, x, y);
}

// ---- keys and focus ----------------------------------------------------------------------------

void TWinControl::WMKey(TMessage& m)
{
    // The form sees the key first when KeyPreview is on. A handler swallows a key by setting it to
    // 0, which gives Result 1 and keeps it from the control. A key the form changes reaches the
    // control in its changed form.
    TShiftState shift = KeyDataToShiftState(m.LParam);
    if (m.Msg == WM_CHAR) {
        char key = static_cast<char>(m.WParam);
        TCustomForm* form = GetParentForm(this);
        if (form && form != this && form->KeyPreview()) {
            static_cast<TWinControl*>(form)->KeyPress(key);
            if (key == 0) {
                m.Result = 1;
                return;
            }
        }
        KeyPress(key);
        // The handler may have replaced the character, so it goes back into the message. The
        // unsigned cast keeps 0xE9 at 233 instead of a negative value.
        m.WParam = static_cast<unsigned char>(key);
        m.Result = key == 0 ? 1 : 0;
        return;
    }
    Word key = static_cast<Word>(m.WParam);
    bool down = m.Msg == WM_KEYDOWN || m.Msg == WM_SYSKEYDOWN;
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview()) {
        if (down)
            static_cast<TWinControl*>(form)->KeyDown(key, shift);
        else
            static_cast<TWinControl*>(form)->KeyUp(key, shift);
        if (key == 0) {
            m.Result = 1;
            return;
        }
    }
    if (down)
        KeyDown(key, shift);
    else
        KeyUp(key, shift);
    // Gives the sender the key as the handlers left it, 0 if swallowed.
    m.WParam = key;
    m.Result = key == 0 ? 1 : 0;
}

void TWinControl::KeyDown(Word& key, TShiftState shift)
{
    if (onKeyDown_) onKeyDown_(this, key, shift);
}

void TWinControl::KeyUp(Word& key, TShiftState shift)
{
    if (onKeyUp_) onKeyUp_(this, key, shift);
}

void TWinControl::KeyPress(char& key)
{
    if (onKeyPress_) onKeyPress_(this, key);
}

void TWinControl::DoEnter()
{
    if (onEnter_) onEnter_(this);
}

void TWinControl::DoExit()
{
    if (onExit_) onExit_(this);
}

void TWinControl::WMSetFocus(TMessage&)
{
    // The form's active control is set first, then the focus change is announced, and CM_ENTER
    // comes last, so OnEnter already sees the new ActiveControl.
    TCustomForm* form = GetParentForm(this);
    if (form && form != this) {
        form->SetActiveControl(this);
        // Every control of the form learns which one has the focus now.
        form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<intptr>(this));
    }
    // The announcement runs code of other controls, which may have freed this one.
    if (tvforms::IsLive(this)) Perform(CM_ENTER, 0, 0);
}

void TWinControl::WMKillFocus(TMessage&) { Perform(CM_EXIT, 0, 0); }
