#pragma once

#include "core/Pacing.h"

class QWidget;

namespace kivra::presenter {

// Waits, 300 ms at most, until the window system has put `window` on
// screen: a fly-out's first frames are then seen, and a scene hidden under
// it is covered the moment it goes. At once when it already is.
Task untilOnScreen(Clock& clock, const QWidget& window);

} // namespace kivra::presenter
