#include "platform/Canvas.h"
#include "platform/LayeredWindow.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

using namespace kivra::platform;

namespace {

constexpr QRgb kRed = 0xFFFF0000;

QImage transparentCanvas(int w = 40, int h = 30) {
    return newCanvas(w, h);
}

QImage withRects(QImage canvas, std::initializer_list<std::pair<QRect, QRgb>> rects) {
    QPainter painter(&canvas);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const auto& [rect, colour] : rects)
        painter.fillRect(rect, QColor::fromRgba(colour));
    return canvas;
}

// The premultiplied value the window holds at `point`, as drawn by the
// window itself.
QRgb shownPixel(LayeredWindow& window, QPoint point) {
    const QImage shown =
        window.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return reinterpret_cast<const QRgb*>(shown.constScanLine(point.y()))[point.x()];
}

bool closeTo(QRgb actual, QRgb expected) {
    auto near = [](int a, int b) {
        return std::abs(a - b) <= 1;
    };
    return near(qAlpha(actual), qAlpha(expected)) && near(qRed(actual), qRed(expected)) &&
           near(qGreen(actual), qGreen(expected)) && near(qBlue(actual), qBlue(expected));
}

// Counts the events of one type that reach an object.
class EventCounter : public QObject {
public:
    EventCounter(QObject* target, QEvent::Type type) : type_(type) {
        target->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_)
            ++count;
        return false;
    }

private:
    QEvent::Type type_;
};

// Windows that remember where the mouse was pressed on them.
template <typename Base>
class PressRecorder : public Base {
public:
    using Base::Base;
    QList<QPoint> presses;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        presses.append(event->position().toPoint());
    }
};

} // namespace

class TestLayeredWindow : public QObject {
    Q_OBJECT

private slots:
    void opaqueRegion_data();
    void opaqueRegion();
    void windowIsFramelessAndTranslucent();
    void ownedWindowIsTransientForItsOwner();
    void ownedWindowRisesWithItsOwner();
    void iniFormPlacesTheWindow_data();
    void iniFormPlacesTheWindow();
    void canvasLifecycle();
    void commitAlpha_data();
    void commitAlpha();
    void inputRegionFollowsEachCommit();
    void passThroughReachesTheNativeWindow();
    void shownPixelsAreCanvasTimesAlpha_data();
    void shownPixelsAreCanvasTimesAlpha();
    void windowShowsTheLastCommit();
    void realClicksUnderX11();
    void compositedPixelsUnderX11();
};

