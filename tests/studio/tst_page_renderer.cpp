/*
 * Checks the page renderer on small documents built in the test: the helpers that place a page
 * picture and the icon circle, the captions and z-order list a render fills in, and the pixels of
 * the rendered image. Each test builds a fresh document with newDocument and createObject and
 * writes solid pictures into a temporary folder that lasts for the whole run. It renders one page
 * through a shared drawing context that has no built-in pictures, then inspects the returned image
 * or the PageDrawing it passed in. Tests that check stored rectangles call recordPlacements after
 * rendering, because these tests expect rendering alone to leave the records as they were.
 */
#include "NewDocument.h"
#include "Pictures.h"
#include "TestFiles.h"
#include "studio/core/PageRenderer.h"
#include "studio/core/TextFields.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace kivra::studio;
using namespace kivra::test;

namespace {

// Opaque colours in ARGB form, compared directly against what QImage::pixel returns.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kGreen = 0xFF00FF00;

// Pads a caption with trailing blanks to a fixed width: padded("logo", 32) is "logo" followed by
// 28 blanks. leftJustified does not truncate longer text, because its truncate argument defaults
// to false.
QString padded(const QString& text, int width) {
    return text.leftJustified(width, ' ');
}

} // namespace

class TestPageRenderer : public QObject {
    Q_OBJECT

private slots:
    // Every picture the tests write goes into dir_, so if the folder could not be made, each later
    // test would fail for an unrelated reason.
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void pagePictureRect_data();
    void pagePictureRect();
    void iconCircle_data();
    void iconCircle();
    void firstPageCaption_data();
    void firstPageCaption();
    void zOrderAndCaptions();
    void specialPages();
    void placementsAreRecorded_data();
    void placementsAreRecorded();
    void objectsDrawnInOrder();
    void zOrderListHoldsEveryObject();
    void unknownPagePlacementDrawsNothing();
    void backgroundAndPhoto();

private:
    // Writes a w x h picture of one colour into the temporary folder and returns its path, ready
    // to be stored in a file field.
    QString picture(const QString& name, int w, int h, QRgb colour) {
        const QString path = dir_.filePath(name);
        writeSolidPicture(path, w, h, colour);
        return path;
    }
    // By default the folder and its contents are removed when the test object is destroyed.
    QTemporaryDir dir_;
    ResourceImages none_; // no built-in pictures: only what a test places shows
    // Declared after none_ so that it is built from an already constructed resource set. The path
    // is the install folder in which the renderer looks for default files, as backgroundAndPhoto
    // shows by building a second context with another path.
    DrawingContext context_{none_, "/opt/kivra/"};
};

// All rows use an 800 x 600 page. In mode 1 a 1000 x 500 picture scales by min(800/1000, 600/500)
// = 0.8 to 800 x 400 and is centred at top (600 - 400) / 2 = 100. Mode 2 gives the same fit when
// the picture is larger than the page.
void TestPageRenderer::pagePictureRect_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("expected"); // null: nothing drawn, nothing stored

    const QSize p400(400, 300);
    const QSize p1000(1000, 500);
    QTest::newRow("400x300 fitness") << 0 << p400 << QRect(0, 0, 800, 600);
    QTest::newRow("400x300 fitness & center, same ratio") << 1 << p400 << QRect(0, 0, 800, 600);
    QTest::newRow("400x300 center") << 2 << p400 << QRect(200, 150, 400, 300);
    QTest::newRow("400x300 original") << 3 << p400 << QRect(0, 0, 400, 300);
    QTest::newRow("1000x500 fitness & center") << 1 << p1000 << QRect(0, 100, 800, 400);
    QTest::newRow("1000x500 center, too big") << 2 << p1000 << QRect(0, 100, 800, 400);
    QTest::newRow("1000x500 original") << 3 << p1000 << QRect(0, 0, 1000, 500);
    // A scale of min(800/300, 600/600) = 1 keeps the picture at 300 x 600, centred at left (800 -
    // 300) / 2 = 250.
    QTest::newRow("tall picture") << 1 << QSize(300, 600) << QRect(250, 0, 300, 600);
    // 200 x 800/333 = 480.48 rounds to a height of 480, so top is (600 - 480) / 2 = 60.
    QTest::newRow("width rounded") << 1 << QSize(333, 200) << QRect(0, 60, 800, 480);
    // Centring 401 x 301 gives offsets of 199.5 and 149.5, which round to the even 200 and 150.
    // Centring 403 x 303 gives 198.5 and 148.5, which round to 198 and 148.
    QTest::newRow("half to even, down") << 2 << QSize(401, 301) << QRect(200, 150, 401, 301);
    QTest::newRow("half to even, up") << 2 << QSize(403, 303) << QRect(198, 148, 403, 303);
    // Mode 0 fills the page even with no picture size. Mode 3 returns an empty rect that is still
    // present. Modes 1 and 2, and any unknown mode, return nothing.
    QTest::newRow("undecodable, fitness") << 0 << QSize() << QRect(0, 0, 800, 600);
    QTest::newRow("undecodable, original") << 3 << QSize(0, 0) << QRect(0, 0, 0, 0);
    QTest::newRow("undecodable, fitness & center") << 1 << QSize(0, 0) << QRect();
    QTest::newRow("undecodable, center") << 2 << QSize(0, 0) << QRect();
    QTest::newRow("unknown mode") << 9 << p400 << QRect();
}

