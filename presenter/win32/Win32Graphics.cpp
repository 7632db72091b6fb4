/*
 * Implements the presenter's words, pictures and drawing on GDI+ and the Win32 API. `Text` holds
 * UTF-16 converted from UTF-8. `Picture` shares a GDI+ bitmap in premultiplied 32-bit ARGB and is
 * null when the bitmap failed. `CanvasPainter` draws into a canvas, and every call does nothing
 * when the canvas is null. The free functions decode images from memory or from the program's
 * resources, resize them and cut them round, and give a null picture on failure. The pictures they
 * create all come from `Picture::blank`, whose area limit bounds the memory used.
 */
#include "Win32Graphics.h"

#include "WindowsApi.h"

#include <algorithm>
#include <cstring>
#include <cwctype>

namespace kivra::presenter {

using namespace Gdiplus;

namespace {

// No picture larger than a canvas is decoded: a small file cannot claim
// gigabytes.
constexpr std::int64_t kLargestArea = 16 * 1024 * 1024;

// Points to pixels at 96 per inch; for example 14 pt becomes about 18.67 px.
constexpr double kPixelsPerPoint = 96.0 / 72.0;

Colour shadowColour(Colour text) {
    // Only opaque black gets a white shadow. Every other colour, including translucent black, gets
    // black.
    return text == 0xFF000000 ? 0xFFFFFFFF : 0xFF000000;
}

StringAlignment alignment(int value) {
    // Any value other than 1 or 2, negative ones included, aligns near.
    return value == 1   ? StringAlignmentCenter
           : value == 2 ? StringAlignmentFar
                        : StringAlignmentNear;
}

// The font `family` at `pixels` in `style`. Where the system lacks the
// family (Wine has no Arial), its metric-compatible Liberation face, then
// the system's sans-serif; null when there is none.
std::unique_ptr<Font> makeFont(const wchar_t* family, double pixels, int style) {
    // GDI+ reports a missing face through `GetLastStatus`, so each name is tried in turn until one
    // succeeds.
    for (const wchar_t* name : {family, L"Liberation Sans"}) {
        auto font = std::make_unique<Font>(name, REAL(pixels), style, UnitPixel);
        if (font->GetLastStatus() == Ok)
            return font;
    }
    // As a last resort, the system's generic sans-serif family; the result is null if that fails
    // too.
    const FontFamily* generic = FontFamily::GenericSansSerif();
    if (!generic || generic->GetLastStatus() != Ok)
        return nullptr;
    auto font = std::make_unique<Font>(generic, REAL(pixels), style, UnitPixel);
    return font->GetLastStatus() == Ok ? std::move(font) : nullptr;
}

void drawPass(Graphics& g, const std::wstring& text, const Font& font, const RectF& box,
              const StringFormat& format, Colour colour) {
    // One pass of the whole string in a single colour, with its own brush.
    SolidBrush brush{Color(colour)};
    g.DrawString(text.c_str(), INT(text.size()), &font, box, &format, &brush);
}

} // namespace

Text::Text(const char* utf8) {
    // A null or empty string leaves the text empty. The first conversion call measures the length
    // and the second one fills the buffer.
    const int bytes = utf8 ? int(std::strlen(utf8)) : 0;
    if (bytes == 0)
        return;
    wide_.resize(std::size_t(MultiByteToWideChar(CP_UTF8, 0, utf8, bytes, nullptr, 0)));
    MultiByteToWideChar(CP_UTF8, 0, utf8, bytes, wide_.data(), int(wide_.size()));
}

Text Text::trimmed() const {
    std::size_t first = 0;
    std::size_t last = wide_.size();
    // All-white-space text ends with `first` equal to `last` and gives empty text.
    while (first < last && std::iswspace(wide_[first]))
        ++first;
    while (last > first && std::iswspace(wide_[last - 1]))
        --last;
    return Text(wide_.substr(first, last - first));
}

Picture::Picture(std::shared_ptr<Bitmap> bitmap) : bitmap_(std::move(bitmap)) {
    // A null bitmap, or one that failed to build, leaves the picture null with size 0 × 0.
    if (bitmap_ && bitmap_->GetLastStatus() == Ok) {
        width_ = int(bitmap_->GetWidth());
        height_ = int(bitmap_->GetHeight());
    } else {
        bitmap_.reset();
    }
}

Picture Picture::blank(int width, int height) {
    // The product is taken in 64 bits so it cannot overflow. 4096 × 4096 is exactly the limit and
    // is accepted; 4097 × 4096 is rejected.
    if (width <= 0 || height <= 0 || std::int64_t(width) * height > kLargestArea)
        return {};
    // GDI+ clears a bitmap it allocates.
    return Picture(std::make_shared<Bitmap>(width, height, PixelFormat32bppPARGB));
}

// No size check here. The bitmap does not own `pixels`, so they must outlive this picture and
// every copy of it.
Picture Picture::over(void* pixels, int width, int height, int stride) {
    return Picture(std::make_shared<Bitmap>(width, height, stride, PixelFormat32bppPARGB,
                                            static_cast<BYTE*>(pixels)));
}

// A null canvas leaves `graphics_` empty, which turns every drawing call into a no-op.
CanvasPainter::CanvasPainter(Picture& canvas) {
    if (!canvas.isNull()) {
        graphics_ = std::make_unique<Graphics>(canvas.bitmap());
        // Pictures go down pixel for pixel.
        graphics_->SetPageUnit(UnitPixel);
        graphics_->SetInterpolationMode(InterpolationModeNearestNeighbor);
        graphics_->SetPixelOffsetMode(PixelOffsetModeHalf);
        graphics_->SetCompositingQuality(CompositingQualityHighSpeed);
    }
}

CanvasPainter::~CanvasPainter() = default;

void CanvasPainter::drawPicture(const Picture& picture, int x, int y) {
    if (graphics_ && !picture.isNull())
        graphics_->DrawImage(picture.bitmap(), x, y, picture.width(), picture.height());
}

void CanvasPainter::fill(Colour argb) {
    if (graphics_)
        graphics_->Clear(Color(argb));
}

// Four corner arcs of diameter 2 × `radius`, going clockwise from the top left; a radius of 8
// gives 16-pixel corner squares.
void CanvasPainter::fillRoundedRect(const TextBox& box, double radius, Colour argb) {
    if (!graphics_)
        return;
    const REAL x = REAL(box.x), y = REAL(box.y), w = REAL(box.w), h = REAL(box.h);
    const REAL d = REAL(2 * radius);
    GraphicsPath rounded;
    rounded.AddArc(x, y, d, d, 180, 90);
    rounded.AddArc(x + w - d, y, d, d, 270, 90);
    rounded.AddArc(x + w - d, y + h - d, d, d, 0, 90);
    rounded.AddArc(x, y + h - d, d, d, 90, 90);
    rounded.CloseFigure();
    graphics_->SetSmoothingMode(SmoothingModeAntiAlias);
    SolidBrush brush{Color(argb)};
    graphics_->FillPath(&brush, &rounded);
    // Anti-aliasing is switched back off, so later pictures on this painter keep their hard edges.
    graphics_->SetSmoothingMode(SmoothingModeNone);
}

void CanvasPainter::drawCaption(const Text& text, int x, int y, int width) {
    // Trimmed first, so white space alone draws nothing.
    const Text shown = text.trimmed();
    if (!graphics_ || shown.isEmpty())
        return;
    Graphics& g = *graphics_;
    // The rendering hint is not reset, and stays in effect for later text drawn by this painter.
    g.SetTextRenderingHint(TextRenderingHintAntiAlias);
    const auto font = makeFont(L"Arial", 14 * kPixelsPerPoint, FontStyleBold);
    if (!font)
        return;
    StringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentNear);
    // The height is fixed at 36 whatever the text. Lines that do not fit are still drawn, because
    // no clip is set here.
    const RectF box(REAL(x), REAL(y), REAL(width), 36);
    RectF moved = box;
    moved.Offset(1, 1);
    drawPass(g, shown.wide(), *font, moved, format, 0xFF000000);
    drawPass(g, shown.wide(), *font, box, format, 0xFF000000);
    drawPass(g, shown.wide(), *font, box, format, 0xFFFFFFFF);
}

