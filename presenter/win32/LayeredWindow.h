#pragma once

#include "Win32Graphics.h"

#include <functional>
#include <windows.h>

namespace kivra::presenter::win32 {

// A window over the whole screen whose picture is a canvas with per-pixel
// alpha, shown whole at one window alpha (UpdateLayeredWindow). The pointer
// goes through its transparent pixels to the window below. An owned window
// stays above its owner and goes and comes back with it.
class LayeredWindow {
public:
    // What this window does with the pointer.
    struct Handlers {
        std::function<void(int x, int y)> pointerMoved;
        std::function<void(int x, int y)> released; // the left button
    };
    // What the program does with what any of its windows hears.
    struct ProgramHandlers {
        std::function<void(int key)> keyPressed; // a virtual-key code, not repeated
        std::function<void()> closeAsked;        // Alt+F4, the taskbar
        std::function<void()> mediaNotified;     // MM_MCINOTIFY: a piece ended
        std::function<void()> endingSession;     // WM_ENDSESSION
    };
    static void setProgramHandlers(ProgramHandlers handlers);

    // `caption` names a window with a taskbar button (no owner); an owned
    // window has none.
    LayeredWindow(const Rect& screen, LayeredWindow* owner, const Text& caption = {});
    ~LayeredWindow();
    LayeredWindow(const LayeredWindow&) = delete;
    LayeredWindow& operator=(const LayeredWindow&) = delete;

    void setHandlers(Handlers handlers) { handlers_ = std::move(handlers); }

    // Everything fully transparent; then draw on canvas() and commit().
    void clear();
    Picture& canvas() {
        pictureChanged_ = true;
        return canvas_;
    }
    void commit(int alpha = 255);

    void show();
    // Shown and given the keyboard.
    void showActive();
    // Shown above every other window, leaving the keyboard where it is.
    void showOnTop();
    // Given the keyboard; a window manager may raise it.
    void activate();
    // Above the program's other windows, leaving the keyboard where it is.
    void raise();
    void hide();
    bool isVisible() const { return IsWindowVisible(window_) != FALSE; }
    void minimise();
    bool isMinimised() const { return IsIconic(window_) != FALSE; }

    HWND handle() const { return window_; }
    int width() const { return screen_.width(); }
    // The pointer in the window's own coordinates.
    POINT pointer() const;

    // A repeating timer of this window: `tick` every `ms` until stopped.
    void startTimer(int ms, std::function<void()> tick);
    void stopTimer();
    bool isTimerActive() const { return timerActive_; }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    Rect screen_;
    HWND window_ = nullptr;
    HDC memoryDc_ = nullptr;
    HBITMAP dib_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
    void* pixels_ = nullptr;
    Picture canvas_;
    Handlers handlers_;
    std::function<void()> tick_;
    bool timerActive_ = false;
    bool pictureChanged_ = true;
};

} // namespace kivra::presenter::win32
