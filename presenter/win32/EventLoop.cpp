/*
 * Runs one-shot delayed calls on the thread's message loop. runLater files each call in a map
 * under a fresh id, then either posts kRunNow or sets a Win32 timer with that id on a hidden
 * message-only window. clockProc removes the call before running it, so each call runs at most
 * once. EventLoopClock::resumeLater goes through the same path.
 */
#include "EventLoop.h"

#include "presenter/core/Presentation.h"

#include <map>
#include <windows.h>

namespace kivra::presenter {

namespace win32 {

namespace {

constexpr UINT kRunNow = WM_APP + 1;

// The pending calls by timer id; a message-only window receives their
// timers.
std::map<UINT_PTR, std::function<void()>>& pending() {
    static std::map<UINT_PTR, std::function<void()>> calls;
    return calls;
}

// Ids only count up, so a late timer or message never runs a call filed later.
UINT_PTR nextId = 1;

LRESULT CALLBACK clockProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER || message == kRunNow) {
        if (message == WM_TIMER)
            KillTimer(window, wParam);
        const auto found = pending().find(wParam);
        if (found != pending().end()) {
            // Moved out and erased before running, so the call may itself use runLater without
            // touching a live map entry.
            auto call = std::move(found->second);
            pending().erase(found);
            call();
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND clockWindow() {
    // The class and the window are made once, on first use; HWND_MESSAGE gives a window that is
    // never shown and only receives messages.
    static HWND window = [] {
        WNDCLASSW type = {};
        type.lpfnWndProc = clockProc;
        type.hInstance = GetModuleHandleW(nullptr);
        type.lpszClassName = L"KivraClock";
        RegisterClassW(&type);
        return CreateWindowExW(0, L"KivraClock", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    }();
    return window;
}

} // namespace

void runLater(int ms, std::function<void()> call) {
    const UINT_PTR id = nextId++;
    pending().emplace(id, std::move(call));
    // A posted message waits behind the messages already queued, which gives the "0" meaning.
    if (ms <= 0)
        PostMessageW(clockWindow(), kRunNow, id, 0);
    else
        SetTimer(clockWindow(), id, UINT(ms), nullptr);
}

int run() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // GetMessageW returns 0 on WM_QUIT, whose wParam holds the code given to PostQuitMessage; -1
    // also ends the loop.
    return int(message.wParam);
}

void quit(int exitCode) {
    PostQuitMessage(exitCode);
}

} // namespace win32

bool EventLoopClock::resumeLater(int ms, std::function<void()> resume) {
    win32::runLater(ms, std::move(resume));
    // Always reports the wait as scheduled.
    return true;
}

} // namespace kivra::presenter
