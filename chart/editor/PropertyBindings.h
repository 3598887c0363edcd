#pragma once
// Controls bound to published properties of a page's subject by name: each control is read from its
// property when the page is filled and writes it when changed, so a handler that only copies one
// control into one property is a line of a table. A binding may carry the rules that used to keep a
// handler: a label showing the value, writing only while the page shows, a hook after each write,
// and a conversion between the control's number and the property's. Controls whose change does more
// keep their handlers. Owned by the page (a component), so whoever holds the page can find its bindings.
#include <functional>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/classes/MethodEvent.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/Strings.h"

class TButtonColor;
class TCheckBox;
class TComboBox;
class TControl;
class TEdit;
class TLabel;
class TRadioGroup;
class TTrackBar;
class TUpDown;

// What a binding does besides copying the value.
struct TBindRules {
    // Shows the control's number (a track bar's or up-down's position) as its caption, also on reading.
    TLabel* ValueLabel = nullptr;
    // Writes only while the page shows (a hidden page's controls are moved by others).
    bool OnlyWhileShowing = false;
    // Runs after each write and after each reading: enables the controls that depend on the value.
    std::function<void()> AfterWrite = {};
    // The property's number as the control shows it, and the control's as the property takes it
    // (scaling, percent); empty: the same number. A property that is a float is read as one.
    std::function<double(double)> ToControl = {};
    std::function<double(double)> ToProperty = {};
    // An edit bound to a number property: typed text is taken as the plain number boxes take it
    // (TypedNumber): text that is no number yet writes nothing, text that can never be one is
    // refused and the box shows the property's value again. Else the text is a string property.
    bool Number = false;
};

// The rules of a number typed into an edit.
TBindRules NumberText();
// The rules of a control that shows a fraction (0..1) as a percent.
TBindRules Percent();

class TPropertyBindings : public TComponent {
    TV_CLASS(TPropertyBindings, TComponent)
public:
    explicit TPropertyBindings(TComponent* owner);

    // Checked <-> a Boolean property.
    void Bind(TCheckBox* box, const char* property, TBindRules rules = {});
    // ItemIndex <-> an enumeration's ordinal; no item chosen writes nothing.
    void Bind(TComboBox* combo, const char* property, TBindRules rules = {});
    // Position <-> an integer property, written as its associated edit changes.
    void Bind(TUpDown* upDown, const char* property, TBindRules rules = {});
    // Position <-> an integer property.
    void Bind(TTrackBar* trackBar, const char* property, TBindRules rules = {});
    // ItemIndex <-> an enumeration's ordinal; no item chosen writes nothing.
    void Bind(TRadioGroup* group, const char* property, TBindRules rules = {});
    // Text <-> a string property; with Number, the text of a number property.
    void Bind(TEdit* edit, const char* property, TBindRules rules = {});
    // The button shows and edits a colour property: linked on reading, unlinked when the subject
    // goes; the dialog writes the colour, then AfterWrite and OnWritten run.
    void Bind(TButtonColor* button, const char* property, TBindRules rules = {});

    // Fills every bound control from subject (nullptr: leaves them); writes nothing meanwhile.
    // first reads the page's own controls, under the same guard, before the table's. A subject
    // that is a component is let go when it is freed, so the controls write nowhere after it; a
    // part of a component (a series' pointer) is let go when holder, its owner, is freed.
    void Read(TObject* subject, const std::function<void()>& first = {}, TComponent* holder = nullptr);
    TObject* Subject() const { return subject_; }
    // Forgets the subject as its freeing does (OnSubjectFreed aside): a part freed with an object
    // that is not watched here.
    void LetGo();
    // The guard: true while reading or held; nothing is written meanwhile.
    bool Filling() const { return filling_; }
    // Holds the guard for a scope: what the page sets programmatically is not written back.
    [[nodiscard]] TScopedValue<bool> Hold() { return TScopedValue<bool>(filling_, true); }

    // Called after each write: the page's one repaint rule.
    std::function<void()> OnWritten;
    // Called when the subject is freed, after the bindings let it go.
    std::function<void()> OnSubjectFreed;

    struct Binding {
        TControl* Control;
        String Property;
        TBindRules Rules;
    };
    const std::vector<Binding>& Bindings() const { return bindings_; }
    // The subject's value of the binding as its control shows it (the number after ToControl, the
    // text of an edit); what a read puts into the control.
    String ShownValue(const Binding& binding) const;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    // Adds the binding; the handler that writes it.
    TNotifyEvent add(TControl* control, const char* property, TBindRules rules);
    void write(const Binding& binding);
    void readOne(const Binding& binding);
    void watch(TObject* subject, TComponent* holder);
    // The subject is gone: nothing is watched, the colour buttons show nothing.
    void forget();
    double number(const Binding& binding) const;
    bool showsUnchanged(const Binding& binding, double value) const;
    void setNumber(const Binding& binding, double value);

    std::vector<Binding> bindings_;
    TObject* subject_ = nullptr;
    TComponent* watched_ = nullptr;  // the subject, when it is a component; else its holder
    bool filling_ = false;
};
