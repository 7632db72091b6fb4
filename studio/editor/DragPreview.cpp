/*
 * Splits a page layout into a layer below the dragged object and a layer above it, each painted
 * once. Painting then draws those two layers with the object between them at its current frame.
 */
#include "DragPreview.h"

#include "platform/Canvas.h"

#include <QPainter>

namespace kivra::studio {

DragPreview::DragPreview(const PageLayout& layout, ZOrderEntry owner, QSize page) {
    std::size_t index = layout.parts.size();
    // The loop does not break, so the last part owned by `owner` is the one chosen. If no part
    // matches, index stays at parts.size().
    for (std::size_t i = 0; i < layout.parts.size(); ++i)
        if (layout.parts[i].owner == owner)
            index = i;
    // The lower layer starts opaque white and the upper layer starts fully transparent, so only
    // what is painted over the object covers it.
    below_ = platform::newCanvas(page.width(), page.height(), 0xFFFFFFFF);
    above_ = platform::newCanvas(page.width(), page.height(), 0x00000000);
    // If either canvas cannot be made, below_ is cleared so that isValid reports false.
    if (below_.isNull() || above_.isNull()) {
        below_ = {};
        return;
    }
    {
        QPainter p(&below_);
        platform::prepareSurface(p);
        // The parts before the object go onto the lower layer. When no part matched, the whole
        // page goes there and the upper layer stays empty.
        paintParts(p, layout, 0, index);
    }
    if (index < layout.parts.size()) {
        part_ = layout.parts[index];
        hasPart_ = true;
        QPainter p(&above_);
        platform::prepareSurface(p);
        // The parts after the object go onto the upper layer.
        paintParts(p, layout, index + 1, layout.parts.size());
    }
}

void DragPreview::paint(QPainter& painter, const QRectF& rect) const {
    painter.drawImage(QPointF(0, 0), below_);
    if (hasPart_) {
        painter.save();
        platform::prepareSurface(painter);
        // The object is drawn at the drag's rectangle rather than at the place stored in its
        // record. Save and restore keep the surface setup from leaking into the caller's painter.
        paintPart(painter, part_, rect);
        painter.restore();
    }
    painter.drawImage(QPointF(0, 0), above_);
}

} // namespace kivra::studio
