/*
 * Keeps a fixed table of partial-file names that a signal handler can walk without allocating,
 * plus the platform-independent part of AtomicFile. An AtomicFile registers its named partial file
 * in that table through partialSlot_ and releases the slot on discard or commit. Writes only
 * append and count size_, overwrite patches bytes already counted, and any failed write sets
 * failed_ so that commit() refuses. commit() hands the flush, naming and rename to the platform's
 * moveIntoPlace().
 */
#include "AtomicFile.h"

#include "FileText.h"
#include "PartialFiles.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <system_error>
#include <utility>

namespace kivra::package {

namespace {

// Partial files being written, by name, for removal from a signal handler:
// fixed storage, claimed and released with atomics, no allocation.
constexpr int kPartialSlots = 16;
constexpr std::size_t kPartialPathLength = 4096;
struct PartialSlot {
    // Claims the slot; ready is set only after the path is fully copied, so forEach never reads a
    // half-written name.
    std::atomic<bool> used{false};
    std::atomic<bool> ready{false};
    FilePath::value_type path[kPartialPathLength];
};
std::array<PartialSlot, kPartialSlots> partials;

// Moves to `offset` from `whence`, past 2 GiB too.
bool seekFile(std::FILE* file, std::int64_t offset, int whence) {
#ifdef _WIN32
    return _fseeki64(file, offset, whence) == 0;
#else
    return fseeko(file, offset, whence) == 0;
#endif
}

} // namespace

namespace partial_files {

int add(const FilePath& path) {
    const std::basic_string_view<FilePath::value_type> name(path.c_str());
    // The name needs room for its terminating zero: 4095 characters fit and 4096 are refused. A
    // result of -1 leaves the file unregistered, and remove(-1) ignores it.
    if (name.size() >= kPartialPathLength)
        return -1;
    for (int i = 0; i < kPartialSlots; ++i) {
        bool expected = false;
        // The compare-exchange stops two threads from taking the same slot; when all 16 are taken
        // the loop falls through to -1.
        if (partials[i].used.compare_exchange_strong(expected, true)) {
            std::memcpy(partials[i].path, name.data(), name.size() * sizeof(FilePath::value_type));
            partials[i].path[name.size()] = 0;
            partials[i].ready.store(true);
            return i;
        }
    }
    return -1;
}

void remove(int slot) {
    if (slot < 0)
        return;
    // Ready is cleared before used, so a slot claimed again by add() is not seen as ready while
    // its new path is being copied.
    partials[slot].ready.store(false);
    partials[slot].used.store(false);
}

void forEach(void (*unlink)(const FilePath::value_type* name)) noexcept {
    for (PartialSlot& slot : partials)
        if (slot.ready.load())
            unlink(slot.path);
}

} // namespace partial_files

AtomicFile::AtomicFile(AtomicFile&& other) noexcept {
    *this = std::move(other);
}

AtomicFile& AtomicFile::operator=(AtomicFile&& other) noexcept {
    if (this != &other) {
        // Drops whatever this object was writing before it takes over the other file.
        discard();
        // Resetting the source's handle, partial name and slot leaves its destructor nothing to
        // close, delete or release.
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
        partial_files::deleteFile(partial_);
        partial_.clear();
    }
    // Exchanging with -1 releases the slot once, even if discard() runs again later.
    partial_files::remove(std::exchange(partialSlot_, -1));
}

Status AtomicFile::failure(const std::string& what) const {
    return Status::failure(quoted(target_) + ": " + what);
}

Status AtomicFile::write(std::span<const char> bytes) {
    if (!file_)
        return failure("file is already closed");
    // An empty span skips fwrite, and size_ grows only after a complete write.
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
    // With size_ 100, offset 96 and 4 bytes is accepted, while offset 97 and 4 bytes is refused.
    if (offset < 0 || offset + static_cast<std::int64_t>(bytes.size()) > size_)
        return failure("overwrite outside the written bytes");
    // Seeking back to the end keeps later write() calls appending.
    const bool ok = seekFile(file_, offset, SEEK_SET) &&
                    std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size() &&
                    seekFile(file_, 0, SEEK_END);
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
    if (const Status moved = moveIntoPlace(); !moved.ok()) {
        discard();
        return moved;
    }
    // After the move the partial name is the target itself, so it is cleared to stop the
    // destructor from deleting the committed file.
    partial_.clear();
    partial_files::remove(std::exchange(partialSlot_, -1));
    return Status::success();
}

} // namespace kivra::package
