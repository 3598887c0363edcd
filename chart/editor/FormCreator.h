#pragma once
// Builds the settings controls a picture filter asks for on a panel, each bound to one published
// property of the edited object by name; a user's change is written through the property table and
// announced through one change callback, so no filter needs a form of its own.
#include <memory>
#include <vector>

#include "chart/canvas/OptionBuilder.h"
#include "platform/classes/Component.h"

class TControl;
class TWinControl;

// What a built control edits: the property's name and the callback run after a change.
struct TFormItem {
    String PropertyName;
    TNotifyEvent AfterChange;
};

class TFormCreator : public TComponent, public IOptionBuilder {
    TV_CLASS(TFormCreator, TComponent)
public:
    // owner is the windowed control that receives the controls.
    explicit TFormCreator(TComponent* owner);

    TScrollBar* AddScrollBar(const String& propertyName, int minimum, int maximum) override;
    void AddSignedScrollBar(const String& propertyName, int minimum, int maximum) override;
    void AddInteger(const String& propertyName, const String& caption, int maximum, int minimum) override;
    void AddCheckBox(const String& propertyName, const String& caption, TNotifyEvent onClick = {}) override;
    void AddColor(const String& propertyName, const String& caption) override;
    void AddEnumList(const String& propertyName) override;

    TObject* EditedObject() const { return edited_; }
    void SetEditedObject(TObject* value) { edited_ = value; }
    int NextTop() const { return nextTop_; }
    void SetNextTop(int value) { nextTop_ = value; }
    bool Suspended() const { return suspended_; }
    void SetSuspended(bool value) { suspended_ = value; }
    // Called with the edited object after every change a user makes.
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }
    int ItemCount() const { return static_cast<int>(items_.size()); }
    // Frees the items; the controls belong to the panel.
    void ClearItems() { items_.clear(); }
    // Writes the control's value into its property (nothing while suspended), then the callbacks.
    void SetOptionValue(TControl& control);

private:
    TWinControl* parentControl() const;
    // The control is placed, parented and given its item.
    template <class C>
    C* addControl(const String& propertyName, TNotifyEvent afterChange = {});
    TScrollBar* addScroll(const String& propertyName, int minimum, int maximum);

    TNotifyEvent onChange_;
    bool suspended_ = false;
    int nextTop_ = 0;
    TObject* edited_ = nullptr;
    std::vector<std::unique_ptr<TFormItem>> items_;
};

// An enumeration value's name as a caption: the lower-case prefix dropped and words split,
// "gdDiagonalUp" gives "Diagonal Up"; the name itself when nothing is left.
String EnumValueCaption(const String& name);
