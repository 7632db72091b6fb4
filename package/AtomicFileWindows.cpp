// The Windows half of AtomicFile: a ".partN" file beside the target, flushed
// to the disk and moved over the target in one step (MoveFileExW). Folders,
// devices and links are refused as targets; a target another program holds
// open cannot be replaced there ("Access denied"), and the old file stays.
#include "AtomicFile.h"
#include "FileText.h"
#include "PartialFiles.h"

#include <io.h>
#include <system_error>
#include <utility>
#include <windows.h>

namespace kivra::package {
namespace {

std::string systemError(DWORD code) {
    return std::system_category().message(int(code));
}

// Opens a new named file beside `target` that did not exist before.
std::FILE* createPartialFile(const FilePath& target, FilePath& created, DWORD& error) {
    for (int n = 0; n < 1000; ++n) {
        FilePath candidate = target;
        candidate += L".part" + std::to_wstring(n);
        const HANDLE handle = CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            error = GetLastError();
            if (error == ERROR_FILE_EXISTS)
                continue;
            return nullptr;
        }
        const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), 0);
        std::FILE* file = fd >= 0 ? _fdopen(fd, "wb") : nullptr;
        if (!file) {
            error = ERROR_INVALID_HANDLE;
            if (fd >= 0)
                _close(fd);
            else
                CloseHandle(handle);
            DeleteFileW(candidate.c_str());
            return nullptr;
        }
        created = candidate;
        return file;
    }
    error = ERROR_FILE_EXISTS;
    return nullptr;
}

// Where writing `target` writes, or why it must not.
Result<FilePath> resolveTarget(const FilePath& target) {
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return target; // a new file (a missing folder fails at creation)
        return Status::failure(quoted(target) + ": " + systemError(error));
    }
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return Status::failure(quoted(target) + ": is a link; it is not followed");
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
        return Status::failure(quoted(target) + ": is not a regular file");
    return target;
}

} // namespace

void partial_files::deleteFile(const FilePath& path) noexcept {
    DeleteFileW(path.c_str());
}

void AtomicFile::removePartialFiles() noexcept {
    partial_files::forEach([](const wchar_t* name) { DeleteFileW(name); });
}

Result<AtomicFile> AtomicFile::create(const FilePath& target) {
    auto resolved = resolveTarget(target);
    if (!resolved.ok())
        return Status::failure(resolved.error());
    AtomicFile file;
    file.target_ = resolved.value();
    DWORD error = 0;
    file.file_ = createPartialFile(file.target_, file.partial_, error);
    if (!file.file_) {
        file.discard();
        return Status::failure(quoted(target) + ": cannot create file: " + systemError(error));
    }
    file.partialSlot_ = partial_files::add(file.partial_);
    return file;
}

Status AtomicFile::moveIntoPlace() {
    // On the disk before the move, so that a crash cannot leave an empty
    // file where the old one was.
    if (std::fflush(file_) != 0 || _commit(_fileno(file_)) != 0)
        return failure("write failed");
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed)
        return failure("write failed");
    if (!MoveFileExW(partial_.c_str(), target_.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return failure(systemError(GetLastError()));
    return Status::success();
}

} // namespace kivra::package
