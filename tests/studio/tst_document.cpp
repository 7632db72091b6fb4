/*
 * Checks the plain document records and the free functions over them: the default content of a new
 * document, creating and deleting image and text objects in numbered slots, resetting a page, and
 * the length limits of fixed-width text fields. Each test starts from newDocument() and compares
 * single fields or whole documents with QCOMPARE, so Document and its records need operator==.
 * Slot 0 of the image and text arrays acts as the template: it sits on page 0, is not counted as
 * in use, and is what a deleted slot or a reset page picture is compared against.
 */
#include "NewDocument.h"
#include "studio/core/DefaultDocument.h"
#include "studio/core/Document.h"
#include "studio/core/TextFields.h"

#include <QTest>

using namespace kivra::studio;
using kivra::test::newDocument;

// QtTest runs each private slot below as one test function; each builds its own document, so no
// test depends on another.
class TestDocument : public QObject {
    Q_OBJECT

private slots:
    void defaultDocument();
    void newResetsAnEditedDocument();
    void createFillsLowestFreeSlot();
    void createOnlyOnContentPages_data();
    void createOnlyOnContentPages();
    void slotsRunOut();
    void deleteFreesOnlyItsSlot();
    void resetPageRestoresTemplate();
    void fixedWidthFields();
};

// Pins every default value, so any change to the defaults fails here.
void TestDocument::defaultDocument() {
    const Document doc = newDocument();
    const auto& s = doc.settings;
    QCOMPARE(s.majorVersion, 1);
    QCOMPARE(s.minorVersion, 0);
    QCOMPARE(s.revision, 184);
    QCOMPARE(s.pageWidth, 800);
    QCOMPARE(s.pageHeight, 600);
    QCOMPARE(s.transitionSpeed, 20);
    QCOMPARE(s.volume, 500);
    QCOMPARE(s.repeat, 1);
    QCOMPARE(s.backgroundColour, 0);
    QCOMPARE(s.runSlideShow, 1);
    QCOMPARE(s.holdingTime, 7000);
    QCOMPARE(fieldText(s.musicFile), QString());
    QCOMPARE(fieldText(s.backgroundPicture), QString("/opt/kivra/Res/bakpic.jpg"));

    const QStringList names = {"Slide Show", "Overview",   "Awards",
                               "Education",  "Experience", "Skills & Interests",
                               "Objective",  "Personal",   "Slide Show"};
    // The loop reads names[page], so names needs an entry for each of the kPageCount pages; pages
    // 0 and 8 share the same name.
    for (int page = 0; page < kPageCount; ++page) {
        QCOMPARE(fieldText(doc.pages[page].name), names[page]);
        QCOMPARE(fieldText(doc.pages[page].iconFile), QString());
    }

    QCOMPARE(fieldText(doc.personal.firstName), QString("Ostrelin"));
    QCOMPARE(fieldText(doc.personal.lastName), QString("Veltrix"));
    QCOMPARE(fieldText(doc.personal.email), QString(kDefaultEmail));
    QCOMPARE(fieldText(doc.personal.website), QString(kDefaultWebsite));
    QVERIFY(!doc.personal.phone.isUnassigned()); // assigned empty: spaces, not NULs
    QCOMPARE(fieldText(doc.personal.phone), QString());

    // A new document has no object in use, though slot 0 of each array still holds the template
    // values checked below.
    QCOMPARE(textsInUse(doc), 0);
    QCOMPARE(imagesInUse(doc), 0);

    const ImageRecord& image = doc.images[0];
    QCOMPARE(image.page, 0);
    QCOMPARE(image.placement, std::int32_t(Original));
    QCOMPARE(image.width, 120);
    QCOMPARE(image.height, 120);
    QVERIFY(image.name.isUnassigned());
    QVERIFY(image.file.isUnassigned());

    const TextRecord& text = doc.texts[0];
    QCOMPARE(text.width, 150);
    QCOMPARE(text.height, 150);
    QCOMPARE(fieldText(text.fontName), QString("Arial"));
    QCOMPARE(text.fontSize, 12);
    QCOMPARE(text.fontStyle, 0);
    QCOMPARE(text.alignment, 0);
    QCOMPARE(text.verticalAlignment, 0);
    QCOMPARE(text.colour, 0xFFFFFFFFu);
    QCOMPARE(text.shadow, kTrue);
    QCOMPARE(text.renderingHint, 4);
    QVERIFY(text.text.isUnassigned());
}

// Rebuilding into an edited document must give exactly a fresh one, so BuildDefaultDocument
// overwrites created objects, edited records, page names and settings rather than only filling
// blanks.
void TestDocument::newResetsAnEditedDocument() {
    Document doc = newDocument();
    createObject(doc, TextObject, 3);
    createObject(doc, ImageObject, 5);
    doc.texts[0].fontSize = 40;
    setFieldText(doc.pages[2].name, "Prizes");
    doc.settings.volume = 100;

    BuildDefaultDocument(doc, "/opt/kivra/");
    QCOMPARE(doc, newDocument());
}

