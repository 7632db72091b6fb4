/*
 * Checks the drawing helpers: canvases and their size limits, stretched and shrunk images, saving
 * chosen by file ending, and text drawn with or without a shadow. It also covers alignment,
 * trimming, rendering hints, captions, conversion to and from the stored colour order, and the
 * decode size limit. Most text checks draw onto a grey canvas and then measure where non-grey ink
 * lies, or count pixels of an exact colour. This lets results tolerate a few pixels of font
 * difference. Checks on exact colours set SingleBitPerPixel so that edges carry no blended pixels.
 */
#include "Pictures.h"
#include "TestFiles.h"
#include "platform/Canvas.h"
#include "platform/TextDrawing.h"
#include "platform/WindowsColour.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace kivra::platform;
using namespace kivra::test;

namespace {

// Background of the test canvases; any pixel that differs from it counts as ink.
constexpr QRgb kGrey = 0xFF808080;

// Fills a new canvas with kGrey, so ink and shadows are measured against a known, opaque
// background instead of transparency.
QImage greyCanvas(int w = 200, int h = 100) {
    QImage canvas = newCanvas(w, h);
    ClearSurface(canvas, kGrey);
    return canvas;
}

// Draws text into rect on a 200×100 grey canvas. prepareSurface runs before drawing, and
// painter.end() finishes painting before the image is returned.
QImage drawn(const QString& text, const TextStyle& style, TextTrim trim = TextTrim::Trailing,
             QRectF rect = QRectF(20, 20, 160, 60)) {
    QImage canvas = greyCanvas();
    QPainter painter(&canvas);
    prepareSurface(painter);
    drawShadowedText(painter, text, rect, style, trim);
    painter.end();
    return canvas;
}

// Counts pixels exactly equal to colour, alpha included, so blended edge pixels never match.
int countColour(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

// Bitwise CRC-32 as PNG chunks carry it: the register starts at all ones, each byte is folded in
// low bit first, and the result is inverted. 0u - (crc & 1) is all ones when the low bit is set
// and zero otherwise, which applies the XOR without a branch.
std::uint32_t crc32(const QByteArray& bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char c : bytes) {
        crc ^= std::uint8_t(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
    }
    return ~crc;
}

// Four bytes, most significant first, the order PNG uses for lengths, sizes and CRCs.
QByteArray bigEndian(std::uint32_t value) {
    return QByteArray(1, char(value >> 24)) + char(value >> 16) + char(value >> 8) + char(value);
}

// Data length, type, data, then the CRC over type and data only; the length is not part of the
// checksum.
QByteArray pngChunk(const QByteArray& type, const QByteArray& data) {
    return bigEndian(std::uint32_t(data.size())) + type + data + bigEndian(crc32(type + data));
}

// A well-formed black 8-bit grey PNG, a byte a pixel in the file's terms
// but four once converted for drawing.
QByteArray greyPng(int width, int height) {
    const QByteArray header =
        bigEndian(width) + bigEndian(height) + QByteArray("\x08\x00\x00\x00\x00", 5);
    // For 300×200 this is 200 × 301 = 60200 zero bytes. The qsizetype cast keeps the
    // multiplication in the wider type.
    const QByteArray rows(qsizetype(height) * (width + 1), '\0'); // filter byte 0, then pixels
    // Level 1 keeps compressing the largest rows quick; zero rows shrink to a small stream at any
    // level.
    const QByteArray zlib = qCompress(rows, 1).mid(4);            // without Qt's length prefix
    return QByteArray("\x89PNG\r\n\x1a\n") + pngChunk("IHDR", header) + pngChunk("IDAT", zlib) +
           pngChunk("IEND", {});
}

} // namespace

class TestGraphics : public QObject {
    Q_OBJECT

private slots:
    void canvasIsTransparentAt96Dpi();
    void stretchedDrawKeepsCorners();
    void saveImageFile_data();
    void saveImageFile();
    void shadowColour_data();
    void shadowColour();
    void shadowPasses_data();
    void shadowPasses();
    void pointsAreConvertedAt96Dpi();
    void alignmentAndClipping_data();
    void alignmentAndClipping();
    void blankTextDrawsNothing();
    void trimmingAndLineBreaks_data();
    void trimmingAndLineBreaks();
    void shadowLiesAtTheOffset();
    void selectableTextLooksTheSame_data();
    void selectableTextLooksTheSame();
    void renderingHints_data();
    void renderingHints();
    void captionIsWhiteOverBlack();
    void strongShrinkAverages();
    void windowsColours_data();
    void windowsColours();
    void canvasLimits_data();
    void canvasLimits();
    void decodeLimit_data();
    void decodeLimit();

private:
    // Folder for the saved images, removed with the test object.
    QTemporaryDir dir_;
};

// A new canvas starts fully transparent, with pixel value 0. A zero or negative width gives a null
// image.
void TestGraphics::canvasIsTransparentAt96Dpi() {
    const QImage canvas = newCanvas(30, 20);
    QCOMPARE(canvas.size(), QSize(30, 20));
    QCOMPARE(canvas.pixel(5, 5), 0u);
    QCOMPARE(canvas.logicalDpiY(), 96);
    QVERIFY(newCanvas(0, 20).isNull());
    QVERIFY(newCanvas(-5, 20).isNull());
}

void TestGraphics::stretchedDrawKeepsCorners() {
    QImage source(2, 2, QImage::Format_ARGB32);
    source.setPixel(0, 0, 0xFFFF0000);
    source.setPixel(1, 0, 0xFF00FF00);
    source.setPixel(0, 1, 0xFF0000FF);
    source.setPixel(1, 1, 0xFFFFFF00);
    // Scaling 2×2 to 100×60 gives each source pixel a quarter of the target. The checked points
    // lie two pixels in from each corner, far from the middle where neighbours blend.
    const QImage sized = MakeSizedImage(source, 100, 60);
    QCOMPARE(sized.size(), QSize(100, 60));
    QCOMPARE(sized.pixel(2, 2), 0xFFFF0000);
    QCOMPARE(sized.pixel(97, 2), 0xFF00FF00);
    QCOMPARE(sized.pixel(2, 57), 0xFF0000FF);
    QCOMPARE(sized.pixel(97, 57), 0xFFFFFF00);

    // Nothing is drawn outside the target, nor for an empty one.
    QImage canvas = greyCanvas();
    QPainter painter(&canvas);
    drawImageStretched(painter, source, QRectF(10, 10, 20, 20));
    drawImageStretched(painter, source, QRectF(50, 50, 0, 20));
    drawImageStretched(painter, source, QRectF(50, 50, -20, 20));
    painter.end();
    // Ink covering exactly the first target shows nothing spilled past it. It also shows that the
    // zero-width and negative-width targets drew nothing.
    QCOMPARE(inkBounds(canvas, kGrey), QRect(10, 10, 20, 20));
}

// The rows show the rule: only a jpg or png ending saves, in any letter case, after trailing
// blanks are trimmed. The blanks after "logo.png" are not part of the name written; "jpeg", "bmp"
// and no ending save nothing.
void TestGraphics::saveImageFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written"); // file expected on disk, empty for none
    QTest::addColumn<QByteArray>("format");

