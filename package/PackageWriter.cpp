#include "PackageWriter.h"

#include <fstream>
#include <limits>
#include <system_error>
#include <vector>

namespace kivra::package {
namespace fs = std::filesystem;

namespace {

// Positions and sizes are 32-bit in the directory.
constexpr std::int64_t kLargestFile = std::numeric_limits<std::int32_t>::max();

std::span<const char> asChars(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace

Result<PackageWriter> PackageWriter::create(const fs::path& target, const PackageHeader& header,
                                            std::span<const std::uint8_t> prefix) {
    auto file = AtomicFile::create(target);
    if (!file.ok())
        return Status::failure(file.error());
    PackageWriter writer(std::move(file.value()));

    PackageHeader empty = header;
    empty.directory = PackageDirectory{};
    writer.directoryOffset_ = static_cast<std::int64_t>(prefix.size());
    if (Status s = writer.append(asChars(prefix)); !s.ok())
        return s;
    if (Status s = writer.append(asChars(encode(empty))); !s.ok())
        return s;
    return writer;
}

Status PackageWriter::append(std::span<const char> bytes) {
    if (file_.size() + static_cast<std::int64_t>(bytes.size()) > kLargestFile)
        return Status::failure("\"" + target().string() + "\": a package cannot exceed 2 GiB");
    return file_.write(bytes);
}

Status PackageWriter::beginEntry(int index, EntryKind kind) {
    if (index <= lastIndex_ || index >= kEntryCount)
        return Status::failure("package entry " + std::to_string(index) + " out of order");
    lastIndex_ = index;
    PackageEntry& e = directory_.entries[index];
    e.kind = kind;
    e.position = static_cast<std::int32_t>(file_.size() + 1); // positions are 1-based
    e.size = 0;
    return Status::success();
}

Status PackageWriter::addBytes(int index, EntryKind kind, std::span<const std::uint8_t> bytes) {
    if (Status s = beginEntry(index, kind); !s.ok())
        return s;
    if (Status s = append(asChars(bytes)); !s.ok())
        return s;
    directory_.entries[index].size = static_cast<std::int32_t>(bytes.size());
    return Status::success();
}

Status PackageWriter::addFile(int index, EntryKind kind, const fs::path& source) {
    std::ifstream in(source, std::ios::binary);
    std::error_code ec;
    if (!in || !fs::is_regular_file(source, ec))
        return Status::failure("\"" + source.string() + "\": cannot read file");
    if (Status s = beginEntry(index, kind); !s.ok())
        return s;

    std::vector<char> chunk(256 * 1024);
    std::int64_t copied = 0;
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto n = static_cast<std::size_t>(in.gcount());
        if (Status s = append(std::span(chunk.data(), n)); !s.ok())
            return s;
        copied += static_cast<std::int64_t>(n);
    }
    if (in.bad())
        return Status::failure("\"" + source.string() + "\": read failed");
    directory_.entries[index].size = static_cast<std::int32_t>(copied);
    return Status::success();
}

Status PackageWriter::commit() {
    if (Status s = file_.overwrite(directoryOffset_, encode(directory_)); !s.ok())
        return s;
    return file_.commit();
}

} // namespace kivra::package
