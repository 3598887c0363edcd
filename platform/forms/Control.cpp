// TControl: the control base (geometry, placement, look, notifications, painting requests).
#include <algorithm>

#include "platform/classes/Filer.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"
#include "platform/forms/Control.h"
#include "platform/forms/Cursors.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Forms_p.h"
#include "platform/forms/ActnList.h"
#include "platform/forms/SizeConstraints.h"
#include "platform/forms/StandardProps.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/Strings.h"

namespace {

// One cursor constant with its identifier as it is spelled in component streams. The table below
// serves both directions, so a new standard cursor needs one row here.
struct CursorIdent {
    TCursor value;
    const char* name;
};
constexpr CursorIdent CursorIdents[] = {
    {crDefault, "crDefault"},     {crNone, "crNone"},           {crArrow, "crArrow"},
    {crCross, "crCross"},         {crIBeam, "crIBeam"},         {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"},   {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},     {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},       {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"},     {crNo, "crNo"},
    {crAppStart, "crAppStart"},   {crHelp, "crHelp"},           {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"}};

void RegisterCursorIdents()
{
    // The TControl constructor calls this for each control made; the flag keeps the registration
    // to the first call.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterIntegerConsts(
        "TCursor",
        [](const String& ident, Int64& value) {
            for (const auto& c : CursorIdents)
                if (SameText(ident, c.name)) {
                    value = c.value;
                    return true;
                }
            // crSize and crSizeAll share the value -22, and the table holds crSizeAll alone. The
            // old name is therefore accepted here when reading, while -22 is written back as
            // "crSizeAll".
            if (SameText(ident, "crSize")) {
                value = crSize;
                return true;
            }
            return false;
        },
        [](Int64 value, String& ident) {
            for (const auto& c : CursorIdents)
                if (c.value == value) {
                    ident = c.name;
                    return true;
                }
            // False tells that the value has no name, as with a cursor a program added at a
            // positive index; ident is left untouched.
            return false;
        });
}

}  // namespace

// Hands the names to proc in table order. The alias crSize is not among them.
void GetCursorValues(const std::function<void(const String&)>& proc)
{
    for (const auto& c : CursorIdents) proc(c.name);
}

bool CursorToIdent(TCursor cursor, String& ident)
{
    for (const auto& c : CursorIdents)
        if (c.value == cursor) {
            ident = c.name;
            return true;
        }
    return false;
}

// The comparison ignores case. On an unknown name the result is false and cursor keeps what the
// caller put in it.
bool IdentToCursor(const String& ident, TCursor& cursor)
{
    for (const auto& c : CursorIdents)
        if (SameText(ident, c.name)) {
            cursor = c.value;
            return true;
        }
    return false;
}

TCustomForm* GetParentForm(const TControl* control)
{
    // Climbs to the topmost control, starting with the control itself, and only then asks whether
    // that one is a form. A form placed inside another control is passed over for the outermost
    // one, and a tree whose root is not a form gives nullptr.
    const TControl* c = control;
    while (c && c->Parent()) c = c->Parent();
    return c ? dynamic_cast<TCustomForm*>(const_cast<TControl*>(c)) : nullptr;
}

// ---- TControl ----------------------------------------------------------------------------------

TV_PUBLISHED(TControl)
{
    Prop("Left", &TControl::Left, &TControl::SetLeft);
    Prop("Top", &TControl::Top, &TControl::SetTop);
    Prop("Width", &TControl::Width, &TControl::SetWidth);
    Prop("Height", &TControl::Height, &TControl::SetHeight);
    PropEnum("Align", &TControl::Align, &TControl::SetAlign, alNone, TAlignNames);
    // Stored against the anchors its Align gives (read before it), not a fixed default.
    PropSet("Anchors", &TControl::Anchors, &TControl::SetAnchors, (TAnchors{akLeft, akTop}), TAnchorKindNames)
        .NoDefault()
        .Stored(&TControl::IsAnchorsStored);
    // SetParentColor looks this property up while loading and takes its default, so the clWindow
    // given here is also the colour of a control streamed with ParentColor off and no Color.
    PropColor("Color", &TControl::Color, &TControl::SetColor, clWindow).Stored(&TControl::IsColorStored);
    Prop("Font", &TControl::Font, &TControl::SetFont).Stored(&TControl::IsFontStored);
    // The defaults of this and the next two properties must agree with the initial values of their
    // fields: a value equal to the default is left out of the stream, so the reader relies on the
    // constructor having set it.
    Prop("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, true);
    Prop("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true);
    Prop("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true);
    PublishStandardProps(*this);
    Prop("OnMouseEnter", &TControl::OnMouseEnter, &TControl::SetOnMouseEnter);
    PropEnum("DragMode", &TControl::DragMode, &TControl::SetDragMode, dmManual, TDragModeNames);
    Prop("OnDragOver", &TControl::OnDragOver, &TControl::SetOnDragOver);
    Prop("OnDragDrop", &TControl::OnDragDrop, &TControl::SetOnDragDrop);
    Prop("OnEndDrag", &TControl::OnEndDrag, &TControl::SetOnEndDrag);
    Prop("OnMouseLeave", &TControl::OnMouseLeave, &TControl::SetOnMouseLeave);
    Prop("OnMouseWheel", &TControl::OnMouseWheel, &TControl::SetOnMouseWheel);
    Prop("OnMouseWheelDown", &TControl::OnMouseWheelDown, &TControl::SetOnMouseWheelDown);
    Prop("OnMouseWheelUp", &TControl::OnMouseWheelUp, &TControl::SetOnMouseWheelUp);
    Prop("OnResize", &TControl::OnResize, &TControl::SetOnResize);
    Prop("Constraints", &TControl::Constraints, &TControl::SetConstraints);
    Prop("OnCanResize", &TControl::OnCanResize, &TControl::SetOnCanResize);
    Prop("OnConstrainedResize", &TControl::OnConstrainedResize, &TControl::SetOnConstrainedResize);
    Prop("OnContextPopup", &TControl::OnContextPopup, &TControl::SetOnContextPopup);
}

// The font and the constraints report their changes back through events. FontChanged thereby
// learns of edits made directly on Font(), and constraintsChanged of new limits. Both objects must
// exist before the first SetBounds or font access, which use them without a test.
TControl::TControl(TComponent* owner) : TComponent(owner)
{
    tvforms::EnsureApp();
    RegisterCursorIdents();
    font_ = new TFont;
    font_->SetOnChange(TNotifyEvent(this, &TControl::FontChanged));
    constraints_ = new TSizeConstraints(TNotifyEvent(this, &TControl::constraintsChanged));
    tvforms::RegisterLive(this);
}

// Normally the parent and the mouse capture were already given up in BeforeDestruction. They are
// dealt with again here for the case where that did not run. The dock site's client list is
// cleared of this control too, or it would keep a dangling pointer.
TControl::~TControl()
{
    // Still placed when a constructor raised (BeforeDestruction did not run).
    if (parent_) parent_->RemoveControl(this);
    tvforms::UnregisterLive(this);
    tvforms::ForgetCapture(this);
    TObject::Free(font_);
    TObject::Free(constraints_);
    delete actionLink_;
    if (hostDockSite_) std::erase(hostDockSite_->dockClients_, this);
}

void TControl::BeforeDestruction()
{
    tvforms::ForgetCapture(this);
    if (parent_) parent_->RemoveControl(this);
    TComponent::BeforeDestruction();
}

// Scales the edges and derives the size from them. At 3/2, a control with Left 4 and Width 10 gets
// left 6 and right edge MulDiv(14, 3, 2) = 21, so width 15; a neighbour starting at 14 moves to
// the same 21. A zero divisor or equal factors change nothing.
void TControl::ChangeScale(int multiplier, int divisor)
{
    if (multiplier == divisor || divisor == 0) return;
    const int left = MulDiv(left_, multiplier, divisor), top = MulDiv(top_, multiplier, divisor);
    SetBounds(left, top, MulDiv(left_ + width_, multiplier, divisor) - left,
              MulDiv(top_ + height_, multiplier, divisor) - top);
    // A font that follows the parent is left alone, since its size is the parent's to decide.
    if (!parentFont_) Font()->SetHeight(MulDiv(Font()->Height(), multiplier, divisor));
}

// The central path for geometry: the single setters, scaling, autosizing and constraint changes
// come through here. The proposed size passes autosizing, then CanResize, then the constraints,
// and a later step overrides an earlier one. Only if something differs after that are the fields
// written and the parent, the hooks and OnResize told.
void TControl::SetBounds(int left, int top, int width, int height)
{
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    // AdjustSize sets inAutoSize_ when it has already asked CanAutoSize, so the question is not
    // put twice. The copies w and h let a false answer discard whatever the override wrote into
    // them.
    if (autoSize_ && !inAutoSize_ && !IsLoading()) {
        int w = width, h = height;
        if (CanAutoSize(w, h)) {
            width = w;
            height = h;
        }
    }
    // A refusal restores the present size only; a new left or top still takes effect. The
    // constraints are applied afterwards, so they hold even against a size the handler chose.
    if (!CanResize(width, height)) {
        width = width_;
        height = height_;
    }
    constrain(width, height);
    // Stops repeated notifications, and ends the recursion when a handler sets the bounds the
    // control already has.
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    bool resized = width != width_ || height != height_;
    // Taken before the fields change: the parent must repaint the area being left, while
    // Invalidate() below covers the new one.
    TRect old = BoundsRect();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (parent_) {
        parent_->InvalidateRect(old);
        parent_->childBoundsChanged(this);
    }
    BoundsChanged();
    Invalidate();
    if (resized) {
        updateAnchorBase();
        Resize();
    } else {
        updateAnchorBase();
    }
}

bool TControl::CanResize(int& newWidth, int& newHeight)
{
    bool resize = true;
    if (onCanResize_) onCanResize_(this, newWidth, newHeight, resize);
    return resize;
}

void TControl::ConstrainedResize(int& minWidth, int& minHeight, int& maxWidth, int& maxHeight)
{
    if (onConstrainedResize_) onConstrainedResize_(this, minWidth, minHeight, maxWidth, maxHeight);
}

// The maximum is applied before the minimum, so the minimum wins when they conflict. With MinWidth
// 100 and MaxWidth 80, a width of 90 becomes 80 and then 100.
void TControl::constrain(int& width, int& height)
{
    int minWidth = constraints_->MinWidth(), minHeight = constraints_->MinHeight();
    int maxWidth = constraints_->MaxWidth(), maxHeight = constraints_->MaxHeight();
    // The handler works on local copies: what it changes counts for this call alone and does not
    // alter the stored constraints.
    ConstrainedResize(minWidth, minHeight, maxWidth, maxHeight);
    if (maxWidth > 0 && width > maxWidth) width = maxWidth;
    if (minWidth > 0 && width < minWidth) width = minWidth;
    if (maxHeight > 0 && height > maxHeight) height = maxHeight;
    if (minHeight > 0 && height < minHeight) height = minHeight;
}

void TControl::SetConstraints(TSizeConstraints* value) { constraints_->Assign(value); }

// New limits apply to the present size at once.
void TControl::constraintsChanged(TObject*)
{
    // Passing the present bounds is enough, because SetBounds runs them through constrain(). A
    // width of 50 with a new MinWidth of 80 becomes 80; a size that already fits ends at the early
    // return.
    SetBounds(left_, top_, width_, height_);
    ConstraintsChanged();
}

// The base has no preferred size, so AutoSize has no effect until a descendant overrides this.
bool TControl::CanAutoSize(int&, int&) { return false; }

// Asks CanAutoSize for a size and applies it if it differs. While loading it does nothing; Loaded
// calls it again at the end.
void TControl::AdjustSize()
{
    if (!autoSize_ || IsLoading() || inAutoSize_) return;
    int w = width_, h = height_;
    if (CanAutoSize(w, h) && (w != width_ || h != height_)) {
        // Keeps SetBounds from asking again, and a resize handler that calls AdjustSize from
        // starting over. The flag must be cleared on an exception too, or autosizing would stay
        // off for good.
        inAutoSize_ = true;
        try {
            SetBounds(left_, top_, w, h);
        } catch (...) {
            inAutoSize_ = false;
            throw;
        }
        inAutoSize_ = false;
    }
}

// Turning the property off leaves the size as it is.
void TControl::SetAutoSize(bool value)
{
    if (AssignIfChanged(autoSize_, value) && value) AdjustSize();
}

void TControl::BoundsChanged() {}

void TControl::Resize()
{
    if (onResize_) onResize_(this);
}

TRect TControl::GetClientRect() const { return Rect(0, 0, width_, height_); }

// Keeps the part of the width outside the client area. With Width 200 and ClientWidth 190, asking
// for 100 gives 200 - 190 + 100 = 110.
void TControl::SetClientWidth(int value) { SetWidth(width_ - ClientWidth() + value); }

void TControl::SetClientHeight(int value) { SetHeight(height_ - ClientHeight() + value); }

// Adds up the offsets on the way to the root. With this implementation at both levels, a root at
// (100, 50) and a child at (10, 20) give (110, 70).
TPoint TControl::ClientOrigin() const
{
    if (!parent_) return {left_, top_};
    TPoint p = parent_->ClientOrigin();
    return {p.X + left_, p.Y + top_};
}

TPoint TControl::ClientToScreen(TPoint p) const
{
    TPoint o = ClientOrigin();
    return {p.X + o.X, p.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const
{
    TPoint o = ClientOrigin();
    return {p.X - o.X, p.Y - o.Y};
}

// Both checks come before the control leaves its old parent, so a refused parent leaves it where
// it was. The second one prevents a cycle, in which the loops that climb Parent() would not end. A
// null parent just removes the control.
void TControl::SetParent(TWinControl* parent)
{
    if (parent == parent_) return;
    if (parent == this) throw EInvalidOperation("A control cannot have itself as its parent");
    if (auto* self = dynamic_cast<TWinControl*>(this); self && parent && self->ContainsControl(parent))
        throw EInvalidOperation("A control cannot have one of its children as its parent");
    if (parent_) parent_->RemoveControl(this);
    if (parent) parent->InsertControl(this);
}

// The reader's parent can be this very control; it is skipped, as SetParent would raise on it.
void TControl::ReadState(TReader& reader)
{
    // The parent first, so that properties read next (TabOrder, ParentFont) see it.
    if (auto* p = dynamic_cast<TWinControl*>(reader.Parent()); p && p != this) SetParent(p);
    TComponent::ReadState(reader);
}

TComponent* TControl::GetParentComponent() const { return parent_; }

// Null or a component that is not a windowed control is ignored, so this cannot take a control off
// its parent.
void TControl::SetParentComponent(TComponent* parent)
{
    if (auto* p = dynamic_cast<TWinControl*>(parent)) SetParent(p);
}

namespace {

// The anchors that go with an alignment. alNone and alCustom share the default of left and top,
// which is also the initial value of anchors_.
TAnchors alignAnchors(TAlign align)
{
    switch (align) {
    case alTop: return TAnchors{akLeft, akTop, akRight};
    case alBottom: return TAnchors{akLeft, akRight, akBottom};
    case alLeft: return TAnchors{akLeft, akTop, akBottom};
    case alRight: return TAnchors{akRight, akTop, akBottom};
    case alClient: return TAnchors{akLeft, akTop, akRight, akBottom};
    default: return TAnchors{akLeft, akTop};
    }
}

}  // namespace

void TControl::SetAlign(TAlign value)
{
    if (align_ == value) return;
    TAlign old = align_;
    align_ = value;
    // Replaces the anchors set earlier, so anchors that differ from the alignment's own must be
    // set after Align.
    anchors_ = alignAnchors(value);
    if (parent_ && (old != alNone || value != alNone)) parent_->Realign();
}

// An alTop control anchored left, top and right is not stored, since SetAlign restores just that;
// with akRight removed it is.
bool TControl::IsAnchorsStored() const { return anchors_ != alignAnchors(align_); }

void TControl::SetAnchors(TAnchors value)
{
    anchors_ = value;
    updateAnchorBase();
}

// Remembers the gaps on the right and at the bottom. In a client area 300 wide, Left 20 and Width
// 100 give an anchorRight_ of 180. Without a parent there is nothing to measure against, so the
// values are marked invalid.
void TControl::updateAnchorBase()
{
    if (!parent_) {
        anchorValid_ = false;
        return;
    }
    TRect cr = parent_->ClientRect();
    anchorRight_ = cr.Width() - (left_ + width_);
    anchorBottom_ = cr.Height() - (top_ + height_);
    anchorValid_ = true;
}

// The area is invalidated while the control still counts as visible, or after it has become so.
// CMVisibleChanged does nothing here, so the repaint depends on these calls. Realigning comes
// last, as an aligned control gives up or takes space that its siblings share.
void TControl::SetVisible(bool value)
{
    if (visible_ == value) return;
    if (!value) Invalidate();
    visible_ = value;
    VisibleChanged();
    Perform(CM_VISIBLECHANGED, value ? 1 : 0, 0);
    if (value) Invalidate();
    if (parent_ && align_ != alNone) parent_->Realign();
}

void TControl::VisibleChanged() {}

bool TControl::Showing() const
{
    if (!visible_) return false;
    // At the root the answer comes from the actual window: it must be a windowed control whose
    // widget exists and is visible. A windowless control without a parent is never showing.
    if (!parent_) {
        auto* host = dynamic_cast<const TWinControl*>(this);
        return host && host->Host() && host->Host()->widget && host->Host()->widget->isVisible();
    }
    return parent_->Showing();
}

void TControl::SetEnabled(bool value)
{
    if (AssignIfChanged(enabled_, value)) Perform(CM_ENABLEDCHANGED, 0, 0);
}

bool TControl::IsEnabledInTree() const
{
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->enabled_) return false;
    return true;
}

// The parent keeps a count of listeners, so only a real change of the flag may move it; setting
// the same value twice must not count twice.
void TControl::SetHearsFocusChanges(bool value)
{
    if (AssignIfChanged(hearsFocusChanges_, value) && parent_) parent_->countHearers(value ? 1 : -1);
}

// The end of the parent's list is the front and its beginning the back, as SendToBack shows.
// Erasing first keeps a single entry per control. A windowed control also has a widget of its own,
// whose stacking must follow the list.
void TControl::BringToFront()
{
    if (!parent_) {
        if (auto* w = dynamic_cast<TWinControl*>(this); w && w->Host() && w->Host()->widget && !tvforms::IsOffscreen())
            w->Host()->widget->raise();
        return;
    }
    auto& list = parent_->controls_;
    std::erase(list, this);
    list.push_back(this);
    if (auto* w = dynamic_cast<TWinControl*>(this); w && w->Host() && w->Host()->widget) w->Host()->widget->raise();
    Invalidate();
}

void TControl::SendToBack()
{
    if (!parent_) return;
    auto& list = parent_->controls_;
    std::erase(list, this);
    list.insert(list.begin(), this);
    if (auto* w = dynamic_cast<TWinControl*>(this); w && w->Host() && w->Host()->widget) w->Host()->widget->lower();
    Invalidate();
}

void TControl::SetColor(TColor value)
{
    if (!AssignIfChanged(color_, value)) return;
    // Cleared before the message goes out, so that its handlers already see a control with a
    // colour of its own.
    parentColor_ = false;
    Perform(CM_COLORCHANGED, 0, 0);
}

// Turning it on fetches the colour through CMParentColorChanged; without a parent only the flag is
// set. Turning it off outside loading keeps the colour last taken over.
void TControl::SetParentColor(bool value)
{
    if (!AssignIfChanged(parentColor_, value)) return;
    if (value) {
        if (parent_) Perform(CM_PARENTCOLORCHANGED, 0, 0);
    } else if (IsLoading()) {
        // A stream that turns the parent's colour off and gives no colour of its own (the
        // writer leaves the published default out) means that default, not the parent's.
        const TPropInfo* color = ClassType().FindProperty("Color");
        if (color && color->HasDefault) {
            color_ = static_cast<TColor>(color->DefaultOrd);
            Perform(CM_COLORCHANGED, 0, 0);
        }
    }
}

// The assignment reaches FontChanged through the font's change event, which ends following the
// parent and announces the change. Null is ignored.
void TControl::SetFont(TFont* value)
{
    if (value) font_->Assign(value);
}

void TControl::FontChanged(TObject*)
{
    parentFont_ = false;
    Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetParentFont(bool value)
{
    if (AssignIfChanged(parentFont_, value) && value && parent_) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

// The comparison goes through the virtual GetText, so a descendant that keeps its text elsewhere
// is compared with its real content.
void TControl::SetText(const String& value)
{
    if (GetText() == value) return;
    SetTextValue(value);
    Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetHint(const String& value)
{
    hint_ = value;
    if (auto* w = dynamic_cast<TWinControl*>(this)) tvforms::SyncHintAndCursor(w);
}

void TControl::SetShowHint(bool value)
{
    // While the control follows its parent, even an equal value must go through, because setting
    // it explicitly is what ends the following.
    if (showHint_ == value && !parentShowHint_) return;
    showHint_ = value;
    parentShowHint_ = false;
    Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool value)
{
    if (AssignIfChanged(parentShowHint_, value) && value && parent_) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::SetCursor(TCursor value)
{
    if (AssignIfChanged(cursor_, value)) Perform(CM_CURSORCHANGED, 0, 0);
}

// The menu is not owned. The free notification lets Notification clear the pointer when the menu
// is destroyed, and the old menu's request is withdrawn first.
void TControl::SetPopupMenu(TComponent* value)
{
    if (popupMenu_ == value) return;
    if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
    popupMenu_ = value;
    if (value) value->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == popupMenu_) popupMenu_ = nullptr;
    // The test for null matters: Action() is null for an unlinked control and would otherwise
    // equal a null component.
    if (operation == opRemove && component && component == Action()) SetAction(nullptr);
}

// ---- action ----

TBasicAction* TControl::Action() const { return actionLink_ ? actionLink_->Action() : nullptr; }

// The link is created on first use and then reused for later actions. Unlinking deletes it but
// leaves the caption, hint and other values already copied in place.
void TControl::SetAction(TBasicAction* value)
{
    if (!value) {
        delete actionLink_;
        actionLink_ = nullptr;
        controlStyle_ -= csActionClient;
        return;
    }
    controlStyle_ += csActionClient;
    if (!actionLink_) actionLink_ = CreateActionLink();
    actionLink_->SetAction(value);
    // An action still being loaded only fills in what the control has at its defaults, so values
    // given to the control itself survive.
    ActionChange(value, value->IsLoading());
    value->FreeNotification(this);
}

TControlActionLink* TControl::CreateActionLink() { return new TControlActionLink(this); }

// A caption counts as default when it is empty or equal to the component's name, Enabled and
// Visible when they are true. With checkDefaults, a Button1 captioned "Button1" takes the action's
// caption, while one captioned "Save" keeps its own. Senders other than a TCustomAction are
// ignored.
void TControl::ActionChange(TObject* sender, bool checkDefaults)
{
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action) return;
    if (!checkDefaults || Caption().empty() || Caption() == Name()) SetCaption(action->Caption());
    if (!checkDefaults || Enabled()) SetEnabled(action->Enabled());
    if (!checkDefaults || Hint().empty()) SetHint(action->Hint());
    if (!checkDefaults || Visible()) SetVisible(action->Visible());
    if (!checkDefaults || !onClick_) SetOnClick(action->OnExecute());
}

// The control passes itself as LParam, so a handler further on can tell which one changed. WndProc
// here has no case for the message and hands it to DefaultHandler.
void TControl::Changed() { Perform(CM_CHANGED, 0, reinterpret_cast<intptr>(this)); }

// Catches up on what had to wait for the stream: values followed from the parent, autosizing held
// back during loading, and the anchor distances, which are measured last so that they fit the
// final size.
void TControl::Loaded()
{
    TComponent::Loaded();
    if (parent_) {
        if (parentColor_) Perform(CM_PARENTCOLORCHANGED, 0, 0);
        if (parentFont_) Perform(CM_PARENTFONTCHANGED, 0, 0);
        if (parentShowHint_) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    }
    AdjustSize();
    updateAnchorBase();
}

void TControl::Invalidate()
{
    if (parent_) parent_->InvalidateRect(BoundsRect());
}

// The rectangle is in this control's coordinates and is shifted into the parent's. In a control at
// (30, 40), the area (0, 0, 10, 10) becomes (30, 40, 40, 50).
void TControl::InvalidateRect(const TRect& r)
{
    if (parent_) {
        TRect moved = r;
        OffsetRect(moved, left_, top_);
        parent_->InvalidateRect(moved);
    }
}

void TControl::Repaint()
{
    Invalidate();
    if (parent_) parent_->Update();
}

void TControl::Update()
{
    if (parent_) parent_->Update();
}

intptr TControl::Perform(Cardinal msg, intptr wparam, intptr lparam)
{
    TMessage m{msg, wparam, lparam, 0};
    WndProc(m);
    return m.Result;
}

void TControl::PostMessage(Cardinal msg, intptr wparam, intptr lparam)
{
    tvforms::PostControlMessage(this, TMessage{msg, wparam, lparam, 0});
}

void TControl::DefaultHandler(TMessage&) {}

// Sorts messages to the virtual handlers. A descendant changes a reaction by overriding the
// handler; one that overrides WndProc must pass on what it does not treat, or the mouse and change
// handling here is lost.
void TControl::WndProc(TMessage& m)
{
    switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: WMMouseButton(m); return;
    case WM_MOUSEMOVE: WMMouseMove(m); return;
    case WM_MOUSEWHEEL: WMMouseWheel(m); return;
    case WM_CONTEXTMENU: WMContextMenu(m); return;
    case CM_MOUSEENTER: CMMouseEnter(m); return;
    case CM_MOUSELEAVE: CMMouseLeave(m); return;
    case CM_FONTCHANGED: CMFontChanged(m); return;
    case CM_TEXTCHANGED: CMTextChanged(m); return;
    case CM_VISIBLECHANGED: CMVisibleChanged(m); return;
    case CM_ENABLEDCHANGED: CMEnabledChanged(m); return;
    case CM_COLORCHANGED: CMColorChanged(m); return;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(m); return;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(m); return;
    case CM_PARENTSHOWHINTCHANGED: CMParentShowHintChanged(m); return;
    case CM_HITTEST: CMHitTest(m); return;
    case CM_CURSORCHANGED: CMCursorChanged(m); return;
    default: DefaultHandler(m); return;
    }
}

void TControl::CMFontChanged(TMessage&) { Invalidate(); }
void TControl::CMTextChanged(TMessage&) { Invalidate(); }
void TControl::CMVisibleChanged(TMessage&) {}
void TControl::CMEnabledChanged(TMessage&) { Invalidate(); }
void TControl::CMColorChanged(TMessage&) { Invalidate(); }

void TControl::CMParentColorChanged(TMessage&)
{
    if (parentColor_ && parent_) {
        // Written directly, since SetColor would clear parentColor_ and the control would stop
        // following its parent.
        color_ = parent_->Color();
        TMessage changed{CM_COLORCHANGED, 0, 0, 0};
        WndProc(changed);
    }
}

void TControl::CMParentFontChanged(TMessage&)
{
    if (parentFont_ && parent_) {
        // The event is unhooked during the copy because FontChanged would clear parentFont_. The
        // change is then announced once by hand.
        font_->SetOnChange(nullptr);
        font_->Assign(parent_->Font());
        font_->SetOnChange(TNotifyEvent(this, &TControl::FontChanged));
        Perform(CM_FONTCHANGED, 0, 0);
    }
}

void TControl::CMParentShowHintChanged(TMessage&)
{
    if (parentShowHint_ && parent_) {
        // Bypasses SetShowHint for the same reason: it would turn parentShowHint_ off.
        showHint_ = parent_->ShowHint();
        Perform(CM_SHOWHINTCHANGED, 0, 0);
    }
}

// The whole control counts as client area; a descendant may answer otherwise for parts of it.
void TControl::CMHitTest(TMessage& m) { m.Result = HTCLIENT; }

void TControl::CMCursorChanged(TMessage&)
{
    if (auto* w = dynamic_cast<TWinControl*>(this)) tvforms::SyncHintAndCursor(w);
}
