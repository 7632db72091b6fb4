#pragma once

#include "FilePath.h"

#include <string>
#include <string_view>

namespace kivra::package {

// A path as UTF-8 text. Each system has its own half: Windows converts its
// UTF-16 names itself, without the C++ library's locale machinery, which
// would not fit in the Windows player.
std::string pathText(const FilePath& path);

// A path as our messages show it: in double quotes.
inline std::string quoted(const FilePath& path) {
    return "\"" + pathText(path) + "\"";
}

// UTF-8 text made safe for a terminal: control characters (C0, DEL, C1),
// which a path or a text from a file could use to move the cursor, clear
// the screen or retitle the window, are written out as \xNN or \u00NN;
// everything else is kept.
std::string printableText(std::string_view utf8);

} // namespace kivra::package