void CanvasPainter::drawText(const Text& text, const TextBox& box, const TextStyle& style) {
    const Text shown = text.trimmed();
    if (!graphics_ || shown.isEmpty() || style.pointSize <= 0)
        return;
    Graphics& g = *graphics_;
    g.SetTextRenderingHint(TextRenderingHint(style.renderingHint));
    const auto font =
        makeFont(style.fontName.c_str(), style.pointSize * kPixelsPerPoint, style.fontStyle & 15);
    if (!font)
        return;
    StringFormat format;
    format.SetAlignment(alignment(style.alignment));
    format.SetLineAlignment(alignment(style.lineAlignment));
    const RectF place(REAL(box.x), REAL(box.y), REAL(box.w), REAL(box.h));
    // The clip keeps wrapped lines and the offset shadow inside the box. It is reset afterwards
    // for later drawing.
    g.SetClip(place);
    if (style.shadow) {
        RectF moved = place;
        moved.Offset(REAL(style.shadowOffset), REAL(style.shadowOffset));
        drawPass(g, shown.wide(), *font, moved, format, shadowColour(style.colour));
        drawPass(g, shown.wide(), *font, place, format, shadowColour(style.colour));
    }
    drawPass(g, shown.wide(), *font, place, format, style.colour);
    g.ResetClip();
}

