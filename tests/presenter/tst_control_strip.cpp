/*
 * Tests the control strip's pure functions against one layout for a 1024 × 768 screen. It checks
 * which button lies under a point and which picture each button shows for a presentation state. It
 * also checks how clicks change that state in a slide show and in page view, how a highlighted
 * button is drawn, and which key maps to which command in each mode. State goes in and out as
 * PresentationState values that each test builds; their fields are, in order, the show mode, the
 * play state, the stop request and the current page. The layout is shared and only read.
 */
#include "platform/Canvas.h"
#include "presenter/core/ControlStrip.h"
#include "presenter/core/ViewerKeys.h"

#include <QTest>

using namespace kivra::presenter;

class TestControlStrip : public QObject {
    Q_OBJECT

private slots:
    void buttonUnderThePointer_data();
    void buttonUnderThePointer();
    void buttonPictures_data();
    void buttonPictures();
    void playPauseAfterStop_data();
    void playPauseAfterStop();
    void pageViewButtons_data();
    void pageViewButtons();
    void enlargedButtonIsDrawnLarger();
    void keyTable_data();
    void keyTable();

private:
    const ViewerLayout layout_ =
        computeLayout(1024, 768, 800, 600); // buttons at x 424, 488, 552; y 712
};

void TestControlStrip::buttonUnderThePointer_data() {
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<int>("button");
    // Buttons are 48-pixel squares with their edges excluded: the first answers for x 425 to 471
    // and y 713 to 759, so 424, 472, 712 and 760 miss while 425, 713 hits.
    QTest::newRow("inside the first") << QPoint(430, 720) << 1;
    QTest::newRow("left edge") << QPoint(424, 720) << -1;
    QTest::newRow("top edge") << QPoint(430, 712) << -1;
    QTest::newRow("right edge") << QPoint(472, 720) << -1;
    QTest::newRow("bottom edge") << QPoint(430, 760) << -1;
    QTest::newRow("just inside the corner") << QPoint(425, 713) << 1;
    // x 480 falls between the end of the first button at 472 and the start of the second at 488.
    QTest::newRow("between buttons") << QPoint(480, 730) << -1;
    QTest::newRow("third") << QPoint(599, 759) << 3;
}

void TestControlStrip::buttonUnderThePointer() {
    QFETCH(QPoint, pointer);
    QFETCH(int, button);
    QCOMPARE(controlButtonAt(layout_, pointer.x(), pointer.y()), button);
}

void TestControlStrip::buttonPictures_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("play");
    QTest::addColumn<int>("stop");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    // The first three columns are the mode, the play state and the stop request; the last two are
    // the picture indices expected on buttons 1 and 2, with −1 for none. Going by the row names,
    // mode 1 is the show, 2 is page view and 0 is the menu.
    QTest::newRow("show running") << 1 << 1 << 0 << int(PauseButton) << int(StopButton);
    QTest::newRow("show paused") << 1 << 2 << 0 << int(StartButton) << int(StopButton);
    QTest::newRow("show stopped") << 1 << 1 << 1 << int(StartButton) << int(StopButton);
    // With play state 0 the first button has no picture, though stop and exit still have theirs.
    QTest::newRow("show, window unloaded") << 1 << 0 << 0 << -1 << int(StopButton);
    QTest::newRow("page view") << 2 << 1 << 0 << int(RewindButton) << int(ForwardButton);
    QTest::newRow("menu") << 0 << 0 << 0 << -1 << -1;
}

void TestControlStrip::buttonPictures() {
    QFETCH(int, mode);
    QFETCH(int, play);
    QFETCH(int, stop);
    QFETCH(int, first);
    QFETCH(int, second);
    const auto pictures = controlButtonImages({mode, play, stop, 1});
    QCOMPARE(pictures[1], first);
    QCOMPARE(pictures[2], second);
    // Button 3 shows exit in every mode except 0.
    QCOMPARE(pictures[3], mode == 0 ? -1 : int(ExitButton));
}

