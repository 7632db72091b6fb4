/*
 * Tests PackageSession and the image table against small packages that PackageWriter writes into a
 * temporary directory created for each test. init() points TMPDIR into that directory and
 * cleanup() restores the previous value, so the session's kivra-* folders are made there and
 * tempFolders() can check that none are left behind. The tests cover opens that fail, the titles
 * built from the header, pages read from the file as it was opened after the file has changed, the
 * sound files placed in the session folder, and the image table's fallbacks to built-in pictures
 * when an icon is missing, corrupt or too large.
 */
#include "TestFiles.h"
#include "package/PackageWriter.h"
#include "platform/Canvas.h"
#include "platform/Resources.h"
#include "presenter/core/ImageTable.h"
#include "presenter/core/PackageSession.h"
#include "presenter/core/ViewerLayout.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace kivra;
using namespace kivra::presenter;
using kivra::test::writeFile;

namespace {

// Encodes a square of one solid colour as PNG bytes, ready to be stored as a package entry.
std::vector<std::uint8_t> png(QRgb colour, int size = 16) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(colour));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

// One entry to store: its index, its raw bytes and its kind, which is a picture unless stated
// otherwise.
struct Stored {
    int index;
    std::vector<std::uint8_t> bytes;
    package::EntryKind kind = package::PictureEntry;
};

// Every package written here also gets title 1 set to "Awards". Returns false on the first step
// that fails, whether creating the writer, adding an entry or committing.
bool writePackage(const QString& path, const std::vector<Stored>& entries,
                  const char* first = "Ada", const char* last = "Lovelace") {
    package::PackageHeader header;
    header.personal.firstName.assign(first);
    header.personal.lastName.assign(last);
    header.titles.titles[1].assign("Awards");
    auto writer = package::PackageWriter::create(path.toStdString(), header);
    if (!writer.ok())
        return false;
    for (const Stored& e : entries)
        if (!writer->addBytes(e.index, e.kind, e.bytes).ok())
            return false;
    return writer->commit().ok();
}

// The built-in picture as the image table is expected to produce it: the resource is decoded and
// sized to a size × size square. Fallback cells are compared against this.
QImage builtInScaled(const char* name, int size) {
    const QByteArray bytes = platform::resourceBytes(name);
    return platform::MakeSizedImage(
        platform::loadImageBytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           std::size_t(bytes.size()))),
        size, size);
}

} // namespace

class TestSession : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void badPackages_data();
    void badPackages();
    void titles_data();
    void titles();
    void folderHoldsTheSounds();
    void aReplacedPackageIsStillReadAsOpened();
    void imageTableFallbacks();

private:
    QString path(const QString& name) const { return dir_->filePath(name); }
    QStringList tempFolders() const {
        return QDir(dir_->filePath("tmp")).entryList({"kivra-*"}, QDir::Dirs);
    }
    std::optional<QTemporaryDir> dir_;
    // Holds TMPDIR as it was before init(), so cleanup() can put it back for the next test.
    QByteArray savedTmp_;
};

void TestSession::init() {
    dir_.emplace();
    QVERIFY(dir_->isValid());
    QDir(dir_->path()).mkpath("tmp");
    savedTmp_ = qgetenv("TMPDIR");
    // Set before any session is opened, because the session folders are created under TMPDIR.
    qputenv("TMPDIR", dir_->filePath("tmp").toUtf8());
}

void TestSession::cleanup() {
    qputenv("TMPDIR", savedTmp_);
}

void TestSession::badPackages_data() {
    QTest::addColumn<QString>("name");
    // A length of -1 writes no file. Otherwise the file is that many zero bytes.
    QTest::addColumn<int>("length"); // -1: no file
    QTest::newRow("missing file") << "none.kvp" << -1;
    QTest::newRow("folder that does not exist") << "no/such/folder/cv.kvp" << -1;
    QTest::newRow("truncated header") << "short.kvp" << 1000;
    QTest::newRow("empty file") << "empty.kvp" << 0;
}

