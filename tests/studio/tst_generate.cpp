/*
 * Checks Generate, which turns a document into a package file (".kvp", or ".exe" when self-running
 * with a player image written first), and the page rendering it relies on. A ScriptedPrompter
 * supplies the target path and the overwrite answer, and records every question and message so
 * both can be compared as "title|text" strings. Before each test, init gives a fresh temporary
 * directory and loads the built-in pictures. Solid-colour PNGs are written into that directory as
 * inputs. The written package is then opened with PackageReader to check directory entries, stored
 * bytes, JPEG sizes and how the stored data is laid out.
 */
#include "NewDocument.h"
#include "Pictures.h"
#include "ScriptedPrompter.h"
#include "TestFiles.h"
#include "package/PackageReader.h"
#include "platform/Canvas.h"
#include "studio/core/Generate.h"
#include "studio/core/PackagePages.h"
#include "studio/core/TextFields.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace kivra::studio;
using namespace kivra::test;
namespace package = kivra::package;

namespace {

// Returns the picture's dimensions only when the bytes are JPEG, and an invalid QSize otherwise,
// so a PNG kept where a re-encoded JPEG is expected fails the size comparison instead of passing
// on matching dimensions.
QSize jpegSize(const std::vector<std::uint8_t>& bytes) {
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    return reader.format() == "jpeg" ? reader.size() : QSize();
}

} // namespace

class TestGenerate : public QObject {
    Q_OBJECT

private slots:
    // Qt runs init before every test function. emplace destroys the previous QTemporaryDir,
    // removing its files, so each test starts with an empty directory; targetQuestions relies on
    // this when it checks that the directory is empty.
    void init() {
        dir_.emplace();
        QVERIFY(dir_->isValid());
        // The resources are loaded again for every test. stampOnlyOnLastPage skips its ink check
        // when the stamp picture is null, so loading can leave pictures empty.
        resources_.LoadResourceImages();
    }

    void targetEnding_data();
    void targetEnding();
    void fullPackageLayout();
    void plainPackage();
    void missingFilesAreReported();
    void targetQuestions();
    void failedWriteKeepsOldPackage();
    void selfRunningPrefix();
    void pagesUseStoredPlacement();
    void stampOnlyOnLastPage_data();
    void stampOnlyOnLastPage();
    void everyPictureLandsInItsEntry();
    void pageTooLargeFails();

private:
    // Valid only after init has created dir_.
    QString path(const QString& name) const { return dir_->filePath(name); }
    // Writes a solid w x h picture and returns its path, so the call can be passed straight to
    // setFieldText.
    QString picture(const QString& name, int w, int h, QRgb colour) const {
        writeSolidPicture(path(name), w, h, colour);
        return path(name);
    }
    // Held in an optional so init can replace it with a new, empty directory for each test.
    std::optional<QTemporaryDir> dir_;
    ResourceImages resources_;
};

// The ending is added unless the chosen name already ends with it in the same letter case.
// "CV.KVP" therefore becomes "CV.KVP.kvp", and "cv.EXE" becomes "cv.EXE.exe".
void TestGenerate::targetEnding_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("written");
    QTest::newRow("no ending") << "cv"
                               << ".kvp"
                               << "cv.kvp";
    QTest::newRow("right ending") << "cv.kvp"
                                  << ".kvp"
                                  << "cv.kvp";
    QTest::newRow("capitals") << "CV.KVP"
                              << ".kvp"
                              << "CV.KVP.kvp";
    QTest::newRow("other ending") << "cv.txt"
                                  << ".kvp"
                                  << "cv.txt.kvp";
    QTest::newRow("self-running") << "cv"
                                  << ".exe"
                                  << "cv.exe";
    QTest::newRow("self-running, capitals") << "cv.EXE"
                                            << ".exe"
                                            << "cv.EXE.exe";
}

void TestGenerate::targetEnding() {
    QFETCH(QString, chosen);
    QFETCH(QString, ending);
    QFETCH(QString, written);
    QCOMPARE(withEnding(chosen, ending), written);
}

