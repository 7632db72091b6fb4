#pragma once

#include "package/ByteCodec.h"
#include "package/FixedText.h"

#include <cstdint>

namespace kivra::studio {

using package::FixedText;

// Placement modes of a picture. Pages use 0 to 3; an image object is drawn
// stretched into its rectangle, which the renderer records as mode 4.
enum PlacementMode : std::int32_t { Fitness = 0, FitnessCenter = 1, Center = 2, Original = 3 };
inline constexpr std::int32_t kObjectPlacement = 4;

// 16-bit flags as the files hold them.
inline constexpr std::int16_t kTrue = -1;
inline constexpr std::int16_t kFalse = 0;

// An image object, or the picture of a page. Rectangles are page pixels.
struct ImageRecord {
    std::int32_t page = 0; // 1 to 7 for an object in use; 0 = free slot
    std::int16_t isPagePicture = kFalse;
    FixedText<32> name;
    FixedText<256> file;
    std::int32_t placement = 0;
    std::int16_t reserved1 = 0;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t reserved2 = 0;

    template <class Self, class V>
    static constexpr void visit(Self& s, V&& v) {
        v("page", s.page);
        v("isPagePicture", s.isPagePicture);
        v("name", s.name);
        v("file", s.file);
        v("placement", s.placement);
        v("reserved1", s.reserved1);
        v("left", s.left);
        v("top", s.top);
        v("width", s.width);
        v("height", s.height);
        v("reserved2", s.reserved2);
    }
    bool operator==(const ImageRecord&) const = default;
};

// Font style bits.
enum FontStyle : std::int32_t { Bold = 1, Italic = 2, Underline = 4, Strikeout = 8 };

struct TextRecord {
    std::int32_t page = 0; // 1 to 7 for an object in use; 0 = free slot
    FixedText<32> name;
    FixedText<4096> text; // line breaks as typed
    std::int32_t reserved1 = 0;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    FixedText<31> fontName;    // 31, not 32: the format has always had it so
    std::int32_t fontSize = 0; // points
    std::int32_t fontStyle = 0;
    std::int32_t alignment = 0; // 0 left, 1 centre, 2 right
    std::uint32_t colour = 0;   // 0xAARRGGBB
    std::int16_t shadow = kFalse;
    std::int32_t renderingHint = 0;     // 0 to 5
    std::int32_t verticalAlignment = 0; // 0 top, 1 centre, 2 bottom
    std::int32_t reserved2 = 0;

    template <class Self, class V>
    static constexpr void visit(Self& s, V&& v) {
        v("page", s.page);
        v("name", s.name);
        v("text", s.text);
        v("reserved1", s.reserved1);
        v("left", s.left);
        v("top", s.top);
        v("width", s.width);
        v("height", s.height);
        v("fontName", s.fontName);
        v("fontSize", s.fontSize);
        v("fontStyle", s.fontStyle);
        v("alignment", s.alignment);
        v("colour", s.colour);
        v("shadow", s.shadow);
        v("renderingHint", s.renderingHint);
        v("verticalAlignment", s.verticalAlignment);
        v("reserved2", s.reserved2);
    }
    bool operator==(const TextRecord&) const = default;
};

struct PageRecord {
    ImageRecord picture;     // the page's own picture and where it was last drawn
    FixedText<256> iconFile; // empty = the built-in icon
    FixedText<32> name;
    std::int32_t reserved = 0;

    template <class Self, class V>
    static constexpr void visit(Self& s, V&& v) {
        v("picture", s.picture);
        v("iconFile", s.iconFile);
        v("name", s.name);
        v("reserved", s.reserved);
    }
    bool operator==(const PageRecord&) const = default;
};

static_assert(package::encodedSize<ImageRecord>() == 320);
static_assert(package::encodedSize<TextRecord>() == 4213);
static_assert(package::encodedSize<PageRecord>() == 612);

} // namespace kivra::studio
