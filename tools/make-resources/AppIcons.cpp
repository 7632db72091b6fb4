// The programs' own icons for the desktop: one description of shapes on a
// 256-unit square, painted at each size for the PNGs and written out as the
// scalable SVG, so the two never differ.
#include "Artwork.h"

#include <QBuffer>
#include <QDataStream>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <variant>
#include <vector>

namespace kivra::art {

namespace {

// A rounded rectangle in the 256-unit design space; `radius` serves for both corner axes, in
// design units in the PNG and as rx in the SVG.
struct Rounded {
    QRectF rect;
    double radius;
    QRgb colour;
};
// A filled polygon in design units, closed automatically both by drawPolygon and by the SVG
// polygon element.
struct Polygon {
    QPolygonF points;
    QRgb colour;
};
struct Circle {
    QPointF centre;
    double radius;
    QRgb colour;
};
using Shape = std::variant<Rounded, Polygon, Circle>;

// One icon: `name` names its outputs, and `shapes` are painted over the plate in vector order, so
// a later shape covers an earlier one.
struct Design {
    QString name;
    QRgb light; // the plate's gradient, top left to bottom right
    QRgb dark;
    std::vector<Shape> shapes; // over the plate, in order
};

// The plate fills the square less an 8-unit margin on each side (8 + 240 + 8 = 256); both painters
// draw it first, under every shape.
const QRectF kPlate(8, 8, 240, 240);
constexpr double kPlateRadius = 44;
constexpr QRgb kPaper = 0xFFFFFFFF;

// A page with three lines of words on it, in the plate's dark colour.
std::vector<Shape> page(QRgb ink) {
    return {Rounded{{64, 44, 112, 150}, 10, kPaper}, Rounded{{84, 82, 72, 10}, 4, ink},
            Rounded{{84, 106, 72, 10}, 4, ink}, Rounded{{84, 130, 48, 10}, 4, ink}};
}

// Both designs start from the same page, inked in their own dark colour, then add a glyph that
// overlaps the page's lower right corner.
std::vector<Design> designs() {
    Design studio{"kivra-studio", 0xFF3C7EE0, 0xFF1B3F8F, page(0xFF1B3F8F)};
    // A pen writing on the page.
    studio.shapes.push_back(Polygon{{{150, 196}, {212, 134}, {232, 154}, {170, 216}}, 0xFFFFC844});
    // The nib shares the body's edge from (150,196) to (170,216) and is pushed after it, so it is
    // drawn on top and meets the body edge to edge.
    studio.shapes.push_back(Polygon{{{150, 196}, {170, 216}, {138, 228}}, 0xFF2B2B2B});
    Design view{"kivra-view", 0xFF1FB39A, 0xFF0E6655, page(0xFF0E6655)};
    // A play button over the page.
    view.shapes.push_back(Circle{{176, 176}, 50, kPaper});
    // Pushed after the white circle, so the triangle lands on it; it uses the view's dark colour,
    // like the page's lines.
    view.shapes.push_back(Polygon{{{160, 150}, {160, 202}, {204, 176}}, 0xFF0E6655});
    return {studio, view};
}

// Drops the alpha byte and pads to six lowercase hex digits, e.g. 0xFF1B3F8F gives "#1b3f8f"; the
// SVG therefore matches the PNG only for opaque colours, and every colour here is opaque.
QString hex(QRgb colour) {
    return QString("#%1").arg(colour & 0xFFFFFF, 6, 16, QChar('0'));
}

QImage paint(const Design& design, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps the 256-unit design onto the image, e.g. at 16 px the factor is 0.0625 and the 240-unit
    // plate becomes 15 px; corner radii scale with it, since drawRoundedRect takes them in
    // transformed units.
    painter.scale(size / 256.0, size / 256.0);
    painter.setPen(Qt::NoPen);
    // Runs corner to corner of the plate, the same line the SVG's x1=0 y1=0 x2=1 y2=1 describes in
    // the plate's bounding box, so the two fills agree.
    QLinearGradient gradient(kPlate.topLeft(), kPlate.bottomRight());
    gradient.setColorAt(0, QColor::fromRgba(design.light));
    gradient.setColorAt(1, QColor::fromRgba(design.dark));
    painter.setBrush(gradient);
    painter.drawRoundedRect(kPlate, kPlateRadius, kPlateRadius);
    for (const Shape& shape : design.shapes) {
        // Each branch handles one alternative of Shape; a new alternative has to be added both
        // here and in svg(), or that shape is left out of the output.
        if (const auto* r = std::get_if<Rounded>(&shape)) {
            painter.setBrush(QColor::fromRgba(r->colour));
            painter.drawRoundedRect(r->rect, r->radius, r->radius);
        } else if (const auto* p = std::get_if<Polygon>(&shape)) {
            painter.setBrush(QColor::fromRgba(p->colour));
            painter.drawPolygon(p->points);
        } else if (const auto* c = std::get_if<Circle>(&shape)) {
            painter.setBrush(QColor::fromRgba(c->colour));
            painter.drawEllipse(c->centre, c->radius, c->radius);
        }
    }
    return image;
}

// Writes the same plate and shapes in the same order as paint(), as a 256 × 256 document whose
// viewBox equals the design space, so no scaling is needed.
QByteArray svg(const Design& design) {
    // The two-argument arg() fills %1 and %2 in one pass; the gradient's default bounding-box
    // units tie it to whichever shape refers to it, here the plate.
    QString out = QString("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                          "viewBox=\"0 0 256 256\">\n"
                          "<defs><linearGradient id=\"plate\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">"
                          "<stop offset=\"0\" stop-color=\"%1\"/><stop offset=\"1\" "
                          "stop-color=\"%2\"/></linearGradient></defs>\n")
                      .arg(hex(design.light), hex(design.dark));
    // Shared by the plate and the Rounded shapes; only rx is written, and SVG uses it for ry as
    // well.
    const auto rect = [](const QRectF& r, double radius, const QString& fill) {
        return QString(
                   "<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"%6\"/>\n")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height())
            .arg(radius)
            .arg(fill);
    };
    // The plate takes its fill from the gradient defined above, by its id.
    out += rect(kPlate, kPlateRadius, "url(#plate)");
    for (const Shape& shape : design.shapes) {
        if (const auto* r = std::get_if<Rounded>(&shape)) {
            out += rect(r->rect, r->radius, hex(r->colour));
        } else if (const auto* p = std::get_if<Polygon>(&shape)) {
            // Points are written as "x,y" pairs joined by spaces, e.g. "150,196 212,134 232,154
            // 170,216".
            QStringList points;
            for (const QPointF& point : p->points)
                points << QString("%1,%2").arg(point.x()).arg(point.y());
            out += QString("<polygon points=\"%1\" fill=\"%2\"/>\n")
                       .arg(points.join(' '), hex(p->colour));
        } else if (const auto* c = std::get_if<Circle>(&shape)) {
            out += QString("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>\n")
                       .arg(c->centre.x())
                       .arg(c->centre.y())
                       .arg(c->radius)
                       .arg(hex(c->colour));
        }
    }
    return (out + "</svg>\n").toUtf8();
}

} // namespace

