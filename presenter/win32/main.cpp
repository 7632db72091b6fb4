// The Windows player: presents the package stored behind its own program
// file, as kivra-player does on Linux.

#include "EventLoop.h"
#include "PlayerApp.h"
#include "WindowsApi.h"

#include <algorithm>
#include <cstdlib>

// The C++ library's default end for an uncaught exception prints its type
// by name, which brings the library's whole name demangler (45 KB) into a
// program that must fit in 512 KB. A windowed program has nowhere to print
// it: it ends just the same without.
namespace __gnu_cxx {
void __verbose_terminate_handler() {
    std::abort();
}
} // namespace __gnu_cxx

namespace {

// The player's own size: the package starts right after it.
constexpr std::int64_t kPlayerSize = 524288;

// The full path of this program, however long.
std::wstring ownPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// Positions stay in screen pixels on every monitor (the manifest says so
// too; this covers systems that read only the call).
void declareDpiAwareness() {
    using SetContext = BOOL(WINAPI*)(HANDLE);
    HMODULE user = GetModuleHandleW(L"user32.dll");
    const auto setContext = user ? reinterpret_cast<SetContext>(reinterpret_cast<void*>(
                                       GetProcAddress(user, "SetProcessDpiAwarenessContext")))
                                 : nullptr;
    if (!setContext || !setContext(HANDLE(-4))) // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
        SetProcessDPIAware();
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    declareDpiAwareness();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Gdiplus::GdiplusStartupInput startup;
    ULONG_PTR gdiplus = 0;
    Gdiplus::GdiplusStartup(&gdiplus, &startup, nullptr);
    // The fades step every few tens of milliseconds.
    timeBeginPeriod(1);

    int exitCode = 1;
    {
        kivra::presenter::win32::PlayerApp app;
        if (app.start(kivra::presenter::Text(ownPath()), kPlayerSize))
            exitCode = kivra::presenter::win32::run();
    }

    timeEndPeriod(1);
    Gdiplus::GdiplusShutdown(gdiplus);
    CoUninitialize();
    return exitCode;
}
