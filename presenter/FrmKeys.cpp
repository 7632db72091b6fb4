#include "FrmKeys.h"

#include "platform/TextDrawing.h"

#include <QPainter>
#include <QPainterPath>

namespace kivra::presenter {

namespace {

constexpr int kPanelWidth = 620;
constexpr int kRowHeight = 26;
constexpr QRgb kPanel = 0xF4182028;
constexpr QRgb kHeading = 0xFFFFD700;
constexpr QRgb kWords = 0xFFFFFFFF;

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

platform::TextStyle rowStyle(QRgb colour, int fontStyle) {
    platform::TextStyle s;
    s.pointSize = 12;
    s.fontStyle = fontStyle;
    s.colour = colour;
    s.lineAlignment = 1;
    return s;
}

} // namespace

FrmKeys::FrmKeys(const QRect& screen) : LayeredWindow(nullptr) {
    IniForm(screen);
    CreateGraphic();
}

void FrmKeys::showKeys() {
    RestoreGDIPlus();
    const int rows = int(std::size(kRows));
    const QRectF panel((width() - kPanelWidth) / 2.0, (height() - (rows + 1) * kRowHeight) / 2.0,
                       kPanelWidth, (rows + 1) * kRowHeight);
    QPainter painter(&canvas());
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath rounded;
    rounded.addRoundedRect(panel, 12, 12);
    painter.fillPath(rounded, QColor::fromRgba(kPanel));
    qreal y = panel.top() + kRowHeight / 2.0;
    for (const Row& row : kRows) {
        const bool heading = row.keys[0] == '\0';
        const QRectF line(panel.left() + 24, y, kPanelWidth - 48, kRowHeight);
        if (heading) {
            platform::drawShadowedText(painter, row.does, line, rowStyle(kHeading, 1),
                                       platform::TextTrim::BothEnds);
        } else {
            platform::drawShadowedText(painter, row.keys, line.adjusted(12, 0, 0, 0),
                                       rowStyle(kWords, 1), platform::TextTrim::BothEnds);
            platform::drawShadowedText(painter, row.does, line.adjusted(260, 0, 0, 0),
                                       rowStyle(kWords, 0), platform::TextTrim::BothEnds);
        }
        y += kRowHeight;
    }
    painter.end();
    CommitLayer();
    show();
    raise();
}

} // namespace kivra::presenter
