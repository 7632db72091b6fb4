// The font and colour dialog: its rules (colour list, style bits, typed
// sizes, the sample) as plain functions, and the dialog itself driven
// offscreen through its controls, without a modal loop.
#include "NewDocument.h"
#include "studio/core/TextFields.h"
#include "studio/editor/FontChoice.h"
#include "studio/window/FrmTextColor.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <optional>

using namespace kivra::studio;

namespace {

// Colours are ARGB with alpha in the top byte; both constants are fully opaque.
constexpr quint32 kBlack = 0xFF000000;
constexpr quint32 kWhite = 0xFFFFFFFF;
// A family name the tests treat as not installed on this system.
const QString kMissingFamily = "Kivra No Such Family";

// A text as the studio makes a new one: Arial 12, regular, white.
TextRecord newText() {
    // A copy of the new document's first text, given page 1, a name and sample text, so every
    // dialog test starts from the same record.
    TextRecord text = kivra::test::newDocument().texts[0];
    text.page = 1;
    text.name.assign("Text 1");
    text.text.assign("Hello");
    return text;
}

// The rectangle of the pixels that differ from the corner's colour.
QRect inkBounds(const QImage& image) {
    // The top-left pixel is taken as the background; every pixel that differs from it widens the
    // bounds by a 1 by 1 rectangle. For example, a single differing pixel at (5, 7) gives QRect(5,
    // 7, 1, 1), and an image with no differing pixel gives an empty QRect.
    const QRgb background = image.pixel(0, 0);
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

QString anInstalledFamily() {
    // Returns the first family GetFixedFonts lists, or an empty string when it lists none; the
    // tests that need a family skip in that case.
    const QStringList families = GetFixedFonts();
    return families.isEmpty() ? QString() : families.first();
}

} // namespace

class TestFontDialog : public QObject {
    Q_OBJECT

private slots:
    // ---- The colour list ----

    void colourListHoldsEachNameOnce() {
        // 146 entries and 146 distinct names, so no name appears twice.
        const auto& colours = IniGDIColor();
        QCOMPARE(int(colours.size()), 146);
        QSet<QString> names;
        for (const NamedColour& c : colours)
            names.insert(QString::fromLatin1(c.name));
        QCOMPARE(names.size(), 146);
    }

    // Pins the index, name and ARGB value of chosen entries, including the studio's own colours,
    // DarkGray being lighter than Gray, and a Transparent entry whose alpha is 0.
    void colourListEntries_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<quint32>("argb");
        QTest::newRow("first") << 0 << "AliceBlue" << 0xFFF0F8FFu;
        QTest::newRow("black") << 7 << "Black" << kBlack;
        QTest::newRow("own brown among the web's") << 22 << "DarkBrown" << 0xFF804040u;
        QTest::newRow("dark gray lighter than gray") << 25 << "DarkGray" << 0xFFA9A9A9u;
        QTest::newRow("dark sea green") << 34 << "DarkSeaGreen" << 0xFF8FBC8Bu;
        QTest::newRow("gray") << 51 << "Gray" << 0xFF808080u;
        QTest::newRow("green is not lime") << 52 << "Green" << 0xFF008000u;
        QTest::newRow("light gray") << 68 << "LightGray" << 0xFFD3D3D3u;
        QTest::newRow("transparent") << 134 << "Transparent" << 0x00FFFFFFu;
        QTest::newRow("white") << 138 << "White" << kWhite;
        QTest::newRow("xp blue") << 140 << "XPBlue" << 0xFF003CC7u;
        QTest::newRow("xp gradient") << 141 << "XPGradient" << 0xFFC6C5D7u;
        QTest::newRow("xp gold dark") << 142 << "XPGoldDark" << 0xFFB08218u;
        QTest::newRow("xp gold light") << 143 << "XPGoldLight" << 0xFFFCF9C3u;
        QTest::newRow("last") << 145 << "YellowGreen" << 0xFF9ACD32u;
    }
    void colourListEntries() {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(quint32, argb);
        const NamedColour& entry = IniGDIColor()[index];
        QCOMPARE(QString::fromLatin1(entry.name), name);
        QCOMPARE(entry.argb, argb);
    }

