/*
 * Decides what a key does from the current show mode. F1 shows the key overlay in every mode. A
 * page view and the slide show each map keys to the control strip's buttons, and any other mode
 * takes the dock's digits and Escape.
 */
#include "ViewerKeys.h"

namespace kivra::presenter {

namespace {

// The control strip's buttons in a page view and in the show.
constexpr int kRewind = 1;
constexpr int kForward = 2;
constexpr int kClose = 3;
// The same button number means a different button in each scene: 1 is rewind in a page view and
// play/pause in the show, and 3 is close in one and exit in the other.
constexpr int kPlayPause = 1;
constexpr int kExit = 3;

KeyCommand strip(int button) {
    return {KeyCommand::StripButton, button};
}

} // namespace

KeyCommand keyCommand(const PresentationState& state, ViewerKey key) {
    if (key == ViewerKey::F1)
        return {KeyCommand::ShowKeys};
    // Any showMode other than page view or slide show, MenuMode included, falls to the dock's keys
    // below.
    switch (state.showMode) {
    case PageViewMode:
        switch (key) {
        case ViewerKey::Right:
        case ViewerKey::PageDown:
        case ViewerKey::Space:
            return strip(kForward);
        case ViewerKey::Left:
        case ViewerKey::PageUp:
        case ViewerKey::Backspace:
            return strip(kRewind);
        case ViewerKey::Home:
        case ViewerKey::Escape:
            return strip(kClose);
        default:
            // A key the scene does not use gives the default command, None.
            return {};
        }
    case SlideShowMode:
        switch (key) {
        case ViewerKey::Space:
            return strip(kPlayPause);
        case ViewerKey::Right:
            return {KeyCommand::SkipPage};
        case ViewerKey::Escape:
            return strip(kExit);
        default:
            return {};
        }
    default:
        if (key >= ViewerKey::Digit1 && key <= ViewerKey::Digit8)
            return {KeyCommand::OpenItem, 1 + int(key) - int(ViewerKey::Digit1)};
        if (key == ViewerKey::Escape)
            return {KeyCommand::EndProgram};
        return {};
    }
}

} // namespace kivra::presenter
