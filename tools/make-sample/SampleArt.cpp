/*
 * Draws the sample pictures with QPainter: a portrait, a backdrop, a sheet of paper, and a banner,
 * an illustration and a round icon for each page. All of them share one palette of named colours
 * and the per-page accent table. Each public function builds its own image and its own Painter, so
 * they share no state and can be called in any order. Portrait, illustration and icon start on a
 * transparent canvas, while backdrop, paper and banner are opaque RGB32 images that are fully
 * painted over.
 */
#include "SampleArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace kivra::sample {
namespace {

const QColor kNavy(0x1D, 0x2B, 0x44);
const QColor kTeal(0x1F, 0x8A, 0x8A);
const QColor kCoral(0xF2, 0x6B, 0x5B);
const QColor kSand(0xF4, 0xE3, 0xC3);
const QColor kGold(0xF2, 0xB1, 0x34);
const QColor kSky(0x8E, 0xC5, 0xE6);

// Each page has its own accent, used by its banner and illustration.
QColor accent(int page) {
    // Indexed by page number. Pages 0, 1 and 7 share teal, and the two pages not drawn from the
    // palette use their own literal colours.
    static const QColor accents[] = {kTeal,
                                     kTeal,
                                     kGold,
                                     QColor(0x5B, 0x7D, 0xD8),
                                     kCoral,
                                     QColor(0x3F, 0xA3, 0x6B),
                                     QColor(0x8E, 0x5B, 0xC8),
                                     kTeal};
    // Any page outside 0–7 falls back to entry 0, so accent(9) or accent(-1) gives teal rather
    // than reading past the table.
    return accents[(page >= 0 && page < 8) ? page : 0];
}

QImage transparentCanvas(int w, int h) {
    // A freshly constructed QImage holds undefined pixels, so the fill to transparent is needed
    // before anything is drawn over it.
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Each image starts antialiased with no pen, so plain fills have no outline. Helpers that set a
// pen for lines reset it to NoPen before drawing more fills, as trophy, timeline and summit do.
struct Painter : QPainter {
    explicit Painter(QImage* image) : QPainter(image) {
        setRenderHint(QPainter::Antialiasing);
        setPen(Qt::NoPen);
    }
};

void laptop(QPainter& p, const QColor& tone) {
    p.setBrush(kNavy);
    p.drawRoundedRect(QRectF(40, 50, 160, 110), 10, 10);
    p.setBrush(QColor(0xF7, 0xFA, 0xFC));
    p.drawRect(QRectF(50, 60, 140, 90));
    p.setBrush(tone);
    // The three tiles start at x 60, 104 and 148 and are 36 wide, so they end at 184, the same
    // right edge as the 124-wide bar below (60 + 124).
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(60 + i * 44, 70, 36, 30), 4, 4);
    p.setBrush(tone.lighter(150));
    p.drawRoundedRect(QRectF(60, 108, 124, 10), 3, 3);
    p.drawRoundedRect(QRectF(60, 124, 90, 10), 3, 3);
    p.setBrush(kNavy.lighter(130));
    p.drawRoundedRect(QRectF(20, 160, 200, 16), 8, 8);
}

void trophy(QPainter& p, const QColor& tone) {
    QPainterPath cup;
    cup.moveTo(70, 40);
    cup.lineTo(170, 40);
    cup.cubicTo(170, 110, 150, 130, 120, 135);
    cup.cubicTo(90, 130, 70, 110, 70, 40);
    // The handles are drawn as thick ring outlines before the cup, so the cup's fill hides their
    // inner halves and only the outer loops show.
    p.setPen(QPen(tone.darker(120), 10));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(42, 52, 40, 44));
    p.drawEllipse(QRectF(158, 52, 40, 44));
    p.setPen(Qt::NoPen);
    p.setBrush(tone);
    // The cup path is left open. Filling closes it implicitly from the base curve back to the
    // top-left corner.
    p.drawPath(cup);
    p.drawRect(QRectF(110, 130, 20, 40));
    p.setBrush(kNavy);
    p.drawRoundedRect(QRectF(80, 168, 80, 30), 6, 6);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QRectF(90, 55, 18, 40));
}

