#pragma once
// Files the rtl tests write go to the test framework's temp folder.
#include <gtest/gtest.h>

#include <string>

namespace rtltest {

inline std::string TempName(const char* name) { return ::testing::TempDir() + name; }

}  // namespace rtltest
