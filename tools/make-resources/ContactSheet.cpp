// A contact sheet of every picture, placed as the programs place them: over
// the default background and over white, the icons at the sizes the dock
// and the lists use, the ring around a photo, the buttons on their strip.
// Only for looking at; nothing ships it.
#include "Artwork.h"
#include "Canvas.h"

#include <QFont>
#include <QHash>
#include <stdexcept>
#include <string>

namespace kivra::art {

namespace {

// Each band splits this width into two 778-pixel halves, with a 4-pixel grey gap between them.
constexpr int kSheetWidth = 1560;
constexpr int kHalf = kSheetWidth / 2;

// Holds the pictures by name and paints bands down a tall sheet, with y_ as the next free row. The
// painter stays active from construction until finish(), which ends it and returns the result.
class Sheet {
public:
    Sheet(const QList<Picture>& pictures, const QImage& backdrop)
        : backdrop_(backdrop), image_(kSheetWidth, 2400, QImage::Format_RGB32) {
        for (const Picture& p : pictures)
            byName_.insert(p.name, p.image);
        // This grey shows through the gaps between the halves and between the bands.
        image_.fill(QColor(0x80, 0x80, 0x80));
        painter_.begin(&image_);
        smooth(painter_);
    }

    // An unknown name throws instead of yielding a null image, so a missing picture stops the
    // sheet with its name in the message.
    QImage operator[](const char* name) const {
        const auto found = byName_.constFind(name);
        if (found == byName_.constEnd())
            throw std::runtime_error(std::string("contact sheet: no picture ") + name);
        return *found;
    }

    // A band across the sheet, left half on the background photo, right
    // half on white; `draw` is called once for each half with its origin.
    template <typename Draw>
    void band(const QString& title, int height, Draw draw) {
        // The title sits in the 26 rows above the band, its baseline 18 rows down.
        label(QPoint(8, y_ + 18), title, Qt::white);
        y_ += 26;
        const QRect dark(0, y_, kHalf - 2, height);
        const QRect light(kHalf + 2, y_, kHalf - 2, height);
        painter_.save();
        painter_.setClipRect(dark);
        // The source rectangle keeps the band's aspect ratio: for a 130-row band, the top 1024 ×
        // 171 of the photo (1024 × 130 / 778, rounded down) fills the dark half without
        // stretching.
        painter_.drawImage(
            dark, backdrop_,
            QRect(0, 0, backdrop_.width(), backdrop_.width() * height / dark.width()));
        painter_.restore();
        painter_.fillRect(light, Qt::white);
        // Both halves get the same drawing, clipped to the half with the origin at its top left,
        // and receive its width for drawings that stretch across it.
        for (const QRect& half : {dark, light}) {
            painter_.save();
            painter_.setClipRect(half);
            painter_.translate(half.topLeft());
            draw(painter_, half.width());
            painter_.restore();
        }
        // The 6 rows left after each band form the grey gap.
        y_ += height + 6;
    }

    // White bold Arial with a black shadow, as the programs caption pages.
    void label(QPoint at, const QString& text, const QColor& colour = Qt::white, int px = 14) {
        caption(painter_, at, text, colour, px);
    }

    static void caption(QPainter& p, QPoint at, const QString& text, const QColor& colour,
                        int px = 14) {
        // The font is set on the painter passed in, so it stays set there after the call.
        QFont font("Arial");
        font.setBold(true);
        font.setPixelSize(px);
        p.setFont(font);
        p.setPen(Qt::black);
        // A black copy goes one pixel down and right, then the coloured text over it, so the
        // caption reads on any background.
        p.drawText(at + QPoint(1, 1), text);
        p.setPen(colour);
        p.drawText(at, text);
    }

