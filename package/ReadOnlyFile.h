#pragma once

#include "FilePath.h"
#include "Result.h"

#include <cstdint>
#include <memory>
#include <span>

namespace kivra::package {

// A regular file opened for reading, read at any position without a shared
// file position, so copies of a reader may read side by side. Closed with
// its last owner. The system's own calls live in one file per system.
class ReadOnlyFile {
public:
    // Refuses what is missing or not a regular file; never blocks on a FIFO.
    static Result<std::shared_ptr<const ReadOnlyFile>> open(const FilePath& path);

    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    std::int64_t size() const { return size_; }
    // Exactly out.size() bytes at `offset`, or why not.
    Status readAt(std::int64_t offset, std::span<std::uint8_t> out) const;

private:
    ReadOnlyFile() = default;

    FilePath path_;
    std::int64_t size_ = 0;
    std::intptr_t handle_ = -1; // a descriptor, or a Windows HANDLE
};

} // namespace kivra::package
