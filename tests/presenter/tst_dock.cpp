/*
 * Tests the main-menu dock and the window-button strip at three levels. Hit tests call the
 * geometry functions with points placed relative to the layout. Picture tests draw onto empty
 * canvases, then compare chosen pixels and the whole opaque region with what each drawing should
 * cover. Window tests build a Scene of a backdrop, a FrmButton and a frmMain, and send mouse
 * events only where a window's input region reaches. Their results are read from a shared log, in
 * which a fake clock writes each animation frame by name and an event filter writes each show and
 * hide. initTestCase fills the image table and the list of named regions that committed() matches
 * against, so it must run before everything else.
 */
#include "FrmButton.h"
#include "FrmMainDock.h"
#include "Pictures.h"
#include "platform/Canvas.h"
#include "platform/TextDrawing.h"
#include "presenter/core/DockGeometry.h"
#include "presenter/core/ImageTable.h"
#include "presenter/core/ViewerLayout.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <map>

using namespace kivra::presenter;
using kivra::platform::LayeredWindow;
using kivra::platform::newCanvas;
using kivra::platform::opaqueRegion;

namespace {

// The screen size, shared by the layout, the canvases and the window geometry.
constexpr int W = 1024;
constexpr int H = 768;
const QRect kScreen(0, 0, W, H);

// Index 0 is the caption under the centre picture and indices 1 to 8 are the icons' titles; the
// drawings pick an entry by the hovered icon's number.
const DockTitles kTitles = {"Ada Lovelace", "Overview",  "Awards",   "Education", "Experience",
                            "Skills",       "Objective", "Personal", "Slide Show"};

// Test pictures in colours that tell every index and slot apart. Icons are
// opaque only inside a margin of an eighth of their size, so the tile under
// them shows around them and a missing tile shows as a gap.
QRgb iconColour(int icon, int slot) {
    // Steps of 28 keep each channel within 255 up to index 8, and a blue of 200 lies above any
    // tile's blue, which is at most 170, so an icon never matches a tile.
    return qRgb(icon * 28, slot * 28, 200);
}
QRgb tileColour(int slot) {
    return qRgb(90, 90, 90 + slot * 10);
}
constexpr QRgb kRingColour = 0xFFFFC800;
constexpr QRgb kPhotoColour = 0xFF00FF00;
// Full green sets the buttons apart from icons, whose green is at most 224, and from tiles.
QRgb buttonColour(int index, int slot) {
    return qRgb(index * 20, 255, slot * 20);
}

// Only the square inset by margin on every side is filled; the rest stays as newCanvas made it.
QImage picture(int size, QRgb colour, int margin = 0) {
    QImage image = newCanvas(size, size);
    QPainter(&image).fillRect(QRect(margin, margin, size - 2 * margin, size - 2 * margin),
                              QColor::fromRgba(colour));
    return image;
}

// The part of an icon's square its picture covers.
QRect inner(const QRect& square) {
    // The same eighth that initTestCase passes to picture(), so for an 80-pixel square this is the
    // 60 × 60 inside a 10-pixel margin.
    const int margin = square.width() / 8;
    return square.adjusted(margin, margin, -margin, -margin);
}

QRect normalSquare(const DockItem& item) {
    return {item.left, item.top, item.size, item.size};
}
QRect hoverSquare(const DockItem& item) {
    return {item.hoverLeft, item.hoverTop, item.hoverSize, item.hoverSize};
}
QPoint middle(const QRect& rect) {
    return rect.topLeft() + QPoint(rect.width() / 2, rect.height() / 2);
}

QRgb pixelAt(const QImage& image, QPoint point) {
    return image.pixel(point);
}

// A caption alone on an empty canvas, where the dock writes its titles.
QImage captionAlone(const ViewerLayout& layout, const QString& text) {
    QImage canvas = newCanvas(W, H);
    QPainter painter(&canvas);
    kivra::platform::drawCaption(painter, text, 0, layout.dock[0].labelY, W);
    return canvas;
}

// The rows a caption can reach: its 36-pixel box and the shadow below it.
QRect captionBand(const ViewerLayout& layout) {
    // Starts at the caption row and spans the full width, so anything else drawn in these rows
    // shows up as a difference.
    return {0, layout.dock[0].labelY, W, 37};
}

// A clock that runs nothing: it reports each sleep and each request to run
// events, so a test sees what was on screen at every step of an animation.
class FakeClock : public Clock {
public:
    // Either callback may be left empty, and the clock then does nothing at all.
    std::function<void(int)> onSleep;
    std::function<void()> onEvents;
    void sleepMs(int ms) override {
        if (onSleep)
            onSleep(ms);
    }
    void processEvents() override {
        if (onEvents)
            onEvents();
    }
};

// Writes "show NAME" and "hide NAME" to a log as windows are shown and hidden.
class VisibilityLog : public QObject {
public:
    VisibilityLog(QStringList& log) : log_(log) {}
    void watch(QWidget* window, const QString& name) {
        names_[window] = name;
        window->installEventFilter(this);
    }

protected:
    // Returns false in every case, so watching never keeps an event from reaching the window.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Spontaneous ones only tell of the window system's doings, such as
        // a minimised window being taken off the screen.
        if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) &&
            !event->spontaneous()) {
            // Windows that were not passed to watch are ignored.
            const auto found = names_.find(watched);
            if (found != names_.end())
                log_ << (event->type() == QEvent::Show ? "show " : "hide ") + found->second;
        }
        return false;
    }