void TestLayeredWindow::opaqueRegion_data() {
    QTest::addColumn<QImage>("canvas");
    QTest::addColumn<QRegion>("expected");

    QTest::newRow("null canvas") << QImage() << QRegion();
    QTest::newRow("fully transparent") << transparentCanvas() << QRegion();
    QTest::newRow("one rectangle")
        << withRects(transparentCanvas(), {{QRect(3, 2, 5, 4), kRed}}) << QRegion(3, 2, 5, 4);
    QTest::newRow("every pixel opaque")
        << withRects(transparentCanvas(), {{QRect(0, 0, 40, 30), kRed}}) << QRegion(0, 0, 40, 30);
    // Shapes touching the last column and the last row end their runs and
    // bands at the canvas's edge.
    QTest::newRow("shapes at the right and bottom edges")
        << withRects(transparentCanvas(), {{QRect(35, 0, 5, 3), kRed}, {QRect(0, 27, 2, 3), kRed}})
        << (QRegion(35, 0, 5, 3) | QRegion(0, 27, 2, 3));
    QTest::newRow("two separate shapes")
        << withRects(transparentCanvas(), {{QRect(2, 2, 6, 6), kRed},
                                           {QRect(20, 5, 10, 3), kRed},
                                           {QRect(20, 8, 3, 10), kRed}})
        << (QRegion(2, 2, 6, 6) | QRegion(20, 5, 10, 3) | QRegion(20, 8, 3, 10));
    // A faint anti-aliased fringe still belongs to the drawing: alpha 1
    // counts, only alpha 0 lets the mouse through.
    QTest::newRow("anti-aliased edge")
        << withRects(transparentCanvas(), {{QRect(10, 10, 8, 8), kRed},
                                           {QRect(18, 10, 1, 8), 0x01FF0000},
                                           {QRect(10, 18, 9, 1), 0x80FF0000}})
        << QRegion(10, 10, 9, 9);
    QTest::newRow("ring with a hole")
        << withRects(transparentCanvas(),
                     {{QRect(5, 5, 20, 20), kRed}, {QRect(10, 10, 10, 10), 0x00000000}})
        << QRegion(5, 5, 20, 20).subtracted(QRegion(10, 10, 10, 10));
    QImage straight(40, 30, QImage::Format_ARGB32);
    straight.fill(0x00FFFFFF);
    straight.setPixel(7, 4, 0x01000000);
    QTest::newRow("straight ARGB32") << straight << QRegion(7, 4, 1, 1);
    // A byte order where alpha is not the top byte of the pixel.
    QImage rgba = withRects(transparentCanvas(), {{QRect(1, 1, 4, 2), kRed}})
                      .convertToFormat(QImage::Format_RGBA8888);
    QTest::newRow("RGBA8888") << rgba << QRegion(1, 1, 4, 2);
    QImage opaque(12, 9, QImage::Format_RGB32);
    opaque.fill(Qt::black);
    QTest::newRow("no alpha channel") << opaque << QRegion(0, 0, 12, 9);

    QImage scattered = transparentCanvas(64, 48);
    QRegion scatteredPixels;
    QRandomGenerator random(20240611);
    for (int y = 0; y < scattered.height(); ++y)
        for (int x = 0; x < scattered.width(); ++x)
            if (random.bounded(3) == 0) {
                const int alpha = 1 + random.bounded(255);
                scattered.setPixel(x, y, qPremultiply(qRgba(0, 128, 255, alpha)));
                scatteredPixels += QRect(x, y, 1, 1);
            }
    QTest::newRow("scattered pixels") << scattered << scatteredPixels;
}

