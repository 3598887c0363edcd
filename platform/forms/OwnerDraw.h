#pragma once
// What an owner-drawn item of a list or combo box is told about the row it paints.
#include "platform/forms/Control.h"

class TWinControl;

// Selected: the row is chosen; Focused: the row is the current one and the control has the focus;
// ComboBoxEdit: the row is the face of a closed combo box rather than a row of its list.
struct TOwnerDrawState {
    bool Selected = false;
    bool Focused = false;
    bool ComboBoxEdit = false;
};
using TDrawItemEvent = TMethodEvent<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;
