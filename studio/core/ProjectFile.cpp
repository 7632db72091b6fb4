/*
 * Converts between a Document and the project byte layout, in both directions. serializeProject
 * writes the settings, the personal data, the pages, and then only the texts and images in use.
 * parseProject checks the counts, the page size and the length before it decodes anything, and it
 * reads the records in the same order they are written. readProjectFile wraps parseProject with
 * file checks, and applyProject then places the decoded records into a document. SaveProject
 * writes through an atomic file, and LoadProject reads the whole file before it applies anything,
 * so a failed load leaves the document as it was.
 */
#include "ProjectFile.h"

#include "package/AtomicFile.h"
#include "package/FileText.h"
#include "platform/Files.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace kivra::studio {

using package::Result;
using package::Status;

namespace {

// The size of each object record, used to work out how many bytes a file's counts require.
constexpr std::int64_t kTextSize = package::encodedSize<TextRecord>();
constexpr std::int64_t kImageSize = package::encodedSize<ImageRecord>();

// Paths in messages are shown in the platform's native form and quoted.
std::string quoted(const QString& path) {
    return package::quoted(platform::nativePath(path));
}

} // namespace

// The settings are copied so that the counts written match the records that follow, without
// changing the document. For example, 3 texts and 1 image in use give kProjectFixedSize + 3 ×
// kTextSize + 1 × kImageSize bytes, which is exactly what the reserve call requests.
std::vector<std::uint8_t> serializeProject(const Document& doc) {
    package::ShowSettings settings = doc.settings;
    settings.textCount = textsInUse(doc);
    settings.imageCount = imagesInUse(doc);

    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(kProjectFixedSize + settings.textCount * kTextSize +
                                         settings.imageCount * kImageSize));
    package::encodeInto(settings, out);
    package::encodeInto(doc.personal, out);
    // Page 0 is never written: the pages in the file start at 1.
    for (int page = 1; page < kPageCount; ++page)
        package::encodeInto(doc.pages[page], out);
    // Slot 0 is skipped, and free slots are left out. The objects are therefore written packed,
    // and their slot numbers are not kept.
    for (int slot = 1; slot < kTextSlots; ++slot)
        if (inUse(doc.texts[slot]))
            package::encodeInto(doc.texts[slot], out);
    for (int slot = 1; slot < kImageSlots; ++slot)
        if (inUse(doc.images[slot]))
            package::encodeInto(doc.images[slot], out);
    return out;
}

// Every check runs before any record past the settings is decoded, so a failure returns without
// producing any content.
Result<ProjectContent> parseProject(std::span<const std::uint8_t> bytes) {
    ProjectContent content;
    // A decode failure here means the bytes cannot even hold the settings record.
    if (!package::decode(bytes, content.settings))
        return Status::failure("too short for a project (" + std::to_string(bytes.size()) +
                               " bytes; at least " + std::to_string(kProjectFixedSize) +
                               " needed)");
    const std::int32_t texts = content.settings.textCount;
    const std::int32_t images = content.settings.imageCount;
    // The counts are checked before they are used in the size calculation, so a negative or huge
    // count is refused rather than producing a strange required length.
    if (texts < 0 || texts > kMaxTexts)
        return Status::failure("not a valid project: it claims " + std::to_string(texts) +
                               " text objects (at most " + std::to_string(kMaxTexts) + ")");
    if (images < 0 || images > kMaxImages)
        return Status::failure("not a valid project: it claims " + std::to_string(images) +
                               " image objects (at most " + std::to_string(kMaxImages) + ")");
    const std::int32_t width = content.settings.pageWidth;
    const std::int32_t height = content.settings.pageHeight;
    if (!isValidPageSize(width, height))
        return Status::failure("not a valid project: its pages would be " + std::to_string(width) +
                               " x " + std::to_string(height) + " pixels (" + pageSizeLimitsText() +
                               ")");
    // The calculation is done in 64 bits. With texts = 2 and images = 0, needed is
    // kProjectFixedSize + 2 × kTextSize.
    const std::int64_t needed = kProjectFixedSize + texts * kTextSize + images * kImageSize;
    if (static_cast<std::int64_t>(bytes.size()) < needed)
        return Status::failure("the project is cut short: " + std::to_string(texts) +
                               " texts and " + std::to_string(images) + " images need " +
                               std::to_string(needed) + " bytes, the file has " +
                               std::to_string(bytes.size()));

    // Decoding resumes after the settings record. Each call to next decodes one record and
    // advances pos by that record's encoded size. The length check above ensures that each subspan
    // holds the record, so the results of decode are not checked. The order must match
    // serializeProject exactly.
    std::size_t pos = package::encodedSize<package::ShowSettings>();
    auto next = [&](auto& record) {
        package::decode(bytes.subspan(pos), record);
        pos += package::encodedSize<std::remove_reference_t<decltype(record)>>();
    };
    next(content.personal);
    for (PageRecord& page : content.pages)
        next(page);
    // The vectors are sized from the checked counts before they are filled, so the texts and
    // images stay in file order.
    content.texts.resize(static_cast<std::size_t>(texts));
    for (TextRecord& text : content.texts)
        next(text);
    content.images.resize(static_cast<std::size_t>(images));
    for (ImageRecord& image : content.images)
        next(image);
    return content;
}

