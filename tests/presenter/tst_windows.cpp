#include "FrmAbout.h"
#include "FrmKeys.h"
#include "FrmMainDock.h"
#include "FrmOpen.h"
#include "FrmShow.h"
#include "FrmShowButton.h"
#include "FrmWorkspace.h"
#include "Messenger.h"
#include "PlainPackage.h"
#include "TestFiles.h"
#include "ViewerApp.h"
#include "core/ViewerLayout.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kivra::presenter;

namespace {

class RecordingMessenger : public Messenger {
public:
    QStringList warnings;
    void warning(const QString& text, const QString& caption) override {
        warnings << caption + '|' + text;
    }
};

frmMain* findDock() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dock = dynamic_cast<frmMain*>(window))
            return dock;
    return nullptr;
}

void sendMouse(QWidget& window, QEvent::Type type, QPoint pos, Qt::MouseButton button) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
    QMouseEvent event(type, pos, window.mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
}

bool dockAtRest(frmMain* dock) {
    return dock && dock->isVisible() && !dock->isBusy() && dock->isWatchingPointer();
}

// Points at dock icon `icon` (1–8) and clicks it.
void clickIcon(frmMain& dock, int icon) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const ViewerLayout layout = computeLayout(screen.width(), screen.height(), 800, 600);
    const DockItem& item = layout.dock[std::size_t(icon)];
    const QPoint middle(item.left + item.size / 2, item.top + item.size / 2);
    sendMouse(dock, QEvent::MouseMove, middle, Qt::NoButton);
    sendMouse(dock, QEvent::MouseButtonPress, middle, Qt::LeftButton);
    sendMouse(dock, QEvent::MouseButtonRelease, middle, Qt::LeftButton);
}

// The viewer on a plain package, brought up to its dock at rest.
struct RunningViewer {
    bool startAndWaitForTheDock() {
        const QString path = dir.filePath("cv.kvp");
        if (!kivra::test::writePlainPackage(path) || !viewer.start(path))
            return false;
        QElapsedTimer waited;
        waited.start();
        while (!dockAtRest(dock = findDock()) && waited.elapsed() < 5000)
            QTest::qWait(20);
        return dockAtRest(dock);
    }

    QTemporaryDir dir;
    RecordingMessenger messenger;
    ViewerApp viewer{messenger, false};
    QPointer<frmMain> dock;
};

} // namespace

class TestWindows : public QObject {
    Q_OBJECT

private slots:
    void closingTheMenuWindowLeaves();
    void windowsColour_data();
    void windowsColour();
    void aboutText();
    void aboutLinksUnderlineUnderThePointer();
    void controlStripOnAScreenAwayFromTheOrigin();
    void startAndShutdownOrder();
    void endingAtAnyStepOfAClick_data();
    void endingAtAnyStepOfAClick();
    void escapeLeavesTheSceneOnScreen_data();
    void escapeLeavesTheSceneOnScreen();
    void keysGoThroughTheButtonsAndIcons();
};

void TestWindows::closingTheMenuWindowLeaves() {
    FrmOpen menu;
    QSignalSpy exit(&menu, &FrmOpen::exitRequested);
    menu.show();
    QVERIFY(!menu.close()); // the program ends it, not the window itself
    QCOMPARE(exit.count(), 1);
    QCOMPARE(menu.windowTitle(), QString("Open Kivra File"));
}

void TestWindows::windowsColour_data() {
    QTest::addColumn<quint32>("stored");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("black") << 0x00000000u << QColor(0, 0, 0);
    QTest::newRow("red is the low byte") << 0x000000FFu << QColor(255, 0, 0);
    QTest::newRow("blue is the third") << 0x00FF0000u << QColor(0, 0, 255);
    QTest::newRow("mixed") << 0x00332211u << QColor(0x11, 0x22, 0x33);
}

void TestWindows::windowsColour() {
    QFETCH(quint32, stored);
    QFETCH(QColor, colour);
    QCOMPARE(fromWindowsColour(stored), colour);
}

