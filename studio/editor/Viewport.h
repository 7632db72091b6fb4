#pragma once

#include <QPoint>
#include <QSize>

namespace kivra::studio {

// One scroll bar of the viewport. While the canvas is larger than the
// viewport on its axis, the value runs from the viewport's size (canvas edge
// at 0) to the canvas's size (canvas moved back by the difference), and the
// canvas sits at minimum − value. An axis that needs no scrolling has
// minimum = maximum = 0.
struct ScrollRange {
    int minimum = 0;
    int maximum = 0;
    int value = 0;

    bool active() const { return minimum != 0 || maximum != 0; }
    // Where the canvas edge sits on this axis for the bar's value.
    int canvasOffset() const { return minimum - value; }
    bool operator==(const ScrollRange&) const = default;
};

// Where the page-sized canvas sits in the viewport, with both bars.
struct ViewportPlacement {
    QPoint canvas;
    ScrollRange horizontal;
    ScrollRange vertical;
    bool operator==(const ViewportPlacement&) const = default;
};

// The canvas centred in the viewport; negative on an axis where the canvas
// is the larger.
QPoint centredCanvas(QSize viewport, QSize canvas);

// After the viewport changed size, or a document was opened: the canvas
// centred, each active bar's value that of the centred canvas.
ViewportPlacement centreInViewport(QSize viewport, QSize canvas);

// After the page changed size: the canvas stays where it is and the bars
// take the values of that position.
ViewportPlacement keepInViewport(QSize viewport, QSize canvas, QPoint canvasAt);

} // namespace kivra::studio