void TestLayeredWindow::opaqueRegion() {
    QFETCH(QImage, canvas);
    QFETCH(QRegion, expected);

    const QRegion region = kivra::platform::opaqueRegion(canvas);
    // Equal rectangle for rectangle, not only in area: Qt compares masks
    // that way, so a repeated commit of the same drawing changes nothing.
    QCOMPARE(region, expected);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            QVERIFY2(region.contains(QPoint(x, y)) == (qAlpha(canvas.pixel(x, y)) != 0),
                     qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
}

void TestLayeredWindow::windowIsFramelessAndTranslucent() {
    LayeredWindow window;
    QVERIFY(window.isWindow());
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(window.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(window.testAttribute(Qt::WA_NoSystemBackground));
    // Nothing committed yet: the window shows nothing and takes no input.
    QVERIFY(window.windowFlags().testFlag(Qt::WindowTransparentForInput));
    QVERIFY(window.inputRegion().isEmpty());
}

void TestLayeredWindow::ownedWindowIsTransientForItsOwner() {
    QWidget owner;
    owner.setGeometry(0, 0, 200, 100);
    LayeredWindow window(&owner);
    window.IniForm(QRect(0, 0, 200, 100));
    QVERIFY(window.isWindow());
    QCOMPARE(window.parentWidget(), &owner);

    owner.show();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.windowHandle());
    QCOMPARE(window.windowHandle()->transientParent(), owner.windowHandle());
}

void TestLayeredWindow::ownedWindowRisesWithItsOwner() {
    QWidget owner;
    owner.setGeometry(0, 0, 200, 100);
    LayeredWindow window(&owner);
    window.IniForm(QRect(0, 0, 200, 100));
    EventCounter raises(&window, QEvent::ZOrderChange);

    // Hidden, it has no place in the stack to keep.
    owner.raise();
    QCOMPARE(raises.count, 0);

    owner.show();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    raises.count = 0;
    owner.raise();
    QCOMPARE(raises.count, 1);

    // Shown again, the owner comes up on top; the window follows once the
    // owner's mapping is on its way.
    owner.hide();
    raises.count = 0;
    owner.show();
    QCOMPARE(raises.count, 0);
    QTRY_COMPARE(raises.count, 1);
}

void TestLayeredWindow::iniFormPlacesTheWindow_data() {
    QTest::addColumn<QRect>("screen");
    QTest::newRow("full HD at the origin") << QRect(0, 0, 1920, 1080);
    QTest::newRow("second screen to the right") << QRect(1920, 0, 1280, 800);
    QTest::newRow("small, offset") << QRect(37, 55, 300, 200);
}

void TestLayeredWindow::iniFormPlacesTheWindow() {
    QFETCH(QRect, screen);
    LayeredWindow window;
    window.UpdateGDIPlus(40);
    window.IniForm(screen);
    QCOMPARE(window.geometry(), screen);
    QCOMPARE(window.screenRect(), screen);
    QCOMPARE(window.commitAlpha(), 255);

    // Showing keeps the geometry: nothing else sizes the window.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.geometry(), screen);
}

void TestLayeredWindow::canvasLifecycle() {
    LayeredWindow window;
    window.IniForm(QRect(10, 20, 320, 240));
    QVERIFY(window.canvas().isNull());

    window.CreateGraphic();
    QImage& canvas = window.canvas();
    QCOMPARE(canvas.size(), QSize(320, 240));
    QCOMPARE(canvas.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(canvas.logicalDpiX(), 96);
    QCOMPARE(kivra::platform::opaqueRegion(canvas), QRegion());

    canvas.fill(kRed);
    window.RestoreGDIPlus();
    QCOMPARE(kivra::platform::opaqueRegion(window.canvas()), QRegion());
    QCOMPARE(window.canvas().size(), QSize(320, 240));

    // Cleared after a commit too, when the canvas is still the committed one.
    window.canvas().fill(kRed);
    window.CommitLayer();
    window.RestoreGDIPlus();
    QCOMPARE(kivra::platform::opaqueRegion(window.canvas()), QRegion());

    window.DeleteGraphic();
    QVERIFY(window.canvas().isNull());
    window.RestoreGDIPlus(); // nothing to clear, and no crash
    QVERIFY(window.canvas().isNull());
}

void TestLayeredWindow::commitAlpha_data() {
    QTest::addColumn<int>("alpha");
    QTest::addColumn<int>("stored");
    QTest::newRow("invisible") << 0 << 0;
    QTest::newRow("half") << 128 << 128;
    QTest::newRow("opaque") << 255 << 255;
    QTest::newRow("below range") << -5 << 0;
    QTest::newRow("above range") << 300 << 255;
}

void TestLayeredWindow::commitAlpha() {
    QFETCH(int, alpha);
    QFETCH(int, stored);
    LayeredWindow window;
    window.IniForm(QRect(0, 0, 50, 50));
    window.CreateGraphic();
    window.UpdateGDIPlus(alpha);
    QCOMPARE(window.commitAlpha(), stored);
    window.CommitLayer();
    QCOMPARE(window.commitAlpha(), 255);
}

void TestLayeredWindow::inputRegionFollowsEachCommit() {
    LayeredWindow window;
    window.IniForm(QRect(0, 0, 200, 150));
    window.CreateGraphic();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto passesThrough = [&] {
        return window.windowFlags().testFlag(Qt::WindowTransparentForInput);
    };

    window.CommitLayer();
    QVERIFY(passesThrough());
    QVERIFY(window.mask().isEmpty());
    QVERIFY(window.inputRegion().isEmpty());

    const QRect square(40, 30, 50, 50);
    window.canvas().fill(Qt::transparent);
    QPainter(&window.canvas()).fillRect(square, Qt::blue);
    window.CommitLayer();
    QVERIFY(!passesThrough());
    QCOMPARE(window.mask(), QRegion(square));
    QCOMPARE(window.inputRegion(), QRegion(square));
    QVERIFY(window.isVisible()); // changing how input is taken never hides it

    // A fade keeps the input region of the drawing.
    window.UpdateGDIPlus(0);
    QCOMPARE(window.mask(), QRegion(square));

    // Pixels written directly, without a painter, count at the next commit.
    reinterpret_cast<QRgb*>(window.canvas().scanLine(5))[7] = 0x01000000;
    window.UpdateGDIPlus(128);
    QCOMPARE(window.mask(), QRegion(square) | QRegion(7, 5, 1, 1));
    reinterpret_cast<QRgb*>(window.canvas().scanLine(5))[7] = 0;
    window.CommitLayer();
    QCOMPARE(window.mask(), QRegion(square));

    // Drawing without committing changes nothing.
    QPainter(&window.canvas()).fillRect(QRect(0, 0, 10, 10), Qt::blue);
    QCOMPARE(window.mask(), QRegion(square));

    window.RestoreGDIPlus();
    window.CommitLayer();
    QVERIFY(passesThrough());
    QVERIFY(window.mask().isEmpty());
    QVERIFY(window.isVisible());

    // Without a canvas there is nothing to take the mouse.
    QPainter(&window.canvas()).fillRect(square, Qt::blue);
    window.CommitLayer();
    window.DeleteGraphic();
    window.CommitLayer();
    QVERIFY(passesThrough());
}

void TestLayeredWindow::passThroughReachesTheNativeWindow() {
    LayeredWindow window;
    window.IniForm(QRect(0, 0, 100, 100));
    window.CreateGraphic();
    QPainter(&window.canvas()).fillRect(QRect(10, 10, 20, 20), Qt::blue);
    // Committed before the native window exists: it is made with the
    // committed state.
    window.CommitLayer();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWindow* native = window.windowHandle();
    QVERIFY(!native->flags().testFlag(Qt::WindowTransparentForInput));
    QVERIFY(native->flags().testFlag(Qt::FramelessWindowHint));

    window.RestoreGDIPlus();
    window.CommitLayer();
    QVERIFY(native->flags().testFlag(Qt::WindowTransparentForInput));
    QCOMPARE(window.windowHandle(), native); // the same window, not made anew

    QPainter(&window.canvas()).fillRect(QRect(10, 10, 20, 20), Qt::blue);
    window.CommitLayer();
    QVERIFY(!native->flags().testFlag(Qt::WindowTransparentForInput));
}

void TestLayeredWindow::shownPixelsAreCanvasTimesAlpha_data() {
    QTest::addColumn<QRgb>("canvasPixel");
    QTest::addColumn<int>("alpha");
    QTest::addColumn<QRgb>("shown");

    // Premultiplied values throughout, as the canvas and the window hold them.
    QTest::newRow("opaque at 255") << kRed << 255 << kRed;
    QTest::newRow("opaque at 128") << kRed << 128 << qRgba(128, 0, 0, 128);
    QTest::newRow("opaque at 0") << kRed << 0 << QRgb(0);
    QTest::newRow("half-transparent at 255")
        << qRgba(64, 32, 0, 128) << 255 << qRgba(64, 32, 0, 128);
    QTest::newRow("half-transparent at 128")
        << qRgba(64, 32, 0, 128) << 128 << qRgba(32, 16, 0, 64);
    QTest::newRow("transparent at 255") << QRgb(0) << 255 << QRgb(0);
}

void TestLayeredWindow::shownPixelsAreCanvasTimesAlpha() {
    QFETCH(QRgb, canvasPixel);
    QFETCH(int, alpha);
    QFETCH(QRgb, shown);
    LayeredWindow window;
    window.IniForm(QRect(0, 0, 60, 40));
    window.CreateGraphic();
    window.canvas().fill(0);
    reinterpret_cast<QRgb*>(window.canvas().scanLine(20))[30] = canvasPixel;
    window.UpdateGDIPlus(alpha);

    const QRgb actual = shownPixel(window, QPoint(30, 20));
    QVERIFY2(closeTo(actual, shown), qPrintable(QString("shown %1, expected %2")
                                                    .arg(actual, 8, 16, QChar('0'))
                                                    .arg(shown, 8, 16, QChar('0'))));
    QCOMPARE(shownPixel(window, QPoint(5, 5)), QRgb(0));
}

void TestLayeredWindow::windowShowsTheLastCommit() {
    LayeredWindow window;
    window.IniForm(QRect(0, 0, 60, 40));
    window.CreateGraphic();
    // Nothing committed: nothing shown, whatever the canvas holds.
    window.canvas().fill(kRed);
    QCOMPARE(shownPixel(window, QPoint(10, 10)), QRgb(0));

    window.CommitLayer();
    QCOMPARE(shownPixel(window, QPoint(10, 10)), kRed);

    // The next drawing is not shown until it is committed, even when the
    // window has to be repainted meanwhile.
    window.RestoreGDIPlus();
    QPainter(&window.canvas()).fillRect(QRect(0, 0, 20, 20), Qt::blue);
    QCOMPARE(shownPixel(window, QPoint(10, 10)), kRed);
    QCOMPARE(shownPixel(window, QPoint(40, 30)), kRed);

    window.CommitLayer();
    QCOMPARE(shownPixel(window, QPoint(10, 10)), qRgb(0, 0, 255));
    QCOMPARE(shownPixel(window, QPoint(40, 30)), QRgb(0));

    // Releasing the canvas keeps the picture on the window.
    window.DeleteGraphic();
    QCOMPARE(shownPixel(window, QPoint(10, 10)), qRgb(0, 0, 255));
}

namespace {

bool onXvfbByRequest() {
    return qgetenv("QT_QPA_PLATFORM") == "xcb" && !qgetenv("DISPLAY").isEmpty() &&
           QGuiApplication::platformName() == "xcb";
}

} // namespace

// Real pointer clicks through the X server, which decides from the window's
// input region where each click goes. Run under Xvfb (with a compositor for
// translucency) with QT_QPA_PLATFORM=xcb; it moves the real pointer, so it
// never runs by accident on someone's desktop.
void TestLayeredWindow::realClicksUnderX11() {
    if (!onXvfbByRequest())
        QSKIP("needs QT_QPA_PLATFORM=xcb and an X display (run under xvfb-run)");
    const QString xdotool = QStandardPaths::findExecutable("xdotool");
    if (xdotool.isEmpty())
        QSKIP("needs xdotool to click through the XTEST extension");
    auto click = [&](QPoint at) {
        QCOMPARE(QProcess::execute(xdotool, {"mousemove", QString::number(at.x()),
                                             QString::number(at.y()), "click", "1"}),
                 0);
    };
    // Our requests reach the server before a click: asking where the pointer
    // is waits for a reply, which sends everything queued before it.
    auto settle = [] {
        QTest::qWait(50);
        (void)QCursor::pos();
    };

    const QRect area(0, 0, 640, 480);
    PressRecorder<QWidget> below(nullptr, Qt::FramelessWindowHint);
    below.setGeometry(area);
    below.setAutoFillBackground(true);
    below.setPalette(QPalette(Qt::darkGreen));
    PressRecorder<LayeredWindow> layer(&below);
    layer.IniForm(area);
    layer.CreateGraphic();
    layer.CommitLayer();
    below.show();
    QVERIFY(QTest::qWaitForWindowExposed(&below));
    layer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&layer));
    settle();

    // Fully transparent: the click goes to the window below.
    click({100, 100});
    QTRY_COMPARE(below.presses.size(), 1);
    QCOMPARE(below.presses.last(), QPoint(100, 100));
    QCOMPARE(layer.presses.size(), 0);

    // An opaque square takes its clicks; the rest still passes through.
    QPainter(&layer.canvas()).fillRect(QRect(80, 80, 100, 100), Qt::red);
    layer.CommitLayer();
    settle();
    click({120, 130});
    QTRY_COMPARE(layer.presses.size(), 1);
    QCOMPARE(layer.presses.last(), QPoint(120, 130));
    click({300, 300});
    QTRY_COMPARE(below.presses.size(), 2);
    QCOMPARE(layer.presses.size(), 1);

    // Raising the owner does not bury the window it owns.
    below.raise();
    settle();
    click({150, 150});
    QTRY_COMPARE(layer.presses.size(), 2);
    QCOMPARE(below.presses.size(), 2);

    // Placed anew on a larger area, the window takes clicks beyond its old size.
    below.setGeometry(0, 0, 1000, 700);
    layer.IniForm(QRect(0, 0, 1000, 700));
    layer.CreateGraphic();
    QPainter(&layer.canvas()).fillRect(QRect(800, 550, 100, 100), Qt::red);
    layer.CommitLayer();
    settle();
    click({850, 600});
    QTRY_COMPARE(layer.presses.size(), 3);
    QCOMPARE(layer.presses.last(), QPoint(850, 600));

    // Cleared again: everything passes through once more.
    layer.RestoreGDIPlus();
    layer.CommitLayer();
    settle();
    click({850, 600});
    QTRY_COMPARE(below.presses.size(), 3);
    QCOMPARE(layer.presses.size(), 3);
}

