/*
 * Works out and draws the editor's pages. layoutPage runs a LayoutBuilder that collects PageParts,
 * bottom first, and a PageDrawing with the z-order, the captions and the icon circle. paintPage
 * and paintParts then draw those parts, and LoadByZorder and renderPage do both steps in one call.
 * DrawingContext gets pictures from a PictureStore when one is given, and otherwise decodes each
 * file. pagePictureRect and computeIconCircle hold the geometry. recordPlacements is the only
 * function here that writes to a Document: it stores the placements that drawing computes.
 */
#include "PageRenderer.h"

#include "DefaultDocument.h"
#include "TextFields.h"
#include "platform/Canvas.h"
#include "platform/PictureCache.h"
#include "platform/PictureStore.h"
#include "platform/Rounding.h"
#include "platform/TextDrawing.h"

#include <QPainter>
#include <cmath>

namespace kivra::studio {

using platform::nearest;

QRectF storedRect(const ImageRecord& r) {
    return QRectF(double(r.left), double(r.top), double(r.width), double(r.height));
}

// Any nonzero shadow flag counts as on, not only kTrue. The shadow offset is always 1 pixel.
platform::TextStyle textStyleOf(const TextRecord& text) {
    platform::TextStyle style;
    style.fontName = fieldText(text.fontName);
    style.pointSize = text.fontSize;
    style.fontStyle = text.fontStyle;
    style.alignment = text.alignment;
    style.lineAlignment = text.verticalAlignment;
    style.colour = text.colour;
    style.shadow = text.shadow != kFalse;
    style.renderingHint = text.renderingHint;
    style.shadowOffset = 1;
    return style;
}

namespace {

// Where a page's own picture goes, and the picture decoded for that place.
struct PlacedPicture {
    std::optional<QRect> rect;
    QImage image;
};

// The natural size is read first, and the picture is decoded only at the size it is placed at. If
// the header gives a size but decoding fails, placement is redone as for 0 × 0. Mode 0 then still
// covers the page, mode 3 gives an empty rectangle at the origin, and modes 1 and 2 give none.
PlacedPicture placePagePicture(const DrawingContext& context, const QString& file, int mode,
                               QSize page) {
    const QSize natural = context.pictureSize(file);
    PlacedPicture placed{pagePictureRect(mode, page, natural), {}};
    if (placed.rect && !placed.rect->isEmpty())
        placed.image = context.picture(file, placed.rect->size());
    // A header that reads over pixels that do not: placed as a picture that
    // cannot be read at all, as it always has been.
    if (placed.image.isNull() && !natural.isEmpty())
        placed.rect = pagePictureRect(mode, page, QSize(0, 0));
    return placed;
}

// Builds one page: call exactly one of firstPage, slideShowPage or contentPage, then take(), which
// moves the layout out.
class LayoutBuilder {
public:
    LayoutBuilder(const Document& doc, const DrawingContext& context)
        : doc_(doc), context_(context), W_(doc.settings.pageWidth), H_(doc.settings.pageHeight) {}

    PageLayout take() { return std::move(layout_); }

    // Order matters. iconCircle fills circle[0], which the photo rectangle below reads. The parts
    // go in as backdrop, eight icons, caption, ring, then photo, so the photo lies on top.
    void firstPage(int hovered) {
        background();
        iconCircle();

        platform::TextStyle style;
        style.fontName = "Arial";
        style.pointSize = 12;
        style.fontStyle = Bold;
        style.alignment = 1;
        style.colour = 0xFFFFFFFF;
        style.shadow = true;
        style.renderingHint = platform::AntiAlias;
        text(firstPageCaption(doc_, hovered), QRectF(0, nearest(H_ / 2.0) + 80, W_, 24), style);

        // The 144-pixel ring is centred on the page. On 800 × 600 it sits at (328, 228), around
        // the 128-pixel photo at (336, 236).
        picture(context_.resources.image(ResourceImages::kRing),
                QRectF(nearest((double(W_) - 144) / 2), nearest((double(H_) - 144) / 2), 144, 144));
        const CircleRect& centre = layout_.drawing.circle[0];
        const QRectF photoRect(centre.left, centre.top, 128, 128);
        const QString photo = fieldText(doc_.personal.photoFile);
        picture(photo.isEmpty() ? context_.resources.image(ResourceImages::kDefaultPhoto)
                                : context_.picture(photo, QSize(128, 128)),
                photoRect);

        layout_.drawing.captions << "Profile ";
        layout_.drawing.zorder[0] = {TitlePageObject, 0};
    }

