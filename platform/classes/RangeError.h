#pragma once
// A value beyond what a setting can hold (a count that would size an allocation past its limit).
// Setters raise it; a stream reader then refuses the whole stream, naming the property, whatever
// its error handler says: such a value is damage, not a property to skip.
#include <string>

#include "platform/rtl/Exceptions.h"

class ERangeError : public Exception {
public:
    using Exception::Exception;
};

// ERangeError "<value> exceeds the limit of <limit>" for a value above limit.
inline void CheckLimit(long long value, long long limit)
{
    if (value > limit) throw ERangeError(std::to_string(value) + " exceeds the limit of " + std::to_string(limit));
}
