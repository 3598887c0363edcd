// Test helpers: offscreen rendering and input through the platform's event path.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QBackingStore>
#include <QEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QTextDocument>
#include <QToolTip>
#include <QWheelEvent>

#include "platform/forms/Forms.h"
#include "platform/forms/Forms_p.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext_p.h"
#include "platform/rtl/Tick.h"

namespace testkit {

namespace {

// Compares byte by byte after lowering ASCII case, so "OKButton" finds "okbutton"; names of
// different length fail at once. The casts keep bytes above 0x7F from reaching tolower as negative
// values, which it does not accept.
bool SameNameAscii(const String& a, const String& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The widget that receives a control's input and the control's client (0, 0) in it.
QWidget* InputWidget(TControl& control, QPoint& origin)
{
    // A windowed control has its own widget, which exists only after HandleNeeded. Its client area
    // starts inside the frame, so margins of 2 give an origin of (2, 2).
    if (auto* w = dynamic_cast<TWinControl*>(&control)) {
        w->HandleNeeded();
        TRect m = w->GetClientMargins();
        origin = QPoint(m.Left, m.Top);
        return w->Host()->widget;
    }
    TWinControl* parent = control.Parent();
    // Without a parent there is no widget that could take the input, so the caller gets an error
    // and no event is sent.
    if (!parent) throw EInvalidOperation("Control " + control.Name() + " has no parent window");
    parent->HandleNeeded();
    TRect m = parent->GetClientMargins();
    // A windowless control lives in its parent's client area: parent margins of 2 and a Left of 10
    // put its client x = 0 at widget x = 12.
    origin = QPoint(m.Left + control.Left(), m.Top + control.Top());
    return parent->Host()->widget;
}

// Turns a client point into a widget point and says, through widget, which widget must receive the
// event. The mouse helpers go through here, so that they agree on frames, viewports and the
// default point.
QPoint Where(TControl& control, int x, int y, QWidget*& widget)
{
    QPoint origin;
    widget = InputWidget(control, origin);
    // A scrolling view takes the pointer in its viewport, inside its frame.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget); area && dynamic_cast<TWinControl*>(&control)) {
        // The origin was measured in the outer widget, so the viewport's own offset comes off: an
        // origin of (2, 2) with the viewport at (2, 2) becomes (0, 0).
        origin -= area->viewport()->pos();
        widget = area->viewport();
    }
    // Each axis is tested by itself, so a caller may fix one and leave the other centred. Centre
    // lies far outside real coordinates, which leaves small negative values free to mean points in
    // the frame.
    if (x == Centre) x = control.ClientWidth() / 2;
    if (y == Centre) y = control.ClientHeight() / 2;
    return origin + QPoint(x, y);
}

Qt::MouseButton QtButton(TMouseButton b)
{
    // Whatever is neither right nor middle goes out as the left button.
    return b == mbRight ? Qt::RightButton : b == mbMiddle ? Qt::MiddleButton : Qt::LeftButton;
}

Qt::KeyboardModifiers QtMods(TShiftState s)
{
    // Only the keyboard part of the shift state is carried over; held mouse buttons travel in a
    // separate argument of the events.
    Qt::KeyboardModifiers m;
    if (s.Contains(ssShift)) m |= Qt::ShiftModifier;
    if (s.Contains(ssCtrl)) m |= Qt::ControlModifier;
    if (s.Contains(ssAlt)) m |= Qt::AltModifier;
    return m;
}

void SendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods)
{
    // sendEvent is synchronous: the control's handlers have run when it returns, and w may have
    // been destroyed by one of them. Callers that use w again must guard it.
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, mods);
    QApplication::sendEvent(w, &e);
}

QImage Grab(TControl& control)
{
    tvforms::EnsureApp();
    QPoint origin;
    QWidget* w = InputWidget(control, origin);
    QImage full = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A windowed control is returned with its frame, so client (0, 0) is not the picture's corner.
    // A windowless one is cut out of its parent's picture and starts at its own corner. PixelAt
    // depends on this difference.
    if (dynamic_cast<TWinControl*>(&control)) return full;
    return full.copy(origin.x(), origin.y(), control.Width(), control.Height());
}

}  // namespace

bool RenderToPng(TControl& control, const String& fileName)
{
    return Grab(control).save(QString::fromStdString(fileName), "PNG");
}

void RenderToBitmap(TControl& control, TBitmap& bitmap)
{
    SetBitmapImage(bitmap, Grab(control).convertToFormat(QImage::Format_RGB888));
}

