/*
 * Hit tests for the editor's mouse handling: which object lies under a point on a page, and which
 * icon on the first page's circle the mouse is over.
 */
#include "HitTest.h"

#include "FrameGeometry.h"

namespace kivra::studio {

namespace {

template <class Slots>
int topmostAt(const Slots& records, int page, QPointF p) {
    // Scans from the highest slot down to 1, so the object drawn on top wins. Slot 0 is never
    // tested, and 0 serves as "no hit".
    for (int slot = static_cast<int>(records.size()) - 1; slot >= 1; --slot) {
        if (records[slot].page == page && frameContains(frameOf(records[slot]), p))
            return slot;
    }
    return 0;
}

} // namespace

ZOrderEntry SelectByMouse(const Document& doc, int page, QPointF point) {
    if (page < 1 || page > 7)
        return {};
    if (const int text = topmostAt(doc.texts, page, point))
        return {TextObject, text};
    if (const int image = topmostAt(doc.images, page, point))
        return {ImageObject, image};
    return {};
}

int hoveredIcon(const IconCircle& circle, QPointF p) {
    for (int i = 0; i < static_cast<int>(circle.size()); ++i) {
        const CircleRect& r = circle[i];
        // Strict comparisons, so a point exactly on an icon's edge counts as outside it.
        if (r.left < p.x() && p.x() < r.right && r.top < p.y() && p.y() < r.bottom)
            return i;
    }
    return 0;
}

} // namespace kivra::studio
