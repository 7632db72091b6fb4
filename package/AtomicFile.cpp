#include "AtomicFile.h"

#include "FileText.h"

#include <array>
#include <atomic>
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

// Partial files being written, by name, for removal from a signal handler:
// fixed storage, claimed and released with atomics, no allocation.
constexpr int kPartialSlots = 16;
constexpr std::size_t kPartialPathBytes = 4096;
struct PartialSlot {
    std::atomic<bool> used{false};
    std::atomic<bool> ready{false};
    char path[kPartialPathBytes];
};
std::array<PartialSlot, kPartialSlots> partials;

int registerPartial(const fs::path& path) {
    const std::string& name = path.native();
    if (name.size() >= kPartialPathBytes)
        return -1;
    for (int i = 0; i < kPartialSlots; ++i) {
        bool expected = false;
        if (partials[i].used.compare_exchange_strong(expected, true)) {
            std::memcpy(partials[i].path, name.c_str(), name.size() + 1);
            partials[i].ready.store(true);
            return i;
        }
    }
    return -1;
}

void unregisterPartial(int slot) {
    if (slot < 0)
        return;
    partials[slot].ready.store(false);
    partials[slot].used.store(false);
}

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

void AtomicFile::removePartialFiles() noexcept {
    for (PartialSlot& slot : partials)
        if (slot.ready.load())
            ::unlink(slot.path);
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
            file.partialSlot_ = registerPartial(file.partial_);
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

AtomicFile::AtomicFile(AtomicFile&& other) noexcept {
    *this = std::move(other);
}

AtomicFile& AtomicFile::operator=(AtomicFile&& other) noexcept {
    if (this != &other) {
        discard();
        file_ = std::exchange(other.file_, nullptr);
        target_ = std::move(other.target_);
        partial_ = std::exchange(other.partial_, {});
        partialSlot_ = std::exchange(other.partialSlot_, -1);
        size_ = other.size_;
        failed_ = other.failed_;
    }
    return *this;
}

AtomicFile::~AtomicFile() {
    discard();
}

void AtomicFile::discard() {
    if (file_) {
        std::fclose(file_); // an unnamed file vanishes here
        file_ = nullptr;
    }
    if (!partial_.empty()) {
        std::error_code ignored;
        fs::remove(partial_, ignored);
        partial_.clear();
    }
    unregisterPartial(std::exchange(partialSlot_, -1));
}

Status AtomicFile::failure(const std::string& what) const {
    return Status::failure(quoted(target_) + ": " + what);
}

Status AtomicFile::write(std::span<const char> bytes) {
    if (!file_)
        return failure("file is already closed");
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        failed_ = true;
        return failure(std::string("write failed: ") + std::strerror(errno));
    }
    size_ += static_cast<std::int64_t>(bytes.size());
    return Status::success();
}

Status AtomicFile::write(std::span<const std::uint8_t> bytes) {
    return write(std::span(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Status AtomicFile::overwrite(std::int64_t offset, std::span<const std::uint8_t> bytes) {
    if (!file_)
        return failure("file is already closed");
    if (offset < 0 || offset + static_cast<std::int64_t>(bytes.size()) > size_)
        return failure("overwrite outside the written bytes");
    const bool ok = fseeko(file_, offset, SEEK_SET) == 0 &&
                    std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size() &&
                    fseeko(file_, 0, SEEK_END) == 0;
    if (!ok) {
        failed_ = true;
        return failure(std::string("write failed: ") + std::strerror(errno));
    }
    return Status::success();
}

Status AtomicFile::commit() {
    if (!file_)
        return failure("file is already closed");
    if (failed_) {
        discard();
        return failure("an earlier write failed");
    }
    // On the disk before the rename, so that a crash cannot leave an empty
    // file where the old one was.
    if (std::fflush(file_) != 0 || fsync(fileno(file_)) != 0) {
        const Status s = failure(std::string("write failed: ") + std::strerror(errno));
        discard();
        return s;
    }
    // A file replaced keeps its permissions, as an editor's save would.
    struct stat old {};
    if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fileno(file_), old.st_mode & 07777);
    // An unnamed file gets its name only now, for the instant before the
    // rename puts it in place.
    if (partial_.empty()) {
        if (!nameUnnamedFile(fileno(file_), target_, partial_)) {
            const Status s = failure(std::string("cannot create file: ") + std::strerror(errno));
            discard();
            return s;
        }
        partialSlot_ = registerPartial(partial_);
    }
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    std::error_code ec;
    if (closed)
        fs::rename(partial_, target_, ec);
    if (!closed || ec) {
        const Status s =
            failure(closed ? ec.message() : std::string("write failed: ") + std::strerror(errno));
        discard();
        return s;
    }
    partial_.clear();
    unregisterPartial(std::exchange(partialSlot_, -1));
    return Status::success();
}

} // namespace kivra::package
