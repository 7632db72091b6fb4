/*
 * Drawing helpers for the artwork tools: transparent premultiplied canvases, antialiased painters,
 * a separable blur and shadows built on it, and star and circle paths. blur converts the image if
 * needed, then runs three rounds of horizontal-then-vertical boxLine passes over the raw pixel
 * memory, reusing one scratch buffer. dropShadow and shadowOf each paint a coloured silhouette on
 * a fresh canvas and end that painter before blurring it. dropShadow then composites the result
 * itself, while shadowOf returns it for the caller to draw.
 */
#include "Canvas.h"

#include <QtMath>
#include <array>
#include <vector>

namespace kivra::art {

// The fill is needed because a new QImage's pixels are not initialised.
QImage canvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void smooth(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

namespace {

// One box pass along a line of `count` pixels `step` apart. Pixels beyond
// the ends count as transparent, so a shadow fades out instead of smearing
// the edge colour outwards.
void boxLine(QRgb* first, int count, int step, int radius, std::vector<std::array<int, 4>>& line) {
    // The line is copied out first because results are written back into the same pixels, and
    // later sums still need the original values.
    line.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const QRgb c = first[i * step];
        line[static_cast<std::size_t>(i)] = {qAlpha(c), qRed(c), qGreen(c), qBlue(c)};
    }
    const int width = 2 * radius + 1;
    std::array<int, 4> sum{};
    // Preloads the window with pixels 0 to radius − 1; the loop's first step adds pixel radius, so
    // pixel 0 sees the window [−radius, radius].
    for (int i = 0; i < radius && i < count; ++i)
        for (int k = 0; k < 4; ++k)
            sum[k] += line[static_cast<std::size_t>(i)][k];
    // A sliding sum: each step adds the pixel radius ahead and drops the one radius + 1 behind, so
    // the cost per pixel does not grow with the radius.
    for (int i = 0; i < count; ++i) {
        const int entering = i + radius;
        const int leaving = i - radius - 1;
        for (int k = 0; k < 4; ++k) {
            if (entering < count)
                sum[k] += line[static_cast<std::size_t>(entering)][k];
            if (leaving >= 0)
                sum[k] -= line[static_cast<std::size_t>(leaving)][k];
        }
        // Dividing by the full window width even near the ends treats the missing pixels as zero,
        // and adding width / 2 rounds to nearest; with radius 1, a lone opaque pixel becomes alpha
        // (255 + 1) / 3 = 85.
        const int a = (sum[0] + width / 2) / width;
        // Premultiplied: a colour channel may never exceed alpha.
        auto channel = [&](int k) {
            // Channels and alpha are rounded separately, so without this clamp a channel could
            // come out one above alpha.
            return qMin(a, (sum[k] + width / 2) / width);
        };
        first[i * step] = qRgba(channel(1), channel(2), channel(3), a);
    }
}

} // namespace

void blur(QImage& image, int radius) {
    if (radius <= 0)
        return;
    // boxLine reads and writes raw premultiplied pixels, so any other format is converted first.
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width();
    const int h = image.height();
    auto* bits = reinterpret_cast<QRgb*>(image.bits());
    // Row length in QRgb units, which can exceed the width when rows are padded; the vertical
    // passes step by it.
    const int stride = static_cast<int>(image.bytesPerLine() / 4);
    // Three box passes in each direction come close to a Gaussian blur.
    const int passRadius = qMax(1, radius / 2);
    std::vector<std::array<int, 4>> line;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            boxLine(bits + y * stride, w, 1, passRadius, line);
        for (int x = 0; x < w; ++x)
            boxLine(bits + x, h, stride, passRadius, line);
    }
}

void dropShadow(QPainter& painter, const QPainterPath& shape, QPointF offset, int radius,
                const QColor& colour) {
    const QSize size(painter.device()->width(), painter.device()->height());
    QImage layer = canvas(size.width(), size.height());
    {
        QPainter p(&layer);
        smooth(p);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.translate(offset);
        // The offset is applied before the painter's own transform is composed, so it moves the
        // shadow in device pixels whatever the painter's scale.
        p.setTransform(painter.transform(), true);
        p.drawPath(shape);
    }
    // The layer's painter has already ended with its scope, so blur works on finished pixels.
    blur(layer, radius);
    painter.save();
    // The layer is already in device pixels, so it is drawn with no transform; save and restore
    // hand the caller back its own transform.
    painter.resetTransform();
    painter.drawImage(0, 0, layer);
    painter.restore();
}

QImage shadowOf(const QImage& layer, QPointF offset, int radius, const QColor& colour) {
    QImage shadow = canvas(layer.width(), layer.height());
    {
        QPainter p(&shadow);
        // The layer is drawn at the offset, so only its alpha, moved, survives the recolouring
        // below.
        p.drawImage(offset, layer);
        // Keep the layer's coverage, take the shadow's colour.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(shadow.rect(), colour);
    }
    blur(shadow, radius);
    return shadow;
}

QPainterPath star(QPointF centre, qreal outer, qreal inner, int points) {
    QPainterPath path;
    for (int i = 0; i < 2 * points; ++i) {
        const qreal radius = (i % 2 == 0) ? outer : inner;
        // Vertices alternate outer and inner, π/points apart, starting straight up at −π/2 because
        // y grows downwards; five points give ten vertices 36° apart.
        const qreal angle = -M_PI / 2 + i * M_PI / points;
        const QPointF p = centre + QPointF(radius * qCos(angle), radius * qSin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

QPainterPath circle(QPointF centre, qreal radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

} // namespace kivra::art
