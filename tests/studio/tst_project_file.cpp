/*
 * Saves and loads project files through SaveProject, LoadProject and serializeProject, and checks
 * the bytes on disk against a fixed binary layout. That layout is a 12-byte version header, the
 * text and image counts at 12 and 16, settings and other fixed fields, and eight 612-byte page
 * records from 1364 up to 6260, followed by 4213-byte text records and 320-byte image records for
 * the objects in use. scatteredDocument builds one document whose objects sit in scattered slots,
 * and most tests save it and read the file back by offset. init gives each test its own temporary
 * folder, so tests can also check which files a save or load leaves behind. Failed saves and loads
 * must leave both the document and the disk as they were.
 */
#include "FieldProbe.h"
#include "NewDocument.h"
#include "TestFiles.h"
#include "studio/core/DefaultDocument.h"
#include "studio/core/ProjectFile.h"
#include "studio/core/TextFields.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace kivra::studio;
using namespace kivra::test;

namespace {

// Texts in slots 3 and 7 and an image in slot 2, with everything else of
// the document changed from its defaults too.
Document scatteredDocument() {
    Document doc = newDocument();
    // 1 + i % 7 runs from 1 to 7 without wrapping for i below 7, so seven texts fill slots 1 to 7
    // before the deletions leave only slots 3 and 7.
    for (int i = 0; i < 7; ++i)
        createObject(doc, TextObject, 1 + i % 7);
    for (int slot : {1, 2, 4, 5, 6})
        deleteObject(doc, TextObject, slot);
    // Two images are made and the first is deleted, so the one image kept sits in slot 2 rather
    // than slot 1; on load it must also be moved down.
    createObject(doc, ImageObject, 2);
    createObject(doc, ImageObject, 2);
    deleteObject(doc, ImageObject, 1);

    TextRecord& t = doc.texts[7];
    // The text holds a non-ASCII letter and a CR LF pair, and scatteredSlotsArePacked expects both
    // back unchanged after a save and load.
    setFieldText(t.text, QString::fromUtf8("Zoë's first job\r\nand the second"));
    t.fontStyle = Bold | Italic;
    // Written little-endian, this colour appears in the file as the bytes 00 00 FF 80, which
    // recordsLieWhereTheyBelong checks 4195 bytes into the second text record.
    t.colour = 0x80FF0000;
    t.shadow = kFalse;
    t.left = -20;
    ImageRecord& image = doc.images[2];
    setFieldText(image.file, "/pics/me.png");
    // 33 is 0x21, the first byte recordsLieWhereTheyBelong expects at the image record's left
    // field, 300 bytes in.
    image.left = 33;

    doc.settings.volume = 800;
    doc.settings.backgroundColour = 0x00203040;
    setFieldText(doc.settings.musicFile, "/music/theme.mp3");
    setFieldText(doc.personal.phone, "+1 555 0100");
    // Page 3's picture is the ImageRecord that opens the third page record, so its file field
    // lands at 1364 + 2 * 612 + 38 = 2626.
    setFieldText(doc.pages[3].picture.file, "/pics/school.jpg");
    doc.pages[3].picture.placement = Center;
    // Page 6's record starts at 1364 + 5 * 612 = 4424, which puts its icon at 4744 and its name at
    // 5000.
    setFieldText(doc.pages[6].iconFile, "/icons/goal.ico");
    setFieldText(doc.pages[6].name, "Goals");
    return doc;
}

} // namespace

class TestProjectFile : public QObject {
    Q_OBJECT

private slots:
    // Every test gets a folder of its own, so it can check what files it left.
    void init() {
        // emplace destroys the previous test's QTemporaryDir first, and by default that removes
        // its folder, so every test starts with an empty one.
        dir_.emplace();
        QVERIFY(dir_->isValid());
    }