void books(QPainter& p, const QColor& tone) {
    const QColor colours[] = {tone, kCoral, kTeal};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(colours[i]);
        // Each book sits 34 px higher and 16 px narrower, shifted 8 px right. For i = 2 the book
        // spans x 56–184 at y 102, giving a stack that narrows upwards.
        p.drawRoundedRect(QRectF(40 + i * 8, 170 - i * 34, 160 - i * 16, 30), 5, 5);
        p.setBrush(QColor(255, 255, 255, 170));
        p.drawRect(QRectF(52 + i * 8, 178 - i * 34, 100 - i * 16, 4));
    }
    // A graduation cap on top.
    QPolygonF board;
    board << QPointF(120, 40) << QPointF(190, 68) << QPointF(120, 96) << QPointF(50, 68);
    p.setBrush(kNavy);
    p.drawPolygon(board);
    // The crown's bottom edge at y 102 meets the top of the highest book, so the cap rests on the
    // stack.
    p.drawRect(QRectF(92, 80, 56, 22));
    p.setPen(QPen(kGold, 4));
    p.drawLine(QPointF(120, 68), QPointF(176, 96));
}

void timeline(QPainter& p, const QColor& tone) {
    p.setPen(QPen(kNavy, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(30, 190), QPointF(210, 190));
    p.setPen(Qt::NoPen);
    const int heights[] = {50, 80, 65, 110, 140};
    for (int i = 0; i < 5; ++i) {
        p.setBrush(i == 4 ? kCoral : tone);
        // Every bar's bottom sits at y 180, above the base line at 190. For example, the last,
        // coral bar is 140 high, so its top is at y 40.
        p.drawRoundedRect(QRectF(40 + i * 36, 180 - heights[i], 24, heights[i]), 6, 6);
    }
    p.setBrush(kGold);
    p.drawEllipse(QPointF(196, 30), 12, 12);
}

void radar(QPainter& p, const QColor& tone) {
    const QPointF c(120, 120);
    auto point = [&](int i, double r) {
        // Angles start at -π/2, which is straight up because y grows downwards, and step by 60°.
        // So point(0, 100) is (120, 20).
        const double a = -M_PI / 2 + i * 2 * M_PI / 6;
        return QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    };
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kNavy.lighter(200), 2));
    for (double r : {35.0, 70.0, 100.0}) {
        QPolygonF ring;
        for (int i = 0; i < 6; ++i)
            ring << point(i, r);
        p.drawPolygon(ring);
    }
    const double values[] = {0.9, 0.7, 0.95, 0.6, 0.8, 0.75};
    QPolygonF shape;
    for (int i = 0; i < 6; ++i)
        shape << point(i, 100 * values[i]);
    QColor fill = tone;
    fill.setAlpha(170);
    p.setBrush(fill);
    p.setPen(QPen(tone.darker(130), 3));
    p.drawPolygon(shape);
}

