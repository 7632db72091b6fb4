#include "LayeredWindow.h"

#include "Canvas.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace kivra::platform {
namespace {

constexpr QRgb kTransparent = 0x00FFFFFF;
constexpr quint32 kAlphaBits = 0xFF000000u;

struct Run {
    int left;
    int right; // one past the last pixel
    bool operator==(const Run&) const = default;
};

// Appends the runs of pixels with non-zero alpha in one row of an ARGB32 or
// premultiplied image (alpha in the top byte either way).
void findRuns(const quint32* line, int width, std::vector<Run>& runs) {
    int x = 0;
    while (x < width) {
        while (x < width && (line[x] & kAlphaBits) == 0)
            ++x;
        if (x == width)
            break;
        const int left = x;
        while (x < width && (line[x] & kAlphaBits) != 0)
            ++x;
        runs.push_back({left, x});
    }
}

} // namespace

QRegion opaqueRegion(const QImage& canvas) {
    if (canvas.isNull())
        return {};
    if (!canvas.hasAlphaChannel())
        return QRegion(canvas.rect());
    const QImage image = canvas.format() == QImage::Format_ARGB32_Premultiplied ||
                                 canvas.format() == QImage::Format_ARGB32
                             ? canvas
                             : canvas.convertToFormat(QImage::Format_ARGB32_Premultiplied);

    // Rows with the same runs as the row above extend the current band;
    // a band is written out as rectangles when a row differs. That gives
    // the banded, vertically merged form QRegion::setRects expects and
    // QRegion's own operations produce.
    std::vector<QRect> rects;
    std::vector<Run> band;
    std::vector<Run> row;
    int bandTop = 0;
    auto closeBand = [&](int bottom) {
        for (const Run& run : band)
            rects.emplace_back(run.left, bandTop, run.right - run.left, bottom - bandTop);
    };
    for (int y = 0; y < image.height(); ++y) {
        row.clear();
        findRuns(reinterpret_cast<const quint32*>(image.constScanLine(y)), image.width(), row);
        if (row == band)
            continue;
        closeBand(y);
        band.swap(row);
        bandTop = y;
    }
    closeBand(image.height());

    QRegion region;
    region.setRects(rects.data(), int(rects.size()));
    return region;
}

LayeredWindow::LayeredWindow(QWidget* owner)
    // Nothing is committed yet, so the window starts letting the mouse
    // through, like a fully transparent canvas.
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowTransparentForInput) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    if (owner)
        owner->installEventFilter(this);
}

void LayeredWindow::IniForm(const QRect& screen) {
    screen_ = screen;
    alpha_ = 255;
    setGeometry(screen);
}

void LayeredWindow::CreateGraphic() {
    canvas_ = newCanvas(width(), height(), kTransparent);
}

void LayeredWindow::DeleteGraphic() {
    canvas_ = QImage();
}

void LayeredWindow::RestoreGDIPlus() {
    if (canvas_.isNull())
        return;
    // Still shared with the committed picture: a new canvas costs one fill,
    // where clearing this one would first copy it whole.
    if (canvasIsCommitted())
        canvas_ = newCanvas(canvas_.width(), canvas_.height(), kTransparent);
    else
        ClearSurface(canvas_, kTransparent);
}

void LayeredWindow::UpdateGDIPlus(int alpha) {
    alpha_ = std::clamp(alpha, 0, 255);
    // A fade commits the same canvas again and again with a new alpha: its
    // region is already known.
    if (!canvasIsCommitted()) {
        committed_ = canvas_;
        input_ = opaqueRegion(committed_);
        applyInputRegion();
    }
    repaint();
}

bool LayeredWindow::canvasIsCommitted() const {
    // Any drawing on a canvas still shared with the committed picture
    // detaches it first, so the same pixels mean nothing was drawn since.
    return canvas_.constBits() == committed_.constBits();
}

void LayeredWindow::applyInputRegion() {
    // Qt gives no input-only shape, so the mask (the window's shape on X11)
    // is the input region. That costs nothing visible: outside it the canvas
    // is fully transparent anyway. An empty QRegion means "no mask" to Qt,
    // that is the whole window, so a fully transparent canvas turns the
    // window transparent for input instead. Of the two changes the one that
    // takes input away goes first, so the window never briefly takes the
    // mouse over its whole area.
    if (input_.isEmpty()) {
        setPassThrough(true);
        clearMask();
    } else {
        setMask(input_);
        setPassThrough(false);
    }
}

void LayeredWindow::setPassThrough(bool on) {
    Qt::WindowFlags flags = windowFlags();
    if (flags.testFlag(Qt::WindowTransparentForInput) == on)
        return;
    flags.setFlag(Qt::WindowTransparentForInput, on);
    // setWindowFlags would hide the window (it reparents); the flag goes
    // straight to the native window instead, and into the widget's own flags
    // for when the native window is made later.
    overrideWindowFlags(flags);
    if (QWindow* window = windowHandle())
        window->setFlag(Qt::WindowTransparentForInput, on);
}

void LayeredWindow::paintEvent(QPaintEvent* event) {
    const QRect area = event->rect();
    QPainter painter(this);
    // Source, not SourceOver: the window's pixels are the canvas's, scaled
    // by the constant alpha, over nothing.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (committed_.isNull() || alpha_ < 255 || !committed_.rect().contains(area))
        painter.fillRect(area, Qt::transparent);
    if (committed_.isNull() || alpha_ == 0)
        return;
    painter.setOpacity(alpha_ / 255.0);
    painter.drawImage(area.topLeft(), committed_, area);
}

void LayeredWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Qt's xcb backend gives a window that takes input an input shape of the
    // size it had at that moment, which the X server does not follow when the
    // window grows; going through pass-through sets it anew at the new size.
    QWindow* window = windowHandle();
    if (window && !windowFlags().testFlag(Qt::WindowTransparentForInput)) {
        window->setFlag(Qt::WindowTransparentForInput, true);
        window->setFlag(Qt::WindowTransparentForInput, false);
    }
}

bool LayeredWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        // The owner's raise has reached the window system when this event
        // comes; its mapping on show has not, so that raise waits for the
        // event loop.
        if (event->type() == QEvent::ZOrderChange)
            raiseAboveOwner();
        else if (event->type() == QEvent::Show)
            QMetaObject::invokeMethod(
                this, [this] { raiseAboveOwner(); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void LayeredWindow::raiseAboveOwner() {
    if (isVisible())
        raise();
}

} // namespace kivra::platform
