#pragma once

#include <filesystem>
#include <string>

namespace kivra::package {

// A path as our messages show it: in double quotes.
inline std::string quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

} // namespace kivra::package