    // Every web colour name means the same opaque colour as in Qt's own
    // table of them; only our own colours and two known exceptions differ.
    void webColoursMatchTheWebTable() {
        // These seven names are skipped here; their values are pinned in colourListEntries
        // instead.
        const QSet<QString> ours = {"DarkBrown",   "XPBlue",       "XPGradient", "XPGoldDark",
                                    "XPGoldLight", "DarkSeaGreen", "Transparent"};
        for (const NamedColour& c : IniGDIColor()) {
            const QString name = QString::fromLatin1(c.name);
            if (ours.contains(name))
                continue;
            // Qt parses the lower-case name; rgba() gives 0xAARRGGBB, the same layout as argb, so
            // the two compare directly.
            const QColor web = QColor::fromString(name.toLower());
            QVERIFY2(web.isValid(), qPrintable(name));
            QVERIFY2(web.rgba() == c.argb, qPrintable(name));
        }
    }

    // colourIndex needs an exact match including alpha and returns the first matching index: Aqua
    // and Cyan share 0xFF00FFFF, so 2 is returned. Half-transparent white differs from White only
    // in alpha and so matches nothing, giving -1.
    void colourIndexFindsTheFirstName_data() {
        QTest::addColumn<quint32>("argb");
        QTest::addColumn<int>("index");
        QTest::newRow("white") << kWhite << 138;
        QTest::newRow("aqua before cyan") << 0xFF00FFFFu << 2;
        QTest::newRow("fuchsia before magenta") << 0xFFFF00FFu << 46;
        QTest::newRow("transparent") << 0x00FFFFFFu << 134;
        QTest::newRow("half-transparent white") << 0x80FFFFFFu << -1;
        QTest::newRow("all zero") << 0u << -1;
        QTest::newRow("off the list") << 0xFF123456u << -1;
    }
    void colourIndexFindsTheFirstName() {
        QFETCH(quint32, argb);
        QFETCH(int, index);
        QCOMPARE(colourIndex(argb), index);
    }

    // ---- Style bits and the style controls ----

    void styleControls_data() {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<bool>("strikeout");
        QTest::newRow("regular") << 0 << 0 << false << false;
        QTest::newRow("bold") << 1 << 1 << false << false;
        QTest::newRow("italic") << 2 << 2 << false << false;
        QTest::newRow("bold italic") << 3 << 3 << false << false;
        QTest::newRow("underline") << 4 << 0 << true << false;
        QTest::newRow("bold italic underline") << 7 << 3 << true << false;
        QTest::newRow("strikeout") << 8 << 0 << false << true;
        QTest::newRow("italic strikeout") << 10 << 2 << false << true;
        QTest::newRow("everything") << 15 << 3 << true << true;
    }
    void styleControls() {
        QFETCH(int, bits);
        QFETCH(int, item);
        QFETCH(bool, underline);
        QFETCH(bool, strikeout);
        QCOMPARE(styleItemOf(bits), item);
        QCOMPARE(underlineOf(bits), underline);
        QCOMPARE(strikeoutOf(bits), strikeout);
        // ReadStyleControls reverses the split, so every row must come back to its bits.
        QCOMPARE(ReadStyleControls(item, underline, strikeout), bits);
    }

    void styleListWithoutSelectionCountsAsRegular() {
        // A style list with no selection (-1) counts as item 0, so only the Underline bit is left.
        QCOMPARE(ReadStyleControls(-1, true, false), int(Underline));
    }

    // ---- Typed sizes ----

