#include "FrmAbout.h"
#include "FrmOpen.h"
#include "FrmShowButton.h"
#include "FrmWorkspace.h"
#include "Messenger.h"
#include "TestFiles.h"
#include "ViewerApp.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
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

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