    void slideShowPage() {
        background();
        layout_.drawing.captions << "Slide Show";
        layout_.drawing.zorder[0] = {SlideShowObject, 0};
    }

    // A placement outside 0–3 leaves pagePicture empty and adds no part for the page's own
    // picture. Caption 0 ("Tab - …") matches zorder[0].
    void contentPage(int page) {
        const ImageRecord& own = doc_.pages[page].picture;
        // Only the four page modes: any other value (a damaged file) draws
        // nothing rather than a thumbnail or a backdrop.
        if (own.placement >= Fitness && own.placement <= Original) {
            PlacedPicture placed =
                placePagePicture(context_, fieldText(own.file), own.placement, {W_, H_});
            layout_.pagePicture = placed.rect;
            if (layout_.pagePicture)
                picture(std::move(placed.image), QRectF(*layout_.pagePicture));
        }
        layout_.drawing.captions << "Tab - " + storedFieldText(doc_.pages[page].name);
        layout_.drawing.zorder[0] = {PageObject, 0};

        // Images first, then texts, each in slot order: slot order is z-order.
        int n = 0;
        for (int i = 1; i < kImageSlots; ++i) {
            const ImageRecord& image = doc_.images[i];
            if (image.page != page)
                continue;
            picture(context_.picture(fieldText(image.file), QSize(image.width, image.height)),
                    storedRect(image));
            // picture() and text() each push exactly one part, so back() is the part just added. A
            // picture that fails to decode still adds a (null) part.
            layout_.parts.back().owner = {ImageObject, i};
            layout_.drawing.zorder[++n] = {ImageObject, i};
            layout_.drawing.captions << "Image - " + storedFieldText(image.name);
        }
        for (int t = 1; t < kTextSlots; ++t) {
            const TextRecord& record = doc_.texts[t];
            if (record.page != page)
                continue;
            text(storedFieldText(record.text),
                 QRectF(record.left, record.top, record.width, record.height), textStyleOf(record));
            layout_.parts.back().owner = {TextObject, t};
            layout_.drawing.zorder[++n] = {TextObject, t};
            layout_.drawing.captions << "Text - " + storedFieldText(record.name);
        }
    }

private:
    void picture(const QImage& image, const QRectF& rect) {
        PagePart part;
        part.rect = rect;
        part.picture = image;
        layout_.parts.push_back(std::move(part));
    }

    void text(const QString& text, const QRectF& rect, const platform::TextStyle& style) {
        PagePart part;
        part.rect = rect;
        part.isText = true;
        part.text = text;
        part.style = style;
        layout_.parts.push_back(std::move(part));
    }

    // The backdrop of the first page and of the slide-show page.
    void background() {
        const QString chosen = fieldText(doc_.settings.backgroundPicture);
        picture(context_.picture(chosen.isEmpty() ? defaultBackground(context_.applicationFolder)
                                                  : chosen,
                                 QSize(W_, H_)),
                QRectF(0, 0, W_, H_));
    }

    // Page i's icon is its own file decoded at 80 × 80, or built-in resource image i when no file
    // is named.
    void iconCircle() {
        IconCircle& circle = layout_.drawing.circle;
        circle = computeIconCircle(W_, H_);
        for (int i = 1; i <= 8; ++i) {
            const QString icon = fieldText(doc_.pages[i].iconFile);
            picture(icon.isEmpty() ? context_.resources.image(i)
                                   : context_.picture(icon, QSize(80, 80)),
                    QRectF(circle[i].left, circle[i].top, 80, 80));
        }
    }

