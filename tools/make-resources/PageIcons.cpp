// The eight page icons of the dock and the plate drawn beneath them.
//
// Every icon is the same rounded tile in its own hue with a white glyph. The
// dock shows them from 40 to 128 px and lists show them at 32 px, so the
// glyphs are few, bold shapes (strokes of 8 px at full size, 2 px at the
// smallest) and details such as the page lines are cut out of the white
// rather than drawn in a second colour: the tile's own gradient shows through.
#include "Artwork.h"
#include "Canvas.h"

namespace kivra::art {

namespace {

constexpr int kSize = 128;
const QRectF kTile(8, 8, 112, 112);
constexpr qreal kTileRadius = 26;
constexpr qreal kStroke = 8;

// Glyphs are painted white on a transparent layer; `cut` erases, so holes
// show the tile below.
void ink(QPainter& p, qreal penWidth = 0) {
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setBrush(Qt::white);
    if (penWidth > 0)
        p.setPen(QPen(Qt::white, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        p.setPen(Qt::NoPen);
}

void cut(QPainter& p, qreal penWidth = 0) {
    ink(p, penWidth);
    p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
}

// A filled shape with its corners rounded by a pen of the same colour.
void fillRounded(QPainter& p, const QPainterPath& shape, qreal rounding) {
    p.setPen(QPen(p.brush().color(), rounding, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(shape);
}

void documentGlyph(QPainter& p) {
    // A page with a folded corner and three lines of text.
    QPainterPath page;
    page.moveTo(43, 27);
    page.lineTo(72, 27);
    page.lineTo(85, 40);
    page.lineTo(85, 101);
    page.lineTo(43, 101);
    page.closeSubpath();
    ink(p);
    fillRounded(p, page, 6);

    cut(p, 4);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{QPointF(71, 28), QPointF(71, 41), QPointF(84, 41)});
    cut(p, 7);
    p.drawLine(QPointF(53, 58), QPointF(75, 58));
    p.drawLine(QPointF(53, 73), QPointF(75, 73));
    p.drawLine(QPointF(53, 88), QPointF(67, 88));
}

void trophyGlyph(QPainter& p) {
    // A cup on a stem and base, with a star cut into the bowl.
    QPainterPath bowl;
    bowl.moveTo(42, 30);
    bowl.lineTo(86, 30);
    bowl.lineTo(86, 47);
    bowl.cubicTo(86, 63, 76, 73, 64, 73);
    bowl.cubicTo(52, 73, 42, 63, 42, 47);
    bowl.closeSubpath();
    ink(p);
    fillRounded(p, bowl, 4);

    ink(p, 7);
    p.setBrush(Qt::NoBrush);
    QPainterPath handles;
    handles.moveTo(43, 38);
    handles.cubicTo(27, 38, 28, 58, 47, 61);
    handles.moveTo(85, 38);
    handles.cubicTo(101, 38, 100, 58, 81, 61);
    p.drawPath(handles);

    ink(p);
    p.drawRect(QRectF(59, 70, 10, 16));
    p.drawRoundedRect(QRectF(45, 85, 38, 13), 3.5, 3.5);

    cut(p);
    p.drawPath(star(QPointF(64, 48), 11, 4.6));
}

void capGlyph(QPainter& p) {
    // A mortarboard: the crown, the flat board over it and a tassel.
    QPainterPath crown;
    crown.moveTo(42, 56);
    crown.lineTo(42, 77);
    crown.cubicTo(42, 85, 54, 90, 64, 90);
    crown.cubicTo(74, 90, 86, 85, 86, 77);
    crown.lineTo(86, 56);
    crown.closeSubpath();
    ink(p);
    fillRounded(p, crown, 4);

    const QPolygonF board{QPointF(64, 33), QPointF(105, 51), QPointF(64, 69), QPointF(23, 51)};
    QPainterPath boardPath;
    boardPath.addPolygon(board);
    boardPath.closeSubpath();
    // A gap between board and crown keeps them apart at small sizes.
    cut(p, 12);
    p.drawPath(boardPath);
    ink(p);
    fillRounded(p, boardPath, 4);

    ink(p, 4);
    p.drawLine(QPointF(96, 56), QPointF(96, 78));
    ink(p);
    p.drawRoundedRect(QRectF(91.5, 75, 9, 15), 3.5, 3.5);
}

void briefcaseGlyph(QPainter& p) {
    // A case with a handle, a seam and a clasp.
    ink(p, 7);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(50.5, 31.5, 27, 20), 6, 6);

    ink(p);
    p.drawRoundedRect(QRectF(25, 45, 78, 54), 10, 10);

    cut(p, 5);
    p.drawLine(QPointF(22, 68), QPointF(106, 68));
    cut(p);
    p.drawRoundedRect(QRectF(53, 59, 22, 19), 5, 5);
    ink(p);
    p.drawRoundedRect(QRectF(57.5, 63, 13, 11), 2.5, 2.5);
}

void starGlyph(QPainter& p) {
    // A bold five-pointed star with rounded tips.
    ink(p);
    fillRounded(p, star(QPointF(64, 67), 38, 16.5), kStroke);
}

void targetGlyph(QPainter& p) {
    // Rings around a bull's eye, with an arrow in it.
    const QPointF centre(58, 70);
    ink(p, kStroke);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 30, 30);
    p.drawEllipse(centre, 15.5, 15.5);
    ink(p);
    p.drawEllipse(centre, 6.5, 6.5);

    // The shaft runs up and to the right; a gap around it keeps it apart
    // from the rings.
    const QPointF tail(94, 34);
    cut(p, 14);
    p.drawLine(QPointF(67, 61), tail);
    ink(p, 6);
    p.drawLine(QPointF(63, 65), tail);
    ink(p, 5);
    for (const QPointF feather : {QPointF(94, 34), QPointF(85, 43)}) {
        p.drawLine(feather, feather + QPointF(11, 0));
        p.drawLine(feather, feather - QPointF(0, 11));
    }
}

void personGlyph(QPainter& p) {
    // Head and shoulders.
    ink(p);
    p.drawEllipse(QPointF(64, 45), 17, 17);
    QPainterPath shoulders;
    shoulders.moveTo(31, 99);
    shoulders.lineTo(31, 92);
    shoulders.cubicTo(31, 76, 45, 68, 64, 68);
    shoulders.cubicTo(83, 68, 97, 76, 97, 92);
    shoulders.lineTo(97, 99);
    shoulders.closeSubpath();
    fillRounded(p, shoulders, 4);
}

void filmGlyph(QPainter& p) {
    // A frame of film with sprocket holes and a play sign in the picture.
    const QRectF frame(25, 33, 78, 62);
    ink(p);
    p.drawRoundedRect(frame, 8, 8);

    cut(p);
    constexpr int holes = 6;
    constexpr qreal holeWidth = 6.5;
    const qreal gap = (frame.width() - holes * holeWidth) / (holes + 1);
    for (int i = 0; i < holes; ++i) {
        const qreal x = frame.left() + gap + i * (holeWidth + gap);
        p.drawRoundedRect(QRectF(x, frame.top() + 4.5, holeWidth, 6), 1.5, 1.5);
        p.drawRoundedRect(QRectF(x, frame.bottom() - 10.5, holeWidth, 6), 1.5, 1.5);
    }
    p.drawRoundedRect(QRectF(frame.left() + 6, frame.top() + 15, frame.width() - 12, 32), 3, 3);

    ink(p);
    QPainterPath play;
    play.addPolygon(QPolygonF{QPointF(58, 55.5), QPointF(58, 72.5), QPointF(72.5, 64)});
    play.closeSubpath();
    fillRounded(p, play, 3);
}

using GlyphPainter = void (*)(QPainter&);

struct IconLook {
    const char* name;
    QColor hue;
    GlyphPainter glyph;
};

QImage drawIcon(const IconLook& look) {
    QImage image = canvas(kSize, kSize);
    QPainter p(&image);
    smooth(p);

    QPainterPath tile;
    tile.addRoundedRect(kTile, kTileRadius, kTileRadius);
    dropShadow(p, tile, QPointF(0, 2.5), 4, QColor(0, 0, 0, 80));

    // Light from above: the hue brightens towards the top.
    QLinearGradient fill(kTile.topLeft(), kTile.bottomLeft());
    fill.setColorAt(0, look.hue.lighter(122));
    fill.setColorAt(1, look.hue.darker(112));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(tile);

    // A faint lit edge along the top, a darker one along the bottom.
    QLinearGradient rim(kTile.topLeft(), kTile.bottomLeft());
    rim.setColorAt(0, QColor(255, 255, 255, 110));
    rim.setColorAt(0.5, QColor(255, 255, 255, 0));
    rim.setColorAt(1, QColor(0, 0, 0, 40));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(rim), 1.5));
    p.drawRoundedRect(kTile.adjusted(0.75, 0.75, -0.75, -0.75), kTileRadius - 0.75,
                      kTileRadius - 0.75);

