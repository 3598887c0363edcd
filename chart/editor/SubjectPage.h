#pragma once
// The base of a page that edits one subject (a series, tool or function): it takes the subject
// (from Tag at showing, or as given), watches it once through the page's property bindings (a
// freed subject is let go with the Tag that named it and every part editor the page holds, then
// SubjectFreed runs), and fills the page's own controls and the bound ones in one order under one
// guard, which the page's hand-written handlers test through Writable.
#include <functional>

#include "chart/editor/PartEditors.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/TaggedObject.h"
#include "platform/forms/Forms.h"

// A page may be embedded in another to edit a part of that page's subject (a part editor): it then
// lets go with that page.
class TSubjectPage : public TForm, public TPartEditor {
    TV_CLASS(TSubjectPage, TForm)
public:
    explicit TSubjectPage(TComponent* owner);
    // Forgets the subject and the Tag that named it, then SubjectFreed.
    void LetGoPart() override;

    TObject* Subject() const { return bindings_ ? bindings_->Subject() : nullptr; }
    TPropertyBindings& Bindings() const { return *bindings_; }
    // True while the page fills its controls or holds the guard: nothing is written then.
    bool Reading() const { return !bindings_ || bindings_->Filling(); }

protected:
    // The object Tag names, when it is a T.
    template <class T>
    T* TaggedSubject() const
    {
        return TaggedObject<T>(*this);
    }
    // Watches subject and fills the page from it: first (the page's own controls), then the bound
    // ones, all under the guard. Nothing is read without a subject. A subject that is no component
    // is watched through holder, the component that frees it.
    void ReadSubject(TObject* subject, const std::function<void()>& first = {}, TComponent* holder = nullptr);
    // The subject as a T; nullptr while reading, and when there is none.
    template <class T>
    T* Writable() const
    {
        return Reading() ? nullptr : dynamic_cast<T*>(Subject());
    }
    // Holds the guard for a scope: what the page sets itself is not written back.
    [[nodiscard]] TScopedValue<bool> HoldWrites() { return bindings_->Hold(); }
    // After the subject was freed (or the part let go) and the part editors the page holds let
    // go, unless the page is going too.
    virtual void SubjectFreed() {}
    void Notification(TComponent* component, TOperation operation) override;

private:
    TPropertyBindings* bindings_ = nullptr;
};
