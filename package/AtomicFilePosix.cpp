// The POSIX half of AtomicFile: an unnamed file (O_TMPFILE) named only at
// the commit where the system can, else a ".partN" file; links in shared
// folders refused; fsync and rename.
#include "AtomicFile.h"
#include "FileText.h"
#include "PartialFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace kivra::package {
namespace fs = std::filesystem;

namespace {

// Opens a new named file beside `target` that did not exist before.
int createPartialFile(const fs::path& target, fs::path& created) {
    for (int n = 0; n < 1000; ++n) {
        fs::path candidate = target;
        candidate += ".part" + std::to_string(n);
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            created = candidate;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

// A file with no name in `folder`, or -1 where the system or the file
// system cannot make one.
int createUnnamedFile(const fs::path& folder) {
#ifdef O_TMPFILE
    return ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
    (void)folder;
    errno = EOPNOTSUPP;
    return -1;
#endif
}

// Gives the unnamed file behind `fd` a free name beside `target`.
bool nameUnnamedFile(int fd, const fs::path& target, fs::path& named) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int n = 0; n < 1000; ++n) {
        fs::path candidate = target;
        candidate += ".part" + std::to_string(n);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            named = candidate;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// Where writing `target` really writes, or why it must not.
Result<fs::path> resolveTarget(const fs::path& target) {
    struct stat link {};
    if (::lstat(target.c_str(), &link) != 0) {
        if (errno == ENOENT)
            return target; // a new file
        return Status::failure(quoted(target) + ": " + std::strerror(errno));
    }
    fs::path resolved = target;
    if (S_ISLNK(link.st_mode)) {
        // A link planted in a shared folder must not turn our write into a
        // write to its victim's file.
        const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        struct stat dir {};
        const bool shared =
            ::stat(folder.c_str(), &dir) == 0 && (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH);
        if (shared && link.st_uid != ::geteuid() && link.st_uid != dir.st_uid)
            return Status::failure(quoted(target) +
                                   ": is a link in a shared folder that belongs to someone "
                                   "else; it is not followed");
        std::error_code ec;
        resolved = fs::canonical(target, ec);
        if (ec)
            return Status::failure(quoted(target) + ": is a link that leads nowhere (" +
                                   ec.message() + ")");
    }
    struct stat file {};
    if (::stat(resolved.c_str(), &file) == 0 && !S_ISREG(file.st_mode))
        return Status::failure(quoted(target) + ": is not a regular file");
    return resolved;
}

} // namespace

void partial_files::deleteFile(const fs::path& path) noexcept {
    ::unlink(path.c_str());
}

void AtomicFile::removePartialFiles() noexcept {
    partial_files::forEach([](const char* name) { ::unlink(name); });
}

Result<AtomicFile> AtomicFile::create(const fs::path& target) {
    auto resolved = resolveTarget(target);
    if (!resolved.ok())
        return Status::failure(resolved.error());
    AtomicFile file;
    file.target_ = resolved.value();
    int fd = createUnnamedFile(file.target_.parent_path());
    if (fd < 0) {
        fd = createPartialFile(file.target_, file.partial_);
        if (fd >= 0)
            file.partialSlot_ = partial_files::add(file.partial_);
    }
    if (fd >= 0)
        file.file_ = ::fdopen(fd, "wb");
    if (!file.file_) {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        file.discard();
        return Status::failure(quoted(target) + ": cannot create file: " + std::strerror(error));
    }
    return file;
}

Status AtomicFile::moveIntoPlace() {
    // On the disk before the rename, so that a crash cannot leave an empty
    // file where the old one was.
    if (std::fflush(file_) != 0 || fsync(fileno(file_)) != 0)
        return failure(std::string("write failed: ") + std::strerror(errno));
    // A file replaced keeps its permissions, as an editor's save would.
    struct stat old {};
    if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fileno(file_), old.st_mode & 07777);
    // An unnamed file gets its name only now, for the instant before the
    // rename puts it in place.
    if (partial_.empty()) {
        if (!nameUnnamedFile(fileno(file_), target_, partial_))
            return failure(std::string("cannot create file: ") + std::strerror(errno));
        partialSlot_ = partial_files::add(partial_);
    }
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed)
        return failure(std::string("write failed: ") + std::strerror(errno));
    std::error_code ec;
    fs::rename(partial_, target_, ec);
    return ec ? failure(ec.message()) : Status::success();
}

} // namespace kivra::package