private:
    QStringList& log_;
    std::map<QObject*, QString> names_;
};

// Delivers a mouse event as the window system does: only where the window's
// last commit drew something; elsewhere the window below gets it.
bool sendMouse(LayeredWindow& window, QEvent::Type type, QPoint pos,
               Qt::MouseButton button = Qt::NoButton) {
    // A point outside the region returns false without sending anything, so a QVERIFY around a
    // move or click fails when the point lands on transparent pixels.
    if (!window.inputRegion().contains(pos))
        return false;
    // Only a press reports its button as held; a move or a release reports none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
    QMouseEvent event(type, pos, window.mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
    return true;
}

bool moveTo(LayeredWindow& window, QPoint pos) {
    return sendMouse(window, QEvent::MouseMove, pos);
}

bool clickAt(LayeredWindow& window, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
    // The release is sent only if the press got through, so a click is all or nothing.
    return sendMouse(window, QEvent::MouseButtonPress, pos, button) &&
           sendMouse(window, QEvent::MouseButtonRelease, pos, button);
}

} // namespace

class TestDock : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void dockItemAt_data();
    void dockItemAt();
    void windowButtonAt_data();
    void windowButtonAt();
    void keepsWindowButtonHighlight_data();
    void keepsWindowButtonHighlight();

    void dockNormalPicture();
    void dockActionPicture_data();
    void dockActionPicture();
    void flyOutFramePicture_data();
    void flyOutFramePicture();
    void windowButtonsPicture_data();
    void windowButtonsPicture();

    void flyOutAndBack();
    void hoverEnlargesTheIcon_data();
    void hoverEnlargesTheIcon();
    void leaveCheck_data();
    void leaveCheck();
    void clickOnPageIcon();
    void clickOnSlideShow();
    void clicksThatDoNothing_data();
    void clicksThatDoNothing();
    void hideAndShowTheMenuScene();

    void windowButtonHighlight();
    void closeFliesTheDockBackThenEnds();
    void windowButtonClicksThatDoNothing_data();
    void windowButtonClicksThatDoNothing();
    void minimiseTakesTheOwnedWindows_data();
    void minimiseTakesTheOwnedWindows();
    void activationWhileMinimisingBringsNothingBack();
    void showingClearsTheHighlight();

private:
    // The name of the picture a window last committed, found by the pixels
    // that take the mouse: "normal", "action N", "frame N", "buttons N".
    QString committed(const LayeredWindow& window) const;

    ViewerLayout layout_;
    ImageTable images_;
    std::vector<std::pair<QString, QRegion>> pictures_;
};

void TestDock::initTestCase() {
    layout_ = computeLayout(W, H, 800, 600);
    // Slots 1 to 8 each get every icon and a tile at that slot's size from the layout, so a
    // drawing's pixel colours tell both which icon and which slot it used.
    for (int slot = 1; slot <= 8; ++slot) {
        const int size = layout_.iconSizes[std::size_t(slot)];
        for (int icon = 1; icon <= 8; ++icon)
            images_.set(icon, slot, picture(size, iconColour(icon, slot), size / 8));
        images_.set(IconTile, slot, picture(size, tileColour(slot)));
    }
    // The 144-pixel ring is only in slot 1, and the 128-pixel centre picture only in slot 8.
    images_.set(Ring, 1, picture(144, kRingColour));
    images_.set(CentrePicture, 8, picture(128, kPhotoColour));
    // Slot 8 holds each button's resting 32-pixel picture and slot 7 its 36-pixel highlighted one,
    // matching the rectangles in windowButtonsPicture_data.
    for (int index : {MinimiseButton, CloseButton}) {
        images_.set(index, 8, picture(32, buttonColour(index, 8)));
        images_.set(index, 7, picture(36, buttonColour(index, 7)));
    }

    // Draws one picture on a fresh canvas and keeps only the region it made opaque, which
    // committed() later compares with a window's input region.
    auto drawn = [](auto draw) {
        QImage canvas = newCanvas(W, H);
        draw(canvas);
        return opaqueRegion(canvas);
    };
    pictures_.emplace_back("normal",
                           drawn([&](QImage& c) { drawDockNormal(c, images_, layout_, kTitles); }));
    // h is captured by reference, but the lambda runs inside drawn() before the loop moves on, so
    // each region comes from its own index.
    for (int h = 1; h <= 8; ++h)
        pictures_.emplace_back("action " + QString::number(h), drawn([&](QImage& c) {
                                   drawDockAction(c, images_, layout_, kTitles, h);
                               }));
    for (int f = 1; f <= 5; ++f)
        pictures_.emplace_back("frame " + QString::number(f),
                               drawn([&](QImage& c) { drawDockFrame(c, images_, layout_, f); }));
    // 0 is no button selected, 1 is minimise and 2 is close.
    for (int k = 0; k <= 2; ++k)
        pictures_.emplace_back("buttons " + QString::number(k),
                               drawn([&](QImage& c) { drawWindowButtons(c, images_, W, k); }));
}

