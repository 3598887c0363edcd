#pragma once
// A page's links to components it does not own outright (the series it edits, the pages it adds
// to the series form): each one watched by free notification, so the page hears of it going.
#include <type_traits>
#include <utility>

#include "platform/classes/Component.h"

// link becomes value: page stops watching the old one and watches the new one.
template <class T>
void Rewatch(TComponent& page, T*& link, std::type_identity_t<T>* value)
{
    if (link == value) return;
    if (link) link->RemoveFreeNotification(&page);
    link = value;
    if (link) link->FreeNotification(&page);
}

// The component a page made and links to is freed, the link cleared first.
template <class T>
void FreeLinked(T*& link)
{
    if (link) std::exchange(link, nullptr)->Free();
}
