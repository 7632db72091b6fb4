#include "Generate.h"

#include "PackagePages.h"
#include "TextFields.h"
#include "package/PackageWriter.h"
#include "platform/Canvas.h"
#include "platform/Files.h"
#include "platform/PictureCache.h"

#include <QFileInfo>
#include <array>

namespace kivra::studio {

using package::EntryKind;
using package::PackageWriter;

namespace {

constexpr int kJpegQuality = 95;

std::span<const std::uint8_t> bytesOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

// A picture file stretched to exactly width × height as JPEG; a picture that
// cannot be decoded gives the empty canvas of that size.
QByteArray resizedJpeg(const QString& file, int width, int height) {
    const QImage sized = platform::MakeSizedImage(platform::loadImageFile(file), width, height);
    return platform::encodeJpeg(sized, kJpegQuality);
}

// Writes one package, step by step; any step returning false ends it.
class PackageBuild {
public:
    PackageBuild(Document& doc, Prompter& prompter, PackageWriter& writer)
        : doc_(doc), prompter_(prompter), writer_(writer) {}

    bool addResized(int index, package::FixedText<256>& field, int width, int height) {
        field.trimBlanks();
        const QString file = fieldText(field);
        if (file.isEmpty())
            return true;
        const QByteArray jpeg = resizedJpeg(file, width, height);
        return !jpeg.isEmpty() &&
               writer_.addBytes(index, package::PictureEntry, bytesOf(jpeg)).ok();
    }

    // Icons and music go in byte for byte. One that cannot be read is
    // reported and stored with size 0; generation goes on.
    bool addCopied(int index, EntryKind kind, package::FixedText<256>& field) {
        field.trimBlanks();
        const QString file = fieldText(field);
        if (file.isEmpty())
            return true;
        if (QFileInfo(file).isFile() &&
            writer_.addFile(index, kind, platform::nativePath(file)).ok())
            return true;
        if (writer_.directory().entries[index].kind != package::NoEntry)
            return false; // the copy began: the package itself failed
        prompter_.showMessage("Can't find the file: " + file, "Error", Prompter::Icon::Exclamation);
        return writer_.addBytes(index, kind, {}).ok();
    }

    // The eight pages are drawn and encoded side by side, a core each,
    // from pictures decoded once, and stored in page order.
    bool addPages(const ResourceImages& resources) {
        platform::PictureCache pictures;
        QStringList files;
        for (int k = 1; k <= 8; ++k)
            files << packagePagePictures(doc_, k);
        pictures.load(files);

        std::array<QByteArray, 8> jpegs;
        platform::runConcurrently(8, [&](int i) {
            const QImage page = renderPackagePage(doc_, i + 1, resources, &pictures);
            if (!page.isNull())
                jpegs[std::size_t(i)] = platform::encodeJpeg(page, kJpegQuality);
        });
        for (int k = 1; k <= 8; ++k) {
            const QByteArray& jpeg = jpegs[std::size_t(k - 1)];
            if (jpeg.isEmpty() ||
                !writer_.addBytes(package::pageEntry(k), package::PictureEntry, bytesOf(jpeg)).ok())
                return false;
        }
        return true;
    }

private:
    Document& doc_;
    Prompter& prompter_;
    PackageWriter& writer_;
};

package::PackageHeader headerOf(const Document& doc) {
    package::PackageHeader header;
    header.settings = doc.settings;
    header.personal = doc.personal;
    for (int page = 1; page <= package::kTitledPages; ++page)
        header.titles.titles[page - 1] = doc.pages[page].name;
    return header;
}

} // namespace

QString withEnding(const QString& path, const QString& ending) {
    return path.right(4) == ending ? path : path + ending;
}

GenerateOutcome Generate(Document& doc, bool selfRunning, Prompter& prompter,
                         const ResourceImages& resources,
                         std::span<const std::uint8_t> playerImage) {
    QString path = selfRunning ? prompter.chooseSaveFile("Generate Selfrun File", "*.exe|*.exe")
                               : prompter.chooseSaveFile("Generate KVP File", "*.kvp|*.kvp");
    if (path.isEmpty())
        return GenerateOutcome::Cancelled;
    path = withEnding(path, selfRunning ? ".exe" : ".kvp");
    if (platform::FileExists(path) &&
        !prompter.askYesNo("This file already exists. Do you want to overwrite it?",
                           "Generate Resume"))
        return GenerateOutcome::Declined;

    auto failed = [&] {
        prompter.showMessage("Can't create file : " + path, "Generate KVP Error",
                             Prompter::Icon::Exclamation);
        return GenerateOutcome::Failed;
    };
    if (selfRunning && std::int64_t(playerImage.size()) != package::PlayerImageSize)
        return failed();
    auto writer =
        PackageWriter::create(platform::nativePath(path), headerOf(doc),
                              selfRunning ? playerImage : std::span<const std::uint8_t>());
    if (!writer.ok())
        return failed();

    PackageBuild build(doc, prompter, writer.value());
    if (!build.addResized(package::kPhotoEntry, doc.personal.photoFile, 128, 128))
        return failed();
    // Page 1 never gets an icon entry: its icon is always the built-in one.
    for (int page = 2; page <= 8; ++page)
        if (!build.addCopied(package::iconEntry(page), package::PictureEntry,
                             doc.pages[page].iconFile))
            return failed();
    if (!build.addResized(package::kBackgroundEntry, doc.settings.backgroundPicture, 1024, 768) ||
        !build.addCopied(package::kMusicEntry, package::MusicEntry, doc.settings.musicFile))
        return failed();
    if (!build.addPages(resources))
        return failed();
    if (!writer->commit().ok())
        return failed();
    return GenerateOutcome::Written;
}

} // namespace kivra::studio
