#pragma once

#include "Document.h"
#include "ResourceImages.h"

#include <QImage>
#include <QRect>
#include <QStringList>
#include <array>
#include <optional>

class QPainter;

namespace kivra::platform {
class PictureCache;
}

namespace kivra::studio {

// One entry of the z-order list: what was drawn, bottom first.
struct ZOrderEntry {
    int kind = 0;   // ObjectKind
    int number = 0; // slot of an image or text; 0 for the page itself
    bool operator==(const ZOrderEntry&) const = default;
};
inline constexpr int kZOrderSize = 129;
using ZOrderList = std::array<ZOrderEntry, kZOrderSize>;

// A rectangle as left, top, right, bottom in page pixels.
struct CircleRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const CircleRect&) const = default;
};
// 0: the photo in the middle of the first page; 1–8: the page icons around it.
using IconCircle = std::array<CircleRect, 9>;

// What drawing a page leaves behind for selection and the property list.
struct PageDrawing {
    ZOrderList zorder{};  // entry i describes captions[i]
    QStringList captions; // "Tab - …", "Image - …", "Text - …", "Profile ", "Slide Show"
    IconCircle circle{};  // filled on the first page only
};

// Picture placement modes beyond the page's own 0–3.
enum DrawMode {
    ObjectMode = 4,      // an image object in its stored rectangle
    PageIconPreview = 5, // (0, 0, 128, 128) on the page-icon preview
    BackgroundMode = 6,  // stretched over the page
    GivenRectMode = 7,   // in the rectangle passed in
    UserIconPreview = 8, // (0, 0, 128, 128) on the user-icon preview
};

// Where a page picture of `picture` size goes on a page of `page` size in
// mode 0–3, or nothing when the mode draws nothing (an unknown mode, or mode
// 1 or 2 for a picture that could not be decoded).
std::optional<QRect> pagePictureRect(int mode, QSize page, QSize picture);

// The caption under the photo on the first page: the name of the hovered
// page icon, or the person's first and last name.
QString firstPageCaption(const Document& doc, int hovered);

// The icon circle of the first page of a page of W × H pixels.
IconCircle computeIconCircle(int width, int height);

// Draws a picture file in `mode` on `surface` and, for modes 0–4, records
// the placement in the document: in page `page`'s record for 0–3, in image
// `image`'s record for 4. `given` is the rectangle of modes 4 and 7.
void DrawPicture(Document& doc, QPainter& surface, const QString& file, int mode, int page,
                 int image, const QRectF& given = {});

// Draws page `iTab` (0–8) of the document on a canvas already cleared to
// white, exactly as the editor shows it with icon `hovered` (0–8) under the
// mouse, and records the placements of the page's pictures in the
// document. Returns the z-order list and the property-list captions.
PageDrawing LoadByZorder(Document& doc, int iTab, QPainter& canvas, const ResourceImages& resources,
                         int hovered = 0);

// A page-sized canvas, cleared to white, with page `iTab` drawn on it; a
// null image for a page size no canvas can have.
QImage renderPage(Document& doc, int iTab, const ResourceImages& resources, int hovered = 0,
                  PageDrawing* drawing = nullptr);

// Draws one image object or text object the way every page shows it;
// pictures come from `pictures` when given (one use of the file is then
// released), else from their files.
void drawImageObject(QPainter& canvas, const ImageRecord& image,
                     const platform::PictureCache* pictures = nullptr);
void drawTextObject(QPainter& canvas, const TextRecord& text);

} // namespace kivra::studio
