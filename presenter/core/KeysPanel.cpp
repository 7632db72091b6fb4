/*
 * Draws the F1 keys panel as a rounded box centred on the canvas, with one row for each entry of a
 * fixed table. Heading rows span the whole line, and key rows put the keys and what they do in two
 * columns. The panel is one row taller than the table, which gives half a row of margin above and
 * below. One CanvasPainter lays the rows out from top to bottom at a fixed pitch.
 */
#include "KeysPanel.h"

#include <iterator>

namespace kivra::presenter {

namespace {

constexpr int kPanelWidth = 620;
constexpr int kRowHeight = 26;
constexpr Colour kPanel = 0xF4182028;
constexpr Colour kHeading = 0xFFFFD700;
constexpr Colour kWords = 0xFFFFFFFF;

struct Row {
    const char* keys; // empty: a heading
    const char* does;
};

const Row kRows[] = {
    {"", "On a page"},
    {"Right, Page Down, Space", "the next page"},
    {"Left, Page Up, Backspace", "the page before"},
    {"Home, Esc", "back to the icons"},
    {"", "In the slide show"},
    {"Space", "pause, or play on"},
    {"Right", "the next page now"},
    {"Esc", "leave the show"},
    {"", "At the icons"},
    {"1 to 8", "open that page (8: the slide show)"},
    {"Esc", "close the résumé"},
    {"", "Anywhere"},
    {"F1", "these keys; any key closes them"},
};

// Every row uses 12 point text; headings, keys and descriptions differ only in colour and
// fontStyle.
TextStyle rowStyle(Colour colour, int fontStyle) {
    TextStyle s;
    s.pointSize = 12;
    s.fontStyle = fontStyle;
    s.colour = colour;
    s.lineAlignment = 1;
    return s;
}

} // namespace

void drawKeysPanel(Picture& canvas, int width, int height) {
    const int rows = int(std::size(kRows));
    // With 13 rows the panel is 14 × 26 = 364 px tall; on a 1024 × 768 canvas it spans (202, 202)
    // to (822, 566).
    const TextBox panel((width - kPanelWidth) / 2.0, (height - (rows + 1) * kRowHeight) / 2.0,
                        kPanelWidth, (rows + 1) * kRowHeight);
    CanvasPainter painter(canvas);
    painter.fillRoundedRect(panel, 12, kPanel);
    // Starting half a row down splits the extra row evenly between the top and bottom margins.
    double y = panel.top() + kRowHeight / 2.0;
    for (const Row& row : kRows) {
        const double left = panel.left() + 24;
        // 24 px of padding on each side of the 620 px panel leaves 572 px of line width.
        const double lineWidth = kPanelWidth - 48;
        // Rows whose keys string is empty are treated as headings.
        if (row.keys[0] == '\0') {
            painter.drawText(row.does, TextBox(left, y, lineWidth, kRowHeight),
                             rowStyle(kHeading, 1));
        } else {
            painter.drawText(row.keys, TextBox(left + 12, y, lineWidth - 12, kRowHeight),
                             rowStyle(kWords, 1));
            // Descriptions start 260 px into the line, which leaves them 312 px of width.
            painter.drawText(row.does, TextBox(left + 260, y, lineWidth - 260, kRowHeight),
                             rowStyle(kWords, 0));
        }
        y += kRowHeight;
    }
}

} // namespace kivra::presenter