// Fills every optional input: the photo, icons on pages 1, 2 and 5, a background, music, and a 640
// x 480 page size. It then checks where each one ends up in the package.
void TestGenerate::fullPackageLayout() {
    Document doc = newDocument();
    // The two leading blanks check that Generate trims the path and writes the trimmed text back
    // into the field.
    setFieldText(doc.personal.photoFile, "  " + picture("me.png", 300, 200, 0xFF336699));
    setFieldText(doc.pages[2].iconFile, picture("awards.png", 64, 64, 0xFFFFD700));
    setFieldText(doc.pages[5].iconFile, picture("skills.png", 48, 48, 0xFF00AA00));
    setFieldText(doc.pages[1].iconFile, picture("overview.png", 48, 48, 0xFF00AA00));
    setFieldText(doc.settings.backgroundPicture, picture("bg.png", 50, 40, 0xFF000080));
    QVERIFY(writeFile(path("theme.mp3"), QByteArray(5000, 'M')));
    setFieldText(doc.settings.musicFile, path("theme.mp3"));
    doc.settings.pageWidth = 640;
    doc.settings.pageHeight = 480;

    ScriptedPrompter prompter;
    prompter.target = path("cv");
    // false asks for a plain package. The target "cv" has no ending, so the file is written as
    // cv.kvp.
    QCOMPARE(Generate(doc, false, prompter, resources_), GenerateOutcome::Written);
    QCOMPARE(prompter.asked, QStringList{"Generate KVP File|*.kvp|*.kvp"});
    QCOMPARE(prompter.messages, QStringList());
    QCOMPARE(fieldText(doc.personal.photoFile), path("me.png")); // stored back trimmed

    auto reader = package::PackageReader::open(path("cv.kvp").toStdString());
    QVERIFY2(reader.ok(), reader.error().c_str());
    const auto& entries = reader->header().directory.entries;
    // The page settings are stored in the header unchanged.
    QCOMPARE(reader->header().settings, doc.settings);
    QCOMPARE(reader->header().titles.titles[4].text(), std::string("Skills & Interests"));

    // The 300 x 200 photo is re-encoded as a 128 x 128 JPEG whatever its source size.
    QCOMPARE(jpegSize(reader->readEntry(package::kPhotoEntry).value()), QSize(128, 128));
    // Page 1's icon is set to overview.png, yet its entry stays empty.
    QCOMPARE(entries[1], package::PackageEntry{}); // page 1's icon is never stored
    // Icon entries use the page number as their index, and their bytes match the PNG file exactly,
    // with no re-encoding.
    for (const auto& [page, file] : {std::pair{2, "awards.png"}, std::pair{5, "skills.png"}}) {
        const QByteArray icon = readFile(path(file)); // stored byte for byte
        QCOMPARE(reader->readEntry(page).value(),
                 std::vector<std::uint8_t>(icon.begin(), icon.end()));
    }
    // Pages whose icon was never set keep an empty entry.
    for (int page : {3, 4, 6, 7, 8})
        QCOMPARE(entries[page], package::PackageEntry{});
    // The 50 x 40 background is scaled to a 1024 x 768 JPEG.
    QCOMPARE(jpegSize(reader->readEntry(package::kBackgroundEntry).value()), QSize(1024, 768));
    QCOMPARE(entries[package::kMusicEntry].kind, std::int32_t(package::MusicEntry));
    QCOMPARE(reader->readEntry(package::kMusicEntry).value(), std::vector<std::uint8_t>(5000, 'M'));
    // Every one of the eight pages is rendered as a JPEG at the size in the settings, here 640 x
    // 480.
    for (int k = 1; k <= 8; ++k)
        QCOMPARE(jpegSize(reader->readEntry(package::pageEntry(k)).value()), QSize(640, 480));

    // Stored files follow the header without gaps, in index order.
    std::int64_t next = 1817;
    // Positions count from 1. The first stored entry starts at 1817, just after the header, and
    // each following entry starts where the previous one ends. The file size is therefore the last
    // position plus its size, minus 1.
    for (const auto& e : entries) {
        // Empty entries take no space in the file and have no position to check.
        if (e.kind == package::NoEntry)
            continue;
        QCOMPARE(std::int64_t(e.position), next);
        next += e.size;
    }
    QCOMPARE(reader->fileSize(), next - 1);
}