void TestControlStrip::playPauseAfterStop_data() {
    QTest::addColumn<int>("playBeforeStop");
    QTest::addColumn<int>("pressesToLeave");
    // Stopped while running, the first press only pauses; the second plays.
    QTest::newRow("stopped while running") << int(Running) << 2;
    // Stopped while paused, one press plays.
    QTest::newRow("stopped while paused") << int(Paused) << 1;
}

void TestControlStrip::playPauseAfterStop() {
    QFETCH(int, playBeforeStop);
    QFETCH(int, pressesToLeave);
    // Button 2 stops the show, button 1 then plays or pauses, and button 3 exits.
    PresentationState state{SlideShowMode, playBeforeStop, NoStop, 1};
    clickControlButton(state, 2);
    QCOMPARE(state.stopRequest, int(StopShow));
    int presses = 0;
    // The cap of five presses keeps the loop finite if a press never clears the stop.
    while (state.stopRequest == StopShow && presses < 5) {
        clickControlButton(state, 1);
        ++presses;
        // The stopped show keeps showing the start picture until it plays.
        if (state.stopRequest == StopShow)
            QCOMPARE(controlButtonImages(state)[1], int(StartButton));
    }
    QCOMPARE(presses, pressesToLeave);
    QCOMPARE(state.playState, int(Running));

    clickControlButton(state, 3);
    QCOMPARE(state.stopRequest, int(ExitShow));
    // Nothing takes an exit back: not play, not stop.
    clickControlButton(state, 1);
    clickControlButton(state, 2);
    QCOMPARE(state.stopRequest, int(ExitShow));
}

void TestControlStrip::pageViewButtons_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("shown");
    // Seven pages form a ring: rewind counts up and goes from 7 to 1, forward counts down and goes
    // from 1 to 7.
    QTest::newRow("rewind raises") << 3 << 1 << 4;
    QTest::newRow("rewind from 7 to 1") << 7 << 1 << 1;
    QTest::newRow("forward lowers") << 3 << 2 << 2;
    QTest::newRow("forward from 1 to 7") << 1 << 2 << 7;
}

void TestControlStrip::pageViewButtons() {
    QFETCH(int, page);
    QFETCH(int, button);
    QFETCH(int, shown);
    PresentationState state{PageViewMode, Running, NoStop, page};
    QCOMPARE(clickControlButton(state, button), StripAction::ShowPage);
    QCOMPARE(state.currentPage, shown);
    // Button 3 leaves page view, and −1, meaning no button, returns None.
    QCOMPARE(clickControlButton(state, 3), StripAction::ClosePageView);
    QCOMPARE(clickControlButton(state, -1), StripAction::None);
}

