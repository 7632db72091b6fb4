/*
 * Derives every position the viewer draws from the window size W by H and the page size: the
 * centre, the page's top-left corner, the 25-step alpha ramp, the dock's centre item and its ring
 * of eight icons, the strip's three button places and the five fly-out rings.
 */
#include "ViewerLayout.h"

#include "platform/Rounding.h"

#include <cmath>

namespace kivra::presenter {

using platform::nearest;

namespace {

// The dock has always placed its icons with this value of pi.
constexpr double kPi = 3.1415926;

double iconAngle(int icon) {
    // Icon 1 sits at angle 0, to the right of the centre, and each next icon is 45 degrees on.
    // Because screen y grows downward, the icons run clockwise.
    return (icon - 1) * (360.0 / 8) * kPi / 180;
}

} // namespace

ViewerLayout computeLayout(int W, int H, int pageWidth, int pageHeight) {
    ViewerLayout l;
    l.width = W;
    l.height = H;
    l.cx = nearest(W / 2.0);
    l.cy = nearest(H / 2.0);

    l.pageLeft = nearest((double(W) - pageWidth) / 2);
    // The page is centred in the area above the 64 px strip, and its top is kept at 0 or below.
    l.pageTop = std::max(0, nearest((double(H) - pageHeight - 64) / 2));

    for (int e = 0; e < 25; ++e)
        l.alphaRamp[std::size_t(e)] = nearest(e * 255.0 / 24);
    l.iconSizes = {0, 40, 50, 60, 70, 80, 96, 128, 32};

    DockItem& centre = l.dock[0];
    centre.size = kCentreSize;
    centre.left = l.cx - 64;
    centre.top = l.cy - 64;
    centre.hoverSize = 144;
    centre.hoverLeft = l.cx - 72;
    centre.hoverTop = l.cy - 72;
    centre.labelX = l.cx;
    centre.labelY = l.cy + 72 + 10;

    // Centres the three 64 px strip places, 176 px in all: with W = 800, x0 = 312 and the places
    // start at 312, 376 and 440.
    const int x0 = nearest((double(W) - 176) / 2);
    for (int k = 1; k <= 3; ++k)
        l.stripPlaces[std::size_t(k)] = {x0 + 64 * (k - 1), H - 56};

    // An anchor beyond the ring that nothing draws.
    l.dock[9].left = l.cx + kDockRadius - 32 + 40;
    l.dock[9].top = l.cy - kDockRadius - 40;

    for (int i = 1; i <= 8; ++i) {
        const double a = iconAngle(i);
        const int x = nearest(std::cos(a) * kDockRadius + l.cx);
        const int y = nearest(std::sin(a) * kDockRadius + l.cy);
        DockItem& item = l.dock[std::size_t(i)];
        item.size = kIconSize;
        item.left = x - kIconSize / 2;
        item.top = y - kIconSize / 2;
        item.hoverSize = kEnlargedIconSize;
        item.hoverLeft = x - kEnlargedIconSize / 2;
        item.hoverTop = y - kEnlargedIconSize / 2;
        // Unlike the icon corners, the labels are offsets from the centre, 58 px beyond the ring's
        // radius.
        item.labelX = nearest((kDockRadius + 48 + 10) * std::cos(a));
        item.labelY = nearest((kDockRadius + 48 + 10) * std::sin(a));
    }

    // Fly-out: five rings from radius 80 to 248 (steps of 42, which is
    // (250 - 80) / 4 rounded), the icons growing from 40 to 80 pixels.
    const int step = nearest((kDockRadius - 80) / 4.0);
    for (int f = 1; f <= 5; ++f) {
        const int r = 80 + (f - 1) * step;
        // The size grows by an eighth of kIconSize per ring: ring 1 is half of it and ring 5 all
        // of it.
        const int s = kIconSize * (f + 3) / 8;
        for (int i = 1; i <= 8; ++i) {
            const double a = iconAngle(i);
            const int x = nearest(std::cos(a) * r + l.cx);
            const int y = nearest(std::sin(a) * r + l.cy);
            l.frames[std::size_t(f)][std::size_t(i)] = {x - s / 2, y - s / 2, s};
        }
    }
    return l;
}

} // namespace kivra::presenter
