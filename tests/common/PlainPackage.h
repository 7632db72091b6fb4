#pragma once

#include "package/PackageWriter.h"

#include <QBuffer>
#include <QImage>
#include <QString>
#include <span>

namespace kivra::test {

// A package that goes straight to the dock: 800 × 600 pages, all eight a
// plain JPEG, a show of quick fades and three-second pages, nothing else.
inline bool writePlainPackage(const QString& path) {
    package::PackageHeader header;
    header.settings.pageWidth = 800;
    header.settings.pageHeight = 600;
    header.settings.holdingTime = 3000;
    header.settings.transitionSpeed = 10;
    header.settings.runSlideShow = 0;
    auto writer = package::PackageWriter::create(path.toStdString(), header);
    if (!writer.ok())
        return false;
    QImage page(800, 600, QImage::Format_RGB32);
    page.fill(Qt::darkCyan);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    page.save(&buffer, "JPEG");
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(jpeg.constData());
    for (int k = 1; k <= 8; ++k)
        if (!writer
                 ->addBytes(package::pageEntry(k), package::PictureEntry,
                            std::span(bytes, std::size_t(jpeg.size())))
                 .ok())
            return false;
    return writer->commit().ok();
}

} // namespace kivra::test
