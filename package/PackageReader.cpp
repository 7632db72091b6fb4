#include "PackageReader.h"

#include "AtomicFile.h"
#include "FileText.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace kivra::package {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kChunk = 256 * 1024;

// Reads exactly out.size() bytes at `offset` without moving any position.
Status readAt(int fd, const fs::path& path, std::int64_t offset, std::span<std::uint8_t> out) {
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t got = ::pread(fd, out.data() + done, out.size() - done,
                                    static_cast<off_t>(offset + std::int64_t(done)));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Status::failure(quoted(path) + ": " + std::strerror(errno));
        if (got == 0)
            return Status::failure(quoted(path) + ": file ended early");
        done += std::size_t(got);
    }
    return Status::success();
}

} // namespace

struct PackageReader::OpenFile {
    int fd = -1;
    explicit OpenFile(int descriptor) : fd(descriptor) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (fd >= 0)
            ::close(fd);
    }
};

Result<PackageReader> PackageReader::open(const fs::path& path, std::int64_t offset) {
    // Not blocking on open: a FIFO named as a package must not hang us.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return Status::failure(
            quoted(path) + ": " +
            (errno == ENOENT ? std::string("no such file") : std::strerror(errno)));
    auto file = std::make_shared<const OpenFile>(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return Status::failure(quoted(path) + ": " + std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return Status::failure(quoted(path) + ": not a regular file");
    const std::int64_t size = info.st_size;
    if (offset < 0 || offset > size || size - offset < kHeaderSize)
        return Status::failure(quoted(path) + ": too short for a package (" + std::to_string(size) +
                               " bytes; a header of " + std::to_string(kHeaderSize) +
                               " bytes at offset " + std::to_string(offset) + " does not fit)");

    std::array<std::uint8_t, kHeaderSize> bytes{};
    if (const Status read = readAt(fd, path, offset, bytes); !read.ok())
        return read;

    PackageReader reader;
    reader.file_ = std::move(file);
    reader.path_ = path;
    reader.offset_ = offset;
    reader.fileSize_ = size;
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
    if (const Status read = readAt(file_->fd, path_, std::int64_t{e.position} - 1, bytes);
        !read.ok())
        return read;
    return bytes;
}

Status PackageReader::extractEntry(int index, const fs::path& target,
                                   const std::function<bool()>& stop) const {
    if (!hasEntry(index))
        return Status::failure(quoted(path_) + ": entry " + std::to_string(index) +
                               " holds no stored file");
    const PackageEntry& e = header_.directory.entries[index];
    auto out = AtomicFile::create(target);
    if (!out.ok())
        return Status::failure(out.error());
    std::vector<std::uint8_t> chunk(kChunk);
    const std::int64_t start = std::int64_t{e.position} - 1;
    for (std::int64_t done = 0; done < e.size;) {
        if (stop && stop())
            return Status::failure(quoted(path_) + ": stopped");
        const auto n = static_cast<std::size_t>(std::min<std::int64_t>(kChunk, e.size - done));
        const std::span<std::uint8_t> part(chunk.data(), n);
        if (const Status read = readAt(file_->fd, path_, start + done, part); !read.ok())
            return read;
        if (const Status written = out->write(std::span<const std::uint8_t>(part)); !written.ok())
            return written;
        done += std::int64_t(n);
    }
    return out->commit();
}

} // namespace kivra::package