// What the screen shows once a compositor has blended the windows: the
// window below through transparent pixels, the canvas where drawn, and both
// mixed by the commit alpha.
void TestLayeredWindow::compositedPixelsUnderX11() {
    if (!onXvfbByRequest())
        QSKIP("needs QT_QPA_PLATFORM=xcb and an X display (run under xvfb-run)");
    auto screenAt = [](QPoint at) {
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, at.x(), at.y(), 1, 1)
            .toImage()
            .pixel(0, 0);
    };
    const QRgb green = QColor(Qt::darkGreen).rgb();

    QWidget below(nullptr, Qt::FramelessWindowHint);
    below.setGeometry(0, 0, 640, 480);
    below.setAutoFillBackground(true);
    below.setPalette(QPalette(Qt::darkGreen));
    below.show();
    QVERIFY(QTest::qWaitForWindowExposed(&below));
    // A plain translucent window that draws nothing tells whether anything
    // blends windows at all.
    QWidget probe(nullptr, Qt::FramelessWindowHint);
    probe.setAttribute(Qt::WA_TranslucentBackground);
    probe.setGeometry(500, 380, 100, 100);
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    QTest::qWait(200);
    if (screenAt({550, 430}) != green)
        QSKIP("no compositor is running: translucent windows are not blended");

    LayeredWindow layer(&below);
    layer.IniForm(QRect(0, 0, 640, 480));
    layer.CreateGraphic();
    QPainter(&layer.canvas()).fillRect(QRect(80, 80, 100, 100), Qt::red);
    layer.CommitLayer();
    layer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&layer));
    QTRY_COMPARE(screenAt({120, 120}), qRgb(255, 0, 0));
    QCOMPARE(screenAt({300, 300}), green);

    layer.UpdateGDIPlus(128);
    QTRY_VERIFY2(closeTo(screenAt({120, 120}), qRgb(128, 64, 0)),
                 qPrintable(QString::number(screenAt({120, 120}), 16)));
    QCOMPARE(screenAt({300, 300}), green);

    // A new drawing elsewhere: the screen follows the new shape, nothing of
    // the old one stays.
    layer.RestoreGDIPlus();
    QPainter(&layer.canvas()).fillRect(QRect(250, 250, 150, 100), Qt::blue);
    layer.CommitLayer();
    QTRY_COMPARE(screenAt({300, 300}), qRgb(0, 0, 255));
    QCOMPARE(screenAt({120, 120}), green);
    QCOMPARE(screenAt({390, 340}), qRgb(0, 0, 255));
}

QTEST_MAIN(TestLayeredWindow)
#include "tst_layered_window.moc"
