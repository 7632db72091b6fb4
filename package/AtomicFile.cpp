#include "AtomicFile.h"

#include "FileText.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace kivra::package {
namespace fs = std::filesystem;

namespace {

// Opens a new file beside `target` that did not exist before ("x" mode),
// so two writers never share one.
std::FILE* createPartialFile(const fs::path& target, fs::path& created) {
    for (int n = 0; n < 1000; ++n) {
        fs::path candidate = target;
        candidate += ".part" + std::to_string(n);
        if (std::FILE* f = std::fopen(candidate.c_str(), "wbx")) {
            created = candidate;
            return f;
        }
        if (errno != EEXIST)
            return nullptr;
    }
    return nullptr;
}

} // namespace

Result<AtomicFile> AtomicFile::create(const fs::path& target) {
    AtomicFile file;
    file.target_ = target;
    // Saving through a link updates the file it points to; the link stays.
    std::error_code ec;
    if (fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::canonical(target, ec);
        if (!ec)
            file.target_ = resolved;
    }
    file.file_ = createPartialFile(file.target_, file.partial_);
    if (!file.file_)
        return Status::failure(quoted(target) + ": cannot create file: " + std::strerror(errno));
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
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!partial_.empty()) {
        std::error_code ignored;
        fs::remove(partial_, ignored);
        partial_.clear();
    }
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
    const bool flushed = std::fflush(file_) == 0 && fsync(fileno(file_)) == 0;
    const int flushError = errno;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!flushed || !closed) {
        const Status s =
            failure(std::string("write failed: ") + std::strerror(flushed ? errno : flushError));
        discard();
        return s;
    }
    // A file replaced keeps its permissions, as an editor's save would.
    std::error_code ec;
    const fs::file_status old = fs::status(target_, ec);
    if (!ec && fs::is_regular_file(old))
        fs::permissions(partial_, old.permissions(), ec);
    fs::rename(partial_, target_, ec);
    if (ec) {
        discard();
        return failure(ec.message());
    }
    partial_.clear();
    return Status::success();
}

} // namespace kivra::package
