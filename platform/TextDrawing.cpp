#include "TextDrawing.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QTextOption>

namespace kivra::platform {
namespace {

QFont makeFont(const QString& family, double pointSize, int style, int hint,
               const QPaintDevice* device) {
    QFont font(family);
    // Points are always converted at 96 dpi, whatever the device claims.
    const int dpi = device ? device->logicalDpiY() : 96;
    font.setPointSizeF(pointSize * 96.0 / (dpi > 0 ? dpi : 96));
    font.setBold(style & 1);
    font.setItalic(style & 2);
    font.setUnderline(style & 4);
    font.setStrikeOut(style & 8);

    // Qt has no per-call rendering hint; the nearest is the font's
    // anti-aliasing strategy plus its hinting preference.
    switch (hint) {
    case SingleBitPerPixelGridFit:
        font.setStyleStrategy(QFont::NoAntialias);
        font.setHintingPreference(QFont::PreferFullHinting);
        break;
    case SingleBitPerPixel:
        font.setStyleStrategy(QFont::NoAntialias);
        font.setHintingPreference(QFont::PreferNoHinting);
        break;
    case AntiAliasGridFit:
    case ClearTypeGridFit: // no sub-pixel rendering into an image: grid-fitted grey
        font.setStyleStrategy(QFont::PreferAntialias);
        font.setHintingPreference(QFont::PreferFullHinting);
        break;
    case AntiAlias:
        font.setStyleStrategy(QFont::PreferAntialias);
        font.setHintingPreference(QFont::PreferNoHinting);
        break;
    default: // system default
        break;
    }
    return font;
}

Qt::Alignment horizontal(int alignment) {
    switch (alignment) {
    case 1:
        return Qt::AlignHCenter;
    case 2:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

Qt::Alignment vertical(int alignment) {
    switch (alignment) {
    case 1:
        return Qt::AlignVCenter;
    case 2:
        return Qt::AlignBottom;
    default:
        return Qt::AlignTop;
    }
}

QString prepared(QString text, TextTrim trim) {
    // Typed line breaks are CR LF; Qt breaks lines on LF alone.
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    if (trim == TextTrim::BothEnds) {
        while (text.startsWith(' '))
            text.remove(0, 1);
    }
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

void drawPass(QPainter& painter, const QString& text, const QRectF& rect, const QTextOption& option,
              QRgb colour) {
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setPen(QColor::fromRgba(colour));
    painter.drawText(rect, text, option);
    painter.restore();
}

} // namespace

QRgb shadowColour(QRgb textColour) {
    return textColour == 0xFF000000 ? 0xFFFFFFFF : 0xFF000000;
}

void drawShadowedText(QPainter& painter, const QString& text, const QRectF& rect,
                      const TextStyle& style, TextTrim trim) {
    const QString shown = prepared(text, trim);
    if (shown.isEmpty() || !(style.pointSize > 0) || rect.isEmpty())
        return;

    painter.save();
    painter.setFont(makeFont(style.fontName, style.pointSize, style.fontStyle, style.renderingHint,
                             painter.device()));
    QTextOption option(horizontal(style.alignment) | vertical(style.lineAlignment));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    if (style.shadow) {
        const QRgb shadow = shadowColour(style.colour);
        drawPass(painter, shown, rect.translated(style.shadowOffset, style.shadowOffset), option,
                 shadow);
        drawPass(painter, shown, rect, option, shadow);
    }
    drawPass(painter, shown, rect, option, style.colour);
    painter.restore();
}

void drawCaption(QPainter& painter, const QString& text, int x, int y, int width) {
    const QString shown = prepared(text, TextTrim::BothEnds);
    if (shown.isEmpty())
        return;
    painter.save();
    painter.setFont(makeFont("Arial", 14, 1, AntiAlias, painter.device()));
    const QTextOption option(Qt::AlignHCenter | Qt::AlignTop);
    const QRectF rect(x, y, width, 36);
    drawPass(painter, shown, rect.translated(1, 1), option, 0xFF000000);
    drawPass(painter, shown, rect, option, 0xFF000000);
    drawPass(painter, shown, rect, option, 0xFFFFFFFF);
    painter.restore();
}

} // namespace kivra::platform
