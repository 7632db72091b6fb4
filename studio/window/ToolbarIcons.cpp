/*
 * Draws each toolbar button's picture with QPainter instead of loading image files. toolbarIcon
 * paints the same drawing twice, at device pixel ratios 1 and 2, into transparent pixmaps, so the
 * icon stays sharp on high-density screens. draw chooses the shapes by command code, with page and
 * arrow as shared pieces. Every drawing uses one 24 × 24 logical grid and starts from a 1-unit ink
 * pen, which single cases replace.
 */
#include "ToolbarIcons.h"

#include "studio/editor/Editor.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kivra::studio {

namespace {

// Logical size: at ratio 2 the pixmap is 48 × 48 device pixels while drawing still uses 0–24.
constexpr int kSize = 24;
const QColor kInk(0x33, 0x44, 0x55);
const QColor kAccent(0x2a, 0x7a, 0xc0);

void page(QPainter& p) {
    QPainterPath sheet;
    // Half-unit coordinates put 1-unit lines on pixel centres at ratio 1, so antialiased edges
    // stay crisp.
    sheet.moveTo(5, 2.5);
    sheet.lineTo(14, 2.5);
    sheet.lineTo(19, 7.5);
    sheet.lineTo(19, 21.5);
    sheet.lineTo(5, 21.5);
    sheet.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    // The folded corner: the outline's cut from (14, 2.5) to (19, 7.5) plus this fold line.
    p.drawPolyline(QPolygonF({{14, 2.5}, {14, 7.5}, {19, 7.5}}));
}

void arrow(QPainter& p, bool up) {
    // Up and down are mirrored: up has its tip at 5, base at 13, stem to 17 and bar at 20.5; down
    // uses 19, 11, 7 and 3.5.
    const double tip = up ? 5 : 19;
    const double base = up ? 13 : 11;
    p.setBrush(kAccent);
    p.drawPolygon(QPolygonF({{12, tip}, {5, base}, {19, base}}));
    p.drawLine(QPointF(12, base), QPointF(12, up ? 17 : 7));
    p.drawLine(QPointF(5, up ? 20.5 : 3.5), QPointF(19, up ? 20.5 : 3.5));
}

void draw(QPainter& p, int code) {
    switch (code) {
    case CmdNew:
        page(p);
        p.setPen(QPen(kAccent, 2));
        p.drawLine(QPointF(9, 14), QPointF(15, 14));
        p.drawLine(QPointF(12, 11), QPointF(12, 17));
        break;
    case CmdOpen:
        p.setBrush(QColor(0xf2, 0xc2, 0x4f));
        p.drawPolygon(
            QPolygonF({{2.5, 6.5}, {9, 6.5}, {11, 8.5}, {20.5, 8.5}, {20.5, 19.5}, {2.5, 19.5}}));
        p.setBrush(QColor(0xfa, 0xdb, 0x84));
        p.drawPolygon(QPolygonF({{2.5, 19.5}, {6, 11.5}, {22.5, 11.5}, {20.5, 19.5}}));
        break;
    case CmdSave:
        p.setBrush(kAccent);
        p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7.5, 3.5, 9, 6));
        p.drawRect(QRectF(6.5, 13.5, 11, 7));
        break;
    case CmdInsertImage:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 4.5, 19, 15));
        p.setBrush(QColor(0x5a, 0xa5, 0x4a));
        p.drawPolygon(QPolygonF({{3, 19}, {9, 11}, {13, 16}, {16, 13}, {21, 19}}));
        p.setBrush(QColor(0xf2, 0xc2, 0x4f));
        p.drawEllipse(QPointF(16.5, 8.5), 2, 2);
        break;
    case CmdInsertText: {
        QFont font("Liberation Serif");
        font.setPixelSize(20);
        font.setBold(true);
        p.setFont(font);
        p.setPen(kInk);
        // Centred in the whole icon square, with a pixel size in logical units, so the letter
        // scales with the pixmap.
        p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, "T");
        break;
    }
    case CmdDelete:
        p.setPen(QPen(QColor(0xc0, 0x39, 0x2b), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case CmdMoveToTop:
        arrow(p, true);
        break;
    case CmdMoveToBottom:
        arrow(p, false);
        break;
    case CmdPreviousTab:
        p.setBrush(kAccent);
        p.drawPolygon(QPolygonF({{16, 5}, {7, 12}, {16, 19}}));
        break;
    case CmdNextTab:
        p.setBrush(kAccent);
        p.drawPolygon(QPolygonF({{8, 5}, {17, 12}, {8, 19}}));
        break;
    case CmdGenerate:
        p.setBrush(QColor(0xd9, 0xa8, 0x6c));
        p.drawRect(QRectF(3.5, 8.5, 17, 12));
        p.drawPolygon(QPolygonF({{3.5, 8.5}, {7, 3.5}, {17, 3.5}, {20.5, 8.5}}));
        p.drawLine(QPointF(12, 3.5), QPointF(12, 8.5));
        break;
    case CmdGenerateSelfRun:
        p.setBrush(QColor(0x5a, 0xa5, 0x4a));
        p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({{9.5, 7}, {17, 12}, {9.5, 17}}));
        break;
    case CmdSettings: {
        p.setBrush(kInk);
        // Eight teeth 45° apart go full circle; save/restore resets the transform each time, or
        // the rotations would add up.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(12, 12);
            p.rotate(i * 45);
            p.drawRect(QRectF(-2, -10, 4, 5));
            p.restore();
        }
        p.drawEllipse(QPointF(12, 12), 6.5, 6.5);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(12, 12), 2.5, 2.5);
        break;
    }
    default:
        break;
    }
}

} // namespace

QIcon toolbarIcon(int code) {
    QIcon icon;
    for (const qreal scale : {1.0, 2.0}) {
        QPixmap pixmap(QSize(kSize, kSize) * scale);
        // With the ratio set first, painter coordinates are logical, so draw works unchanged at
        // both scales.
        pixmap.setDevicePixelRatio(scale);
        // A new QPixmap's contents are undefined, so it must be cleared before painting.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kInk, 1));
        draw(p, code);
        // The painter must end before the pixmap is handed to the icon.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace kivra::studio