    void recordLayout_data();
    void recordLayout();
    void newDocumentIs6260Bytes();
    void recordsLieWhereTheyBelong_data();
    void recordsLieWhereTheyBelong();
    void scatteredSlotsArePacked();
    void slideShowPageIsAlwaysNamedSo();
    void loadLeavesNoObjectBehind();
    void saveReplacesLongerFile();
    void failedSaveKeepsOldFileAndState_data();
    void failedSaveKeepsOldFileAndState();
    void badProjectChangesNothing_data();
    void badProjectChangesNothing();

private:
    // Resolves a file name inside the current test's folder; it is only valid after init has run.
    QString path(const QString& name) const { return dir_->filePath(name); }
    std::optional<QTemporaryDir> dir_;
};

// Each row gives a record type, a field, its byte offset, its size and its kind: long fields take
// 4 bytes, integer fields 2, and text fields their full length. The records are packed without
// padding, so a field can start at an odd offset, as fontSize does at 4183, right after the
// 31-byte fontName at 4152.
void TestProjectFile::recordLayout_data() {
    addFieldLayoutColumns();
    const auto row = addFieldLayoutRow;
    row("ImageRecord", "page", 0, 4, "long");
    row("ImageRecord", "isPagePicture", 4, 2, "integer");
    row("ImageRecord", "name", 6, 32, "text");
    row("ImageRecord", "file", 38, 256, "text");
    row("ImageRecord", "placement", 294, 4, "long");
    row("ImageRecord", "reserved1", 298, 2, "integer");
    row("ImageRecord", "left", 300, 4, "long");
    row("ImageRecord", "top", 304, 4, "long");
    row("ImageRecord", "width", 308, 4, "long");
    row("ImageRecord", "height", 312, 4, "long");
    // ImageRecord ends at 316 + 4, so each image record in the file is 320 bytes.
    row("ImageRecord", "reserved2", 316, 4, "long");

    row("TextRecord", "page", 0, 4, "long");
    row("TextRecord", "name", 4, 32, "text");
    row("TextRecord", "text", 36, 4096, "text");
    row("TextRecord", "reserved1", 4132, 4, "long");
    row("TextRecord", "left", 4136, 4, "long");
    row("TextRecord", "top", 4140, 4, "long");
    row("TextRecord", "width", 4144, 4, "long");
    row("TextRecord", "height", 4148, 4, "long");
    row("TextRecord", "fontName", 4152, 31, "text");
    row("TextRecord", "fontSize", 4183, 4, "long");
    row("TextRecord", "fontStyle", 4187, 4, "long");
    row("TextRecord", "alignment", 4191, 4, "long");
    row("TextRecord", "colour", 4195, 4, "long");
    row("TextRecord", "shadow", 4199, 2, "integer");
    row("TextRecord", "renderingHint", 4201, 4, "long");
    row("TextRecord", "verticalAlignment", 4205, 4, "long");
    // TextRecord ends at 4209 + 4 = 4213, the stride of the text record offsets used in
    // recordsLieWhereTheyBelong.
    row("TextRecord", "reserved2", 4209, 4, "long");

    // A page record opens with its picture as a whole ImageRecord, from picture.page at 0 to
    // picture.reserved2 at 316, so iconFile follows at 320.
    row("PageRecord", "picture.page", 0, 4, "long");
    row("PageRecord", "picture.reserved2", 316, 4, "long");
    row("PageRecord", "iconFile", 320, 256, "text");
    row("PageRecord", "name", 576, 32, "text");
    // The page record ends at 608 + 4, which gives the 612-byte stride of the page offsets.
    row("PageRecord", "reserved", 608, 4, "long");
}

void TestProjectFile::recordLayout() {
    checkFieldLayout({
        layoutProbe<ImageRecord>("ImageRecord"),
        layoutProbe<TextRecord>("TextRecord"),
        layoutProbe<PageRecord>("PageRecord"),
    });
}

// A new document has no texts or images in use, so its file is the fixed part alone: 1364 bytes
// before the pages plus 8 * 612 for the pages gives 6260.
void TestProjectFile::newDocumentIs6260Bytes() {
    Document doc = newDocument();
    QVERIFY(SaveProject(doc, path("new.kvs")).ok());

    const QByteArray file = readFile(path("new.kvs"));
    QCOMPARE(file.size(), 6260);
    QCOMPARE(file.mid(12, 8), QByteArray(8, '\0')); // text and image counts
    QCOMPARE(file.mid(0, 12), QByteArray("\x01\0\0\0\0\0\0\0\xB8\0\0\0", 12)); // 1.0.184
}

