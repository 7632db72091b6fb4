/*
 * Checks the platform helpers: hex padding, private temporary folders and their deletion, file
 * existence, resource extraction, and the conversion of pipe-separated dialog filters into Qt name
 * filters. initTestCase points TMPDIR at a folder inside the test's own temporary directory, so
 * GetTempFolder's folders land there and their paths can be checked exactly. cleanupTestCase puts
 * the previous value back. Each data-driven slot fetches one row of its _data table at a time.
 */
#include "TestFiles.h"
#include "platform/DialogFilter.h"
#include "platform/Files.h"
#include "platform/HexPad.h"
#include "platform/Resources.h"
#include "platform/TempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <climits>

using namespace kivra::platform;
using kivra::test::readFile;
using kivra::test::writeFile;

class TestFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void hexPad_data();
    void hexPad();
    void tempFolderIsPrivateAndUnique_data();
    void tempFolderIsPrivateAndUnique();
    void tempFolderWithoutUsableTempDir();
    void deleteFolderRemovesEverything();
    void deleteFolderStaysInside();
    void fileExists_data();
    void fileExists();
    void extractResource();
    void dialogFilters_data();
    void dialogFilters();

private:
    QTemporaryDir dir_;
    // TMPDIR as it was before the test, written back by cleanupTestCase.
    QByteArray savedTmpDir_;
};

void TestFiles::initTestCase() {
    QVERIFY(dir_.isValid());
    // Temporary folders of this test go below a folder of its own; giving the
    // path without a trailing separator also checks that one is added.
    savedTmpDir_ = qgetenv("TMPDIR");
    QDir(dir_.path()).mkpath("tmp");
    qputenv("TMPDIR", dir_.filePath("tmp").toUtf8());
}

void TestFiles::cleanupTestCase() {
    qputenv("TMPDIR", savedTmpDir_);
}

// The expected text is the value's 32-bit two's complement in upper-case hex, zero-padded to width
// and cut to its last width digits. For example, 0x12345 at width 2 gives "45". A width of 0 or
// below gives the digits unpadded. A width over eight pads past 32 bits: -2 at width 10 is
// FFFFFFFE with two zeros in front.
void TestFiles::hexPad_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    QTest::newRow("255 width 8") << 255 << 8 << "000000FF";
    QTest::newRow("-1 width 8") << -1 << 8 << "FFFFFFFF";
    QTest::newRow("255 width 0") << 255 << 0 << "F";
    QTest::newRow("negative width") << 10 << -3 << "A";
    QTest::newRow("cut to width") << 0x12345 << 2 << "45";
    QTest::newRow("zero") << 0 << 4 << "0000";
    QTest::newRow("most negative") << INT_MIN << 8 << "80000000";
    QTest::newRow("wider than eight") << -2 << 10 << "00FFFFFFFE";
}

void TestFiles::hexPad() {
    QFETCH(int, value);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(HexPad(value, width), expected);
}

void TestFiles::tempFolderIsPrivateAndUnique_data() {
    QTest::addColumn<int>("owner");
    QTest::addColumn<QString>("prefix");
    // Each owner has its own name prefix, and both must lie directly in TMPDIR.
    QTest::newRow("studio") << int(TempFolderOwner::Studio) << "Ruriz-";
    QTest::newRow("viewer and player") << int(TempFolderOwner::Presenter) << "kivra-";
}

