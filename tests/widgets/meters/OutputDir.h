#pragma once
// The folder the meter tests render their pictures into, for a look by eye.
#include <filesystem>

#include "platform/rtl/Types.h"

namespace meterstest {

inline String outputDir()
{
    const auto dir = std::filesystem::temp_directory_path() / "meters";
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace meterstest
