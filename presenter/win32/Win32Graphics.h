#pragma once

// The shared presenter logic's pictures, words and drawing, as GDI+ gives
// them to the Windows player (see presenter/core/Graphics.h).

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Gdiplus {
class Bitmap;
class Graphics;
} // namespace Gdiplus

namespace kivra::presenter {

// Words, held as UTF-16 for the system's wide calls.
class Text {
public:
    Text() = default;
    // The program's own words, in UTF-8.
    Text(const char* utf8);
    Text(std::wstring wide) : wide_(std::move(wide)) {}

    bool isEmpty() const { return wide_.empty(); }
    // Without white space at either end.
    Text trimmed() const;
    // The first `count` characters.
    Text left(int count) const { return Text(wide_.substr(0, std::size_t((std::max)(count, 0)))); }
    const std::wstring& wide() const { return wide_; }
    const wchar_t* c_str() const { return wide_.c_str(); }

    friend Text operator+(const Text& a, const Text& b) { return Text(a.wide_ + b.wide_); }
    friend Text operator+(const Text& a, char c) { return Text(a.wide_ + wchar_t(c)); }
    bool operator==(const Text&) const = default;

private:
    std::wstring wide_;
};

struct Rect {
    Rect() = default;
    Rect(int x, int y, int width, int height) : x_(x), y_(y), w_(width), h_(height) {}
    int left() const { return x_; }
    int top() const { return y_; }
    int width() const { return w_; }
    int height() const { return h_; }
    bool operator==(const Rect&) const = default;

private:
    int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
};

struct TextBox {
    TextBox() = default;
    TextBox(double x, double y, double width, double height) : x(x), y(y), w(width), h(height) {}
    double left() const { return x; }
    double top() const { return y; }
    double x = 0, y = 0, w = 0, h = 0;
    bool operator==(const TextBox&) const = default;
};

using Colour = std::uint32_t;
using MediaWindow = void*;

// Text rendering hints as GDI+ numbers them (our files store the same).
inline constexpr int kAntiAliasHint = 4;

// Alignments: 0 near, 1 centre, 2 far; style bits: 1 bold, 2 italic,
// 4 underline, 8 strikeout; colours 0xAARRGGBB.
struct TextStyle {
    Text fontName = "Arial";
    double pointSize = 12;
    int fontStyle = 0;
    int alignment = 0;
    int lineAlignment = 0;
    Colour colour = 0xFFFFFFFF;
    bool shadow = false;
    int renderingHint = kAntiAliasHint;
    int shadowOffset = 1;
    bool operator==(const TextStyle&) const = default;
};

// A picture in premultiplied 32-bit ARGB. Copies share the pixels, which
// only a canvas (a window's own picture) changes.
class Picture {
public:
    Picture() = default;
    explicit Picture(std::shared_ptr<Gdiplus::Bitmap> bitmap);

    bool isNull() const { return !bitmap_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Gdiplus::Bitmap* bitmap() const { return bitmap_.get(); }

    // A picture `width` × `height`, fully transparent; null when it cannot
    // be had.
    static Picture blank(int width, int height);
    // A picture over pixels someone else keeps (a window's DIB section),
    // rows top down, `stride` bytes apart.
    static Picture over(void* pixels, int width, int height, int stride);

private:
    std::shared_ptr<Gdiplus::Bitmap> bitmap_;
    int width_ = 0;
    int height_ = 0;
};

class CanvasPainter {
public:
    explicit CanvasPainter(Picture& canvas);
    ~CanvasPainter();
    CanvasPainter(const CanvasPainter&) = delete;
    CanvasPainter& operator=(const CanvasPainter&) = delete;

    void drawPicture(const Picture& picture, int x, int y);
    // Arial 14 pt bold, centred at the top of (x, y, width, 36): a black
    // shadow at (+1, +1) and in place, then white.
    void drawCaption(const Text& text, int x, int y, int width);
    // Trimmed at both ends, wrapped and aligned in `box`; with a shadow, in
    // the shadow colour moved by the offset and in place, then in its own.
    void drawText(const Text& text, const TextBox& box, const TextStyle& style);
    // Every pixel `argb` (not blended).
    void fill(Colour argb);
    // Anti-aliased, blended over what is there.
    void fillRoundedRect(const TextBox& box, double radius, Colour argb);

private:
    std::unique_ptr<Gdiplus::Graphics> graphics_;
};

Picture sizedPicture(const Picture& source, int width, int height);
Picture decodePicture(std::span<const std::uint8_t> bytes, int drawnWidth, int drawnHeight);
Picture builtInPicture(const char* name);
Picture roundCut(const Picture& square);

// The bytes of the resource `name` the program carries; empty when it has
// none by that name.
std::span<const std::uint8_t> builtInBytes(const char* name);

} // namespace kivra::presenter
