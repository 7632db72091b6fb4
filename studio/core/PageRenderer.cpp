#include "PageRenderer.h"

#include "TextFields.h"
#include "platform/Canvas.h"
#include "platform/PictureCache.h"
#include "platform/Rounding.h"
#include "platform/TextDrawing.h"

#include <QPainter>
#include <cmath>

namespace kivra::studio {

using platform::nearest;

namespace {

QSize pageSize(const Document& doc) {
    return {doc.settings.pageWidth, doc.settings.pageHeight};
}

void drawFileInto(QPainter& surface, const QImage& picture, const QRectF& rect) {
    platform::drawImageStretched(surface, picture, rect);
}

// An object's rectangle as stored; in floating point, since a damaged file
// may hold any values.
QRectF storedRect(const ImageRecord& r) {
    return QRectF(double(r.left), double(r.top), double(r.width), double(r.height));
}

// The backdrop of the first page and of the slide-show page.
void drawBackground(Document& doc, QPainter& canvas) {
    const QString chosen = fieldText(doc.settings.backgroundPicture);
    const QString file =
        chosen.isEmpty() ? doc.editor.applicationFolder + "Res/bakpic.jpg" : chosen;
    DrawPicture(doc, canvas, file, BackgroundMode, 0, 0);
}

void GetCircle(Document& doc, QPainter& canvas, const ResourceImages& resources,
               IconCircle& circle) {
    circle = computeIconCircle(doc.settings.pageWidth, doc.settings.pageHeight);
    for (int i = 1; i <= 8; ++i) {
        doc.pages[i].iconFile.trimBlanks();
        const QString icon = fieldText(doc.pages[i].iconFile);
        const QRectF rect(circle[i].left, circle[i].top, 80, 80);
        if (icon.isEmpty())
            drawFileInto(canvas, resources.image(i), rect);
        else
            DrawPicture(doc, canvas, icon, GivenRectMode, 0, 0, rect);
    }
}

void drawFirstPage(Document& doc, QPainter& canvas, const ResourceImages& resources, int hovered,
                   PageDrawing& drawing) {
    const int W = doc.settings.pageWidth;
    const int H = doc.settings.pageHeight;
    drawBackground(doc, canvas);
    GetCircle(doc, canvas, resources, drawing.circle);

    const QString caption = firstPageCaption(doc, hovered);
    platform::TextStyle style;
    style.fontName = "Arial";
    style.pointSize = 12;
    style.fontStyle = Bold;
    style.alignment = 1;
    style.colour = 0xFFFFFFFF;
    style.shadow = true;
    style.renderingHint = platform::AntiAlias;
    platform::drawShadowedText(canvas, caption, QRectF(0, nearest(H / 2.0) + 80, W, 24), style,
                               platform::TextTrim::Trailing);

    drawFileInto(canvas, resources.image(ResourceImages::kRing),
                 QRectF(nearest((double(W) - 144) / 2), nearest((double(H) - 144) / 2), 144, 144));
    const CircleRect& centre = drawing.circle[0];
    const QRectF photoRect(centre.left, centre.top, 128, 128);
    const QString photo = fieldText(doc.personal.photoFile);
    if (photo.isEmpty())
        drawFileInto(canvas, resources.image(ResourceImages::kDefaultPhoto), photoRect);
    else
        DrawPicture(doc, canvas, photo, GivenRectMode, 0, 0, photoRect);

    drawing.captions << "Profile ";
    drawing.zorder[0] = {TitlePageObject, 0};
}

void drawContentPage(Document& doc, int page, QPainter& canvas, PageDrawing& drawing) {
    ImageRecord& picture = doc.pages[page].picture;
    picture.file.trimBlanks();
    // Only the four page modes: any other value (a damaged file) draws
    // nothing rather than a thumbnail or a backdrop.
    if (picture.placement >= Fitness && picture.placement <= Original)
        DrawPicture(doc, canvas, fieldText(picture.file), picture.placement, page, 0);
    drawing.captions << "Tab - " + storedFieldText(doc.pages[page].name);
    drawing.zorder[0] = {PageObject, 0};

    // Images first, then texts, each in slot order: slot order is z-order.
    int n = 0;
    for (int i = 1; i < kImageSlots; ++i) {
        ImageRecord& image = doc.images[i];
        if (image.page != page)
            continue;
        image.file.trimBlanks();
        DrawPicture(doc, canvas, fieldText(image.file), ObjectMode, page, i, storedRect(image));
        // A page can hold more objects than the list has room for; those
        // past its end are drawn but cannot be picked from the list.
        if (++n < kZOrderSize) {
            drawing.zorder[n] = {ImageObject, i};
            drawing.captions << "Image - " + storedFieldText(image.name);
        }
    }
    for (int t = 1; t < kTextSlots; ++t) {
        TextRecord& text = doc.texts[t];
        if (text.page != page)
            continue;
        text.fontName.trimBlanks();
        drawTextObject(canvas, text);
        if (++n < kZOrderSize) {
            drawing.zorder[n] = {TextObject, t};
            drawing.captions << "Text - " + storedFieldText(text.name);
        }
    }
}

} // namespace

QString firstPageCaption(const Document& doc, int hovered) {
    if (hovered >= 1 && hovered <= 8)
        return fieldText(doc.pages[hovered].name);
    return fieldText(doc.personal.firstName) + ' ' + fieldText(doc.personal.lastName);
}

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

void DrawPicture(Document& doc, QPainter& surface, const QString& file, int mode, int page,
                 int image, const QRectF& given) {
    const QImage picture = platform::loadImageFile(file);
    const QSize pageSz = pageSize(doc);

    if (mode >= Fitness && mode <= Original) {
        const auto rect = pagePictureRect(mode, pageSz, picture.size());
        if (!rect)
            return;
        drawFileInto(surface, picture, QRectF(*rect));
        if (page < 0 || page >= kPageCount)
            return;
        ImageRecord& record = doc.pages[page].picture;
        record.page = page;
        record.isPagePicture = kTrue;
        record.placement = mode;
        record.left = rect->left();
        record.top = rect->top();
        record.width = rect->width();
        record.height = rect->height();
        return;
    }
    switch (mode) {
    case ObjectMode:
        drawFileInto(surface, picture, given);
        if (image >= 1 && image < kImageSlots) {
            ImageRecord& record = doc.images[image];
            record.isPagePicture = kFalse;
            record.page = page;
            record.placement = kObjectPlacement;
        }
        return;
    case PageIconPreview:
    case UserIconPreview:
        drawFileInto(surface, picture, QRectF(0, 0, 128, 128));
        return;
    case BackgroundMode:
        drawFileInto(surface, picture, QRectF(QPointF(0, 0), QSizeF(pageSz)));
        return;
    case GivenRectMode:
        drawFileInto(surface, picture, given);
        return;
    default:
        return;
    }
}

void drawImageObject(QPainter& canvas, const ImageRecord& image,
                     const platform::PictureCache* pictures) {
    const QString file = fieldText(image.file);
    if (!pictures) {
        drawFileInto(canvas, platform::loadImageFile(file), storedRect(image));
        return;
    }
    drawFileInto(canvas, pictures->picture(file), storedRect(image));
    pictures->release(file);
}

void drawTextObject(QPainter& canvas, const TextRecord& text) {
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
    platform::drawShadowedText(canvas, storedFieldText(text.text),
                               QRectF(text.left, text.top, text.width, text.height), style,
                               platform::TextTrim::Trailing);
}

PageDrawing LoadByZorder(Document& doc, int iTab, QPainter& canvas, const ResourceImages& resources,
                         int hovered) {
    PageDrawing drawing;
    if (iTab >= 1 && iTab <= 7) {
        drawContentPage(doc, iTab, canvas, drawing);
    } else if (iTab == kSlideShowPage) {
        drawBackground(doc, canvas);
        drawing.captions << "Slide Show";
        drawing.zorder[0] = {SlideShowObject, 0};
    } else if (iTab == 0) {
        drawFirstPage(doc, canvas, resources, hovered, drawing);
    }
    return drawing;
}

QImage renderPage(Document& doc, int iTab, const ResourceImages& resources, int hovered,
                  PageDrawing* drawing) {
    QImage canvas =
        platform::newCanvas(doc.settings.pageWidth, doc.settings.pageHeight, 0xFFFFFFFF);
    if (canvas.isNull())
        return {};
    QPainter painter(&canvas);
    platform::prepareSurface(painter);
    PageDrawing result = LoadByZorder(doc, iTab, painter, resources, hovered);
    if (drawing)
        *drawing = std::move(result);
    return canvas;
}

} // namespace kivra::studio
