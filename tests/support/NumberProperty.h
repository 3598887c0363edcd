#pragma once
// Published properties that hold a number: whole, fixed-point, floating or a date.
#include "platform/classes/TypeInfo.h"

namespace testsupport {

inline bool IsNumber(const TPropInfo& p)
{
    switch (p.Kind) {
    case pkInteger:
    case pkInt64:
    case pkCurrency:
    case pkSingle:
    case pkDouble:
    case pkExtended:
    case pkDate: return true;
    default: return false;
    }
}

}  // namespace testsupport
