#pragma once
// Hosts hand a page its subject in the page's Tag.
#include "platform/classes/Component.h"

// The object component's Tag names, when it is a T.
template <class T>
T* TaggedObject(const TComponent& component)
{
    return dynamic_cast<T*>(reinterpret_cast<TObject*>(component.Tag()));
}