    const Document& doc_;
    const DrawingContext& context_;
    const int W_;
    const int H_;
    PageLayout layout_;
};

} // namespace

QImage DrawingContext::picture(const QString& file, QSize drawn) const {
    if (pictures)
        return pictures->picture(file, drawn);
    return platform::loadImageFile(file, drawn);
}

// Without a store, the file header is tried first. Only when the header gives no valid size is the
// whole file decoded just to measure it.
QSize DrawingContext::pictureSize(const QString& file) const {
    if (pictures)
        return pictures->pictureSize(file);
    const QSize header = platform::imageFileSize(file);
    return header.isValid() ? header : platform::loadImageFile(file).size();
}

// Any hovered value outside 1–8, including 0, shows the person's name.
QString firstPageCaption(const Document& doc, int hovered) {
    if (hovered >= 1 && hovered <= 8)
        return fieldText(doc.pages[hovered].name);
    return fieldText(doc.personal.firstName) + ' ' + fieldText(doc.personal.lastName);
}

// Mode 0 ignores the picture and fills the page. Mode 3 puts the picture at the origin at its own
// size, even when that is larger than the page. Mode 2 centres a picture that fits, and anything
// that does not fit falls through to mode 1. Mode 1 scales to fit while keeping the aspect ratio.
// On 800 × 600, a 400 × 400 picture gives (100, 0, 600, 600), a 1600 × 600 picture gives (0, 150,
// 800, 300), and mode 2 with 200 × 100 gives (300, 250, 200, 100).
std::optional<QRect> pagePictureRect(int mode, QSize page, QSize picture) {
    const int W = page.width();
    const int H = page.height();
    const int w = picture.width();
    const int h = picture.height();
    switch (mode) {
    case Fitness:
        return QRect(0, 0, W, H);
    case Original:
        return QRect(0, 0, w, h);
    case Center:
        if (w > 0 && h > 0 && w <= W && h <= H)
            return QRect(nearest((double(W) - w) / 2), nearest((double(H) - h) / 2), w, h);
        [[fallthrough]];
    case FitnessCenter: {
        if (w <= 0 || h <= 0 || W <= 0 || H <= 0)
            return std::nullopt;
        const double R = double(W) / H;
        const double r = double(w) / h;
        int width = W;
        int height = H;
        // H / (1 / r) rather than H * r: the two can round differently, and
        // stored placements have always been computed this way.
        if (R > r)
            width = nearest(H / (1 / r));
        else if (R < r)
            height = nearest(W / r);
        return QRect(nearest((double(W) - width) / 2), nearest((double(H) - height) / 2), width,
                     height);
    }
    default:
        return std::nullopt;
    }
}

// Icon i sits at (i − 1) × 45° on a circle of radius 250 around the rounded centre. Icon 1 is to
// the right, and icon 3 is below, since y grows downward. On 800 × 600, icon 1 gets (610, 260,
// 690, 340) and circle[0] is (336, 236, 464, 364). Right and bottom are left + size, not
// inclusive.
IconCircle computeIconCircle(int width, int height) {
    IconCircle circle{};
    // The centre is rounded before the icons are placed around it.
    const int cx = nearest(width / 2.0);
    const int cy = nearest(height / 2.0);
    for (int i = 1; i <= 8; ++i) {
        // The icons have always been placed with this value of pi.
        const double a = (i - 1) * 45 * 3.1415926 / 180;
        const double x = 250 * std::cos(a) + cx;
        const double y = 250 * std::sin(a) + cy;
        const int left = nearest(x - 40);
        const int top = nearest(y - 40);
        circle[i] = {left, top, left + 80, top + 80};
    }
    const int left = nearest((double(width) - 128) / 2);
    const int top = nearest((double(height) - 128) / 2);
    circle[0] = {left, top, left + 128, top + 128};
    return circle;
}

// With a cache, each fetch is paired with exactly one release of the same file and size. Without
// one, the file is decoded again on every draw.
void drawImageObject(QPainter& canvas, const ImageRecord& image,
                     const platform::PictureCache* pictures) {
    const QString file = fieldText(image.file);
    const QSize drawn(image.width, image.height);
    if (!pictures) {
        platform::drawImageStretched(canvas, platform::loadImageFile(file, drawn),
                                     storedRect(image));
        return;
    }
    platform::drawImageStretched(canvas, pictures->picture(file, drawn), storedRect(image));
    pictures->release(file, drawn);
}

void drawTextObject(QPainter& canvas, const TextRecord& text) {
    platform::drawShadowedText(canvas, storedFieldText(text.text),
                               QRectF(text.left, text.top, text.width, text.height),
                               textStyleOf(text), platform::TextTrim::Trailing);
}

// iTab values outside 0–8 give an empty layout. hovered matters only on page 0.
PageLayout layoutPage(const Document& doc, int iTab, const DrawingContext& context, int hovered) {
    LayoutBuilder builder(doc, context);
    if (iTab >= 1 && iTab <= 7)
        builder.contentPage(iTab);
    else if (iTab == kSlideShowPage)
        builder.slideShowPage();
    else if (iTab == 0)
        builder.firstPage(hovered);
    return builder.take();
}

// rect is passed separately so a part being dragged can be drawn away from its stored place.
void paintPart(QPainter& canvas, const PagePart& part, const QRectF& rect) {
    if (part.isText)
        platform::drawShadowedText(canvas, part.text, rect, part.style,
                                   platform::TextTrim::Trailing);
    else
        platform::drawImageStretched(canvas, part.picture, rect);
}

// last is clamped to the number of parts, and first ≥ last draws nothing.
void paintParts(QPainter& canvas, const PageLayout& layout, std::size_t first, std::size_t last) {
    for (std::size_t i = first; i < last && i < layout.parts.size(); ++i)
        paintPart(canvas, layout.parts[i], layout.parts[i].rect);
}

void paintPage(QPainter& canvas, const PageLayout& layout) {
    paintParts(canvas, layout, 0, layout.parts.size());
}

PageDrawing LoadByZorder(const Document& doc, int iTab, QPainter& canvas,
                         const DrawingContext& context, int hovered) {
    PageLayout layout = layoutPage(doc, iTab, context, hovered);
    paintPage(canvas, layout);
    return std::move(layout.drawing);
}

// When drawing is null, the z-order and captions are computed and then discarded.
QImage renderPage(const Document& doc, int iTab, const DrawingContext& context, int hovered,
                  PageDrawing* drawing) {
    QImage canvas =
        platform::newCanvas(doc.settings.pageWidth, doc.settings.pageHeight, 0xFFFFFFFF);
    if (canvas.isNull())
        return {};
    QPainter painter(&canvas);
    platform::prepareSurface(painter);
    PageDrawing result = LoadByZorder(doc, iTab, painter, context, hovered);
    if (drawing)
        *drawing = std::move(result);
    return canvas;
}

// Objects on pages outside 1–7, including free slots, are left untouched.
void recordPlacements(Document& doc, const DrawingContext& context) {
    // Drawing the first page has always trimmed the icon files of the circle.
    for (int page = 1; page <= 8; ++page)
        doc.pages[page].iconFile.trimBlanks();
    for (int page = 1; page <= 7; ++page) {
        ImageRecord& own = doc.pages[page].picture;
        // The file name is trimmed before placement, so the trimmed name is what gets measured and
        // decoded.
        own.file.trimBlanks();
        if (own.placement < Fitness || own.placement > Original)
            continue;
        const QSize pageSize(doc.settings.pageWidth, doc.settings.pageHeight);
        // When no placement comes back (modes 1 and 2 with an undecodable picture), the record
        // keeps its previous page, mark and rectangle.
        if (const auto rect =
                placePagePicture(context, fieldText(own.file), own.placement, pageSize).rect) {
            own.page = page;
            own.isPagePicture = kTrue;
            own.left = rect->left();
            own.top = rect->top();
            own.width = rect->width();
            own.height = rect->height();
        }
    }
    for (int i = 1; i < kImageSlots; ++i) {
        ImageRecord& image = doc.images[i];
        if (image.page < 1 || image.page > 7)
            continue;
        image.file.trimBlanks();
        // Image objects keep their stored rectangles; only the mark and the mode are rewritten.
        image.isPagePicture = kFalse;
        image.placement = kObjectPlacement;
    }
    for (int t = 1; t < kTextSlots; ++t)
        if (doc.texts[t].page >= 1 && doc.texts[t].page <= 7)
            doc.texts[t].fontName.trimBlanks();
}

// The picture, or builtIn when no file is named, is stretched over the whole 128 × 128 preview, so
// the aspect ratio is not kept.
QImage iconPreview(const QString& file, const QImage& builtIn, const DrawingContext& context) {
    QImage preview = platform::newCanvas(128, 128, 0xFFFFFFFF);
    QPainter painter(&preview);
    platform::prepareSurface(painter);
    platform::drawImageStretched(painter,
                                 file.isEmpty() ? builtIn : context.picture(file, QSize(128, 128)),
                                 QRectF(0, 0, 128, 128));
    return preview;
}

} // namespace kivra::studio
