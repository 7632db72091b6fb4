/*
 * Hit-testing, drawing and click handling for the three-button control strip, all driven by the
 * shared PresentationState. clickControlButton changes the state and reports a StripAction, and
 * pressControlButton carries that action out through the callbacks. controlButtonImages picks each
 * button's picture from the state, and drawControlStrip paints them with at most one enlarged.
 */
#include "ControlStrip.h"

namespace kivra::presenter {

namespace {

constexpr int kButton = 48;
constexpr int kEnlarged = 56;

} // namespace

int controlButtonAt(const ViewerLayout& layout, int x, int y) {
    // Buttons are numbered 1 to 3, so entry 0 of stripPlaces is never looked at.
    for (int k = 1; k <= 3; ++k) {
        const ScreenPoint& p = layout.stripPlaces[std::size_t(k)];
        // With a button at (100, 600), x = 100 or x = 148 misses it, and x from 101 to 147 hits.
        if (x > p.x && x < p.x + kButton && y > p.y && y < p.y + kButton)
            return k;
    }
    return -1;
}

std::array<int, 4> controlButtonImages(const PresentationState& state) {
    if (state.showMode == SlideShowMode) {
        int first = -1;
        // A stop request shows the start picture even while playState is still Running, so the
        // stopped show offers play. Any other play state leaves the first button empty.
        if (state.playState == Paused || state.stopRequest == StopShow)
            first = StartButton;
        else if (state.playState == Running)
            first = PauseButton;
        return {-1, first, StopButton, ExitButton};
    }
    if (state.showMode == PageViewMode)
        return {-1, RewindButton, ForwardButton, ExitButton};
    // Outside both modes only the strip background is drawn.
    return {-1, -1, -1, -1};
}

void drawControlStrip(Picture& canvas, const ImageTable& images, const ViewerLayout& layout,
                      const PresentationState& state, int enlarged) {
    CanvasPainter painter(canvas);
    // The background starts 64 pixels above the bottom of the layout.
    painter.drawPicture(images.at(StripBackground, 8), 0, layout.height - 64);
    const std::array<int, 4> pictures = controlButtonImages(state);
    for (int k = 1; k <= 3; ++k) {
        if (pictures[std::size_t(k)] < 0)
            continue;
        const ScreenPoint& p = layout.stripPlaces[std::size_t(k)];
        if (k == enlarged)
            painter.drawPicture(images.at(pictures[std::size_t(k)], 7), p.x - 4, p.y - 4);
        else
            painter.drawPicture(images.at(pictures[std::size_t(k)], 8), p.x, p.y);
    }
}

bool pressControlButton(PresentationState& state, int button,
                        const std::function<void(int page)>& showPage,
                        const std::function<void()>& closePageView) {
    // Only closing the page view returns false. Every other outcome leaves the strip in use.
    switch (clickControlButton(state, button)) {
    case StripAction::ShowPage:
        if (showPage)
            showPage(state.currentPage);
        return true;
    case StripAction::ClosePageView:
        if (closePageView)
            closePageView();
        return false;
    case StripAction::None:
        return true;
    }
    return true;
}

StripAction clickControlButton(PresentationState& state, int button) {
    // Once the show is asked to exit (by the exit button or by the program
    // ending), no later click may take that back.
    if (state.showMode == SlideShowMode && state.stopRequest == ExitShow)
        return StripAction::None;
    if (state.showMode == SlideShowMode) {
        switch (button) {
        case 1:
            // Play/pause only toggles: after a stop from the running state the
            // first press pauses and the second plays, which leaves the
            // stopped screen.
            if (state.playState == Running) {
                state.playState = Paused;
            } else if (state.playState == Paused) {
                state.playState = Running;
                state.stopRequest = NoStop;
            }
            break;
        case 2:
            // Stop only records the request and leaves playState as it is.
            state.stopRequest = StopShow;
            break;
        case 3:
            state.stopRequest = ExitShow;
            break;
        default:
            break;
        }
        // In slide-show mode a click acts on the state alone, and no callback runs.
        return StripAction::None;
    }
    if (state.showMode == PageViewMode) {
        switch (button) {
        case 1:
            // Button 1 moves up and wraps from 7 to 1: page 3 becomes 4, and page 7 becomes 1.
            state.currentPage = state.currentPage + 1 > 7 ? 1 : state.currentPage + 1;
            return StripAction::ShowPage;
        case 2:
            // Button 2 moves down and wraps from 1 to 7: page 1 becomes 7.
            state.currentPage = state.currentPage - 1 < 1 ? 7 : state.currentPage - 1;
            return StripAction::ShowPage;
        case 3:
            return StripAction::ClosePageView;
        default:
            break;
        }
    }
    return StripAction::None;
}

} // namespace kivra::presenter
