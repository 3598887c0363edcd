// Host windows: painting of controls on the platform's widgets and routing of its input events.
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>
#include <QWheelEvent>

#include "platform/forms/Forms.h"
#include "platform/forms/Forms_p.h"
#include "platform/forms/PaintOpaque.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext_p.h"

namespace tvforms {

// While this is above zero, ~THostWindow hides its widget and leaves the deletion to the event
// loop instead of deleting at once.
int dispatchDepth = 0;

// The default and cancel buttons of a form answer Return and Escape (Buttons.cpp).
bool DialogKey(TWinControl* control, Word vk);

// Letters, digits and function keys map by their distance from the first of their run, so
// Qt::Key_C gives 'A' + 2 = 'C'. A result of 0 means the key has no code here: RouteKeyDown then
// sends no key-down message and RouteKeyUp sends nothing.
Word QtKeyToVK(int k)
{
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<Word>('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<Word>('0' + (k - Qt::Key_0));
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return static_cast<Word>(VK_F1 + (k - Qt::Key_F1));
    switch (k) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    // Backtab is what Qt reports for Shift+Tab; both become VK_TAB, and the Shift state has to
    // tell them apart.
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    // These three codes must stay in step with the same three cases in VKToQtKey.
    case Qt::Key_Minus: return 0xBD;
    case Qt::Key_Period: return 0xBE;
    case Qt::Key_Comma: return 0xBC;
    default: return 0;
    }
}

// Inverse of QtKeyToVK, except that keys merged there come back as one: Enter returns as
// Key_Return and Backtab as Key_Tab. Codes without a counterpart give Key_unknown, not 0.
int VKToQtKey(Word vk)
{
    if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + (vk - 'A');
    if (vk >= '0' && vk <= '9') return Qt::Key_0 + (vk - '0');
    // The upper bound is exclusive: VK_F1 + 23 is the last code taken and gives Key_F24.
    if (vk >= VK_F1 && vk < VK_F1 + 24) return Qt::Key_F1 + (vk - VK_F1);
    switch (vk) {
    case VK_BACK: return Qt::Key_Backspace;
    case VK_TAB: return Qt::Key_Tab;
    case VK_RETURN: return Qt::Key_Return;
    case VK_SHIFT: return Qt::Key_Shift;
    case VK_CONTROL: return Qt::Key_Control;
    case VK_MENU: return Qt::Key_Alt;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_SPACE: return Qt::Key_Space;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_END: return Qt::Key_End;
    case VK_HOME: return Qt::Key_Home;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    case 0xBD: return Qt::Key_Minus;
    case 0xBE: return Qt::Key_Period;
    case 0xBC: return Qt::Key_Comma;
    default: return Qt::Key_unknown;
    }
}

TShiftState ShiftFromQt(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons)
{
    TShiftState s;
    if (mods & Qt::ShiftModifier) s += ssShift;
    if (mods & Qt::ControlModifier) s += ssCtrl;
    if (mods & Qt::AltModifier) s += ssAlt;
    if (buttons & Qt::LeftButton) s += ssLeft;
    if (buttons & Qt::RightButton) s += ssRight;
    if (buttons & Qt::MiddleButton) s += ssMiddle;
    return s;
}

// The mouse key flags have no bit for Alt, so Alt is lost here, while ShiftFromQt keeps it.
intptr MouseKeysFromQt(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons)
{
    intptr k = 0;
    if (mods & Qt::ShiftModifier) k |= MK_SHIFT;
    if (mods & Qt::ControlModifier) k |= MK_CONTROL;
    if (buttons & Qt::LeftButton) k |= MK_LBUTTON;
    if (buttons & Qt::RightButton) k |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) k |= MK_MBUTTON;
    return k;
}

QCursor CursorOf(TCursor cursor)
{
    // The screen's cursor handle is really a pointer to a QCursor. The cursor is returned by
    // value, and a null handle gives the arrow.
    auto* c = reinterpret_cast<QCursor*>(Screen->Cursors(cursor));
    return c ? *c : QCursor(Qt::ArrowCursor);
}