    QImage glyph = canvas(kSize, kSize);
    {
        QPainter g(&glyph);
        smooth(g);
        look.glyph(g);
    }
    p.drawImage(0, 0, shadowOf(glyph, QPointF(0, 2), 2, QColor(0, 0, 0, 70)));
    p.drawImage(0, 0, glyph);
    return image;
}

} // namespace

QList<Picture> pageIcons() {
    const IconLook looks[] = {
        {"OVERVIEW", QColor(0x3b, 0x7d, 0xe8), documentGlyph},
        {"AWARDS", QColor(0xe0, 0x8e, 0x0b), trophyGlyph},
        {"EDUCATION", QColor(0x7a, 0x5a, 0xe0), capGlyph},
        {"EXPERIENCE", QColor(0xbf, 0x66, 0x2c), briefcaseGlyph},
        {"SKILLS", QColor(0x22, 0xa0, 0x5b), starGlyph},
        {"OBJECTIVE", QColor(0xe0, 0x45, 0x4b), targetGlyph},
        {"PERSONAL", QColor(0xd4, 0x47, 0x8c), personGlyph},
        {"FILMSTRIP", QColor(0x10, 0x98, 0xa3), filmGlyph},
    };
    QList<Picture> icons;
    for (const IconLook& look : looks)
        icons.append({look.name, drawIcon(look)});
    return icons;
}

Picture iconPlate() {
    // A soft frosted square behind the icon: it lifts the icon off a busy
    // photo and glows a little around the tile's edge, never covering it.
    QImage image = canvas(kSize, kSize);
    QPainter p(&image);
    smooth(p);
    const QRectF plate(1.5, 1.5, kSize - 3, kSize - 3);
    QRadialGradient glow(plate.center(), kSize * 0.7);
    glow.setColorAt(0, QColor(255, 255, 255, 80));
    glow.setColorAt(1, QColor(255, 255, 255, 28));
    p.setPen(QPen(QColor(255, 255, 255, 96), 1.5));
    p.setBrush(glow);
    p.drawRoundedRect(plate, 32, 32);
    return {"BACKGROUNDCOLOR", image};
}

} // namespace kivra::art
