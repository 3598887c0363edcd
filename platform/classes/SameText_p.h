#pragma once
// Names of classes, properties, components and stream identifiers compare ignoring ASCII case.
#include <strings.h>

#include <cstring>

#include "platform/rtl/Types.h"

namespace tv_names {

inline bool sameText(const String& a, const String& b)
{
    return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

inline bool sameText(const String& a, const char* b)
{
    return a.size() == std::strlen(b) && strncasecmp(a.c_str(), b, a.size()) == 0;
}

}  // namespace tv_names
