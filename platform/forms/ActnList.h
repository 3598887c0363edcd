#pragma once
// Actions: a command with a caption, an enabled and a checked state, a hint, an image index and an
// execute handler, shared by the controls linked to it. A control's link writes the action's
// values to the control while the control still shows the action's (they are "linked").
#include <vector>

#include "platform/forms/Control.h"

class TBasicActionLink;

class TBasicAction : public TComponent {
    TV_CLASS(TBasicAction, TComponent)
public:
    explicit TBasicAction(TComponent* owner);
    ~TBasicAction() override;

    const TNotifyEvent& OnExecute() const { return onExecute_; }
    void SetOnExecute(const TNotifyEvent& value);
    // Runs OnExecute with the action as sender; false when there is none.
    virtual bool Execute();
    // The component whose click runs the action now (null outside Execute through a link).
    TComponent* ActionComponent() const { return actionComponent_; }
    void SetActionComponent(TComponent* value) { actionComponent_ = value; }

    void RegisterChanges(TBasicActionLink* link);
    void UnRegisterChanges(TBasicActionLink* link);
    int ClientCount() const { return static_cast<int>(clients_.size()); }

protected:
    const std::vector<TBasicActionLink*>& Clients() const { return clients_; }

private:
    TNotifyEvent onExecute_;
    TComponent* actionComponent_ = nullptr;
    std::vector<TBasicActionLink*> clients_;  // not owned: each control owns its link
};

class TCustomAction : public TBasicAction {
    TV_CLASS(TCustomAction, TBasicAction)
public:
    using TBasicAction::TBasicAction;

    // Each setter tells the links before it stores the value, so a link still compares the
    // control with the old one.
    const String& Caption() const { return caption_; }
    void SetCaption(const String& value);
    bool Checked() const { return checked_; }
    void SetChecked(bool value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    const String& Hint() const { return hint_; }
    void SetHint(const String& value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);

private:
    String caption_;
    bool checked_ = false;
    bool enabled_ = true;
    String hint_;
    int imageIndex_ = -1;
    bool visible_ = true;
};

class TAction : public TCustomAction {
    TV_CLASS(TAction, TCustomAction)
public:
    using TCustomAction::TCustomAction;
};

// The tie between an action and one client. The action calls the setters with its new value; the
// link passes it on where the client's value is linked.
class TBasicActionLink : public TObject {
public:
    TBasicActionLink() = default;
    ~TBasicActionLink() override;
    TBasicActionLink(const TBasicActionLink&) = delete;
    TBasicActionLink& operator=(const TBasicActionLink&) = delete;

    TBasicAction* Action() const { return action_; }
    void SetAction(TBasicAction* value);
    // Runs the action on behalf of component; false when it has nothing to run.
    virtual bool Execute(TComponent* component);

    virtual void SetCaption(const String&) {}
    virtual void SetChecked(bool) {}
    virtual void SetEnabled(bool) {}
    virtual void SetHint(const String&) {}
    virtual void SetImageIndex(int) {}
    virtual void SetVisible(bool) {}
    virtual void SetOnExecute(const TNotifyEvent&) {}

protected:
    TCustomAction* CustomAction() const;

private:
    friend class TBasicAction;
    TBasicAction* action_ = nullptr;
};

// A control's link: caption (any letter case), enabled, hint, visible and the click handler.
class TControlActionLink : public TBasicActionLink {
public:
    explicit TControlActionLink(TControl* client) : client_(client) {}
    TControl* Client() const { return client_; }

    virtual bool IsCaptionLinked() const;
    virtual bool IsEnabledLinked() const;
    virtual bool IsHintLinked() const;
    virtual bool IsVisibleLinked() const;
    virtual bool IsOnExecuteLinked() const;

    void SetCaption(const String& value) override;
    void SetEnabled(bool value) override;
    void SetHint(const String& value) override;
    void SetVisible(bool value) override;
    void SetOnExecute(const TNotifyEvent& value) override;

private:
    TControl* client_;
};