// Regions must match exactly: the first equal entry in pictures_ names the result, and a region
// that matches none reports "something else".
QString TestDock::committed(const LayeredWindow& window) const {
    const QRegion region = window.inputRegion();
    if (region.isEmpty())
        return "nothing";
    for (const auto& [name, drawn] : pictures_)
        if (drawn == region)
            return name;
    return "something else";
}

// --- Hit tests ---------------------------------------------------------------

void TestDock::dockItemAt_data() {
    // Offsets are counted from the top-left of that item's normal square; item 0 is the centre.
    QTest::addColumn<int>("icon"); // the item whose square the point is given against
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<int>("expected");

    QTest::newRow("middle of icon 1") << 1 << QPoint(40, 40) << 1;
    QTest::newRow("middle of icon 6") << 6 << QPoint(40, 40) << 6;
    // The rows expect the square's top row to be left out but its left column kept, so x 0 to 79
    // and y 1 to 79 hit an 80-pixel square.
    QTest::newRow("top-left corner is the top row") << 3 << QPoint(0, 0) << -1;
    QTest::newRow("top row") << 3 << QPoint(40, 0) << -1;
    QTest::newRow("just below the top row") << 3 << QPoint(40, 1) << 3;
    QTest::newRow("left column") << 3 << QPoint(0, 40) << 3;
    QTest::newRow("left of the left column") << 3 << QPoint(-1, 40) << -1;
    QTest::newRow("right column") << 3 << QPoint(79, 40) << 3;
    QTest::newRow("right of the right column") << 3 << QPoint(80, 40) << -1;
    QTest::newRow("bottom row") << 3 << QPoint(40, 79) << 3;
    QTest::newRow("below the bottom row") << 3 << QPoint(40, 80) << -1;
    QTest::newRow("bottom-right corner") << 8 << QPoint(79, 79) << 8;
    // Only the normal square counts, also while the icon is drawn enlarged.
    QTest::newRow("rim of the enlarged icon") << 2 << QPoint(-4, 40) << -1;
    // The middle of the centre item: the photo answers as no item.
    QTest::newRow("centre of the dock") << 0 << QPoint(64, 64) << -1;
}

void TestDock::dockItemAt() {
    QFETCH(int, icon);
    QFETCH(QPoint, offset);
    QFETCH(int, expected);
    const DockItem& item = layout_.dock[std::size_t(icon)];
    QCOMPARE(kivra::presenter::dockItemAt(layout_, item.left + offset.x(), item.top + offset.y()),
             expected);
}

void TestDock::windowButtonAt_data() {
    // current is the selection passed in; the function returns it unchanged wherever the point is
    // on no button.
    QTest::addColumn<QPoint>("fromRight"); // x counted back from W
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("expected");

    // Minimise covers W − 69 to W − 37 and close covers W − 35 to the last column, in rows 0 to
    // 35; W − 70, W − 36 and row 36 are on neither button and keep current.
    QTest::newRow("middle of minimise") << QPoint(54, 18) << 0 << 1;
    QTest::newRow("middle of close") << QPoint(20, 18) << 1 << 2;
    QTest::newRow("W - 69 is minimise") << QPoint(69, 10) << 2 << 1;
    QTest::newRow("W - 70 keeps nothing") << QPoint(70, 10) << 0 << 0;
    QTest::newRow("W - 70 keeps close") << QPoint(70, 10) << 2 << 2;
    QTest::newRow("W - 37 is minimise") << QPoint(37, 10) << 0 << 1;
    QTest::newRow("W - 36 keeps minimise") << QPoint(36, 10) << 1 << 1;
    QTest::newRow("W - 36 keeps nothing") << QPoint(36, 10) << 0 << 0;
    QTest::newRow("W - 35 is close") << QPoint(35, 10) << 0 << 2;
    QTest::newRow("last column is close") << QPoint(1, 0) << 1 << 2;
    QTest::newRow("row 35 is a button") << QPoint(54, 35) << 0 << 1;
    QTest::newRow("row 36 keeps the selection") << QPoint(20, 36) << 1 << 1;
    // Even far from the buttons the current selection comes back; the keep test below decides when
    // the highlight goes.
    QTest::newRow("far left keeps the selection") << QPoint(500, 10) << 2 << 2;
}

void TestDock::windowButtonAt() {
    QFETCH(QPoint, fromRight);
    QFETCH(int, current);
    QFETCH(int, expected);
    QCOMPARE(kivra::presenter::windowButtonAt(W, W - fromRight.x(), fromRight.y(), current),
             expected);
}

void TestDock::keepsWindowButtonHighlight_data() {
    QTest::addColumn<QPoint>("fromRight");
    QTest::addColumn<bool>("keeps");

    // Wider than the hover test on both sides: x = W - 70 and y = 36 keep it.
    QTest::newRow("on minimise") << QPoint(54, 18) << true;
    // From x = W − 70 rightwards and from row 0 to 36 the highlight stays; W − 71 and row 37 lose
    // it.
    QTest::newRow("x = W - 70") << QPoint(70, 18) << true;
    QTest::newRow("x = W - 71") << QPoint(71, 18) << false;
    QTest::newRow("y = 36") << QPoint(20, 36) << true;
    QTest::newRow("y = 37") << QPoint(20, 37) << false;
    // The gap at W − 36, which selects nothing, still keeps the highlight.
    QTest::newRow("between the buttons") << QPoint(36, 5) << true;
    QTest::newRow("last column, first row") << QPoint(1, 0) << true;
    QTest::newRow("middle of the screen") << QPoint(W / 2, H / 2) << false;
}

