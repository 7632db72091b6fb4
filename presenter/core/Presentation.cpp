/*
 * The base clock defers nothing: resumeLater returns false, so every caller waits in place with
 * sleepMs and processEvents.
 */
#include "Presentation.h"

namespace kivra::presenter {

bool Clock::resumeLater(int, std::function<void()>) {
    return false;
}

} // namespace kivra::presenter