void ShownToBitmap(TWinControl& control, TBitmap& bitmap)
{
    tvforms::EnsureApp();
    QPoint origin;
    QWidget* window = InputWidget(control, origin)->window();
    QBackingStore* store = window->backingStore();
    // A window may have no backing store yet, and its paint device need not be an image. The type
    // check is what makes the cast to QImage below valid.
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) throw EInvalidOperation("The window has no picture to read");
    // The origin is not used: the picture covers the whole top-level window, even when control is
    // only a child in it.
    SetBitmapImage(bitmap, static_cast<QImage*>(device)->convertToFormat(QImage::Format_RGB888));
}

TColor PixelAt(TControl& control, int x, int y)
{
    QImage img = Grab(control);
    QPoint p(x, y);
    // Grab's picture of a windowed control begins at the frame, so the client point is moved in by
    // the margins; a windowless control's picture needs no shift.
    if (auto* w = dynamic_cast<TWinControl*>(&control)) {
        TRect m = w->GetClientMargins();
        p += QPoint(m.Left, m.Top);
    }
    // Checked after the shift, so a point in the right or bottom frame can still be read, while
    // one beyond the picture raises an error.
    if (!img.valid(p)) throw EInvalidOperation("Pixel outside the control");
    return FromQColor(img.pixelColor(p));
}

TControl& FindControl(TComponent& root, const String& name)
{
    // All direct components are tried before any subtree, so a control of root itself wins over
    // one of the same name nested deeper.
    for (int i = 0; i < root.ComponentCount(); ++i) {
        TComponent* c = root.Components(i);
        if (auto* ctl = dynamic_cast<TControl*>(c); ctl && SameNameAscii(c->Name(), name)) return *ctl;
    }
    for (int i = 0; i < root.ComponentCount(); ++i) {
        TComponent* c = root.Components(i);
        // Skipping components that own nothing spares an exception thrown and caught for each of
        // them.
        if (c->ComponentCount() == 0) continue;
        // A nested search reports a miss by throwing. Here that only means going on to the next
        // subtree; the error leaves this call once every subtree has failed.
        try {
            return FindControl(*c, name);
        } catch (const EComponentError&) {
        }
    }
    throw EComponentError("Control " + name + " not found");
}

void MouseDown(TControl& control, TMouseButton button, int x, int y, TShiftState shift)
{
    QWidget* w;
    QPoint p = Where(control, x, y, w);
    // By Qt's convention the pressed button is already among the held buttons in a press, and no
    // longer among them in the release that MouseUp sends.
    SendMouse(w, QEvent::MouseButtonPress, p, QtButton(button), QtButton(button), QtMods(shift));
}

void MouseUp(TControl& control, TMouseButton button, int x, int y, TShiftState shift)
{
    QWidget* w;
    QPoint p = Where(control, x, y, w);
    SendMouse(w, QEvent::MouseButtonRelease, p, QtButton(button), Qt::NoButton, QtMods(shift));
}

void MouseMove(TControl& control, int x, int y, TShiftState shift)
{
    QWidget* w;
    QPoint p = Where(control, x, y, w);
    // A move has no button of its own; a drag is recognised by the held buttons, taken here from
    // ssLeft and ssRight.
    Qt::MouseButtons buttons;
    if (shift.Contains(ssLeft)) buttons |= Qt::LeftButton;
    if (shift.Contains(ssRight)) buttons |= Qt::RightButton;
    SendMouse(w, QEvent::MouseMove, p, Qt::NoButton, buttons, QtMods(shift));
}

bool MouseWheel(TControl& control, int delta, int x, int y, TShiftState shift)
{
    QWidget* w;
    QPoint p = Where(control, x, y, w);
    Qt::MouseButtons buttons;
    if (shift.Contains(ssLeft)) buttons |= Qt::LeftButton;
    if (shift.Contains(ssRight)) buttons |= Qt::RightButton;
    QWheelEvent e(QPointF(p), QPointF(w->mapToGlobal(p)), QPoint(), QPoint(0, delta), buttons, QtMods(shift),
                  Qt::NoScrollPhase, false);
    // Qt events start out accepted. Clearing the flag first makes the answer show what the
    // receivers did with the turn.
    e.setAccepted(false);
    QApplication::sendEvent(w, &e);
    return e.isAccepted();
}

void Click(TControl& control, int x, int y)
{
    QWidget* w;
    QPoint p = Where(control, x, y, w);
    // A handler of the press may destroy the widget, for instance by closing its form. The guard
    // then turns null and the release is not sent to freed memory.
    QPointer<QWidget> guard(w);
    SendMouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, {});
    if (guard) SendMouse(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, {});
}

