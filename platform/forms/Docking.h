#pragma once
// Docking: the object a dock drag carries, and the window a control floats in when it is dropped
// where no dock site takes it.
#include "platform/forms/Forms.h"

class TDragDockObject : public TObject {
    TV_CLASS(TDragDockObject, TObject)
public:
    explicit TDragDockObject(TControl* control);

    TControl* Control() const { return control_; }
    // Where the control would go (screen coordinates): its outline moved with the mouse.
    const TRect& DockRect() const { return dockRect_; }
    void SetDockRect(const TRect& value) { dockRect_ = value; }
    TAlign DropAlign() const { return dropAlign_; }
    void SetDropAlign(TAlign value) { dropAlign_ = value; }
    TControl* DropOnControl() const { return dropOnControl_; }
    void SetDropOnControl(TControl* value) { dropOnControl_ = value; }
    // The site under the mouse that takes the control (null: it floats when dropped).
    TWinControl* DragTarget() const { return dragTarget_; }
    void SetDragTarget(TWinControl* value) { dragTarget_ = value; }
    bool Floating() const { return dragTarget_ == nullptr; }
    // The target's answer to OnDockOver: a refusing site under the mouse takes nothing.
    bool Accepted() const { return accepted_; }
    TPoint DragPos() const { return dragPos_; }
    void SetDragPos(TPoint value) { dragPos_ = value; }

    // The drag of the window layer: moves to the screen point (finds the site that would take
    // the control and asks it: enter, move, leave as the site changes), and ends it: docks into
    // the accepting site, floats where no site is, else leaves the control where it was; then
    // OnEndDock.
    void DragMove(TPoint screen, TPoint start, const TRect& startRect);
    void DragDrop(bool drop, TPoint screen);

private:
    TControl* control_;
    TRect dockRect_;
    TAlign dropAlign_ = alNone;
    TControl* dropOnControl_ = nullptr;
    TWinControl* dragTarget_ = nullptr;
    bool accepted_ = false;
    TPoint dragPos_;
};

// The window of a floating control: a small tool window whose client area the control fills.
// It goes when its control leaves it.
class TCustomDockForm : public TCustomForm {
    TV_CLASS(TCustomDockForm, TCustomForm)
public:
    explicit TCustomDockForm(TComponent* owner);

protected:
    void DockClientsChanged() override;
};
