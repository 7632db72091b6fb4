#pragma once

#include "FilePath.h"
#include "ReadOnlyFile.h"
#include "Records.h"
#include "Result.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kivra::package {

// The largest stored file read whole into memory. Pictures stay far below
// it (no decoder takes a picture that would need more); a longer entry, as
// long music may be, is extracted to a file in chunks instead.
inline constexpr std::int64_t kLargestEntryInMemory = 256 * 1024 * 1024;

// Reads a package: from a plain ".kvp" file at offset 0, or from a
// self-running résumé at offset PlayerImageSize. The header is read once;
// stored files are read on demand from the file as it was opened, which
// stays open as long as the reader (or a copy of it) lives: a package
// replaced or removed meanwhile does not change what the reader reads.
// Reads never move a shared position, so copies may read from any thread.
class PackageReader {
public:
    // Reads the header that starts `offset` bytes into the file. Fails when
    // the file is missing, is not a regular file, or ends before the header does.
    static Result<PackageReader> open(const FilePath& path, std::int64_t offset = 0);

    const PackageHeader& header() const { return header_; }
    const FilePath& path() const { return path_; }
    std::int64_t offset() const { return offset_; }
    std::int64_t fileSize() const { return fileSize_; }

    // True when entry `index` names stored bytes that really lie in the file:
    // Kind 1 or 2, a size above 0, and a range that starts after the header
    // and ends inside the file. Any other entry counts as absent.
    bool hasEntry(int index) const;

    // The stored bytes of a present entry. Never allocates more than the
    // entry's size, which hasEntry has checked against the file's length,
    // and refuses an entry above kLargestEntryInMemory.
    Result<std::vector<std::uint8_t>> readEntry(int index) const;

    // Copies a present entry into `target` in chunks, so a large music file
    // is never held in memory whole. The target is replaced only when the
    // copy is complete; on failure it is left as it was.
    // `stop`, when given, is asked between chunks; when it answers true
    // the copy ends as a failure and the target stays as it was.
    Status extractEntry(int index, const FilePath& target,
                        const std::function<bool()>& stop = {}) const;

private:
    PackageReader() = default;
    // Closed with the last reader that shares it.

    std::shared_ptr<const ReadOnlyFile> file_;
    FilePath path_;
    std::int64_t offset_ = 0;
    std::int64_t fileSize_ = 0;
    PackageHeader header_;
};

} // namespace kivra::package
