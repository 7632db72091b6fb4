#pragma once

// The path type the package's file calls take: std::filesystem::path. The
// Windows player builds the library with plain wide strings instead, since
// std::filesystem brings the C++ library's locale machinery with it (over
// half a megabyte with MinGW), and the player must fit in 512 KB.
#if defined(KIVRA_PACKAGE_WIDE_PATHS)
#include <string>
namespace kivra::package {
using FilePath = std::wstring;
}
#else
#include <filesystem>
namespace kivra::package {
using FilePath = std::filesystem::path;
}
#endif