// Offsets into the file saved from scatteredDocument. The object records follow the 6260-byte
// fixed part in slot order with no gaps: the text from slot 3 at 6260, the text from slot 7 at
// 6260 + 4213 = 10473, and the image at 6260 + 2 * 4213 = 14686, with each name 4 or 6 bytes into
// its record.
void TestProjectFile::recordsLieWhereTheyBelong_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("expected");

    // scatteredDocument never sets this field at 820, so its value comes from newDocument.
    QTest::newRow("first name") << 820 << QByteArray("Ostrelin");
    QTest::newRow("page 1 name") << 1940 << QByteArray("Overview");
    QTest::newRow("page 3 picture file") << 1364 + 2 * 612 + 38 << QByteArray("/pics/school.jpg");
    QTest::newRow("page 6 icon") << 1364 + 5 * 612 + 320 << QByteArray("/icons/goal.ico");
    QTest::newRow("page 6 name") << 5000 << QByteArray("Goals");
    QTest::newRow("page 8 name") << 6224 << QByteArray("Slide Show");
    QTest::newRow("first text's name") << 6264 << QByteArray("text 3");
    QTest::newRow("second text's name") << 10477 << QByteArray("text 7");
    // The font name was never set, so this row checks that the default font lands in fontName,
    // 4152 bytes into the second text record.
    QTest::newRow("second text's font") << 6260 + 4213 + 4152 << QByteArray("Arial");
    QTest::newRow("second text's colour")
        << 6260 + 4213 + 4195 << QByteArray("\x00\x00\xFF\x80", 4);
    QTest::newRow("the image's name") << 14692 << QByteArray("image 2");
    QTest::newRow("the image's left") << 6260 + 2 * 4213 + 300 << QByteArray("\x21\0\0\0", 4);
}

// Only expected.size() bytes are compared at the offset, so a text field is checked for its
// content and not across its whole length.
void TestProjectFile::recordsLieWhereTheyBelong() {
    QFETCH(int, offset);
    QFETCH(QByteArray, expected);
    Document doc = scatteredDocument();
    QVERIFY(SaveProject(doc, path("cv.kvs")).ok());
    QCOMPARE(readFile(path("cv.kvs")).mid(offset, expected.size()), expected);
}

void TestProjectFile::scatteredSlotsArePacked() {
    Document doc = scatteredDocument();
    QVERIFY(SaveProject(doc, path("cv.kvs")).ok());
    // 6260 fixed bytes plus two 4213-byte text records and one 320-byte image record gives 15006.
    QCOMPARE(readFile(path("cv.kvs")).size(), 15006);
    // A successful save also writes the object counts back into the document it was given.
    QCOMPARE(doc.settings.textCount, 2);
    QCOMPARE(doc.settings.imageCount, 1);

    Document loaded = newDocument();
    QVERIFY(LoadProject(loaded, path("cv.kvs")).ok());

    // The same document with its objects moved down to the lowest slots,
    // in their old order and with their old names; every other slot freed.
    Document expected = doc;
    // texts[0] and images[0] are taken here as the value of a free slot; every slot from 1 is
    // reset to it before the packed objects are put back in slots 1 and 2.
    std::fill(expected.texts.begin() + 1, expected.texts.end(), doc.texts[0]);
    std::fill(expected.images.begin() + 1, expected.images.end(), doc.images[0]);
    expected.texts[1] = doc.texts[3];
    expected.texts[2] = doc.texts[7];
    expected.images[1] = doc.images[2];
    QCOMPARE(loaded, expected);
    QCOMPARE(fieldText(loaded.texts[2].name), QString("text 7"));
    QCOMPARE(fieldText(loaded.texts[2].text),
             QString::fromUtf8("Zoë's first job\r\nand the second"));
}