Result<ProjectContent> readProjectFile(const QString& path) {
    const QFileInfo info(path);
    // Existence and regular-file status are checked first so that the message can tell these cases
    // apart from a failure to open.
    if (path.isEmpty() || !info.exists())
        return Status::failure(quoted(path) + ": no such file");
    if (!info.isFile())
        return Status::failure(quoted(path) + ": not a regular file");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(quoted(path) + ": " + file.errorString().toStdString());
    // The read is capped at the largest possible project. Anything beyond that cap is dropped,
    // just as parseProject ignores bytes after the last record.
    const QByteArray bytes = file.read(std::min<qint64>(file.size(), kMaxProjectSize));
    auto parsed = parseProject(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                         static_cast<std::size_t>(bytes.size())));
    if (!parsed.ok())
        return Status::failure(quoted(path) + ": " + parsed.error());
    return parsed;
}

Status SaveProject(Document& doc, const QString& path) {
    // The bytes are built from the document before anything is written. The target is replaced
    // only by commit; a failed create, write or commit returns early.
    const std::vector<std::uint8_t> bytes = serializeProject(doc);
    if (path.isEmpty())
        return Status::failure("no file name given");
    auto file = package::AtomicFile::create(platform::nativePath(path));
    if (!file.ok())
        return Status::failure(file.error());
    if (Status s = file->write(bytes); !s.ok())
        return s;
    if (Status s = file->commit(); !s.ok())
        return s;

    // The counts are stored back into the document only after the commit has succeeded.
    doc.settings.textCount = textsInUse(doc);
    doc.settings.imageCount = imagesInUse(doc);
    return Status::success();
}

void applyProject(Document& doc, const ProjectContent& content) {
    // Every object slot is reset to a copy of slot 0 first, so objects from the previous document
    // do not remain in slots the file does not fill.
    for (int slot = 1; slot < kTextSlots; ++slot)
        doc.texts[slot] = doc.texts[0];
    for (int slot = 1; slot < kImageSlots; ++slot)
        doc.images[slot] = doc.images[0];

    doc.settings = content.settings;
    doc.personal = content.personal;
    // File page i is stored at content.pages[i - 1], because the file has no page 0.
    for (int page = 1; page < kPageCount; ++page)
        doc.pages[page] = content.pages[page - 1];
    // The slide show page gets this name whatever the file holds.
    doc.pages[kSlideShowPage].name.assign("Slide Show");

    // Objects are packed from slot 1 onward. parseProject allows at most kTextSlots − 1 texts and
    // kImageSlots − 1 images, so i + 1 stays within the slots.
    for (std::size_t i = 0; i < content.texts.size(); ++i)
        doc.texts[i + 1] = content.texts[i];
    for (std::size_t i = 0; i < content.images.size(); ++i)
        doc.images[i + 1] = content.images[i];
}

// The file is read and checked completely before applyProject runs, so on failure the document is
// untouched.
Status LoadProject(Document& doc, const QString& path) {
    auto read = readProjectFile(path);
    if (!read.ok())
        return Status::failure(read.error());
    applyProject(doc, read.value());
    return Status::success();
}

} // namespace kivra::studio
