/*
 * Converts a wide path to UTF-8 with two calls: one measures the result, the other fills a string
 * of that size.
 */
#include "FileText.h"

#include <windows.h>

namespace kivra::package {

std::string pathText(const FilePath& path) {
    const std::wstring_view wide(path.c_str());
    // Returns at once, since a zero-length input makes the conversion call fail.
    if (wide.empty())
        return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string utf8(std::size_t(length > 0 ? length : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), length, nullptr,
                        nullptr);
    return utf8;
}

} // namespace kivra::package
