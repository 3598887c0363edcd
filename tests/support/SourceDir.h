#pragma once

#include <string>

// The source tree, known to one unit of the test library only: no other object holds the clone's
// absolute path, so a clone elsewhere finds them in the compiler cache.
namespace testsupport {
const std::string& SourceDir();
}

// The tree's root and the test folder's data folder (TV_TEST_FOLDER, the folder relative to the root).
#define TV_SOURCE_DIR (::testsupport::SourceDir())
#define TV_TEST_DATA (::testsupport::SourceDir() + "/" TV_TEST_FOLDER "/data")