// With no background and no other optional file, indexes 0 to 10 stay empty. The first stored
// data, at index 11, starts right after the 1817-byte prefix, and all eight pages are present.
void TestGenerate::plainPackage() {
    Document doc = newDocument();
    // Clears the background that newDocument provides.
    doc.settings.backgroundPicture.assign("");
    ScriptedPrompter prompter;
    prompter.target = path("plain.kvp");
    QCOMPARE(Generate(doc, false, prompter, resources_), GenerateOutcome::Written);
    auto reader = package::PackageReader::open(path("plain.kvp").toStdString());
    for (int i = 0; i <= 10; ++i)
        QCOMPARE(reader->header().directory.entries[i], package::PackageEntry{});
    QCOMPARE(reader->header().directory.entries[11].position, 1817);
    for (int k = 1; k <= 8; ++k)
        QVERIFY(reader->hasEntry(package::pageEntry(k)));
}

// The photo, one icon and the music all name files that do not exist.
void TestGenerate::missingFilesAreReported() {
    Document doc = newDocument();
    setFieldText(doc.settings.musicFile, path("gone.mp3"));
    setFieldText(doc.pages[4].iconFile, path("gone.ico"));
    setFieldText(doc.personal.photoFile, path("gone.png"));

    ScriptedPrompter prompter;
    prompter.target = path("cv.kvp");
    // Missing files do not stop the package from being written.
    QCOMPARE(Generate(doc, false, prompter, resources_), GenerateOutcome::Written);
    // Only the icon and the music are reported, icon first. The missing photo produces no message.
    QCOMPARE(prompter.messages, (QStringList{"Error|Can't find the file: " + path("gone.ico"),
                                             "Error|Can't find the file: " + path("gone.mp3")}));
    auto reader = package::PackageReader::open(path("cv.kvp").toStdString());
    const auto& entries = reader->header().directory.entries;
    // A missing icon or music file still gets its entry kind, with size 0.
    QCOMPARE(entries[4].kind, std::int32_t(package::PictureEntry));
    QCOMPARE(entries[4].size, 0);
    QCOMPARE(entries[package::kMusicEntry].kind, std::int32_t(package::MusicEntry));
    QCOMPARE(entries[package::kMusicEntry].size, 0);
    // A photo that cannot be decoded still arrives, as an empty 128 x 128 picture.
    QCOMPARE(jpegSize(reader->readEntry(package::kPhotoEntry).value()), QSize(128, 128));
}

// Runs three rounds: no target chosen, overwrite refused, and overwrite accepted.
void TestGenerate::targetQuestions() {
    Document doc = newDocument();
    ScriptedPrompter prompter;
    // With no target set in the prompter, Generate returns Cancelled and writes nothing.
    QCOMPARE(Generate(doc, false, prompter, resources_), GenerateOutcome::Cancelled);
    QVERIFY(QDir(dir_->path()).isEmpty());

    QVERIFY(writeFile(path("cv.kvp"), "old package"));
    prompter.target = path("cv.kvp");
    // The existing file triggers the overwrite question. Answering no gives Declined and leaves
    // the old bytes untouched.
    prompter.overwrite = false;
    QCOMPARE(Generate(doc, false, prompter, resources_), GenerateOutcome::Declined);
    QCOMPARE(prompter.asked.last(),
             "Generate Resume|This file already exists. Do you want to overwrite it?");
    QCOMPARE(readFile(path("cv.kvp")), QByteArray("old package"));

    // The same prompter answering yes replaces the old file with a package that opens.
    prompter.overwrite = true;
    QCOMPARE(Generate(doc, false, prompter, resources_), GenerateOutcome::Written);
    QVERIFY(package::PackageReader::open(path("cv.kvp").toStdString()).ok());
}

// A failed write must leave the existing 4000-byte file intact and leave no other file behind in
// the directory.
void TestGenerate::failedWriteKeepsOldPackage() {
    const QByteArray old(4000, 'O');
    QVERIFY(writeFile(path("cv.kvp"), old));
    Document doc = newDocument();
    ScriptedPrompter prompter;
    prompter.target = path("cv.kvp");
    GenerateOutcome outcome;
    {
        // The limit of 6000 bytes lasts only for the Generate call, because the block scope ends
        // it before the files are read back below.
        FileSizeLimit limit(6000);
        outcome = Generate(doc, false, prompter, resources_);
    }
    QCOMPARE(outcome, GenerateOutcome::Failed);
    QCOMPARE(prompter.messages,
             QStringList{"Generate KVP Error|Can't create file : " + path("cv.kvp")});
    QCOMPARE(readFile(path("cv.kvp")), old);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{"cv.kvp"});
}

