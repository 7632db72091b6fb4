#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <span>

class QPainter;

namespace kivra::platform {

// The largest canvas we make: 16384 pixels a side and 16 M pixels (64 MB)
// in all, far beyond any page, so that a page size read from a damaged
// project cannot ask for gigabytes.
inline constexpr int kLargestCanvasSide = 16384;
inline constexpr qint64 kLargestCanvasArea = 16 * 1024 * 1024;

// The largest picture we decode: 64 M pixels (256 MB at 32 bits), room for a
// 50-megapixel camera's photo, which Qt's own default would refuse. The size
// in a picture's header is checked before anything is allocated, so a few
// bytes claiming 60000 × 60000 cost nothing; Qt's decoders get the same limit
// for formats whose header does not say.
inline constexpr qint64 kLargestDecodedArea = 64 * 1024 * 1024;

// Canvases are 32-bit ARGB (premultiplied, which is what QPainter draws
// fastest; every picture we store is opaque or PNG, so nothing is lost) at
// 96 dpi whatever the display, so text sizes in points give the same pixels
// on every machine: 12 pt = 16 px. Filled with `fill`; a null image for a
// size of 0 or less or beyond the limits above.
QImage newCanvas(int width, int height, QRgb fill = 0x00000000);

// A picture decoded from a file or from bytes; a null image when it cannot
// be decoded (missing file, unknown format, larger than kLargestDecodedArea).
QImage loadImageFile(const QString& path);
QImage loadImageBytes(std::span<const std::uint8_t> bytes);

// Bytes decoded for drawing `drawn` large (see decodeSizeFor), refused
// (a null image) when the picture has more than `largestArea` pixels.
QImage loadImageBytes(std::span<const std::uint8_t> bytes, QSize drawn, qint64 largestArea);

// The same, decoded for drawing `drawn` large: at decodeSizeFor(its own
// size, drawn), which JPEG decodes directly, far faster than the whole
// picture. An invalid size decodes the picture whole. A decode size passed
// as `drawn` is kept as it is.
QImage loadImageFile(const QString& path, QSize drawn);

// A picture file's pixel size as its header tells it, without decoding;
// an invalid size when the file cannot tell (missing, unknown, no size).
QSize imageFileSize(const QString& path);

// The size to decode a picture of `natural` size at, to draw it `drawn`
// large: its own size halved as long as both sides still cover the drawn
// ones. Steps of two keep the sizes a picture is decoded at few, and are
// what JPEG decodes natively. The whole size for an invalid or empty
// `drawn`, or for an unknown `natural` one. A size it returns, passed back
// as `drawn`, comes back unchanged.
QSize decodeSizeFor(QSize natural, QSize drawn);

// Fills every pixel, alpha included.
void ClearSurface(QImage& canvas, QRgb colour);

// Prepares a painter for our drawing: smooth scaling and anti-aliasing.
void prepareSurface(QPainter& painter);

// Draws `image` stretched into `target` (aspect not kept) with high-quality
// scaling, blended over what is there. Draws nothing for an empty target
// or a null image.
void drawImageStretched(QPainter& painter, const QImage& image, const QRectF& target);

// A copy of `source` scaled to exactly width × height, for drawing later
// without scaling.
QImage MakeSizedImage(const QImage& source, int width, int height);

// Draws a pre-scaled image at its own size.
void DrawTableImage(QPainter& painter, const QImage& image, int x, int y);

// The picture encoded as JPEG (quality 0–100) or PNG.
QByteArray encodeJpeg(const QImage& image, int quality);
QByteArray encodePng(const QImage& image);

// Saves by the ending of the trimmed path, compared in lower case: ".jpg"
// as JPEG at `quality`, ".png" as PNG; any other ending writes nothing and
// returns false. The file is replaced only once written completely.
bool SaveImageFile(const QImage& image, const QString& path, int quality);

} // namespace kivra::platform