    QTest::newRow("jpg") << "page.jpg"
                         << "page.jpg" << QByteArray("jpeg");
    QTest::newRow("JPG in capitals") << "PAGE.JPG"
                                     << "PAGE.JPG" << QByteArray("jpeg");
    QTest::newRow("png") << "icon.png"
                         << "icon.png" << QByteArray("png");
    QTest::newRow("png then blanks") << "logo.png   "
                                     << "logo.png" << QByteArray("png");
    QTest::newRow("four-letter jpeg ending") << "page.jpeg"
                                             << "" << QByteArray();
    QTest::newRow("bmp") << "page.bmp"
                         << "" << QByteArray();
    QTest::newRow("no ending") << "page"
                               << "" << QByteArray();
}

void TestGraphics::saveImageFile() {
    QFETCH(QString, name);
    QFETCH(QString, written);
    QFETCH(QByteArray, format);

    const QImage image = greyCanvas(40, 30);
    const bool saved = SaveImageFile(image, dir_.filePath(name), 95);
    QCOMPARE(saved, !written.isEmpty());
    if (written.isEmpty()) {
        // Checks the name trimmed of blanks, the name the "png then blanks" row shows a save would
        // use.
        QVERIFY(!QFile::exists(dir_.filePath(name.trimmed())));
        return;
    }
    QImageReader reader(dir_.filePath(written));
    QCOMPARE(reader.format(), format);
    QCOMPARE(reader.size(), QSize(40, 30));
}