void TestDock::keepsWindowButtonHighlight() {
    QFETCH(QPoint, fromRight);
    QFETCH(bool, keeps);
    QCOMPARE(kivra::presenter::keepsWindowButtonHighlight(W, W - fromRight.x(), fromRight.y()),
             keeps);
}

// --- Pictures ----------------------------------------------------------------

void TestDock::dockNormalPicture() {
    // With nothing hovered every icon is drawn from slot 5 over its tile, and the centre photo
    // sits inside its ring.
    QImage canvas = newCanvas(W, H);
    drawDockNormal(canvas, images_, layout_, kTitles);

    QRegion expected;
    for (int i = 1; i <= 8; ++i) {
        const QRect square = normalSquare(layout_.dock[std::size_t(i)]);
        // The corners show the tile because the icon pictures are transparent in their margin.
        QCOMPARE(pixelAt(canvas, square.topLeft()), tileColour(5));
        QCOMPARE(pixelAt(canvas, square.bottomRight()), tileColour(5));
        QCOMPARE(pixelAt(canvas, middle(square)), iconColour(i, 5));
        expected += square;
    }
    const DockItem& centre = layout_.dock[0];
    const QRect ring = hoverSquare(centre);
    const QRect photo = normalSquare(centre);
    QCOMPARE(pixelAt(canvas, ring.topLeft()), kRingColour);
    QCOMPARE(pixelAt(canvas, ring.bottomRight()), kRingColour);
    // One pixel beyond the photo at both corners is ring, so the photo sits inside the ring's
    // square.
    QCOMPARE(pixelAt(canvas, photo.topLeft() - QPoint(1, 1)), kRingColour);
    QCOMPARE(pixelAt(canvas, photo.topLeft()), kPhotoColour);
    QCOMPARE(pixelAt(canvas, photo.bottomRight()), kPhotoColour);
    QCOMPARE(pixelAt(canvas, photo.bottomRight() + QPoint(1, 1)), kRingColour);
    expected += ring;

    // The owner's name, centred under the centre picture, and nothing else
    // in its rows.
    const QImage name = captionAlone(layout_, kTitles[0]);
    const QRect band = captionBand(layout_);
    QCOMPARE(canvas.copy(band), name.copy(band));
    const QRect ink = kivra::test::inkBounds(name, 0);
    // At least 50 pixels of ink, centred within 2 pixels of the layout's centre x and starting in
    // the first 12 rows of the caption box.
    QVERIFY(ink.width() > 50);
    QVERIFY(qAbs(ink.center().x() - layout_.cx) <= 2);
    QVERIFY(ink.top() >= centre.labelY && ink.top() < centre.labelY + 12);
    expected += opaqueRegion(name);

    // Equality rules out anything drawn outside the icons, the ring and the caption.
    QCOMPARE(opaqueRegion(canvas), expected);
}

void TestDock::dockActionPicture_data() {
    QTest::addColumn<int>("hovered");
    for (int h = 1; h <= 8; ++h)
        QTest::addRow("icon %d", h) << h;
}

void TestDock::dockActionPicture() {
    QFETCH(int, hovered);
    QImage canvas = newCanvas(W, H);
    drawDockAction(canvas, images_, layout_, kTitles, hovered);

    QRegion expected;
    for (int i = 1; i <= 8; ++i) {
        if (i == hovered)
            continue;
        // Every other icon stays at slot 5 on its normal square.
        const QRect square = normalSquare(layout_.dock[std::size_t(i)]);
        QCOMPARE(pixelAt(canvas, square.topLeft()), tileColour(5));
        QCOMPARE(pixelAt(canvas, middle(square)), iconColour(i, 5));
        expected += square;
    }
    const QRect enlarged = hoverSquare(layout_.dock[std::size_t(hovered)]);
    // The hovered icon is drawn from slot 6 at 96 pixels, on its own tile, over its hover square.
    QCOMPARE(enlarged.width(), 96);
    QCOMPARE(pixelAt(canvas, enlarged.topLeft()), tileColour(6));
    QCOMPARE(pixelAt(canvas, enlarged.bottomRight()), tileColour(6));
    QCOMPARE(pixelAt(canvas, middle(enlarged)), iconColour(hovered, 6));
    expected += enlarged;

    // The icon at 128 px in the centre, with neither the ring nor the
    // centre picture around or under it.
    const DockItem& centre = layout_.dock[0];
    const QRect large = normalSquare(centre);
    // Slot 7's 128-pixel picture of the hovered icon fills the centre without a tile, so its
    // corners are transparent and only its inner square counts as drawn.
    QCOMPARE(pixelAt(canvas, middle(large)), iconColour(hovered, 7));
    QCOMPARE(qAlpha(pixelAt(canvas, hoverSquare(centre).topLeft())), 0);
    QCOMPARE(qAlpha(pixelAt(canvas, large.topLeft())), 0);
    expected += inner(large);

    // The caption now names the hovered icon instead of the owner.
    const QImage title = captionAlone(layout_, kTitles[std::size_t(hovered)]);
    const QRect band = captionBand(layout_);
    QCOMPARE(canvas.copy(band), title.copy(band));
    expected += opaqueRegion(title);

    QCOMPARE(opaqueRegion(canvas), expected);
}

