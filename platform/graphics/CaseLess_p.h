#pragma once
// Ordering of names (font families, resource names) that ignores ASCII case.
#include <strings.h>

#include "platform/rtl/Types.h"

namespace tvgraphics {

struct CaseLess {
    bool operator()(const String& a, const String& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

}  // namespace tvgraphics
