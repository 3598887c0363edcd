// TWinControl: children, tab order and focus, alignment and anchors, the host window, painting.
#include <QWidget>
#include <algorithm>
#include <array>
#include <span>

#include "platform/classes/Published.h"
#include "platform/classes/Assign.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Forms_p.h"
#include "platform/forms/PaintOpaque.h"
#include "platform/forms/StandardProps.h"
#include "platform/forms/WinControl.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext_p.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/Region.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/Strings.h"

namespace {

// An empty mask would show the whole window; an empty region hides all of it.
QRegion WindowMask(const TRegion& region)
{
    // The single pixel at (-1, -1) lies outside the widget, so the mask is not empty and yet shows
    // nothing.
    return region.IsEmpty() ? QRegion(-1, -1, 1, 1) : region.impl().rgn;
}

}  // namespace

// ---- TWinControl -------------------------------------------------------------------------------

TV_PUBLISHED(TWinControl)
{
    Prop("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1);
    Prop("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false);
    Prop("DoubleBuffered", &TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered, false);
    Prop("BorderWidth", &TWinControl::BorderWidth, &TWinControl::SetBorderWidth, 0);
    PublishStandardProps(*this);  // adds the focus and key events
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl()
{
    // A docked client points back at its site. The pointer is cleared first, so a client that
    // outlives the site does not follow it into freed memory.
    for (TControl* client : dockClients_) client->hostDockSite_ = nullptr;
    // A constructor that raised skips BeforeDestruction: the children made so far still point here.
    freeChildren();
    TControlAccess::DetachHost(this);
}

// RemoveControl takes the child out of controls_ before Free, so the loop ends and the dying child
// no longer has this parent. The last child, the topmost, goes first. A second call finds the list
// empty and does nothing.
void TWinControl::freeChildren()
{
    // Child controls go with their parent, whoever owns them.
    while (!controls_.empty()) {
        TControl* child = controls_.back();
        RemoveControl(child);
        child->Free();
    }
}

void TWinControl::BeforeDestruction()
{
    // Done here as well as in the destructor: at this point virtual calls made while the children
    // leave still reach the derived class, whereas in ~TWinControl they stop at this class.
    freeChildren();
    TControl::BeforeDestruction();
    TControlAccess::DetachHost(this);
}

TControl* TWinControl::Controls(int index) const
{
    if (index < 0 || index >= ControlCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return controls_[static_cast<size_t>(index)];
}

// Takes a control over from its old parent, enters it in the lists and counts, gives a windowed
// one its host, and then sends the notifications. Null and a control that is already a child are
// ignored, so a repeated call does not change the z-order.
void TWinControl::InsertControl(TControl* control)
{
    if (!control || control->parent_ == this) return;
    if (control->parent_) control->parent_->RemoveControl(control);
    // Windowed controls stay above the windowless ones.
    controls_.push_back(control);
    control->parent_ = this;
    // The whole subtree is added at once. A panel that hears focus changes itself and has three
    // hearers below it adds 4 here and to each ancestor.
    countHearers(hearersIn(*control));
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
        tabList_.push_back(w);
        // A tab order set before there was a parent has waited in pendingTabOrder_. With A, B, C
        // in the list and 1 pending, the control is appended as the fourth and then moved, which
        // gives A, w, B, C.
        if (w->pendingTabOrder_ >= 0) {
            int order = w->pendingTabOrder_;
            w->pendingTabOrder_ = -1;
            w->SetTabOrder(order);
        }
        // The parent's host comes first because the child's widget is placed inside it.
        // HandleNeeded returns at once for a control that already has a host, such as one coming
        // from another parent, so the attach is called explicitly.
        HandleNeeded();
        w->HandleNeeded();
        w->attachToParentHost();
    }
    control->updateAnchorBase();
    if (!control->IsLoading()) {
        if (control->parentColor_) control->Perform(CM_PARENTCOLORCHANGED, 0, 0);
        if (control->parentFont_) control->Perform(CM_PARENTFONTCHANGED, 0, 0);
        if (control->parentShowHint_) control->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    }
    control->ParentChanged();
    if (control->align_ != alNone) Realign();
    control->Invalidate();
    // Comes last, so a handler of CM_SHOWINGCHANGED finds the control already attached, aligned
    // and in its parent's colours and font.
    if (auto* w = dynamic_cast<TWinControl*>(control)) w->updateShowing();
}

// Undoes InsertControl without freeing the control. A control that is not a child of this one is
// ignored, so calling it twice does no harm.
void TWinControl::RemoveControl(TControl* control)
{
    if (!control || control->parent_ != this) return;
    control->Invalidate();
    std::erase(controls_, control);
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
        std::erase(tabList_, w);
        // Qt deletes child widgets with their parent widget, and a widget without a parent is a
        // top-level window. The host is therefore hidden and then detached, so it neither dies
        // with this window nor stays on the screen.
        if (w->host_ && w->host_->widget) {
            w->host_->widget->hide();
            w->host_->widget->setParent(nullptr);
        }
    }
    // The host remembers controls by plain pointer for mouse handling. The removed one may be
    // freed right after this, so it must not stay there.
    if (host_) {
        if (host_->mouseControl == control) host_->mouseControl = nullptr;
        if (host_->pressControl == control) host_->pressControl = nullptr;
    }
    control->parent_ = nullptr;
    countHearers(-hearersIn(*control));
    // anchorChildren passes over a control whose anchor base is not valid. The base taken under
    // this parent means nothing under another, and InsertControl calls updateAnchorBase for the
    // new one.
    control->anchorValid_ = false;
    // A parent on its way out neither notifies the leaving child nor arranges the remaining ones,
    // which are about to go too.
    if (!IsDestroying()) {
        control->ParentChanged();
        if (control->align_ != alNone) Realign();
    }
    if (auto* w = dynamic_cast<TWinControl*>(control)) w->updateShowing();
}

// hearersBelow_ already covers the subtree at any depth, so the answer needs no walk.
// InsertControl adds this number and RemoveControl subtracts it, which keeps the ancestors' counts
// in balance.
int TWinControl::hearersIn(const TControl& control)
{
    const auto* w = dynamic_cast<const TWinControl*>(&control);
    return (control.hearsFocusChanges_ ? 1 : 0) + (w ? w->hearersBelow_ : 0);
}

void TWinControl::countHearers(int delta)
{
    if (delta == 0) return;
    for (TWinControl* w = this; w; w = w->parent_) w->hearersBelow_ += delta;
}

// The walk up starts at control itself, so a control counts as containing itself. Null gives
// false.
bool TWinControl::ContainsControl(const TControl* control) const
{
    for (const TControl* c = control; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

// The list is walked from its end because the last child is the topmost. While designing, hidden
// controls are found too, so they can still be picked.
TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled, bool allowWinControls) const
{
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* c = *it;
        bool windowed = dynamic_cast<TWinControl*>(c) != nullptr;
        if (windowed && !allowWinControls) continue;
        if (!c->Visible() && !c->IsDesigning()) continue;
        if (!allowDisabled && !c->Enabled()) continue;
        if (!PtInRect(c->BoundsRect(), p)) continue;
        // The child gets the point in its own coordinates: (50, 30) over a child at (40, 20)
        // becomes (10, 10). By answering 0 it lets the point fall through to the next control
        // below.
        if (c->Perform(CM_HITTEST, 0, MakeLParam(p.X - c->Left(), p.Y - c->Top())) == 0) continue;
        return c;
    }
    return nullptr;
}

// Looks at direct children and ignores case. If two share a name, the one lower in the z-order is
// returned.
TControl* TWinControl::FindChildControl(const String& name) const
{
    for (TControl* c : controls_)
        if (SameText(c->Name(), name)) return c;
    return nullptr;
}

// With a parent, the tab order is the position in the parent's list and is not stored, so it
// shifts when siblings come, go or move. Without one, it is the value waiting for InsertControl.
int TWinControl::TabOrder() const
{
    if (!Parent()) return pendingTabOrder_;
    const auto& list = Parent()->tabList_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int value)
{
    if (!Parent()) {
        pendingTabOrder_ = value;
        return;
    }
    auto& list = Parent()->tabList_;
    std::erase(list, this);
    // The size is taken after the control has left the list, so a value equal to it means the end.
    // In a list of four, -1 and 9 both become 3, the last place.
    if (value < 0 || value > static_cast<int>(list.size())) value = static_cast<int>(list.size());
    list.insert(list.begin() + value, this);
    // Qt's focus chain follows the tab list.
    QWidget* prev = nullptr;
    // Qt links widgets in pairs, so each host is chained to the one before it. Controls without a
    // host are stepped over and do not break the chain.
    for (TWinControl* w : list) {
        if (!w->host_ || !w->host_->widget) continue;
        if (prev) QWidget::setTabOrder(prev, w->host_->widget);
        prev = w->host_->widget;
    }
}

// The walk includes the control and its ancestors, since one hidden or disabled parent is enough
// to keep the focus away. A control that is on no form cannot take the focus.
bool TWinControl::CanFocus() const
{
    TCustomForm* form = GetParentForm(this);
    if (!form) return false;
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

void TWinControl::SetFocus()
{
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    HandleNeeded();
    // The form is told before Qt moves the focus. A form focusing itself is left out, as it is not
    // its own active control.
    if (TCustomForm* form = GetParentForm(this); form && form != this) form->SetActiveControl(this);
    if (host_ && host_->widget) {
        // ClickFocus accepts a mouse click but keeps the control out of Qt's Tab chain.
        if (host_->widget->focusPolicy() == Qt::NoFocus) host_->widget->setFocusPolicy(Qt::ClickFocus);
        host_->widget->setFocus(Qt::OtherFocusReason);
    }
}

bool TWinControl::Focused() const
{
    if (!host_ || !host_->widget) return false;
    // Qt reports focus just for the active window. In an inactive one the control still counts as
    // focused when the form names it as active and the window remembers its widget as the focus
    // widget.
    if (host_->widget->hasFocus()) return true;
    TCustomForm* form = GetParentForm(this);
    return form && form->ActiveControl() == this && host_->widget->window()->focusWidget() == host_->widget;
}

void TWinControl::SetBorderWidth(int value)
{
    // Out-of-range values are pulled in: -3 becomes 0 and 40000 becomes 32767. If the result
    // equals the present width, no layout or repaint follows.
    if (AssignIfChanged(borderWidth_, std::clamp(value, 0, MaxFrameWidth))) FrameChanged();
}

// DisableAlign calls nest, and the layout is made up once when the last is matched. A surplus call
// does not push the level below zero, so it cannot cancel a later DisableAlign, but it still
// realigns.
void TWinControl::EnableAlign()
{
    if (alignLevel_ > 0) --alignLevel_;
    if (alignLevel_ == 0) Realign();
}

// The aligning_ test stops recursion: placing a child changes its bounds, which comes back here
// through childBoundsChanged.
void TWinControl::Realign()
{
    if (alignLevel_ > 0 || IsLoading() || aligning_) return;
    alignAll();
}

void TWinControl::alignAll()
{
    TRect r = ClientRect();
    AdjustClientRect(r);
    aligning_ = true;
    try {
        AlignControls(nullptr, r);
    } catch (...) {
        // If the flag stayed set after an exception, later calls of Realign would return without
        // doing anything.
        aligning_ = false;
        throw;
    }
    aligning_ = false;
}

void TWinControl::AdjustClientRect(TRect&) {}

// Each aligned control cuts its strip from rect, and the next gets what is left, so top and bottom
// span the full width and left and right fit between them. In 200 by 100, a top control 20 high
// and a left one 50 wide leave (50, 20) to (200, 100) for alClient.
void TWinControl::AlignControls(TControl*, TRect& rect)
{
    auto place = [&](TAlign align) {
        std::vector<TControl*> list;
        for (TControl* c : controls_)
            if (c->align_ == align && (c->visible_ || c->IsDesigning())) list.push_back(c);
        // Sorts the controls nearest to their edge first. For the far edges the key is negated:
        // bottoms at 100 and 80 give -100 and -80, so the one at 100 is placed first and stays
        // outermost. The stable sort keeps the z-order among equals.
        auto key = [align](TControl* c) {
            switch (align) {
            case alTop: return c->top_;
            case alBottom: return -(c->top_ + c->height_);
            case alLeft: return c->left_;
            case alRight: return -(c->left_ + c->width_);
            default: return 0;
            }
        };
        std::stable_sort(list.begin(), list.end(), [&](TControl* a, TControl* b) { return key(a) < key(b); });
        for (TControl* c : list) {
            int w = std::max(0, rect.Width()), h = std::max(0, rect.Height());
            switch (align) {
            case alTop:
                c->SetBounds(rect.Left, rect.Top, w, c->height_);
                // The height is read again after SetBounds, because the control may have taken
                // another one than it was given.
                rect.Top += c->height_;
                break;
            case alBottom:
                c->SetBounds(rect.Left, rect.Bottom - c->height_, w, c->height_);
                // An auto-sized control may have taken another height: it still stands on the edge.
                if (c->top_ + c->height_ != rect.Bottom) c->SetBounds(rect.Left, rect.Bottom - c->height_, w, c->height_);
                rect.Bottom -= c->height_;
                break;
            case alLeft:
                c->SetBounds(rect.Left, rect.Top, c->width_, h);
                rect.Left += c->width_;
                break;
            case alRight:
                c->SetBounds(rect.Right - c->width_, rect.Top, c->width_, h);
                if (c->left_ + c->width_ != rect.Right) c->SetBounds(rect.Right - c->width_, rect.Top, c->width_, h);
                rect.Right -= c->width_;
                break;
            // rect is not reduced here, so several alClient controls get the same area and lie on
            // top of each other.
            case alClient: c->SetBounds(rect.Left, rect.Top, w, h); break;
            default: break;
            }
        }
    };
    place(alTop);
    place(alBottom);
    place(alLeft);
    place(alRight);
    place(alClient);
}

// An aligned child that was moved or resized from outside is put back into the layout. During a
// layout pass the change comes from the pass itself and is ignored.
void TWinControl::childBoundsChanged(TControl* control)
{
    if (control->align_ != alNone && !aligning_) Realign();
}

void TWinControl::anchorChildren(int oldW, int oldH)
{
    TRect cr = ClientRect();
    int nw = cr.Width(), nh = cr.Height();
    // The old size is -1 until a client size has been recorded, and there is nothing to measure a
    // change against then.
    if (oldW < 0 || (oldW == nw && oldH == nh)) return;
    int dx = nw - oldW, dy = nh - oldH;
    // Works on a copy, since SetBounds can run code that changes the child list. With the client
    // growing from 200 to 260, dx is 60: a child anchored left and right becomes 60 wider, one
    // anchored right moves by 60, and one anchored to neither moves by 30. Heights follow the same
    // rule.
    for (TControl* c : std::vector<TControl*>(controls_)) {
        if (c->align_ != alNone || !c->anchorValid_) continue;
        TAnchors a = c->anchors_;
        int l = c->left_, t = c->top_, w = c->width_, h = c->height_;
        if (a.Contains(akRight)) {
            if (a.Contains(akLeft))
                w += dx;
            else
                l += dx;
        } else if (!a.Contains(akLeft)) {
            l += dx / 2;
        }
        if (a.Contains(akBottom)) {
            if (a.Contains(akTop))
                h += dy;
            else
                t += dy;
        } else if (!a.Contains(akTop)) {
            t += dy / 2;
        }
        c->SetBounds(l, t, w, h);
    }
}

bool TWinControl::HandleAllocated() const { return host_ && host_->widget; }

void TWinControl::HandleNeeded()
{
    if (host_) return;
    // The recursion makes the hosts from the outermost parent inwards, so attachToParentHost below
    // finds a widget to attach to.
    if (Parent()) Parent()->HandleNeeded();
    host_ = CreateHostWindow();
    QWidget* w = host_->widget;
    w->setMouseTracking(true);
    w->setAttribute(Qt::WA_NoSystemBackground, !host_->nativePaint);
    syncOpaque();
    if (!host_->nativePaint) w->setFocusPolicy(tabStop_ ? Qt::StrongFocus : Qt::ClickFocus);
    // The handlers for enabled state, font and region reach the widget just when it exists, so
    // what was set before is handed over now.
    w->setEnabled(Enabled());
    w->setFont(ToQFont(*Font()));
    attachToParentHost();
    if (windowRgn_) w->setMask(WindowMask(*windowRgn_));
    tvforms::SyncHintAndCursor(this);
    // Called last, so an override can push its text or items into a widget that is already placed
    // and styled.
    HostCreated();
}

void TWinControl::SetWindowRgn(const TRegion* region, bool redraw)
{
    // The region is copied, so the caller keeps its own and may change or drop it.
    windowRgn_ = region ? std::make_unique<TRegion>(*region) : nullptr;
    if (!HandleAllocated()) return;
    QWidget* w = host_->widget;
    if (windowRgn_)
        w->setMask(WindowMask(*windowRgn_));
    else
        w->clearMask();
    if (redraw) w->update();
}

bool TWinControl::GetWindowRgn(TRegion& region) const
{
    if (!windowRgn_) return false;
    region = *windowRgn_;
    return true;
}

void TWinControl::attachToParentHost()
{
    if (!host_ || !host_->widget) return;
    QWidget* w = host_->widget;
    if (Parent() && Parent()->host_ && Parent()->host_->widget) {
        // Qt hides a widget when it gets a new parent, which is why setVisible follows. The test
        // avoids that hiding when the parent is already right.
        if (w->parentWidget() != Parent()->host_->widget) w->setParent(Parent()->host_->widget);
        placeHost();
        w->setVisible(Visible());
    } else {
        placeHost();
    }
}

void TWinControl::placeHost()
{
    if (!host_ || !host_->widget) return;
    QWidget* w = host_->widget;
    if (Parent()) {
        // Left and Top count from the parent's client area, but its widget includes the frame.
        // With a border of 5, a child at Left 10 gets widget x 15.
        TRect m = Parent()->GetClientMargins();
        w->setGeometry(Left() + m.Left, Top() + m.Top, Width(), Height());
    } else {
        // A form's window is its client area; the frame is the window system's.
        TPoint o = ClientOrigin();
        TRect cr = ClientRect();
        if (dynamic_cast<TCustomForm*>(this))
            w->setGeometry(o.X, o.Y, cr.Width(), cr.Height());
        else
            w->setGeometry(Left(), Top(), Width(), Height());
    }
}

std::unique_ptr<THostWindow> TWinControl::CreateHostWindow() { return MakeHost<QWidget>(this, false); }

TRect TWinControl::GetClientMargins() const { return Rect(borderWidth_, borderWidth_, borderWidth_, borderWidth_); }

// The margins may change while the outer size stays, so BoundsChanged would not run. The
// children's windows are shifted by the new margins, then anchors and alignment follow the new
// client size.
void TWinControl::FrameChanged()
{
    int ow = lastClientWidth_, oh = lastClientHeight_;
    for (TControl* c : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->placeHost();
    TRect cr = ClientRect();
    lastClientWidth_ = cr.Width();
    lastClientHeight_ = cr.Height();
    if (!IsLoading()) {
        anchorChildren(ow, oh);
        Realign();
    }
    Invalidate();
}

TRect TWinControl::GetClientRect() const
{
    TRect m = GetClientMargins();
    // Margins wider than the control give an empty client area and not a negative one. A width of
    // 100 with a border of 5 leaves 90, and the rectangle starts at (0, 0) whatever the frame.
    int w = std::max(0, Width() - m.Left - m.Right);
    int h = std::max(0, Height() - m.Top - m.Bottom);
    return Rect(0, 0, w, h);
}

// Adds up the offsets to the outermost control, whose Left and Top count as screen coordinates. A
// frameless form at 100, a panel at 20 with a border of 5 and a frameless button at 10 give 135.
TPoint TWinControl::ClientOrigin() const
{
    TRect m = GetClientMargins();
    if (!Parent()) return {Left() + m.Left, Top() + m.Top};
    TPoint p = Parent()->ClientOrigin();
    return {p.X + Left() + m.Left, p.Y + Top() + m.Top};
}

void TWinControl::SetBounds(int left, int top, int width, int height) { TControl::SetBounds(left, top, width, height); }

void TWinControl::BoundsChanged()
{
    placeHost();
    TRect cr = ClientRect();
    // The old size is kept for the anchors and the new one stored before the children move, so a
    // nested change measures from the right size. A mere move ends here, as the client size is the
    // same.
    int ow = lastClientWidth_, oh = lastClientHeight_;
    lastClientWidth_ = cr.Width();
    lastClientHeight_ = cr.Height();
    if (!IsLoading() && (ow != cr.Width() || oh != cr.Height())) {
        anchorChildren(ow, oh);
        Realign();
    }
}

void TWinControl::SetParent(TWinControl* parent) { TControl::SetParent(parent); }

void TWinControl::VisibleChanged()
{
    // The host of a control without a parent is a window of its own, and its showing is not
    // handled here.
    if (host_ && host_->widget && Parent()) host_->widget->setVisible(Visible());
}

void TWinControl::syncOpaque()
{
    // A control that fills its whole client area spares its parent the paint behind it.
    const TControlStyle style = ControlStyle();
    // WA_OpaquePaintEvent promises Qt that the paint covers the widget. A control with
    // csParentBackground lets its parent show through, so it must not promise that. The host must
    // exist when this is called.
    const bool opaque = !host_->nativePaint && style.Contains(csOpaque) && !style.Contains(csParentBackground);
    QWidget* w = host_->widget;
    if (w->testAttribute(Qt::WA_OpaquePaintEvent) != opaque) w->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void TWinControl::Invalidate()
{
    if (!host_ || !host_->widget) return;
    syncOpaque();  // the style may have changed since the last paint
    host_->widget->update();
}

void TWinControl::InvalidateRect(const TRect& r)
{
    if (!host_ || !host_->widget) return;
    syncOpaque();
    // Callers give client coordinates and the widget counts from the outer corner of the frame,
    // hence the shift by the margins.
    TRect m = GetClientMargins();
    host_->widget->update(r.Left + m.Left, r.Top + m.Top, r.Width(), r.Height());
}

void TWinControl::Repaint()
{
    // repaint paints before it returns, whereas update in Invalidate leaves it to Qt to gather the
    // requests and paint later.
    if (host_ && host_->widget) host_->widget->repaint();
}

void TWinControl::Update()
{
    if (host_ && host_->widget && host_->widget->isVisible()) host_->widget->repaint();
}

void TWinControl::GetChildren(const TGetChildProc& proc, TComponent* root)
{
    // Children with another owner than root are left out.
    for (TControl* c : controls_)
        if (c->Owner() == root) proc(c);
}

void TWinControl::SetChildOrder(TComponent* child, int order)
{
    auto* c = dynamic_cast<TControl*>(child);
    if (!c || c->Parent() != this) return;
    // The child leaves the list first, so order counts among the others. An order out of range
    // puts it at the end, which is the top.
    std::erase(controls_, c);
    if (order < 0 || order > ControlCount()) order = ControlCount();
    controls_.insert(controls_.begin() + order, c);
}

void TWinControl::WndProc(TMessage& m)
{
    switch (m.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR: WMKey(m); return;
    case WM_SETFOCUS: WMSetFocus(m); return;
    case WM_KILLFOCUS: WMKillFocus(m); return;
    case WM_NCHITTEST: WMNCHitTest(m); return;
    case WM_NCPAINT: WMNCPaint(m); return;
    case WM_PAINT: WMPaint(m); return;
    case WM_NCLBUTTONDOWN:
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONUP: WMNCMouse(m); return;
    case WM_GETMINMAXINFO: WMGetMinMaxInfo(m); return;
    case CM_CHANGED:
        // The message climbs from parent to parent until an override takes it. It is dropped at
        // the outermost control.
        if (Parent()) Parent()->WndProc(m);
        return;
    case CM_DOCKCLIENT: CMDockClient(m); return;
    case WM_ERASEBKGND:
        if (auto* canvas = reinterpret_cast<TCanvas*>(m.WParam)) {
            canvas->Brush()->SetColor(Color());
            canvas->Brush()->SetStyle(bsSolid);
            canvas->FillRect(ClientRect());
        }
        // Result 1 reports the background as erased, even when no canvas came with the message.
        m.Result = 1;
        return;
    case CM_SHOWHINTCHANGED: CMShowHintChanged(m); return;
    case CM_SHOWINGCHANGED: CMShowingChanged(m); return;
    case CM_ENTER: DoEnter(); return;
    case CM_EXIT: DoExit(); return;
    case CM_FOCUSCHANGED: {
        // The controls of the form that hear focus changes are told, in tree order; the others (in
        // an editor form nearly all of its thousands) are passed by, and a subtree none of them is
        // in is not walked. A handler may change child lists: each level works on a copy, on the
        // stack when it is short, as it mostly is. It may free controls (this one too): once any
        // has gone, each child is looked up before it is told or walked.
        const auto tell = [&m](const auto& self, const TWinControl& parent) -> void {
            if (parent.hearersBelow_ == 0) return;
            constexpr std::size_t few = 32;
            std::array<TControl*, few> local;
            std::vector<TControl*> many;
            std::span<TControl* const> children;
            if (parent.controls_.size() <= few) {
                std::copy(parent.controls_.begin(), parent.controls_.end(), local.begin());
                children = {local.data(), parent.controls_.size()};
            } else {
                many = parent.controls_;
                children = many;
            }
            const std::uint64_t ended = tvforms::LiveEnded();
            for (TControl* c : children) {
                if (tvforms::LiveEnded() != ended && !tvforms::IsLive(c)) continue;
                // A child that hears focus changes is not walked here as well: its own WndProc
                // announces to its children, and walking it too would tell them twice.
                if (c->HearsFocusChanges())
                    c->Perform(CM_FOCUSCHANGED, m.WParam, m.LParam);  // a windowed one passes it on
                else if (const auto* w = dynamic_cast<const TWinControl*>(c); w && w->hearersBelow_ > 0)
                    self(self, *w);
            }
        };
        tell(tell, *this);
        return;
    }
    default: TControl::WndProc(m); return;
    }
}

// The point arrives in screen coordinates. Whatever is not in the client area counts as border; a
// control with sizing edges has to override this to return their hit codes.
void TWinControl::WMNCHitTest(TMessage& m)
{
    TPoint screen{LParamX(m.LParam), LParamY(m.LParam)};
    TPoint p = ScreenToClient(screen);
    m.Result = PtInRect(ClientRect(), p) ? HTCLIENT : HTBORDER;
}

void TWinControl::WMNCMouse(TMessage& m)
{
    const TPoint screen{LParamX(m.LParam), LParamY(m.LParam)};
    switch (m.Msg) {
    case WM_NCLBUTTONDOWN:
        if (!IsSizingHitCode(m.WParam)) break;
        sizing_ = TSizing{m.WParam, screen, BoundsRect(), {}};
        // Set before asking, so a control that leaves WM_GETMINMAXINFO unanswered keeps this
        // maximum. An answering one writes its limits straight into sizing_ through the pointer in
        // LParam.
        sizing_.limits.MaxTrackWidth = sizing_.limits.MaxTrackHeight = 32767;  // the coordinates' reach
        Perform(WM_GETMINMAXINFO, 0, reinterpret_cast<intptr>(&sizing_.limits));
        return;
    case WM_NCMOUSEMOVE:
        if (sizing_.hitCode == 0) break;
        trackSizing(screen);
        return;
    case WM_NCLBUTTONUP:
        if (sizing_.hitCode == 0) break;
        // The release may come at another point than the last move, so it is tracked once more
        // before the drag ends.
        trackSizing(screen);
        sizing_.hitCode = 0;
        return;
    default: break;
    }
    TControl::WndProc(m);
}

// Works from the bounds and mouse position at the press and not from the last step, so the edge
// meets the mouse again after a limit held it back.
void TWinControl::trackSizing(TPoint screen)
{
    const intptr code = sizing_.hitCode;
    const bool left = code == HTLEFT || code == HTTOPLEFT || code == HTBOTTOMLEFT;
    const bool right = code == HTRIGHT || code == HTTOPRIGHT || code == HTBOTTOMRIGHT;
    const bool top = code == HTTOP || code == HTTOPLEFT || code == HTTOPRIGHT;
    const bool bottom = code == HTBOTTOM || code == HTBOTTOMLEFT || code == HTBOTTOMRIGHT;
    const int dx = screen.X - sizing_.from.X, dy = screen.Y - sizing_.from.Y;
    const TRect& b = sizing_.bounds;
    const TMinMaxInfo& l = sizing_.limits;
    int width = b.Width() + (right ? dx : left ? -dx : 0);
    int height = b.Height() + (bottom ? dy : top ? -dy : 0);
    // std::clamp needs its lower bound not to exceed the upper. When the two limits contradict
    // each other, the minimum wins.
    width = std::clamp(width, l.MinTrackWidth, std::max(l.MinTrackWidth, l.MaxTrackWidth));
    height = std::clamp(height, l.MinTrackHeight, std::max(l.MinTrackHeight, l.MaxTrackHeight));
    constrain(width, height);
    // The edge opposite the dragged one stays where it was.
    const int newLeft = left ? b.Right - width : b.Left;
    const int newTop = top ? b.Bottom - height : b.Top;
    if (newLeft != Left() || newTop != Top() || width != Width() || height != Height())
        SetBounds(newLeft, newTop, width, height);
}

void TWinControl::WMGetMinMaxInfo(TMessage&) {}

void TWinControl::WMNCPaint(TMessage& m)
{
    if (auto* canvas = reinterpret_cast<TCanvas*>(m.WParam)) PaintNonClient(*canvas);
}

void TWinControl::PaintNonClient(TCanvas& canvas)
{
    TRect m = GetClientMargins();
    if (m.Left == 0 && m.Top == 0 && m.Right == 0 && m.Bottom == 0) return;
    HDC dc = canvas.Handle();
    int saved = dc->SaveDC();
    TRect inner = Rect(m.Left, m.Top, Width() - m.Right, Height() - m.Bottom);
    // With the client area cut from the clip, filling the full rectangle colours just the frame.
    // For 100 by 60 and margins of 5, the part left out is (5, 5) to (95, 55).
    dc->ExcludeClipRect(inner.Left, inner.Top, inner.Right, inner.Bottom);
    dc->FillRect(Rect(0, 0, Width(), Height()), Color());
    dc->RestoreDC(saved);
    canvas.Refresh();
}

// The control's own painting comes first, so its windowless children appear on top of it. Windowed
// children have their own hosts and are not painted here.
void TWinControl::WMPaint(TMessage& m)
{
    if (auto* canvas = reinterpret_cast<TCanvas*>(m.WParam)) {
        PaintWindow(*canvas);
        PaintControls(*canvas, nullptr);
    }
}

void TWinControl::PaintWindow(TCanvas&) {}

// Paints from first upwards in the z-order, or from the bottom when first is null. Candidates are
// collected beforehand, because a paint handler may change controls_ or free controls.
void TWinControl::PaintControls(TCanvas& canvas, TControl* first)
{
    HDC dc = canvas.Handle();
    bool started = first == nullptr;
    std::vector<TGraphicControl*> shown;
    for (TControl* c : controls_) {
        if (!started) {
            started = c == first;
            if (!started) continue;
        }
        auto* g = dynamic_cast<TGraphicControl*>(c);
        if (!g || !tvforms::IsLive(g)) continue;
        if (!g->Visible() && !g->IsDesigning()) continue;
        if (dc->RectVisible(g->BoundsRect())) shown.push_back(g);
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        TGraphicControl* g = shown[i];
        if (!tvforms::IsLive(g)) continue;  // freed by the paint of one before it
        int saved = dc->SaveDC();
        // What a control above covers whole is painted over anyway.
        const TRect bounds = g->BoundsRect();
        bool covered = false;
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            if (!tvforms::IsLive(shown[j]) || !PaintsOpaque(*shown[j])) continue;
            const TRect above = shown[j]->BoundsRect();
            TRect overlap;
            if (!IntersectRect(overlap, above, bounds)) continue;
            dc->ExcludeClipRect(above.Left, above.Top, above.Right, above.Bottom);
            covered = true;
        }
        // Tested after the opaque controls above have been cut from the clip. A label at (0, 0) to
        // (100, 20) under an opaque control at (0, 0) to (200, 50) has nothing left to show and is
        // skipped.
        if (covered && !dc->RectVisible(bounds)) {
            dc->RestoreDC(saved);
            continue;
        }
        // The origin moves to the child's corner, so it paints from (0, 0) and is clipped to its
        // size. This has to follow the covering test, whose rectangles are in the parent's
        // coordinates.
        dc->OffsetViewportOrg(g->Left(), g->Top());
        dc->IntersectClipRect(0, 0, g->Width(), g->Height());
        tvforms::Guard(g, [&] { g->Perform(WM_PAINT, reinterpret_cast<intptr>(dc), 0); });
        dc->RestoreDC(saved);
        canvas.Refresh();
    }
}

void TWinControl::PaintTo(TCanvas& canvas, int x, int y)
{
    HDC dc = canvas.Handle();
    int saved = dc->SaveDC();
    dc->OffsetViewportOrg(x, y);
    dc->IntersectClipRect(0, 0, Width(), Height());
    canvas.Refresh();
    tvforms::PaintWhole(this, canvas);
    dc->RestoreDC(saved);
    canvas.Refresh();
    // Windowed children, in z-order, each at its place.
    TRect m = GetClientMargins();
    for (TControl* c : controls_) {
        auto* w = dynamic_cast<TWinControl*>(c);
        if (!w || !w->Visible()) continue;
        // The offset is passed down the recursion: for x 100, a margin of 5 and a child at Left
        // 20, the child paints at 125. The clip and origin of this control were restored before
        // the loop, so they do not add up.
        w->PaintTo(canvas, x + m.Left + w->Left(), y + m.Top + w->Top());
    }
}

void TWinControl::CMEnabledChanged(TMessage& m)
{
    if (host_ && host_->widget) host_->widget->setEnabled(Enabled());
    TControl::CMEnabledChanged(m);
}

void TWinControl::CMFontChanged(TMessage& m)
{
    if (host_ && host_->widget) host_->widget->setFont(ToQFont(*Font()));
    TControl::CMFontChanged(m);
    // The children are told after this control has dealt with its own font. The loop runs over a
    // copy because a handler may add or remove children.
    for (TControl* c : std::vector<TControl*>(controls_)) c->Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TWinControl::CMColorChanged(TMessage& m)
{
    TControl::CMColorChanged(m);
    for (TControl* c : std::vector<TControl*>(controls_)) c->Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TWinControl::CMShowHintChanged(TMessage&)
{
    tvforms::SyncHintAndCursor(this);
    for (TControl* c : std::vector<TControl*>(controls_)) c->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TWinControl::CMVisibleChanged(TMessage& m)
{
    TControl::CMVisibleChanged(m);
    updateShowing();
}

void TWinControl::updateShowing()
{
    const bool now = Showing();
    if (now == showing_) return;  // what is below follows this control: nothing changed there
    const auto children = [this] {
        for (TControl* c : std::vector<TControl*>(controls_))
            if (auto* w = dynamic_cast<TWinControl*>(c); w && tvforms::IsLive(w)) w->updateShowing();
    };
    // Stored before anyone is told, so a handler that causes another call finds the state settled
    // and the change is not announced twice.
    showing_ = now;
    if (now) children();
    // A control being destroyed gets no message itself, but the children are still updated.
    if (!IsDestroying()) Perform(CM_SHOWINGCHANGED, 0, 0);
    if (!now) children();
}

void TWinControl::ScaleBy(int multiplier, int divisor)
{
    if (multiplier == divisor || divisor == 0) return;
    for (int i = 0; i < ControlCount(); ++i) Controls(i)->ChangeScale(multiplier, divisor);
    // The control keeps its place and just its size is scaled: 100 by 40 with 3 and 2 becomes 150
    // by 60. A divisor of 0 is ignored above.
    SetBounds(Left(), Top(), MulDiv(Width(), multiplier, divisor), MulDiv(Height(), multiplier, divisor));
}

// Each windowed child comes through here in turn, so the scaling reaches the whole subtree. The
// control's own share is left to TControl::ChangeScale.
void TWinControl::ChangeScale(int multiplier, int divisor)
{
    if (multiplier == divisor || divisor == 0) return;
    for (int i = 0; i < ControlCount(); ++i) Controls(i)->ChangeScale(multiplier, divisor);
    TControl::ChangeScale(multiplier, divisor);
}
