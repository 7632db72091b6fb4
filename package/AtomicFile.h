#pragma once

#include "FilePath.h"
#include "Result.h"

#include <cstdint>
#include <cstdio>
#include <span>

namespace kivra::package {

// A file written beside its target and moved over it only when complete.
// Until commit() the target is untouched. Where the system allows, the new
// file has no name until commit() (Linux's O_TMPFILE), so a process killed
// mid-write leaves nothing behind; elsewhere it is a ".partN" file beside
// the target, removed when the file is abandoned or destroyed, and by
// removePartialFiles() on a fatal signal. Every write is checked, so a full
// disk or a size limit surfaces as an error instead of a short file.
//
// A target that is a link is followed only where the kernel's own rule for
// links in shared folders would follow it: the link is the user's, or its
// folder is not both sticky and writable by all. A link to nothing, a link
// loop, or a target that is not a regular file (a FIFO, a device, a folder)
// is refused. A file replaced keeps its permissions.
class AtomicFile {
public:
    static Result<AtomicFile> create(const FilePath& target);

    AtomicFile(AtomicFile&& other) noexcept;
    AtomicFile& operator=(AtomicFile&& other) noexcept;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();

    // Appends at the end.
    Status write(std::span<const std::uint8_t> bytes);
    Status write(std::span<const char> bytes);
    // Overwrites bytes already written, starting at `offset`.
    Status overwrite(std::int64_t offset, std::span<const std::uint8_t> bytes);
    // Flushes the file to the disk and moves it over the target. Refuses when
    // any earlier write failed.
    Status commit();

    // Gives up: closes and removes what was written; the target is untouched.
    void abandon() { discard(); }

    // Bytes written so far.
    std::int64_t size() const { return size_; }
    const FilePath& target() const { return target_; }

    // Removes every ".partN" file still being written. Safe in a signal
    // handler: the programs call it before they die of a signal.
    static void removePartialFiles() noexcept;

private:
    AtomicFile() = default;
    Status failure(const std::string& what) const;
    void discard();
    // Flushes the file to the disk, closes it and puts it where the target
    // is: the system's own half of commit().
    Status moveIntoPlace();

    std::FILE* file_ = nullptr;
    FilePath target_;
    FilePath partial_;     // empty while the file has no name
    int partialSlot_ = -1; // where partial_ is registered for signals
    std::int64_t size_ = 0;
    bool failed_ = false; // a write failed: the file must never replace the target
};

} // namespace kivra::package
