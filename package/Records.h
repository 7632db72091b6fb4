#pragma once

#include "ByteCodec.h"
#include "FixedText.h"

#include <array>
#include <cstdint>

namespace kivra::package {

// Length of the player program, and so the offset of the package inside a
// self-running résumé.
inline constexpr std::int64_t PlayerImageSize = 524288;

inline constexpr int kEntryCount = 19;
inline constexpr int kTitledPages = 7; // pages 1 to 7 carry a stored title

// What a directory entry's Kind says is stored.
enum EntryKind : std::int32_t { NoEntry = 0, PictureEntry = 1, MusicEntry = 2 };

// Directory indexes.
inline constexpr int kPhotoEntry = 0;
inline constexpr int kBackgroundEntry = 9;
inline constexpr int kMusicEntry = 10;
// Icon of page 1 to 8 (index = page number).
constexpr int iconEntry(int page) {
    return page;
}
// Rendered picture of page 1 to 8.
constexpr int pageEntry(int page) {
    return 10 + page;
}

struct PackageEntry {
    std::int32_t kind = NoEntry;
    std::int32_t position = 0; // 1-based, absolute in the whole file
    std::int32_t size = 0;

    template <class Self, class V>
    static constexpr void visit(Self& s, V&& v) {
        v("kind", s.kind);
        v("position", s.position);
        v("size", s.size);
    }
    bool operator==(const PackageEntry&) const = default;
};

struct PackageDirectory {
    std::array<PackageEntry, kEntryCount> entries{};

    template <class Self, class V>
    static constexpr void visit(Self& s, V&& v) {
        v("entries", s.entries);
    }
    bool operator==(const PackageDirectory&) const = default;
};

// Show settings, shared by the package and the project file. Colours are
// Windows colour values 0x00BBGGRR; times in milliseconds; sizes in pixels.
struct ShowSettings {
    std::int32_t majorVersion = 0;
    std::int32_t minorVersion = 0;
    std::int32_t revision = 0;
    std::int32_t textCount = 0;
    std::int32_t imageCount = 0;
    FixedText<256> musicFile;
    FixedText<256> backgroundPicture;
    std::int32_t volume = 0; // 0 to 1000
    std::int32_t repeat = 0; // 1 = loop the music
    std::int32_t backgroundColour = 0;
    std::int32_t transitionSpeed = 0; // delay between fade steps
    std::int32_t runSlideShow = 0;    // 1 = the viewer starts the show at once
    std::int32_t holdingTime = 0;
    std::int32_t pageWidth = 0;
    std::int32_t pageHeight = 0;

    template <class Self, class V>
    static constexpr void visit(Self& s, V&& v) {
        v("majorVersion", s.majorVersion);
        v("minorVersion", s.minorVersion);
        v("revision", s.revision);
        v("textCount", s.textCount);
        v("imageCount", s.imageCount);
        v("musicFile", s.musicFile);
        v("backgroundPicture", s.backgroundPicture);
        v("volume", s.volume);
        v("repeat", s.repeat);
        v("backgroundColour", s.backgroundColour);
        v("transitionSpeed", s.transitionSpeed);
        v("runSlideShow", s.runSlideShow);
        v("holdingTime", s.holdingTime);
        v("pageWidth", s.pageWidth);
        v("pageHeight", s.pageHeight);
    }
    bool operator==(const ShowSettings&) const = default;
};

struct PersonalData {
    FixedText<256> photoFile;
    FixedText<32> firstName;
    FixedText<32> lastName;
    FixedText<16> phone;
    FixedText<64> email;
    FixedText<128> website;
    FixedText<256> address;
    FixedText<16> postCode;

    template <class Self, class V>
    static constexpr void visit(Self& s, V&& v) {
        v("photoFile", s.photoFile);
        v("firstName", s.firstName);
        v("lastName", s.lastName);
        v("phone", s.phone);
        v("email", s.email);
        v("website", s.website);
        v("address", s.address);
        v("postCode", s.postCode);
    }
    bool operator==(const PersonalData&) const = default;
};

// Titles of pages 1 to 7; titles[0] is page 1.
struct PageTitles {
    std::array<FixedText<32>, kTitledPages> titles{};

    template <class Self, class V>
    static constexpr void visit(Self& s, V&& v) {
        v("titles", s.titles);
    }
    bool operator==(const PageTitles&) const = default;
};

// Everything in front of the stored files.
struct PackageHeader {
    PackageDirectory directory;
    ShowSettings settings;
    PersonalData personal;
    PageTitles titles;

    template <class Self, class V>
    static constexpr void visit(Self& s, V&& v) {
        v("directory", s.directory);
        v("settings", s.settings);
        v("personal", s.personal);
        v("titles", s.titles);
    }
    bool operator==(const PackageHeader&) const = default;
};

static_assert(encodedSize<PackageEntry>() == 12);
static_assert(encodedSize<PackageDirectory>() == 228);
static_assert(encodedSize<ShowSettings>() == 564);
static_assert(encodedSize<PersonalData>() == 800);
static_assert(encodedSize<PageTitles>() == 224);

inline constexpr std::int64_t kHeaderSize = encodedSize<PackageHeader>();
static_assert(kHeaderSize == 1816);

} // namespace kivra::package
