#pragma once
// An embedded file and the registration of a table of them: all that the build's generated
// resource sources (cmake/Resources.cmake) include, so that they compile in a moment.
#include <cstddef>

struct ResourceBlob {
    const char* Name;
    const unsigned char* Data;
    std::size_t Size;
};

// Registers a generated table (the generated TvRegisterResources_<set>() calls this).
// A later registration of the same name replaces the earlier one.
void RegisterResources(const ResourceBlob* blobs, std::size_t count);
