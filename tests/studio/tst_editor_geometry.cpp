// Where the editor's parts go and what lies under the mouse: tab order,
// the viewport and its scroll bars, the window layout, hit tests, the
// selection frame, its handles and what dragging them does.
#include "NewDocument.h"
#include "studio/editor/FrameGeometry.h"
#include "studio/editor/HitTest.h"
#include "studio/editor/TabMapping.h"
#include "studio/editor/Viewport.h"
#include "studio/editor/WindowLayout.h"

#include <QTest>

using namespace kivra::studio;

Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(kivra::studio::ScrollRange)
Q_DECLARE_METATYPE(kivra::studio::FrameRect)

namespace {
// The 800 by 600 page that frames are limited to and dragged within; 700 in a row is 800 minus a
// width of 100, and 550 is 600 minus a height of 50.
constexpr QSize kPage(800, 600);
// kMax and kMin let rows check that sums such as left plus width, or a position plus a delta, do
// not wrap around.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
} // namespace

class TestEditorGeometry : public QObject {
    Q_OBJECT

private slots:
    // Tab positions start at 1 and pages at 0: page 0 is on tab 1, page 8 on tab 9, and pages 1 to
    // 7 run backwards over tabs 8 down to 2. Outside those ranges GetTabIndex answers 0 and
    // pageOfTab answers -1, so neither value can be taken for a real tab or page.
    void tabMappingIsARoundTrip() {
        const int positionOfPage[] = {1, 8, 7, 6, 5, 4, 3, 2, 9};
        for (int page = 0; page < kPageCount; ++page) {
            QCOMPARE(GetTabIndex(page), positionOfPage[page]);
            QCOMPARE(pageOfTab(GetTabIndex(page)), page);
        }
        for (int notAPage : {-1, 9, 100})
            QCOMPARE(GetTabIndex(notAPage), 0);
        for (int notAPosition : {0, 10, -3})
            QCOMPARE(pageOfTab(notAPosition), -1);
    }

    // Stepping wraps at both ends: before tab 1 comes tab 9 and after tab 9 comes tab 1, while
    // inner tabs move by one.
    void stepsWrapAround() {
        QCOMPARE(previousTab(1), 9);
        QCOMPARE(nextTab(9), 1);
        QCOMPARE(nextTab(4), 5);
        // Nine steps forward from anywhere come back to where they began.
        for (int start = 1; start <= kTabCount; ++start) {
            int p = start;
            for (int i = 0; i < kTabCount; ++i)
                p = nextTab(p);
            QCOMPARE(p, start);
        }
    }

    // A canvas smaller than the viewport is centred at (viewport - canvas) / 2 with no bars: (1000
    // - 800) / 2 = 100 and (700 - 600) / 2 = 50. A larger one gets a negative offset and a bar,
    // e.g. (600 - 800) / 2 = -100 and (900 - 1024) / 2 = -62. Each axis is decided on its own. In
    // the last row the halves 0.5 and 1.5 round to the even 0 and 2.
    void viewport_data() {
        QTest::addColumn<QSize>("viewport");
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<ScrollRange>("horizontal");
        QTest::addColumn<ScrollRange>("vertical");
        QTest::newRow("page fits") << QSize(1000, 700) << QSize(800, 600) << QPoint(100, 50)
                                   << ScrollRange{} << ScrollRange{};
        QTest::newRow("page larger") << QSize(600, 500) << QSize(800, 600) << QPoint(-100, -50)
                                     << ScrollRange{600, 800, 700} << ScrollRange{500, 600, 550};
        QTest::newRow("larger page") << QSize(900, 700) << QSize(1024, 768) << QPoint(-62, -34)
                                     << ScrollRange{900, 1024, 962} << ScrollRange{700, 768, 734};
        QTest::newRow("one axis") << QSize(1000, 500) << QSize(800, 600) << QPoint(100, -50)
                                  << ScrollRange{} << ScrollRange{500, 600, 550};
        QTest::newRow("exact fit") << QSize(800, 600) << QSize(800, 600) << QPoint(0, 0)
                                   << ScrollRange{800, 800, 800} << ScrollRange{600, 600, 600};
        QTest::newRow("odd half to even")
            << QSize(801, 603) << QSize(800, 600) << QPoint(0, 2) << ScrollRange{} << ScrollRange{};
    }
    void viewport() {
        QFETCH(QSize, viewport);
        QFETCH(QSize, canvas);
        QFETCH(QPoint, at);
        QFETCH(ScrollRange, horizontal);
        QFETCH(ScrollRange, vertical);
        // centreInViewport returns the canvas position together with both bars, so the checks
        // below can compare the bar values with the position.
        const ViewportPlacement placed = centreInViewport(viewport, canvas);
        QCOMPARE(placed.canvas, at);
        QCOMPARE(placed.horizontal, horizontal);
        QCOMPARE(placed.vertical, vertical);
        // The bars' values put the canvas exactly where it is.
        if (placed.horizontal.active())
            QCOMPARE(placed.horizontal.canvasOffset(), at.x());
        if (placed.vertical.active())
            QCOMPARE(placed.vertical.canvasOffset(), at.y());
    }

