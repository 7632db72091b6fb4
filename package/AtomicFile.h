#pragma once

#include "Result.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>

namespace kivra::package {

// A file written beside its target and moved over it only when complete.
// Until commit() the target is untouched; a file destroyed without commit()
// removes what it wrote. Every write is checked, so a full disk or a size
// limit surfaces as an error instead of a short file. A target that is a
// link is followed, and a file replaced keeps its permissions.
class AtomicFile {
public:
    static Result<AtomicFile> create(const std::filesystem::path& target);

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
    const std::filesystem::path& target() const { return target_; }

private:
    AtomicFile() = default;
    Status failure(const std::string& what) const;
    void discard();

    std::FILE* file_ = nullptr;
    std::filesystem::path target_;
    std::filesystem::path partial_;
    std::int64_t size_ = 0;
    bool failed_ = false; // a write failed: the file must never replace the target
};

} // namespace kivra::package
