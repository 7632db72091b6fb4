#include "FrmAbout.h"
#include "FrmOpen.h"
#include "FrmWorkspace.h"
#include "Messenger.h"
#include "TestFiles.h"
#include "ViewerApp.h"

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