    // On the page-larger row the bar runs from 600 to 800. At the maximum the canvas offset is 600
    // - 800 = -200, so the far edge of the 800-wide canvas sits at the right of the 600-wide
    // viewport. At the minimum the offset is 0.
    void scrollingToTheEndShowsTheFarEdge() {
        ScrollRange h = centreInViewport({600, 500}, {800, 600}).horizontal;
        h.value = h.maximum;
        QCOMPARE(h.canvasOffset(), -200);
        h.value = h.minimum;
        QCOMPARE(h.canvasOffset(), 0);
    }

    // keepInViewport keeps the given position (100, 50) instead of centring. The bar values then
    // follow as minimum minus offset: 900 - 100 = 800 and 700 - 50 = 650.
    void newPageSizeKeepsTheCanvasWhereItIs() {
        const ViewportPlacement kept = keepInViewport({900, 700}, {1024, 768}, {100, 50});
        QCOMPARE(kept.canvas, QPoint(100, 50));
        QCOMPARE(kept.horizontal, (ScrollRange{900, 1024, 800}));
        QCOMPARE(kept.vertical, (ScrollRange{700, 768, 650}));
    }

    // A 1280 window gives a frame 240 narrower and a status panel 300 narrower. Inside a 1040 by
    // 700 frame the viewport starts 30 down. Bars 18 thick take the right and bottom edges, so the
    // viewport is 1040 - 18 = 1022 wide and 700 - 30 - 18 = 652 high.
    void windowLayout() {
        QCOMPARE(frameWidth(1280), std::optional<int>(1040));
        QCOMPARE(frameWidth(240), std::nullopt); // too narrow: the frame keeps its width
        QCOMPARE(statusPanelWidth(1280), std::optional<int>(980));
        const FrameLayout f = layoutFrame({1040, 700});
        QCOMPARE(f.tabs, QRect(0, 0, 1041, kTabStripHeight));
        QCOMPARE(f.viewport, QRect(0, 30, 1022, 652));
        QCOMPARE(f.horizontalBar, QRect(0, 682, 1022, 18));
        QCOMPARE(f.verticalBar, QRect(1022, 30, 18, 652));
        const FrameLayout tiny = layoutFrame({10, 20});
        // However small the frame, the viewport's size is never negative.
        QVERIFY(tiny.viewport.width() >= 0 && tiny.viewport.height() >= 0);
    }

    // The panel is 130 shorter than the tool window (500 to 370, 510 to 380, 600 to 470); a
    // 100-high tool gives no panel. Among these rows only the 470 panel yields a word field height
    // (365) with the second argument 100.
    void panelsAndTextField_data() {
        QTest::addColumn<int>("tool");
        QTest::addColumn<std::optional<int>>("panel");
        QTest::addColumn<std::optional<int>>("word");
        QTest::newRow("500 high: text keeps its height")
            << 500 << std::optional(370) << std::optional<int>();
        QTest::newRow("600 high: text reaches down")
            << 600 << std::optional(470) << std::optional(365);
        QTest::newRow("just 380: kept") << 510 << std::optional(380) << std::optional<int>();
        QTest::newRow("too small") << 100 << std::optional<int>() << std::optional<int>();
    }
    void panelsAndTextField() {
        QFETCH(int, tool);
        QFETCH(std::optional<int>, panel);
        QFETCH(std::optional<int>, word);
        QCOMPARE(panelHeight(tool), panel);
        // Without a panel there is no word field to size, so nullopt is expected directly.
        QCOMPARE(panel ? wordFieldHeight(*panel, 100) : std::nullopt, word);
    }