void TestPageRenderer::pagePictureRect() {
    QFETCH(int, mode);
    QFETCH(QSize, picture);
    QFETCH(QRect, expected);
    // The fitness row with an invalid QSize is passed as 0 x 0, so the function always receives a
    // concrete size.
    const auto rect = kivra::studio::pagePictureRect(mode, QSize(800, 600),
                                                     picture.isValid() ? picture : QSize(0, 0));
    // QRect(0, 0, 0, 0) is null in Qt just as QRect() is, so the mode == 3 term is what lets the
    // original-mode row expect an empty rect that is present.
    QCOMPARE(rect.has_value(), !expected.isNull() || mode == 3);
    if (rect)
        QCOMPARE(*rect, expected);
}

// The expected rects put the 128 x 128 photo at the page centre: 400 - 64 = 336 and 300 - 64 =
// 236. The 80 x 80 icons have centres 250 from the page centre, 45 degrees apart, clockwise from
// the right. Icon 2 is therefore centred at 400 + 250·cos45 ≈ 577, which gives a left edge of 537.
void TestPageRenderer::iconCircle_data() {
    QTest::addColumn<QSize>("page");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("rect"); // left, top, width, height

    const QSize page(800, 600);
    QTest::newRow("photo") << page << 0 << QRect(336, 236, 128, 128);
    QTest::newRow("icon 1, right") << page << 1 << QRect(610, 260, 80, 80);
    QTest::newRow("icon 2, lower right") << page << 2 << QRect(537, 437, 80, 80);
    QTest::newRow("icon 3, below") << page << 3 << QRect(360, 510, 80, 80);
    QTest::newRow("icon 5, left") << page << 5 << QRect(110, 260, 80, 80);
    QTest::newRow("icon 7, above") << page << 7 << QRect(360, 10, 80, 80);
    // Odd sizes: the centre 400.5 and 300.5 go to the even neighbours.
    QTest::newRow("odd page, photo") << QSize(801, 601) << 0 << QRect(336, 236, 128, 128);
    // 400.5 rounds to 400, so an odd page gives the same icon rects as the 800 x 600 page.
    QTest::newRow("odd page, icon 1") << QSize(801, 601) << 1 << QRect(610, 260, 80, 80);
}

void TestPageRenderer::iconCircle() {
    QFETCH(QSize, page);
    QFETCH(int, index);
    QFETCH(QRect, rect);
    // The icon-circle helper returns the rect for every slot at once. Subtracting left from right
    // gives the width, so right and bottom are exclusive edges here.
    const CircleRect c = computeIconCircle(page.width(), page.height())[index];
    QCOMPARE(QRect(c.left, c.top, c.right - c.left, c.bottom - c.top), rect);
}

// Index 0 and indexes past the slide show fall back to the owner's name from the new document.
// Index 8 is the slide show itself.
void TestPageRenderer::firstPageCaption_data() {
    QTest::addColumn<int>("hovered");
    QTest::addColumn<QString>("caption");
    QTest::newRow("over no icon") << 0 << "Ostrelin Veltrix";
    QTest::newRow("over icon 3") << 3 << "Education";
    QTest::newRow("over the slide show") << 8 << "Slide Show";
    QTest::newRow("out of range") << 9 << "Ostrelin Veltrix";
}

void TestPageRenderer::firstPageCaption() {
    QFETCH(int, hovered);
    QFETCH(QString, caption);
    QCOMPARE(kivra::studio::firstPageCaption(newDocument(), hovered), caption);
}