void TestWindows::aboutText() {
    QCOMPARE(FrmAbout::aboutText().section('\n', 0, 2), QString("Kivra View \n\nVersion: 1.0.184"));
}

void TestWindows::aboutLinksUnderlineUnderThePointer() {
    FrmAbout about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const auto links = about.findChildren<QLabel*>("LabHome");
    QCOMPARE(links.size(), 2);
    QLabel* home = links[0];
    const auto moveOver = [&](QWidget* widget, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    };
    // Entering the link underlines it, and moving over it keeps the line
    // (the label hands its moves on to the window).
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), home->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(home, &enter);
    QVERIFY(home->font().underline());
    moveOver(&about, home->geometry().center());
    QVERIFY(home->font().underline());
    // Over the window itself, or leaving the link, the line goes.
    moveOver(&about, QPoint(2, 2));
    QVERIFY(!home->font().underline());
    QApplication::sendEvent(home, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(home, &leave);
    QVERIFY(!home->font().underline());
}

void TestWindows::controlStripOnAScreenAwayFromTheOrigin() {
    // A primary screen right of another one: the strip covers it, and its
    // buttons answer where they are drawn.
    const QRect screen(1280, 0, 1024, 768);
    const ViewerLayout layout = computeLayout(1024, 768, 800, 600);
    ImageTable images;
    PresentationState state;
    state.showMode = PageViewMode;
    state.playState = Running;
    int pages = 0;
    int closes = 0;
    FrmShowButton strip(nullptr, screen, layout, images, state,
                        {[&](int) { ++pages; },
                         [&] {
                             ++closes;
                         }});
    QCOMPARE(strip.geometry(), screen);
    for (int k = 1; k <= 3; ++k) {
        const ScreenPoint place = layout.stripPlaces[std::size_t(k)];
        const QPoint at(place.x + 10, place.y + 10); // in the window, as the layout has it
        QMouseEvent move(QEvent::MouseMove, at, strip.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&strip, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, at, strip.mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&strip, &release);
    }
    QVERIFY(pages + closes >= 2);
}

void TestWindows::startAndShutdownOrder() {
    QTemporaryDir dir;
    RecordingMessenger messenger;
    ViewerApp viewer(messenger, false);
    QVERIFY(!viewer.start(dir.filePath("none.kvp")));
    // The message, and on a line of its own why.
    QCOMPARE(messenger.warnings, QStringList{"Open KVP Error|Reading file failed! \n\"" +
                                             dir.filePath("none.kvp") + "\": no such file"});
    QVERIFY(viewer.workingFolder().isEmpty());

    viewer.shutdown(3);
    viewer.shutdown(0); // the first call counts; the second does nothing
    QVERIFY(!viewer.start(dir.filePath("none.kvp"))); // refused after the end
    QCOMPARE(messenger.warnings.size(), 1);
}

void TestWindows::endingAtAnyStepOfAClick_data() {
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("endAfterMs"); // from the click
    // The icons fly in for 100 ms, then the page or the show opens.
    QTest::newRow("page, while the icons fly in") << 1 << 30;
    QTest::newRow("page, as the scene changes") << 1 << 100;
    QTest::newRow("page, in the page view") << 1 << 400;
    QTest::newRow("show, while the icons fly in") << 8 << 60;
    QTest::newRow("show, in its title") << 8 << 500;
}

void TestWindows::endingAtAnyStepOfAClick() {
    // A click hands its animation to the event loop and returns at once, so
    // an end asked for at any moment after it finds no handler of a window
    // on the stack and closes everything without a trace.
    QFETCH(int, icon);
    QFETCH(int, endAfterMs);
    RunningViewer run;
    QVERIFY(run.startAndWaitForTheDock());
    ViewerApp& viewer = run.viewer;
    QPointer<frmMain>& dock = run.dock;
    const QString folder = viewer.workingFolder();
    QVERIFY(QFileInfo::exists(folder));

    clickIcon(*dock, icon);
    // Still flying: the handler did not wait for the animation.
    QVERIFY(dock->isBusy());
    QVERIFY(dock->isVisible());

    QTimer::singleShot(endAfterMs, &viewer, [&viewer] { viewer.shutdown(5); });
    QTRY_VERIFY_WITH_TIMEOUT(viewer.workingFolder().isEmpty(), 5000);
    QVERIFY(dock.isNull());
    QVERIFY(!QFileInfo::exists(folder));
    // The waits the sequences had asked for come due with nothing to resume.
    QTest::qWait(300);
    QVERIFY(run.messenger.warnings.isEmpty());
}