void TestDock::flyOutFramePicture_data() {
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("size");
    // The size grows by 10 pixels a frame, and each frame draws from the slot with its own number.
    QTest::newRow("frame 1") << 1 << 40;
    QTest::newRow("frame 2") << 2 << 50;
    QTest::newRow("frame 3") << 3 << 60;
    QTest::newRow("frame 4") << 4 << 70;
}

void TestDock::flyOutFramePicture() {
    QFETCH(int, frame);
    QFETCH(int, size);
    QImage canvas = newCanvas(W, H);
    drawDockFrame(canvas, images_, layout_, frame);

    // The icons alone, from the slot of their size: no tiles, no centre.
    QRegion expected;
    for (int i = 1; i <= 8; ++i) {
        // frames[frame][i] holds the top-left corner of icon i in that frame.
        const DockFrame& place = layout_.frames[std::size_t(frame)][std::size_t(i)];
        const QRect square(place.left, place.top, size, size);
        QCOMPARE(pixelAt(canvas, middle(square)), iconColour(i, frame));
        // Without tiles only the inner, opaque part of each icon is expected.
        expected += inner(square);
    }
    QCOMPARE(opaqueRegion(canvas), expected);
}

void TestDock::windowButtonsPicture_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<QRect>("minimise");
    QTest::addColumn<QRect>("close");

    // At rest each button is 32 pixels at y 2; selected, it is 36 pixels at y 0 and 2 pixels
    // further left, keeping the same centre while growing by 2 on every side.
    QTest::newRow("none") << 0 << QRect(W - 70, 2, 32, 32) << QRect(W - 36, 2, 32, 32);
    QTest::newRow("minimise") << 1 << QRect(W - 72, 0, 36, 36) << QRect(W - 36, 2, 32, 32);
    QTest::newRow("close") << 2 << QRect(W - 70, 2, 32, 32) << QRect(W - 38, 0, 36, 36);
}

void TestDock::windowButtonsPicture() {
    QFETCH(int, selected);
    QFETCH(QRect, minimise);
    QFETCH(QRect, close);
    QImage canvas = newCanvas(W, H);
    drawWindowButtons(canvas, images_, W, selected);

    QCOMPARE(opaqueRegion(canvas), QRegion(minimise) | QRegion(close));
    // The colour tells which slot was drawn: 7 for the selected button, 8 otherwise.
    QCOMPARE(pixelAt(canvas, minimise.topLeft()),
             buttonColour(MinimiseButton, selected == 1 ? 7 : 8));
    QCOMPARE(pixelAt(canvas, close.bottomRight()),
             buttonColour(CloseButton, selected == 2 ? 7 : 8));
}

// --- The dock window ---------------------------------------------------------

namespace {

// The menu scene with stand-ins for everything outside the dock and the
// window-button strip; every step the windows take lands in `log`.
struct Scene {
    // The buttons get a shutdown callback and an empty second one; the dock's three callbacks log
    // the page opened, the slide show and each sound, and the dock is given the clock for its
    // animations.
    explicit Scene(const ViewerLayout& layout, const ImageTable& images,
                   std::function<QString(const LayeredWindow&)> committed)
        : backdrop(nullptr, Qt::FramelessWindowHint),
          buttons(&backdrop, kScreen, images, {[this] { log << "shutdown"; }, {}}),
          dock(&backdrop, kScreen, layout, images, kTitles,
               {[this](int page) { log << "page " + QString::number(page); },
                [this] { log << "slide show"; },
                [this] {
                    log << "sound";
                }},
               &clock),
          visibility(log) {
        backdrop.setGeometry(kScreen);
        // The dock and the strip point at each other, and both links are set before anything is
        // shown.
        dock.setWindowButtons(&buttons);
        buttons.setDock(&dock);
        // Every sleep is logged with the name of the picture the dock has committed, which is how
        // an animation shows up as lines like "frame N for 25 ms".
        clock.onSleep = [this, committed](int ms) {
            log << committed(dock) + " for " + QString::number(ms) + " ms";
        };
        clock.onEvents = [this] {
            log << "events";
        };
        visibility.watch(&backdrop, "backdrop");
        visibility.watch(&buttons, "buttons");
        visibility.watch(&dock, "dock");
    }

    // Up as the viewer brings it up, with the log emptied.
    bool start() {
        // Shown back to front, as kShowScene lists them; DockFocus(true) then runs the fly-out,
        // and clearing the log drops its lines so each test starts from an empty log.
        backdrop.show();
        buttons.show();
        dock.show();
        dock.DockFocus(true);
        log.clear();
        // The result tells the caller whether the dock was exposed, for QVERIFY to check.
        return QTest::qWaitForWindowExposed(&dock);
    }

