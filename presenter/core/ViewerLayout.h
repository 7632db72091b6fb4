#pragma once

#include <array>

namespace kivra::presenter {

// One item of the dock: the centre (0), a page icon (1–8) or the anchor (9).
struct DockItem {
    int left = 0;
    int top = 0;
    int size = 0;
    int hoverLeft = 0; // the enlarged item; for the centre, the ring
    int hoverTop = 0;
    int hoverSize = 0;
    int labelX = 0; // centre: where names are written; icons: relative to the centre
    int labelY = 0;
    bool operator==(const DockItem&) const = default;
};

// Where an icon is in one frame of the dock's fly-out.
struct DockFrame {
    int left = 0;
    int top = 0;
    int size = 0;
    bool operator==(const DockFrame&) const = default;
};

struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

inline constexpr int kDockRadius = 250;
inline constexpr int kCentreSize = 128;
inline constexpr int kIconSize = 80;
inline constexpr int kEnlargedIconSize = 96;

// Every screen position the viewer's windows use, computed once at start-up
// from the screen's pixel size and the package's page size. Each computed
// number is rounded to the nearest integer, halves to the even neighbour.
struct ViewerLayout {
    int width = 0;  // W
    int height = 0; // H
    int cx = 0;
    int cy = 0;
    int pageLeft = 0;                // negative when the page is wider than the screen
    int pageTop = 0;                 // never negative: the bottom 64 px belong to the control strip
    std::array<int, 25> alphaRamp{}; // the window alphas of every fade, 0 to 255
    std::array<int, 9> iconSizes{};  // sizes of image-table slots 1–8 ([0] unused)
    std::array<DockItem, 10> dock{};
    std::array<std::array<DockFrame, 9>, 6> frames{}; // [frame 1–5][icon 1–8]
    std::array<ScreenPoint, 4> stripPlaces{};         // control-strip buttons 1–3
};

ViewerLayout computeLayout(int screenWidth, int screenHeight, int pageWidth, int pageHeight);

} // namespace kivra::presenter