Picture sizedPicture(const Picture& source, int width, int height) {
    // Null when the target size is rejected. A null source gives the blank, fully transparent
    // picture.
    Picture sized = Picture::blank(width, height);
    if (sized.isNull() || source.isNull())
        return sized;
    Graphics g(sized.bitmap());
    g.SetInterpolationMode(InterpolationModeHighQualityBicubic);
    g.SetPixelOffsetMode(PixelOffsetModeHighQuality);
    // Source copy writes the source's alpha as it is instead of blending it over the blank pixels.
    g.SetCompositingMode(CompositingModeSourceCopy);
    // The edge pixels are repeated outwards, so the border does not fade.
    ImageAttributes edges;
    edges.SetWrapMode(WrapModeTileFlipXY);
    g.DrawImage(source.bitmap(), Gdiplus::Rect(0, 0, width, height), 0, 0, source.width(),
                source.height(), UnitPixel, &edges);
    return sized;
}

Picture decodePicture(std::span<const std::uint8_t> bytes, int, int) {
    // Empty input, or more than 0x7FFFFFFF bytes, gives a null picture.
    if (bytes.empty() || bytes.size() > 0x7FFFFFFF)
        return {};
    IStream* stream = SHCreateMemStream(bytes.data(), UINT(bytes.size()));
    if (!stream)
        return {};
    Picture decoded;
    {
        // The header alone tells the size; nothing is decoded before it is
        // checked.
        Bitmap file(stream);
        const auto width = std::int64_t(file.GetWidth());
        const auto height = std::int64_t(file.GetHeight());
        // Status is checked after the size reads. A failed load reports 0 × 0 and is rejected
        // here. Too large an area is rejected as well: 5000 × 4000 is 20 million pixels, over the
        // 16,777,216 limit.
        if (file.GetLastStatus() == Ok && width > 0 && height > 0 &&
            width * height <= kLargestArea) {
            decoded = Picture::blank(int(width), int(height));
            if (!decoded.isNull()) {
                Graphics g(decoded.bitmap());
                // Copies the file's pixels and alpha into the blank picture instead of blending
                // them; a failed draw gives a null picture.
                g.SetCompositingMode(CompositingModeSourceCopy);
                if (g.DrawImage(&file, 0, 0, int(width), int(height)) != Ok)
                    decoded = Picture();
            }
        }
    }
    // Released only after the inner block has destroyed the bitmap that reads from the stream.
    stream->Release();
    return decoded;
}

std::span<const std::uint8_t> builtInBytes(const char* name) {
    // Looks in the program's own module. The span points into the loaded resource, which needs no
    // freeing.
    HRSRC found = FindResourceA(nullptr, name, MAKEINTRESOURCEA(10)); // RT_RCDATA
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(nullptr, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return {};
    return {static_cast<const std::uint8_t*>(data), std::size_t(SizeofResource(nullptr, found))};
}

Picture builtInPicture(const char* name) {
    const auto bytes = builtInBytes(name);
    // A missing resource gives an empty span, and so a null picture.
    return decodePicture(bytes, 0, 0);
}

Picture roundCut(const Picture& square) {
    if (square.isNull())
        return square;
    Picture cut = Picture::blank(square.width(), square.height());
    if (cut.isNull())
        return cut;
    Graphics g(cut.bitmap());
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.SetPixelOffsetMode(PixelOffsetModeHalf);
    TextureBrush texture(square.bitmap());
    // Fills the ellipse inscribed in the picture's bounds with the picture itself, leaving the
    // corners transparent.
    g.FillEllipse(&texture, 0, 0, square.width(), square.height());
    return cut;
}

} // namespace kivra::presenter
