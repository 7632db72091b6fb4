#pragma once

#include <QString>
#include <filesystem>

namespace kivra::platform {

// True when `path` names an existing regular file (through a link, too).
// Hidden files count: callers ask this before overwriting, and a file the
// user cannot see in a listing is still a file they would lose.
bool FileExists(const QString& path);

// The path in the form the standard library opens, for the Qt-free layers.
std::filesystem::path nativePath(const QString& path);

} // namespace kivra::platform
