#include "PackageReader.h"

#include "AtomicFile.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>

namespace kivra::package {
namespace fs = std::filesystem;

namespace {

std::string describe(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

// Size of a regular file, or a message saying why it cannot be read. Testing
// the type first keeps us from blocking on a FIFO or reading a folder.
Result<std::int64_t> regularFileSize(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status))
        return Status::failure(describe(path) + ": no such file");
    if (!fs::is_regular_file(status))
        return Status::failure(describe(path) + ": not a regular file");
    const auto size = fs::file_size(path, ec);
    if (ec)
        return Status::failure(describe(path) + ": " + ec.message());
    return static_cast<std::int64_t>(size);
}

Status readAt(const fs::path& path, std::int64_t offset, std::span<std::uint8_t> out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Status::failure(describe(path) + ": cannot open file");
    in.seekg(offset);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (in.gcount() != static_cast<std::streamsize>(out.size()))
        return Status::failure(describe(path) + ": file ended early");
    return Status::success();
}

} // namespace

Result<PackageReader> PackageReader::open(const fs::path& path, std::int64_t offset) {
    const auto size = regularFileSize(path);
    if (!size.ok())
        return Status::failure(size.error());
    if (offset < 0 || size.value() - offset < kHeaderSize)
        return Status::failure(describe(path) + ": too short for a package (" +
                               std::to_string(size.value()) + " bytes; the header needs " +
                               std::to_string(offset + kHeaderSize) + ")");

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
        return Status::failure(describe(path_) + ": entry " + std::to_string(index) +
                               " holds no stored file");
    const PackageEntry& e = header_.directory.entries[index];
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(e.size));
    if (const Status read = readAt(path_, std::int64_t{e.position} - 1, bytes); !read.ok())
        return read;
    return bytes;
}

Status PackageReader::extractEntry(int index, const fs::path& target) const {
    if (!hasEntry(index))
        return Status::failure(describe(path_) + ": entry " + std::to_string(index) +
                               " holds no stored file");
    const PackageEntry& e = header_.directory.entries[index];

    std::ifstream in(path_, std::ios::binary);
    if (!in)
        return Status::failure(describe(path_) + ": cannot open file");
    in.seekg(std::int64_t{e.position} - 1);

    auto out = AtomicFile::create(target);
    if (!out.ok())
        return Status::failure(out.error());

    constexpr std::int64_t kChunk = 256 * 1024;
    std::vector<char> chunk(static_cast<std::size_t>(std::min<std::int64_t>(kChunk, e.size)));
    for (std::int64_t left = e.size; left > 0;) {
        const auto n = static_cast<std::size_t>(std::min<std::int64_t>(left, kChunk));
        in.read(chunk.data(), static_cast<std::streamsize>(n));
        if (in.gcount() != static_cast<std::streamsize>(n))
            return Status::failure(describe(path_) + ": file ended early");
        if (Status s = out->write(std::span(chunk.data(), n)); !s.ok())
            return s;
        left -= static_cast<std::int64_t>(n);
    }
    return out->commit();
}

} // namespace kivra::package
