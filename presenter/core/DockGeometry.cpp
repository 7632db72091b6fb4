/*
 * Draws the dock and the window-button strip onto a canvas and answers which dock icon or button
 * lies under the pointer. Every position comes from a ViewerLayout's dock items or fly-out frames,
 * and every picture from an ImageTable already filled at the slots used here. Each draw function
 * makes its own CanvasPainter and draws in order, so later pictures cover earlier ones.
 * windowButtonRect and windowButtonAt both measure from the right screen edge with the same 70 and
 * 36 pixel offsets.
 */
#include "DockGeometry.h"

#include "ImageTable.h"
#include "ViewerLayout.h"
#include "platform/Rounding.h"

namespace kivra::presenter {

namespace {

// Image-table slots the dock draws from.
constexpr int kNormalSlot = 5;   // 80 px icons and tiles
constexpr int kEnlargedSlot = 6; // 96 px
constexpr int kCentreSlot = 7;   // 128 px: an icon shown in the centre
constexpr int kRingSlot = 1;     // 144 px
constexpr int kPhotoSlot = 8;    // 128 px: the centre picture

// The window buttons: 32 px at rest, 36 px enlarged.
constexpr int kButtonSlot = 8;
constexpr int kEnlargedButtonSlot = 7;

// Dock items are indexed by ImageIndex value, so CentrePicture (0) and the page icons 1–8 share
// one array; i must be a valid index into layout.dock.
const DockItem& item(const ViewerLayout& layout, int i) {
    return layout.dock[std::size_t(i)];
}

bool isIcon(int i) {
    return i >= FirstPageIcon && i <= 8;
}

// The tile goes down first and the icon over it, both from the same slot, so they are the same
// size and share one corner.
void drawIcon(CanvasPainter& painter, const ImageTable& images, int icon, int slot, int x, int y) {
    painter.drawPicture(images.at(IconTile, slot), x, y);
    painter.drawPicture(images.at(icon, slot), x, y);
}

// A title is written across the whole width, centred under the centre item.
void drawTitle(CanvasPainter& painter, const ViewerLayout& layout, const Text& title) {
    const DockItem& centre = item(layout, CentrePicture);
    // The caption box is layout.width wide and starts half that width left of labelX, so its
    // middle falls on labelX; with labelX 400 and width 1024 it starts at −112.
    painter.drawCaption(title, platform::nearest(centre.labelX - layout.width / 2.0), centre.labelY,
                        layout.width);
}

} // namespace

int dockItemAt(const ViewerLayout& layout, int x, int y) {
    // Icons are scanned in dock order, so where squares overlap the lower index wins.
    for (int i = FirstPageIcon; i <= 8; ++i) {
        const DockItem& icon = item(layout, i);
        if (icon.left <= x && x < icon.left + icon.size && icon.top < y && y < icon.top + icon.size)
            return i;
    }
    return kNoDockItem;
}

Rect windowButtonRect(int screenWidth, int button, bool enlarged) {
    // This is the distance of the button's left edge from the right screen edge: minimise starts
    // at W − 70, close at W − 36.
    const int right = button == MinimiseWindowButton ? 70 : 36;
    // The enlarged square is 4 px larger and moved 2 px left and up, keeping the same centre; with
    // W 1024, minimise is (954, 2, 32, 32) at rest and (952, 0, 36, 36) enlarged.
    return enlarged ? Rect(screenWidth - right - 2, 0, 36, 36)
                    : Rect(screenWidth - right, 2, 32, 32);
}

int windowButtonAt(int screenWidth, int x, int y, int current) {
    if (screenWidth - 70 < x && x < screenWidth - 36 && y < 36)
        return MinimiseWindowButton;
    // A pointer exactly at x = W − 36 passes neither test and keeps current.
    if (x > screenWidth - 36 && y < 36)
        return CloseWindowButton;
    return current;
}

bool keepsWindowButtonHighlight(int screenWidth, int x, int y) {
    return x >= screenWidth - 70 && y < 37;
}

void drawDockNormal(Picture& canvas, const ImageTable& images, const ViewerLayout& layout,
                    const DockTitles& titles) {
    CanvasPainter painter(canvas);
    for (int i = FirstPageIcon; i <= 8; ++i)
        drawIcon(painter, images, i, kNormalSlot, item(layout, i).left, item(layout, i).top);
    const DockItem& centre = item(layout, CentrePicture);
    // The ring goes down before the photo, so the round-cut photo sits on top inside it.
    painter.drawPicture(images.at(Ring, kRingSlot), centre.hoverLeft, centre.hoverTop);
    painter.drawPicture(images.at(CentrePicture, kPhotoSlot), centre.left, centre.top);
    drawTitle(painter, layout, titles[0]);
}

void drawDockAction(Picture& canvas, const ImageTable& images, const ViewerLayout& layout,
                    const DockTitles& titles, int hovered) {
    CanvasPainter painter(canvas);
    // The hovered icon is skipped here and drawn enlarged last; when hovered is no icon, every
    // icon is drawn and the function then returns.
    for (int i = FirstPageIcon; i <= 8; ++i)
        if (i != hovered)
            drawIcon(painter, images, i, kNormalSlot, item(layout, i).left, item(layout, i).top);
    if (!isIcon(hovered))
        return;
    // The enlarged icon last, so that nothing covers its larger square.
    const DockItem& icon = item(layout, hovered);
    drawIcon(painter, images, hovered, kEnlargedSlot, icon.hoverLeft, icon.hoverTop);
    const DockItem& centre = item(layout, CentrePicture);
    // The hovered icon's slot 7 picture takes the centre in place of the photo, and the ring is
    // not drawn in this state.
    painter.drawPicture(images.at(hovered, kCentreSlot), centre.left, centre.top);
    // The title follows the icon's index, so icon 8 gets the slide show's title.
    drawTitle(painter, layout, titles[std::size_t(hovered)]);
}

void drawDockFrame(Picture& canvas, const ImageTable& images, const ViewerLayout& layout,
                   int frame) {
    // The early return comes before the painter is made, so the canvas is left untouched.
    if (frame < 1 || frame > 5)
        return;
    CanvasPainter painter(canvas);
    // Frame f draws from slot f: its icons are 40, 50, 60, 70 and 80 px.
    for (int i = FirstPageIcon; i <= 8; ++i) {
        // Places come from the frame's own table rather than the dock items, and no tile is drawn
        // under these icons.
        const DockFrame& place = layout.frames[std::size_t(frame)][std::size_t(i)];
        painter.drawPicture(images.at(i, frame), place.left, place.top);
    }
}

void drawWindowButtons(Picture& canvas, const ImageTable& images, int screenWidth, int selected) {
    CanvasPainter painter(canvas);
    for (int button : {MinimiseWindowButton, CloseWindowButton}) {
        // A selected value other than the two buttons, such as NoWindowButton, leaves both buttons
        // at rest.
        const bool enlarged = button == selected;
        const Rect place = windowButtonRect(screenWidth, button, enlarged);
        // WindowButton values (1, 2) differ from the image indexes (11, 12), so each button is
        // mapped to its picture here.
        const int index = button == MinimiseWindowButton ? MinimiseButton : CloseButton;
        painter.drawPicture(images.at(index, enlarged ? kEnlargedButtonSlot : kButtonSlot),
                            place.left(), place.top());
    }
}

} // namespace kivra::presenter