void PostClick(TControl& control, int x, int y)
{
    QWidget* w;
    QPoint p = Where(control, x, y, w);
    QPoint g = w->mapToGlobal(p);
    // The event queue takes ownership, so these events must come from the heap, unlike the stack
    // events of Click. No guard is needed, since Qt drops the pending events of a destroyed
    // receiver.
    QApplication::postEvent(
        w, new QMouseEvent(QEvent::MouseButtonPress, QPointF(p), QPointF(g), Qt::LeftButton, Qt::LeftButton, {}));
    QApplication::postEvent(
        w, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(p), QPointF(g), Qt::LeftButton, Qt::NoButton, {}));
}

void DblClick(TControl& control, int x, int y)
{
    QWidget* w;
    QPoint p = Where(control, x, y, w);
    QPointer<QWidget> guard(w);
    SendMouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, {});
    if (guard) SendMouse(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, {});
    // The second press of a double click arrives as a double-click event in place of a press,
    // followed by a release of its own. Each step checks that the widget has survived the one
    // before.
    if (guard) SendMouse(w, QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton, {});
    if (guard) SendMouse(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, {});
}

void Click(TComponent& root, const String& name) { Click(FindControl(root, name)); }

namespace {
void SendKey(QWidget* w, int key, Qt::KeyboardModifiers mods, const QString& text)
{
    // The key press may close the window, so the release is sent only while the widget still
    // exists.
    QPointer<QWidget> guard(w);
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    if (!guard) return;
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}
}  // namespace

void KeyPress(TWinControl& control, Word key, TShiftState shift)
{
    control.HandleNeeded();
    QWidget* w = control.Host()->widget;
    // The text is what the key would type. Letter codes are capitals, so without Shift 'A' (65)
    // becomes 65 - 65 + 97, an 'a'. Keys not listed, such as the arrows, keep an empty text.
    QString text;
    if (key >= 'A' && key <= 'Z')
        text = QString(QChar(shift.Contains(ssShift) ? key : key - 'A' + 'a'));
    else if ((key >= '0' && key <= '9') || key == VK_SPACE)
        text = QString(QChar(key));
    else if (key == VK_RETURN)
        text = QStringLiteral("\r");
    else if (key == VK_BACK)
        text = QStringLiteral("\b");
    else if (key == VK_ESCAPE)
        text = QString(QChar(0x1B));
    else if (key == VK_TAB)
        text = QStringLiteral("\t");
    // With Ctrl held the key is a command and types no character.
    if (shift.Contains(ssCtrl)) text.clear();
    SendKey(w, tvforms::VKToQtKey(key), QtMods(shift), text);
}

void TypeText(TWinControl& control, const String& text)
{
    control.HandleNeeded();
    QWidget* w = control.Host()->widget;
    // The string is decoded from UTF-8 and sent one UTF-16 unit at a time, so a character beyond
    // the basic plane goes out as two key events.
    for (QChar ch : QString::fromStdString(text)) {
        // Characters without a key code below still arrive, because the text of the event carries
        // them.
        int key = Qt::Key_unknown;
        Qt::KeyboardModifiers mods;
        if (ch.isLetter() && ch.unicode() < 0x80) {
            // Both cases share one key code: 'c' is raised to 'C' and lies 2 after Key_A, which is
            // Key_C. Shift tells a capital apart.
            key = Qt::Key_A + (ch.toUpper().unicode() - 'A');
            if (ch.isUpper()) mods |= Qt::ShiftModifier;
        } else if (ch.isDigit() && ch.unicode() < 0x80) {
            key = Qt::Key_0 + (ch.unicode() - '0');
        } else if (ch == QLatin1Char(' ')) {
            key = Qt::Key_Space;
        } else if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            key = Qt::Key_Return;
        } else if (ch == QLatin1Char('-')) {
            key = Qt::Key_Minus;
        } else if (ch == QLatin1Char('.')) {
            key = Qt::Key_Period;
        }
        // A line feed is typed as a carriage return, the same text that KeyPress gives for
        // VK_RETURN.
        SendKey(w, key, mods, QString(ch == QLatin1Char('\n') ? QLatin1Char('\r') : ch));
    }
}

void TypeText(TComponent& root, const String& name, const String& text)
{
    auto* w = dynamic_cast<TWinControl*>(&FindControl(root, name));
    // Only windowed controls have a widget to send keys to, so a windowless one of that name is an
    // error.
    if (!w) throw EInvalidOperation("Control " + name + " takes no keys");
    TypeText(*w, text);
}

void MouseEnter(TControl& control)
{
    // A windowless control has no widget that could be entered; a move over its area in the
    // parent's widget stands for the pointer's arrival.
    if (!dynamic_cast<TWinControl*>(&control)) {
        MouseMove(control, control.Width() / 2, control.Height() / 2);
        return;
    }
    QWidget* w;
    QPoint at = Where(control, Centre, Centre, w);
    QEnterEvent e{QPointF(at), QPointF(at), QPointF(w->mapToGlobal(at))};
    QApplication::sendEvent(w, &e);
}