// Only opaque black gets a white shadow. Everything else gets black, including translucent black
// and a colour one unit off black.
void TestGraphics::shadowColour_data() {
    QTest::addColumn<quint32>("text");
    QTest::addColumn<quint32>("shadow");
    QTest::newRow("opaque black") << 0xFF000000u << 0xFFFFFFFFu;
    QTest::newRow("translucent black") << 0x80000000u << 0xFF000000u;
    QTest::newRow("nearly black") << 0xFF000001u << 0xFF000000u;
    QTest::newRow("white") << 0xFFFFFFFFu << 0xFF000000u;
    QTest::newRow("red") << 0xFFFF0000u << 0xFF000000u;
}

void TestGraphics::shadowColour() {
    QFETCH(quint32, text);
    QFETCH(quint32, shadow);
    QCOMPARE(kivra::platform::shadowColour(text), shadow);
}

void TestGraphics::shadowPasses_data() {
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<bool>("shadow");
    QTest::addColumn<quint32>("shadowPixel"); // a colour that only the shadow produces
    QTest::addColumn<bool>("expectShadow");
    QTest::newRow("red text, black shadow") << 0xFFFF0000u << true << 0xFF000000u << true;
    QTest::newRow("black text, white shadow") << 0xFF000000u << true << 0xFFFFFFFFu << true;
    QTest::newRow("red text, shadow off") << 0xFFFF0000u << false << 0xFF000000u << false;
}

// A shadow colour the text never uses must cover more than 20 pixels when the shadow is on, and no
// more than that when it is off. Over 50 pixels of the text colour prove the text itself was
// drawn.
void TestGraphics::shadowPasses() {
    QFETCH(quint32, colour);
    QFETCH(bool, shadow);
    QFETCH(quint32, shadowPixel);
    QFETCH(bool, expectShadow);

    TextStyle style;
    style.pointSize = 28;
    style.fontStyle = 1;
    style.colour = colour;
    style.shadow = shadow;
    style.shadowOffset = 2;
    style.renderingHint = SingleBitPerPixel; // crisp pixels: exact colours only
    const QImage image = drawn("HH", style);
    QVERIFY(countColour(image, colour) > 50);
    QCOMPARE(countColour(image, shadowPixel) > 20, expectShadow);
}

void TestGraphics::pointsAreConvertedAt96Dpi() {
    // The ink of a capital H at 12 pt (16 px) is about 11–12 px high in the
    // Arial-compatible face; 72 or 120 dpi would give 8–9 or 14–15.
    TextStyle style;
    style.colour = 0xFFFFFFFF;
    style.renderingHint = SingleBitPerPixel;
    const QRect small = inkBounds(drawn("H", style), kGrey);
    QVERIFY2(small.height() >= 10 && small.height() <= 13,
             qPrintable(QString::number(small.height())));
    style.pointSize = 24;
    const QRect large = inkBounds(drawn("H", style), kGrey);
    // 24 pt is twice 12 pt, so the ink height must double, within 2 px.
    QVERIFY(std::abs(large.height() - 2 * small.height()) <= 2);
}

