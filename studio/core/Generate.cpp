#include "Generate.h"

#include "PackagePages.h"
#include "TextFields.h"
#include "package/PackageWriter.h"
#include "platform/Canvas.h"
#include "platform/Files.h"
#include "platform/PictureCache.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <atomic>
#include <exception>
#include <limits>

namespace kivra::studio {

using package::EntryKind;
using package::PackageWriter;

namespace {

constexpr int kJpegQuality = 95;
// Positions in a package are 32-bit.
constexpr qint64 kLargestPackage = std::numeric_limits<std::int32_t>::max();

std::span<const std::uint8_t> bytesOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

// Every JPEG the package holds. The photo, the background and the eight
// pages do not depend on each other, so they are drawn and encoded side by
// side, from pictures decoded once, before anything is written.
struct EncodedPictures {
    QByteArray photo;      // 128 x 128; empty when the document has no photo
    QByteArray background; // 1024 x 768; empty when it has no background
    std::array<QByteArray, 8> pages;
};

EncodedPictures encodePictures(const Document& doc, const ResourceImages& resources,
                               platform::PictureStore* store,
                               const std::function<void(int done)>& progress) {
    std::atomic<int> done = 0;
    const auto finished = [&](int pictures) {
        const int now = done += pictures;
        if (progress)
            progress(now);
    };
    const QString photo = fieldText(doc.personal.photoFile);
    const QString background = fieldText(doc.settings.backgroundPicture);
    // Page 8 is drawn from page 1's drawing, so pages 1 to 7 name every use.
    std::vector<platform::PictureUse> uses{{photo, QSize(128, 128)},
                                           {background, QSize(1024, 768)}};
    for (int k = 1; k <= 7; ++k)
        for (platform::PictureUse& use : packagePagePictures(doc, k))
            uses.push_back(std::move(use));
    const platform::PictureCache pictures(uses, store);

    // A picture that cannot be decoded gives the empty canvas of its size.
    auto resized = [&](const QString& file, int width, int height) {
        const QSize size(width, height);
        const QImage sized = platform::MakeSizedImage(pictures.picture(file, size), width, height);
        pictures.release(file, size);
        return platform::encodeJpeg(sized, kJpegQuality);
    };
    auto encoded = [](const QImage& page) {
        return page.isNull() ? QByteArray() : platform::encodeJpeg(page, kJpegQuality);
    };
    // Jobs, largest first so that no core idles at the end: page 1 (which,
    // stamped, is also the last page), the background, pages 2 to 7, the
    // photo.
    EncodedPictures out;
    platform::runConcurrently(9, [&](int job) {
        if (job == 0) {
            QImage page = renderPackagePage(doc, 1, resources, &pictures);
            out.pages[0] = encoded(page);
            finished(1);
            if (!page.isNull()) {
                stampLastPage(page, resources);
                out.pages[7] = encoded(page);
            }
            finished(1);
        } else if (job == 1) {
            if (!background.isEmpty())
                out.background = resized(background, 1024, 768);
            finished(1);
        } else if (job <= 7) {
            out.pages[std::size_t(job - 1)] =
                encoded(renderPackagePage(doc, job, resources, &pictures));
            finished(1);
        } else {
            if (!photo.isEmpty())
                out.photo = resized(photo, 128, 128);
            finished(1);
        }
    });
    return out;
}

using StatusCheck = std::function<bool(const package::Status&)>;

// Stores a converted picture; one the document names must have come out.
bool addPicture(PackageWriter& writer, int index, const QString& file, const QByteArray& jpeg,
                const StatusCheck& check) {
    if (file.isEmpty())
        return true;
    if (jpeg.isEmpty())
        return check(package::Status::failure(file.toStdString() + ": could not be converted"));
    return check(writer.addBytes(index, package::PictureEntry, bytesOf(jpeg)));
}

// Icons and music go in byte for byte. One that cannot be read is reported
// and stored with size 0; generation goes on.
bool addCopied(PackageWriter& writer, GenerateReport& report, int index, EntryKind kind,
               const QString& file, const StatusCheck& check) {
    if (file.isEmpty())
        return true;
    if (QFileInfo(file).isFile()) {
        const package::Status copied = writer.addFile(index, kind, platform::nativePath(file));
        if (copied.ok())
            return true;
        if (writer.directory().entries[index].kind != package::NoEntry)
            return check(copied); // the copy began: the package itself failed
    }
    report.notices.push_back({"Can't find the file: " + file, "Error", {}});
    ++report.emptyEntries;
    return check(writer.addBytes(index, kind, {}));
}

// Bytes copied into a package unchanged: the player, the header, icons and music.
qint64 copiedBytes(const Document& doc, std::size_t player) {
    qint64 total = qint64(player) + package::kHeaderSize;
    for (int page = 2; page <= 8; ++page)
        total += QFileInfo(fieldText(doc.pages[page].iconFile)).size();
    return total + QFileInfo(fieldText(doc.settings.musicFile)).size();
}

qint64 encodedBytes(const EncodedPictures& jpegs) {
    qint64 total = jpegs.photo.size() + jpegs.background.size();
    for (const QByteArray& page : jpegs.pages)
        total += page.size();
    return total;
}

// The paths of the files a package copies or converts, trimmed.
void trimReadPaths(Document& doc) {
    doc.personal.photoFile.trimBlanks();
    doc.settings.backgroundPicture.trimBlanks();
    doc.settings.musicFile.trimBlanks();
    for (int page = 2; page <= 8; ++page)
        doc.pages[page].iconFile.trimBlanks();
}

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

void showNotices(const GenerateReport& report, Prompter& prompter) {
    for (const GenerateNotice& notice : report.notices)
        prompter.showMessage(notice.text, notice.caption, Prompter::Icon::Exclamation,
                             notice.detail);
}

GenerateTarget chooseGenerateTarget(bool selfRunning, Prompter& prompter) {
    QString path = selfRunning ? prompter.chooseSaveFile("Generate Selfrun File", "*.exe|*.exe")
                               : prompter.chooseSaveFile("Generate KVP File", "*.kvp|*.kvp");
    if (path.isEmpty())
        return {GenerateOutcome::Cancelled, {}};
    path = withEnding(path, selfRunning ? ".exe" : ".kvp");
    if (platform::FileExists(path) &&
        !prompter.askYesNo("This file already exists. Do you want to overwrite it?",
                           "Generate Resume"))
        return {GenerateOutcome::Declined, path};
    return {GenerateOutcome::Written, path};
}

GenerateReport writePackage(Document doc, const QString& path, bool selfRunning,
                            const ResourceImages& resources,
                            std::span<const std::uint8_t> playerImage,
                            platform::PictureStore* pictures,
                            const std::function<void(int done)>& progress) {
    GenerateReport report;
    auto failed = [&](const QString& cause) {
        report.notices.push_back({"Can't create file : " + path, "Generate KVP Error", cause});
        return report;
    };
    if (selfRunning && std::int64_t(playerImage.size()) != package::PlayerImageSize)
        return failed(QStringLiteral("The player program to put in front is missing."));
    // Checked before anything is written: a page no canvas can hold, and a
    // package past the 2 GiB its positions can address.
    if (!isValidPageSize(doc.settings.pageWidth, doc.settings.pageHeight))
        return failed(QString("The page size %1 x %2 cannot be drawn (%3).")
                          .arg(doc.settings.pageWidth)
                          .arg(doc.settings.pageHeight)
                          .arg(QString::fromStdString(pageSizeLimitsText())));
    const qint64 copied = copiedBytes(doc, playerImage.size());
    if (copied > kLargestPackage)
        return failed(QString("The files it would hold come to %1 MB; a package holds at most "
                              "2048 MB.")
                          .arg(copied / (1024 * 1024)));
    // The header carries the records as they are; the paths read below are
    // trimmed only afterwards.
    auto writer =
        PackageWriter::create(platform::nativePath(path), headerOf(doc),
                              selfRunning ? playerImage : std::span<const std::uint8_t>());
    if (!writer.ok())
        return failed(QString::fromStdString(writer.error()));

    trimReadPaths(doc);
    EncodedPictures jpegs;
    try {
        jpegs = encodePictures(doc, resources, pictures, progress);
    } catch (const std::exception& e) { // out of memory or threads: no package
        return failed(QString("The pictures could not be made: %1.").arg(e.what()));
    }

    PackageWriter& out = writer.value();
    if (copied + encodedBytes(jpegs) > kLargestPackage)
        return failed(QStringLiteral("With its pictures it would pass the 2048 MB a package "
                                     "holds at most."));
    std::string cause; // the writer's own words for what failed
    const auto check = [&](const package::Status& status) {
        if (!status.ok() && cause.empty())
            cause = status.error();
        return status.ok();
    };
    bool ok = addPicture(out, package::kPhotoEntry, fieldText(doc.personal.photoFile), jpegs.photo,
                         check);
    // Page 1 never gets an icon entry: its icon is always the built-in one.
    for (int page = 2; page <= 8 && ok; ++page)
        ok = addCopied(out, report, package::iconEntry(page), package::PictureEntry,
                       fieldText(doc.pages[page].iconFile), check);
    ok = ok &&
         addPicture(out, package::kBackgroundEntry, fieldText(doc.settings.backgroundPicture),
                    jpegs.background, check) &&
         addCopied(out, report, package::kMusicEntry, package::MusicEntry,
                   fieldText(doc.settings.musicFile), check);
    for (int k = 1; k <= 8 && ok; ++k) {
        const QByteArray& page = jpegs.pages[std::size_t(k - 1)];
        if (page.isEmpty()) {
            cause = "Page " + std::to_string(k) + " could not be drawn.";
            ok = false;
        } else {
            ok = check(out.addBytes(package::pageEntry(k), package::PictureEntry, bytesOf(page)));
        }
    }
    if (!ok || !check(out.commit()))
        return failed(QString::fromStdString(cause));
    report.written = true;
    // A program: runnable by its owner, readable (and runnable) by all. The
    // file is there either way; the user must hear when it cannot be started.
    if (selfRunning &&
        !QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser |
                                         QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                         QFile::ExeOther))
        report.notices.push_back(
            {"The self-running résumé was written but cannot be started: " + path,
             "Generate KVP Error", QStringLiteral("Its permission to run could not be set.")});
    return report;
}

GenerateOutcome Generate(Document& doc, bool selfRunning, Prompter& prompter,
                         const ResourceImages& resources, std::span<const std::uint8_t> playerImage,
                         platform::PictureStore* pictures) {
    const GenerateTarget target = chooseGenerateTarget(selfRunning, prompter);
    if (target.outcome != GenerateOutcome::Written)
        return target.outcome;
    const GenerateReport report =
        writePackage(doc, target.path, selfRunning, resources, playerImage, pictures);
    showNotices(report, prompter);
    if (!report.written)
        return GenerateOutcome::Failed;
    // The paths generation read come back trimmed, as they always have.
    trimReadPaths(doc);
    return GenerateOutcome::Written;
}

} // namespace kivra::studio