void TestPageRenderer::zOrderAndCaptions() {
    Document doc = newDocument();
    for (int i = 0; i < 3; ++i)
        createObject(doc, ImageObject, i == 1 ? 3 : 2); // images 1, 3 on page 2; 2 on page 3
    for (int i = 0; i < 5; ++i)
        createObject(doc, TextObject, i % 2 ? 2 : 4); // texts 2, 4 on page 2
    setFieldText(doc.images[3].name, "logo");

    PageDrawing drawing;
    // Passing a PageDrawing makes renderPage fill in captions and the z-order list. The page's own
    // tab comes first, then images, then texts, each group in slot order.
    renderPage(doc, 2, context_, 0, &drawing);
    // Each caption is a kind prefix plus the object's name padded to 32. The renamed image shows
    // its new name in place of its default one.
    QCOMPARE(drawing.captions,
             (QStringList{"Tab - " + padded("Awards", 32), "Image - " + padded("image 1", 32),
                          "Image - " + padded("logo", 32), "Text - " + padded("text 2", 32),
                          "Text - " + padded("text 4", 32)}));
    // Value-initialised so the slots after the five set below keep their defaults, because the
    // compare checks the whole fixed-size list.
    ZOrderList expected{};
    expected[0] = {PageObject, 0};
    expected[1] = {ImageObject, 1};
    expected[2] = {ImageObject, 3};
    expected[3] = {TextObject, 2};
    expected[4] = {TextObject, 4};
    QCOMPARE(drawing.zorder, expected);
}

// Page 0 and page 8 each list one object of their own kind instead of a page tab. The title page
// also records the icon circle for the 800 x 600 page.
void TestPageRenderer::specialPages() {
    Document doc = newDocument();
    createObject(doc, TextObject, 1);
    PageDrawing first;
    renderPage(doc, 0, context_, 0, &first);
    // The caption is compared exactly, including its trailing blank.
    QCOMPARE(first.captions, QStringList{"Profile "});
    QCOMPARE(first.zorder[0], (ZOrderEntry{TitlePageObject, 0}));
    QCOMPARE(first.zorder[1], ZOrderEntry{});
    QCOMPARE(first.circle, computeIconCircle(800, 600));

    PageDrawing show;
    renderPage(doc, 8, context_, 0, &show);
    QCOMPARE(show.captions, QStringList{"Slide Show"});
    QCOMPARE(show.zorder[0], (ZOrderEntry{SlideShowObject, 0}));
}

// The starting rect 5, 6, 7, 8 acts as a marker: a row that expects it back means recordPlacements
// left the record alone. A 1600 x 1200 picture fits the 800 x 600 page exactly at scale 0.5.
void TestPageRenderer::placementsAreRecorded_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("picture"); // none, small (400 x 300), large (1600 x 1200), broken
    QTest::addColumn<QRect>("stored");
    QTest::newRow("new page, no picture") << 0 << "none" << QRect(0, 0, 800, 600);
    QTest::newRow("center") << 2 << "small" << QRect(200, 150, 400, 300);
    QTest::newRow("original") << 3 << "small" << QRect(0, 0, 400, 300);
    QTest::newRow("original, no picture") << 3 << "none" << QRect(0, 0, 0, 0);
    QTest::newRow("fitness & center, no picture keeps the old rect")
        << 1 << "none" << QRect(5, 6, 7, 8);
    // Larger than the page: decoded at a reduced size, placed by its own.
    QTest::newRow("fitness & center, large") << 1 << "large" << QRect(0, 0, 800, 600);
    QTest::newRow("center, too large to centre") << 2 << "large" << QRect(0, 0, 800, 600);
    QTest::newRow("original, large") << 3 << "large" << QRect(0, 0, 1600, 1200);
    // A header that tells a size over pixels that cannot be decoded.
    QTest::newRow("fitness & center, unreadable pixels keep the old rect")
        << 1 << "broken" << QRect(5, 6, 7, 8);
    QTest::newRow("original, unreadable pixels") << 3 << "broken" << QRect(0, 0, 0, 0);
}