// Saving keeps whatever name page 8 has, but loading always replaces it with the default name.
void TestProjectFile::slideShowPageIsAlwaysNamedSo() {
    Document doc = newDocument();
    setFieldText(doc.pages[8].name, "My Show");
    QVERIFY(SaveProject(doc, path("show.kvs")).ok());
    // The custom name does reach the file, so the load alone sets the name.
    QVERIFY(readFile(path("show.kvs")).contains("My Show"));

    Document loaded = newDocument();
    QVERIFY(LoadProject(loaded, path("show.kvs")).ok());
    QCOMPARE(fieldText(loaded.pages[8].name), QString("Slide Show"));
}

// A load into a document that holds more objects than the file must free the extra slots as well
// as filling the first ones.
void TestProjectFile::loadLeavesNoObjectBehind() {
    Document small = newDocument();
    createObject(small, TextObject, 1);
    QVERIFY(SaveProject(small, path("small.kvs")).ok());

    Document doc = scatteredDocument();
    // Twenty more texts on top of the two kept texts and the one image, and the load must clear
    // all of them.
    for (int i = 0; i < 20; ++i)
        createObject(doc, TextObject, 4);
    QVERIFY(LoadProject(doc, path("small.kvs")).ok());
    QCOMPARE(textsInUse(doc), 1);
    QCOMPARE(imagesInUse(doc), 0);
    // The file's only text comes back in slot 1 with page 1, the number passed when it was
    // created.
    QCOMPARE(doc.texts[1].page, 1);
}

// A 50000-byte file is written first, so a save that wrote over it in place without truncating
// would leave a file longer than 6260 bytes; the listing then checks that no other file is left in
// the folder.
void TestProjectFile::saveReplacesLongerFile() {
    QVERIFY(writeFile(path("cv.kvs"), QByteArray(50000, 'X')));
    Document doc = newDocument();
    QVERIFY(SaveProject(doc, path("cv.kvs")).ok());
    QCOMPARE(readFile(path("cv.kvs")).size(), 6260);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{"cv.kvs"});
}

// Three ways for a save to fail: the file size limit stops the write partway, the folder is
// missing, or the target is the folder that failedSaveKeepsOldFileAndState creates.
void TestProjectFile::failedSaveKeepsOldFileAndState_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("diskFull");
    QTest::newRow("disk full") << "cv.kvs" << true;
    QTest::newRow("folder missing") << "no/such/dir/cv.kvs" << false;
    QTest::newRow("target is a folder") << "folder.kvs" << false;
}

void TestProjectFile::failedSaveKeepsOldFileAndState() {
    QFETCH(QString, target);
    QFETCH(bool, diskFull);

    Document old = newDocument();
    QVERIFY(SaveProject(old, path("cv.kvs")).ok());
    const QByteArray oldBytes = readFile(path("cv.kvs"));
    // This makes folder.kvs a folder for the last row; QDir::Files keeps it out of the listing
    // checked below.
    QDir(dir_->path()).mkpath("folder.kvs");

    Document doc = scatteredDocument();
    const Document before = doc;
    kivra::package::Status result = kivra::package::Status::success();
    {
        // The limit is scoped to this block, so it is lifted again before the files are read back.
        // 8000 lies above the 6260-byte old file but below the 15006 bytes the scattered document
        // needs, so only the new save runs out of room; the other rows pass RLIM_INFINITY.
        FileSizeLimit limit(diskFull ? 8000 : RLIM_INFINITY);
        result = SaveProject(doc, path(target));
    }
    QVERIFY(!result.ok());
    // The error must name the file, which is matched by its last path part, cv.kvs or folder.kvs.
    QVERIFY2(QString::fromStdString(result.error()).contains(target.section('/', -1)),
             result.error().c_str());
    // This includes textCount and imageCount, which a successful save would rewrite.
    QCOMPARE(doc, before);
    QCOMPARE(readFile(path("cv.kvs")), oldBytes);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{"cv.kvs"});
}

