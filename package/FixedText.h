#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace kivra::package {

// Trims spaces at both ends, then cuts before the first NUL. The order
// matters: spaces between the text and a NUL survive, exactly as every
// reader of our files has always done it.
std::string CutAtNull(std::string_view text);

// Converts UTF-8 text to the stored form of a field `width` bytes wide:
// Windows-1252, cut at the width, padded with spaces. Writes `width` bytes.
void storeFixedText(std::string_view utf8, char* field, std::size_t width);

// A text field of fixed width as it lies in a record: `Width` bytes of
// Windows-1252. A field never assigned holds NUL bytes.
template <std::size_t Width>
class FixedText {
public:
    static constexpr std::size_t width = Width;

    constexpr FixedText() = default;

    // Stores `utf8` cut at the width and padded with spaces.
    void assign(std::string_view utf8) { storeFixedText(utf8, bytes_.data(), Width); }

    // Moves the stored text to the left edge and pads it again, as assigning
    // the field its own trimmed value does. NUL bytes are not blanks: a field
    // never assigned stays as it is.
    void trimBlanks() {
        const std::string_view raw(bytes_.data(), Width);
        const auto first = raw.find_first_not_of(' ');
        if (first == std::string_view::npos)
            return;
        const std::string kept(raw.substr(first, raw.find_last_not_of(' ') - first + 1));
        bytes_.fill(' ');
        std::copy(kept.begin(), kept.end(), bytes_.begin());
    }

    // The bytes up to the first NUL, blanks included, in UTF-8.
    std::string storedText() const;

    // The text as every reader sees it: CutAtNull of the stored bytes, in UTF-8.
    std::string text() const;

    bool isUnassigned() const {
        for (const char c : bytes_)
            if (c != '\0')
                return false;
        return true;
    }

    std::span<const char, Width> bytes() const { return bytes_; }
    std::span<char, Width> bytes() { return bytes_; }

    bool operator==(const FixedText&) const = default;

private:
    std::array<char, Width> bytes_{};
};

std::string fixedTextValue(std::string_view storedBytes);
std::string fixedTextUpToNul(std::string_view storedBytes);

template <std::size_t Width>
std::string FixedText<Width>::storedText() const {
    return fixedTextUpToNul(std::string_view(bytes_.data(), Width));
}

template <std::size_t Width>
std::string FixedText<Width>::text() const {
    return fixedTextValue(std::string_view(bytes_.data(), Width));
}

} // namespace kivra::package
