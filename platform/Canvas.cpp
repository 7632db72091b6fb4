#include "Canvas.h"

#include "Files.h"
#include "package/AtomicFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <condition_variable>
#include <mutex>

namespace kivra::platform {
namespace {

constexpr int kDotsPerMeterAt96Dpi = 3780; // 96 / 0.0254, as QImage rounds it back to 96

// Decoders allocate the whole picture before any scaling (JPEG aside), so
// pictures decoded side by side on every core could together take
// gigabytes. Large decodes take turns: at most this many bytes of them at
// a time (one alone always may, whatever its size).
constexpr qint64 kDecodingBudget = 320 * 1024 * 1024;

class DecodingGate {
public:
    void enter(qint64 bytes) {
        std::unique_lock lock(mutex_);
        turn_.wait(lock, [&] { return inFlight_ == 0 || inFlight_ + bytes <= kDecodingBudget; });
        inFlight_ += bytes;
    }
    void leave(qint64 bytes) {
        {
            const std::lock_guard lock(mutex_);
            inFlight_ -= bytes;
        }
        turn_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable turn_;
    qint64 inFlight_ = 0;
};

DecodingGate& decodingGate() {
    static DecodingGate gate;
    return gate;
}

// Decodes for drawing `drawn` large (decodeSizeFor; an invalid size: whole).
QImage decodeFrom(QImageReader& reader, QSize drawn = {},
                  qint64 largestArea = kLargestDecodedArea) {
    // Qt's own limit on what a decoder allocates, for formats whose header
    // does not tell the size; it is process-wide, so it is set once.
    static const bool limited = [] {
        QImageReader::setAllocationLimit(int(kLargestDecodedArea * 4 / (1024 * 1024)));
        return true;
    }();
    Q_UNUSED(limited);
    reader.setAutoTransform(false);
    const QSize size = reader.size(); // from the header; invalid when the format cannot tell
    if (size.isValid() && qint64(size.width()) * size.height() > largestArea)
        return {};
    const QSize scaled = decodeSizeFor(size, drawn);
    if (scaled.isValid() && scaled != size)
        reader.setScaledSize(scaled);
    // What the decoder allocates: JPEG decodes a scaled size directly,
    // everything else the whole picture first.
    const bool direct = reader.format() == "jpeg" && scaled.isValid();
    const QSize allocated = direct ? scaled : size;
    const qint64 bytes =
        allocated.isValid() ? qint64(allocated.width()) * allocated.height() * 4 : largestArea * 4;
    decodingGate().enter(bytes);
    QImage image = reader.read();
    decodingGate().leave(bytes);
    if (image.isNull())
        return {};
    // Opaque pictures stay as decoded; the painter blends them fastest as
    // they are. Anything with alpha is premultiplied once, here.
    if (image.format() == QImage::Format_RGB32 ||
        image.format() == QImage::Format_ARGB32_Premultiplied)
        return image;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

} // namespace

QImage newCanvas(int width, int height, QRgb fill) {
    if (width <= 0 || height <= 0 || width > kLargestCanvasSide || height > kLargestCanvasSide ||
        qint64(width) * height > kLargestCanvasArea)
        return {};
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return {};
    canvas.setDotsPerMeterX(kDotsPerMeterAt96Dpi);
    canvas.setDotsPerMeterY(kDotsPerMeterAt96Dpi);
    canvas.fill(QColor::fromRgba(fill));
    return canvas;
}

QImage loadImageFile(const QString& path) {
    if (!FileExists(path))
        return {};
    QImageReader reader(path);
    return decodeFrom(reader);
}

QImage loadImageFile(const QString& path, QSize drawn) {
    if (!FileExists(path))
        return {};
    QImageReader reader(path);
    return decodeFrom(reader, drawn);
}

QSize imageFileSize(const QString& path) {
    if (!FileExists(path))
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(false);
    return reader.size();
}

QSize decodeSizeFor(QSize natural, QSize drawn) {
    if (!natural.isValid() || natural.isEmpty() || drawn.width() <= 0 || drawn.height() <= 0)
        return natural;
    const auto half = [](int side, int steps) {
        return int((qint64(side) + steps - 1) / steps);
    };
    int steps = 1;
    while (steps < (1 << 20) && half(natural.width(), steps * 2) >= drawn.width() &&
           half(natural.height(), steps * 2) >= drawn.height())
        steps *= 2;
    return {half(natural.width(), steps), half(natural.height(), steps)};
}

QImage loadImageBytes(std::span<const std::uint8_t> bytes, QSize drawn, qint64 largestArea) {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return decodeFrom(reader, drawn, largestArea);
}

QImage loadImageBytes(std::span<const std::uint8_t> bytes) {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return decodeFrom(reader);
}

void ClearSurface(QImage& canvas, QRgb colour) {
    canvas.fill(QColor::fromRgba(colour));
}

void prepareSurface(QPainter& painter) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
}

void drawImageStretched(QPainter& painter, const QImage& image, const QRectF& target) {
    if (image.isNull() || !(target.width() > 0) || !(target.height() > 0))
        return;
    // With smooth transformation on, the raster engine filters bilinearly
    // and averages whole areas when shrinking strongly, so no scaled copy
    // is needed (and none is made, however large the target).
    painter.drawImage(target, image);
}

QImage MakeSizedImage(const QImage& source, int width, int height) {
    QImage sized = newCanvas(width, height);
    if (sized.isNull())
        return {};
    QPainter painter(&sized);
    prepareSurface(painter);
    drawImageStretched(painter, source, QRectF(0, 0, width, height));
    return sized;
}

void DrawTableImage(QPainter& painter, const QImage& image, int x, int y) {
    if (!image.isNull())
        painter.drawImage(QPoint(x, y), image);
}

QByteArray encodeJpeg(const QImage& image, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    // JPEG has no alpha: the writer takes the premultiplied colours as they
    // are, so transparent parts come out black.
    if (!writer.write(image))
        return {};
    return bytes;
}

QByteArray encodePng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        return {};
    return bytes;
}

bool SaveImageFile(const QImage& image, const QString& path, int quality) {
    const QString trimmed = path.trimmed();
    const QString ending = trimmed.right(4).toLower();
    QByteArray bytes;
    if (ending == ".jpg")
        bytes = encodeJpeg(image, quality);
    else if (ending == ".png")
        bytes = encodePng(image);
    if (bytes.isEmpty())
        return false;
    auto file = package::AtomicFile::create(nativePath(trimmed));
    return file.ok() &&
           file->write(std::span(bytes.constData(), static_cast<std::size_t>(bytes.size()))).ok() &&
           file->commit().ok();
}

} // namespace kivra::platform
