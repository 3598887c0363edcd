#pragma once
// Shape editors found by the class name a shape gives (the shapes' editor units register them), as
// the axis, marks and series pages embed them.
#include <initializer_list>

#include "platform/forms/Forms.h"

// Keeps editor embedded in parent for shape: a new form of the named class, owned by owner and
// client-aligned, for another shape (the old one freed); none for no shape or an unregistered class.
// The components named in hidden (tabs or controls of the form) are hidden.
void BindShapeForm(TCustomForm*& editor, TComponent* owner, const String& className, TPersistent* shape,
                   TWinControl& parent, std::initializer_list<const char*> hidden = {});