    // Declared before the windows because the constructor's lambdas write to log and the dock is
    // given &clock, and members are built in declaration order.
    QStringList log;
    FakeClock clock;
    QWidget backdrop;
    FrmButton buttons;
    frmMain dock;
    // Declared last because it takes log by reference; it is also destroyed first, before the
    // windows it watches.
    VisibilityLog visibility;
};

QPoint iconMiddle(const ViewerLayout& layout, int icon) {
    return middle(normalSquare(layout.dock[std::size_t(icon)]));
}

// The fly-back runs frames 4 down to 1 at 25 ms each, and the fly-out runs the same frames in the
// other order.
const QStringList kFlyBack = {"frame 4 for 25 ms", "frame 3 for 25 ms", "frame 2 for 25 ms",
                              "frame 1 for 25 ms"};
const QStringList kFlyOut = {"frame 1 for 25 ms", "frame 2 for 25 ms", "frame 3 for 25 ms",
                             "frame 4 for 25 ms"};
// Hidden front to back, shown back to front.
const QStringList kHideScene = {"hide dock", "hide buttons", "hide backdrop"};
const QStringList kShowScene = {"show backdrop", "show buttons", "show dock"};

} // namespace

// A Scene named `scene`, up and at rest, in a test function.
#define START_SCENE                                                                                \
    Scene scene(layout_, images_, [this](const LayeredWindow& w) { return committed(w); });        \
    QVERIFY(scene.start())

void TestDock::flyOutAndBack() {
    // Built but not started, so the fly-out below is the first one and its lines are still in the
    // log.
    Scene scene(layout_, images_, [this](const LayeredWindow& w) { return committed(w); });
    // Before the fly-out the dock does not follow the pointer.
    QVERIFY(!scene.dock.isWatchingPointer());

    // Each frame is on screen for its sleep; no events run in between.
    scene.dock.DockFocus(true);
    QCOMPARE(scene.log, kFlyOut);
    QCOMPARE(committed(scene.dock), QString("normal"));
    // Watching starts once the dock has flown out.
    QVERIFY(scene.dock.isWatchingPointer());

    scene.log.clear();
    scene.dock.DockFocus(false);
    QCOMPARE(scene.log, kFlyBack);
    // The fly-back leaves frame 1 as the committed picture.
    QCOMPARE(committed(scene.dock), QString("frame 1")); // left for the caller to hide
}

void TestDock::hoverEnlargesTheIcon_data() {
    QTest::addColumn<int>("icon");
    for (int icon = 1; icon <= 8; ++icon)
        QTest::addRow("icon %d", icon) << icon;
}

void TestDock::hoverEnlargesTheIcon() {
    QFETCH(int, icon);
    START_SCENE;
    const DockItem& item = layout_.dock[std::size_t(icon)];

    QVERIFY(moveTo(scene.dock, iconMiddle(layout_, icon)));
    QCOMPARE(committed(scene.dock), "action " + QString::number(icon));
    // The hovered icon becomes the enlarged item, and the dock's sound callback fires once.
    QCOMPARE(scene.dock.enlargedItem(), icon);
    QCOMPARE(scene.log, QStringList{"sound"});

    // Within the icon, and onto the rim of its enlarged picture: the
    // picture stays, and no second sound.
    QVERIFY(moveTo(scene.dock, QPoint(item.left, item.top + 1)));
    // One pixel into the enlarged picture's square, beyond the normal one: no item is under the
    // pointer, yet the enlargement holds.
    QVERIFY(moveTo(scene.dock, QPoint(item.hoverLeft + 1, item.hoverTop + 1)));
    QCOMPARE(scene.dock.itemUnderPointer(), -1);
    QCOMPARE(committed(scene.dock), "action " + QString::number(icon));
    QCOMPARE(scene.log, QStringList{"sound"});

    // Straight on to the neighbour, the pointer crossing only transparent
    // pixels, which do not reach the window.
    const int neighbour = icon % 8 + 1;
    QVERIFY(moveTo(scene.dock, iconMiddle(layout_, neighbour)));
    QCOMPARE(committed(scene.dock), "action " + QString::number(neighbour));
    // One more sound, for the new icon.
    QCOMPARE(scene.log, (QStringList{"sound", "sound"}));
}

void TestDock::leaveCheck_data() {
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QString>("picture");

    const DockItem& three = layout_.dock[3];
    // One pixel below the top-left of icon 3's square, in the part that still counts as the
    // square.
    QTest::newRow("on the enlarged icon") << QPoint(three.left, three.top + 1) << "action 3";
    // The leave check keeps the picture while the pointer is on any icon's square, not only the
    // enlarged icon's.
    QTest::newRow("on another icon's square") << iconMiddle(layout_, 6) << "action 3";
    // The enlarged picture is larger than the square that keeps it.
    QTest::newRow("on the enlarged icon's rim") << QPoint(three.left + 40, three.top) << "normal";
    QTest::newRow("in the centre") << QPoint(layout_.cx, layout_.cy) << "normal";
    QTest::newRow("far away") << QPoint(5, H - 5) << "normal";
}

