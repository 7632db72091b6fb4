// The control strip's bars and the default background photo.
#include "Artwork.h"
#include "Canvas.h"

#include <utility>

namespace kivra::art {

namespace {

struct BarLook {
    const char* name;
    QColor top;
    QColor bottom;
    QColor topEdge;    // the first row: a lit edge
    QColor bottomEdge; // the last row
};

// The bars are stretched to the screen's width, so every row is one colour
// from edge to edge: only a vertical gradient survives stretching unchanged.
QImage drawBar(const BarLook& look) {
    constexpr int width = 256;
    constexpr int height = 64;
    QImage image = canvas(width, height);
    QPainter p(&image);
    QLinearGradient fill(QPointF(0, 0), QPointF(0, height));
    fill.setColorAt(0, look.top);
    fill.setColorAt(1, look.bottom);
    p.fillRect(QRect(0, 1, width, height - 2), fill);
    p.fillRect(QRect(0, 0, width, 1), look.topEdge);
    p.fillRect(QRect(0, height - 1, width, 1), look.bottomEdge);
    return image;
}

} // namespace

QList<Picture> stripBars() {
    const BarLook looks[] = {
        // The control strip: slate glass, the buttons' own tone.
        {"BUTTONCOLOR", QColor(0x2c, 0x37, 0x4a, 150), QColor(0x0c, 0x12, 0x1d, 205),
         QColor(255, 255, 255, 70), QColor(0, 0, 0, 90)},
        // Light: frosted white, about 220/255 opaque.
        {"BACKCOLOR220", QColor(0xff, 0xff, 0xff, 225), QColor(0xe3, 0xe8, 0xef, 215),
         QColor(255, 255, 255, 255), QColor(0x50, 0x5a, 0x68, 80)},
        // Dark: near black, for captions over light photos.
        {"BACKCOLORDARK", QColor(0x1a, 0x1c, 0x22, 190), QColor(0x04, 0x05, 0x08, 230),
         QColor(255, 255, 255, 40), QColor(0, 0, 0, 255)},
    };
    QList<Picture> bars;
    for (const BarLook& look : looks)
        bars.append({look.name, drawBar(look)});
    return bars;
}

QImage backdropPhoto() {
    // Deep blue to teal with a few large, soft lights: calm behind the dock
    // and dark everywhere, so white captions read on any part of it.
    constexpr int width = 1024;
    constexpr int height = 768;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    smooth(p);

    QLinearGradient ground(QPointF(0, 0), QPointF(width, height));
    ground.setColorAt(0, QColor(0x17, 0x24, 0x45));
    ground.setColorAt(0.55, QColor(0x12, 0x2c, 0x4a));
    ground.setColorAt(1, QColor(0x0b, 0x36, 0x3d));
    p.fillRect(image.rect(), ground);

    struct Light {
        QPointF centre;
        qreal radius;
        QColor colour;
    };
    const Light lights[] = {
        {QPointF(170, 140), 460, QColor(0x3d, 0x62, 0xb0, 95)},
        {QPointF(880, 650), 420, QColor(0x1d, 0x93, 0x8d, 85)},
        {QPointF(790, 150), 300, QColor(0x6e, 0x4f, 0xa8, 70)},
        {QPointF(330, 700), 260, QColor(0x27, 0x6f, 0xa0, 55)},
    };
    p.setPen(Qt::NoPen);
    for (const Light& light : lights) {
        QRadialGradient glow(light.centre, light.radius);
        QColor clear = light.colour;
        clear.setAlpha(0);
        glow.setColorAt(0, light.colour);
        glow.setColorAt(1, clear);
        p.setBrush(glow);
        p.drawEllipse(light.centre, light.radius, light.radius);
    }

    // Two broad, faint arcs sweeping across, like light on glass, blurred
    // so they have no edge.
    QImage arcs = canvas(width, height);
    {
        QPainter a(&arcs);
        smooth(a);
        for (const auto& [radius, alpha] : {std::pair{720.0, 26}, std::pair{610.0, 16}}) {
            a.setPen(QPen(QColor(255, 255, 255, alpha), 60));
            a.drawEllipse(QPointF(-60, height + 260), radius * 1.35, radius);
        }
    }
    blur(arcs, 28);
    p.drawImage(0, 0, arcs);

    // Darker towards the corners, to hold the eye on the middle.
    QRadialGradient vignette(QPointF(width / 2.0, height / 2.0), width * 0.72);
    vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 120));
    p.setPen(Qt::NoPen);
    p.setBrush(vignette);
    p.drawRect(image.rect());
    return image;
}

} // namespace kivra::art
