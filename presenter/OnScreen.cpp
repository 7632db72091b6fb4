/*
 * Checks every 5 ms whether the window system has exposed the window, and returns anyway after 300
 * ms of waiting.
 */
#include "OnScreen.h"

#include <QWidget>
#include <QWindow>

namespace kivra::presenter {

Task untilOnScreen(Clock& clock, const QWidget& window) {
    constexpr int kLookMs = 5;
    constexpr int kLongestWaitMs = 300;
    for (int waited = 0; waited < kLongestWaitMs; waited += kLookMs) {
        // A window with no native handle yet counts as not shown.
        if (window.windowHandle() && window.windowHandle()->isExposed())
            co_return;
        co_await waitStep(clock, kLookMs);
    }
}

} // namespace kivra::presenter
