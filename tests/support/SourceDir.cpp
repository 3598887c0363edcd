/*
 * Holds the TV_SOURCE_ROOT path in one string, built on first call.
 */
#include "tests/support/SourceDir.h"

namespace testsupport {

const std::string& SourceDir()
{
    static const std::string dir = TV_SOURCE_ROOT;
    return dir;
}

}  // namespace testsupport
