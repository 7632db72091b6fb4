/*
 * Checks the geometry computeLayout derives from a screen size and a page size, and the package
 * path packagePathFromArguments rebuilds from command-line arguments. Each data-driven slot pairs
 * a _data function, which adds named rows of inputs and expected values, with a test function that
 * fetches one row through QFETCH and compares it. Most layout checks use a 1024 x 768 screen with
 * an 800 x 600 page, so the centre (512, 384) is the reference point for the dock ring, the
 * fly-out frames and the button strip. The expected values are consistent with halves rounding to
 * the even neighbour: 393.5 gives 394, while 112.5 gives 112.
 */
#include "presenter/core/CommandLine.h"
#include "presenter/core/ViewerLayout.h"

#include <QTest>

using namespace kivra::presenter;

// QtTest runs the private slots in declaration order, and a slot named X_data supplies the rows
// for the slot X.
class TestLayout : public QObject {
    Q_OBJECT

private slots:
    void screenAndPage_data();
    void screenAndPage();
    void alphaRamp();
    void dockItems_data();
    void dockItems();
    void flyOutFrames_data();
    void flyOutFrames();
    void stripPlaces();
    void commandLine_data();
    void commandLine();
};

void TestLayout::screenAndPage_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<QPoint>("pageOrigin");

    // 1024 x 768 client area plus a 19-pixel caption: cy = 393.5 -> 394.
    QTest::newRow("1024 x 787, 800 x 600")
        << QSize(1024, 787) << QSize(800, 600) << QPoint(512, 394) << QPoint(112, 62);
    // Even dimensions need no rounding: (1080 - 600 - 64) / 2 = 208.
    QTest::newRow("1920 x 1080, 800 x 600")
        << QSize(1920, 1080) << QSize(800, 600) << QPoint(960, 540) << QPoint(560, 208);
    // (1025 - 800) / 2 = 112.5 -> 112; (769 - 600 - 64) / 2 = 52.5 -> 52.
    QTest::newRow("odd screen") << QSize(1025, 769) << QSize(800, 600) << QPoint(512, 384)
                                << QPoint(112, 52);
    QTest::newRow("page wider than the screen")
        << QSize(800, 600) << QSize(1000, 400) << QPoint(400, 300) << QPoint(-100, 68);
    // Here (768 - 760 - 64) / 2 = -28 is expected to clamp to 0, whereas the too-wide row keeps a
    // negative left of -100.
    QTest::newRow("page taller than H - 64")
        << QSize(1024, 768) << QSize(800, 760) << QPoint(512, 384) << QPoint(112, 0);
}

void TestLayout::screenAndPage() {
    QFETCH(QSize, screen);
    QFETCH(QSize, page);
    QFETCH(QPoint, centre);
    QFETCH(QPoint, pageOrigin);
    const ViewerLayout l =
        computeLayout(screen.width(), screen.height(), page.width(), page.height());
    QCOMPARE(QPoint(l.cx, l.cy), centre);
    QCOMPARE(QPoint(l.pageLeft, l.pageTop), pageOrigin);
}

void TestLayout::alphaRamp() {
    const ViewerLayout l = computeLayout(1024, 768, 800, 600);
    // Entry i is i * 255 / 24 rounded, giving 25 steps from 0 to 255; i = 1 gives 10.625, which
    // rounds to 11, and i = 3 gives 31.875, which rounds to 32.
    const std::array<int, 25> expected = {0,   11,  21,  32,  42,  53,  64,  74,  85,
                                          96,  106, 117, 128, 138, 149, 159, 170, 181,
                                          191, 202, 212, 223, 234, 244, 255};
    QCOMPARE(l.alphaRamp, expected);
    // Entries 1 to 5 equal the fly-out frame sizes checked below, and 128 and 96 equal the centre
    // icon size and the ring hover size in the dock rows.
    QCOMPARE(l.iconSizes, (std::array<int, 9>{0, 40, 50, 60, 70, 80, 96, 128, 32}));
}

void TestLayout::dockItems_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("normal"); // left, top, size, size
    QTest::addColumn<QRect>("hover");
    QTest::addColumn<QPoint>("label");

    // On a 1024 x 768 screen: cx = 512, cy = 384.
    QTest::newRow("centre") << 0 << QRect(448, 320, 128, 128) << QRect(440, 312, 144, 144)
                            << QPoint(512, 466);
    // Ring icons are 80 px square and sit 250 px from the centre, so left = 512 + 250 - 40 = 722.
    // Hover adds 16 px and moves the corner 8 px up and left. Labels here are offsets 308 px out
    // along the icon's direction, unlike the centre row, which expects (512, 466).
    QTest::newRow("icon 1, right")
        << 1 << QRect(722, 344, 80, 80) << QRect(714, 336, 96, 96) << QPoint(308, 0);
    // 250 cos 45 = 176.78: x = 688.78 -> 689; 308 cos 45 = 217.79 -> 218.
    QTest::newRow("icon 2, lower right")
        << 2 << QRect(649, 521, 80, 80) << QRect(641, 513, 96, 96) << QPoint(218, 218);
    // Index k lies (k - 1) * 45 degrees clockwise from the right, with y growing downward, so icon
    // 3 is straight below: top = 384 + 250 - 40 = 594.
    QTest::newRow("icon 3, below")
        << 3 << QRect(472, 594, 80, 80) << QRect(464, 586, 96, 96) << QPoint(0, 308);
    QTest::newRow("icon 5, left") << 5 << QRect(222, 344, 80, 80) << QRect(214, 336, 96, 96)
                                  << QPoint(-308, 0);
    QTest::newRow("icon 7, above")
        << 7 << QRect(472, 94, 80, 80) << QRect(464, 86, 96, 96) << QPoint(0, -308);
    QTest::newRow("icon 8, upper right")
        << 8 << QRect(649, 167, 80, 80) << QRect(641, 159, 96, 96) << QPoint(218, -218);
    // Index 9 expects zero sizes, zero hover fields and a zero label; only its left and top are
    // non-zero.
    QTest::newRow("anchor") << 9 << QRect(770, 94, 0, 0) << QRect(0, 0, 0, 0) << QPoint(0, 0);
}

