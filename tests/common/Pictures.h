#pragma once

// Small pictures written by the tests themselves, so every fixture shows
// exactly the colour or size a check looks for.

#include <QColor>
#include <QImage>
#include <QString>

namespace kivra::test {

inline bool writeSolidPicture(const QString& path, int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(colour));
    return image.save(path);
}

// The number of pixels in `rect` whose colour differs from `background`.
inline int inkIn(const QImage& image, const QRect& rect, QRgb background) {
    int ink = 0;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixel(x, y) != background)
                ++ink;
    return ink;
}

// The bounding box of every pixel that differs from `background`.
inline QRect inkBounds(const QImage& image, QRgb background) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace kivra::test