void TestDock::leaveCheck() {
    QFETCH(QPoint, pointer);
    QFETCH(QString, picture);
    START_SCENE;
    QVERIFY(moveTo(scene.dock, iconMiddle(layout_, 3)));
    // Moves the real cursor without sending a move event, so only the timed leave check can react.
    QCursor::setPos(scene.dock.mapToGlobal(pointer));

    // Run by the timer the fly-out switched on.
    if (picture == "normal") {
        // Retries until the timer has run the check or QTRY's time runs out.
        QTRY_COMPARE(committed(scene.dock), picture);
        QCOMPARE(scene.dock.enlargedItem(), -1);
        // Forgotten: coming back enlarges it again.
        QVERIFY(moveTo(scene.dock, iconMiddle(layout_, 3)));
        QCOMPARE(committed(scene.dock), QString("action 3"));
        // Coming back counts as a new enlargement, with its own sound.
        QCOMPARE(scene.log, (QStringList{"sound", "sound"}));
    } else {
        // Three check periods give the timer time to run more than once.
        QTest::qWait(3 * frmMain::kLeaveCheckMs);
        QCOMPARE(committed(scene.dock), picture);
        QCOMPARE(scene.dock.enlargedItem(), 3);
    }
}

void TestDock::clickOnPageIcon() {
    START_SCENE;
    // Hovers first, because a click counts only on an enlarged icon, as clicksThatDoNothing
    // checks.
    QVERIFY(moveTo(scene.dock, iconMiddle(layout_, 3)));
    scene.log.clear();
    QVERIFY(clickAt(scene.dock, iconMiddle(layout_, 3)));
    // The dock flies back and the scene is hidden; events are processed before the page callback,
    // which gets icon 3.
    QCOMPARE(scene.log, (kFlyBack + kHideScene + QStringList{"events", "page 3"}));
    QVERIFY(!scene.dock.isVisible());
    QVERIFY(!scene.backdrop.isVisible());
}

void TestDock::clickOnSlideShow() {
    START_SCENE;
    QVERIFY(moveTo(scene.dock, iconMiddle(layout_, 8)));
    scene.log.clear();
    QVERIFY(clickAt(scene.dock, iconMiddle(layout_, 8)));
    // After the slide show the menu comes back: the scene is shown again, events are processed
    // once more, and the dock flies out.
    QCOMPARE(scene.log, (kFlyBack + kHideScene + QStringList{"events", "slide show"} + kShowScene +
                         QStringList{"events"} + kFlyOut));
    QCOMPARE(committed(scene.dock), QString("normal"));
    QVERIFY(scene.dock.isVisible());
    QVERIFY(scene.dock.isWatchingPointer());

    // Back at rest with the pointer still on the icon: the next move there
    // enlarges it again.
    scene.log.clear();
    // A move one pixel over, still on icon 8.
    QVERIFY(moveTo(scene.dock, iconMiddle(layout_, 8) + QPoint(1, 0)));
    QCOMPARE(committed(scene.dock), QString("action 8"));
    QCOMPARE(scene.log, QStringList{"sound"});
}

void TestDock::clicksThatDoNothing_data() {
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<int>("button");

    const QPoint three = iconMiddle(layout_, 3);
    // There is no move event beforehand, so nothing is enlarged and a click on icon 3 does
    // nothing.
    QTest::newRow("before any enlargement") << QList<QPoint>{} << three << int(Qt::LeftButton);
    // The pointer goes on to the centre and clicks there, where there is no icon.
    QTest::newRow("after the pointer left the icons")
        << QList<QPoint>{three, QPoint(layout_.cx, layout_.cy)} << QPoint(layout_.cx, layout_.cy)
        << int(Qt::LeftButton);
    // Only the left button acts.
    QTest::newRow("right button") << QList<QPoint>{three} << three << int(Qt::RightButton);
    QTest::newRow("middle button") << QList<QPoint>{three} << three << int(Qt::MiddleButton);
}

void TestDock::clicksThatDoNothing() {
    QFETCH(QList<QPoint>, moves);
    QFETCH(QPoint, click);
    QFETCH(int, button);
    START_SCENE;
    for (const QPoint& point : moves)
        QVERIFY(moveTo(scene.dock, point));
    // Taken before the click, so the comparison below shows that the picture did not change.
    const QString before = committed(scene.dock);
    scene.log.clear();

    QVERIFY(clickAt(scene.dock, click, Qt::MouseButton(button)));
    // No sound, callback, animation, show or hide.
    QCOMPARE(scene.log, QStringList());
    QCOMPARE(committed(scene.dock), before);
    QVERIFY(scene.dock.isVisible());
}

void TestDock::hideAndShowTheMenuScene() {
    START_SCENE;
    // Hiding and then showing log the scene in the fixed orders of kHideScene and kShowScene.
    scene.dock.HideFormBak(true);
    scene.dock.HideFormBak(false);
    QCOMPARE(scene.log, kHideScene + kShowScene);
}

// --- The window-button strip -------------------------------------------------

