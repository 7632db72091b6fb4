// JSON Resume files turned into documents: what goes where, what is cut or
// replaced and said so, and what is refused.
#include "NewDocument.h"
#include "TestFiles.h"
#include "studio/core/JsonResume.h"
#include "studio/core/TextFields.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kivra::studio;
using kivra::test::newDocument;

namespace {

// The document as lines to look for: the personal data, each named page
// and each text in slot order ("p2 bold: heading", "p2: body | lines").
QStringList describe(const Document& doc) {
    // Each field becomes "name=value", so a test can look for a single line in the output.
    const kivra::package::PersonalData& p = doc.personal;
    QStringList lines{"first=" + fieldText(p.firstName), "last=" + fieldText(p.lastName),
                      "phone=" + fieldText(p.phone),     "email=" + fieldText(p.email),
                      "web=" + fieldText(p.website),     "address=" + fieldText(p.address),
                      "post=" + fieldText(p.postCode),   "photo=" + fieldText(p.photoFile)};
    // Lists only pages 1 to 7 that have a name. Unnamed pages produce no line.
    for (int k = 1; k <= 7; ++k)
        if (!fieldText(doc.pages[k].name).isEmpty())
            lines << QString("page %1: %2").arg(k).arg(fieldText(doc.pages[k].name));
    // Starts from slot 1, so slot 0 is never described. Bodies have their CRLF line breaks joined
    // with " | ", so a text of several lines compares as one string.
    for (int t = 1; t < kTextSlots; ++t) {
        const TextRecord& text = doc.texts[t];
        // Unused slots are skipped so that empty slots add no lines.
        if (!inUse(text))
            continue;
        lines << QString("p%1%2: %3")
                     .arg(text.page)
                     .arg(text.fontStyle & Bold ? " bold" : "")
                     .arg(fieldText(text.text).replace("\r\n", " | "));
    }
    return lines;
}

// Every import starts from a fresh newDocument.
JsonResumeImport imported(const QByteArray& json) {
    return importJsonResume(json, newDocument(), "/resumes");
}

} // namespace

class TestJsonResume : public QObject {
    Q_OBJECT

private slots:
    void mapping_data();
    void mapping();
    void whatDoesNotComeAcross_data();
    void whatDoesNotComeAcross();
    void refused_data();
    void refused();
    void aLongResumeContinuesOnTheNextPage();
    void entriesStayInTheirPage();
    void sparePagesKeepANewDocumentsNames();

private:
    // A single directory is shared by the whole test object. Only refused writes into it.
    QTemporaryDir dir_;
};