    void parseFontSize_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<int>>("size");
        QTest::newRow("a listed size") << "12" << std::optional<int>(12);
        QTest::newRow("an unlisted size") << "15" << std::optional<int>(15);
        QTest::newRow("blanks around") << " 15 " << std::optional<int>(15);
        QTest::newRow("half goes to even, down") << "12.5" << std::optional<int>(12);
        QTest::newRow("half goes to even, up") << "13.5" << std::optional<int>(14);
        QTest::newRow("smallest") << "1" << std::optional<int>(1);
        QTest::newRow("rounds up to the smallest") << "0.6" << std::optional<int>(1);
        QTest::newRow("rounds down to zero") << "0.5" << std::optional<int>();
        QTest::newRow("zero") << "0" << std::optional<int>();
        QTest::newRow("negative") << "-3" << std::optional<int>();
        QTest::newRow("largest") << "1638" << std::optional<int>(1638);
        QTest::newRow("rounds down to the largest") << "1638.5" << std::optional<int>(1638);
        QTest::newRow("one too large") << "1639" << std::optional<int>();
        QTest::newRow("beyond int") << "99999999999" << std::optional<int>();
        QTest::newRow("letters") << "abc" << std::optional<int>();
        QTest::newRow("number then letters") << "12pt" << std::optional<int>();
        QTest::newRow("empty") << "" << std::optional<int>();
        QTest::newRow("not a number") << "nan" << std::optional<int>();
        QTest::newRow("infinite") << "inf" << std::optional<int>();
    }
    void parseFontSize() {
        QFETCH(QString, text);
        QFETCH(std::optional<int>, size);
        QCOMPARE(kivra::studio::parseFontSize(text), size);
    }

    // ---- The four values and the record ----

    void choiceComesFromAndGoesToTheRecord() {
        TextRecord text = newText();
        // The leading blanks in the field are dropped by fontChoiceOf; Bold | Strikeout is 1 + 8 =
        // 9.
        setFieldText(text.fontName, "  Courier New");
        text.fontSize = 20;
        text.fontStyle = Bold | Strikeout;
        text.colour = 0x80123456;
        const FontChoice read = fontChoiceOf(text);
        QCOMPARE(read, (FontChoice{"Courier New", 20, 9, 0x80123456}));

        const TextRecord before = text;
        // The name is 39 characters long; the record keeps its first 31.
        const QString longName = "Kivra Family With A Name Of Forty Chars";
        QCOMPARE(longName.size(), 39);
        // Italic | Underline is 2 + 4, stored as 6.
        applyFontChoice(text, {longName, 33, Italic | Underline, 0xFF008000});
        QCOMPARE(fieldText(text.fontName), longName.left(31));
        QCOMPARE(text.fontSize, 33);
        QCOMPARE(text.fontStyle, 6);
        QCOMPARE(text.colour, 0xFF008000u);
        // Nothing but the four values changes.
        TextRecord rest = text;
        // Copying the four old values back and comparing with the record as it was before shows
        // that nothing else changed.
        rest.fontName = before.fontName;
        rest.fontSize = before.fontSize;
        rest.fontStyle = before.fontStyle;
        rest.colour = before.colour;
        QVERIFY(rest == before);
    }

    void installedFamiliesIgnoreCase() {
        const QString family = anInstalledFamily();
        if (family.isEmpty())
            QSKIP("this system has no fonts");
        // Matching ignores case and surrounding blanks; an empty name is never installed.
        QVERIFY(isFontInstalled(family));
        QVERIFY(isFontInstalled(family.toUpper()));
        QVERIFY(isFontInstalled(" " + family.toLower() + " "));
        QVERIFY(!isFontInstalled(kMissingFamily));
        QVERIFY(!isFontInstalled(""));
        QCOMPARE(previewFamily(family), family);
        // previewFamily falls back to Arial for a family this system lacks.
        QCOMPARE(previewFamily(kMissingFamily), QString("Arial"));
        // Arial itself is rarely installed here, but always has a stand-in:
        // a new text's font must not be treated as missing.
        if (resolvedFamily("Arial") != resolvedFamily(kMissingFamily))
            QVERIFY(isFontInstalled("Arial"));
    }

    // ---- The sample ----

    void previewShowsTheSampleCentred_data() {
        // Each row gives the sample colour and size and the background expected at the corners:
        // black, except white for opaque black text.
        QTest::addColumn<quint32>("colour");
        QTest::addColumn<int>("size");
        QTest::addColumn<quint32>("background");
        QTest::newRow("white on black") << kWhite << 12 << kBlack;
        QTest::newRow("black turns the background white") << kBlack << 12 << kWhite;
        QTest::newRow("red on black, large") << 0xFFFF0000u << 48 << kBlack;
        QTest::newRow("half-transparent white") << 0x80FFFFFFu << 24 << kBlack;
    }
    void previewShowsTheSampleCentred() {
        QFETCH(quint32, colour);
        QFETCH(int, size);
        QFETCH(quint32, background);
        // The sample is always 270 by 180 with an opaque background, even when the text colour is
        // half-transparent; 4 is the rendering hint, the same argument the dialog tests pass from
        // text.renderingHint.
        const QImage image = PreviewFont({"Arial", size, 0, colour}, 4);
        QCOMPARE(image.size(), QSize(270, 180));
        QCOMPARE(image.pixel(0, 0), background);
        QCOMPARE(image.pixel(269, 179), background);
        QCOMPARE(image.pixelColor(0, 0).alpha(), 255);

        const QRect ink = inkBounds(image);
        QVERIFY(!ink.isEmpty());
        // Centred both ways, within the glyphs' own side bearings.
        QVERIFY2(qAbs(ink.center().x() - 135) <= 3, qPrintable(QString::number(ink.center().x())));
        QVERIFY2(qAbs(ink.center().y() - 90) <= size / 4 + 2,
                 qPrintable(QString::number(ink.center().y())));
        // Larger type covers more.
        if (size >= 24)
            QVERIFY(ink.height() > 16);
    }

    void previewFollowsStyleAndSize() {
        const FontChoice regular{"Arial", 24, 0, kWhite};
        // Each variant is compared with this regular 24-point sample.
        const QImage base = PreviewFont(regular, 4);
        QImage bold = PreviewFont({"Arial", 24, Bold, kWhite}, 4);
        QVERIFY(bold != base);
        const QRect underlined = inkBounds(PreviewFont({"Arial", 24, Underline, kWhite}, 4));
        QVERIFY(underlined.bottom() > inkBounds(base).bottom()); // the line sits below the baseline
        QVERIFY(inkBounds(PreviewFont({"Arial", 48, 0, kWhite}, 4)).width() >
                inkBounds(base).width());
        // A family this system lacks is shown as Arial.
        QCOMPARE(PreviewFont({kMissingFamily, 24, 0, kWhite}, 4), base);
        // Only opaque black turns the background white.
        QCOMPARE(PreviewFont({"Arial", 24, 0, 0xFE000000}, 4).pixel(0, 0), kBlack);
        // A see-through colour draws nothing.
        QCOMPARE(inkBounds(PreviewFont({"Arial", 24, 0, 0x00FFFFFF}, 4)), QRect());
    }

    // ---- The dialog ----

    void aNewTextOpensWithItsValues() {
        // A new text opens with its values in every control; the counts pin the lists: 4 styles,
        // 18 sizes and 146 colours.
        const TextRecord text = newText();
        FrmTextColor dialog(text);
        QCOMPARE(dialog.objectName(), QString("FrmTextColor"));
        QCOMPARE(dialog.windowTitle(), QString("Choose Font"));
        QCOMPARE(font(dialog)->currentText(), QString("Arial"));
        QCOMPARE(styleList(dialog)->currentText(), QString("Regular"));
        QCOMPARE(styleList(dialog)->count(), 4);
        QVERIFY(!check(dialog, "ChkUnderline")->isChecked());
        QVERIFY(!check(dialog, "ChkStrikeout")->isChecked());
        QCOMPARE(sizeBox(dialog)->currentText(), QString("12"));
        QCOMPARE(sizeBox(dialog)->count(), 18);
        QCOMPARE(colourList(dialog)->currentText(), QString("White"));
        QCOMPARE(colourList(dialog)->count(), 146);
        QCOMPARE(dialog.choice(), (FontChoice{"Arial", 12, 0, kWhite}));
        // The sample label holds exactly what PreviewFont draws for the current choice with the
        // text's rendering hint.
        QCOMPARE(shown(dialog), PreviewFont(dialog.choice(), text.renderingHint));
        QCOMPARE(shown(dialog).pixel(0, 0), kBlack);
        // OK and Cancel are found by object name, so the later tests click them through these
        // names.
        QCOMPARE(button(dialog, "CmdColor0")->text(), QString("&OK"));
        QCOMPARE(button(dialog, "CmdColor1")->text(), QString("&Cancel"));
    }

    void boldItalicWithUnderlineStoresSeven() {
        const TextRecord text = newText();
        FrmTextColor dialog(text);
        // Style item 3 gives bits 3, and checking underline adds 4, giving 7.
        styleList(dialog)->setCurrentIndex(3);
        QCOMPARE(dialog.choice().fontStyle, 3);
        QCOMPARE(shown(dialog), PreviewFont({"Arial", 12, 3, kWhite}, text.renderingHint));
        QTest::mouseClick(check(dialog, "ChkUnderline"), Qt::LeftButton);
        QCOMPARE(dialog.choice().fontStyle, 7);
        QCOMPARE(shown(dialog), PreviewFont({"Arial", 12, 7, kWhite}, text.renderingHint));

        QTest::mouseClick(button(dialog, "CmdColor0"), Qt::LeftButton);
        QCOMPARE(dialog.result(), QDialog::Accepted);
        // Only fontStyle differs from the text the dialog opened with.
        TextRecord expected = text;
        expected.fontStyle = 7;
        QVERIFY(dialog.textResult() == expected);
    }

    void aTypedSizeIsUsedAndBadInputKeepsIt() {
        const TextRecord text = newText();
        FrmTextColor dialog(text);
        QLineEdit* edit = sizeBox(dialog)->lineEdit();
        // Typing replaces the selected 12 with 15, which is read as soon as it is typed.
        edit->selectAll();
        QTest::keyClicks(edit, "15");
        QCOMPARE(dialog.choice().fontSize, 15);
        QCOMPARE(shown(dialog), PreviewFont({"Arial", 15, 0, kWhite}, text.renderingHint));

        // Rejected input (pasted whole, as typing passes through "163")
        // keeps 15 and the sample; leaving the box shows 15 again.
        edit->setText("1639");
        QCOMPARE(dialog.choice().fontSize, 15);
        edit->setText("abc");
        QCOMPARE(dialog.choice().fontSize, 15);
        QCOMPARE(shown(dialog), PreviewFont({"Arial", 15, 0, kWhite}, text.renderingHint));
        // Leaving the box puts the last accepted size, 15, back as its text.
        emit edit->editingFinished();
        QCOMPARE(sizeBox(dialog)->currentText(), QString("15"));

        // A listed size picked from the list counts too.
        sizeBox(dialog)->setCurrentIndex(sizeBox(dialog)->findText("72"));
        QCOMPARE(dialog.choice().fontSize, 72);
        edit->selectAll();
        QTest::keyClicks(edit, "15");

        dialog.accept();
        QCOMPARE(dialog.textResult().fontSize, 15);
    }

    // A colour the list does not name and a family this system lacks are
    // the text's own; the dialog keeps them unless the user picks others.
    void offListColourAndMissingFamilySurviveOk() {
        // The colour is not in the list and the family is not installed, yet both stay as the text
        // had them unless the user picks others.
        TextRecord text = newText();
        setFieldText(text.fontName, kMissingFamily);
        text.colour = 0x80123456;
        text.fontSize = 13;
        FrmTextColor dialog(text);
        // Neither the colour nor the size 13 is a list entry, so both lists show no selection,
        // while the size box still shows its text.
        QCOMPARE(colourList(dialog)->currentIndex(), -1);
        QCOMPARE(font(dialog)->currentText(), kMissingFamily);
        QCOMPARE(sizeBox(dialog)->currentIndex(), -1); // 13 is not listed
        QCOMPARE(sizeBox(dialog)->currentText(), QString("13"));
        QCOMPARE(dialog.choice(), (FontChoice{kMissingFamily, 13, 0, 0x80123456}));
        // The sample draws the family this system lacks as Arial, while the choice keeps its name.
        QCOMPARE(shown(dialog), PreviewFont({"Arial", 13, 0, 0x80123456}, text.renderingHint));

        QTest::mouseClick(check(dialog, "ChkStrikeout"), Qt::LeftButton);
        QTest::mouseClick(button(dialog, "CmdColor0"), Qt::LeftButton);
        TextRecord expected = text;
        // Clicking strikeout is the only change, so only the style bits differ on OK.
        expected.fontStyle = Strikeout;
        QVERIFY(dialog.textResult() == expected);
    }

    void pickedFamilyAndColourAreStored() {
        const QString family = anInstalledFamily();
        if (family.isEmpty())
            QSKIP("this system has no fonts");
        TextRecord text = newText();
        setFieldText(text.fontName, kMissingFamily);
        FrmTextColor dialog(text);
        // Picks an installed family and Black; opaque black text turns the sample background
        // white.
        font(dialog)->setCurrentIndex(font(dialog)->findText(family, Qt::MatchExactly));
        colourList(dialog)->setCurrentIndex(colourList(dialog)->findText("Black"));
        QCOMPARE(dialog.choice(), (FontChoice{family, 12, 0, kBlack}));
        QCOMPARE(shown(dialog).pixel(0, 0), kWhite);
        QCOMPARE(shown(dialog), PreviewFont(dialog.choice(), text.renderingHint));

        // The family the text had can be picked back.
        font(dialog)->setCurrentIndex(font(dialog)->findText(kMissingFamily));
        QCOMPARE(dialog.choice().fontName, kMissingFamily);
        font(dialog)->setCurrentIndex(font(dialog)->findText(family, Qt::MatchExactly));

        dialog.accept();
        // The stored name is cut to the 31 characters the field holds.
        QCOMPARE(fieldText(dialog.textResult().fontName), family.left(31));
        QCOMPARE(dialog.textResult().colour, kBlack);
    }

    void anInstalledFamilyMatchesInAnyCase() {
        const QString family = anInstalledFamily();
        if (family.isEmpty())
            QSKIP("this system has no fonts");
        TextRecord text = newText();
        // The upper-case name selects the installed family's entry instead of being added to the
        // list as a new one.
        setFieldText(text.fontName, family.toUpper());
        FrmTextColor dialog(text);
        QCOMPARE(font(dialog)->currentText(), family);
        QCOMPARE(font(dialog)->count(), GetFixedFonts().size()); // nothing added
        dialog.accept();
        // Nothing was picked, so OK leaves the record exactly as it was, upper-case name included.
        QVERIFY(dialog.textResult() == text); // as the text had it, untouched
    }

    void cancelChangesNothing() {
        const TextRecord text = newText();
        FrmTextColor dialog(text);
        // Changes every control; the family changes only if the list has more than one entry.
        styleList(dialog)->setCurrentIndex(1);
        QTest::mouseClick(check(dialog, "ChkUnderline"), Qt::LeftButton);
        QTest::mouseClick(check(dialog, "ChkStrikeout"), Qt::LeftButton);
        sizeBox(dialog)->lineEdit()->selectAll();
        QTest::keyClicks(sizeBox(dialog)->lineEdit(), "40");
        colourList(dialog)->setCurrentIndex(colourList(dialog)->findText("Red"));
        if (font(dialog)->count() > 1)
            font(dialog)->setCurrentIndex(font(dialog)->count() - 1);
        // textResult still equals the opened text after the changes, since nothing is stored
        // before OK.
        QVERIFY(dialog.textResult() == text); // nothing stored before OK

        QTest::mouseClick(button(dialog, "CmdColor1"), Qt::LeftButton);
        QCOMPARE(dialog.result(), QDialog::Rejected);
        QVERIFY(dialog.textResult() == text);
    }