// Alignment values 0, 1 and 2 mean left or top, centre, and right or bottom. The centre region
// spans x 60 to 140 and y 30 to 70, around the rectangle's middle at (100, 50).
void TestGraphics::alignmentAndClipping_data() {
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("lineAlignment");
    QTest::addColumn<QRect>(
        "region"); // where all the ink must lie, for a 160 × 60 rect at (20, 20)

    QTest::newRow("top left") << 0 << 0 << QRect(20, 20, 60, 30);
    QTest::newRow("centre") << 1 << 1 << QRect(60, 30, 80, 40);
    QTest::newRow("bottom right") << 2 << 2 << QRect(120, 50, 60, 30);
}

void TestGraphics::alignmentAndClipping() {
    QFETCH(int, alignment);
    QFETCH(int, lineAlignment);
    QFETCH(QRect, region);

    TextStyle style;
    style.alignment = alignment;
    style.lineAlignment = lineAlignment;
    style.colour = 0xFFFFFFFF;
    const QImage image = drawn("Ab", style);
    const QRect ink = inkBounds(image, kGrey);
    QVERIFY(!ink.isEmpty());
    QVERIFY2(region.contains(ink), qPrintable(QString("ink at %1,%2 %3x%4")
                                                  .arg(ink.x())
                                                  .arg(ink.y())
                                                  .arg(ink.width())
                                                  .arg(ink.height())));

    // A text too long for its rectangle wraps and is cut at the rectangle.
    style.pointSize = 20;
    const QImage crowded = drawn("many words that will never fit in this little box at all", style,
                                 TextTrim::Trailing, QRectF(20, 20, 100, 40));
    // The union equals the rectangle exactly when every ink pixel lies inside it.
    QCOMPARE(inkBounds(crowded, kGrey).united(QRect(20, 20, 100, 40)), QRect(20, 20, 100, 40));
}

void TestGraphics::selectableTextLooksTheSame_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("lineAlignment");
    QTest::addColumn<int>("fontStyle");
    QTest::addColumn<bool>("shadow");
    const QString paragraphs =
        "A first paragraph long enough to wrap onto a second line\r\n\r\nAnd a last one";
    QTest::newRow("top left, wrapped, blank line") << paragraphs << 14.0 << 0 << 0 << 0 << false;
    QTest::newRow("13 points, centred in the middle") << paragraphs << 13.0 << 1 << 1 << 0 << false;
    QTest::newRow("12 points, right at the bottom") << paragraphs << 12.0 << 2 << 2 << 0 << false;
    QTest::newRow("8 points") << paragraphs << 8.0 << 0 << 1 << 0 << false;
    QTest::newRow("bold italic with its shadow") << "Shadowed title" << 26.0 << 1 << 0 << 3 << true;
    QTest::newRow("underlined") << "Underlined words" << 14.0 << 0 << 0 << 4 << false;
    QTest::newRow("a word wider than the box")
        << "Supercalifragilisticexpialidocious" << 14.0 << 0 << 0 << 0 << false;
}