void TestPageRenderer::placementsAreRecorded() {
    QFETCH(int, mode);
    QFETCH(QString, picture);
    QFETCH(QRect, stored);

    Document doc = newDocument();
    ImageRecord& record = doc.pages[4].picture;
    // Only "small" and "large" write a real picture. "none" keeps the file field that newDocument
    // gave it, and "broken" writes its own file below.
    const bool withPicture = picture == "small" || picture == "large";
    if (withPicture)
        setFieldText(record.file, this->picture("office.png", picture == "small" ? 400 : 1600,
                                                picture == "small" ? 300 : 1200, kRed));
    if (picture == "broken") {
        // Cut inside the pixels: the size reads, nothing decodes.
        const QString path = this->picture("cut.png", 400, 300, kRed);
        // indexOf finds the first image-data chunk. Keeping its four type bytes and four more
        // keeps the header, which holds the size, whole.
        QByteArray bytes = kivra::test::readFile(path);
        bytes.truncate(bytes.indexOf("IDAT") + 8); // cut inside the pixels
        QVERIFY(kivra::test::writeFile(path, bytes));
        setFieldText(record.file, path);
    }
    record.placement = mode;
    record.left = 5;
    record.top = 6;
    record.width = 7;
    record.height = 8;

    // The page is rendered first; recordPlacements then writes the rect, the page number and the
    // page-picture flag back into the record.
    const QImage page = renderPage(doc, 4, context_);
    recordPlacements(doc, context_);
    QCOMPARE(QRect(record.left, record.top, record.width, record.height), stored);
    // Whenever the marker rect was replaced, the record must also name page 4 and carry the
    // page-picture flag. Otherwise both stay at their cleared values.
    const bool recorded = stored != QRect(5, 6, 7, 8);
    QCOMPARE(record.page, recorded ? 4 : 0);
    QCOMPARE(record.isPagePicture, recorded ? kTrue : kFalse);
    // The stored rect is clipped to the page before its centre is sampled. For the 1600 x 1200
    // original this samples the centre of 0, 0, 800, 600.
    if (withPicture)
        QCOMPARE(page.pixel(stored.intersected(page.rect()).center()), kRed);
    else
        QCOMPARE(page.pixel(400, 300), kWhite);
}

void TestPageRenderer::objectsDrawnInOrder() {
    Document doc = newDocument();
    // Text 1 lies over image 2, which lies over image 1: slot order is z-order.
    createObject(doc, ImageObject, 5);
    createObject(doc, ImageObject, 5);
    createObject(doc, TextObject, 5);
    // A generic lambda, so the same helper positions both image and text records, which share
    // these four fields.
    auto place = [](auto& record, int l, int t, int w, int h) {
        record.left = l;
        record.top = t;
        record.width = w;
        record.height = h;
    };
    // The two image createObject calls took slots 1 and 2. The 10 x 10 pictures are placed at 100
    // x 100, so a red pixel at 120, 120 shows that the picture is stretched to its rect.
    setFieldText(doc.images[1].file, picture("red.png", 10, 10, kRed));
    place(doc.images[1], 100, 100, 100, 100);
    setFieldText(doc.images[2].file, picture("blue.png", 10, 10, kBlue));
    place(doc.images[2], 150, 150, 100, 100);
    setFieldText(doc.texts[1].text, "HHH");
    doc.texts[1].fontStyle = Bold;
    doc.texts[1].colour = kGreen;
    doc.texts[1].shadow = kFalse;
    doc.texts[1].fontSize = 40;
    doc.texts[1].renderingHint = 2;
    place(doc.texts[1], 160, 160, 300, 100);

    const QImage page = renderPage(doc, 5, context_);
    QCOMPARE(page.pixel(120, 120), kRed);
    // 240, 240 lies inside image 2 and outside image 1.
    QCOMPARE(page.pixel(240, 240), kBlue);
    int green = 0; // the text's ink over the blue image
    for (int y = 160; y < 250; ++y)
        for (int x = 160; x < 250; ++x)
            green += page.pixel(x, y) == kGreen;
    // Over 100 green pixels in this square means the text was drawn after the blue image, and so
    // lies above it.
    QVERIFY(green > 100);
    // Outside every object the page stays white, because none_ supplies no built-in background.
    QCOMPARE(page.pixel(90, 90), kWhite);
    // Placement starts as Original, and only recordPlacements rewrites it to the object marker,
    // with the page-picture flag cleared.
    QCOMPARE(doc.images[2].placement, std::int32_t(Original)); // drawing changes nothing
    recordPlacements(doc, context_);
    QCOMPARE(doc.images[2].placement, kObjectPlacement);
    QCOMPARE(doc.images[2].isPagePicture, kFalse);
}

