#pragma once

#include "studio/core/PageRenderer.h"

#include <QPointF>

namespace kivra::studio {

// The object under `point` on page `page` (1–7): texts before images, and
// within each kind the highest slot (drawn last, lying on top) first; edges
// count as inside. Entry (0, 0), the page itself, when nothing is hit or on
// any other page.
ZOrderEntry SelectByMouse(const Document& doc, int page, QPointF point);

// The icon of the first page's circle strictly inside which `point` lies:
// 1–8 for a page icon, 0 for the photo in the middle or none.
int hoveredIcon(const IconCircle& circle, QPointF point);

} // namespace kivra::studio