// true selects the self-running form. The target gets ".exe", and the player bytes fill the start
// of the file.
void TestGenerate::selfRunningPrefix() {
    Document doc = newDocument();
    doc.settings.backgroundPicture.assign("");
    ScriptedPrompter prompter;
    prompter.target = path("cv");
    const std::vector<std::uint8_t> player(package::PlayerImageSize, 0xCC);
    QCOMPARE(Generate(doc, true, prompter, resources_, player), GenerateOutcome::Written);
    QCOMPARE(prompter.asked, QStringList{"Generate Selfrun File|*.exe|*.exe"});
    QCOMPARE(readFile(path("cv.exe")).left(package::PlayerImageSize),
             QByteArray(package::PlayerImageSize, '\xCC'));
    // The reader is told to skip the player prefix. Positions still count from the start of the
    // file, so the first stored data sits at PlayerImageSize + 1817.
    auto reader =
        package::PackageReader::open(path("cv.exe").toStdString(), package::PlayerImageSize);
    QVERIFY(reader.ok());
    QCOMPARE(reader->header().directory.entries[11].position, package::PlayerImageSize + 1817);

    // Without the player there is nothing to run: refused, nothing written.
    prompter.target = path("bare");
    QCOMPARE(Generate(doc, true, prompter, resources_, {}), GenerateOutcome::Failed);
    QVERIFY(!QFile::exists(path("bare.exe")));
}

// The 4 x 4 red picture is stretched to the stored rectangle: x from 10 to 39 and y from 20 to 59.
// Pixel (25, 40) falls inside it and (45, 40) falls outside, where the page stays white on the
// default 800 x 600 page.
void TestGenerate::pagesUseStoredPlacement() {
    Document doc = newDocument();
    ImageRecord& picture = doc.pages[1].picture;
    setFieldText(picture.file, this->picture("red.png", 4, 4, 0xFFFF0000));
    picture.left = 10;
    picture.top = 20;
    picture.width = 30;
    picture.height = 40;
    const QImage page = renderPackagePage(doc, 1, resources_);
    QCOMPARE(page.size(), QSize(800, 600));
    QCOMPARE(page.pixel(25, 40), 0xFFFF0000);
    QCOMPARE(page.pixel(45, 40), 0xFFFFFFFF);
}

// Both rows fit this pattern: width is 30% of the page width, height is width x 0.715, and the
// stamp sits 30 px from the right and 10 px from the bottom. For 800 x 600: 240 x 171.6, rounded
// to 172, gives left 800 - 240 - 30 = 530 and top 600 - 172 - 10 = 418.
void TestGenerate::stampOnlyOnLastPage_data() {
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QRect>("stamp");
    QTest::newRow("800 x 600") << QSize(800, 600) << QRect(530, 418, 240, 172);
    // 300 x 0.715 = 214.5: the half goes to the even neighbour.
    QTest::newRow("1000 x 700") << QSize(1000, 700) << QRect(670, 476, 300, 214);
}

void TestGenerate::stampOnlyOnLastPage() {
    QFETCH(QSize, page);
    QFETCH(QRect, stamp);
    QCOMPARE(hiredStampRect(page.width(), page.height()), stamp);

    Document doc = newDocument();
    doc.settings.pageWidth = page.width();
    doc.settings.pageHeight = page.height();
    // A black text on page 1 makes page 1 differ from the blank page 2, so the comparison below
    // cannot pass on two empty pages.
    createObject(doc, TextObject, 1);
    setFieldText(doc.texts[1].text, "First page");
    doc.texts[1].colour = 0xFF000000;

    const QImage first = renderPackagePage(doc, 1, resources_);
    const QImage last = renderPackagePage(doc, 8, resources_);
    QVERIFY(first != renderPackagePage(doc, 2, resources_)); // page 1 has content
    // The last page is page 1 with the stamp: identical outside the stamp.
    QImage outside = last;
    QImage expected = first;
    // Blanks the stamp rectangle in both images, so the comparison checks that page 8 matches page
    // 1 everywhere outside the stamp.
    for (QImage* image : {&outside, &expected})
        for (int y = stamp.top(); y <= stamp.bottom(); ++y)
            for (int x = stamp.left(); x <= stamp.right(); ++x)
                image->setPixel(x, y, 0);
    QCOMPARE(outside, expected);
    if (resources_.image(ResourceImages::kHired).isNull())
        QSKIP("built-in pictures are not linked in");
    // The stamp must ink more than a twentieth of its rectangle. For 800 x 600 that is more than
    // 240 x 172 / 20 = 2064 non-white pixels.
    QVERIFY(inkIn(last, stamp, 0xFFFFFFFF) > stamp.width() * stamp.height() / 20);
}

