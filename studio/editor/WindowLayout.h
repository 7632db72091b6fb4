#pragma once

#include <QRect>
#include <QSize>
#include <optional>

namespace kivra::studio {

// The main window's proportions: a property column of fixed width on the
// left, the page frame taking the rest; in the frame the tab strip on top,
// the viewport below it and a scroll bar along its right and bottom edges.
inline constexpr int kToolColumnWidth = 240;
inline constexpr int kStatusReserve = 300; // the status bar's fixed panels
inline constexpr int kScrollBarThickness = 18;
inline constexpr int kTabStripHeight = 30;
inline constexpr int kPanelReserve = 130;    // the property list and its caption above the panels
inline constexpr int kWordStretchFrom = 380; // panel height above which the text field grows
inline constexpr int kWordBottomMargin = 5;

// The page frame's width for a window `windowInner` pixels wide, or none
// when the window is too narrow (the frame keeps the width it has).
std::optional<int> frameWidth(int windowInner);

// The width of the status bar's message panel.
std::optional<int> statusPanelWidth(int windowInner);

// Where the parts of the page frame go in a frame of `frame` inner size.
struct FrameLayout {
    QRect tabs;
    QRect viewport;
    QRect horizontalBar;
    QRect verticalBar;
    bool operator==(const FrameLayout&) const = default;
};
FrameLayout layoutFrame(QSize frame);

// The height of each property panel in a property column `toolInner` high.
std::optional<int> panelHeight(int toolInner);

// The height of the text field whose top is `wordTop` in a panel `panel`
// high: down to a margin above the panel's bottom once the panel is taller
// than kWordStretchFrom; none (keep its height) otherwise.
std::optional<int> wordFieldHeight(int panel, int wordTop);

} // namespace kivra::studio