void SyncHintAndCursor(TWinControl* c)
{
    THostWindow* host = c->Host();
    if (!host || !host->widget) return;
    // An empty string removes a tooltip set earlier, so switching ShowHint off takes effect here
    // too.
    host->widget->setToolTip(c->ShowHint() ? QString::fromStdString(c->Hint()) : QString());
    // Unsetting lets the widget take its parent's cursor again, which setting an arrow would
    // prevent.
    if (c->Cursor() == crDefault)
        host->widget->unsetCursor();
    else
        host->widget->setCursor(CursorOf(c->Cursor()));
}

// Paints in three steps: the frame in window coordinates, then the background and the content in
// client coordinates. The DC is changed directly beside the canvas, so a Refresh follows each such
// change before the canvas is used again.
void PaintWhole(TWinControl* c, TCanvas& canvas)
{
    HDC dc = canvas.Handle();
    TRect m = c->GetClientMargins();
    if (m.Left || m.Top || m.Right || m.Bottom) {
        // The message carries the TCanvas pointer in WParam, not a device context handle; the
        // erase and paint messages below do the same.
        c->Perform(WM_NCPAINT, reinterpret_cast<intptr>(&canvas), 0);
        canvas.Refresh();
    }
    int saved = dc->SaveDC();
    // With margins of 2 on each side, client point 0, 0 now lands on window point 2, 2. The clip
    // below is given in client coordinates, so it must come after the shift; it keeps the content
    // off the frame.
    dc->OffsetViewportOrg(m.Left, m.Top);
    TRect cr = c->ClientRect();
    dc->IntersectClipRect(0, 0, cr.Width(), cr.Height());
    canvas.Refresh();
    {
        // The background under a windowless child that covers its bounds would be painted over.
        const int beforeErase = dc->SaveDC();
        for (int i = 0; i < c->ControlCount(); ++i) {
            TControl* child = c->Controls(i);
            if (child->Visible() && !dynamic_cast<TWinControl*>(child) && PaintsOpaque(*child)) {
                const TRect b = child->BoundsRect();
                dc->ExcludeClipRect(b.Left, b.Top, b.Right, b.Bottom);
            }
        }
        canvas.Refresh();
        c->Perform(WM_ERASEBKGND, reinterpret_cast<intptr>(&canvas), 0);
        // The exclusions may last only for the erase. Left in place, they would also keep the
        // covered children from being drawn during WM_PAINT.
        dc->RestoreDC(beforeErase);
    }
    canvas.Refresh();
    c->Perform(WM_PAINT, reinterpret_cast<intptr>(&canvas), 0);
    dc->RestoreDC(saved);
    canvas.Refresh();
}

