// Window buttons (36 px) and the show's control strip buttons (56 px).
//
// All are the same dark glass disc with a thin light rim and a white glyph,
// which reads over any photo, light or dark. Glyphs are drawn on a grid of
// the button's size so the two sizes keep the same proportions.
#include "Artwork.h"
#include "Canvas.h"

namespace kivra::art {

namespace {

// Paints the disc, then the glyph with the origin at the button's centre;
// `unit` is half the glyph's box (42% of the button across).
QImage drawButton(int size, void (*glyph)(QPainter&, qreal unit)) {
    QImage image = canvas(size, size);
    QPainter p(&image);
    smooth(p);

    const QPointF centre(size / 2.0, size / 2.0);
    const qreal radius = size / 2.0 - 1;
    QLinearGradient glass(QPointF(0, 0), QPointF(0, size));
    glass.setColorAt(0, QColor(0x33, 0x3d, 0x4d, 170));
    glass.setColorAt(1, QColor(0x0b, 0x10, 0x18, 215));
    p.setPen(QPen(QColor(255, 255, 255, 150), qMax(1.0, size / 36.0)));
    p.setBrush(glass);
    p.drawEllipse(centre, radius - 0.5, radius - 0.5);

    // A gentle sheen over the upper half.
    QLinearGradient sheen(QPointF(0, 0), QPointF(0, size / 2.0));
    sheen.setColorAt(0, QColor(255, 255, 255, 40));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sheen);
    p.drawEllipse(centre, radius - 2, radius - 2);

    const qreal unit = size * 0.21; // half the glyph box
    p.translate(centre);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    glyph(p, unit);
    return image;
}

QPen glyphPen(qreal unit, qreal weight) {
    return QPen(Qt::white, unit * weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A triangle pointing right, rounded at the corners, centred on its area
// rather than its box so it looks centred.
QPainterPath playTriangle(qreal unit, qreal x, qreal height) {
    QPainterPath path;
    const qreal h = height * unit;
    path.moveTo(x * unit, -h);
    path.lineTo(x * unit, h);
    path.lineTo(x * unit + h * 1.6, 0);
    path.closeSubpath();
    return path;
}

void fillWithRoundedCorners(QPainter& p, const QPainterPath& path, qreal unit) {
    p.setPen(glyphPen(unit, 0.16));
    p.drawPath(path);
    p.setPen(Qt::NoPen);
}

void minimiseGlyph(QPainter& p, qreal unit) {
    p.setPen(glyphPen(unit, 0.32));
    p.drawLine(QPointF(-0.85 * unit, 0.45 * unit), QPointF(0.85 * unit, 0.45 * unit));
}

void closeGlyph(QPainter& p, qreal unit) {
    p.setPen(glyphPen(unit, 0.32));
    const qreal a = 0.72 * unit;
    p.drawLine(QPointF(-a, -a), QPointF(a, a));
    p.drawLine(QPointF(a, -a), QPointF(-a, a));
}

void startGlyph(QPainter& p, qreal unit) {
    fillWithRoundedCorners(p, playTriangle(unit, -0.62, 0.95), unit);
}

void stopGlyph(QPainter& p, qreal unit) {
    const qreal a = 0.8 * unit;
    p.drawRoundedRect(QRectF(-a, -a, 2 * a, 2 * a), 0.18 * unit, 0.18 * unit);
}

void pauseGlyph(QPainter& p, qreal unit) {
    const qreal w = 0.55 * unit;
    const qreal h = 0.9 * unit;
    p.drawRoundedRect(QRectF(-0.8 * unit, -h, w, 2 * h), 0.14 * unit, 0.14 * unit);
    p.drawRoundedRect(QRectF(0.25 * unit, -h, w, 2 * h), 0.14 * unit, 0.14 * unit);
}

void forwardGlyph(QPainter& p, qreal unit) {
    QPainterPath both = playTriangle(unit, -1.05, 0.72);
    both.setFillRule(Qt::WindingFill); // the two overlap a little
    both.addPath(playTriangle(unit, 0.0, 0.72));
    fillWithRoundedCorners(p, both, unit);
}

void rewindGlyph(QPainter& p, qreal unit) {
    p.scale(-1, 1);
    forwardGlyph(p, unit);
}

void exitGlyph(QPainter& p, qreal unit) {
    // An arrow leaving an open frame.
    p.setPen(glyphPen(unit, 0.26));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{QPointF(0.05 * unit, -0.9 * unit), QPointF(-0.9 * unit, -0.9 * unit),
                             QPointF(-0.9 * unit, 0.9 * unit), QPointF(0.05 * unit, 0.9 * unit)});
    p.drawLine(QPointF(-0.35 * unit, 0), QPointF(0.95 * unit, 0));
    p.drawPolyline(QPolygonF{QPointF(0.5 * unit, -0.45 * unit), QPointF(0.95 * unit, 0),
                             QPointF(0.5 * unit, 0.45 * unit)});
}

} // namespace

QList<Picture> buttons() {
    constexpr int window = 36;
    constexpr int strip = 56;
    return {
        {"MINSIZE", drawButton(window, minimiseGlyph)}, {"CANCEL", drawButton(window, closeGlyph)},
        {"START", drawButton(strip, startGlyph)},       {"STOP", drawButton(strip, stopGlyph)},
        {"PAUSE", drawButton(strip, pauseGlyph)},       {"FWD", drawButton(strip, forwardGlyph)},
        {"REW", drawButton(strip, rewindGlyph)},        {"EXIT", drawButton(strip, exitGlyph)},
    };
}

} // namespace kivra::art
