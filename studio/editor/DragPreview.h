#pragma once

#include "studio/core/PageRenderer.h"

#include <QImage>
#include <QSize>

class QPainter;

namespace kivra::studio {

// The page while one object is dragged: what lies under the object and
// what lies over it, each drawn once when the drag starts, so that every
// step of the drag draws two finished layers and the one object instead of
// the whole page.
class DragPreview {
public:
    DragPreview() = default;
    // Splits page `layout` (of `page` size) around the part drawn for `owner`.
    DragPreview(const PageLayout& layout, ZOrderEntry owner, QSize page);

    bool isValid() const { return !below_.isNull(); }

    // Draws the page with the object at `rect` (page pixels).
    void paint(QPainter& painter, const QRectF& rect) const;

private:
    QImage below_;
    QImage above_; // transparent where nothing lies over the object
    PagePart part_;
    bool hasPart_ = false;
};

} // namespace kivra::studio
