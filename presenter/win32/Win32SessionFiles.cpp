/*
 * Provides the Windows side of session files. It converts UTF-8 text, makes and removes a private
 * folder under the temporary path, and writes built-in sound resources out as files. It also keeps
 * a process-wide end flag that `requestEnd` sets and `endRequested` reads.
 */
#include "presenter/core/SessionFiles.h"

#include <atomic>
#include <windows.h>

namespace kivra::presenter {

namespace {

// Atomic, so `requestEnd` and `endRequested` may run on different threads.
std::atomic<bool> ending{false};

bool writeWholeFile(const Text& path, std::span<const std::uint8_t> bytes) {
    // `CREATE_NEW` fails when the target already exists, so an existing file is never overwritten.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    CloseHandle(file);
    // A failed or short write leaves no partial file behind.
    if (!ok)
        DeleteFileW(path.c_str());
    return ok;
}

} // namespace

void requestEnd() {
    ending = true;
}

Text textFromUtf8(const std::string& utf8) {
    if (utf8.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    // The length is clamped at 0, so a failed measuring call gives empty text.
    std::wstring wide(std::size_t(std::max(length, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), length);
    return Text(std::move(wide));
}

package::FilePath filePath(const Text& path) {
    return path.wide();
}

Text makeSessionFolder(std::initializer_list<const char*>) {
    wchar_t temp[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    // A length above `MAX_PATH` means the buffer was too small; the call then returns the size it
    // would need.
    if (length == 0 || length > MAX_PATH)
        return {};
    // Made in one step under a name nobody else has: the process and a
    // counter, tried again while the name is taken.
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        // The name ends in a backslash, so `removeSessionFolder` can append file names directly.
        // Up to 1000 tick values are tried; any error other than a taken name gives up at once.
        const std::wstring folder = std::wstring(temp) + L"kivra-" +
                                    std::to_wstring(GetCurrentProcessId()) + L"-" +
                                    std::to_wstring(GetTickCount() + attempt) + L"\\";
        if (CreateDirectoryW(folder.c_str(), nullptr))
            return Text(folder);
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return {};
    }
    return {};
}

void removeSessionFolder(const Text& folder) {
    if (folder.isEmpty())
        return;
    WIN32_FIND_DATAW found;
    // Expects the trailing separator that `makeSessionFolder` adds.
    HANDLE search = FindFirstFileW((folder.wide() + L"*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            // Only the files the session wrote: nothing below it is followed.
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileW((folder.wide() + found.cFileName).c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    // Fails, leaving the folder in place, if anything the loop did not delete remains inside it.
    RemoveDirectoryW(folder.c_str());
}

bool endRequested() {
    return ending;
}

bool writeBuiltInSound(const char* name, const Text& target) {
    const auto bytes = builtInBytes(name);
    // False when the resource is missing or empty, or when the target already exists.
    return !bytes.empty() && writeWholeFile(target, bytes);
}

} // namespace kivra::presenter