void TestDocument::createFillsLowestFreeSlot() {
    Document doc = newDocument();
    // Slot 0 is the template, so the lowest free image slot in a new document is 1, and creation
    // returns the slot it filled.
    QCOMPARE(GetArrNo(doc, ImageObject), 1);
    QCOMPARE(createObject(doc, ImageObject, 3), 1);
    QCOMPARE(createObject(doc, ImageObject, 3), 2);
    // Image and text slots are numbered separately, so the first text also lands in slot 1.
    QCOMPARE(createObject(doc, TextObject, 7), 1);

    const ImageRecord& image = doc.images[2];
    QCOMPARE(image.page, 3);
    // A new object is named after its type and slot, so slot 2 gives image 2, and it takes the
    // template's size and placement.
    QCOMPARE(fieldText(image.name), QString("image 2"));
    QCOMPARE(image.width, 120);
    QCOMPARE(image.placement, std::int32_t(Original));
    QCOMPARE(fieldText(doc.texts[1].name), QString("text 1"));
    QCOMPARE(doc.texts[1].fontSize, 12);

    // Deleting slot 1 makes it the lowest free slot again even though slot 2 stays in use.
    deleteObject(doc, ImageObject, 1);
    QCOMPARE(GetArrNo(doc, ImageObject), 1);
    // A type argument of 0 gives 0, the same answer as when no slot is free.
    QCOMPARE(GetArrNo(doc, 0), 0);

    // A page below 1 (only a damaged file can bring one) is a free slot:
    // neither counted nor saved, so it must be reusable.
    doc.texts[1].page = -3;
    QCOMPARE(textsInUse(doc), 0);
    QCOMPARE(GetArrNo(doc, TextObject), 1);
}

// Only pages 1 to 7 accept objects; page 0, page 8 and any index past it are refused.
void TestDocument::createOnlyOnContentPages_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("created");
    QTest::newRow("title page") << 0 << false;
    QTest::newRow("first content page") << 1 << true;
    QTest::newRow("last content page") << 7 << true;
    QTest::newRow("slide show") << 8 << false;
    QTest::newRow("no such page") << 9 << false;
}

void TestDocument::createOnlyOnContentPages() {
    QFETCH(int, page);
    QFETCH(bool, created);
    Document doc = newDocument();
    const Document before = doc;
    // A nonzero return is the slot filled and 0 means refused; a refused call must leave the
    // document unchanged.
    QCOMPARE(createObject(doc, TextObject, page) != 0, created);
    if (!created)
        QCOMPARE(doc, before);
}

void TestDocument::slotsRunOut() {
    Document doc = newDocument();
    // 1 + i % 7 spreads the images over pages 1 to 7, e.g. i = 7 gives page 1 and i = 6 gives page
    // 7; each call fills the next slot, so it returns i.
    for (int i = 1; i <= 32; ++i)
        QCOMPARE(createObject(doc, ImageObject, 1 + i % 7), i);
    for (int i = 1; i <= 128; ++i)
        QCOMPARE(createObject(doc, TextObject, 2), i);
    const Document full = doc;
    // With every image slot taken GetArrNo reports 0, and further creations return 0 without
    // touching the document, template slots included.
    QCOMPARE(GetArrNo(doc, ImageObject), 0);
    QCOMPARE(createObject(doc, ImageObject, 1), 0);
    QCOMPARE(createObject(doc, TextObject, 1), 0);
    QCOMPARE(doc, full);
    QCOMPARE(doc.images[0].page, 0);
    QCOMPARE(doc.texts[0].page, 0);
}

// Two texts share a name, so this shows deletion goes by slot and not by name: slot 1 becomes a
// copy of the template in slot 0 while slot 2 is untouched.
void TestDocument::deleteFreesOnlyItsSlot() {
    Document doc = newDocument();
    createObject(doc, TextObject, 2);
    createObject(doc, TextObject, 2);
    setFieldText(doc.texts[1].name, "same");
    setFieldText(doc.texts[2].name, "same");

    deleteObject(doc, TextObject, 1);
    QCOMPARE(doc.texts[1], doc.texts[0]);
    QCOMPARE(doc.texts[2].page, 2);
    QCOMPARE(fieldText(doc.texts[2].name), QString("same"));
    QCOMPARE(textsInUse(doc), 1);
}

// Resetting page 4 puts the template image back as its picture and clears the icon, but keeps the
// page name.
void TestDocument::resetPageRestoresTemplate() {
    Document doc = newDocument();
    setFieldText(doc.pages[4].picture.file, "/pics/office.jpg");
    doc.pages[4].picture.placement = FitnessCenter;
    setFieldText(doc.pages[4].iconFile, "/icons/work.png");
    setFieldText(doc.pages[4].name, "Jobs");

    resetPage(doc, 4);
    QCOMPARE(doc.pages[4].picture, doc.images[0]);
    QCOMPARE(fieldText(doc.pages[4].iconFile), QString());
    QCOMPARE(fieldText(doc.pages[4].name), QString("Jobs"));
}

// fontName holds 31 characters and drops a 32nd; the text field keeps 4096 of 4100 characters, and
// CR LF line breaks pass through unchanged.
void TestDocument::fixedWidthFields() {
    TextRecord text;
    const QString name31(31, 'f');
    setFieldText(text.fontName, name31);
    QCOMPARE(fieldText(text.fontName), name31);
    setFieldText(text.fontName, name31 + "g");
    QCOMPARE(fieldText(text.fontName), name31);

    setFieldText(text.text, QString(4100, 'x'));
    QCOMPARE(fieldText(text.text).size(), 4096);

    setFieldText(text.text, "line one\r\nline two");
    QCOMPARE(fieldText(text.text), QString("line one\r\nline two"));
}

// Builds main without creating an application object; the functions here touch only document
// records.
QTEST_APPLESS_MAIN(TestDocument)
#include "tst_document.moc"