// Embeds each image as a PNG in an ICO container: a 6-byte header, one 16-byte directory entry per
// image, then the PNG data back to back in the same order.
QByteArray icoFile(const QList<QImage>& sizes) {
    QList<QByteArray> images;
    for (const QImage& image : sizes) {
        // Each image is encoded into its own byte array first, because the directory needs every
        // length before any data is written.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "png");
        images << png;
    }
    QByteArray ico;
    QDataStream out(&ico, QIODevice::WriteOnly);
    // ICO fields are little-endian, so the stream's default big-endian order must be switched
    // before anything is written.
    out.setByteOrder(QDataStream::LittleEndian);
    // The directory: reserved, type 1 (icon), the count; then an entry per
    // image (256 is written as 0) and the images after it.
    out << quint16(0) << quint16(1) << quint16(images.size());
    // The first image starts after the header and all the entries, e.g. eight images give 6 + 8 ×
    // 16 = 134; each entry then advances the offset by its PNG's length.
    quint32 offset = 6 + 16 * quint32(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        // Both the width and height bytes come from the width, so the images must be square; a
        // byte holds at most 255, and 0 stands for 256.
        const int size = sizes[i].width();
        // After width and height come no palette, a reserved zero, one colour plane, 32 bits per
        // pixel, the PNG's byte length and its offset.
        out << quint8(size >= 256 ? 0 : size) << quint8(size >= 256 ? 0 : size) << quint8(0)
            << quint8(0) << quint16(1) << quint16(32) << quint32(images[i].size()) << offset;
        offset += quint32(images[i].size());
    }
    // Written raw, with no length prefix, in the same order as the entries, so each offset points
    // at its own image.
    for (const QByteArray& png : images)
        out.writeRawData(png.constData(), int(png.size()));
    return ico;
}

// For each design, the SVG plus the drawing painted at each of eight sizes, smallest first.
QList<AppIcon> appIcons() {
    QList<AppIcon> icons;
    for (const Design& design : designs()) {
        AppIcon icon{design.name, svg(design), {}};
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
            icon.sizes << paint(design, size);
        icons << icon;
    }
    return icons;
}

} // namespace kivra::art