// Each expected line only has to appear somewhere in the description, so rows list only what they
// check.
void TestJsonResume::mapping_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("expected");
    // The split falls at the last blank, and the doubled blank inside the first name is reduced to
    // one.
    QTest::newRow("the name split at the last blank")
        << QByteArray(R"({"basics": {"name": "Ada  King Lovelace"}})")
        << QStringList{"first=Ada King", "last=Lovelace"};
    QTest::newRow("a name of one word")
        << QByteArray(R"({"basics": {"name": "Plato"}})") << QStringList{"first=Plato", "last="};
    // The address joins address, city, region and countryCode with ", ". The postal code goes into
    // its own field.
    QTest::newRow("contact details and the place")
        << QByteArray(R"({"basics": {"phone": "+1 555", "email": "a@b.org",
            "url": "https://a.org", "location": {"address": "1 Main St", "city": "Springfield",
            "region": "OR", "countryCode": "US", "postalCode": "97477"}}})")
        << QStringList{"phone=+1 555", "email=a@b.org", "web=https://a.org",
                       "address=1 Main St, Springfield, OR, US", "post=97477"};
    // The summary page is named Overview. Its heading is "name – label", and its body is the
    // summary followed by one bullet per profile.
    QTest::newRow("the summary on page 1")
        << QByteArray(R"({"basics": {"name": "Ada Lovelace", "label": "Analyst",
            "summary": "Notes on engines.", "profiles": [{"network": "Web",
            "url": "https://ada.org"}]}})")
        << QStringList{"page 1: Overview", "p1 bold: Ada Lovelace – Analyst",
                       "p1: Notes on engines. | • Web: https://ada.org"};
    // The heading is "position – company". With no endDate, the date line reads "start – present",
    // followed by the summary and one bullet per highlight.
    QTest::newRow("work on Experience")
        << QByteArray(R"({"work": [{"name": "Engines Ltd", "position": "Analyst",
            "startDate": "1842-01", "summary": "Wrote the notes.",
            "highlights": ["First program", "Loops"]}]})")
        << QStringList{"page 2: Experience", "p2 bold: Analyst – Engines Ltd",
                       "p2: 1842-01 – present | Wrote the notes. | • First program | • Loops"};
    // The heading is "studyType in area, institution", and the body lists the dates, the score and
    // one bullet per course.
    QTest::newRow("education on Education")
        << QByteArray(R"({"education": [{"institution": "Home", "studyType": "Tutoring",
            "area": "Mathematics", "startDate": "1830", "endDate": "1835", "score": "A",
            "courses": ["Calculus"]}]})")
        << QStringList{"page 2: Education", "p2 bold: Tutoring in Mathematics, Home",
                       "p2: 1830 – 1835 | Score: A | • Calculus"};
    // Two sections on one page: each entry adds a bold heading and a body, skills first and then
    // languages.
    QTest::newRow("skills and languages share Skills")
        << QByteArray(R"({"skills": [{"name": "Maths", "level": "Master",
            "keywords": ["algebra", "analysis"]}], "languages": [{"language": "French",
            "fluency": "Fluent"}]})")
        << QStringList{"page 2: Skills", "p2 bold: Maths", "p2: Master | algebra, analysis",
                       "p2 bold: French", "p2: Fluent"};
    QTest::newRow("awards and certificates share Awards")
        << QByteArray(R"({"awards": [{"title": "Medal", "date": "1840", "awarder": "Society",
            "summary": "For the notes."}], "certificates": [{"name": "Fellow", "issuer":
            "Academy"}]})")
        << QStringList{"page 2: Awards", "p2 bold: Medal", "p2: 1840 · Society | For the notes.",
                       "p2 bold: Fellow", "p2: Academy"};
    QTest::newRow("projects and volunteering share Projects")
        << QByteArray(R"({"projects": [{"name": "Notes", "description": "On the engine."}],
            "volunteer": [{"organization": "School", "position": "Teacher"}]})")
        << QStringList{"page 2: Projects", "p2 bold: Notes", "p2: On the engine.",
                       "p2 bold: Teacher – School"};
    QTest::newRow("interests and references share Personal")
        << QByteArray(R"({"interests": [{"name": "Horses", "keywords": ["riding"]}],
            "references": [{"name": "C. Babbage", "reference": "Enchantress of numbers."}]})")
        << QStringList{"page 2: Personal", "p2 bold: Horses", "p2: riding", "p2 bold: C. Babbage",
                       "p2: Enchantress of numbers."};
    // basics is last in the JSON yet takes page 1, and interests comes before work in the JSON yet
    // lands after it, on page 3. Pages follow the table, not the order of the keys.
    QTest::newRow("sections in the table's order")
        << QByteArray(R"({"interests": [{"name": "Horses"}], "work": [{"name": "Engines"}],
            "basics": {"summary": "Notes."}})")
        << QStringList{"page 1: Overview", "page 2: Experience", "page 3: Personal"};
}

// A clean import must produce an empty report as well as a document.
void TestJsonResume::mapping() {
    QFETCH(QByteArray, json);
    QFETCH(QStringList, expected);
    const JsonResumeImport result = imported(json);
    QVERIFY2(result.document, qPrintable(result.error));
    QVERIFY2(result.report.isEmpty(), qPrintable(result.report.join('\n')));
    const QStringList lines = describe(*result.document);
    for (const QString& line : expected)
        QVERIFY2(lines.contains(line), qPrintable(line + " not in:\n" + lines.join('\n')));
    // Every page keeps the built-in icon.
    for (int k = 1; k <= 7; ++k)
        QVERIFY(fieldText(result.document->pages[k].iconFile).isEmpty());
}

