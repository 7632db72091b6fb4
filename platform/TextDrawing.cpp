/*
 * Draws text styled by a TextStyle in two ways. drawShadowedText and drawCaption use
 * QPainter::drawText in clipped passes, shadow first and text colour last. drawSelectableText and
 * textHeight lay the text out with QTextLayout against a 96 dpi image's metrics, so line breaks
 * and heights do not depend on the target device, and they draw the shadow as filled glyph
 * outlines. Every path first normalises line breaks and trims spaces with prepared().
 */
#include "TextDrawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>
#include <memory>
#include <vector>

namespace kivra::platform {
namespace {

QFont makeFont(const QString& family, double pointSize, int style, int hint,
               const QPaintDevice* device) {
    QFont font(family);
    // Points are always converted at 96 dpi, whatever the device claims.
    const int dpi = device ? device->logicalDpiY() : 96;
    // For example, 12 pt on a 192 dpi device becomes 6 pt, which that device renders at 16 px, as
    // 12 pt is at 96 dpi. No device, or a dpi of zero or less, counts as 96.
    font.setPointSizeF(pointSize * 96.0 / (dpi > 0 ? dpi : 96));
    // The style bits combine freely: 1 is bold, 2 italic, 4 underline and 8 strike-out, so 5 is
    // bold and underlined.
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
    // Any other hint value leaves the font's own strategy and hinting unchanged.
    default: // system default
        break;
    }
    return font;
}

Qt::Alignment horizontal(int alignment) {
    switch (alignment) {
    // Both alignment codes map 1 to centre and 2 to the far side; any other value, including
    // negative ones, means left or top.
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
    // Leading spaces go only for BothEnds, while trailing spaces always go; tabs and other
    // whitespace stay.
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
    // Clipping to the box cuts off wrapped text that does not fit, and the save and restore keep
    // the caller's clip and pen.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setPen(QColor::fromRgba(colour));
    painter.drawText(rect, text, option);
    painter.restore();
}

// The text laid out in `rect` as QPainter::drawText lays it out: lines as
// wide as the rectangle, one paragraph per line break, stacked with the
// font's leading and placed by the vertical alignment.
class LaidOutText {
public:
    LaidOutText(const QString& text, const QFont& font, const QTextOption& option,
                const QRectF& rect, QPaintDevice* device) {
        const QStringList paragraphs = text.split('\n');
        const qreal leading = QFontMetricsF(font, device).leading();
        // Starting at −leading makes the first line's position ceil(0) = 0, so leading only ever
        // separates lines.
        qreal height = -leading;
        for (const QString& paragraph : paragraphs) {
            auto& layout =
                *paragraphs_.emplace_back(std::make_unique<QTextLayout>(paragraph, font, device));
            layout.setTextOption(option);
            layout.setCacheEnabled(true);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(rect.width());
                // Lines start on whole pixels, as QPainter::drawText puts them.
                height = std::ceil(height + leading);
                // With ascent + descent 15.4 and leading 1, the lines sit at 0 and then at
                // ceil(16.4) = 17. Paragraphs share this running height, so they stack.
                line.setPosition(QPointF(0, height));
                // Not line.height(), which is rounded up.
                height += line.ascent() + line.descent();
            }
            layout.endLayout();
        }
        // A text taller than its box starts at the top, whatever its alignment.
        qreal shift = 0;
        // In a 100-high box a 40-high text shifts by 30 when centred and 60 at the bottom; a
        // 120-high text gives a negative shift, which is clamped to 0.
        if (option.alignment() & Qt::AlignVCenter)
            shift = (rect.height() - height) / 2;
        else if (option.alignment() & Qt::AlignBottom)
            shift = rect.height() - height;
        origin_ = QPointF(rect.left(), rect.top() + std::max<qreal>(shift, 0));
        height_ = height;
    }

    qreal height() const { return height_; }

    void draw(QPainter& painter) const {
        for (const auto& layout : paragraphs_)
            layout->draw(&painter, origin_);
    }

    // Each glyph's path is placed at its run position relative to its layout, and then everything
    // moves by origin_, which is where draw() puts the same glyphs.
    QPainterPath outlines() const {
        QPainterPath path;
        for (const auto& layout : paragraphs_)
            for (const QGlyphRun& run : layout->glyphRuns()) {
                const QRawFont font = run.rawFont();
                const QList<quint32> glyphs = run.glyphIndexes();
                const QList<QPointF> positions = run.positions();
                for (qsizetype i = 0; i < glyphs.size(); ++i)
                    path.addPath(font.pathForGlyph(glyphs[i]).translated(positions[i]));
            }
        return path.translated(origin_);
    }

private:
    std::vector<std::unique_ptr<QTextLayout>> paragraphs_;
    QPointF origin_;
    qreal height_ = 0;
};

// A 96 dpi picture's metrics, whatever the device drawn on: lines break and
// words fall where they do on the package's pages.
QPaintDevice* pictureMetrics() {
    // Each thread has its own image; 3780 dots per metre is 96 dpi, since 96 / 0.0254 ≈ 3780.
    thread_local QImage metrics = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return image;
    }();
    return &metrics;
}

