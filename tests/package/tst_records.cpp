/*
 * Checks the fixed-size records of the package header byte for byte. It covers each field's offset
 * and width, that decode undoes encode over the whole 1816-byte header and refuses input that is
 * too short, and how CutAtNull and FixedText trim, pad and cut stored text. It also checks the
 * Windows-1252 conversions in both directions, including how malformed UTF-8 becomes '?'. The
 * layout rows add up: nineteen 12-byte entries make a 228-byte directory, followed by 564 bytes of
 * settings, 800 bytes of personal data and seven 32-byte titles, ending at byte 1816.
 */
#include "FieldProbe.h"
#include "package/Cp1252.h"
#include "package/FixedText.h"
#include "package/Records.h"

#include <QTest>

using namespace kivra::package;
using namespace kivra::test;

class TestRecords : public QObject {
    Q_OBJECT

private slots:
    void fieldLayout_data();
    void fieldLayout();
    void decodeIsTheInverseOfEncode();
    void decodeRefusesShortInput();
    void cutAtNull_data();
    void cutAtNull();
    void fixedTextAssign_data();
    void fixedTextAssign();
    void cp1252RoundTripsEveryByte();
    void utf8ToCp1252_data();
    void utf8ToCp1252();
};

void TestRecords::fieldLayout_data() {
    // Each row gives a type, a field path, the field's byte offset within that type, its width,
    // and whether it is stored as a long or as text.
    addFieldLayoutColumns();
    const auto row = addFieldLayoutRow;
    row("PackageEntry", "kind", 0, 4, "long");
    row("PackageEntry", "position", 4, 4, "long");
    row("PackageEntry", "size", 8, 4, "long");
    row("PackageDirectory", "entries[0].kind", 0, 4, "long");
    // Entries are 12 bytes each: entry 11's position sits at 11 × 12 + 4 = 136, and entry 18's
    // size at 18 × 12 + 8 = 224, the last four bytes of the directory.
    row("PackageDirectory", "entries[11].position", 136, 4, "long");
    row("PackageDirectory", "entries[18].size", 224, 4, "long");

    row("ShowSettings", "majorVersion", 0, 4, "long");
    row("ShowSettings", "minorVersion", 4, 4, "long");
    row("ShowSettings", "revision", 8, 4, "long");
    row("ShowSettings", "textCount", 12, 4, "long");
    row("ShowSettings", "imageCount", 16, 4, "long");
    row("ShowSettings", "musicFile", 20, 256, "text");
    row("ShowSettings", "backgroundPicture", 276, 256, "text");
    row("ShowSettings", "volume", 532, 4, "long");
    row("ShowSettings", "repeat", 536, 4, "long");
    row("ShowSettings", "backgroundColour", 540, 4, "long");
    row("ShowSettings", "transitionSpeed", 544, 4, "long");
    row("ShowSettings", "runSlideShow", 548, 4, "long");
    row("ShowSettings", "holdingTime", 552, 4, "long");
    row("ShowSettings", "pageWidth", 556, 4, "long");
    // pageHeight ends the settings at 564 bytes.
    row("ShowSettings", "pageHeight", 560, 4, "long");

    row("PersonalData", "photoFile", 0, 256, "text");
    row("PersonalData", "firstName", 256, 32, "text");
    row("PersonalData", "lastName", 288, 32, "text");
    row("PersonalData", "phone", 320, 16, "text");
    row("PersonalData", "email", 336, 64, "text");
    row("PersonalData", "website", 400, 128, "text");
    row("PersonalData", "address", 528, 256, "text");
    row("PersonalData", "postCode", 784, 16, "text");

    row("PageTitles", "titles[0]", 0, 32, "text");
    row("PageTitles", "titles[6]", 192, 32, "text");

    row("PackageHeader", "directory.entries[0].kind", 0, 4, "long");
    // Inside the header each part starts where the one before ends: settings at 228, so pageHeight
    // at 228 + 560 = 788; personal data at 792; titles at 1592, and title 6 at 1592 + 6 × 32 =
    // 1784.
    row("PackageHeader", "settings.majorVersion", 228, 4, "long");
    row("PackageHeader", "settings.pageHeight", 788, 4, "long");
    row("PackageHeader", "personal.photoFile", 792, 256, "text");
    row("PackageHeader", "personal.postCode", 1576, 16, "text");
    row("PackageHeader", "titles.titles[0]", 1592, 32, "text");
    row("PackageHeader", "titles.titles[6]", 1784, 32, "text");
}

void TestRecords::fieldLayout() {
    checkFieldLayout({
        layoutProbe<PackageEntry>("PackageEntry"),
        layoutProbe<PackageDirectory>("PackageDirectory"),
        layoutProbe<ShowSettings>("ShowSettings"),
        layoutProbe<PersonalData>("PersonalData"),
        layoutProbe<PageTitles>("PageTitles"),
        layoutProbe<PackageHeader>("PackageHeader"),
    });
}

void TestRecords::decodeIsTheInverseOfEncode() {
    PackageHeader header;
    header.directory.entries[3] = {PictureEntry, 5000, 77};
    header.settings.volume = 700;
    header.settings.backgroundColour = 0x00FF8040;
    header.settings.musicFile.assign("/home/me/song.mp3");
    header.personal.firstName.assign("Ada");
    header.titles.titles[4].assign("Skills & Interests");

    const auto bytes = encode(header);
    QCOMPARE(bytes.size(), std::size_t(1816));
    PackageHeader decoded;
    QVERIFY(decode(std::span<const std::uint8_t>(bytes), decoded));
    QCOMPARE(decoded, header);
    // A text field never assigned is still unassigned after the round trip through bytes.
    QVERIFY(decoded.personal.lastName.isUnassigned());
}