void PaintControl(TWinControl* c, QWidget* widget, QPainter& painter, const QRegion& area)
{
    // Without antialiasing, lines land on whole pixels instead of being smeared over two.
    painter.setRenderHint(QPainter::Antialiasing, false);
    auto dc = CreatePainterDC(painter, widget->size());
    if (area.rectCount() > 1) {
        // Parts far apart (two needles) clip to the parts: what lies between them is left alone.
        TRegion clip;
        for (const QRect& r : area) {
            // QRect's right and bottom name the last pixel inside, while TRect's are exclusive,
            // hence the + 1: a rectangle 10 wide at 0 has right() == 9 and becomes 0 to 10.
            const TRegion part = TRegion::FromRect(Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
            clip.Combine(clip, part, RGN_OR);
        }
        dc->ExtSelectClipRgn(&clip, RGN_AND);
    } else if (const QRect box = area.boundingRect(); box != widget->rect()) {
        dc->IntersectClipRect(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
    }
    TControlCanvas canvas;
    canvas.SetHandle(dc.get());
    Guard(c, [&] { PaintWhole(c, canvas); });
    // The canvas only borrows the handle that dc owns, so it lets go before both leave scope.
    canvas.SetHandle(nullptr);
}

namespace {

// Down, up and double-click have consecutive numbers for each button, with the right button's
// three after the left's and the middle's after those. A right release is therefore WM_LBUTTONUP +
// 3, which is WM_RBUTTONUP.
Cardinal ClientMessage(Qt::MouseButton b, MouseKind kind)
{
    int base = b == Qt::RightButton ? 3 : b == Qt::MiddleButton ? 6 : 0;
    switch (kind) {
    case MouseKind::Press: return WM_LBUTTONDOWN + static_cast<Cardinal>(base);
    case MouseKind::Release: return WM_LBUTTONUP + static_cast<Cardinal>(base);
    case MouseKind::DoubleClick: return WM_LBUTTONDBLCLK + static_cast<Cardinal>(base);
    case MouseKind::Move: return WM_MOUSEMOVE;
    }
    return WM_MOUSEMOVE;
}

Cardinal FrameMessage(Qt::MouseButton b, MouseKind kind)
{
    if (kind == MouseKind::Move) return WM_NCMOUSEMOVE;
    // The frame messages are numbered in the same order as the client ones, so moving the base is
    // enough: WM_RBUTTONDOWN lies 3 above WM_LBUTTONDOWN and gives WM_NCLBUTTONDOWN + 3,
    // WM_NCRBUTTONDOWN.
    return ClientMessage(b, kind) - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN;
}

// Moves the "control under the pointer" of a host, sending leave and enter notifications.
void SetMouseControl(THostWindow* host, TControl* under)
{
    if (host->mouseControl == under) return;
    TControl* old = host->mouseControl;
    // Stored before the notifications go out, so a handler that leads back here with the same
    // control returns at the first test.
    host->mouseControl = under;
    if (host->widget) {
        // With nothing under the pointer, or a child whose cursor is crDefault, the host control's
        // own cursor applies.
        TControl* owner = under ? under : host->control;
        if (owner && owner != host->control && owner->Cursor() != crDefault)
            host->widget->setCursor(CursorOf(owner->Cursor()));
        else
            SyncHintAndCursor(host->control);
    }
    // Handlers may destroy controls: old may be gone already, and the leave handler may take under
    // with it, so each is checked just before its call. The host is not touched from here on,
    // since it may go too.
    if (old && IsLive(old)) Guard(old, [&] { old->Perform(CM_MOUSELEAVE, 0, 0); });
    if (under && IsLive(under)) Guard(under, [&] { under->Perform(CM_MOUSEENTER, 0, 0); });
}

// Over a sizing hit code the pointer shows which way the edge moves; elsewhere the control's own.
void ShowFrameCursor(THostWindow* host, intptr hitCode)
{
    if (!host->widget) return;
    switch (hitCode) {
    case HTLEFT:
    case HTRIGHT: host->widget->setCursor(Qt::SizeHorCursor); break;
    case HTTOP:
    case HTBOTTOM: host->widget->setCursor(Qt::SizeVerCursor); break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: host->widget->setCursor(Qt::SizeFDiagCursor); break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: host->widget->setCursor(Qt::SizeBDiagCursor); break;
    default:
        // Restoring only after a sizing shape was shown matters: done on each move, it would
        // replace the cursor that SetMouseControl set for a child.
        if (host->sizingCursor) SyncHintAndCursor(host->control);
        host->sizingCursor = false;
        return;
    }
    host->sizingCursor = true;
}

// Falls back to c itself, so callers get a target even over empty client area.
TControl* ControlUnder(TWinControl* c, TPoint client)
{
    TControl* child = c->ControlAtPos(client, false, false);
    return child ? child : c;
}

// A point of a control's client area in the client area of one of its parents.
TPoint ClientToAncestor(const TControl* control, const TControl* ancestor, TPoint p)
{
    // A windowed control's client area starts inside its margins, so these are added before its
    // position. A point 0, 0 in a label at 10, 20, on a panel with margins of 2 at 100, 50,
    // becomes 112, 72 in the panel's parent. If ancestor is not among the parents, the sum runs up
    // to the topmost control.
    for (; control && control != ancestor; control = control->Parent()) {
        if (auto* w = dynamic_cast<const TWinControl*>(control)) {
            const TRect m = w->GetClientMargins();
            p.X += m.Left;
            p.Y += m.Top;
        }
        p.X += control->Left();
        p.Y += control->Top();
    }
    return p;
}

// A control counts as within itself.
bool IsWithin(const TControl* control, const TControl* ancestor)
{
    for (; control; control = control->Parent())
        if (control == ancestor) return true;
    return false;
}

// As the class library finds a hint: the nearest control from the one under the pointer up that
// shows hints, the nearest hint from there up (its part before '|'), then CM_HINTSHOW to it. A
// control under the pointer that shows no hints is asked too, so that it may offer a text of its
// own (a status panel's).
THintInfo HintFor(TControl* under, TPoint pos)
{
    THintInfo info;
    // An empty HintStr tells RouteHint to show nothing.
    if (!Application->ShowHint()) return info;
    TControl* control = under;
    while (control && !control->ShowHint()) control = control->Parent();
    if (control) {
        for (TControl* c = control; c; c = c->Parent())
            if (!c->Hint().empty()) {
                // "Save|Saves the file" gives "Save"; without a '|' find returns npos and substr
                // keeps the whole text.
                info.HintStr = c->Hint().substr(0, c->Hint().find('|'));
                break;
            }
    } else {
        control = under;
    }
    info.HintControl = control;
    info.CursorPos = pos;
    // The position came in relative to the control under the pointer, but the handler of
    // CM_HINTSHOW expects it in the client area of the control that is asked.
    if (control != under) {
        const TPoint inControl = ClientToAncestor(under, control, TPoint{0, 0});
        info.CursorPos = TPoint{pos.X + inControl.X, pos.Y + inControl.Y};
    }
    info.CursorRect = control->ClientRect();
    info.HideTimeout = Application->HintHidePause();
    // The handler works on info itself and can change its text, rectangle or timeout; a nonzero
    // result forbids the hint.
    if (control->Perform(CM_HINTSHOW, 0, reinterpret_cast<intptr>(&info)) != 0) info.HintStr.clear();
    return info;
}

// Pairs of CR and LF are replaced before single CRs, otherwise each pair would become two line
// breaks. Text that Qt would take for rich text is escaped, so a hint such as "<b>" shows its
// characters, and its spaces and line breaks are kept.
QString HintText(const String& hint)
{
    QString text = QString::fromStdString(hint);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpacePre) : text;
}

}  // namespace

void RouteHint(TWinControl* c, QWidget* widget, QHelpEvent* e)
{
    const TRect m = c->GetClientMargins();
    const TPoint client{e->pos().x() - m.Left, e->pos().y() - m.Top};
    TControl* child = c->ControlAtPos(client, true, false);
    TControl* under = child ? child : c;
    // ControlAtPos works in c's client area, while the hint code wants the position relative to
    // the child it found.
    const TPoint pos = child ? TPoint{client.X - child->Left(), client.Y - child->Top()} : client;
    THintInfo info;
    Guard(c, [&] { info = HintFor(under, pos); });
    // The hint handlers may have destroyed c, so this is checked before c is used again below.
    if (info.HintStr.empty() || !IsLive(c)) {
        QToolTip::hideText();
        e->ignore();
        return;
    }
    // The tooltip goes when the pointer leaves the hint's rectangle (the whole window when the
    // hint is a parent's beyond it).
    QRect area = widget->rect();
    if (IsWithin(info.HintControl, c)) {
        const TPoint topLeft = ClientToAncestor(info.HintControl, c, info.CursorRect.TopLeft());
        // ClientToAncestor ends in c's client area; the margins turn that into widget coordinates,
        // which showText expects.
        area = QRect(topLeft.X + m.Left, topLeft.Y + m.Top, info.CursorRect.Width(), info.CursorRect.Height());
    }
    QToolTip::showText(e->globalPos(), HintText(info.HintStr), widget, area, info.HideTimeout);
}

// Turns one Qt mouse event into a frame or a client message. A press decides where later events
// go: ncCapture keeps them on the frame, pressControl on the pressed control, until the release
// clears it. Without either, a captured child comes first, then whatever lies under the pointer.
void RouteMouse(TWinControl* c, QWidget* widget, QMouseEvent* e, MouseKind kind)
{
    THostWindow* host = c->Host();
    if (!host) return;
    QPoint pos = e->position().toPoint();
    QPoint global = widget->mapToGlobal(pos);
    TRect m = c->GetClientMargins();
    TPoint client{pos.x() - m.Left, pos.y() - m.Top};
    intptr keys = MouseKeysFromQt(e->modifiers(), e->buttons());
    // Hit tests and frame messages take screen coordinates; client messages take those of their
    // target.
    intptr screen = MakeLParam(global.x(), global.y());
    Qt::MouseButton button = e->button();

    auto frame = [&] {
        // The hit code is asked for anew on each event because the frame message carries it, and
        // the handler asked may destroy c.
        intptr ht = c->Perform(WM_NCHITTEST, 0, screen);
        if (!IsLive(c)) return;
        c->Perform(FrameMessage(button, kind), ht, screen);
    };
    auto send = [&](TControl* target) {
        TPoint p = client;
        // The target is c or one of its direct children, so one subtraction is enough. During a
        // drag the result can be negative: pointer at 5, 5 and child at 20, 10 give -15, -5.
        if (target != c) {
            p.X -= target->Left();
            p.Y -= target->Top();
        }
        target->Perform(ClientMessage(button, kind), keys, MakeLParam(p.X, p.Y));
    };

    Guard(c, [&] {
        switch (kind) {
        case MouseKind::Press:
        case MouseKind::DoubleClick: {
            if (c->Perform(WM_NCHITTEST, 0, screen) != HTCLIENT) {
                host->ncCapture = true;
                if (IsLive(c)) frame();
                return;
            }
            TControl* target = ControlUnder(c, client);
            // Set before the message goes out, so moves routed while the handler runs already
            // reach the pressed control.
            host->pressControl = target;
            send(target);
            return;
        }
        case MouseKind::Move: {
            // A drag begun on the frame stays there, even when the pointer crosses the client
            // area.
            if (host->ncCapture) {
                frame();
                return;
            }
            if (host->pressControl) {
                send(host->pressControl);
                return;
            }
            if (TControl* cap = GetCaptureControl(); cap && cap != c && cap->Parent() == c) {
                send(cap);
                return;
            }
            if (const intptr ht = c->Perform(WM_NCHITTEST, 0, screen); ht != HTCLIENT) {
                if (!IsLive(c)) return;
                ShowFrameCursor(host, ht);
                frame();
                return;
            }
            ShowFrameCursor(host, HTCLIENT);
            TControl* target = ControlUnder(c, client);
            SetMouseControl(host, target);
            // The enter and leave handlers may have destroyed either control or given c another
            // host. IsLive(c) must come first, as c->Host() needs a living c.
            if (IsLive(c) && IsLive(target) && c->Host() == host) send(target);
            return;
        }
        case MouseKind::Release: {
            if (host->ncCapture) {
                // Cleared before the message, since its handler may destroy c and the host with
                // it; the same holds for pressControl below.
                host->ncCapture = false;
                frame();
                return;
            }
            TControl* target = host->pressControl ? host->pressControl : c;
            // A child that holds the capture at the time of release takes precedence over the
            // control that was pressed.
            if (TControl* cap = GetCaptureControl(); cap && cap->Parent() == c) target = cap;
            host->pressControl = nullptr;
            send(target);
            return;
        }
        }
    });
}

void RouteWheel(TWinControl* c, QWidget* widget, QWheelEvent* e)
{
    QPoint global = widget->mapToGlobal(e->position().toPoint());
    intptr keys = MouseKeysFromQt(e->modifiers(), e->buttons());
    int delta = e->angleDelta().y();
    // The wheel delta goes into the high word, the key flags into the low one. The step through 16
    // unsigned bits stops the sign from spreading upwards: -120 becomes 0xFF88, then 0xFF880000
    // plus the flags.
    intptr wparam = (static_cast<intptr>(static_cast<std::uint16_t>(static_cast<std::int16_t>(delta))) << 16) | keys;
    intptr handled = 0;
    Guard(c, [&] { handled = c->Perform(WM_MOUSEWHEEL, wparam, MakeLParam(global.x(), global.y())); });
    // An event left unaccepted is passed on by Qt to the parent widget, so a parent can scroll
    // when c does not.
    e->setAccepted(handled != 0);
}

void RouteEnter(TWinControl* c, QPoint pos)
{
    THostWindow* host = c->Host();
    if (!host) return;
    TRect m = c->GetClientMargins();
    // Entering sets the control under the pointer at once, without waiting for a first move.
    SetMouseControl(host, ControlUnder(c, TPoint{pos.x() - m.Left, pos.y() - m.Top}));
}

void RouteLeave(TWinControl* c)
{
    // A null control sends the leave notification alone and brings back the host's cursor.
    if (THostWindow* host = c->Host()) SetMouseControl(host, nullptr);
}

// Offers a key to the control first as a key-down, then as a character, then to the form's default
// and cancel buttons. Returns true when the widget should still handle the key itself; text may
// then hold a replaced character. False means that it was consumed or that c is gone.
bool RouteKeyDown(TWinControl* c, QKeyEvent* e, QString* text)
{
    Word vk = QtKeyToVK(e->key());
    bool alt = e->modifiers() & Qt::AltModifier;
    // Laid out like a key message's LParam: a repeat count of 1, bit 29 for Alt, bit 30 for a key
    // that was already down. A repeating key with Alt gives 0x60000001.
    intptr data = 1 | (alt ? (intptr{1} << 29) : 0) | (e->isAutoRepeat() ? (intptr{1} << 30) : 0);
    bool pass = true;
    Guard(c, [&] {
        if (vk != 0) {
            TMessage m{alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, data, 0};
            c->WndProc(m);
            if (m.Result != 0 || !IsLive(c)) {
                pass = false;
                return;
            }
        }
        // Only the first character is looked at, and only if it is ASCII and Ctrl is up; other
        // text reaches the widget without a WM_CHAR.
        if (!text->isEmpty() && !(e->modifiers() & Qt::ControlModifier)) {
            QChar ch = text->at(0);
            if (ch.unicode() < 0x80) {
                TMessage m{WM_CHAR, static_cast<intptr>(ch.unicode()), data, 0};
                c->WndProc(m);
                if (m.Result != 0 || !IsLive(c)) {
                    pass = false;
                    return;
                }
                // A handler may swap the character by changing WParam, for example 'a' to 'A'; the
                // widget then gets the new one, cut to its low byte.
                if (m.WParam != static_cast<intptr>(ch.unicode()))
                    *text = QString(QChar(static_cast<ushort>(m.WParam & 0xFF)));
            }
        }
        // Reached only if the control left both messages unhandled, so a control can keep Return
        // or Escape for itself.
        if ((vk == VK_RETURN || vk == VK_ESCAPE) && DialogKey(c, vk)) pass = false;
    });
    return pass && IsLive(c);
}

void RouteKeyUp(TWinControl* c, QKeyEvent* e)
{
    Word vk = QtKeyToVK(e->key());
    if (vk == 0) return;
    bool alt = e->modifiers() & Qt::AltModifier;
    // On release, bits 30 and 31 are both set, for a key that was down and is now going up:
    // 0xC0000001 without Alt.
    intptr data = 1 | (alt ? (intptr{1} << 29) : 0) | (intptr{1} << 30) | (intptr{1} << 31);
    Guard(c, [&] { c->Perform(alt ? WM_SYSKEYUP : WM_KEYUP, vk, data); });
}

void RouteFocus(TWinControl* c, bool in)
{
    Guard(c, [&] { c->Perform(in ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0); });
}

}  // namespace tvforms