QTextOption textOption(const TextStyle& style) {
    QTextOption option(horizontal(style.alignment) | vertical(style.lineAlignment));
    // Lines break at word boundaries and split inside a word only when the word alone is wider
    // than a line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

} // namespace

QRgb shadowColour(QRgb textColour) {
    // The shadow is white only for opaque black text and black for every other colour, translucent
    // black included.
    return textColour == 0xFF000000 ? 0xFFFFFFFF : 0xFF000000;
}

void drawShadowedText(QPainter& painter, const QString& text, const QRectF& rect,
                      const TextStyle& style, TextTrim trim) {
    const QString shown = prepared(text, trim);
    // The negated comparison also rejects a NaN point size.
    if (shown.isEmpty() || !(style.pointSize > 0) || rect.isEmpty())
        return;

    painter.save();
    painter.setFont(makeFont(style.fontName, style.pointSize, style.fontStyle, style.renderingHint,
                             painter.device()));
    QTextOption option(horizontal(style.alignment) | vertical(style.lineAlignment));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    if (style.shadow) {
        const QRgb shadow = shadowColour(style.colour);
        // The shadow is drawn once offset and once in place under the text, and the text colour
        // goes last.
        drawPass(painter, shown, rect.translated(style.shadowOffset, style.shadowOffset), option,
                 shadow);
        drawPass(painter, shown, rect, option, shadow);
    }
    drawPass(painter, shown, rect, option, style.colour);
    painter.restore();
}

void drawSelectableText(QPainter& painter, const QString& text, const QRectF& rect,
                        const TextStyle& style, TextTrim trim) {
    const QString shown = prepared(text, trim);
    if (shown.isEmpty() || !(style.pointSize > 0) || rect.isEmpty())
        return;

    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    const QFont font = makeFont(style.fontName, style.pointSize, style.fontStyle,
                                style.renderingHint, pictureMetrics());
    // Font and layout both use the 96 dpi metrics even when the painter's device differs, so this
    // text wraps exactly as textHeight measures it.
    const LaidOutText laidOut(shown, font, textOption(style), rect, pictureMetrics());

    // The shadow's pass in place only firms up the edges a raster smooths;
    // as outlines, the words themselves cover it exactly.
    if (style.shadow)
        painter.fillPath(laidOut.outlines().translated(style.shadowOffset, style.shadowOffset),
                         QColor::fromRgba(shadowColour(style.colour)));
    painter.setPen(QColor::fromRgba(style.colour));
    laidOut.draw(painter);
    painter.restore();
}

double textHeight(const QString& text, double width, const TextStyle& style, TextTrim trim) {
    const QString shown = prepared(text, trim);
    // A zero, negative or NaN width gives a height of 0.
    if (shown.isEmpty() || !(style.pointSize > 0) || !(width > 0))
        return 0;
    const QFont font = makeFont(style.fontName, style.pointSize, style.fontStyle,
                                style.renderingHint, pictureMetrics());
    TextStyle top = style;
    // Top alignment keeps the shift at 0, so the one-pixel box height plays no part; only the
    // laid-out height is used.
    top.lineAlignment = 0;
    return LaidOutText(shown, font, textOption(top), QRectF(0, 0, width, 1), pictureMetrics())
        .height();
}

void drawCaption(QPainter& painter, const QString& text, int x, int y, int width) {
    const QString shown = prepared(text, TextTrim::BothEnds);
    if (shown.isEmpty())
        return;
    painter.save();
    // Captions always use bold 14 pt Arial, anti-aliased without hinting, scaled for the painter's
    // device.
    painter.setFont(makeFont("Arial", 14, 1, AntiAlias, painter.device()));
    const QTextOption option(Qt::AlignHCenter | Qt::AlignTop);
    // The caption box is 36 high, and text that wraps beyond it is clipped.
    const QRectF rect(x, y, width, 36);
    // A black copy is drawn one pixel down and right and another in place, then white on top, so
    // the caption stays legible on any background.
    drawPass(painter, shown, rect.translated(1, 1), option, 0xFF000000);
    drawPass(painter, shown, rect, option, 0xFF000000);
    drawPass(painter, shown, rect, option, 0xFFFFFFFF);
    painter.restore();
}

} // namespace kivra::platform
