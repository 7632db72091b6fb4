#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace kivra::studio {

// An object's rectangle in page pixels, as its record holds it.
struct FrameRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const FrameRect&) const = default;

    QRectF toRectF() const { return QRectF(left, top, width, height); }
};

// The rectangle of record `r` (an ImageRecord or a TextRecord).
template <class Record>
FrameRect frameOf(const Record& r) {
    return {r.left, r.top, r.width, r.height};
}
template <class Record>
void setFrame(Record& r, const FrameRect& f) {
    r.left = f.left;
    r.top = f.top;
    r.width = f.width;
    r.height = f.height;
}

// The side of the eight handles, and so the smallest a frame can be.
inline constexpr int kHandleSize = 7;

// Limits `frame` to a page of `page` size (MoveAdd): pushed back inside
// from the right and bottom, grown to at least a handle's size, then
// pushed inside from the left and top. A frame larger than the page keeps
// its size and lies at the left or top edge.
FrameRect MoveAdd(FrameRect frame, QSize page);

// The eight handles of `frame`: corners and edge middles, numbered down
// the left edge (0–2), the middles of the top and bottom (3, 4), then down
// the right edge (5–7). Middle positions keep their halves.
std::array<QRectF, 8> handleRects(const FrameRect& frame);

// The handle under `point`, the one drawn last first; -1 for none.
int handleAt(const FrameRect& frame, QPointF point);

// Whether `point` lies on the frame (edges included).
bool frameContains(const FrameRect& frame, QPointF point);

// The frame moved by `delta` from `start`, limited to the page.
FrameRect movedFrame(const FrameRect& start, QPoint delta, QSize page);

// The frame resized by dragging handle `handle` by `delta` from `start`:
// the opposite edge stays, no edge passes it (7 pixels the least), and the
// frame stays on the page.
FrameRect resizedFrame(int handle, const FrameRect& start, QPoint delta, QSize page);

// A typed position or size: a whole number that fits 32 bits, blanks
// around it allowed; nothing for anything else.
std::optional<std::int32_t> parsePosition(const QString& text);

} // namespace kivra::studio
