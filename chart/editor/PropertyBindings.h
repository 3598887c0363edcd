#pragma once
// Controls bound to published properties of a page's subject by name: each control is read from its
// property when the page is filled and writes it when changed, so a handler that only copies one
// control into one property is a line of a table. Controls whose change does more keep their
// handlers. Owned by the page (a component), so whoever holds the page can find its bindings.
#include <functional>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/rtl/Strings.h"

class TCheckBox;
class TComboBox;
class TControl;
class TEdit;
class TRadioGroup;
class TTrackBar;
class TUpDown;

class TPropertyBindings : public TComponent {
    TV_CLASS(TPropertyBindings, TComponent)
public:
    explicit TPropertyBindings(TComponent* owner);

    // Checked <-> a Boolean property.
    void Bind(TCheckBox* box, const char* property);
    // ItemIndex <-> an enumeration's ordinal; no item chosen writes nothing.
    void Bind(TComboBox* combo, const char* property);
    // Position <-> an integer property, written as its associated edit changes.
    void Bind(TUpDown* upDown, const char* property);
    // Position <-> an integer property.
    void Bind(TTrackBar* trackBar, const char* property);
    // ItemIndex <-> an enumeration's ordinal; no item chosen writes nothing.
    void Bind(TRadioGroup* group, const char* property);
    // Text <-> a string property.
    void Bind(TEdit* edit, const char* property);

    // Fills every bound control from subject (nullptr: leaves them); writes nothing meanwhile.
    // first reads the page's own controls, under the same guard, before the table's. A subject
    // that is a component is let go when it is freed, so the controls write nowhere after it.
    void Read(TObject* subject, const std::function<void()>& first = {});
    TObject* Subject() const { return subject_; }
    bool Filling() const { return filling_; }

    // Called after each write: the page's one repaint rule.
    std::function<void()> OnWritten;

    struct Binding {
        TControl* Control;
        String Property;
    };
    const std::vector<Binding>& Bindings() const { return bindings_; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void write(TControl& control, const String& property);
    void watch(TObject* subject);

    std::vector<Binding> bindings_;
    TObject* subject_ = nullptr;
    TComponent* watched_ = nullptr;  // the subject, when it is a component
    bool filling_ = false;
};