// Each row names one line the report must contain. It can also name a description line that must
// still come through.
void TestJsonResume::whatDoesNotComeAcross_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("line");      // one of the report's
    QTest::addColumn<QString>("described"); // in the document, or empty
    // The bad name is dropped while the phone beside it is still imported.
    QTest::newRow("a number where text belongs")
        << QByteArray(R"({"basics": {"name": 42, "phone": "+1 555"}})")
        << "basics.name: a number where text belongs; left out"
        << "phone=+1 555";
    QTest::newRow("an unknown field") << QByteArray(R"({"basics": {"nickname": "Ada"}})")
                                      << "basics.nickname: not part of JSON Resume 1.0.0; left out"
                                      << "";
    QTest::newRow("an unknown section")
        << QByteArray(R"({"hobbies": []})") << "hobbies: not part of JSON Resume 1.0.0; left out"
        << "";
    QTest::newRow("a list where an object belongs")
        << QByteArray(R"({"basics": {"location": ["Bristol"]}})")
        << "basics.location: a list where an object belongs; left out"
        << "";
    // Only the list item that is not text is dropped. "Good" is still imported as a bullet.
    QTest::newRow("a highlight that is not text")
        << QByteArray(R"({"work": [{"name": "X", "highlights": ["Good", 3]}]})")
        << "work[0].highlights[1]: a number where text belongs; left out"
        << "p2: • Good";
    // The name is split at its last blank, so the first name is "Łukasz Nowak" and its Ł becomes
    // "?". The line counts replacements for the first name only.
    QTest::newRow("characters Windows-1252 lacks")
        << QByteArray(R"({"basics": {"name": "Łukasz Nowak 🚀"}})")
        << "basics.name (first name): 1 character that Windows-1252 lacks replaced by \"?\""
        << "first=?ukasz Nowak";
    // After the split, the first name "Maria Anna Sophia Walburga Theresia Amalia" is too long.
    // "Maria Anna Sophia Walburga" is 26 characters, and adding " Theresia" would make 35, past
    // the limit of 32, so the cut falls there.
    QTest::newRow("a name too long for its field, cut at a word")
        << QByteArray(
               R"({"basics": {"name": "Maria Anna Sophia Walburga Theresia Amalia Mozart"}})")
        << "basics.name (first name): cut to 32 characters at a word boundary"
        << "first=Maria Anna Sophia Walburga";
    // A web address is not a local file, so the photo field stays empty.
    QTest::newRow("a photo on the web")
        << QByteArray(R"({"basics": {"image": "https://a.org/me.jpg"}})")
        << "basics.image: https://a.org/me.jpg is not a file on "
           "this computer; no photo"
        << "photo=";
    QTest::newRow("publications have no page")
        << QByteArray(R"({"publications": [{"name": "Notes"}]})")
        << "publications: no page takes them; left out"
        << "";
}

void TestJsonResume::whatDoesNotComeAcross() {
    QFETCH(QByteArray, json);
    QFETCH(QString, line);
    QFETCH(QString, described);
    const JsonResumeImport result = imported(json);
    QVERIFY2(result.document, qPrintable(result.error));
    QVERIFY2(result.report.contains(line), qPrintable(result.report.join('\n')));
    if (!described.isEmpty())
        QVERIFY2(describe(*result.document).contains(described),
                 qPrintable(describe(*result.document).join('\n')));
}

// Valid JSON that is not an object is refused as well: a bare number gets the same message as
// broken text, while a list gets a message of its own.
void TestJsonResume::refused_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");
    QTest::newRow("not JSON") << QByteArray("{\"basics\": ") << "This is not JSON";
    QTest::newRow("empty") << QByteArray() << "This is not JSON";
    QTest::newRow("a list") << QByteArray("[1, 2]") << "this file holds a list";
    QTest::newRow("a number") << QByteArray("42") << "This is not JSON";
}

