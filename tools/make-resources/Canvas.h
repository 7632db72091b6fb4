#pragma once

// Drawing helpers shared by every group of pictures.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

namespace kivra::art {

// A fully transparent premultiplied canvas: the format QPainter is fastest
// and most exact on.
QImage canvas(int width, int height);

// A painter with antialiasing on, as every picture wants.
void smooth(QPainter& painter);

// Blurs in place with three box passes, which is close to a Gaussian of
// about `radius` and keeps the picture's edges transparent.
void blur(QImage& image, int radius);

// Paints a soft shadow of `shape`, moved by `offset` device pixels; paint
// the shape itself over it afterwards.
void dropShadow(QPainter& painter, const QPainterPath& shape, QPointF offset, int radius,
                const QColor& colour);

// A shadow cast by everything already painted on `layer` (its alpha), for
// glyphs built up from several shapes.
QImage shadowOf(const QImage& layer, QPointF offset, int radius, const QColor& colour);

// A regular star with `points` tips around `centre`.
QPainterPath star(QPointF centre, qreal outer, qreal inner, int points = 5);

// A circle as a path.
QPainterPath circle(QPointF centre, qreal radius);

} // namespace kivra::art
