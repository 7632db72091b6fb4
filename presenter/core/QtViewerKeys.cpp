/*
 * Turns Qt key codes into ViewerKey values and leaves the decision to the platform-neutral
 * keyCommand. Keys outside the table become ViewerKey::Other.
 */
#include "ViewerKeys.h"

#include <Qt>

namespace kivra::presenter {

KeyCommand keyCommand(const PresentationState& state, int qtKey) {
    // Qt::Key_1 to Qt::Key_8 are consecutive, as are Digit1 to Digit8: for example, Qt::Key_3
    // gives Digit1 + 2.
    if (qtKey >= Qt::Key_1 && qtKey <= Qt::Key_8)
        return keyCommand(state, ViewerKey(int(ViewerKey::Digit1) + qtKey - Qt::Key_1));
    switch (qtKey) {
    case Qt::Key_Right:
        return keyCommand(state, ViewerKey::Right);
    case Qt::Key_Left:
        return keyCommand(state, ViewerKey::Left);
    case Qt::Key_PageDown:
        return keyCommand(state, ViewerKey::PageDown);
    case Qt::Key_PageUp:
        return keyCommand(state, ViewerKey::PageUp);
    case Qt::Key_Space:
        return keyCommand(state, ViewerKey::Space);
    case Qt::Key_Backspace:
        return keyCommand(state, ViewerKey::Backspace);
    case Qt::Key_Home:
        return keyCommand(state, ViewerKey::Home);
    case Qt::Key_Escape:
        return keyCommand(state, ViewerKey::Escape);
    case Qt::Key_F1:
        return keyCommand(state, ViewerKey::F1);
    default:
        // Other still goes through the table, so the result is decided there: F1 aside, it gives
        // no command in any mode.
        return keyCommand(state, ViewerKey::Other);
    }
}

} // namespace kivra::presenter