// Two calls must give two distinct, existing folders, each ending in '/' and each starting with
// TMPDIR and the owner's prefix.
void TestFiles::tempFolderIsPrivateAndUnique() {
    QFETCH(int, owner);
    QFETCH(QString, prefix);

    const QString first = GetTempFolder(TempFolderOwner(owner));
    const QString second = GetTempFolder(TempFolderOwner(owner));
    QVERIFY(!first.isEmpty());
    QVERIFY(first != second);
    QVERIFY(first.endsWith('/'));
    QVERIFY2(first.startsWith(dir_.filePath("tmp") + '/' + prefix), qPrintable(first));

    const QFileInfo info(first);
    QVERIFY(info.isDir());
    // Masking out the current-user bits leaves the owner, group and other bits. These must be
    // exactly owner read, write and execute, so group and others have no access at all.
    QCOMPARE(info.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(DeleteFolder(first));
    QVERIFY(DeleteFolder(second));
}

// With TMPDIR pointing at a plain file, no folder can be made and the answer is an empty string.
// TMPDIR is restored before the comparison, so a failing QCOMPARE, which leaves the slot, does not
// spoil later slots.
void TestFiles::tempFolderWithoutUsableTempDir() {
    QVERIFY(writeFile(dir_.filePath("not-a-folder"), "x"));
    qputenv("TMPDIR", dir_.filePath("not-a-folder").toUtf8());
    const QString folder = GetTempFolder(TempFolderOwner::Studio);
    qputenv("TMPDIR", dir_.filePath("tmp").toUtf8());
    QCOMPARE(folder, QString());
}

// A folder with a file and a folder two deep inside it goes in one call. A second delete of the
// same path, and a delete of an empty path, both return false.
void TestFiles::deleteFolderRemovesEverything() {
    const QString folder = GetTempFolder(TempFolderOwner::Studio);
    QVERIFY(writeFile(folder + "tempgen.jpg", "jpeg"));
    QDir(folder).mkpath("deeper/still");
    QVERIFY(writeFile(folder + "deeper/still/x.bin", "x"));

    QVERIFY(DeleteFolder(folder));
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(!DeleteFolder(folder)); // gone already: false, nothing shown
    QVERIFY(!DeleteFolder(QString()));
}

void TestFiles::deleteFolderStaysInside() {
    // A link planted in the folder must not take its target with it.
    const QString outside = dir_.filePath("outside");
    QDir().mkpath(outside);
    QVERIFY(writeFile(outside + "/keep.txt", "precious"));

    const QString folder = GetTempFolder(TempFolderOwner::Presenter);
    QVERIFY(QFile::link(outside, folder + "link"));
    QVERIFY(DeleteFolder(folder));
    QCOMPARE(readFile(outside + "/keep.txt"), QByteArray("precious"));

    // Nor may the folder itself be a link to somewhere else, however it is written.
    QVERIFY(QFile::link(outside, dir_.filePath("folder-link")));
    // Refused with no trailing separator, with one and with two. A path that ends in a separator
    // resolves through the link to the outside folder.
    QVERIFY(!DeleteFolder(dir_.filePath("folder-link")));
    QVERIFY(!DeleteFolder(dir_.filePath("folder-link") + "/"));
    QVERIFY(!DeleteFolder(dir_.filePath("folder-link") + "//"));
    QVERIFY(QFileInfo::exists(outside + "/keep.txt"));
}

void TestFiles::fileExists_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::newRow("file") << "cv.kvs" << true;
    QTest::newRow("hidden file") << ".cv.kvs" << true;
    QTest::newRow("link to a file") << "link.kvs" << true;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("missing") << "nothing.kvs" << false;
    QTest::newRow("empty path") << "" << false;
}

// Every row recreates the same entries, so no row depends on another having run first. A folder
// must not count as a file, and a link counts through its target.
void TestFiles::fileExists() {
    QFETCH(QString, name);
    QFETCH(bool, exists);
    const QDir dir(dir_.path());
    writeFile(dir.filePath("cv.kvs"), "x");
    writeFile(dir.filePath(".cv.kvs"), "x");
    QFile::link(dir.filePath("cv.kvs"), dir.filePath("link.kvs"));
    dir.mkpath("folder");
    // The empty row passes a null QString rather than dir.filePath(""), which would name the test
    // folder itself.
    QCOMPARE(FileExists(name.isEmpty() ? QString() : dir.filePath(name)), exists);
}

// The SAMPLE resource must be written out byte for byte equal to the fixture, and resourceBytes
// must return the same bytes. An unknown name fails, creates no target and gives empty bytes.
void TestFiles::extractResource() {
    const QString target = dir_.filePath("select.wav");
    QVERIFY(kivra::platform::extractResource("SAMPLE", target));
    QCOMPARE(readFile(target), readFile(QFINDTESTDATA("fixtures/sample.bin")));
    QCOMPARE(resourceBytes("SAMPLE"), readFile(target));

    QVERIFY(!kivra::platform::extractResource("NO-SUCH-RESOURCE", dir_.filePath("none.wav")));
    QVERIFY(!QFileInfo::exists(dir_.filePath("none.wav")));
    QVERIFY(resourceBytes("NO-SUCH-RESOURCE").isEmpty());
}

// Filter strings alternate description and pattern, separated by '|'. Each pair becomes
// "description (patterns)", with the ';' between patterns turned into spaces and "*.*" into "*". A
// trailing description without its pattern is dropped, and an empty string gives no filters.
void TestFiles::dialogFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("project") << "*.kvs|*.kvs|*.*|*.*" << QStringList{"*.kvs (*.kvs)", "*.* (*)"};
    QTest::newRow("several patterns")
        << "*.jpg;*.bmp;*.png|*.jpg;*.bmp;*.png|*.*|*.*"
        << QStringList{"*.jpg;*.bmp;*.png (*.jpg *.bmp *.png)", "*.* (*)"};
    QTest::newRow("one pair") << "*.mp3|*.mp3" << QStringList{"*.mp3 (*.mp3)"};
    QTest::newRow("dangling text dropped") << "*.kvp|*.kvp|All" << QStringList{"*.kvp (*.kvp)"};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestFiles::dialogFilters() {
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(kivra::platform::dialogNameFilters(filter), expected);
}

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