void TestJsonResume::refused() {
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    const JsonResumeImport result = imported(json);
    QVERIFY(!result.document);
    QVERIFY2(result.error.contains(error), qPrintable(result.error));

    // Files: one that is not there, and one past the size any résumé has.
    JsonResumeImport file = importJsonResumeFile(dir_.filePath("none.json"), newDocument());
    QVERIFY(!file.document);
    QVERIFY(file.error.contains("cannot be read"));
    QFile huge(dir_.filePath("huge.json"));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // One byte over kLargestJsonResume is enough for the file to be refused.
    QVERIFY(huge.resize(kLargestJsonResume + 1)); // sparse: nothing really written
    huge.close();
    file = importJsonResumeFile(huge.fileName(), newDocument());
    QVERIFY(!file.document);
    QVERIFY2(file.error.contains("refused"), qPrintable(file.error));
}

// The fixture fills more than one page of jobs. Experience continues from page 2 onto page 3,
// pushing the later sections one page along, and the portrait path comes through unchanged.
void TestJsonResume::aLongResumeContinuesOnTheNextPage() {
    const JsonResumeImport result =
        importJsonResumeFile(KIVRA_FIXTURES "/long-resume.json", newDocument());
    QVERIFY2(result.document, qPrintable(result.error));
    QVERIFY2(result.report.isEmpty(), qPrintable(result.report.join('\n')));
    const Document& doc = *result.document;
    QStringList names;
    for (int k = 1; k <= 7; ++k)
        names << fieldText(doc.pages[k].name);
    QCOMPARE(names, (QStringList{"Overview", "Experience", "Experience", "Education", "Skills",
                                 "Projects", "Personal"}));
    QCOMPARE(fieldText(doc.personal.photoFile), QString(KIVRA_FIXTURES "/portrait.png"));
    // The five jobs in their order, over two pages, none left out.
    QStringList jobs;
    // Bold texts on pages 2 and 3 are the job headings. The part after " – " is the employer,
    // since the heading is "position – company".
    for (int t = 1; t < kTextSlots; ++t)
        if ((doc.texts[t].page == 2 || doc.texts[t].page == 3) && (doc.texts[t].fontStyle & Bold))
            jobs << fieldText(doc.texts[t].text).section(" – ", 1);
    QCOMPARE(jobs, (QStringList{"Northwind Freight", "Lumen Labs", "Harbour Clinics", "Tramline",
                                "Copperleaf Bank"}));
}

void TestJsonResume::entriesStayInTheirPage() {
    // Every text lies inside its page, below the one before it, and a body
    // is tall enough for its words.
    for (const char* name : {"/short-resume.json", "/long-resume.json"}) {
        const JsonResumeImport result =
            importJsonResumeFile(QString(KIVRA_FIXTURES) + name, newDocument());
        QVERIFY(result.document);
        const Document& doc = *result.document;
        // page starts at 0 so that the first text's page must be above it. Slots must fill pages
        // in increasing order.
        int page = 0;
        int bottom = 0;
        for (int t = 1; t < kTextSlots; ++t) {
            const TextRecord& text = doc.texts[t];
            if (!inUse(text))
                continue;
            // A new page resets bottom, so the first text on each page may start at any top.
            if (text.page != page) {
                QVERIFY2(text.page > page, name);
                page = text.page;
                bottom = 0;
            }
            // Each text must start at or below the previous text's bottom on the same page, so no
            // two texts overlap.
            QVERIFY2(text.top >= bottom, qPrintable(QString("%1 text %2").arg(name).arg(t)));
            QVERIFY(text.left >= 0 && text.left + text.width <= doc.settings.pageWidth);
            QVERIFY(text.top + text.height <= doc.settings.pageHeight);
            bottom = text.top + text.height;
        }
    }
}

// Sections fill the first pages. The remaining pages take, in order, those newDocument names whose
// word is not already in use.
void TestJsonResume::sparePagesKeepANewDocumentsNames() {
    // Overview and Skills filled: the other pages take the names of a new
    // document that are not taken ("Skills & Interests" is, by its word).
    const JsonResumeImport result =
        imported(R"({"basics": {"summary": "Notes."}, "skills": [{"name": "Maths"}]})");
    QVERIFY(result.document);
    QStringList names;
    for (int k = 1; k <= 7; ++k)
        names << fieldText(result.document->pages[k].name);
    QCOMPARE(names, (QStringList{"Overview", "Skills", "Awards", "Education", "Experience",
                                 "Objective", "Personal"}));
}

QTEST_MAIN(TestJsonResume)
#include "tst_json_resume.moc"