void TestSession::badPackages() {
    QFETCH(QString, name);
    QFETCH(int, length);
    if (length >= 0)
        QVERIFY(writeFile(path(name), QByteArray(length, '\0')));
    QString error;
    // Every case must fail to open and must fill in the error text.
    QVERIFY(!PackageSession::open(path(name), 0, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(tempFolders().isEmpty()); // nothing made for a package never read
}

void TestSession::titles_data() {
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("last");
    QTest::addColumn<QString>("owner");
    QTest::newRow("both names") << QByteArray("Ada") << QByteArray("Lovelace") << "Ada Lovelace";
    QTest::newRow("never filled") << QByteArray() << QByteArray() << " ";
    // The owner title is first name, a space and last name, cut to 32 characters: 20 F, one space
    // and the first 11 of the 20 L make 32.
    QTest::newRow("cut at 32") << QByteArray(20, 'F') << QByteArray(20, 'L')
                               << QString(20, 'F') + ' ' + QString(11, 'L');
}

void TestSession::titles() {
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, last);
    QFETCH(QString, owner);
    package::PackageHeader header;
    // Names that are left unassigned give the owner title " ": two empty names joined by the
    // space.
    if (!first.isEmpty())
        header.personal.firstName.assign(first.toStdString());
    if (!last.isEmpty())
        header.personal.lastName.assign(last.toStdString());
    // Header title 6 shows up as session title 7 with its surrounding spaces trimmed. Title 8 is
    // expected to be "Slide Show" even though the header never sets it.
    header.titles.titles[6].assign("  Personal  ");
    auto writer = package::PackageWriter::create(path("t.kvp").toStdString(), header);
    QVERIFY(writer->commit().ok());

    const auto session = PackageSession::open(path("t.kvp"), 0);
    QVERIFY(session);
    QCOMPARE(session->titles()[0], owner);
    QCOMPARE(session->titles()[7], QString("Personal"));
    QCOMPARE(session->titles()[8], QString("Slide Show"));
}

void TestSession::aReplacedPackageIsStillReadAsOpened() {
    // The package is saved again (or removed) while it is shown: the pages
    // still come from the file as it was opened.
    const std::vector<std::uint8_t> page(5000, 0x11);
    QVERIFY(writePackage(path("shown.kvp"), {{package::pageEntry(3), page}}));
    auto session = PackageSession::open(path("shown.kvp"), 0);
    QVERIFY(session);
    // The file is rewritten with different content after the open. Page 3 must still come back as
    // the original 5000 bytes.
    QVERIFY(writePackage(path("shown.kvp"), {{package::pageEntry(1), {1, 2, 3}}}));
    auto read = session->reader().readEntry(package::pageEntry(3));
    QVERIFY2(read.ok(), read.error().c_str());
    QVERIFY(read.value() == page);
    QVERIFY(QFile::remove(path("shown.kvp")));
    // The read still succeeds after the file has been removed.
    QVERIFY(session->reader().readEntry(package::pageEntry(3)).ok());
}

void TestSession::folderHoldsTheSounds() {
    const std::vector<std::uint8_t> music(70000, 0x55);
    QVERIFY(writePackage(path("music.kvp"), {{package::kMusicEntry, music, package::MusicEntry}}));
    QVERIFY(writePackage(path("quiet.kvp"), {}));

    auto withMusic = PackageSession::open(path("music.kvp"), 0);
    // prepareFolder() must succeed before musicFile(), selectSoundFile() or closingSoundFile()
    // point at real files.
    QVERIFY(withMusic && withMusic->prepareFolder());
    QVERIFY(withMusic->hasMusic());
    QCOMPARE(test::readFile(withMusic->musicFile()).size(), qsizetype(music.size()));
    // The select and closing sounds begin with "RIFF", the WAV header, whether or not the package
    // holds music.
    QVERIFY(test::readFile(withMusic->selectSoundFile()).startsWith("RIFF"));
    QVERIFY(test::readFile(withMusic->closingSoundFile()).startsWith("RIFF"));
    // The session folder must not be readable by other users.
    QCOMPARE(QFileInfo(withMusic->folder()).permissions() & QFile::ReadOther, 0);

    auto quiet = PackageSession::open(path("quiet.kvp"), 0);
    QVERIFY(quiet && quiet->prepareFolder());
    QVERIFY(!quiet->hasMusic());
    QVERIFY(!QFile::exists(quiet->musicFile()));
    // Each session gets its own folder. close() removes it, which leaves no kivra-* folders
    // behind.
    QVERIFY(withMusic->folder() != quiet->folder());

    withMusic->close();
    quiet->close();
    QVERIFY(tempFolders().isEmpty());
}

void TestSession::imageTableFallbacks() {
    // A package with one icon of its own (page 3), a corrupt icon (page 5),
    // no photo and no background.
    const std::vector<std::uint8_t> corrupt = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    // Page 3 holds a valid red icon and page 5 holds bytes that do not decode. There is no photo
    // and no background.
    QVERIFY(writePackage(path("cv.kvp"), {{3, png(0xFFFF0000)}, {5, corrupt}}));
    const auto session = PackageSession::open(path("cv.kvp"), 0);
    QVERIFY(session);

    // The layout for a 1024 × 768 window showing 800 × 600 pages, which sets the sizes the table
    // holds.
    const ViewerLayout layout = computeLayout(1024, 768, 800, 600);
    ImageTable table;
    fillImageTable(table, session->reader(), layout);

    // The package's own icon at the second index 5 is 80 × 80 and keeps its colour. At index 8 the
    // same icon is 32 × 32.
    QCOMPARE(table.at(3, 5).size(), QSize(80, 80));
    QCOMPARE(table.at(3, 5).pixel(40, 40), 0xFFFF0000u);
    QCOMPARE(table.at(3, 8).size(), QSize(32, 32));
    // The corrupt page 5 and the absent page 4 both fall back to their built-in pictures.
    QCOMPARE(table.at(5, 5), builtInScaled("SKILLS", 80));
    QCOMPARE(table.at(4, 7), builtInScaled("EXPERIENCE", 128));
    // The centre picture lies inside the round ring: cut to its circle.
    const QImage centre = table.at(CentrePicture, 8);
    QCOMPARE(centre.size(), QSize(128, 128));
    QCOMPARE(centre.pixel(64, 64), builtInScaled("LOGO", 128).pixel(64, 64));
    for (const QPoint corner : {QPoint(0, 0), QPoint(127, 0), QPoint(0, 127), QPoint(127, 127)})
        QCOMPARE(qAlpha(centre.pixel(corner)), 0);
    // Without a background entry, the background cell stays a null image. The strip background is
    // filled even so.
    QVERIFY(table.at(Background, 1).isNull());
    QCOMPARE(table.at(ForwardButton, 8).size(), QSize(48, 48));
    QCOMPARE(table.at(StripBackground, 8).size(), QSize(1024, 64));
    QVERIFY(!table.at(StripBackground, 0).isNull());
    QCOMPARE(table.at(Ring, 1).size(), QSize(144, 144));

    // With a photo and a background of its own.
    QVERIFY(writePackage(path("full.kvp"), {{package::kPhotoEntry, png(0xFF00FF00, 128)},
                                            {package::kBackgroundEntry, png(0xFF0000FF, 64)}}));
    const auto full = PackageSession::open(path("full.kvp"), 0);
    // The same table is filled again. Cells from the previous package must be replaced, not kept.
    fillImageTable(table, full->reader(), layout);
    QCOMPARE(table.at(CentrePicture, 8).pixel(64, 64), 0xFF00FF00u);
    QCOMPARE(qAlpha(table.at(CentrePicture, 8).pixel(2, 2)), 0); // a square photo, cut round
    // The background is scaled to the whole 1024 × 768 window.
    QCOMPARE(table.at(Background, 1).size(), QSize(1024, 768));
    QCOMPARE(table.at(Background, 1).pixel(500, 400), 0xFF0000FFu);

    // A small file that claims a picture larger than any window (here
    // 8192 x 8192, 64 M pixels, in a few kilobytes): refused before it is
    // decoded; the built-in icon shows. A large one within the limit is
    // decoded at the size it is drawn.
    QImage huge(8192, 8192, QImage::Format_Mono);
    huge.fill(1);
    QByteArray hugePng;
    QBuffer hugeBuffer(&hugePng);
    hugeBuffer.open(QIODevice::WriteOnly);
    QVERIFY(huge.save(&hugeBuffer, "PNG"));
    // The single-colour 8192 × 8192 picture compresses to under 100000 bytes.
    QVERIFY(hugePng.size() < 100000);
    QVERIFY(writePackage(path("hostile.kvp"),
                         {{2, {hugePng.begin(), hugePng.end()}}, {6, png(0xFFFF0000, 2000)}}));
    const auto hostile = PackageSession::open(path("hostile.kvp"), 0);
    fillImageTable(table, hostile->reader(), layout);
    // The oversized icon is refused, so the built-in AWARDS picture is used. The 2000 × 2000 icon
    // is within the limit and is decoded at its drawn size.
    QCOMPARE(table.at(2, 5), builtInScaled("AWARDS", 80));
    QCOMPARE(table.at(6, 5).pixel(40, 40), 0xFFFF0000u);
}

QTEST_MAIN(TestSession)
#include "tst_session.moc"