void TestGenerate::everyPictureLandsInItsEntry() {
    // Each page gets a picture of its own colour, so a page stored in the
    // wrong entry, or the photo and background swapped, shows.
    const QRgb colours[8] = {0xFFE6194B, 0xFF3CB44B, 0xFF4363D8, 0xFFF58231,
                             0xFF911EB4, 0xFF46F0F0, 0xFFF032E6, 0xFF808000};
    Document doc = newDocument();
    // Each picture is stretched to 800 x 600, so it covers the whole page and pixel (100, 100)
    // shows the page's own colour.
    for (int page = 1; page <= 7; ++page) {
        ImageRecord& picture = doc.pages[page].picture;
        setFieldText(picture.file,
                     this->picture(QString("p%1.png").arg(page), 8, 8, colours[page - 1]));
        picture.width = 800;
        picture.height = 600;
    }
    setFieldText(doc.personal.photoFile, picture("photo.png", 20, 20, 0xFF00FFFF));
    setFieldText(doc.settings.backgroundPicture, picture("bg.png", 20, 20, 0xFFFFFF00));

    ScriptedPrompter prompter;
    prompter.target = path("colours.kvp");
    QCOMPARE(Generate(doc, false, prompter, resources_), GenerateOutcome::Written);
    auto reader = package::PackageReader::open(path("colours.kvp").toStdString());
    auto decoded = [&](int index) {
        const auto bytes = reader->readEntry(index).value();
        return QImage::fromData(
            QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    };
    // A tolerance below 12 per channel allows for JPEG loss on solid colours.
    auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) < 12 && std::abs(qGreen(a) - qGreen(b)) < 12 &&
               std::abs(qBlue(a) - qBlue(b)) < 12;
    };
    for (int k = 1; k <= 8; ++k) {
        // Page 8 has no picture of its own and repeats page 1, so it expects colours[0].
        const QRgb expected = colours[k == 8 ? 0 : k - 1]; // page 8 repeats page 1
        QVERIFY2(near(decoded(package::pageEntry(k)).pixel(100, 100), expected),
                 qPrintable(QString("page %1").arg(k)));
    }
    // The centre pixels are checked: (64, 64) of the 128 x 128 photo and (512, 384) of the 1024 x
    // 768 background.
    QVERIFY(near(decoded(package::kPhotoEntry).pixel(64, 64), 0xFF00FFFF));
    QVERIFY(near(decoded(package::kBackgroundEntry).pixel(512, 384), 0xFFFFFF00));

    // Only the last page carries the stamp.
    const QRect stamp = hiredStampRect(800, 600);
    const QImage first = decoded(package::pageEntry(1));
    const QImage last = decoded(package::pageEntry(8));
    int differing = 0;
    // Samples every fourth pixel of the 240 x 172 stamp area, about 60 x 43 = 2580 samples. More
    // than 100 of them must differ between page 1 and page 8.
    for (int y = stamp.top(); y <= stamp.bottom(); y += 4)
        for (int x = stamp.left(); x <= stamp.right(); x += 4)
            differing += !near(first.pixel(x, y), last.pixel(x, y));
    QVERIFY(differing > 100);
    // Outside the stamp, the last page still matches the first.
    QVERIFY(near(first.pixel(10, 10), last.pixel(10, 10)));
}

void TestGenerate::pageTooLargeFails() {
    // A damaged project may name any page size; no canvas that size is made.
    Document doc = newDocument();
    doc.settings.pageWidth = 40000;
    doc.settings.pageHeight = 40000;
    ScriptedPrompter prompter;
    prompter.target = path("huge.kvp");
    // A 40000 x 40000 page gives the same error as a failed write, and no file is left in the
    // directory.
    QCOMPARE(Generate(doc, false, prompter, resources_), GenerateOutcome::Failed);
    QCOMPARE(prompter.messages,
             QStringList{"Generate KVP Error|Can't create file : " + path("huge.kvp")});
    QVERIFY(QDir(dir_->path()).entryList(QDir::Files).isEmpty());
}

QTEST_MAIN(TestGenerate)
#include "tst_generate.moc"
