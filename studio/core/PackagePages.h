#pragma once

#include "Document.h"
#include "ResourceImages.h"
#include "platform/PictureCache.h"

#include <QImage>
#include <QRect>
#include <QStringList>

namespace kivra::platform {
class PictureCache;
}

namespace kivra::studio {

// Where the "HIRED" stamp goes on the last page of a package of W × H pixels.
QRect hiredStampRect(int pageWidth, int pageHeight);

// Page `k` (1–8) as the package shows it: white, the page picture where
// the last redraw of that page placed it, its image and text objects, and
// on page 8 (which repeats page 1) the stamp. Pictures come from `pictures`
// when given. A null image for a page size no canvas can have.
QImage renderPackagePage(const Document& doc, int k, const ResourceImages& resources,
                         const platform::PictureCache* pictures = nullptr);

// Turns a drawing of page 1 into the last page: stamps it.
void stampLastPage(QImage& page, const ResourceImages& resources);

// The pictures page `k` of a package draws, once per use, with the size
// each is drawn at.
std::vector<platform::PictureUse> packagePagePictures(const Document& doc, int k);

} // namespace kivra::studio
