#pragma once

#include "Document.h"
#include "package/Result.h"

#include <QString>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace kivra::studio {

// Layout of a project (".kvs"): settings, personal data, pages 1 to 8, then
// the texts and images in use. No magic number and no version: the counts in
// the settings are all a reader has to go by.
inline constexpr std::int64_t kProjectFixedSize = 6260;
inline constexpr int kMaxTexts = kTextSlots - 1;
inline constexpr int kMaxImages = kImageSlots - 1;
inline constexpr std::int64_t kMaxProjectSize = kProjectFixedSize +
                                                kMaxTexts * package::encodedSize<TextRecord>() +
                                                kMaxImages * package::encodedSize<ImageRecord>();

// A project file's records, checked and decoded, not yet in any document.
struct ProjectContent {
    package::ShowSettings settings;
    package::PersonalData personal;
    std::array<PageRecord, kPageCount - 1> pages{}; // pages 1 to 8
    std::vector<TextRecord> texts;                  // in file order
    std::vector<ImageRecord> images;
};

// The bytes SaveProject writes for `doc`; the counts in the written settings
// are those of the objects in use.
std::vector<std::uint8_t> serializeProject(const Document& doc);

// Decodes project bytes. Fails on a file shorter than its counts need, with
// counts outside 0–128 texts and 0–32 images, or with a page size no canvas
// can have (isValidPageSize). Bytes after the last
// record are ignored.
package::Result<ProjectContent> parseProject(std::span<const std::uint8_t> bytes);

// Reads and decodes a project file without touching any document. Reads no
// more than the largest project there can be.
package::Result<ProjectContent> readProjectFile(const QString& path);

// Puts decoded project records into the document the way opening does:
// every object slot freed first, objects packed into slots 1, 2, … in file
// order, page 8 named "Slide Show".
void applyProject(Document& doc, const ProjectContent& content);

// Writes the document to `path`. The file is replaced only once the new one
// is complete. On success the counts are stored in the settings; on failure
// the document is untouched and the old file, if any, survives.
package::Status SaveProject(Document& doc, const QString& path);

// Replaces the document's records with the project at `path`: every object
// slot freed first, objects packed into slots 1, 2, … in file order, page
// 8 named "Slide Show" whatever the file says. The whole file is checked
// first: on failure nothing changes.
package::Status LoadProject(Document& doc, const QString& path);

} // namespace kivra::studio
