/*
 * Escapes terminal control codes in UTF-8 text byte by byte, so multibyte characters pass through
 * unchanged unless they encode a C1 control.
 */
#include "FileText.h"

#include <cstdio>

namespace kivra::package {

std::string printableText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        char escaped[8];
        if (c < 0x20 || c == 0x7F) {
            // ESC (0x1B) becomes the four characters \x1b; `escaped` holds the longest form, six
            // characters and a NUL.
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else if (c == 0xC2 && i + 1 < utf8.size() &&
                   static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            // U+0080 to U+009F: C1 controls, CSI (U+009B) among them.
            std::snprintf(escaped, sizeof escaped, "\\u%04x",
                          static_cast<unsigned char>(utf8[i + 1]));
            out += escaped;
            // Skips the continuation byte already written out.
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace kivra::package
