// kivra-make-resources: draws the built-in pictures and synthesises the
// sounds into a folder. The build runs it and compiles the results into the
// programs; this program, not its output, is what to edit.
//
//   kivra-make-resources FOLDER [--contact-sheet FILE]
//
// writes NAME.png for every picture, NAME.wav for every sound,
// bakpic.jpg, the default background photo, and the programs' desktop icons
// under hicolor/ (and as NAME.ico for Windows).
#include "Artwork.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>
#include <cstdio>
#include <exception>
#include <stdexcept>

using namespace kivra::art;

namespace {

// Writes through a temporary file, so an interrupted run leaves no half
// picture for the build to pick up.
void writeImage(const QImage& image, const QString& path, const char* format, int level) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(qPrintable("cannot write " + path + ": " + file.errorString()));
    QImageWriter writer(&file, format);
    if (QByteArray(format) == "png")
        writer.setCompression(level); // Qt's 0–100 scale: 100 is zlib's strongest
    else
        writer.setQuality(level);
    if (!writer.write(image) || !file.commit())
        throw std::runtime_error(qPrintable("cannot write " + path + ": " + writer.errorString()));
}

void writeBytes(const QByteArray& bytes, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(qPrintable("cannot write " + path + ": " + file.errorString()));
}

} // namespace

int main(int argc, char* argv[]) {
    // Drawing needs no screen; the build machine may have none.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName("kivra-make-resources");

    QCommandLineParser parser;
    parser.setApplicationDescription("Draws Kivra's built-in pictures and sounds.");
    parser.addHelpOption();
    parser.addPositionalArgument("folder", "Folder to write the pictures and sounds into.");
    const QCommandLineOption sheetOption(
        "contact-sheet", "Also write a PNG showing every picture in place.", "file");
    parser.addOption(sheetOption);
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    try {
        const QDir folder(parser.positionalArguments().constFirst());
        if (!folder.mkpath("."))
            throw std::runtime_error(qPrintable("cannot create " + folder.path()));

        QList<Picture> pictures = pageIcons();
        pictures << iconPlate() << photoRing() << logo() << hiredStamp();
        pictures << buttons() << stripBars();
        for (const Picture& picture : pictures)
            writeImage(picture.image, folder.filePath(picture.name + ".png"), "png", 100);

        const QImage backdrop = backdropPhoto();
        writeImage(backdrop, folder.filePath("bakpic.jpg"), "jpeg", 85);

        for (const Sound& sound : sounds())
            writeBytes(sound.wav, folder.filePath(sound.name + ".wav"));

        // The desktop's icon theme layout, installed as it stands.
        for (const AppIcon& icon : appIcons()) {
            const QString scalable = "hicolor/scalable/apps";
            folder.mkpath(scalable);
            writeBytes(icon.svg, folder.filePath(scalable + '/' + icon.name + ".svg"));
            for (const QImage& image : icon.sizes) {
                const QString sized = QString("hicolor/%1x%1/apps").arg(image.width());
                folder.mkpath(sized);
                writeImage(image, folder.filePath(sized + '/' + icon.name + ".png"), "png", 100);
            }
            // The Windows player's program icon.
            writeBytes(icoFile(icon.sizes), folder.filePath(icon.name + ".ico"));
        }

        if (parser.isSet(sheetOption))
            writeImage(contactSheet(pictures, backdrop), parser.value(sheetOption), "png", 50);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kivra-make-resources: %s\n", e.what());
        return 1;
    }
    return 0;
}
