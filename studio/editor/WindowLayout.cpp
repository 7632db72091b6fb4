/*
 * Derives the sizes of the main window's parts from its inner sizes and the fixed reserves in the
 * header. A width or height that would come out zero or negative becomes none, and the caller
 * keeps the size it has.
 */
#include "WindowLayout.h"

namespace kivra::studio {

namespace {

std::optional<int> positive(int size) {
    return size > 0 ? std::optional<int>(size) : std::nullopt;
}

} // namespace

std::optional<int> frameWidth(int windowInner) {
    return positive(windowInner - kToolColumnWidth);
}

std::optional<int> statusPanelWidth(int windowInner) {
    return positive(windowInner - kStatusReserve);
}

FrameLayout layoutFrame(QSize frame) {
    // A frame too small for the bars gives empty rectangles, never negative ones.
    const int fw = frame.width();
    const int fh = frame.height();
    const int viewW = std::max(0, fw - kScrollBarThickness);
    // A 600 x 400 frame gives a viewport of 582 x 352 below the tabs, the horizontal bar at y 382
    // and the vertical bar at x 582.
    const int viewH = std::max(0, fh - kTabStripHeight - kScrollBarThickness);
    return {
        QRect(0, 0, fw + 1, kTabStripHeight),
        QRect(0, kTabStripHeight, viewW, viewH),
        QRect(0, std::max(0, fh - kScrollBarThickness), viewW, kScrollBarThickness),
        QRect(viewW, kTabStripHeight, kScrollBarThickness, viewH),
    };
}

std::optional<int> panelHeight(int toolInner) {
    return positive(toolInner - kPanelReserve);
}

std::optional<int> wordFieldHeight(int panel, int wordTop) {
    // Up to kWordStretchFrom the field keeps its height. A panel 500 high with wordTop 200 gives
    // 500 − 200 − 5 = 295.
    if (panel <= kWordStretchFrom)
        return std::nullopt;
    return positive(panel - wordTop - kWordBottomMargin);
}

} // namespace kivra::studio
