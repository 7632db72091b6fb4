// The photo's ring, the stand-in photo and the "HIRED" stamp.
#include "Artwork.h"
#include "Canvas.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRandomGenerator>
#include <stdexcept>

namespace kivra::art {

Picture photoRing() {
    // The photo is 128 px and centred in this 144 px ring. The ring's inner
    // edge reaches 1 px over the photo so no gap shows between them; inside
    // that, everything stays clear.
    constexpr int size = 144;
    const QPointF centre(size / 2.0, size / 2.0);
    constexpr qreal outer = 71;
    constexpr qreal inner = 63;

    QImage image = canvas(size, size);
    QPainter p(&image);
    smooth(p);

    QPainterPath ring = circle(centre, outer).subtracted(circle(centre, inner));
    // Brushed silver, lit from the top left: white on dark photos, and the
    // darker lower half plus the outline keep it visible on white.
    QLinearGradient metal(QPointF(20, 8), QPointF(124, 136));
    metal.setColorAt(0, QColor(0xff, 0xff, 0xff));
    metal.setColorAt(0.5, QColor(0xe4, 0xe9, 0xef));
    metal.setColorAt(1, QColor(0xa9, 0xb4, 0xc2));
    p.setPen(Qt::NoPen);
    p.setBrush(metal);
    p.drawPath(ring);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 120), 1.2));
    p.drawEllipse(centre, outer - 0.6, outer - 0.6);
    p.setPen(QPen(QColor(0, 0, 0, 90), 1.2));
    p.drawEllipse(centre, inner + 0.6, inner + 0.6);
    // A thin highlight along the ring's crest.
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    p.drawArc(QRectF(centre.x() - 67, centre.y() - 67, 134, 134), 30 * 16, 120 * 16);
    return {"BORDER", image};
}

Picture logo() {
    // A neutral head and shoulders on a slate disc: clearly "no photo yet",
    // calm enough to stand in for one, large on a stopped screen.
    constexpr int size = 280;
    const QPointF centre(size / 2.0, size / 2.0);
    constexpr qreal radius = size / 2.0 - 0.5;

    QImage image = canvas(size, size);
    QPainter p(&image);
    smooth(p);

    const QPainterPath disc = circle(centre, radius);
    QLinearGradient ground(QPointF(0, 0), QPointF(0, size));
    ground.setColorAt(0, QColor(0x6f, 0x8f, 0xb4));
    ground.setColorAt(1, QColor(0x2f, 0x48, 0x6a));
    p.setPen(Qt::NoPen);
    p.setBrush(ground);
    p.drawPath(disc);
    p.setClipPath(disc);
    QPainterPath figure = circle(QPointF(140, 112), 50);
    QPainterPath body;
    body.moveTo(36, 290);
    body.cubicTo(36, 214, 82, 180, 140, 180);
    body.cubicTo(198, 180, 244, 214, 244, 290);
    body.closeSubpath();
    figure.addPath(body);
    dropShadow(p, figure, QPointF(0, 4), 8, QColor(0x10, 0x20, 0x38, 110));
    QLinearGradient skin(QPointF(0, 60), QPointF(0, 280));
    skin.setColorAt(0, QColor(0xf4, 0xf7, 0xfb));
    skin.setColorAt(1, QColor(0xc6, 0xd4, 0xe4));
    p.setBrush(skin);
    p.drawPath(figure);
    p.setClipping(false);

    // A light inner rim finishes the edge when the logo is shown on its own.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 70), 3));
    p.drawEllipse(centre, radius - 2.5, radius - 2.5);
    return {"LOGO", image};
}

namespace {

QFont stampFont() {
    QFont font("Liberation Sans");
    font.setBold(true);
    font.setPixelSize(100);
    // Qt falls back to another family without a word; a stamp in some
    // other face would slip through unnoticed, so refuse instead.
    if (!QFontInfo(font).family().startsWith("Liberation Sans"))
        throw std::runtime_error("the Liberation Sans font is not installed (fonts-liberation)");
    return font;
}

} // namespace

Picture hiredStamp() {
    // Crimson ink, a double frame and the word, set slightly askew as a
    // stamp pressed by hand; a few flecks where the ink did not take.
    constexpr int width = 480;
    constexpr int height = 343;
    const QColor ink(0xc4, 0x12, 0x30, 235);

    QImage image = canvas(width, height);
    QPainter p(&image);
    smooth(p);
    p.translate(width / 2.0, height / 2.0);
    p.rotate(-8);

    const QRectF frame(-196, -92, 392, 184);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 11, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRoundedRect(frame, 18, 18);
    p.setPen(QPen(ink, 4));
    p.drawRoundedRect(frame.adjusted(15, 15, -15, -15), 8, 8);

    // The word fills the inner frame's width, with its capitals centred.
    QFont font = stampFont();
    font.setLetterSpacing(QFont::PercentageSpacing, 106);
    const QString word = "HIRED";
    const qreal room = frame.width() - 2 * 42;
    font.setPixelSize(
        qRound(font.pixelSize() * room / QFontMetricsF(font).tightBoundingRect(word).width()));
    const QRectF bounds = QFontMetricsF(font).tightBoundingRect(word);
    p.setFont(font);
    p.setPen(ink);
    p.drawText(QPointF(-bounds.center().x(), -bounds.center().y()), word);

    // Wear: flecks at fixed places (a fixed seed), so every build draws the
    // same stamp.
    p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    p.setPen(Qt::NoPen);
    QRandomGenerator flecks(20240611);
    for (int i = 0; i < 70; ++i) {
        const QPointF at(frame.left() + flecks.bounded(frame.width()),
                         frame.top() + flecks.bounded(frame.height()));
        const qreal r = 0.8 + flecks.bounded(2.2);
        p.setBrush(QColor(0, 0, 0, 120 + flecks.bounded(120)));
        p.drawEllipse(at, r, r * (0.6 + flecks.bounded(0.6)));
    }
    return {"HIRED", image};
}

} // namespace kivra::art
