/*
 * Draws the minimise and close buttons in a layered window owned by the backdrop, and tracks which
 * one is under the pointer. Pointer moves pick the button, redraw it highlighted and start a 100
 * ms timer. The timer's `leaveCheck` clears the highlight and stops itself once the pointer
 * leaves. A release acts on the highlighted button.
 */
#include "WindowButtons.h"

#include "presenter/core/DockGeometry.h"

namespace kivra::presenter::win32 {

WindowButtons::WindowButtons(LayeredWindow& backdrop, const Rect& screen, const ImageTable& images,
                             std::function<void()> close)
    : backdrop_(backdrop), window_(screen, &backdrop), images_(images), close_(std::move(close)) {
    LayeredWindow::Handlers handlers;
    handlers.pointerMoved = [this](int x, int y) {
        selected_ = windowButtonAt(window_.width(), x, y, selected_);
        CloseAction(selected_);
        window_.startTimer(100, [this] { leaveCheck(); });
    };
    handlers.released = [this](int, int) {
        // Acts on the button last highlighted, not on where the pointer was released.
        if (selected_ == MinimiseWindowButton) {
            // The owned windows go and come back with the backdrop.
            backdrop_.minimise();
        } else if (selected_ == CloseWindowButton && close_) {
            close_();
        }
    };
    window_.setHandlers(std::move(handlers));
}

void WindowButtons::CloseAction(int button) {
    // Cleared first, so a highlight that was drawn before does not remain under the new drawing.
    window_.clear();
    drawWindowButtons(window_.canvas(), images_, window_.width(), button);
    window_.commit();
}

void WindowButtons::show() {
    // Starts with nothing highlighted, so a highlight left from before the window was hidden is
    // not shown.
    selected_ = NoWindowButton;
    CloseAction(NoWindowButton);
    window_.show();
}

void WindowButtons::leaveCheck() {
    const POINT at = window_.pointer();
    // While the pointer still keeps a highlight, the timer keeps running and checks again.
    if (keepsWindowButtonHighlight(window_.width(), at.x, at.y))
        return;
    selected_ = NoWindowButton;
    CloseAction(NoWindowButton);
    window_.stopTimer();
}

} // namespace kivra::presenter::win32
