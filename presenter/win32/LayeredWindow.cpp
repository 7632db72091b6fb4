/*
 * Shows a full-screen layered popup from a 32-bit top-down DIB section kept selected into a memory
 * DC, with canvas_ drawing straight into its pixels. A frame is clear(), drawing on canvas(), then
 * commit(), which pushes the bitmap with UpdateLayeredWindow at one window alpha. When the picture
 * has changed since the last commit, commit first sets a window region covering the
 * non-transparent pixels. The static procedure finds the object through GWLP_USERDATA and hands
 * messages to handle. There, pointer and timer messages go to this window's handlers, while keys,
 * close requests, media ends and session ends go to the one set of program-wide handlers.
 */
#include "LayeredWindow.h"

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace kivra::presenter::win32 {

namespace {

const wchar_t* const kWindowClass = L"KivraLayered";
constexpr UINT_PTR kTimerId = 1;

// One process-wide set, read by handle in every window.
LayeredWindow::ProgramHandlers& program() {
    static LayeredWindow::ProgramHandlers handlers;
    return handlers;
}

void registerClass(WNDPROC procedure) {
    // Registered once per process; later calls ignore their argument.
    static const bool registered = [procedure] {
        WNDCLASSW type = {};
        type.lpfnWndProc = procedure;
        type.hInstance = GetModuleHandleW(nullptr);
        type.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
        type.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
        type.lpszClassName = kWindowClass;
        return RegisterClassW(&type) != 0;
    }();
    (void)registered;
}

} // namespace

void LayeredWindow::setProgramHandlers(ProgramHandlers handlers) {
    program() = std::move(handlers);
}

LayeredWindow::LayeredWindow(const Rect& screen, LayeredWindow* owner, const Text& caption)
    : screen_(screen) {
    registerClass(&LayeredWindow::procedure);
    // Only a window with a caption has a taskbar button.
    DWORD extended = WS_EX_LAYERED;
    // A tool window gets no taskbar button.
    if (caption.isEmpty())
        extended |= WS_EX_TOOLWINDOW;
    // `this` goes in as the creation parameter for procedure to store at WM_NCCREATE.
    window_ = CreateWindowExW(extended, kWindowClass, caption.c_str(), WS_POPUP, screen.left(),
                              screen.top(), screen.width(), screen.height(),
                              owner ? owner->handle() : nullptr, nullptr, GetModuleHandleW(nullptr),
                              this);

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = screen.width();
    // With a negative height, row 0 is the top row, which drawnRegion and the canvas stride of
    // width * 4 rely on.
    info.bmiHeader.biHeight = -screen.height(); // top down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screenDc = GetDC(nullptr);
    memoryDc_ = CreateCompatibleDC(screenDc);
    ReleaseDC(nullptr, screenDc);
    dib_ = CreateDIBSection(memoryDc_, &info, DIB_RGB_COLORS, &pixels_, nullptr, 0);
    // If the DIB cannot be made, pixels_ and canvas_ stay null: clear skips the memset and commit
    // returns at once.
    if (dib_) {
        previousBitmap_ = SelectObject(memoryDc_, dib_);
        canvas_ = Picture::over(pixels_, screen.width(), screen.height(), screen.width() * 4);
    }
}

LayeredWindow::~LayeredWindow() {
    stopTimer();
    if (window_) {
        // Clearing the user data first sends the messages that DestroyWindow produces to
        // DefWindowProcW instead of this half-destroyed object.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    // The canvas lets go of the pixels before the DIB holding them is deleted.
    canvas_ = Picture();
    if (memoryDc_) {
        // The DIB is selected out of the DC first, since GDI will not delete a bitmap still
        // selected into a DC.
        if (previousBitmap_)
            SelectObject(memoryDc_, previousBitmap_);
        DeleteDC(memoryDc_);
    }
    if (dib_)
        DeleteObject(dib_);
}

void LayeredWindow::clear() {
    // Makes the next commit rebuild the window region.
    pictureChanged_ = true;
    if (pixels_)
        std::memset(pixels_, 0, std::size_t(screen_.width()) * std::size_t(screen_.height()) * 4);
}

namespace {

// The part of a top-down premultiplied canvas whose pixels are not fully
// transparent, as bands of equal rows; null when that is the whole canvas.
HRGN drawnRegion(const std::uint32_t* pixels, int width, int height) {
    std::vector<RECT> rects;
    std::vector<std::pair<int, int>> runs;     // this row's [left, right)
    std::vector<std::pair<int, int>> previous; // the band's
    std::size_t bandStart = 0;
    for (int y = 0; y < height; ++y) {
        runs.clear();
        const std::uint32_t* row = pixels + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width;) {
            // In 32-bit premultiplied pixels the top byte is alpha; 0 means fully transparent.
            while (x < width && (row[x] >> 24) == 0)
                ++x;
            const int left = x;
            while (x < width && (row[x] >> 24) != 0)
                ++x;
            if (x > left)
                runs.emplace_back(left, x);
        }
        // Rows with the same runs extend the current band. Example, 10x4 with rows 1 and 2 opaque
        // at [3,7): row 1 adds {3,1,7,2}, row 2 stretches its bottom to 3, row 3 starts an empty
        // band, giving one rect {3,1,7,3}.
        if (y > 0 && runs == previous) {
            for (std::size_t i = bandStart; i < rects.size(); ++i)
                rects[i].bottom = y + 1;
            continue;
        }
        bandStart = rects.size();
        for (const auto& [left, right] : runs)
            rects.push_back(RECT{left, y, right, y + 1});
        previous = runs;
    }
    // A fully opaque canvas needs no region; an all-transparent one yields a region of zero rects.
    if (rects.size() == 1 && rects[0].left == 0 && rects[0].top == 0 && rects[0].right == width &&
        rects[0].bottom == height)
        return nullptr;
    // RGNDATA is the header followed directly by the rectangles.
    std::vector<std::uint8_t> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
    header->dwSize = sizeof(RGNDATAHEADER);
    header->iType = RDH_RECTANGLES;
    header->nCount = DWORD(rects.size());
    header->nRgnSize = DWORD(rects.size() * sizeof(RECT));
    header->rcBound = RECT{0, 0, width, height};
    if (!rects.empty())
        std::memcpy(data.data() + sizeof(RGNDATAHEADER), rects.data(), rects.size() * sizeof(RECT));
    // After SetWindowRgn succeeds, the system owns the region, so it is not deleted here.
    return ExtCreateRegion(nullptr, DWORD(data.size()), reinterpret_cast<RGNDATA*>(data.data()));
}

} // namespace

void LayeredWindow::commit(int alpha) {
    if (!window_ || !dib_)
        return;
    if (pictureChanged_) {
        // The pointer goes to the window below wherever nothing is drawn.
        // Windows does that for layered windows by itself; Wine needs the
        // region.
        pictureChanged_ = false;
        // Pending GDI drawing into the DIB must finish before drawnRegion reads the pixels
        // directly.
        GdiFlush();
        // No redraw here; UpdateLayeredWindow below puts the picture up.
        SetWindowRgn(window_,
                     drawnRegion(static_cast<const std::uint32_t*>(pixels_), screen_.width(),
                                 screen_.height()),
                     FALSE);
    }
    POINT origin{screen_.left(), screen_.top()};
    SIZE size{screen_.width(), screen_.height()};
    POINT source{0, 0};
    // Alpha is clamped, so 300 gives 255 and -5 gives 0; AC_SRC_ALPHA blends per pixel and needs
    // premultiplied pixels.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, BYTE(std::clamp(alpha, 0, 255)), AC_SRC_ALPHA};
    UpdateLayeredWindow(window_, nullptr, &origin, &size, memoryDc_, &source, 0, &blend, ULW_ALPHA);
}

void LayeredWindow::show() {
    ShowWindow(window_, SW_SHOWNORMAL);
}

void LayeredWindow::showActive() {
    ShowWindow(window_, SW_SHOWNORMAL);
    SetForegroundWindow(window_);
}

void LayeredWindow::showOnTop() {
    // Nor may a window manager give it the keyboard when it appears.
    SetWindowLongPtrW(window_, GWL_EXSTYLE,
                      GetWindowLongPtrW(window_, GWL_EXSTYLE) | WS_EX_NOACTIVATE | WS_EX_TOPMOST);
    // Applies the topmost z-order and shows the window without activating it.
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void LayeredWindow::activate() {
    SetForegroundWindow(window_);
}

void LayeredWindow::raise() {
    SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void LayeredWindow::hide() {
    ShowWindow(window_, SW_HIDE);
}

void LayeredWindow::minimise() {
    ShowWindow(window_, SW_MINIMIZE);
}

POINT LayeredWindow::pointer() const {
    POINT at{};
    GetCursorPos(&at);
    // Client coordinates are offset by screen_.left() and top().
    ScreenToClient(window_, &at);
    return at;
}

void LayeredWindow::startTimer(int ms, std::function<void()> tick) {
    tick_ = std::move(tick);
    // With the one fixed id, a second start replaces the running timer and tick.
    timerActive_ = SetTimer(window_, kTimerId, UINT(ms), nullptr) != 0;
}

void LayeredWindow::stopTimer() {
    if (timerActive_)
        KillTimer(window_, kTimerId);
    timerActive_ = false;
}

LRESULT CALLBACK LayeredWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // WM_NCCREATE comes before CreateWindowExW returns, carrying the `this` from the
        // constructor.
        SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<LayeredWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // window_ is still null while CreateWindowExW runs, so messages sent during creation get
    // default handling.
    if (self && self->window_ == window)
        return self->handle(message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT LayeredWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    // Cast through short so that positions left of or above the window come out negative.
    const int x = short(LOWORD(lParam));
    const int y = short(HIWORD(lParam));
    // A handler may delete this window: each returns straight after it.
    switch (message) {
    case WM_MOUSEMOVE:
        if (handlers_.pointerMoved)
            handlers_.pointerMoved(x, y);
        return 0;
    case WM_LBUTTONUP:
        if (handlers_.released)
            handlers_.released(x, y);
        return 0;
    case WM_KEYDOWN:
        // Bit 30 is set on auto-repeat, so a held key reports once.
        if (!(lParam & (1 << 30)) && program().keyPressed)
            program().keyPressed(int(wParam));
        return 0;
    case WM_TIMER:
        if (wParam == kTimerId && tick_)
            tick_();
        return 0;
    // Returning without DefWindowProcW keeps Alt+F4 from destroying the window; closeAsked
    // decides.
    case WM_CLOSE:
        if (program().closeAsked)
            program().closeAsked();
        return 0;
    case MM_MCINOTIFY:
        if (wParam == MCI_NOTIFY_SUCCESSFUL && program().mediaNotified)
            program().mediaNotified();
        return 0;
    case WM_ENDSESSION:
        // A zero wParam means the session is not ending after all.
        if (wParam && program().endingSession)
            program().endingSession();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

} // namespace kivra::presenter::win32
