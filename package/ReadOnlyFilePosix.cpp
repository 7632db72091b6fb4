/*
 * Opens a descriptor without blocking, confirms through fstat that it names a regular file, and
 * records its size. Reads use pread at explicit offsets, so owners sharing the object never
 * disturb each other.
 */
#include "FileText.h"
#include "ReadOnlyFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kivra::package {

Result<std::shared_ptr<const ReadOnlyFile>> ReadOnlyFile::open(const std::filesystem::path& path) {
    // Not blocking on open: a FIFO named as a package must not hang us.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return Status::failure(
            quoted(path) + ": " +
            (errno == ENOENT ? std::string("no such file") : std::strerror(errno)));
    // The object owns the descriptor before any check, so each failing return below closes it
    // through the destructor.
    std::shared_ptr<ReadOnlyFile> file(new ReadOnlyFile);
    file->handle_ = fd;
    file->path_ = path;
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return Status::failure(quoted(path) + ": " + std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return Status::failure(quoted(path) + ": not a regular file");
    // Taken once at open; later growth or shrinking of the file is not seen.
    file->size_ = info.st_size;
    return std::shared_ptr<const ReadOnlyFile>(std::move(file));
}

ReadOnlyFile::~ReadOnlyFile() {
    if (handle_ >= 0)
        ::close(int(handle_));
}

Status ReadOnlyFile::readAt(std::int64_t offset, std::span<std::uint8_t> out) const {
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t got = ::pread(int(handle_), out.data() + done, out.size() - done,
                                    static_cast<off_t>(offset + std::int64_t(done)));
        // A read interrupted by a signal is retried from the same point.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Status::failure(quoted(path_) + ": " + std::strerror(errno));
        // pread returns 0 only at end of file, so the requested range runs past it.
        if (got == 0)
            return Status::failure(quoted(path_) + ": file ended early");
        done += std::size_t(got);
    }
    return Status::success();
}

} // namespace kivra::package
