#pragma once

#include "Document.h"
#include "ResourceImages.h"
#include "platform/TextDrawing.h"

#include <QImage>
#include <QRect>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class QPainter;

namespace kivra::platform {
class PictureCache;
class PictureStore;
} // namespace kivra::platform

namespace kivra::studio {

// One entry of the z-order list: what was drawn, bottom first.
struct ZOrderEntry {
    int kind = 0;   // ObjectKind
    int number = 0; // slot of an image or text; 0 for the page itself
    bool operator==(const ZOrderEntry&) const = default;
};
// The page itself and every object one page can hold: all 32 images and
// all 128 texts may lie on the same page, and each must stay selectable.
inline constexpr int kZOrderSize = 1 + (kImageSlots - 1) + (kTextSlots - 1);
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

// What drawing needs besides the document: the built-in pictures, the
// studio's folder (whose "Res/bakpic.jpg" is the backdrop when none is
// chosen), and where decoded pictures come from (each file is decoded
// anew when no store is given).
struct DrawingContext {
    const ResourceImages& resources;
    QString applicationFolder; // ends in "/"
    platform::PictureStore* pictures = nullptr;

    // The picture of `file` decoded for drawing `drawn` large (whole for an
    // invalid size); a null image when it cannot be decoded.
    QImage picture(const QString& file, QSize drawn = {}) const;
    // Its own pixel size, without decoding it where the header tells;
    // 0 × 0 when it cannot be read.
    QSize pictureSize(const QString& file) const;
};

// One thing drawn on a page, bottom first: a picture stretched into `rect`,
// or a text laid out in it.
struct PagePart {
    ZOrderEntry owner; // the object drawn, or (0, 0) for the page's own parts
    QRectF rect;
    QImage picture;
    bool isText = false;
    QString text;
    platform::TextStyle style;
};

// A page worked out but not drawn yet: what goes where, and what the
// editor lists and hit-tests.
struct PageLayout {
    PageDrawing drawing;
    std::vector<PagePart> parts;
    // Where a content page's own picture lies, as the project records it;
    // none when it draws nothing (no page mode, or mode 1 or 2 for a picture
    // that cannot be decoded).
    std::optional<QRect> pagePicture;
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

// Works out page `iTab` (0–8) as the editor shows it with icon `hovered`
// (0–8) under the mouse. Reads the document only.
PageLayout layoutPage(const Document& doc, int iTab, const DrawingContext& context,
                      int hovered = 0);

// Draws a worked-out page on a canvas already cleared to white.
void paintPage(QPainter& canvas, const PageLayout& layout);

// Draws parts [first, last) of a worked-out page (for layers under and
// over an object being dragged).
void paintParts(QPainter& canvas, const PageLayout& layout, std::size_t first, std::size_t last);

// Draws one part at `rect` instead of where the document puts it.
void paintPart(QPainter& canvas, const PagePart& part, const QRectF& rect);

// Draws page `iTab` on a canvas already cleared to white and returns the
// z-order list and the property-list captions.
PageDrawing LoadByZorder(const Document& doc, int iTab, QPainter& canvas,
                         const DrawingContext& context, int hovered = 0);

// A page-sized canvas, cleared to white, with page `iTab` drawn on it; a
// null image for a page size no canvas can have.
QImage renderPage(const Document& doc, int iTab, const DrawingContext& context, int hovered = 0,
                  PageDrawing* drawing = nullptr);

// Stores in the document what the package is drawn from and what drawing
// the pages has always left in the project: for pages 1 to 7 the page
// picture's placement (page, mark, mode, rectangle) and each image's mark,
// page and mode 4; file and font names trimmed. Run before saving and
// before generating; drawing itself never changes the document.
void recordPlacements(Document& doc, const DrawingContext& context);

// A 128 × 128 preview on white: the file, or `builtIn` when no file is named.
QImage iconPreview(const QString& file, const QImage& builtIn, const DrawingContext& context);

// An object's rectangle as stored; in floating point, since a damaged file
// may hold any values.
QRectF storedRect(const ImageRecord& record);

// How a text object's words look.
platform::TextStyle textStyleOf(const TextRecord& text);

// Draws one image object or text object the way every page shows it;
// pictures come from `pictures` when given (one use of the file is then
// released), else from their files.
void drawImageObject(QPainter& canvas, const ImageRecord& image,
                     const platform::PictureCache* pictures = nullptr);
void drawTextObject(QPainter& canvas, const TextRecord& text);

} // namespace kivra::studio