    // Texts are found before images, and of two images the one created later wins. Edges count as
    // inside: image 2 spans 100 to 300, so 300 hits it and 300.5 does not. A miss, a point on
    // another page or page 0 all give ZOrderEntry{0, 0}.
    void hitTest_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("number");
        // Page 3: image 1 (0,0,200,200), image 2 (100,100,200,200), text 1 (150,150,100,100).
        QTest::newRow("text over images") << 3 << QPointF(160, 160) << int(TextObject) << 1;
        QTest::newRow("higher image on top") << 3 << QPointF(120, 120) << int(ImageObject) << 2;
        QTest::newRow("lower image alone") << 3 << QPointF(50, 50) << int(ImageObject) << 1;
        QTest::newRow("edges count") << 3 << QPointF(250, 250) << int(TextObject) << 1;
        QTest::newRow("right edge of image 2") << 3 << QPointF(300, 300) << int(ImageObject) << 2;
        QTest::newRow("just outside") << 3 << QPointF(300.5, 300) << 0 << 0;
        QTest::newRow("other page") << 4 << QPointF(160, 160) << 0 << 0;
        QTest::newRow("first page never hits") << 0 << QPointF(160, 160) << 0 << 0;
    }
    void hitTest() {
        QFETCH(int, page);
        QFETCH(QPointF, point);
        QFETCH(int, kind);
        QFETCH(int, number);
        Document doc = kivra::test::newDocument();
        // The generic lambda sets the frame of an image record and a text record alike.
        const auto place = [](auto& r, int l, int t, int w, int h) {
            r.left = l, r.top = t, r.width = w, r.height = h;
        };
        // createObject returns the slot it used on page 3. Creating image 1 before image 2 is what
        // puts image 2 above it.
        place(doc.images[createObject(doc, ImageObject, 3)], 0, 0, 200, 200);
        place(doc.images[createObject(doc, ImageObject, 3)], 100, 100, 200, 200);
        place(doc.texts[createObject(doc, TextObject, 3)], 150, 150, 100, 100);
        QCOMPARE(SelectByMouse(doc, page, point), (ZOrderEntry{kind, number}));
    }

    // Only points strictly inside an icon's rectangle count. One pixel in from the left and top
    // edges gives icon 1; on the left edge the answer is 0. In these rows 0 means no icon, as at
    // the centre (400, 300) and at (5, 5).
    void hoveredIconIsStrict() {
        const IconCircle circle = computeIconCircle(800, 600);
        const CircleRect right = circle[1];
        QCOMPARE(hoveredIcon(circle, QPointF(right.left + 1, right.top + 1)), 1);
        QCOMPARE(hoveredIcon(circle, QPointF(right.left, right.top + 10)), 0);
        QCOMPARE(hoveredIcon(circle, QPointF(400, 300)), 0); // the photo
        QCOMPARE(hoveredIcon(circle, QPointF(circle[3].left + 40, circle[3].top + 40)), 3);
        QCOMPARE(hoveredIcon(circle, QPointF(5, 5)), 0);
    }

    // MoveAdd pulls a frame back onto kPage. Past the right edge, 750 + 100 > 800 gives left 700;
    // past the bottom, 580 + 50 > 600 gives top 550; negative positions become 0. Sizes below 7
    // grow to 7, and a frame wider than the page keeps its width at left 0. Even kMax and kMin
    // inputs come out as in-range positions without overflow.
    void frameLimits_data() {
        QTest::addColumn<FrameRect>("frame");
        QTest::addColumn<FrameRect>("limited");
        QTest::newRow("inside stays") << FrameRect{10, 20, 100, 50} << FrameRect{10, 20, 100, 50};
        QTest::newRow("past the right edge comes back")
            << FrameRect{750, 10, 100, 50} << FrameRect{700, 10, 100, 50};
        QTest::newRow("past the bottom comes back")
            << FrameRect{10, 580, 100, 50} << FrameRect{10, 550, 100, 50};
        QTest::newRow("left of the page")
            << FrameRect{-30, -5, 100, 50} << FrameRect{0, 0, 100, 50};
        QTest::newRow("tiny grows to a handle")
            << FrameRect{10, 10, 2, 0} << FrameRect{10, 10, 7, 7};
        QTest::newRow("wider than the page keeps its size at the left edge")
            << FrameRect{100, 10, 1000, 50} << FrameRect{0, 10, 1000, 50};
        QTest::newRow("stored extremes do not overflow")
            << FrameRect{kMax, kMax, kMax, kMax} << FrameRect{0, 0, kMax, kMax};
        QTest::newRow("negative sizes") << FrameRect{kMin, 5, -20, kMin} << FrameRect{0, 5, 7, 7};
    }
    void frameLimits() {
        QFETCH(FrameRect, frame);
        QFETCH(FrameRect, limited);
        QCOMPARE(MoveAdd(frame, kPage), limited);
    }

    // The 7 by 7 handles sit at x = 100, 100 + (40 - 7) / 2 = 116.5 and 100 + 40 - 7 = 133, and
    // likewise at y = 200, 211.5 and 223. The indices run down the left column (0 to 2), then take
    // the top and bottom of the middle column (3, 4), then run down the right column (5 to 7).
    void handlesSitOnTheFrame() {
        // Corners, then the middles of the edges; halves are kept.
        const FrameRect frame{100, 200, 40, 30};
        const auto h = handleRects(frame);
        const QPointF expected[] = {{100, 200},   {100, 211.5}, {100, 223},   {116.5, 200},
                                    {116.5, 223}, {133, 200},   {133, 211.5}, {133, 223}};
        for (int k = 0; k < 8; ++k) {
            QCOMPARE(h[k].topLeft(), expected[k]);
            QCOMPARE(h[k].size(), QSizeF(7, 7));
            QCOMPARE(handleAt(frame, h[k].center()), k);
        }
        // (120, 215) lies inside the frame but in no handle, which gives -1.
        QCOMPARE(handleAt(frame, QPointF(120, 215)), -1);
        // On a frame of a handle's size all handles overlap: the last drawn wins.
        QCOMPARE(handleAt({0, 0, 7, 7}, QPointF(3, 3)), 7);
        // The frame's right and bottom edges, 100 + 40 = 140 and 200 + 30 = 230, count as inside;
        // 140.5 does not.
        QVERIFY(frameContains(frame, QPointF(140, 230)));
        QVERIFY(!frameContains(frame, QPointF(140.5, 230)));
    }

    // A move keeps the size and stops at kPage's edges. A resize moves only the edges that belong
    // to the handle: 0 is left and top, 1 left, 2 left and bottom, 3 top, 4 bottom, 5 right and
    // top, 6 right, 7 right and bottom. A side pulled past the opposite edge stops 7 short of it,
    // as with 200 - 7 = 193 and a width of 7.
    void dragging_data() {
        QTest::addColumn<int>("handle"); // -1 moves the frame
        QTest::addColumn<FrameRect>("start");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<FrameRect>("result");
        QTest::newRow("move within the page")
            << -1 << FrameRect{100, 100, 50, 50} << QPoint(30, -20) << FrameRect{130, 80, 50, 50};
        QTest::newRow("move against the right edge stops there")
            << -1 << FrameRect{700, 10, 100, 50} << QPoint(50, 0) << FrameRect{700, 10, 100, 50};
        QTest::newRow("move past the top-left corner")
            << -1 << FrameRect{5, 5, 50, 50} << QPoint(-100, -100) << FrameRect{0, 0, 50, 50};
        // kMax - 10 + kMax would overflow an int32. The result is the frame pushed into the far
        // corner, 800 - 50 and 600 - 50.
        QTest::newRow("move a huge distance") << -1 << FrameRect{kMax - 10, 0, 50, 50}
                                              << QPoint(kMax, kMax) << FrameRect{750, 550, 50, 50};
        QTest::newRow("handle 0 past the opposite edge leaves a handle's width")
            << 0 << FrameRect{100, 100, 100, 100} << QPoint(200, 0) << FrameRect{193, 100, 7, 100};
        QTest::newRow("handle 7 stops at the page's edges")
            << 7 << FrameRect{750, 550, 40, 40} << QPoint(100, 100) << FrameRect{750, 550, 50, 50};
        // The left and top stop at 0 while the right and bottom edges stay at 110, so the size
        // grows to 110.
        QTest::newRow("handle 0 past the page's corner keeps the far edges")
            << 0 << FrameRect{10, 10, 100, 100} << QPoint(-50, -50) << FrameRect{0, 0, 110, 110};
        QTest::newRow("handle 3 moves the top only")
            << 3 << FrameRect{10, 10, 100, 100} << QPoint(40, 30) << FrameRect{10, 40, 100, 70};
        QTest::newRow("handle 4 moves the bottom only")
            << 4 << FrameRect{10, 10, 100, 100} << QPoint(40, -30) << FrameRect{10, 10, 100, 70};
        QTest::newRow("handle 1 moves the left only")
            << 1 << FrameRect{10, 10, 100, 100} << QPoint(20, 99) << FrameRect{30, 10, 80, 100};
        QTest::newRow("handle 6 pulled past the left edge stays a handle wide")
            << 6 << FrameRect{10, 10, 100, 100} << QPoint(-150, 0) << FrameRect{10, 10, 7, 100};
        QTest::newRow("handle 5: right and top")
            << 5 << FrameRect{100, 100, 100, 100} << QPoint(10, 10) << FrameRect{100, 110, 110, 90};
        QTest::newRow("handle 2: left and bottom")
            << 2 << FrameRect{100, 100, 100, 100} << QPoint(10, 10) << FrameRect{110, 100, 90, 110};
        QTest::newRow("a huge pull stops at the page")
            << 7 << FrameRect{0, 0, 10, 10} << QPoint(kMax, kMax) << FrameRect{0, 0, 800, 600};
    }
    void dragging() {
        QFETCH(int, handle);
        QFETCH(FrameRect, start);
        QFETCH(QPoint, delta);
        QFETCH(FrameRect, result);
        // A negative handle selects movedFrame, as the column comment says; any other value is
        // passed to resizedFrame as the handle index.
        const FrameRect got = handle < 0 ? movedFrame(start, delta, kPage)
                                         : resizedFrame(handle, start, delta, kPage);
        QCOMPARE(got, result);
    }

    // parsePosition accepts only decimal whole numbers that fit an int32 and ignores surrounding
    // blanks. Values past 2147483647, fractions, letters, hex and the empty string all give
    // nullopt.
    void typedPositions_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<std::int32_t>>("value");
        QTest::newRow("number") << "900" << std::optional<std::int32_t>(900);
        QTest::newRow("blanks around") << " 12 " << std::optional<std::int32_t>(12);
        QTest::newRow("negative") << "-40" << std::optional<std::int32_t>(-40);
        QTest::newRow("largest") << "2147483647" << std::optional<std::int32_t>(kMax);
        QTest::newRow("one past the largest") << "2147483648" << std::optional<std::int32_t>();
        QTest::newRow("far too large") << "99999999999999999999" << std::optional<std::int32_t>();
        QTest::newRow("fraction") << "12.5" << std::optional<std::int32_t>();
        QTest::newRow("letters") << "abc" << std::optional<std::int32_t>();
        QTest::newRow("empty") << "" << std::optional<std::int32_t>();
        QTest::newRow("hexadecimal") << "0x10" << std::optional<std::int32_t>();
    }
    void typedPositions() {
        QFETCH(QString, text);
        QFETCH(std::optional<std::int32_t>, value);
        QCOMPARE(parsePosition(text), value);
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestEditorGeometry)
#include "tst_editor_geometry.moc"