// A bytes value of folder, with exists false, makes the path a folder instead of a file; message
// is a part of the text the error must contain.
void TestProjectFile::badProjectChangesNothing_data() {
    QTest::addColumn<QByteArray>("bytes"); // empty with `exists` false: no file at all
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("message");

    Document doc = scatteredDocument();
    // valid is a well-formed file of the scattered document, built in memory without touching the
    // disk, and the rows below cut it short or patch it.
    const auto good = serializeProject(doc);
    const QByteArray valid(reinterpret_cast<const char*>(good.data()), good.size());
    // Writes the two counts as raw 4-byte qint32 values over offsets 12 and 16, in host byte
    // order.
    auto withCounts = [&](qint32 texts, qint32 images) {
        QByteArray b = valid;
        b.replace(12, 4, QByteArray(reinterpret_cast<const char*>(&texts), 4));
        b.replace(16, 4, QByteArray(reinterpret_cast<const char*>(&images), 4));
        return b;
    };
    // Writes a raw page width and height over offsets 556 and 560.
    auto withPageSize = [&](qint32 width, qint32 height) {
        QByteArray b = valid;
        b.replace(556, 4, QByteArray(reinterpret_cast<const char*>(&width), 4));
        b.replace(560, 4, QByteArray(reinterpret_cast<const char*>(&height), 4));
        return b;
    };

    QTest::newRow("no such file") << QByteArray() << false << "no such file";
    QTest::newRow("a folder") << QByteArray("folder") << false << "not a regular file";
    QTest::newRow("empty file") << QByteArray() << true << "too short";
    // 563 bytes stop one byte short of the page height's end at 564, so even the settings are
    // incomplete and the error reads too short.
    QTest::newRow("settings cut") << valid.left(563) << true << "too short";
    // One byte short of the 6260-byte fixed part gives cut short instead, as does a file one byte
    // short of its last object record.
    QTest::newRow("fixed part cut") << valid.left(6259) << true << "cut short";
    QTest::newRow("last record cut") << valid.left(valid.size() - 1) << true << "cut short";
    // 129 texts and 33 images are refused, and the count is named in the message, while 100 texts
    // with 32 images pass the count check and fail only on length.
    QTest::newRow("129 texts") << withCounts(129, 1) << true << "129 text objects";
    QTest::newRow("33 images") << withCounts(2, 33) << true << "33 image objects";
    QTest::newRow("negative count") << withCounts(-1, 1) << true << "-1 text objects";
    // Only the words are matched here, not how the huge number is written.
    QTest::newRow("huge count") << withCounts(0x7FFFFFFF, 1) << true << "text objects";
    // These counts are allowed, but they need 100 * 4213 + 32 * 320 bytes of records that the file
    // lacks.
    QTest::newRow("counts beyond the data") << withCounts(100, 32) << true << "cut short";
    QTest::newRow("pages 0 wide") << withPageSize(0, 600) << true << "0 x 600";
    QTest::newRow("pages negative") << withPageSize(800, -600) << true << "800 x -600";
    // 16385 is one past the largest side; 16384 x 16384 keeps both sides in range but goes past
    // the area limit.
    QTest::newRow("pages too tall") << withPageSize(800, 16385) << true << "800 x 16385";
    QTest::newRow("pages too large in all")
        << withPageSize(16384, 16384) << true << "16384 x 16384";
}

void TestProjectFile::badProjectChangesNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, exists);
    QFETCH(QString, message);

    // When exists is false and bytes is not folder, bad.kvs is never written, which gives the
    // missing-file case.
    QString file = path("bad.kvs");
    if (exists)
        QVERIFY(writeFile(file, bytes));
    else if (bytes == "folder")
        QVERIFY(QDir(dir_->path()).mkpath(file = path("folder.kvs")));

    Document doc = scatteredDocument();
    const Document before = doc;
    const auto result = LoadProject(doc, file);
    QVERIFY(!result.ok());
    QVERIFY2(QString::fromStdString(result.error()).contains(message), result.error().c_str());
    // A failed load must leave every field as it was, with nothing half loaded.
    QCOMPARE(doc, before);
    QCOMPARE(QFileInfo(file).isFile(), exists); // a missing file is not created
}

// QTEST_APPLESS_MAIN runs the tests without a QApplication, since nothing here needs widgets.
QTEST_APPLESS_MAIN(TestProjectFile)
#include "tst_project_file.moc"
