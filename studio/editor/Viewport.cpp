/*
 * Works out where the canvas sits in the viewport and the scroll-bar ranges that match that
 * position.
 */
#include "Viewport.h"

#include "platform/Rounding.h"

namespace kivra::studio {

namespace {

// A canvas smaller than the viewport needs no bar. For example, viewport 500 and canvas 800 at
// −150 give the range 500 to 800 with value 650, and canvasOffset gives back −150.
ScrollRange barFor(int viewport, int canvas, int canvasAt) {
    if (viewport > canvas)
        return {};
    return {viewport, canvas, viewport - canvasAt};
}

int centred(int viewport, int canvas) {
    // Viewport 500 and canvas 800 give −300 / 2 = −150, so the canvas overhangs equally on both
    // sides.
    return platform::nearest((viewport - canvas) / 2.0);
}

} // namespace

QPoint centredCanvas(QSize viewport, QSize canvas) {
    return {centred(viewport.width(), canvas.width()), centred(viewport.height(), canvas.height())};
}

ViewportPlacement centreInViewport(QSize viewport, QSize canvas) {
    return keepInViewport(viewport, canvas, centredCanvas(viewport, canvas));
}

ViewportPlacement keepInViewport(QSize viewport, QSize canvas, QPoint canvasAt) {
    return {canvasAt, barFor(viewport.width(), canvas.width(), canvasAt.x()),
            barFor(viewport.height(), canvas.height(), canvasAt.y())};
}

} // namespace kivra::studio
