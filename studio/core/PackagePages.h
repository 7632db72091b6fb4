#pragma once

#include "Document.h"
#include "ResourceImages.h"

#include <QImage>
#include <QRect>

namespace kivra::studio {

// Where the "HIRED" stamp goes on the last page of a package of W × H pixels.
QRect hiredStampRect(int pageWidth, int pageHeight);

// Page `k` (1–8) as the package shows it: white, the page picture where
// the last redraw of that page placed it, its image and text objects, and
// on page 8 (which repeats page 1) the stamp. A null image for a page size
// no canvas can have.
QImage renderPackagePage(const Document& doc, int k, const ResourceImages& resources);

} // namespace kivra::studio
