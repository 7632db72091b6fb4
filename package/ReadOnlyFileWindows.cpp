/*
 * Mirrors the POSIX version with Win32 calls. A read handle is opened that refuses anything but a
 * disk file, and each read carries its own offset in an OVERLAPPED structure. The handle is stored
 * as an integer, which the destructor turns back into a HANDLE before closing it.
 */
#include "FileText.h"
#include "ReadOnlyFile.h"

#include <algorithm>
#include <windows.h>

namespace kivra::package {

namespace {

std::string lastError() {
    const DWORD code = GetLastError();
    // Both not-found codes give the same wording as ENOENT does on POSIX.
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
        return "no such file";
    return "system error " + std::to_string(code);
}

} // namespace

Result<std::shared_ptr<const ReadOnlyFile>> ReadOnlyFile::open(const FilePath& path) {
    // Shared for deletion too: a reader must not stop the file being replaced.
    const HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return Status::failure(quoted(path) + ": " + lastError());
    // Owning the handle before the checks means each early return closes it through the
    // destructor.
    std::shared_ptr<ReadOnlyFile> file(new ReadOnlyFile);
    file->handle_ = reinterpret_cast<std::intptr_t>(handle);
    file->path_ = path;
    LARGE_INTEGER size{};
    if (GetFileType(handle) != FILE_TYPE_DISK)
        return Status::failure(quoted(path) + ": not a regular file");
    if (!GetFileSizeEx(handle, &size))
        return Status::failure(quoted(path) + ": " + lastError());
    file->size_ = size.QuadPart;
    return std::shared_ptr<const ReadOnlyFile>(std::move(file));
}

ReadOnlyFile::~ReadOnlyFile() {
    if (handle_ != -1)
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

Status ReadOnlyFile::readAt(std::int64_t offset, std::span<std::uint8_t> out) const {
    std::size_t done = 0;
    while (done < out.size()) {
        // The position goes with each read: nothing shared moves.
        OVERLAPPED at{};
        const std::int64_t position = offset + std::int64_t(done);
        // Example: position 0x100000010 gives Offset 0x10 and OffsetHigh 1.
        at.Offset = DWORD(position & 0xFFFFFFFF);
        at.OffsetHigh = DWORD(std::uint64_t(position) >> 32);
        // Capped at 1 GiB per call so the count fits a DWORD; larger reads take several passes.
        const DWORD wanted = DWORD(std::min<std::size_t>(out.size() - done, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(reinterpret_cast<HANDLE>(handle_), out.data() + done, wanted, &got, &at)) {
            // A read at or past the end can fail with this code instead of returning 0 bytes; both
            // mean the range is cut short.
            if (GetLastError() == ERROR_HANDLE_EOF)
                return Status::failure(quoted(path_) + ": file ended early");
            return Status::failure(quoted(path_) + ": " + lastError());
        }
        if (got == 0)
            return Status::failure(quoted(path_) + ": file ended early");
        done += got;
    }
    return Status::success();
}

} // namespace kivra::package
