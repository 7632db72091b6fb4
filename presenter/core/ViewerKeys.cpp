#include "ViewerKeys.h"

#include <Qt>

namespace kivra::presenter {

namespace {

// The control strip's buttons in a page view and in the show.
constexpr int kRewind = 1;
constexpr int kForward = 2;
constexpr int kClose = 3;
constexpr int kPlayPause = 1;
constexpr int kExit = 3;

KeyCommand strip(int button) {
    return {KeyCommand::StripButton, button};
}

} // namespace

KeyCommand keyCommand(const PresentationState& state, int key) {
    if (key == Qt::Key_F1)
        return {KeyCommand::ShowKeys};
    switch (state.showMode) {
    case PageViewMode:
        switch (key) {
        case Qt::Key_Right:
        case Qt::Key_PageDown:
        case Qt::Key_Space:
            return strip(kForward);
        case Qt::Key_Left:
        case Qt::Key_PageUp:
        case Qt::Key_Backspace:
            return strip(kRewind);
        case Qt::Key_Home:
        case Qt::Key_Escape:
            return strip(kClose);
        default:
            return {};
        }
    case SlideShowMode:
        switch (key) {
        case Qt::Key_Space:
            return strip(kPlayPause);
        case Qt::Key_Right:
            return {KeyCommand::SkipPage};
        case Qt::Key_Escape:
            return strip(kExit);
        default:
            return {};
        }
    default:
        if (key >= Qt::Key_1 && key <= Qt::Key_8)
            return {KeyCommand::OpenItem, key - Qt::Key_0};
        if (key == Qt::Key_Escape)
            return {KeyCommand::EndProgram};
        return {};
    }
}

} // namespace kivra::presenter
