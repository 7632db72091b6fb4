#include "PackageReader.h"

#include "AtomicFile.h"
#include "ChunkedCopy.h"
#include "FileText.h"

#include <array>
#include <fstream>
#include <system_error>

namespace kivra::package {
namespace fs = std::filesystem;

namespace {

// Size of a regular file, or a message saying why it cannot be read. Testing
// the type first keeps us from blocking on a FIFO or reading a folder.
Result<std::int64_t> regularFileSize(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found)
        return Status::failure(quoted(path) + ": no such file");
    if (ec)
        return Status::failure(quoted(path) + ": " + ec.message());
    if (!fs::is_regular_file(status))
        return Status::failure(quoted(path) + ": not a regular file");
    const auto size = fs::file_size(path, ec);
    if (ec)
        return Status::failure(quoted(path) + ": " + ec.message());
    return static_cast<std::int64_t>(size);
}

Status readAt(const fs::path& path, std::int64_t offset, std::span<std::uint8_t> out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Status::failure(quoted(path) + ": cannot open file");
    in.seekg(offset);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (in.gcount() != static_cast<std::streamsize>(out.size()))
        return Status::failure(quoted(path) + ": file ended early");
    return Status::success();
}

} // namespace

Result<PackageReader> PackageReader::open(const fs::path& path, std::int64_t offset) {
    const auto size = regularFileSize(path);
    if (!size.ok())
        return Status::failure(size.error());
    if (offset < 0 || offset > size.value() || size.value() - offset < kHeaderSize)
        return Status::failure(quoted(path) + ": too short for a package (" +
                               std::to_string(size.value()) + " bytes; a header of " +
                               std::to_string(kHeaderSize) + " bytes at offset " +
                               std::to_string(offset) + " does not fit)");

    std::array<std::uint8_t, kHeaderSize> bytes{};
    if (const Status read = readAt(path, offset, bytes); !read.ok())
        return read;

    PackageReader reader;
    reader.path_ = path;
    reader.offset_ = offset;
    reader.fileSize_ = size.value();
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
    return start >= offset_ + kHeaderSize && start + e.size <= fileSize_;
}

Result<std::vector<std::uint8_t>> PackageReader::readEntry(int index) const {
    if (!hasEntry(index))
        return Status::failure(quoted(path_) + ": entry " + std::to_string(index) +
                               " holds no stored file");
    const PackageEntry& e = header_.directory.entries[index];
    if (e.size > kLargestEntryInMemory)
        return Status::failure(quoted(path_) + ": entry " + std::to_string(index) + " holds " +
                               std::to_string(e.size) + " bytes, more than the " +
                               std::to_string(kLargestEntryInMemory) +
                               " this program reads into memory");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(e.size));
    if (const Status read = readAt(path_, std::int64_t{e.position} - 1, bytes); !read.ok())
        return read;
    return bytes;
}

Status PackageReader::extractEntry(int index, const fs::path& target) const {
    if (!hasEntry(index))
        return Status::failure(quoted(path_) + ": entry " + std::to_string(index) +
                               " holds no stored file");
    const PackageEntry& e = header_.directory.entries[index];

    std::ifstream in(path_, std::ios::binary);
    if (!in)
        return Status::failure(quoted(path_) + ": cannot open file");
    in.seekg(std::int64_t{e.position} - 1);

    auto out = AtomicFile::create(target);
    if (!out.ok())
        return Status::failure(out.error());
    const auto copied =
        copyInChunks(in, e.size, [&](std::span<const char> chunk) { return out->write(chunk); });
    if (!copied.ok())
        return Status::failure(quoted(path_) + ": " + copied.error());
    if (copied.value() != e.size)
        return Status::failure(quoted(path_) + ": file ended early");
    return out->commit();
}

} // namespace kivra::package
