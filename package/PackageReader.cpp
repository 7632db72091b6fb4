/*
 * Opens a package file once, decodes its header, then serves stored entries by absolute position
 * from the shared read-only file. Every entry access first goes through hasEntry, which checks the
 * entry's range against the header's end and the file's length. readEntry can therefore size its
 * buffer from the directory, and extractEntry can loop on it. extractEntry streams through one
 * reused buffer into an AtomicFile that is committed only after the last chunk.
 */
#include "PackageReader.h"

#include "AtomicFile.h"
#include "FileText.h"
#include "ReadOnlyFile.h"

#include <algorithm>
#include <array>

namespace kivra::package {
namespace {

constexpr std::size_t kChunk = 256 * 1024;

} // namespace

Result<PackageReader> PackageReader::open(const FilePath& path, std::int64_t offset) {
    auto opened = ReadOnlyFile::open(path);
    if (!opened.ok())
        return Status::failure(opened.error());
    std::shared_ptr<const ReadOnlyFile> file = std::move(opened.value());
    const std::int64_t size = file->size();
    // A 1816-byte file passes at offset 0 and a 1815-byte one fails; at PlayerImageSize the file
    // needs at least 526104 bytes.
    if (offset < 0 || offset > size || size - offset < kHeaderSize)
        return Status::failure(quoted(path) + ": too short for a package (" + std::to_string(size) +
                               " bytes; a header of " + std::to_string(kHeaderSize) +
                               " bytes at offset " + std::to_string(offset) + " does not fit)");

    std::array<std::uint8_t, kHeaderSize> bytes{};
    if (const Status read = file->readAt(offset, bytes); !read.ok())
        return read;

    // Built only after the header read succeeds, so a failed open returns no reader.
    PackageReader reader;
    reader.file_ = std::move(file);
    reader.path_ = path;
    reader.offset_ = offset;
    reader.fileSize_ = size;
    // decode gets exactly kHeaderSize bytes, the encoded size of PackageHeader, directory
    // included.
    decode(std::span<const std::uint8_t>(bytes), reader.header_);
    return reader;
}

bool PackageReader::hasEntry(int index) const {
    if (index < 0 || index >= kEntryCount)
        return false;
    const PackageEntry& e = header_.directory.entries[index];
    if (e.kind != PictureEntry && e.kind != MusicEntry)
        return false;
    if (e.size <= 0)
        return false;
    // Positions are 1-based; stored files start after the header.
    const std::int64_t start = std::int64_t{e.position} - 1;
    // Example: at offset 0, Position 1817 gives start 1816, the first byte after the header. A
    // zero or negative Position makes start negative and fails. The sum is 64-bit, so a large Size
    // cannot wrap.
    return start >= offset_ + kHeaderSize && start + e.size <= fileSize_;
}

Result<std::vector<std::uint8_t>> PackageReader::readEntry(int index) const {
    if (!hasEntry(index))
        return Status::failure(quoted(path_) + ": entry " + std::to_string(index) +
                               " holds no stored file");
    const PackageEntry& e = header_.directory.entries[index];
    // hasEntry has already bounded the size by the file's length; this check also bounds what one
    // call allocates.
    if (e.size > kLargestEntryInMemory)
        return Status::failure(quoted(path_) + ": entry " + std::to_string(index) + " holds " +
                               std::to_string(e.size) + " bytes, more than the " +
                               std::to_string(kLargestEntryInMemory) +
                               " this program reads into memory");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(e.size));
    if (const Status read = file_->readAt(std::int64_t{e.position} - 1, bytes); !read.ok())
        return read;
    return bytes;
}

Status PackageReader::extractEntry(int index, const FilePath& target,
                                   const std::function<bool()>& stop) const {
    if (!hasEntry(index))
        return Status::failure(quoted(path_) + ": entry " + std::to_string(index) +
                               " holds no stored file");
    const PackageEntry& e = header_.directory.entries[index];
    auto out = AtomicFile::create(target);
    if (!out.ok())
        return Status::failure(out.error());
    // One buffer serves every chunk: a 600 KiB entry is read as 256, 256 and 88 KiB.
    std::vector<std::uint8_t> chunk(kChunk);
    const std::int64_t start = std::int64_t{e.position} - 1;
    for (std::int64_t done = 0; done < e.size;) {
        // Asked before every chunk, the first included; returning here skips commit().
        if (stop && stop())
            return Status::failure(quoted(path_) + ": stopped");
        const auto n = static_cast<std::size_t>(std::min<std::int64_t>(kChunk, e.size - done));
        const std::span<std::uint8_t> part(chunk.data(), n);
        if (const Status read = file_->readAt(start + done, part); !read.ok())
            return read;
        if (const Status written = out->write(std::span<const std::uint8_t>(part)); !written.ok())
            return written;
        done += std::int64_t(n);
    }
    // Only this call puts the copy in place; every earlier return leaves it uncommitted.
    return out->commit();
}

} // namespace kivra::package