THostWindow::THostWindow(TWinControl* c, QWidget* w) : control(c), widget(w) {}

THostWindow::~THostWindow()
{
    if (!widget) return;
    // The link is cut first because, with deferred deletion, the widget outlives this object.
    if (auto* link = dynamic_cast<THostLink*>(widget.data())) link->Detach();
    // During a dispatch the widget's own event handler may still be on the stack, and deleting it
    // now would pull it away from under that call.
    if (tvforms::dispatchDepth > 0) {
        widget->hide();
        widget->deleteLater();
    } else {
        delete widget.data();
    }
}

void TControlAccess::DetachHost(TWinControl* c) { c->host_.reset(); }

// ---- hints shown on request ----

void TApplication::ActivateHint(TControl* control, TPoint screenPos)
{
    if (!control || !showHint_) return;
    // Only the control's own hint is used; unlike HintFor, this does not search the parents.
    const String text = control->Hint().substr(0, control->Hint().find('|'));
    activeHint_ = text;
    if (text.empty()) {
        CancelHint();
        return;
    }
    // QToolTip's palette and font are shared by the whole application, so tooltips shown later by
    // RouteHint use them too.
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, ToQColor(hintColor_));
    palette.setColor(QPalette::ToolTipText, ToQColor(Screen->HintFont()->Color()));
    QToolTip::setPalette(palette);
    QToolTip::setFont(ToQFont(*Screen->HintFont()));
    // With no widget and an empty rectangle, the tip is not bound to an area that the pointer
    // could leave.
    QToolTip::showText(QPoint(screenPos.X, screenPos.Y), tvforms::HintText(text), nullptr, QRect(), hintHidePause_);
}

void TApplication::CancelHint()
{
    activeHint_.clear();
    QToolTip::hideText();
}