void TestWindows::escapeLeavesTheSceneOnScreen_data() {
    QTest::addColumn<int>("icon"); // 0: stay at the dock
    QTest::addColumn<bool>("ends");
    QTest::newRow("at the dock: the viewer ends") << 0 << true;
    QTest::newRow("in a page view: back to the dock") << 3 << false;
    QTest::newRow("in the show: back to the dock") << 8 << false;
}

void TestWindows::escapeLeavesTheSceneOnScreen() {
    // Whichever window has the keyboard: the one under the pointer without
    // a window manager, the last one shown with one.
    QFETCH(int, icon);
    QFETCH(bool, ends);
    RunningViewer run;
    QVERIFY(run.startAndWaitForTheDock());
    const ViewerApp& viewer = run.viewer;
    QPointer<frmMain>& dock = run.dock;
    QWidget* keyboard = dock;
    if (icon != 0) {
        clickIcon(*dock, icon);
        QTRY_VERIFY(!dock->isVisible());
        QTest::qWait(300); // the page or the show's title is up
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window != dock)
                keyboard = window; // any of the scene's windows
    }

    QTest::keyClick(keyboard, Qt::Key_Escape);
    if (ends) {
        QTRY_VERIFY(viewer.workingFolder().isEmpty());
        QVERIFY(dock.isNull());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(dockAtRest(dock), 3000);
        QVERIFY(!viewer.workingFolder().isEmpty());
        // The page scene is closed under the dock.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                QVERIFY2(window == dock || window == dock->parentWidget() ||
                             window->parentWidget() == dock->parentWidget(),
                         window->metaObject()->className());
    }
}

namespace {

template <class Window>
Window* visibleWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<Window*>(window); found && found->isVisible())
            return found;
    return nullptr;
}

} // namespace

void TestWindows::keysGoThroughTheButtonsAndIcons() {
    RunningViewer run;
    QVERIFY(run.startAndWaitForTheDock());
    frmMain& dock = *run.dock;

    // F1 shows the keys; any key only closes them, Escape included.
    QTest::keyClick(&dock, Qt::Key_F1);
    QVERIFY(visibleWindow<FrmKeys>());
    QTest::keyClick(visibleWindow<FrmKeys>(), Qt::Key_Escape);
    QVERIFY(!visibleWindow<FrmKeys>());
    QVERIFY(dock.isVisible());
    QVERIFY(!run.viewer.workingFolder().isEmpty());

    // A digit opens that icon's page as a click does: the icons fly in first.
    QTest::keyClick(&dock, Qt::Key_3);
    QVERIFY(dock.isBusy());
    QTRY_VERIFY(visibleWindow<FrmShow>());
    QVERIFY(!dock.isVisible());
    // Right turns the page (the page window stays), Home goes back.
    QTest::keyClick(visibleWindow<FrmShow>(), Qt::Key_Right);
    QVERIFY(visibleWindow<FrmShow>());
    QTest::keyClick(visibleWindow<FrmShow>(), Qt::Key_Home);
    QTRY_VERIFY_WITH_TIMEOUT(dockAtRest(run.dock), 3000);
    QTRY_VERIFY(!visibleWindow<FrmShow>());

    // 8 runs the show; Escape leaves it.
    QTest::keyClick(&dock, Qt::Key_8);
    QTRY_VERIFY(visibleWindow<FrmShow>());
    QTest::qWait(200);
    QTest::keyClick(visibleWindow<FrmShow>(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(dockAtRest(run.dock), 3000);
}

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
