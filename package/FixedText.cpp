/*
 * Converts between UTF-8 and the space-padded Windows-1252 bytes of fixed-width fields, out of
 * line for FixedText.
 */
#include "FixedText.h"

#include "Cp1252.h"

#include <algorithm>

namespace kivra::package {

std::string CutAtNull(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    // Example: "  ab \0x  " trims to "ab \0x", then cuts to "ab ".
    return std::string(text.substr(0, text.find('\0')));
}

void storeFixedText(std::string_view utf8, char* field, std::size_t width) {
    // Converting first makes `width` count Windows-1252 bytes, one per character, so "héllo" in 3
    // bytes keeps "hél".
    const std::string bytes = toCp1252(utf8);
    const std::size_t kept = std::min(bytes.size(), width);
    std::copy_n(bytes.data(), kept, field);
    std::fill(field + kept, field + width, ' ');
}

std::string fixedTextUpToNul(std::string_view storedBytes) {
    return fromCp1252(storedBytes.substr(0, storedBytes.find('\0')));
}

std::string fixedTextValue(std::string_view storedBytes) {
    return fromCp1252(CutAtNull(storedBytes));
}

} // namespace kivra::package