void TestGraphics::selectableTextLooksTheSame() {
    // The words a PDF keeps as text are laid out as a page draws them.
    QFETCH(QString, text);
    QFETCH(double, points);
    QFETCH(int, alignment);
    QFETCH(int, lineAlignment);
    QFETCH(int, fontStyle);
    QFETCH(bool, shadow);
    TextStyle style;
    style.pointSize = points;
    style.alignment = alignment;
    style.lineAlignment = lineAlignment;
    style.fontStyle = fontStyle;
    style.colour = 0xFF204080;
    style.shadow = shadow;
    const QRectF rect(20, 20, 260, 160);
    QImage pictures[2];
    // The same text goes onto identical canvases, index 0 through drawShadowedText and index 1
    // through drawSelectableText, with everything else equal.
    for (int selectable = 0; selectable < 2; ++selectable) {
        QImage canvas = greyCanvas(300, 200);
        QPainter painter(&canvas);
        prepareSurface(painter);
        if (selectable)
            drawSelectableText(painter, text, rect, style, TextTrim::Trailing);
        else
            drawShadowedText(painter, text, rect, style, TextTrim::Trailing);
        painter.end();
        pictures[selectable] = canvas;
    }
    const QRect drawnInk = inkBounds(pictures[0], kGrey);
    const QRect selectableInk = inkBounds(pictures[1], kGrey);
    QVERIFY(!drawnInk.isEmpty());
    // The ink bounds must agree within one pixel on every side.
    for (const auto& [a, b] : {std::pair(drawnInk.left(), selectableInk.left()),
                               std::pair(drawnInk.top(), selectableInk.top()),
                               std::pair(drawnInk.right(), selectableInk.right()),
                               std::pair(drawnInk.bottom(), selectableInk.bottom())})
        QVERIFY2(std::abs(a - b) <= 1,
                 qPrintable(QString("%1 against %2")
                                .arg(QDebug::toString(drawnInk), QDebug::toString(selectableInk))));
    // Pixel for pixel; only a shadow, filled as outlines, smooths its edges
    // apart from one drawn as glyphs.
    int apart = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            const QRgb p = pictures[0].pixel(x, y);
            const QRgb q = pictures[1].pixel(x, y);
            // A pixel counts as apart when its three channel differences add up to more than 96,
            // so small smoothing differences are ignored. With 4000 ink pixels, 40 may differ, or
            // 500 when a shadow is drawn.
            apart += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                         std::abs(qBlue(p) - qBlue(q)) >
                     96;
        }
    const int ink = inkIn(pictures[0], drawnInk, kGrey);
    QVERIFY2(apart <= ink / (shadow ? 8 : 100),
             qPrintable(QString("%1 of %2").arg(apart).arg(ink)));
}

// Blank text trimmed at both ends, empty text and a 0-point size must all leave the canvas
// untouched. With the shadow on, this holds for the shadow pass as well.
void TestGraphics::blankTextDrawsNothing() {
    TextStyle style;
    style.shadow = true;
    QCOMPARE(inkBounds(drawn("     ", style, TextTrim::BothEnds), kGrey), QRect());
    QCOMPARE(inkBounds(drawn("", style), kGrey), QRect());
    style.pointSize = 0;
    QCOMPARE(inkBounds(drawn("text", style), kGrey), QRect());
}

void TestGraphics::trimmingAndLineBreaks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("trim");
    QTest::addColumn<int>("inkLeftMin"); // where the ink may start, for a rect at x = 20
    QTest::addColumn<int>("inkLeftMax");
    QTest::addColumn<int>("lines");

    // The studio keeps leading blanks (they indent); the viewer drops them.
    QTest::newRow("studio keeps the indent")
        << "      H" << 0 << int(TextTrim::Trailing) << 35 << 70 << 1;
    QTest::newRow("viewer drops it") << "      H" << 0 << int(TextTrim::BothEnds) << 20 << 24 << 1;
    // Trailing blanks go in both: right-aligned text ends at the edge.
    QTest::newRow("trailing blanks, right aligned")
        << "H      " << 2 << int(TextTrim::Trailing) << 160 << 180 << 1;
    QTest::newRow("CR LF breaks the line")
        << "H\r\nH" << 0 << int(TextTrim::Trailing) << 20 << 24 << 2;
}

