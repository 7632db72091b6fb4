#pragma once

#include "AtomicFile.h"
#include "Records.h"
#include "Result.h"

#include <cstdint>
#include <filesystem>
#include <span>

namespace kivra::package {

// Writes a package: an optional prefix (the player program of a
// self-running résumé), the header, then the stored files in increasing
// directory order, and finally the directory again with every entry filled.
//
// The bytes go to a new file beside the target; the target itself is
// replaced only by commit(), when the package is whole. A writer destroyed
// without commit() removes its file, so a failure never leaves half a
// package behind and never harms a file already at the target.
class PackageWriter {
public:
    // Starts the package. `header.directory` is ignored: the directory is
    // written empty now and filled in by commit().
    static Result<PackageWriter> create(const std::filesystem::path& target,
                                        const PackageHeader& header,
                                        std::span<const std::uint8_t> prefix = {});

    // Stores `bytes` as entry `index`. Entries go in increasing index order,
    // each once. An empty span records the entry with Size 0.
    Status addBytes(int index, EntryKind kind, std::span<const std::uint8_t> bytes);

    // Stores the contents of `source` as entry `index`, copied in chunks.
    // Fails without writing anything when the source cannot be opened.
    Status addFile(int index, EntryKind kind, const std::filesystem::path& source);

    // Writes the final directory and moves the package into place. Refuses
    // when an earlier add failed half-way.
    Status commit();

    const PackageDirectory& directory() const { return directory_; }
    const std::filesystem::path& target() const { return file_.target(); }

private:
    explicit PackageWriter(AtomicFile file) : file_(std::move(file)) {}
    Status beginEntry(int index, EntryKind kind);
    Status append(std::span<const char> bytes);

    AtomicFile file_;
    std::int64_t directoryOffset_ = 0;
    int lastIndex_ = -1;
    bool broken_ = false; // a stored file went in only partly
    PackageDirectory directory_;
};

} // namespace kivra::package
