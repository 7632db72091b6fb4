/*
 * Lays out a package in one forward pass: the prefix, then a header whose directory is blank, then
 * each entry's bytes as it is added. Each entry's 1-based position and size go into an in-memory
 * directory. All bytes pass through append, which enforces the 32-bit size limit and marks the
 * writer broken on any failure. commit then refuses a broken package, or writes the real directory
 * over the blank one and commits the file.
 */
#include "PackageWriter.h"

#include "ChunkedCopy.h"
#include "FileText.h"

#include <fstream>
#include <limits>
#include <system_error>

namespace kivra::package {
namespace fs = std::filesystem;

namespace {

// Positions and sizes are 32-bit in the directory.
constexpr std::int64_t kLargestFile = std::numeric_limits<std::int32_t>::max();

std::span<const char> asChars(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace

Result<PackageWriter> PackageWriter::create(const fs::path& target, const PackageHeader& header,
                                            std::span<const std::uint8_t> prefix) {
    auto file = AtomicFile::create(target);
    if (!file.ok())
        return Status::failure(file.error());
    PackageWriter writer(std::move(file.value()));

    PackageHeader empty = header;
    // The directory comes first in PackageHeader's encoding, so its bytes start right after the
    // prefix, where commit() overwrites them.
    empty.directory = PackageDirectory{};
    writer.directoryOffset_ = static_cast<std::int64_t>(prefix.size());
    if (Status s = writer.append(asChars(prefix)); !s.ok())
        return s;
    if (Status s = writer.append(asChars(encode(empty))); !s.ok())
        return s;
    return writer;
}

Status PackageWriter::append(std::span<const char> bytes) {
    // Refused before writing when the file would pass INT32_MAX bytes, which a 32-bit Position or
    // Size could not describe.
    Status s = file_.size() + static_cast<std::int64_t>(bytes.size()) > kLargestFile
                   ? Status::failure(quoted(target()) + ": a package cannot exceed 2 GiB")
                   : file_.write(bytes);
    // Any failure, the size refusal included, makes commit() refuse.
    if (!s.ok())
        broken_ = true;
    return s;
}

Status PackageWriter::beginEntry(int index, EntryKind kind) {
    // `index` must exceed the last one begun, so entries go in increasing order and none twice,
    // even after a failed add.
    if (index <= lastIndex_ || index >= kEntryCount)
        return Status::failure("package entry " + std::to_string(index) + " out of order");
    if (kind != PictureEntry && kind != MusicEntry)
        return Status::failure("package entry " + std::to_string(index) + " has no kind");
    lastIndex_ = index;
    PackageEntry& e = directory_.entries[index];
    e.kind = kind;
    // Example: without a prefix the first entry starts at 1817, one past the 1816-byte header,
    // which is what PackageReader::hasEntry accepts.
    e.position = static_cast<std::int32_t>(file_.size() + 1); // positions are 1-based
    e.size = 0;
    return Status::success();
}

Status PackageWriter::addBytes(int index, EntryKind kind, std::span<const std::uint8_t> bytes) {
    if (Status s = beginEntry(index, kind); !s.ok())
        return s;
    if (Status s = append(asChars(bytes)); !s.ok())
        return s;
    directory_.entries[index].size = static_cast<std::int32_t>(bytes.size());
    return Status::success();
}

Status PackageWriter::addFile(int index, EntryKind kind, const fs::path& source) {
    // Ask for a regular file before opening: opening a FIFO would block.
    std::error_code ec;
    // The error_code form keeps a missing file from throwing; it just yields false.
    if (!fs::is_regular_file(source, ec))
        return Status::failure(quoted(source) + ": cannot read file");
    std::ifstream in(source, std::ios::binary);
    if (!in)
        return Status::failure(quoted(source) + ": cannot read file");
    // Begun only once the source is open, so a failed open leaves the directory untouched.
    if (Status s = beginEntry(index, kind); !s.ok())
        return s;

    const auto copied =
        copyInChunks(in, -1, [this](std::span<const char> chunk) { return append(chunk); });
    if (!copied.ok()) {
        broken_ = true; // part of the file may be in the package already
        return Status::failure(quoted(source) + ": " + copied.error());
    }
    // The size is the count of bytes actually copied.
    directory_.entries[index].size = static_cast<std::int32_t>(copied.value());
    return Status::success();
}

Status PackageWriter::commit() {
    if (broken_) {
        file_.abandon();
        return Status::failure(quoted(target()) + ": the package is incomplete");
    }
    if (Status s = file_.overwrite(directoryOffset_, encode(directory_)); !s.ok())
        return s;
    return file_.commit();
}

} // namespace kivra::package
