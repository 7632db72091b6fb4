#pragma once

// Small helpers the window benchmarks share: statistics over runs, a test
// picture, and the platform set-up.

#include "platform/Canvas.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QLoggingCategory>
#include <QPainter>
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

} // namespace kivra::bench