void TestDock::windowButtonHighlight() {
    START_SCENE;
    FrmButton& buttons = scene.buttons;
    // At rest no button is drawn selected and the strip ignores the pointer.
    QCOMPARE(committed(buttons), QString("buttons 0"));
    QVERIFY(!buttons.isWatchingPointer());

    // The middle of minimise is at W − 54 and the middle of close at W − 20.
    QVERIFY(moveTo(buttons, QPoint(W - 54, 18)));
    QCOMPARE(committed(buttons), QString("buttons 1"));
    QCOMPARE(buttons.selectedButton(), 1);
    // Watching begins with the first highlight.
    QVERIFY(buttons.isWatchingPointer());
    QVERIFY(moveTo(buttons, QPoint(W - 20, 18)));
    QCOMPARE(committed(buttons), QString("buttons 2"));

    // Still within the wider leave area, the highlight stays...
    QCursor::setPos(buttons.mapToGlobal(QPoint(W - 70, 36)));
    // Three check periods let the timer run more than once.
    QTest::qWait(3 * FrmButton::kLeaveCheckMs);
    QCOMPARE(committed(buttons), QString("buttons 2"));

    // ...and goes once the pointer is out of it, for good.
    QCursor::setPos(buttons.mapToGlobal(QPoint(W - 200, 100)));
    QTRY_COMPARE(committed(buttons), QString("buttons 0"));
    // Watching stops together with the highlight.
    QVERIFY(!buttons.isWatchingPointer());
    QCOMPARE(buttons.selectedButton(), 0);
    // W − 70 lies between the buttons, so the cleared selection stays 0.
    QVERIFY(moveTo(buttons, QPoint(W - 70, 10))); // between the buttons: nothing selected
    QCOMPARE(committed(buttons), QString("buttons 0"));
}

void TestDock::closeFliesTheDockBackThenEnds() {
    START_SCENE;
    QVERIFY(moveTo(scene.buttons, QPoint(W - 20, 18)));
    QVERIFY(clickAt(scene.buttons, QPoint(W - 20, 18)));
    // Close flies the dock back and calls shutdown, without hiding the scene.
    QCOMPARE(scene.log, kFlyBack + QStringList{"shutdown"});
}

void TestDock::windowButtonClicksThatDoNothing_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("button");
    // With nothing selected at W − 70, a left click finds no button.
    QTest::newRow("nothing selected") << QPoint(W - 70, 10) << int(Qt::LeftButton);
    QTest::newRow("right button on close") << QPoint(W - 20, 18) << int(Qt::RightButton);
    QTest::newRow("right button on minimise") << QPoint(W - 54, 18) << int(Qt::RightButton);
}

void TestDock::windowButtonClicksThatDoNothing() {
    QFETCH(QPoint, point);
    QFETCH(int, button);
    START_SCENE;
    QVERIFY(moveTo(scene.buttons, point));
    QVERIFY(clickAt(scene.buttons, point, Qt::MouseButton(button)));
    QCOMPARE(scene.log, QStringList());
    // The backdrop is not minimised either.
    QVERIFY(!scene.backdrop.isMinimized());
}

void TestDock::minimiseTakesTheOwnedWindows_data() {
    QTest::addColumn<bool>("byClick");
    // With a window manager the backdrop comes back restored; without one
    // the user clicks on it.
    QTest::newRow("backdrop restored") << false;
    QTest::newRow("backdrop clicked") << true;
}

void TestDock::minimiseTakesTheOwnedWindows() {
    QFETCH(bool, byClick);
    START_SCENE;
    QVERIFY(moveTo(scene.buttons, QPoint(W - 54, 18)));
    QVERIFY(clickAt(scene.buttons, QPoint(W - 54, 18)));
    // Minimise minimises the backdrop; the log shows only the strip and the dock being hidden, the
    // strip first.
    QVERIFY(scene.backdrop.isMinimized());
    QCOMPARE(scene.log, (QStringList{"hide buttons", "hide dock"}));

    scene.log.clear();
    if (byClick) {
        // A press sent straight to the backdrop, as when the user clicks on it.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&scene.backdrop, &press);
    } else {
        scene.backdrop.showNormal();
    }
    QVERIFY(!scene.backdrop.isMinimized());
    // Both windows come back, the strip first.
    QCOMPARE(scene.log, (QStringList{"show buttons", "show dock"}));

    // Once back, a later restore shows nothing twice.
    scene.log.clear();
    // Restoring a backdrop that is already restored must log nothing.
    scene.backdrop.showNormal();
    QCOMPARE(scene.log, QStringList());
}

void TestDock::activationWhileMinimisingBringsNothingBack() {
    // A window manager hands the focus to the backdrop once the windows
    // above it are hidden, and only then iconifies it.
    START_SCENE;
    QVERIFY(moveTo(scene.buttons, QPoint(W - 54, 18)));
    QVERIFY(clickAt(scene.buttons, QPoint(W - 54, 18)));
    scene.log.clear();
    // The activation arrives in the middle of minimising, and it must show neither window again.
    QApplication::setActiveWindow(&scene.backdrop);
    QVERIFY(scene.backdrop.isActiveWindow());
    QCOMPARE(scene.log, QStringList());
    QVERIFY(!scene.dock.isVisible());
}

void TestDock::showingClearsTheHighlight() {
    START_SCENE;
    QVERIFY(moveTo(scene.buttons, QPoint(W - 20, 18)));
    // Hiding and showing the strip while close is highlighted clears the selection.
    scene.buttons.hide();
    scene.buttons.show();
    QCOMPARE(committed(scene.buttons), QString("buttons 0"));
    QCOMPARE(scene.buttons.selectedButton(), 0);
}

// Widgets need a QApplication, which QTEST_MAIN creates.
QTEST_MAIN(TestDock)
#include "tst_dock.moc"
