#pragma once

// Small helpers the window benchmarks share: statistics over runs, a test
// picture, and the platform set-up.

#include "platform/Canvas.h"

#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QLoggingCategory>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace kivra::bench {

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline double percentile90(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() * 9 / 10];
}

// An opaque diagonal gradient: pixels that differ everywhere, like a photo.
inline QImage gradientPicture(int w, int h, QColor from, QColor to) {
    QImage picture = platform::newCanvas(w, h, 0xFF000000);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, w, h);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(picture.rect(), gradient);
    return picture;
}

// Offscreen unless a platform was chosen (tools/run-under-x.sh chooses xcb).
inline void preferOffscreen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The offscreen platform warns at every new window mask; it has none to set.
inline void quietOffscreenWarnings() {
    if (QGuiApplication::platformName() == "offscreen")
        QLoggingCategory::setFilterRules("default.warning=false");
}

// Shows `window` and handles events until it is on screen (five seconds at
// most); false when it never got there.
inline bool showAndWait(QWidget& window) {
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) &&
           waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return window.windowHandle() && window.windowHandle()->isExposed();
}

} // namespace kivra::bench