void TestGraphics::trimmingAndLineBreaks() {
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(int, trim);
    QFETCH(int, inkLeftMin);
    QFETCH(int, inkLeftMax);
    QFETCH(int, lines);

    TextStyle style;
    style.alignment = alignment;
    style.colour = 0xFFFFFFFF;
    style.renderingHint = SingleBitPerPixel;
    // The table keeps the trim as an int; the cast turns it back into TextTrim.
    const QRect ink = inkBounds(drawn(text, style, TextTrim(trim)), kGrey);
    QVERIFY2(ink.left() >= inkLeftMin && ink.left() <= inkLeftMax,
             qPrintable(QString::number(ink.left())));
    // One line of 12 pt text is 16 px high, a capital H about 12 px of it.
    QCOMPARE(ink.height() > 20, lines == 2);
}

void TestGraphics::shadowLiesAtTheOffset() {
    TextStyle style;
    style.pointSize = 28;
    style.colour = 0xFFFF0000;
    style.shadow = true;
    style.shadowOffset = 3;
    style.renderingHint = SingleBitPerPixel;
    QImage image = drawn("I", style);
    QRect text;
    QRect shadow;
    // Collects the bounds of pixels exactly red (text) and exactly black (shadow). QRect's |=
    // unites each pixel into the bounds.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == 0xFFFF0000)
                text |= QRect(x, y, 1, 1);
            else if (image.pixel(x, y) == 0xFF000000)
                shadow |= QRect(x, y, 1, 1);
        }
    // The shadow under the text itself is hidden by the last pass; what
    // shows is the part moved by the offset, down and to the right.
    QCOMPARE(shadow.bottomRight(), text.bottomRight() + QPoint(3, 3));
    // Both corners moved by (3, 3) means the visible shadow is the text's own shape, shifted.
    QCOMPARE(shadow.topLeft(), text.topLeft() + QPoint(3, 3));
}

void TestGraphics::renderingHints_data() {
    QTest::addColumn<int>("hint");
    QTest::addColumn<bool>("antialiased");
    QTest::newRow("0 system default") << 0 << true;
    QTest::newRow("1 single bit, grid fit") << 1 << false;
    QTest::newRow("2 single bit") << 2 << false;
    QTest::newRow("3 anti-alias, grid fit") << 3 << true;
    QTest::newRow("4 anti-alias") << 4 << true;
    QTest::newRow("5 ClearType, grid fit") << 5 << true;
}

void TestGraphics::renderingHints() {
    QFETCH(int, hint);
    QFETCH(bool, antialiased);
    TextStyle style;
    style.pointSize = 20;
    style.colour = 0xFFFFFFFF;
    style.renderingHint = hint;
    const QImage image = drawn("Sway", style);
    // Single-bit text holds only the background and the text colour.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    // More than two distinct colours means blended edge pixels, which only anti-aliased text
    // produces. Hints 1 and 2 must give just grey and white.
    QCOMPARE(colours.size() > 2, antialiased);
}

void TestGraphics::captionIsWhiteOverBlack() {
    QImage canvas = greyCanvas(300, 60);
    QPainter painter(&canvas);
    // The caption is drawn across x 0 to 300 starting at y 10. Its ink must contain both white and
    // black pixels.
    drawCaption(painter, "  Overview  ", 0, 10, 300);
    painter.end();
    const QRect ink = inkBounds(canvas, kGrey);
    QVERIFY(!ink.isEmpty());
    QVERIFY(std::abs(ink.center().x() - 150) <= 3); // centred across the width
    // The ink must start no higher than y 10 and end above y 46.
    QVERIFY(ink.top() >= 10 && ink.bottom() < 46);
    QVERIFY(countColour(canvas, 0xFFFFFFFF) > 20);
    QVERIFY(countColour(canvas, 0xFF000000) > 10);
}