void TestControlStrip::enlargedButtonIsDrawnLarger() {
    // Slot 8 holds the stop button's 48-pixel picture and slot 7 a 56-pixel one, in colours that
    // show which of them was drawn.
    ImageTable images;
    QImage red(48, 48, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    QImage blue(56, 56, QImage::Format_ARGB32_Premultiplied);
    blue.fill(Qt::blue);
    images.set(StopButton, 8, red);
    images.set(StopButton, 7, blue);

    QImage canvas = kivra::platform::newCanvas(1024, 768);
    // The last argument 2 marks the stop button, second in the strip at x 488; its 56-pixel
    // picture stays centred on the 48-pixel square because (56 − 48) / 2 = 4.
    drawControlStrip(canvas, images, layout_, {SlideShowMode, Running, NoStop, 1}, 2);
    QCOMPARE(canvas.pixel(488 - 4, 712 - 4), QColor(Qt::blue).rgba()); // 56 px at (x − 4, y − 4)
    canvas = kivra::platform::newCanvas(1024, 768);
    // With 0 no button is enlarged: the 48-pixel picture sits at the button's own corner and the
    // pixel 4 up and to the left stays empty.
    drawControlStrip(canvas, images, layout_, {SlideShowMode, Running, NoStop, 1}, 0);
    QCOMPARE(canvas.pixel(488, 712), QColor(Qt::red).rgba());
    QCOMPARE(canvas.pixel(488 - 4, 712 - 4), 0u);
}

void TestControlStrip::keyTable_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("item");
    // Short names for the modes, so each row fits on one line.
    const int page = PageViewMode, show = SlideShowMode, dock = MenuMode;
    // Rows with action 0 also expect item 0, since the whole KeyCommand is compared.
    const int strip = KeyCommand::StripButton;
    // Forward (2) is the next page, rewind (1) the one before, 3 closes.
    QTest::newRow("page: Right") << page << int(Qt::Key_Right) << strip << 2;
    QTest::newRow("page: Page Down") << page << int(Qt::Key_PageDown) << strip << 2;
    QTest::newRow("page: Space") << page << int(Qt::Key_Space) << strip << 2;
    QTest::newRow("page: Left") << page << int(Qt::Key_Left) << strip << 1;
    QTest::newRow("page: Page Up") << page << int(Qt::Key_PageUp) << strip << 1;
    QTest::newRow("page: Backspace") << page << int(Qt::Key_Backspace) << strip << 1;
    QTest::newRow("page: Home") << page << int(Qt::Key_Home) << strip << 3;
    QTest::newRow("page: Escape") << page << int(Qt::Key_Escape) << strip << 3;
    QTest::newRow("page: a digit does nothing") << page << int(Qt::Key_3) << 0 << 0;
    // In a show, Space acts as button 1, which plays and pauses.
    QTest::newRow("show: Space plays and pauses") << show << int(Qt::Key_Space) << strip << 1;
    QTest::newRow("show: Right skips")
        << show << int(Qt::Key_Right) << int(KeyCommand::SkipPage) << 0;
    QTest::newRow("show: Escape exits") << show << int(Qt::Key_Escape) << strip << 3;
    QTest::newRow("show: Left does nothing") << show << int(Qt::Key_Left) << 0 << 0;
    // In the menu only the digits 1 to 8 open items; 9 and 0 are ignored.
    QTest::newRow("dock: 1") << dock << int(Qt::Key_1) << int(KeyCommand::OpenItem) << 1;
    QTest::newRow("dock: 8, the show") << dock << int(Qt::Key_8) << int(KeyCommand::OpenItem) << 8;
    QTest::newRow("dock: 9 does nothing") << dock << int(Qt::Key_9) << 0 << 0;
    QTest::newRow("dock: 0 does nothing") << dock << int(Qt::Key_0) << 0 << 0;
    QTest::newRow("dock: Escape ends")
        << dock << int(Qt::Key_Escape) << int(KeyCommand::EndProgram) << 0;
    QTest::newRow("dock: Right does nothing") << dock << int(Qt::Key_Right) << 0 << 0;
    // F1 shows the keys in every mode, with item 0.
    for (const int mode : {page, show, dock})
        QTest::addRow("F1 in mode %d", mode)
            << mode << int(Qt::Key_F1) << int(KeyCommand::ShowKeys) << 0;
}

void TestControlStrip::keyTable() {
    QFETCH(int, mode);
    QFETCH(int, key);
    QFETCH(int, action);
    QFETCH(int, item);
    PresentationState state;
    state.showMode = mode;
    // The play state follows the mode: the menu is checked with the page window unloaded, the
    // other modes running.
    state.playState = mode == MenuMode ? PageWindowUnloaded : Running;
    QCOMPARE(keyCommand(state, key), (KeyCommand{KeyCommand::Action(action), item}));
}

// No application object is created; these functions work on plain values and images.
QTEST_APPLESS_MAIN(TestControlStrip)
#include "tst_control_strip.moc"