void summit(QPainter& p, const QColor& tone) {
    p.setBrush(kSky);
    p.drawEllipse(QRectF(20, 20, 200, 200));
    QPainterPath clip;
    clip.addEllipse(QRectF(20, 20, 200, 200));
    // The mountains overshoot the 200-px disc, and the clip trims them to its outline.
    p.setClipPath(clip);
    p.setBrush(kNavy);
    QPolygonF back;
    back << QPointF(10, 220) << QPointF(90, 110) << QPointF(150, 170) << QPointF(230, 220);
    p.drawPolygon(back);
    p.setBrush(tone);
    QPolygonF front;
    front << QPointF(40, 230) << QPointF(140, 80) << QPointF(240, 230);
    p.drawPolygon(front);
    p.setBrush(Qt::white);
    QPolygonF snow;
    snow << QPointF(140, 80) << QPointF(160, 110) << QPointF(140, 102) << QPointF(122, 108);
    p.drawPolygon(snow);
    // Clipping is switched off before the pole and flag are drawn, so they are not limited to the
    // disc.
    p.setClipping(false);
    p.setPen(QPen(kNavy, 4));
    p.drawLine(QPointF(140, 80), QPointF(140, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(kCoral);
    QPolygonF flag;
    flag << QPointF(142, 40) << QPointF(172, 50) << QPointF(142, 60);
    p.drawPolygon(flag);
}

void bicycle(QPainter& p, const QColor& tone) {
    p.setBrush(kSand);
    p.drawEllipse(QRectF(20, 20, 200, 200));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kNavy, 7));
    p.drawEllipse(QPointF(70, 150), 38, 38);
    p.drawEllipse(QPointF(170, 150), 38, 38);
    p.setPen(QPen(tone, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPolygonF frame;
    // The frame polyline returns to the rear hub at (70, 150), closing the triangle without
    // drawing a filled shape.
    frame << QPointF(70, 150) << QPointF(110, 150) << QPointF(150, 100) << QPointF(95, 100)
          << QPointF(70, 150);
    p.drawPolyline(frame);
    p.drawLine(QPointF(150, 100), QPointF(170, 150));
    p.drawLine(QPointF(110, 150), QPointF(90, 88));
    p.drawLine(QPointF(150, 100), QPointF(145, 80));
    p.setPen(QPen(kNavy, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(80, 86), QPointF(102, 86));
    p.drawLine(QPointF(138, 78), QPointF(158, 74));
}

} // namespace

QImage portrait() {
    QImage image = transparentCanvas(256, 256);
    Painter p(&image);
    QRadialGradient sky(QPointF(128, 90), 180);
    sky.setColorAt(0, kSky.lighter(115));
    sky.setColorAt(1, kTeal);
    p.setBrush(sky);
    p.drawRect(image.rect());
    // Shoulders and neck.
    p.setBrush(kCoral);
    // The ellipse reaches y 330, past the 256-px image, so only its top shows as shoulders.
    p.drawEllipse(QRectF(38, 180, 180, 150));
    p.setBrush(QColor(0xE8, 0xB4, 0x96));
    p.drawRoundedRect(QRectF(108, 150, 40, 45), 12, 12);
    // Hair behind, face, hair in front.
    p.setBrush(QColor(0x4A, 0x2E, 0x22));
    // The order matters: the back hair is drawn first, then the smaller face over it, then the
    // fringe over the face, so the hair frames the face.
    p.drawEllipse(QRectF(70, 48, 116, 140));
    p.setBrush(QColor(0xF1, 0xC2, 0xA5));
    p.drawEllipse(QRectF(84, 70, 88, 104));
    QPainterPath fringe;
    fringe.moveTo(80, 110);
    fringe.cubicTo(84, 50, 170, 40, 178, 104);
    fringe.cubicTo(150, 78, 116, 74, 80, 110);
    p.setBrush(QColor(0x4A, 0x2E, 0x22));
    p.drawPath(fringe);
    // Eyes and smile.
    p.setBrush(kNavy);
    p.drawEllipse(QPointF(112, 120), 5, 6);
    p.drawEllipse(QPointF(146, 120), 5, 6);
    p.setPen(QPen(QColor(0xB8, 0x50, 0x48), 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Arc angles are in sixteenths of a degree. The arc runs from 200° through 340°, the lower
    // part of the ellipse, which curves up into a smile.
    p.drawArc(QRectF(112, 130, 34, 22), 200 * 16, 140 * 16);
    return image;
}

QImage backdrop() {
    QImage image(1024, 768, QImage::Format_RGB32);
    Painter p(&image);
    QLinearGradient sky(0, 0, 0, 768);
    sky.setColorAt(0, QColor(0x14, 0x1E, 0x3A));
    sky.setColorAt(0.55, QColor(0x3A, 0x4F, 0x7A));
    sky.setColorAt(1, QColor(0xE0, 0x8E, 0x6D));
    p.fillRect(image.rect(), sky);
    // Two translucent discs share one centre. The inner one is drawn over the outer, so the glow
    // is brighter in the middle.
    p.setBrush(QColor(255, 240, 220, 60));
    p.drawEllipse(QPointF(760, 420), 120, 120);
    p.setBrush(QColor(255, 240, 220, 120));
    p.drawEllipse(QPointF(760, 420), 70, 70);
    const QColor hills[] = {QColor(0x2B, 0x36, 0x5A), QColor(0x1E, 0x28, 0x45),
                            QColor(0x13, 0x1A, 0x2E)};
    // Layers are painted back to front. Each one sits 70 px lower at its base (520, 590, 660) and
    // is darker, so the nearest hills cover the farther ones.
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath path;
        const double base = 520 + layer * 70;
        path.moveTo(0, 768);
        path.lineTo(0, base);
        // The ridge is sampled every 16 px from 0 to 1024 inclusive, 65 points in all. Its two
        // summed sines move it at most 60 px above or below the base.
        for (int x = 0; x <= 1024; x += 16)
            path.lineTo(x, base - 40 * std::sin(x / (140.0 + layer * 60) + layer * 1.7) -
                               20 * std::sin(x / 57.0 + layer));
        path.lineTo(1024, 768);
        p.setBrush(hills[layer]);
        p.drawPath(path);
    }
    return image;
}

QImage paper() {
    QImage image(800, 600, QImage::Format_RGB32);
    Painter p(&image);
    QLinearGradient wash(0, 0, 800, 600);
    wash.setColorAt(0, QColor(0xFD, 0xFB, 0xF7));
    wash.setColorAt(1, QColor(0xF1, 0xEC, 0xE2));
    p.fillRect(image.rect(), wash);
    p.setBrush(QColor(0x1F, 0x8A, 0x8A, 18));
    // The disc is centred near the bottom-right corner, so only about a quarter of it falls inside
    // the image.
    p.drawEllipse(QPointF(760, 580), 220, 220);
    return image;
}

QImage banner(int page) {
    QImage image(800, 110, QImage::Format_RGB32);
    Painter p(&image);
    QLinearGradient fill(0, 0, 800, 0);
    fill.setColorAt(0, kNavy);
    fill.setColorAt(1, accent(page).darker(110));
    p.fillRect(image.rect(), fill);
    p.setBrush(QColor(255, 255, 255, 22));
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPointF(560 + i * 60, 20 + (i % 2) * 70), 46 - i * 4, 46 - i * 4);
    p.setBrush(kCoral);
    // The coral rule covers the banner's last 6 rows, 104 to 109.
    p.drawRect(QRectF(0, 104, 800, 6));
    return image;
}

QImage illustration(int page) {
    QImage image = transparentCanvas(240, 240);
    Painter p(&image);
    const QColor tone = accent(page);
    switch (page) {
    case 1:
        laptop(p, tone);
        break;
    case 2:
        trophy(p, tone);
        break;
    case 3:
        books(p, tone);
        break;
    case 4:
        timeline(p, tone);
        break;
    case 5:
        radar(p, tone);
        break;
    case 6:
        summit(p, tone);
        break;
    // Pages 0 and 7 and any other number outside 1–6 all get the bicycle, so the call never leaves
    // the image empty.
    default:
        bicycle(p, tone);
        break;
    }
    return image;
}

QImage customIcon(int page) {
    QImage image = transparentCanvas(128, 128);
    Painter p(&image);
    QLinearGradient tile(0, 0, 0, 128);
    tile.setColorAt(0, kCoral.lighter(115));
    tile.setColorAt(1, kCoral.darker(115));
    p.setBrush(tile);
    p.drawEllipse(QRectF(6, 6, 116, 116));
    p.setBrush(Qt::white);
    // Only page 3 gets the book. Every other page number gets the flag.
    if (page == 3) { // an open book
        QPainterPath left;
        left.moveTo(64, 44);
        left.cubicTo(50, 36, 36, 36, 28, 40);
        left.lineTo(28, 88);
        left.cubicTo(38, 84, 52, 86, 64, 94);
        QPainterPath right;
        right.moveTo(64, 44);
        right.cubicTo(78, 36, 92, 36, 100, 40);
        right.lineTo(100, 88);
        right.cubicTo(90, 84, 76, 86, 64, 94);
        p.drawPath(left);
        // The right page is filled slightly translucent so the two halves read apart against the
        // coral disc.
        p.setBrush(QColor(255, 255, 255, 210));
        p.drawPath(right);
    } else { // a flag on a pole
        p.drawRoundedRect(QRectF(40, 30, 8, 70), 3, 3);
        QPainterPath flag;
        flag.moveTo(48, 32);
        flag.cubicTo(66, 24, 74, 44, 94, 36);
        flag.lineTo(94, 66);
        flag.cubicTo(74, 74, 66, 54, 48, 62);
        p.drawPath(flag);
    }
    return image;
}

} // namespace kivra::sample
