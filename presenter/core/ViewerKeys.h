#pragma once

#include "Presentation.h"

namespace kivra::presenter {

// What a key does in the scene on screen. Every action is one the mouse can
// take: a button of the control strip, an icon of the dock, or the end.
struct KeyCommand {
    enum Action {
        None,
        StripButton, // press button `item` (1–3) of the control strip
        SkipPage,    // the slide show goes on to its next page now
        OpenItem,    // the dock's icon `item` (1–8): a page, or the show
        EndProgram,  // as the close button
        ShowKeys,    // the overlay listing these keys
    };
    Action action = None;
    int item = 0;
    bool operator==(const KeyCommand&) const = default;
};

// The keys the viewer knows, whatever the platform calls them.
enum class ViewerKey {
    Other,
    Right,
    Left,
    PageDown,
    PageUp,
    Space,
    Backspace,
    Home,
    Escape,
    F1,
    Digit1, // Digit1 to Digit8 in a row
    Digit8 = Digit1 + 7,
};

// The key table:
// - a page view: Right, Page Down and Space the strip's forward button (the
//   next page), Left, Page Up and Backspace its rewind button, Home and
//   Escape its close button;
// - the slide show: Space play/pause, Right the next page, Escape the exit
//   button;
// - the dock: 1–8 that icon, Escape the end;
// - everywhere: F1 the overlay of keys.
KeyCommand keyCommand(const PresentationState& state, ViewerKey key);

// The same for a Qt::Key (kivra-view and the Linux player).
KeyCommand keyCommand(const PresentationState& state, int qtKey);

} // namespace kivra::presenter