void TestRecords::decodeRefusesShortInput() {
    // 563 bytes, one short of the 564 that ShowSettings spans.
    const std::vector<std::uint8_t> bytes(563, 0x41);
    ShowSettings settings;
    settings.volume = 123;
    QVERIFY(!decode(std::span<const std::uint8_t>(bytes), settings));
    // A refused decode leaves the target exactly as it was.
    QCOMPARE(settings.volume, 123);
}

void TestRecords::cutAtNull_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("blanks only") << QByteArray("    ") << QByteArray();
    QTest::newRow("padded") << QByteArray("  Ada Lovelace   ") << QByteArray("Ada Lovelace");
    // A field of all NUL bytes reads as empty.
    QTest::newRow("never assigned") << QByteArray(32, '\0') << QByteArray();
    QTest::newRow("cut at first NUL") << QByteArray("Ada\0Byron", 9) << QByteArray("Ada");
    // Trimming comes first, so blanks in front of a NUL stay.
    QTest::newRow("blanks before NUL") << QByteArray("Ada  \0\0", 7) << QByteArray("Ada  ");
    // Trimming turns "  \0Ada " into "\0Ada", and cutting at the NUL then leaves nothing.
    QTest::newRow("leading blanks then NUL") << QByteArray("  \0Ada ", 7) << QByteArray();
    QTest::newRow("tab is not a blank") << QByteArray("\tAda\t") << QByteArray("\tAda\t");
}

void TestRecords::cutAtNull() {
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, expected);
    const std::string result = CutAtNull(std::string_view(stored.constData(), stored.size()));
    QCOMPARE(QByteArray::fromStdString(result), expected);
}

void TestRecords::fixedTextAssign_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("stored"); // the 8 bytes of a FixedText<8>
    QTest::addColumn<QString>("readBack");

    // assign pads to the width with spaces and cuts longer text; text() drops the padding and any
    // leading spaces.
    QTest::newRow("padded with spaces") << "Ada" << QByteArray("Ada     ") << "Ada";
    QTest::newRow("exact width") << "Lovelace" << QByteArray("Lovelace") << "Lovelace";
    QTest::newRow("cut at width") << "Lovelace-Byron" << QByteArray("Lovelace") << "Lovelace";
    QTest::newRow("empty is all spaces") << "" << QByteArray("        ") << "";
    QTest::newRow("leading blanks trimmed on read") << "  Ada" << QByteArray("  Ada   ") << "Ada";
    // Each character in Windows-1252 takes one byte, so "Zoë €5" is six bytes plus two spaces of
    // padding.
    QTest::newRow("Windows-1252 letters") << QString::fromUtf8("Zoë €5")
                                          << QByteArray("Zo\xEB \x80"
                                                        "5  ")
                                          << QString::fromUtf8("Zoë €5");
    // Each character outside the code page becomes a single '?'.
    QTest::newRow("outside the code page")
        << QString::fromUtf8("李 ☺") << QByteArray("? ?     ") << "? ?";
    // Width is counted in code-page bytes: ten é become ten bytes and the last two are cut,
    // whereas counting UTF-8 bytes would keep only four.
    QTest::newRow("one byte per character, not per UTF-8 byte")
        << QString::fromUtf8("éééééééééé") << QByteArray(8, '\xE9')
        << QString::fromUtf8("éééééééé");
}

void TestRecords::fixedTextAssign() {
    QFETCH(QString, value);
    QFETCH(QByteArray, stored);
    QFETCH(QString, readBack);

    FixedText<8> field;
    // A fresh field is unassigned until assign is called.
    QVERIFY(field.isUnassigned());
    field.assign(value.toStdString());
    QCOMPARE(QByteArray(field.bytes().data(), 8), stored);
    QCOMPARE(QString::fromStdString(field.text()), readBack);
}

void TestRecords::cp1252RoundTripsEveryByte() {
    std::string all;
    // Every byte from 1 to 255 must survive the trip to UTF-8 and back unchanged.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    QCOMPARE(toCp1252(fromCp1252(all)), all);
    QCOMPARE(fromCp1252("\x80\x99\xFF"), std::string("€™ÿ"));
}

void TestRecords::utf8ToCp1252_data() {
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QByteArray>("cp1252");

    // Invalid UTF-8 becomes '?': an overlong or surrogate sequence gives one '?' for the whole
    // sequence, a truncated sequence gives one per byte, and a lone continuation byte gives one.
    QTest::newRow("euro sign") << QByteArray("\xE2\x82\xAC") << QByteArray("\x80");
    QTest::newRow("outside the code page") << QByteArray("\xF0\x9F\x98\x80") << QByteArray("?");
    // A NUL smuggled in as an overlong form would cut the field on reading.
    QTest::newRow("overlong NUL") << QByteArray("a\xC0\x80"
                                                "b")
                                  << QByteArray("a?b");
    QTest::newRow("surrogate half") << QByteArray("\xED\xA0\x80") << QByteArray("?");
    QTest::newRow("cut sequence") << QByteArray("\xE2\x82") << QByteArray("??");
    QTest::newRow("stray continuation byte") << QByteArray("\x80x") << QByteArray("?x");
}

void TestRecords::utf8ToCp1252() {
    QFETCH(QByteArray, utf8);
    QFETCH(QByteArray, cp1252);
    QCOMPARE(QByteArray::fromStdString(toCp1252(utf8.toStdString())), cp1252);
}

// The APPLESS variant creates no QApplication, which these tests do not need.
QTEST_APPLESS_MAIN(TestRecords)
#include "tst_records.moc"
