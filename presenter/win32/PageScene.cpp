/*
 * PageWindow records each frame as a list of Drawing values and repaints its layered window only
 * when that list differs from what is on the canvas; otherwise commit just sets the window alpha.
 * Showing and unloading it set the shared playState. ControlStripWindow redraws the strip with the
 * pointed button, polls with a 200 ms timer to see the pointer leave, and on release hands the
 * button to pressControlButton with its page callbacks.
 */
#include "PageScene.h"

#include "presenter/core/ImageTable.h"

namespace kivra::presenter::win32 {

bool PageWindow::Drawing::operator==(const Drawing& o) const {
    // Images count as the same when they share a bitmap; pixels are not compared.
    return image.bitmap() == o.image.bitmap() && x == o.x && y == o.y && text == o.text &&
           box == o.box && style == o.style;
}

PageWindow::PageWindow(LayeredWindow& host, const Rect& screen, PresentationState& state)
    : window_(screen, &host), state_(state) {}

void PageWindow::show() {
    // Loaded before it is shown, so it appears in place and empty.
    if (!loaded_) {
        loaded_ = true;
        state_.playState = Running;
        frame_.clear();
        onCanvas_.clear();
        // drawn_ false forces the first commit to paint even an empty frame equal to the empty
        // onCanvas_.
        drawn_ = false;
        window_.clear();
        window_.commit(255);
    }
    window_.show();
}

void PageWindow::Unload() {
    window_.hide();
    if (!loaded_)
        return;
    loaded_ = false;
    frame_.clear();
    onCanvas_.clear();
    state_.playState = PageWindowUnloaded;
}

void PageWindow::clear() {
    frame_.clear();
}

void PageWindow::drawImage(const Picture& image, int x, int y) {
    // Null images are skipped because commit takes a null image to mean a text entry.
    if (loaded_ && !image.isNull())
        frame_.push_back({image, x, y, {}, {}, {}});
}

void PageWindow::drawText(const Text& text, const TextBox& rect, const TextStyle& style) {
    if (loaded_)
        frame_.push_back({{}, 0, 0, text, rect, style});
}

void PageWindow::commit(int alpha) {
    if (!loaded_)
        return;
    // During a fade the frame stays equal, so each step only calls window_.commit with the new
    // alpha.
    if (!drawn_ || frame_ != onCanvas_) {
        window_.clear();
        CanvasPainter painter(window_.canvas());
        for (const Drawing& d : frame_) {
            if (d.image.isNull())
                painter.drawText(d.text, d.box, d.style);
            else
                painter.drawPicture(d.image, d.x, d.y);
        }
        onCanvas_ = frame_;
        drawn_ = true;
    }
    window_.commit(alpha);
}

ControlStripWindow::ControlStripWindow(LayeredWindow& owner, const Rect& screen,
                                       const ViewerLayout& layout, const ImageTable& images,
                                       PresentationState& state, Callbacks callbacks)
    : window_(screen, &owner), layout_(layout), images_(images), state_(state),
      callbacks_(std::move(callbacks)) {
    LayeredWindow::Handlers handlers;
    handlers.pointerMoved = [this](int x, int y) {
        // pointed_ keeps the last button under the pointer for the release handler.
        pointed_ = controlButtonAt(layout_, x, y);
        if (pointed_ > 0) {
            // Redraws at every move over a button and restarts the leave timer.
            CloseAction(pointed_);
            // Its transparent pixels take no events: a timer sees it leave.
            window_.startTimer(200, [this] { leaveCheck(); });
        }
    };
    handlers.released = [this](int, int) {
        // Presses the button last pointed at, not the one at the release position.
        press(pointed_);
    };
    window_.setHandlers(std::move(handlers));
}

void ControlStripWindow::CloseAction(int button) {
    window_.clear();
    drawControlStrip(window_.canvas(), images_, layout_, state_, button);
    window_.commit();
}

void ControlStripWindow::show() {
    // Kept between page views and shows, it starts afresh when it comes
    // up; shown again while up (the next page), it stays as it is.
    if (window_.isVisible())
        return;
    pointed_ = -1;
    // While the page window is unloaded, the strip is shown without being redrawn.
    if (state_.playState != PageWindowUnloaded)
        CloseAction(0);
    window_.show();
}

void ControlStripWindow::leaveCheck() {
    const POINT at = window_.pointer();
    if (controlButtonAt(layout_, at.x, at.y) > 0)
        return;
    CloseAction(0);
    window_.stopTimer();
}

void ControlStripWindow::press(int button) {
    // When the press is taken, the strip is redrawn, keeping the pointed button if there is one.
    if (pressControlButton(state_, button, callbacks_.showPage, callbacks_.closePageView))
        CloseAction(pointed_ > 0 ? pointed_ : 0);
}

} // namespace kivra::presenter::win32
