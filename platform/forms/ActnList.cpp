/*
 * Spreads changes of an action to the controls linked to it and runs the action on a control's
 * behalf. A setter walks the registered links, each link compares its control with the action's
 * old value and writes the new one only on a match, and then the action stores it. That order is
 * essential: stored first, the new value would make the comparison fail for controls that were
 * linked. Links and actions point at each other without owning, so either side clears the other's
 * pointer when it goes.
 */
#include "platform/forms/ActnList.h"

#include <algorithm>

#include "platform/classes/Published.h"
#include "platform/rtl/Strings.h"

// ---- TBasicAction ----

TBasicAction::TBasicAction(TComponent* owner) : TComponent(owner) {}

TBasicAction::~TBasicAction()
{
    // A link outlives its action here, so its pointer is cleared directly; otherwise its own
    // destructor would later unregister from a freed action. Going through SetAction would change
    // clients_ during the loop.
    for (TBasicActionLink* link : clients_) link->action_ = nullptr;
}

void TBasicAction::SetOnExecute(const TNotifyEvent& value)
{
    // The loop runs over a copy, because code reached through a link may register or unregister
    // links and invalidate iterators of clients_. The handler is stored last, since
    // IsOnExecuteLinked compares with the old one.
    for (TBasicActionLink* link : std::vector<TBasicActionLink*>(clients_)) link->SetOnExecute(value);
    onExecute_ = value;
}

bool TBasicAction::Execute()
{
    if (!onExecute_) return false;
    onExecute_(this);
    return true;
}

void TBasicAction::RegisterChanges(TBasicActionLink* link)
{
    // A link is listed once at most, so it hears of each change once.
    if (std::find(clients_.begin(), clients_.end(), link) == clients_.end()) clients_.push_back(link);
}

void TBasicAction::UnRegisterChanges(TBasicActionLink* link)
{
    clients_.erase(std::remove(clients_.begin(), clients_.end(), link), clients_.end());
}

// ---- TCustomAction ----

namespace {
// Tells every link of action, then stores: a link compares its client with the old value.
template <class T, class Tell>
void ChangeActionValue(const std::vector<TBasicActionLink*>& links, T& field, const T& value, Tell tell)
{
    // An equal value ends here without telling any link. The comparison is exact, so changing a
    // caption from "open" to "Open" still reaches the controls.
    if (field == value) return;
    for (TBasicActionLink* link : std::vector<TBasicActionLink*>(links)) tell(*link);
    field = value;
}
}  // namespace

void TCustomAction::SetCaption(const String& value)
{
    ChangeActionValue(Clients(), caption_, value, [&](TBasicActionLink& l) { l.SetCaption(value); });
}

void TCustomAction::SetChecked(bool value)
{
    ChangeActionValue(Clients(), checked_, value, [&](TBasicActionLink& l) { l.SetChecked(value); });
}

void TCustomAction::SetEnabled(bool value)
{
    ChangeActionValue(Clients(), enabled_, value, [&](TBasicActionLink& l) { l.SetEnabled(value); });
}

void TCustomAction::SetHint(const String& value)
{
    ChangeActionValue(Clients(), hint_, value, [&](TBasicActionLink& l) { l.SetHint(value); });
}

void TCustomAction::SetImageIndex(int value)
{
    ChangeActionValue(Clients(), imageIndex_, value, [&](TBasicActionLink& l) { l.SetImageIndex(value); });
}

void TCustomAction::SetVisible(bool value)
{
    ChangeActionValue(Clients(), visible_, value, [&](TBasicActionLink& l) { l.SetVisible(value); });
}

TV_PUBLISHED(TBasicAction) { Prop("OnExecute", &TBasicAction::OnExecute, &TBasicAction::SetOnExecute); }

TV_PUBLISHED(TCustomAction) {}

// The properties are published here and not on TCustomAction. The trailing arguments false, true,
// -1 and true equal the initial values of the fields.
TV_PUBLISHED(TAction)
{
    Prop("Caption", &TCustomAction::Caption, &TCustomAction::SetCaption);
    Prop("Checked", &TCustomAction::Checked, &TCustomAction::SetChecked, false);
    Prop("Enabled", &TCustomAction::Enabled, &TCustomAction::SetEnabled, true);
    Prop("Hint", &TCustomAction::Hint, &TCustomAction::SetHint);
    Prop("ImageIndex", &TCustomAction::ImageIndex, &TCustomAction::SetImageIndex, -1);
    Prop("Visible", &TCustomAction::Visible, &TCustomAction::SetVisible, true);
}

// ---- links ----

TBasicActionLink::~TBasicActionLink() { SetAction(nullptr); }

// Leaves the old action before joining the new one, so a link is registered with one action at a
// time. Null just detaches, which is how the destructor uses it.
void TBasicActionLink::SetAction(TBasicAction* value)
{
    if (value == action_) return;
    if (action_) action_->UnRegisterChanges(this);
    action_ = value;
    if (action_) action_->RegisterChanges(this);
}

bool TBasicActionLink::Execute(TComponent* component)
{
    if (!action_) return false;
    action_->SetActionComponent(component);
    // The destructor clears the component on a normal return and when the handler throws. It reads
    // action_ again because the handler may destroy the action, whose destructor sets that pointer
    // to null.
    struct Reset {
        TBasicActionLink* link;
        ~Reset()
        {
            if (link->action_) link->action_->SetActionComponent(nullptr);
        }
    } reset{this};
    return action_->Execute();
}

// Null both without an action and with one that is not a TCustomAction, so the value checks below
// then report "not linked".
TCustomAction* TBasicActionLink::CustomAction() const { return dynamic_cast<TCustomAction*>(action_); }

bool TControlActionLink::IsCaptionLinked() const
{
    const TCustomAction* a = CustomAction();
    // Letter case is ignored: a control showing "SAVE" stays linked to an action "Save", while one
    // with "Save all" keeps its own text from then on.
    return a && SameText(client_->Caption(), a->Caption());
}

bool TControlActionLink::IsEnabledLinked() const
{
    const TCustomAction* a = CustomAction();
    return a && client_->Enabled() == a->Enabled();
}

bool TControlActionLink::IsHintLinked() const
{
    const TCustomAction* a = CustomAction();
    return a && client_->Hint() == a->Hint();
}

bool TControlActionLink::IsVisibleLinked() const
{
    const TCustomAction* a = CustomAction();
    return a && client_->Visible() == a->Visible();
}

bool TControlActionLink::IsOnExecuteLinked() const
{
    // Uses Action() rather than CustomAction(), since the handler exists on TBasicAction already
    // and a plain action can be linked too.
    return Action() && client_->OnClick().SameMethod(Action()->OnExecute());
}

void TControlActionLink::SetCaption(const String& value)
{
    // When the action goes from "Open" to "Close", a control showing "Open" follows and one
    // showing "Load" is left alone.
    if (IsCaptionLinked()) client_->SetCaption(value);
}

void TControlActionLink::SetEnabled(bool value)
{
    if (IsEnabledLinked()) client_->SetEnabled(value);
}

void TControlActionLink::SetHint(const String& value)
{
    if (IsHintLinked()) client_->SetHint(value);
}

void TControlActionLink::SetVisible(bool value)
{
    if (IsVisibleLinked()) client_->SetVisible(value);
}

void TControlActionLink::SetOnExecute(const TNotifyEvent& value)
{
    if (IsOnExecuteLinked()) client_->SetOnClick(value);
}