void TestPageRenderer::backgroundAndPhoto() {
    Document doc = newDocument();
    setFieldText(doc.settings.backgroundPicture, picture("bg.png", 8, 6, kBlue));
    setFieldText(doc.personal.photoFile, picture("me.png", 30, 40, kGreen));
    setFieldText(doc.pages[3].iconFile, picture("icon.png", 16, 16, kRed));

    const QImage first = renderPage(doc, 0, context_);
    // An 8 x 6 background stretched to 800 x 600 covers every corner.
    QCOMPARE(first.pixel(5, 5), kBlue);      // background stretched over the page
    QCOMPARE(first.pixel(400, 300), kGreen); // photo in the middle, 128 x 128
    // 337, 237 lies just inside the photo rect 336, 236, 128, 128, and 334, 234 lies just outside
    // it.
    QCOMPARE(first.pixel(337, 237), kGreen);
    QCOMPARE(first.pixel(334, 234), kBlue);
    // Icon 3's rect spans 360 to 440 across and 510 to 590 down, so 400, 550 lies inside it.
    QCOMPARE(first.pixel(400, 550), kRed); // icon 3 below the photo
    // The name under the photo: white with a black shadow, at y = 380 to 404.
    int white = 0;
    int black = 0;
    // The band is scanned wide enough for the name at any length that fits. Counting bright and
    // dark pixels checks the text and its shadow without depending on exact glyph shapes.
    for (int y = 380; y < 404; ++y)
        for (int x = 250; x < 550; ++x) {
            const QRgb p = first.pixel(x, y);
            white += qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200;
            black += qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) < 40;
        }
    QVERIFY(white > 30 && black > 30);
    // Row 376 lies between the photo's bottom edge at 364 and the name band, so only the
    // background shows there.
    QCOMPARE(first.pixel(400, 376), kBlue);
    // The slide-show page draws the same background out to its last pixel.
    QCOMPARE(renderPage(doc, 8, context_).pixel(799, 599), kBlue);

    // No background chosen: the one installed beside the studio.
    doc.settings.backgroundPicture.assign("");
    QDir(dir_.path()).mkpath("app/Res");
    writeSolidPicture(dir_.filePath("app/Res/bakpic.jpg"), 16, 12, kRed);
    const DrawingContext installed{none_, dir_.path() + "/app/"};
    // The JPEG round trip shifts the red channel slightly, so the test pins the exact value it
    // gives.
    QCOMPARE(qRed(renderPage(doc, 8, installed).pixel(400, 300)), 254); // JPEG: nearly red
}

void TestPageRenderer::zOrderListHoldsEveryObject() {
    // Every slot on one page: 32 images and 128 texts. All are drawn and
    // all are listed, so each can be picked.
    Document doc = newDocument();
    for (int i = 0; i < 32; ++i)
        createObject(doc, ImageObject, 6);
    for (int i = 0; i < 128; ++i)
        createObject(doc, TextObject, 6);
    PageDrawing drawing;
    renderPage(doc, 6, context_, 0, &drawing);
    // 161 is one page entry plus 32 images plus 128 texts, so a page with every slot filled uses
    // the whole list.
    QCOMPARE(kZOrderSize, 161);
    QCOMPARE(drawing.captions.size(), kZOrderSize);
    QCOMPARE(drawing.zorder[32], (ZOrderEntry{ImageObject, 32}));
    // Texts follow straight after the last image, starting at index 33.
    QCOMPARE(drawing.zorder[33], (ZOrderEntry{TextObject, 1}));
    QCOMPARE(drawing.zorder[160], (ZOrderEntry{TextObject, 128}));
    QCOMPARE(drawing.captions.last(), "Text - " + padded("text 128", 32));
}

void TestPageRenderer::unknownPagePlacementDrawsNothing() {
    // Modes 4 to 8 are not page modes: a damaged file naming one must not
    // turn the page picture into a thumbnail or a backdrop.
    Document doc = newDocument();
    ImageRecord& record = doc.pages[2].picture;
    setFieldText(record.file, picture("wall.png", 40, 30, kRed));
    // -1 is included so a negative value is covered too. After each mode, the corner and the
    // centre must both stay white, and no page is recorded.
    for (int mode : {4, 5, 6, 7, 8, -1}) {
        record.placement = mode;
        const QImage page = renderPage(doc, 2, context_);
        QCOMPARE(page.pixel(10, 10), kWhite);
        QCOMPARE(page.pixel(400, 300), kWhite);
        recordPlacements(doc, context_);
        QCOMPARE(record.page, 0);
    }
}

// Builds the application object that image and font code need, then runs each private slot in the
// order it is declared.
QTEST_MAIN(TestPageRenderer)
#include "tst_page_renderer.moc"
