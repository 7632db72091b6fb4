// kivra-thumbnail IN OUT SIZE: the picture file managers show for a Kivra
// file. A package shows its photo, or its first page when it has none; a
// project its first page. Anything it cannot read ends it with status 1.
#include "package/PackageReader.h"
#include "platform/Canvas.h"
#include "platform/Files.h"
#include "studio/core/DefaultDocument.h"
#include "studio/core/PackagePages.h"
#include "studio/core/ProjectFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <unistd.h>

using namespace kivra;

namespace {

// Thumbnails are small; nothing larger is worth decoding for one.
constexpr int kLargestSize = 1024;
// A safety net only: reading a damaged file fails in milliseconds.
constexpr unsigned kGiveUpSeconds = 10;

QImage fromPackage(const package::PackageReader& reader, QSize size) {
    for (const int entry : {package::kPhotoEntry, package::pageEntry(1)}) {
        if (!reader.hasEntry(entry))
            continue;
        const auto bytes = reader.readEntry(entry);
        if (!bytes.ok())
            continue;
        const QImage picture =
            platform::loadImageBytes(bytes.value(), size, platform::kLargestCanvasArea);
        if (!picture.isNull())
            return picture;
    }
    return {};
}

QImage fromProject(const QString& path) {
    studio::Document doc;
    studio::BuildDefaultDocument(
        doc, studio::studioFolder(QCoreApplication::applicationDirPath() + '/'));
    if (!studio::LoadProject(doc, path).ok())
        return {};
    studio::ResourceImages resources; // only the last page would need them
    return studio::renderPackagePage(doc, 1, resources);
}

// Written into the file given, not put in its place: the file manager made
// that file for us and may read it back through the handle it still holds.
// Exit status 1 tells it when the bytes are not all there.
bool writePng(const QImage& image, const QString& path) {
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(png) == png.size() &&
           file.flush();
}

} // namespace

int main(int argc, char* argv[]) {
    alarm(kGiveUpSeconds);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fputs("usage: kivra-thumbnail IN OUT SIZE\n", stderr);
        return 2;
    }
    const QString in = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    bool number = false;
    const int size = QString(argv[3]).toInt(&number);
    if (!number || size < 1 || size > kLargestSize) {
        std::fprintf(stderr, "kivra-thumbnail: SIZE must be 1 to %d\n", kLargestSize);
        return 2;
    }

    // A project's bytes can pass for a package holding nothing: then it is
    // read as the project it is.
    QImage picture;
    if (auto reader = package::PackageReader::open(platform::nativePath(in)); reader.ok())
        picture = fromPackage(reader.value(), QSize(size, size));
    if (picture.isNull())
        picture = fromProject(in);
    if (picture.isNull()) {
        std::fputs("kivra-thumbnail: not a Kivra file it can read\n", stderr);
        return 1;
    }
    const QImage thumbnail =
        picture.scaled(QSize(size, size), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!writePng(thumbnail, out)) {
        std::fputs("kivra-thumbnail: the thumbnail could not be written\n", stderr);
        return 1;
    }
    return 0;
}
