/*
 * Binds the presenter's pictures, words, rectangles and colours to Qt types and the platform
 * helpers, so the shared presenter code draws and decodes without naming Qt itself.
 */
#pragma once

// The shared presenter logic's pictures, words and drawing, as Qt gives
// them (see Graphics.h).

#include "platform/Canvas.h"
#include "platform/Resources.h"
#include "platform/TextDrawing.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <span>

// MediaWindow is only a QObject pointer, so a declaration is enough here.
class QObject;

namespace kivra::presenter {

using Picture = QImage;
using Text = QString;
using Rect = QRect;
using TextBox = QRectF;
using Colour = QRgb;
using TextStyle = platform::TextStyle;
using MediaWindow = QObject*;
inline constexpr int kAntiAliasHint = platform::AntiAlias;

// Holds one QPainter on `canvas` for its whole life: the canvas must outlive it, and the painting
// ends when the painter is destroyed.
class CanvasPainter {
public:
    explicit CanvasPainter(Picture& canvas) : painter_(&canvas) {}

    void drawPicture(const Picture& picture, int x, int y) {
        platform::DrawTableImage(painter_, picture, x, y);
    }
    void drawCaption(const Text& text, int x, int y, int width) {
        platform::drawCaption(painter_, text, x, y, width);
    }
    void drawText(const Text& text, const TextBox& box, const TextStyle& style) {
        // Text is trimmed at both ends before it is drawn with its shadow.
        platform::drawShadowedText(painter_, text, box, style, platform::TextTrim::BothEnds);
    }
    // Anti-aliased; so is everything drawn after it.
    void fillRoundedRect(const TextBox& box, double radius, Colour colour) {
        // The hint stays set on the painter, which is why everything drawn after this call is
        // anti-aliased too.
        painter_.setRenderHint(QPainter::Antialiasing);
        QPainterPath rounded;
        rounded.addRoundedRect(box, radius, radius);
        // QColor::fromRgba keeps the alpha in the top byte of `colour`.
        painter_.fillPath(rounded, QColor::fromRgba(colour));
    }

private:
    QPainter painter_;
};

inline Picture sizedPicture(const Picture& source, int width, int height) {
    // Scales `source` to width by height through the platform helper.
    return platform::MakeSizedImage(source, width, height);
}

inline Picture decodePicture(std::span<const std::uint8_t> bytes, int drawnWidth, int drawnHeight) {
    // Decoded straight to the size it will be drawn at, never past the platform's largest canvas
    // area.
    return platform::loadImageBytes(bytes, QSize(drawnWidth, drawnHeight),
                                    platform::kLargestCanvasArea);
}

inline Picture builtInPicture(const char* name) {
    return platform::resourceImage(name);
}

// `square` with everything outside its inscribed circle transparent, the
// edge anti-aliased.
Picture roundCut(const Picture& square);

} // namespace kivra::presenter