    QImage finish() {
        painter_.end();
        // Crops away the unused rows below the last band.
        return image_.copy(0, 0, kSheetWidth, y_);
    }

private:
    QHash<QString, QImage> byName_;
    QImage backdrop_;
    QImage image_;
    QPainter painter_;
    int y_ = 0;
};

// The order the page icons are drawn in; the 128-pixel bands split it into the first four and the
// last four.
const char* const kPages[] = {"OVERVIEW", "AWARDS",    "EDUCATION", "EXPERIENCE",
                              "SKILLS",   "OBJECTIVE", "PERSONAL",  "FILMSTRIP"};

void drawScaled(QPainter& p, QPointF at, int size, const QImage& image) {
    p.drawImage(QRectF(at, QSizeF(size, size)), image);
}

} // namespace

QImage contactSheet(const QList<Picture>& pictures, const QImage& backdrop) {
    // Each band's lambda captures the sheet by reference so it can look up pictures while it
    // draws.
    Sheet sheet(pictures, backdrop);

    sheet.band("Page icons on their plates, 80 px (dock, captions as in the programs)", 130,
               [&](QPainter& p, int) {
                   // Eight icons at a 96-pixel pitch: the last ends at 14 + 7 × 96 + 80 = 766,
                   // inside the 778-pixel half; each is drawn over the plate, as in the dock.
                   for (int i = 0; i < 8; ++i) {
                       const QPointF at(14 + i * 96, 14);
                       drawScaled(p, at, 80, sheet["BACKGROUNDCOLOR"]);
                       drawScaled(p, at, 80, sheet[kPages[i]]);
                       // The caption's baseline is 22 rows below the bottom of the 80-pixel icon.
                       Sheet::caption(p, (at + QPointF(0, 102)).toPoint(), QString(kPages[i]),
                                      Qt::white, 10);
                   }
               });
    sheet.band("Page icons at 128 px", 150, [&](QPainter& p, int) {
        for (int i = 0; i < 4; ++i)
            drawScaled(p, QPointF(8 + i * 136, 10), 128, sheet[kPages[i]]);
    });
    sheet.band("Page icons at 128 px; the plate alone", 150, [&](QPainter& p, int) {
        for (int i = 4; i < 8; ++i)
            drawScaled(p, QPointF(8 + (i - 4) * 136, 10), 128, sheet[kPages[i]]);
        drawScaled(p, QPointF(570, 10), 128, sheet["BACKGROUNDCOLOR"]);
    });
    sheet.band("Page icons at 40 px (smallest in the dock) and 32 px (lists)", 110,
               [&](QPainter& p, int) {
                   for (int i = 0; i < 8; ++i) {
                       // Both sizes share a 56-pixel pitch, and the 32-pixel row starts 4 pixels
                       // further right so the centres line up (12 + 20 = 16 + 16 = 32).
                       drawScaled(p, QPointF(12 + i * 56, 10), 40, sheet[kPages[i]]);
                       drawScaled(p, QPointF(16 + i * 56, 62), 32, sheet[kPages[i]]);
                   }
               });
    sheet.band("Ring around a grey photo and around LOGO; LOGO at full size", 300,
               [&](QPainter& p, int) {
                   p.setPen(Qt::NoPen);
                   p.setBrush(QColor(0x90, 0x90, 0x90));
                   // The grey disc spans 18 to 146, a 128-pixel photo, and the ring is drawn 8
                   // pixels further out at 10; LOGO below repeats that offset (photo at 18, 170,
                   // ring at 10, 162).
                   p.drawEllipse(QPointF(82, 82), 64, 64);
                   p.drawImage(10, 10, sheet["BORDER"]);
                   drawScaled(p, QPointF(18, 170), 128, sheet["LOGO"]);
                   p.drawImage(10, 162, sheet["BORDER"]);
                   p.drawImage(180, 10, sheet["LOGO"]);
                   // The ring alone, to see its clear centre.
                   p.drawImage(480, 10, sheet["BORDER"]);
               });
    sheet.band("Control strip (BUTTONCOLOR stretched) with its buttons; window buttons", 170,
               [&](QPainter& p, int width) {
                   // The bar is stretched sideways to the half's width at its own 64-pixel height.
                   p.drawImage(QRect(0, 20, width, 64), sheet["BUTTONCOLOR"]);
                   const char* strip[] = {"REW", "START", "PAUSE", "STOP", "FWD", "EXIT"};
                   for (int i = 0; i < 6; ++i)
                       p.drawImage(140 + i * 72, 24, sheet[strip[i]]);
                   // The two window buttons are 42 pixels apart; with 36-pixel buttons the last
                   // ends 12 pixels from the right edge.
                   p.drawImage(width - 90, 100, sheet["MINSIZE"]);
                   p.drawImage(width - 48, 100, sheet["CANCEL"]);
                   // The same buttons straight on the photo or page.
                   for (int i = 0; i < 6; ++i)
                       p.drawImage(20 + i * 64, 100, sheet[strip[i]]);
               });
    sheet.band("BACKCOLOR220 and BACKCOLORDARK stretched, with text", 150,
               [&](QPainter& p, int width) {
                   p.drawImage(QRect(0, 10, width, 64), sheet["BACKCOLOR220"]);
                   // The baselines fall inside each 64-row bar: 48 in the bar starting at 10, and
                   // 120 in the one starting at 82.
                   Sheet::caption(p, QPoint(20, 48), "Light bar: caption text", Qt::black, 18);
                   p.drawImage(QRect(0, 82, width, 64), sheet["BACKCOLORDARK"]);
                   Sheet::caption(p, QPoint(20, 120), "Dark bar: caption text", Qt::white, 18);
               });
    sheet.band("HIRED stamp (studio)", 360, [&](QPainter& p, int) {
        p.drawImage(150, 8, sheet["HIRED"]);
        // The stamp is also drawn at 100 pixels, to judge it scaled down.
        drawScaled(p, QPointF(10, 240), 100, sheet["HIRED"]);
    });
    sheet.band("bakpic.jpg, scaled down (the left halves show its top left corner)", 400,
               [&](QPainter& p, int) {
                   // Half the photo's 1024 × 768 in each direction.
                   p.drawImage(QRect(10, 10, 512, 384), backdrop);
                   Sheet::caption(p, QPoint(40, 60), "Caption on the background", Qt::white, 28);
               });
    // Ends the painter and crops the sheet to the bands drawn.
    return sheet.finish();
}

} // namespace kivra::art