private:
    // Finds a control by object name; Q_ASSERT checks this only in debug builds, so in a release
    // build a renamed control returns null.
    static QComboBox* combo(QWidget& dialog, const char* name) {
        auto* c = dialog.findChild<QComboBox*>(name);
        Q_ASSERT(c);
        return c;
    }
    static QComboBox* font(QWidget& d) { return combo(d, "CmbFont"); }
    static QComboBox* styleList(QWidget& d) { return combo(d, "CmbStyle"); }
    static QComboBox* sizeBox(QWidget& d) { return combo(d, "CmbSize"); }
    static QComboBox* colourList(QWidget& d) { return combo(d, "CmbColor"); }
    static QCheckBox* check(QWidget& dialog, const char* name) {
        auto* c = dialog.findChild<QCheckBox*>(name);
        Q_ASSERT(c);
        return c;
    }
    static QPushButton* button(QWidget& dialog, const char* name) {
        auto* b = dialog.findChild<QPushButton*>(name);
        Q_ASSERT(b);
        return b;
    }
    // What PicView shows now.
    static QImage shown(QWidget& dialog) {
        // The label's pixmap is converted to premultiplied ARGB32 before the tests compare it with
        // PreviewFont's image.
        auto* view = dialog.findChild<QLabel*>("PicView");
        Q_ASSERT(view);
        return view->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
};

// QTEST_MAIN supplies main and the application the dialog needs; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFontDialog)
#include "tst_font_dialog.moc"