void MouseLeave(TControl& control)
{
    QPoint origin;
    QWidget* w = InputWidget(control, origin);
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

void Pump(unsigned ms)
{
    // The last pass comes after the time is up, so that what fell due within it has run however
    // long the machine kept the loop from running.
    const Cardinal start = GetTickCount();
    for (bool last = false; !last;) {
        // The clock is read before the messages run, which makes the pass after the deadline the
        // last one. With ms = 0 the first test already holds, so exactly one pass runs.
        last = TicksSince(start, GetTickCount()) >= ms;
        Application->ProcessMessages();
    }
}

String HintAt(TControl& control, int x, int y)
{
    // The last tooltip fades out first.
    QToolTip::hideText();
    // The wait is capped at two seconds, so a tooltip that never goes away cannot hang the caller.
    const Cardinal start = GetTickCount();
    while (QToolTip::isVisible() && TicksSince(start, GetTickCount()) < 2000) Pump(10);
    // The pointer is moved there first, so that the control has seen it arrive before the tooltip
    // is asked for.
    MouseMove(control, x, y);
    // What the platform sends once the pointer has rested (it does so for real input only).
    QWidget* w;
    const QPoint p = Where(control, x, y, w);
    QHelpEvent rest(QEvent::ToolTip, p, w->mapToGlobal(p));
    QApplication::sendEvent(w, &rest);
    if (!QToolTip::isVisible()) return {};
    const QString shown = QToolTip::text();
    // Rich text would return its markup, so it is laid out in a document and read back as plain
    // text.
    if (!Qt::mightBeRichText(shown)) return shown.toStdString();
    QTextDocument text;
    text.setHtml(shown);
    return text.toPlainText().toStdString();
}

void ResizeWindow(TCustomForm& form, int clientWidth, int clientHeight)
{
    if (!form.Host() || !form.Host()->widget || !form.Host()->widget->isVisible())
        throw EInvalidOperation("Form " + form.Name() + " has no window on the screen");
    form.Host()->widget->resize(clientWidth, clientHeight);
    Pump();
}

TBorderIcons WindowButtons(TCustomForm& form)
{
    // Makes the window if there is none yet. The flags tell what was requested, whatever the
    // window manager then shows.
    form.HandleNeeded();
    const Qt::WindowFlags flags = form.Host()->widget->windowFlags();
    TBorderIcons icons;
    if (flags & Qt::WindowSystemMenuHint) icons += biSystemMenu;
    if (flags & Qt::WindowMinimizeButtonHint) icons += biMinimize;
    if (flags & Qt::WindowMaximizeButtonHint) icons += biMaximize;
    if (flags & Qt::WindowContextHelpButtonHint) icons += biHelp;
    return icons;
}

// A window's pass starts with the update request the platform sends it.
struct PaintPassCounter::Impl : QObject {
    int passes = 0;
    bool eventFilter(QObject* target, QEvent* event) override
    {
        // The filter sits on the application and sees the events of every object. The widget test
        // must come before the cast, and only top-level widgets count, so child widgets add
        // nothing.
        if (event->type() == QEvent::UpdateRequest && target->isWidgetType() &&
            static_cast<QWidget*>(target)->isWindow())
            ++passes;
        // False lets the event go on to its target; true would swallow the paint pass being
        // counted.
        return false;
    }
};

PaintPassCounter::PaintPassCounter() : impl_(std::make_unique<Impl>())
{
    tvforms::EnsureApp().installEventFilter(impl_.get());
}

// Needs the application object, which must therefore outlive the counter.
PaintPassCounter::~PaintPassCounter() { QCoreApplication::instance()->removeEventFilter(impl_.get()); }

int PaintPassCounter::Passes() const { return impl_->passes; }

struct PaintsHeld::Impl {
    QPointer<QWidget> window;  // held by this, and not yet destroyed
};

PaintsHeld::PaintsHeld(TWinControl& control) : impl_(std::make_unique<Impl>())
{
    // Windows made or shown meanwhile under this one take its state (the platform's rule).
    QWidget* w = control.Host() && control.Host()->widget ? control.Host()->widget->window() : nullptr;
    // When updates are already off, this object takes no hold. With nested holds only the one that
    // switched them off switches them on again, so an inner release does not end the outer hold.
    if (!w || !w->updatesEnabled()) return;
    w->setUpdatesEnabled(false);
    impl_->window = w;
}

PaintsHeld::~PaintsHeld()
{
    // The pointer is null when nothing was held or the window has been destroyed meanwhile;
    // otherwise enabling updates makes Qt repaint the window.
    if (impl_->window) impl_->window->setUpdatesEnabled(true);
}

}  // namespace testkit