void TestLayout::dockItems() {
    QFETCH(int, index);
    QFETCH(QRect, normal);
    QFETCH(QRect, hover);
    QFETCH(QPoint, label);
    const ViewerLayout layout = computeLayout(1024, 768, 800, 600);
    const DockItem& item = layout.dock[std::size_t(index)];
    QCOMPARE(QRect(item.left, item.top, item.size, item.size), normal);
    QCOMPARE(QRect(item.hoverLeft, item.hoverTop, item.hoverSize, item.hoverSize), hover);
    QCOMPARE(QPoint(item.labelX, item.labelY), label);
}

void TestLayout::flyOutFrames_data() {
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QRect>("place");
    // Radii 80, 122, 164, 206, 248; sizes 40, 50, 60, 70, 80; centre (512, 384).
    QTest::newRow("frame 1, icon 1") << 1 << 1 << QRect(572, 364, 40, 40);
    QTest::newRow("frame 2, icon 3") << 2 << 3 << QRect(487, 481, 50, 50);
    // 164 cos 45 = 115.97: (627.97, 499.97) -> (628, 500), minus 30.
    QTest::newRow("frame 3, icon 2") << 3 << 2 << QRect(598, 470, 60, 60);
    QTest::newRow("frame 4, icon 5") << 4 << 5 << QRect(271, 349, 70, 70);
    // Frame 5 stops 2 px short of the dock radius of 250, so its top is 96 against the dock's 94
    // for icon 7.
    QTest::newRow("frame 5, icon 7") << 5 << 7 << QRect(472, 96, 80, 80);
}

void TestLayout::flyOutFrames() {
    QFETCH(int, frame);
    QFETCH(int, icon);
    QFETCH(QRect, place);
    const ViewerLayout layout = computeLayout(1024, 768, 800, 600);
    // The frames array is indexed by frame first and icon second.
    const DockFrame& f = layout.frames[std::size_t(frame)][std::size_t(icon)];
    QCOMPARE(QRect(f.left, f.top, f.size, f.size), place);
}

void TestLayout::stripPlaces() {
    // (1024 - 176) / 2 = 424; the buttons 56 px above the bottom, 64 apart.
    const ViewerLayout l = computeLayout(1024, 768, 800, 600);
    // Entries 1 to 3 step 64 px to the right from 424, all at y = 768 - 56 = 712.
    QCOMPARE(l.stripPlaces[1], (ScreenPoint{424, 712}));
    QCOMPARE(l.stripPlaces[2], (ScreenPoint{488, 712}));
    QCOMPARE(l.stripPlaces[3], (ScreenPoint{552, 712}));
    // (1025 - 176) / 2 = 424.5 -> 424.
    QCOMPARE(computeLayout(1025, 768, 800, 600).stripPlaces[1].x, 424);
}

void TestLayout::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("path");
    // An empty argument list gives an empty path.
    QTest::newRow("none") << QStringList() << "";
    QTest::newRow("plain") << QStringList{"/home/me/cv.kvp"} << "/home/me/cv.kvp";
    // Separate arguments are joined with single spaces, which rebuilds a path that the shell split
    // apart.
    QTest::newRow("spaces without quotes")
        << QStringList{"/home/me/My", "CV.kvp"} << "/home/me/My CV.kvp";
    QTest::newRow("spaces in quotes, one argument")
        << QStringList{"\"/home/me/My CV.kvp\""} << "/home/me/My CV.kvp";
    // A quote on only one side is still removed.
    QTest::newRow("only a trailing quote") << QStringList{"cv.kvp\""} << "cv.kvp";
    QTest::newRow("only a leading quote") << QStringList{"\"cv.kvp"} << "cv.kvp";
    // Only one leading and one trailing quote are removed, so an inner pair of quotes survives.
    QTest::newRow("one quote each, not more") << QStringList{"\"\"cv.kvp\"\""} << "\"cv.kvp\"";
}

void TestLayout::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, path);
    QCOMPARE(packagePathFromArguments(arguments), path);
}

// QTEST_APPLESS_MAIN runs the slots without creating a QApplication. The moc include is needed
// because Q_OBJECT is declared in a .cpp file.
QTEST_APPLESS_MAIN(TestLayout)
#include "tst_layout.moc"
