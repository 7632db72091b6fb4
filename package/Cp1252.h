#pragma once

#include <string>
#include <string_view>

namespace kivra::package {

// Text in our files is Windows-1252, one byte per character. The rest of the
// program speaks UTF-8; these two functions are the only crossing point.

// UTF-8 to Windows-1252. A character the code page lacks, or a malformed
// UTF-8 sequence, becomes "?" so that every character still takes one byte.
std::string toCp1252(std::string_view utf8);

// Windows-1252 to UTF-8. The five bytes the code page leaves undefined map to
// the C1 control characters of the same value, so that they survive a round trip.
std::string fromCp1252(std::string_view bytes);

} // namespace kivra::package
