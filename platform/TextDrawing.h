#pragma once

#include <QRectF>
#include <QRgb>
#include <QString>

class QPainter;

namespace kivra::platform {

// Text rendering hints as our files store them.
enum TextRenderingHint {
    SystemDefaultHint = 0,
    SingleBitPerPixelGridFit = 1,
    SingleBitPerPixel = 2,
    AntiAliasGridFit = 3,
    AntiAlias = 4,
    ClearTypeGridFit = 5,
};

// How a shadowed text looks. Alignments: 0 near, 1 centre, 2 far; font
// style bits: 1 bold, 2 italic, 4 underline, 8 strikeout; colours 0xAARRGGBB.
struct TextStyle {
    QString fontName = "Arial";
    double pointSize = 12;
    int fontStyle = 0;
    int alignment = 0;
    int lineAlignment = 0;
    QRgb colour = 0xFFFFFFFF;
    bool shadow = false;
    int renderingHint = AntiAlias;
    int shadowOffset = 1;
    bool operator==(const TextStyle&) const = default;
};

// The studio keeps leading blanks (they indent); the viewer trims both ends.
enum class TextTrim { Trailing, BothEnds };

// The shadow of a text: white under opaque black, black under anything else.
QRgb shadowColour(QRgb textColour);

// Draws `text` wrapped and aligned inside `rect`, clipped to it. With a
// shadow the text goes down three times: in the shadow colour moved by the
// offset, in the shadow colour in place (which firms up the anti-aliased
// edges of the last pass), and in its own colour in place. A text of blanks
// only, or a size of 0 points or less, draws nothing.
void drawShadowedText(QPainter& painter, const QString& text, const QRectF& rect,
                      const TextStyle& style, TextTrim trim);

// Draws as drawShadowedText does, for a document whose words are read back
// (a PDF): the text goes down once, as text, and its shadow once, moved by
// the offset, as the outlines of the same glyphs, so that extracting the
// text finds every word once.
void drawSelectableText(QPainter& painter, const QString& text, const QRectF& rect,
                        const TextStyle& style, TextTrim trim);

// The height `text` takes laid out as the two above lay it out in a box
// `width` wide (however tall the box), in pixels at 96 dpi.
double textHeight(const QString& text, double width, const TextStyle& style, TextTrim trim);

// The captions of the viewer's windows: Arial 14 pt bold, centred at the top
// of (x, y, width, 36), black shadow at (+1, +1) and in place, then white.
void drawCaption(QPainter& painter, const QString& text, int x, int y, int width);

} // namespace kivra::platform
