/*
 * Cuts a picture to a circle by drawing it through an elliptical clip path onto a transparent
 * canvas of the same size.
 */
#include "QtGraphics.h"

#include <QPainterPath>

namespace kivra::presenter {

Picture roundCut(const Picture& square) {
    // A null picture comes back as it is, with no canvas made.
    if (square.isNull())
        return square;
    QImage cut(square.size(), QImage::Format_ARGB32_Premultiplied);
    cut.fill(Qt::transparent);
    QPainter painter(&cut);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(cut.rect()));
    painter.setClipPath(circle);
    painter.drawImage(0, 0, square);
    return cut;
}

} // namespace kivra::presenter