void TestGraphics::strongShrinkAverages() {
    // One-pixel stripes shrunk 40 times must average to grey, not alias to
    // whichever stripes a filter happens to hit.
    QImage stripes(400, 400, QImage::Format_RGB32);
    for (int x = 0; x < 400; ++x)
        for (int y = 0; y < 400; ++y)
            stripes.setPixel(x, y, x % 2 ? 0xFFFFFFFF : 0xFF000000);
    const QImage small = MakeSizedImage(stripes, 10, 10);
    for (int x = 0; x < 10; ++x)
        QVERIFY2(std::abs(qRed(small.pixel(x, 5)) - 128) < 20,
                 qPrintable(QString::number(qRed(small.pixel(x, 5)))));
}

// A side may be at most 16384, and the area at most 4096 × 4096 = 16,777,216 pixels. 16384 × 100
// is within both limits. 4097 × 4096 is 4096 pixels over the area limit.
void TestGraphics::canvasLimits_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("made");
    QTest::newRow("page") << QSize(800, 600) << true;
    QTest::newRow("widest side") << QSize(16384, 100) << true;
    QTest::newRow("too wide") << QSize(16385, 100) << false;
    QTest::newRow("largest area") << QSize(4096, 4096) << true;
    QTest::newRow("too large") << QSize(4097, 4096) << false;
    QTest::newRow("empty") << QSize(0, 100) << false;
}

void TestGraphics::canvasLimits() {
    QFETCH(QSize, size);
    QFETCH(bool, made);
    // The third argument is the fill colour, checked at the first pixel when the canvas is made.
    const QImage canvas = newCanvas(size.width(), size.height(), 0xFFFFFFFF);
    QCOMPARE(!canvas.isNull(), made);
    if (made)
        QCOMPARE(canvas.pixel(0, 0), 0xFFFFFFFFu);
}

void TestGraphics::decodeLimit_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("decoded");
    QTest::newRow("small grey picture") << QSize(300, 200) << true;
    QTest::newRow("50-megapixel photo") << QSize(8000, 6000) << true;
    // 67 M pixels, of which the file says 67 MB of grey: 269 MB once 32-bit.
    QTest::newRow("beyond the limit") << QSize(8200, 8200) << false;
}

// The PNG is built in memory, so no large fixture file is needed. A decoded image must keep its
// size and show its zero grey samples as opaque black.
void TestGraphics::decodeLimit() {
    QFETCH(QSize, size);
    QFETCH(bool, decoded);
    const QByteArray png = greyPng(size.width(), size.height());
    const QImage image = loadImageBytes(
        std::span(reinterpret_cast<const std::uint8_t*>(png.constData()), std::size_t(png.size())));
    QCOMPARE(!image.isNull(), decoded);
    if (decoded) {
        QCOMPARE(image.size(), size);
        QCOMPARE(image.pixel(10, 10), 0xFF000000u);
    }
}

void TestGraphics::windowsColours_data() {
    QTest::addColumn<quint32>("stored"); // 0x00BBGGRR, as our files hold colours
    QTest::addColumn<QColor>("colour");
    QTest::newRow("red") << 0x000000FFu << QColor(255, 0, 0);
    QTest::newRow("green") << 0x0000FF00u << QColor(0, 255, 0);
    QTest::newRow("blue") << 0x00FF0000u << QColor(0, 0, 255);
    QTest::newRow("white") << 0x00FFFFFFu << QColor(255, 255, 255);
    // The stored value 0x00563412 holds red 0x12 in the low byte, green 0x34 and blue 0x56.
    QTest::newRow("mixed") << 0x00563412u << QColor(0x12, 0x34, 0x56);
}

void TestGraphics::windowsColours() {
    QFETCH(quint32, stored);
    QFETCH(QColor, colour);
    // The conversion must work both ways, so a colour read from a file and written back keeps its
    // stored value.
    QCOMPARE(fromWindowsColour(stored), colour);
    QCOMPARE(toWindowsColour(colour), stored);
    // The high byte means nothing to a colour and is never written.
    QCOMPARE(fromWindowsColour(stored | 0xFF000000u), colour);
}

QTEST_MAIN(TestGraphics)
#include "tst_graphics.moc"
