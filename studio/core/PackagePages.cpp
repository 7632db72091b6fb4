/*
 * Draws a package page as an image. renderPackagePage paints, on white, a content page's own
 * picture, then its image objects and then its text objects, each in slot order. The slide-show
 * page reuses page 1, and stampLastPage then puts the stamp on it. packagePagePictures lists the
 * same pictures in the same order, with the size each is drawn at. hiredStampRect places the stamp
 * in the bottom-right corner.
 */
#include "PackagePages.h"

#include "PageRenderer.h"
#include "TextFields.h"
#include "platform/Canvas.h"
#include "platform/Rounding.h"

#include <QPainter>

namespace kivra::studio {

// The stamp is 30% of the page wide, keeps a 0.715 height ratio, and sits 30 px from the right
// edge and 10 px from the bottom. For example, 800 × 600 gives w = 240, h = nearest(171.6) = 172,
// and the rectangle (530, 418, 240, 172).
QRect hiredStampRect(int pageWidth, int pageHeight) {
    const int w = platform::nearest(pageWidth * 0.3);
    const int h = platform::nearest(w * 0.715);
    return {pageWidth - w - 30, pageHeight - h - 10, w, h};
}

std::vector<platform::PictureUse> packagePagePictures(const Document& doc, int k) {
    const int content = k == kSlideShowPage ? 1 : k;
    const auto use = [](const ImageRecord& r) {
        return platform::PictureUse(fieldText(r.file), QSize(r.width, r.height));
    };
    // The page picture is always listed first, even when it names no file. Slot 0 is skipped, as
    // in every loop here.
    std::vector<platform::PictureUse> uses{use(doc.pages[content].picture)};
    for (int i = 1; i < kImageSlots; ++i)
        if (doc.images[i].page == content)
            uses.push_back(use(doc.images[i]));
    return uses;
}

QImage renderPackagePage(const Document& doc, int k, const ResourceImages& resources,
                         const platform::PictureCache* pictures) {
    const int W = doc.settings.pageWidth;
    const int H = doc.settings.pageHeight;
    QImage canvas = platform::newCanvas(W, H, 0xFFFFFFFF);
    if (canvas.isNull())
        return {};
    QPainter painter(&canvas);
    platform::prepareSurface(painter);

    // The slide-show page carries the first content page.
    const int content = k == kSlideShowPage ? 1 : k;
    drawImageObject(painter, doc.pages[content].picture, pictures);
    for (int i = 1; i < kImageSlots; ++i)
        if (doc.images[i].page == content)
            drawImageObject(painter, doc.images[i], pictures);
    for (int t = 1; t < kTextSlots; ++t)
        if (doc.texts[t].page == content)
            drawTextObject(painter, doc.texts[t]);
    // Ends this painter before stampLastPage opens its own QPainter on the same image.
    painter.end();

    if (k == kSlideShowPage)
        stampLastPage(canvas, resources);
    return canvas;
}

void stampLastPage(QImage& page, const ResourceImages& resources) {
    QPainter painter(&page);
    platform::prepareSurface(painter);
    platform::drawImageStretched(painter, resources.image(ResourceImages::kHired),
                                 QRectF(hiredStampRect(page.width(), page.height())));
}

} // namespace kivra::studio
