#include "FrameGeometry.h"

#include <algorithm>
#include <limits>

namespace kivra::studio {

namespace {

// Sums of stored values and mouse distances may pass 32 bits: work wide,
// store saturated.
struct WideRect {
    std::int64_t left, top, width, height;
};

std::int32_t saturated(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

FrameRect limited(WideRect r, QSize page) {
    const std::int64_t W = page.width();
    const std::int64_t H = page.height();
    // The order matters: a frame wider than the page ends at the left edge.
    if (r.left + r.width > W)
        r.left = W - r.width;
    if (r.top + r.height > H)
        r.top = H - r.height;
    r.width = std::max<std::int64_t>(r.width, kHandleSize);
    r.height = std::max<std::int64_t>(r.height, kHandleSize);
    r.left = std::max<std::int64_t>(r.left, 0);
    r.top = std::max<std::int64_t>(r.top, 0);
    return {saturated(r.left), saturated(r.top), saturated(r.width), saturated(r.height)};
}

// One axis of a resize: the near edge moves when `nearEdge`, the far edge
// when `farEdge`; the near edge never passes the far one.
void resizeAxis(bool nearEdge, bool farEdge, std::int64_t start, std::int64_t size,
                std::int64_t delta, std::int64_t& outStart, std::int64_t& outSize) {
    outStart = start;
    outSize = size;
    if (nearEdge) {
        if (delta + kHandleSize <= size) {
            outStart = start + delta;
            outSize = size - delta;
        } else {
            outStart = start + size - kHandleSize;
            outSize = kHandleSize;
        }
    } else if (farEdge) {
        outSize = size + delta;
    }
}

// Keeps a resized axis on the page: the far edge stops at the page's edge,
// a near edge dragged past 0 stops there with the far edge where it was.
void keepAxisOnPage(std::int64_t start, std::int64_t size, std::int64_t page, std::int64_t& s,
                    std::int64_t& n) {
    if (s >= 0 && s + n > page)
        n = page - start;
    if (s < 0) {
        s = 0;
        n = size + start;
    }
}

} // namespace

FrameRect MoveAdd(FrameRect frame, QSize page) {
    return limited({frame.left, frame.top, frame.width, frame.height}, page);
}

std::array<QRectF, 8> handleRects(const FrameRect& f) {
    const double X = f.left;
    const double Y = f.top;
    const double W = f.width;
    const double H = f.height;
    const double s = kHandleSize;
    const double midX = X + (W - s) / 2;
    const double midY = Y + (H - s) / 2;
    const double right = X + W - s;
    const double bottom = Y + H - s;
    return {QRectF(X, Y, s, s),        QRectF(X, midY, s, s),      QRectF(X, bottom, s, s),
            QRectF(midX, Y, s, s),     QRectF(midX, bottom, s, s), QRectF(right, Y, s, s),
            QRectF(right, midY, s, s), QRectF(right, bottom, s, s)};
}

int handleAt(const FrameRect& frame, QPointF p) {
    const auto handles = handleRects(frame);
    for (int k = 7; k >= 0; --k) {
        const QRectF& r = handles[k];
        if (p.x() >= r.left() && p.x() < r.right() && p.y() >= r.top() && p.y() < r.bottom())
            return k;
    }
    return -1;
}

bool frameContains(const FrameRect& f, QPointF p) {
    return f.left <= p.x() && p.x() <= double(f.left) + f.width && f.top <= p.y() &&
           p.y() <= double(f.top) + f.height;
}

FrameRect movedFrame(const FrameRect& start, QPoint delta, QSize page) {
    return limited({std::int64_t(start.left) + delta.x(), std::int64_t(start.top) + delta.y(),
                    start.width, start.height},
                   page);
}

FrameRect resizedFrame(int handle, const FrameRect& start, QPoint delta, QSize page) {
    const bool leftEdge = handle == 0 || handle == 1 || handle == 2;
    const bool rightEdge = handle == 5 || handle == 6 || handle == 7;
    const bool topEdge = handle == 0 || handle == 3 || handle == 5;
    const bool bottomEdge = handle == 2 || handle == 4 || handle == 7;
    WideRect r{};
    resizeAxis(leftEdge, rightEdge, start.left, start.width, delta.x(), r.left, r.width);
    resizeAxis(topEdge, bottomEdge, start.top, start.height, delta.y(), r.top, r.height);
    keepAxisOnPage(start.left, start.width, page.width(), r.left, r.width);
    keepAxisOnPage(start.top, start.height, page.height(), r.top, r.height);
    return limited(r, page);
}

std::optional<std::int32_t> parsePosition(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace kivra::studio
