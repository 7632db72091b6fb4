/*
 * Builds the dock's DockBehaviour over a DockWindows view of this object, passes the dock window's
 * pointer moves and left-button releases to it, and carries out its requests on three layered
 * windows: the dock, the buttons window and the backdrop that owns the dock.
 */
#include "Dock.h"

namespace kivra::presenter::win32 {

Dock::Dock(LayeredWindow& backdrop, LayeredWindow& buttons, const Rect& screen,
           const ViewerLayout& layout, const ImageTable& images, DockTitles titles,
           DockBehaviour::Callbacks callbacks, Clock& clock)
    : backdrop_(backdrop), buttons_(buttons), window_(screen, &backdrop), clock_(clock) {
    // Dock derives privately from DockWindows, so only code inside the class can bind this base
    // reference.
    DockWindows& windows = *this;
    behaviour_ = std::make_unique<DockBehaviour>(windows, layout, images, std::move(titles),
                                                 std::move(callbacks), clock);
    LayeredWindow::Handlers handlers;
    handlers.pointerMoved = [this](int x, int y) {
        behaviour_->pointerMoved(x, y);
    };
    handlers.released = [this](int, int) {
        behaviour_->released();
    };
    window_.setHandlers(std::move(handlers));
}

// Resetting here ends the behaviour before any member is destroyed, so its teardown still finds
// window_, buttons_ and the backdrop alive.
Dock::~Dock() {
    behaviour_.reset();
}

Picture& Dock::clearedCanvas() {
    window_.clear();
    return window_.canvas();
}

void Dock::showDock() {
    // Shown empty, so that the first frame drawn is what appears.
    window_.clear();
    window_.commit();
    window_.show();
}

// Hiding takes all three windows down; showing brings the backdrop up with the keyboard, then the
// buttons, then the dock last and empty on top.
void Dock::HideFormBak(bool hide) {
    if (hide) {
        window_.hide();
        buttons_.hide();
        backdrop_.hide();
    } else {
        // The keyboard goes with the scene: the page scene's windows are
        // going.
        backdrop_.showActive();
        buttons_.show();
        showDock();
    }
}

void Dock::watchPointer(bool watch) {
    if (watch)
        window_.startTimer(DockBehaviour::kLeaveCheckMs, [this] { behaviour_->leaveCheck(); });
    else
        window_.stopTimer();
}

ScreenPoint Dock::pointer() const {
    // The dock's own coordinates, which match the screen's only when the screen rectangle starts
    // at 0,0.
    const POINT at = window_.pointer();
    return {int(at.x), int(at.y)};
}

} // namespace kivra::presenter::win32
