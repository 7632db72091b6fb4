// The settings dialog: how settings become controls and controls become
// settings (including what is refused) as plain functions, and the dialog
// itself driven offscreen through its controls, without a modal loop of
// its own.
#include "NewDocument.h"
#include "WhenModal.h"
#include "platform/Canvas.h"
#include "studio/core/TextFields.h"
#include "studio/editor/SettingsForm.h"
#include "studio/window/FrmSet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using namespace kivra::studio;
using kivra::package::ShowSettings;
using kivra::test::whenModal;

// Declared as meta types so that these can be columns of Qt Test data tables and be read back by
// QFETCH.
Q_DECLARE_METATYPE(kivra::package::ShowSettings)
Q_DECLARE_METATYPE(kivra::studio::SettingsForm)
Q_DECLARE_METATYPE(kivra::studio::SettingsField)

namespace kivra::studio {
// Failures print the whole form.
char* toString(const SettingsForm& f) {
    // QTest finds this overload through argument-dependent lookup, which is why it sits in the
    // form's own namespace; arg(f.width, f.height) fills %3 and %4 at once with the two size
    // texts.
    return QTest::toString(QStringLiteral("{item %1, custom %2, \"%3\" x \"%4\", slide %5, speed "
                                          "%6, music \"%7\", repeat %8, volume %9}")
                               .arg(f.frameItem)
                               .arg(f.custom)
                               .arg(f.width, f.height)
                               .arg(f.slide)
                               .arg(f.speed)
                               .arg(f.music)
                               .arg(f.repeat)
                               .arg(f.volume));
}
} // namespace kivra::studio

namespace {

// Builds a whole new document each time and keeps only its settings.
ShowSettings newSettings() {
    return kivra::test::newDocument().settings;
}

// A new document's settings with one change.
ShowSettings changed(const std::function<void(ShowSettings&)>& change) {
    ShowSettings s = newSettings();
    change(s);
    return s;
}

// What the controls show for a new document, with one change.
SettingsForm newForm(const std::function<void(SettingsForm&)>& change = {}) {
    // The field order is frameItem, custom, width, height, slide, speed, music, repeat, volume.
    // For a new document that means list entry 5 (800 x 600 in the dialog's list), the speed
    // slider at 2, the volume slider at 5 of 10, and both boxes ticked.
    SettingsForm f{5, false, "800", "600", true, 2, "", true, 5};
    if (change)
        change(f);
    return f;
}

// The form for a size typed into the custom boxes.
SettingsForm typed(const QString& width, const QString& height) {
    return newForm([&](SettingsForm& f) {
        // A typed size looks like this in the controls: the custom entry chosen in the list and
        // the custom box ticked, as customBoxSwitchesTheSizeControls shows for a size off the
        // list.
        f.frameItem = kCustomFrameItem;
        f.custom = true;
        f.width = width;
        f.height = height;
    });
}

// The form for a list entry chosen with the custom box unticked.
SettingsForm listed(int item) {
    // The boxes keep 800 and 600 and custom stays unticked, so only the list entry decides the
    // size.
    return newForm([&](SettingsForm& f) { f.frameItem = item; });
}

// A click on a check box's indicator: the box may be wider than what it
// reacts to.
void click(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// qFatal ends the run when a control is missing, so a renamed object stops the tests at once
// instead of leaving a null pointer to use.
template <class T>
T* child(const QWidget& dialog, const char* name) {
    T* found = dialog.findChild<T*>(name);
    if (!found)
        qFatal("no control %s", name);
    return found;
}

} // namespace

class TestSettingsDialog : public QObject {
    Q_OBJECT

private slots:
    // ---- Settings shown as controls ----

    void iniCBFrame_data() {
        // Each row pairs settings with the form IniCBFrame should fill. A size on the list selects
        // its entry with the custom box unticked; any other size, including a listed one turned
        // round, selects the custom entry with the numbers in the boxes.
        QTest::addColumn<ShowSettings>("settings");
        QTest::addColumn<SettingsForm>("form");
        QTest::newRow("new document") << newSettings() << newForm();
        QTest::newRow("first entry") << changed([](ShowSettings& s) {
            s.pageWidth = 600;
            s.pageHeight = 400;
        }) << newForm([](SettingsForm& f) {
            f.frameItem = 0;
            f.width = "600";
            f.height = "400";
        });
        QTest::newRow("four-digit entry") << changed([](ShowSettings& s) {
            s.pageWidth = 1024;
            s.pageHeight = 768;
        }) << newForm([](SettingsForm& f) {
            f.frameItem = 7;
            f.width = "1024";
            f.height = "768";
        });
        QTest::newRow("size off the list") << changed([](ShowSettings& s) {
            s.pageWidth = 1000;
            s.pageHeight = 700;
        }) << typed("1000", "700");
        QTest::newRow("listed sizes turned round") << changed([](ShowSettings& s) {
            s.pageWidth = 600;
            s.pageHeight = 800;
        }) << typed("600", "800");
        // The speed slider shows transitionSpeed / 10 with the fraction dropped and the result
        // clamped to 0..4: 25 gives 2, 9 gives 0, 90 gives 4 and -25 gives 0.
        QTest::newRow("speed fraction dropped")
            << changed([](ShowSettings& s) { s.transitionSpeed = 25; })
            << newForm([](SettingsForm& f) { f.speed = 2; });
        QTest::newRow("speed 9 is the fastest step")
            << changed([](ShowSettings& s) { s.transitionSpeed = 9; })
            << newForm([](SettingsForm& f) { f.speed = 0; });
        QTest::newRow("speed beyond the slider")
            << changed([](ShowSettings& s) { s.transitionSpeed = 90; })
            << newForm([](SettingsForm& f) { f.speed = 4; });
        QTest::newRow("negative speed") << changed([](ShowSettings& s) { s.transitionSpeed = -25; })
                                        << newForm([](SettingsForm& f) { f.speed = 0; });
        // The volume slider shows volume / 100 rounded half to even and clamped to 0..10: 450
        // gives 4, 550 gives 6, 651 (6.51) gives 7, 5000 gives 10 and -300 gives 0.
        QTest::newRow("volume 450 to the even step")
            << changed([](ShowSettings& s) { s.volume = 450; })
            << newForm([](SettingsForm& f) { f.volume = 4; });
        QTest::newRow("volume 550 to the even step")
            << changed([](ShowSettings& s) { s.volume = 550; })
            << newForm([](SettingsForm& f) { f.volume = 6; });
        QTest::newRow("volume 651 rounds up") << changed([](ShowSettings& s) { s.volume = 651; })
                                              << newForm([](SettingsForm& f) { f.volume = 7; });
        QTest::newRow("volume beyond the slider")
            << changed([](ShowSettings& s) { s.volume = 5000; })
            << newForm([](SettingsForm& f) { f.volume = 10; });
        QTest::newRow("negative volume") << changed([](ShowSettings& s) { s.volume = -300; })
                                         << newForm([](SettingsForm& f) { f.volume = 0; });
        QTest::newRow("boxes unticked") << changed([](ShowSettings& s) {
            s.repeat = 0;
            s.runSlideShow = 0;
        }) << newForm([](SettingsForm& f) {
            f.repeat = false;
            f.slide = false;
        });
        // Leading blanks of the stored music path are not shown in the box.
        QTest::newRow("music trimmed")
            << changed([](ShowSettings& s) { s.musicFile.assign("  /home/me/My Song.mp3"); })
            << newForm([](SettingsForm& f) { f.music = "/home/me/My Song.mp3"; });
        // A stored path with letters outside ASCII is shown as the same letters.
        QTest::newRow("music outside ASCII")
            << changed([](ShowSettings& s) { setFieldText(s.musicFile, "/música/café.mp3"); })
            << newForm([](SettingsForm& f) { f.music = "/música/café.mp3"; });
    }
    void iniCBFrame() {
        QFETCH(ShowSettings, settings);
        QFETCH(SettingsForm, form);
        QCOMPARE(IniCBFrame(settings), form);
    }

    // ---- Numbers as typed ----

    void numericValue_data() {
        // numericValue skips leading blanks and reads the longest number at the start: an optional
        // sign, digits with an optional point, and an exponent only when digits follow it. The
        // rest of the text is ignored, and text it cannot start on gives 0.
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "800" << 800.0;
        QTest::newRow("leading blanks, trailing letters") << " 12abc" << 12.0;
        QTest::newRow("tab before") << "\t42" << 42.0;
        QTest::newRow("exponent") << "1e3" << 1000.0;
        QTest::newRow("signed exponent") << "25E-1" << 2.5;
        // An e, or an e with a sign, that has no digits after it is not part of the number, so 12e
        // and 12e+px both stop at 12.
        QTest::newRow("exponent without digits") << "12e" << 12.0;
        QTest::newRow("exponent sign without digits") << "12e+px" << 12.0;
        QTest::newRow("negative") << "-5" << -5.0;
        QTest::newRow("plus") << "+7" << 7.0;
        QTest::newRow("fraction") << "12.5" << 12.5;
        QTest::newRow("fraction alone") << ".5" << 0.5;
        QTest::newRow("point at the end") << "5." << 5.0;
        QTest::newRow("negative fraction with exponent") << "-.5e1" << -5.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("blanks only") << "   " << 0.0;
        QTest::newRow("sign alone") << "-" << 0.0;
        QTest::newRow("point alone") << "." << 0.0;
        // A blank between the sign and the digits means no number is read at all.
        QTest::newRow("blank after the sign") << "- 5" << 0.0;
        QTest::newRow("blank inside") << "12 34" << 12.0;
        QTest::newRow("comma is no decimal point") << "1,5" << 1.0;
        QTest::newRow("hexadecimal is not read") << "0x10" << 0.0;
        // Only ASCII digits count, and a comma is not a decimal point, so 1,5 stops at 1.
        QTest::newRow("other scripts' digits") << "\u0661\u0662" << 0.0;
        // Underflow gives 0 instead of failing.
        QTest::newRow("too small for a double") << "1e-999" << 0.0;
    }
    void numericValue() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(kivra::studio::numericValue(text), value);
    }

    void numericValueBeyondDoubles() {
        // Overflow gives infinity with the number's sign, and the trailing x after -1e999 is
        // ignored like any other trailing text.
        QCOMPARE(kivra::studio::numericValue("1e999"), std::numeric_limits<double>::infinity());
        QCOMPARE(kivra::studio::numericValue("-1e999x"), -std::numeric_limits<double>::infinity());
    }

    // ---- Controls confirmed as settings ----

    void pageSize_data() {
        // With custom ticked, the boxes are read with numericValue and rounded half to even; with
        // it unticked, the list entry decides and the boxes are ignored. For example, 700.4 gives
        // 700, 12.5 gives 12, 13.5 gives 14 and 0.5000001 gives 1.
        QTest::addColumn<SettingsForm>("form");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("four-digit entry") << listed(7) << 1024 << 768;
        QTest::newRow("three-digit entry") << listed(0) << 600 << 400;
        QTest::newRow("each entry's own") << listed(4) << 720 << 540;
        QTest::newRow("custom") << typed("1000", "700") << 1000 << 700;
        QTest::newRow("custom with blanks and units") << typed(" 1000px", "700.4") << 1000 << 700;
        QTest::newRow("custom halves to even") << typed("12.5", "13.5") << 12 << 14;
        QTest::newRow("custom exponent") << typed("1e3", "7E2") << 1000 << 700;
        // 16384 is the largest side and 16384 * 1024 the largest area; this size meets both
        // exactly and is accepted.
        QTest::newRow("largest side, largest area") << typed("16384", "1024") << 16384 << 1024;
        QTest::newRow("one pixel") << typed("1", "0.5000001") << 1 << 1;
        QTest::newRow("boxes ignored unless ticked") << newForm([](SettingsForm& f) {
            f.frameItem = 7;
            f.width = "1000";
            f.height = "700";
        }) << 1024 << 768;
        QTest::newRow("list ignored when ticked") << newForm([](SettingsForm& f) {
            f.frameItem = 0;
            f.custom = true;
            f.width = "1000";
            f.height = "700";
        }) << 1000 << 700;
    }
    void pageSize() {
        QFETCH(SettingsForm, form);
        QFETCH(int, width);
        QFETCH(int, height);
        // The result carries either new settings or an error with the field it concerns, and both
        // are checked so that a success never carries a message.
        const SettingsResult result = applySettingsForm(form, newSettings());
        QVERIFY2(result.settings, qPrintable(result.error));
        QVERIFY(result.error.isEmpty());
        QCOMPARE(result.settings->pageWidth, width);
        QCOMPARE(result.settings->pageHeight, height);
    }

    // The message names the size after it is read and rounded, so abc and 0.5 both show as 0.
    // Sizes past 32 bits are named in full, without wrapping. The field is the one to correct:
    // when the area is too large, that is the width; when the list gives no size, that is the
    // list.
    void refusedPageSize_data() {
        QTest::addColumn<SettingsForm>("form");
        QTest::addColumn<SettingsField>("field");
        QTest::addColumn<QString>("shown"); // the size as the message names it
        QTest::newRow("zero width") << typed("0", "600") << SettingsField::Width << "0 x 600";
        QTest::newRow("not a number") << typed("800", "abc") << SettingsField::Height << "800 x 0";
        QTest::newRow("rounds to zero") << typed("0.5", "600") << SettingsField::Width << "0 x 600";
        QTest::newRow("negative") << typed("-800", "600") << SettingsField::Width << "-800 x 600";
        QTest::newRow("side too long")
            << typed("16385", "100") << SettingsField::Width << "16385 x 100";
        QTest::newRow("height too long")
            << typed("1024", "16385") << SettingsField::Height << "1024 x 16385";
        QTest::newRow("area too large")
            << typed("16384", "16384") << SettingsField::Width << "16384 x 16384";
        // 16384 * 1025 is 16384 more than the 16777216-pixel area limit, although both sides are
        // in range.
        QTest::newRow("one pixel over the area")
            << typed("16384", "1025") << SettingsField::Width << "16384 x 1025";
        // 2^32 + 600 would wrap round to 600 in 32 bits.
        QTest::newRow("beyond 32 bits")
            << typed("4294967896", "600") << SettingsField::Width << "4294967896 x 600";
        // The infinite height is named as 1e999 in the message.
        QTest::newRow("beyond doubles")
            << typed("800", " 1e999") << SettingsField::Height << "800 x 1e999";
        QTest::newRow("custom entry, box unticked")
            << listed(kCustomFrameItem) << SettingsField::FrameList << "0 x 0";
        // -1 is a combo box's index when nothing is selected; like the custom entry with the box
        // unticked, it gives no size at all, named 0 x 0.
        QTest::newRow("no entry chosen") << listed(-1) << SettingsField::FrameList << "0 x 0";
    }
    void refusedPageSize() {
        QFETCH(SettingsForm, form);
        QFETCH(SettingsField, field);
        QFETCH(QString, shown);
        const SettingsResult result = applySettingsForm(form, newSettings());
        QVERIFY(!result.settings);
        QCOMPARE(result.field, field);
        QVERIFY2(result.error.startsWith("The page size " + shown + " cannot be used: "),
                 qPrintable(result.error));
        // Every refusal must also carry the whole text of pageSizeLimitsText().
        QVERIFY2(result.error.contains(QString::fromStdString(pageSizeLimitsText())),
                 qPrintable(result.error));
    }

    // The area limit is the canvas's own: the largest side times 1024 fills it.
    void areaLimitIsTheCanvasLimit() {
        QCOMPARE(qint64(16384) * 1024, kivra::platform::kLargestCanvasArea);
    }

    // Empty and trimmed paths are accepted as they are and stored without the blanks.
    void musicPath_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("stored");
        QTest::newRow("none") << "" << true << "";
        QTest::newRow("trimmed") << "  /music/song.mp3 " << true << "/music/song.mp3";
        QTest::newRow("Western European") << "/música/café.mp3" << true << "/música/café.mp3";
        const QString longest = "/" + QString(251, 'a') + ".mp3";
        // / plus 251 letters plus .mp3 is exactly 256 characters and is kept; one more letter
        // makes 257, and that is refused.
        QTest::newRow("256 characters") << longest << true << longest;
        QTest::newRow("300 characters") << "/" + QString(295, 'a') + ".mp3" << false << "";
        QTest::newRow("257 characters") << "/" + QString(252, 'a') + ".mp3" << false << "";
        // A character the stored code page cannot hold is refused for the Music field too, with a
        // message that also names 256.
        QTest::newRow("outside the code page") << "/music/Ωmega.mp3" << false << "";
    }
    void musicPath() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, stored);
        const SettingsForm form = newForm([&](SettingsForm& f) { f.music = typed; });
        const SettingsResult result = applySettingsForm(form, newSettings());
        QCOMPARE(bool(result.settings), accepted);
        if (accepted) {
            QCOMPARE(fieldText(result.settings->musicFile), stored);
        } else {
            QCOMPARE(result.field, SettingsField::Music);
            QVERIFY2(result.error.contains("256"), qPrintable(result.error));
        }
    }

    // The form's values land in their fields and nothing else changes.
    void otherSettingsUntouched() {
        ShowSettings current = newSettings();
        current.textCount = 12;
        current.imageCount = 3;
        current.backgroundColour = 0x123456;
        current.holdingTime = 4321;
        setFieldText(current.backgroundPicture, "/pictures/back.jpg");
        setFieldText(current.musicFile, "/music/old.mp3");

        // Custom is unticked, so the 1 x 1 in the boxes is ignored and entry 7 gives 1024 x 768;
        // speed 3 stores 30, volume 7 stores 700, and the music path is stored trimmed.
        const SettingsForm form{7, false, "1", "1", false, 3, " /music/new.mp3", false, 7};
        const SettingsResult result = applySettingsForm(form, current);
        QVERIFY2(result.settings, qPrintable(result.error));
        // Counts, background colour, holding time and background picture must all come through
        // from current unchanged.
        ShowSettings expected = current;
        expected.pageWidth = 1024;
        expected.pageHeight = 768;
        expected.transitionSpeed = 30;
        expected.runSlideShow = 0;
        setFieldText(expected.musicFile, "/music/new.mp3");
        expected.volume = 700;
        expected.repeat = 0;
        QVERIFY(*result.settings == expected);

        // The slider ends map to the ends of their ranges.
        const SettingsForm ends{0, false, "", "", true, 4, "", true, 10};
        // Speed 4 stores 40 and volume 10 stores 1000, ten and a hundred times the slider values,
        // and ticked boxes store 1; the empty size boxes do no harm while custom is unticked.
        const SettingsResult top = applySettingsForm(ends, current);
        QVERIFY(top.settings);
        QCOMPARE(top.settings->transitionSpeed, 40);
        QCOMPARE(top.settings->volume, 1000);
        QCOMPARE(top.settings->runSlideShow, 1);
        QCOMPARE(top.settings->repeat, 1);
    }

    // Confirming the controls as they were filled gives the settings back
    // whenever the sliders can show them exactly.
    void unchangedFormKeepsTheSettings_data() {
        // Every row uses values the sliders can show exactly, such as speed 20 and volume 500 in a
        // new document; a volume such as 450 would come back as 400.
        QTest::addColumn<ShowSettings>("settings");
        QTest::newRow("new document") << newSettings();
        QTest::newRow("custom size") << changed([](ShowSettings& s) {
            s.pageWidth = 1000;
            s.pageHeight = 700;
        });
        QTest::newRow("everything off") << changed([](ShowSettings& s) {
            s.transitionSpeed = 0;
            s.volume = 0;
            s.repeat = 0;
            s.runSlideShow = 0;
        });
        QTest::newRow("with music")
            << changed([](ShowSettings& s) { setFieldText(s.musicFile, "/music/café.mp3"); });
    }
    void unchangedFormKeepsTheSettings() {
        QFETCH(ShowSettings, settings);
        const SettingsResult result = applySettingsForm(IniCBFrame(settings), settings);
        QVERIFY2(result.settings, qPrintable(result.error));
        QVERIFY(*result.settings == settings);
    }

    // ---- The dialog ----

    void dialogShowsTheSettings() {
        // The dialog is checked without being shown: building it fills every control from the
        // settings, and chosen() stays empty until OK is accepted.
        FrmSet dialog(newSettings());
        QCOMPARE(dialog.objectName(), QString("FrmSet"));
        QCOMPARE(dialog.windowTitle(), QString("Setting"));
        QCOMPARE(dialog.form(), newForm());
        QVERIFY(!dialog.chosen());

        auto* list = child<QComboBox>(dialog, "CBFrameSize");
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
        // The list order gives the indices the forms use: 0 is 600 x 400, 5 is 800 x 600, 7 is
        // 1024 x 768, and Custom comes last.
        QCOMPARE(entries,
                 QStringList({"600 x 400", "600 x 450", "640 x 480", "720 x 480", "720 x 540",
                              "800 x 600", "900 x 600", "1024 x 768", "Custom"}));
        QCOMPARE(list->currentText(), QString("800 x 600"));
        QVERIFY(list->isEnabled());
        QVERIFY(!child<QCheckBox>(dialog, "ChkCustom")->isChecked());
        // With custom unticked, the boxes are disabled but still hold the current size.
        QVERIFY(!child<QLineEdit>(dialog, "TxtWidth")->isEnabled());
        QVERIFY(!child<QLineEdit>(dialog, "TxtHeight")->isEnabled());
        QCOMPARE(child<QLineEdit>(dialog, "TxtHeight")->text(), QString("600"));
        QVERIFY(child<QCheckBox>(dialog, "ChkSlide")->isChecked());
        QVERIFY(child<QCheckBox>(dialog, "ChkRepeat")->isChecked());
        QCOMPARE(child<QLineEdit>(dialog, "TxtMusic")->text(), QString());

        // The speed slider runs over 0..4 and the volume slider over 0..10, the same steps the
        // conversions in iniCBFrame_data assume.
        auto* speed = child<QSlider>(dialog, "SdSpeed");
        QCOMPARE(speed->minimum(), 0);
        QCOMPARE(speed->maximum(), 4);
        QCOMPARE(speed->value(), 2);
        QCOMPARE(speed->toolTip(), QString("Slide Show Speed"));
        auto* volume = child<QSlider>(dialog, "SldBakMusicVol");
        QCOMPARE(volume->minimum(), 0);
        QCOMPARE(volume->maximum(), 10);
        QCOMPARE(volume->value(), 5);
        QCOMPARE(volume->toolTip(), QString("Backgroup Music Volume"));

        QCOMPARE(child<QCheckBox>(dialog, "ChkCustom")->text(), QString("Custom Size(pixels)"));
        QCOMPARE(child<QCheckBox>(dialog, "ChkSlide")->text(), QString("Show Slide as Run"));
        QCOMPARE(child<QCheckBox>(dialog, "ChkRepeat")->text(), QString("Auto Repeat"));
        QCOMPARE(child<QPushButton>(dialog, "CmdMusic")->text(), QString("Browser"));
        QCOMPARE(child<QPushButton>(dialog, "CmdSet0")->text(), QString("&OK"));
        QCOMPARE(child<QPushButton>(dialog, "CmdSet1")->text(), QString("&Cancel"));
        QStringList groups;
        // The titles are compared as an ordered list, so the order in which findChildren returns
        // the groups counts too.
        for (const QGroupBox* group : dialog.findChildren<QGroupBox*>())
            groups << group->title();
        QCOMPARE(groups, QStringList({"Frame Size", "Slide Show", "Background Music"}));
        QStringList labels;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            labels << label->text();
        // Labels are only checked for being present, in any order.
        for (const char* caption : {"Width:", "Height:", "(800 x 600 is recommended)", "Fast",
                                    "Medium", "Slow", "0", "50", "100"})
            QVERIFY2(labels.contains(caption), caption);
    }

    // The custom box switches between the list and the two boxes, both ways.
    void customBoxSwitchesTheSizeControls() {
        // A size off the list opens with custom ticked, the list disabled and both boxes enabled
        // and filled.
        FrmSet dialog(changed([](ShowSettings& s) {
            s.pageWidth = 1000;
            s.pageHeight = 700;
        }));
        dialog.show();
        auto* list = child<QComboBox>(dialog, "CBFrameSize");
        auto* custom = child<QCheckBox>(dialog, "ChkCustom");
        auto* width = child<QLineEdit>(dialog, "TxtWidth");
        auto* height = child<QLineEdit>(dialog, "TxtHeight");
        QCOMPARE(list->currentText(), QString("Custom"));
        QVERIFY(custom->isChecked());
        QVERIFY(!list->isEnabled());
        QVERIFY(width->isEnabled() && height->isEnabled());
        QCOMPARE(width->text(), QString("1000"));
        QCOMPARE(height->text(), QString("700"));

        // Each click swaps which controls are enabled, and two clicks bring back the starting
        // state.
        click(custom);
        QVERIFY(list->isEnabled());
        QVERIFY(!width->isEnabled() && !height->isEnabled());
        click(custom);
        QVERIFY(!list->isEnabled());
        QVERIFY(width->isEnabled() && height->isEnabled());

        // OK without changes keeps the custom size.
        QTest::mouseClick(child<QPushButton>(dialog, "CmdSet0"), Qt::LeftButton);
        // OK reads the boxes again, and they still hold 1000 and 700.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.chosen());
        QCOMPARE(dialog.chosen()->pageWidth, 1000);
        QCOMPARE(dialog.chosen()->pageHeight, 700);
    }

    void okOffersTheChosenSettings() {
        const ShowSettings settings = newSettings();
        FrmSet dialog(settings);
        dialog.show();
        auto* list = child<QComboBox>(dialog, "CBFrameSize");
        // The entry is found by its text, so the test does not depend on its index.
        list->setCurrentIndex(list->findText("1024 x 768"));
        // Slider value 8 is stored as volume 800 and unticking ChkSlide as runSlideShow 0; every
        // other field must match the settings passed in.
        child<QSlider>(dialog, "SldBakMusicVol")->setValue(8);
        click(child<QCheckBox>(dialog, "ChkSlide"));
        QTest::mouseClick(child<QPushButton>(dialog, "CmdSet0"), Qt::LeftButton);

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Accepting hides the dialog, and chosen() then holds the settings built from the form.
        QVERIFY(!dialog.isVisible());
        QVERIFY(dialog.chosen());
        ShowSettings expected = settings;
        expected.pageWidth = 1024;
        expected.pageHeight = 768;
        expected.volume = 800;
        expected.runSlideShow = 0;
        QVERIFY(*dialog.chosen() == expected);
    }

    // A size that cannot be used is named in a warning; the dialog stays
    // open with the box to correct in focus, and takes the corrected size.
    void refusedSizeKeepsTheDialogOpen() {
        FrmSet dialog(newSettings());
        dialog.show();
        // Waiting until the window is active lets the focus checks below see where the dialog puts
        // focus after the warning.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        click(child<QCheckBox>(dialog, "ChkCustom"));
        auto* width = child<QLineEdit>(dialog, "TxtWidth");
        width->setText("0");

        QString caption, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // The handler is set up before the click that opens the warning. It closes any window that
        // is not a message box, so the test cannot hang on it, and it keeps the warning's caption,
        // text and icon for the checks after pressing its OK.
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box) {
                modal->close();
                return;
            }
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(child<QPushButton>(dialog, "CmdSet0"), Qt::LeftButton);

        QCOMPARE(caption, QString("Setting"));
        QCOMPARE(icon, QMessageBox::Warning);
        QVERIFY2(text.startsWith("The page size 0 x 600 cannot be used"), qPrintable(text));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected)); // not yet decided
        QVERIFY(!dialog.chosen());
        // After the warning, focus goes back to the width box with its whole text selected.
        QCOMPARE(dialog.focusWidget(), width);
        QCOMPARE(width->selectedText(), QString("0"));

        QTest::keyClicks(width, "1000"); // replaces the selected "0"
        QTest::mouseClick(child<QPushButton>(dialog, "CmdSet0"), Qt::LeftButton);
        // The second OK reads 1000 from the width box and the 600 that was already in the height
        // box.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.chosen());
        QCOMPARE(dialog.chosen()->pageWidth, 1000);
        QCOMPARE(dialog.chosen()->pageHeight, 600);
    }

    // Every control is changed first, and form() is compared to confirm that the changes took
    // effect, so Cancel has something to discard.
    void cancelOffersNothing() {
        FrmSet dialog(newSettings());
        dialog.show();
        child<QComboBox>(dialog, "CBFrameSize")->setCurrentIndex(0);
        click(child<QCheckBox>(dialog, "ChkCustom"));
        child<QLineEdit>(dialog, "TxtWidth")->setText("1000");
        child<QLineEdit>(dialog, "TxtHeight")->setText("700");
        click(child<QCheckBox>(dialog, "ChkSlide"));
        child<QSlider>(dialog, "SdSpeed")->setValue(4);
        child<QLineEdit>(dialog, "TxtMusic")->setText("/music/song.mp3");
        click(child<QCheckBox>(dialog, "ChkRepeat"));
        child<QSlider>(dialog, "SldBakMusicVol")->setValue(0);
        QCOMPARE(dialog.form(),
                 (SettingsForm{0, true, "1000", "700", false, 4, "/music/song.mp3", false, 0}));

        QTest::mouseClick(child<QPushButton>(dialog, "CmdSet1"), Qt::LeftButton);
        // Cancel closes with Rejected and leaves chosen() empty despite the changed controls.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.chosen());
    }

    // "Browser" only fills the music box; the file is offered with OK and
    // forgotten with Cancel.
    void browserFillsTheMusicBox() {
        // An empty file is created so the path names a file that exists for the file dialog to
        // pick.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString song = dir.filePath("song.mp3");
        QFile file(song);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        QString title;
        // Chooses `path` in the file dialog of `dialog`, or cancels it when empty.
        const auto choose = [&title](FrmSet& dialog, const QString& path) {
            // Set up before the Browser click. A dialog without a fileNameEdit box is dismissed
            // with Escape as well, and title records the caption of whichever modal window opened.
            whenModal([&title, path](QWidget* modal) {
                title = modal->windowTitle();
                auto* name = modal->findChild<QLineEdit*>("fileNameEdit");
                if (!name || path.isEmpty()) {
                    QTest::keyClick(modal, Qt::Key_Escape);
                    return;
                }
                name->setText(path); // as typed (keys would also open the completer list)
                QTest::keyClick(name, Qt::Key_Return);
            });
            QTest::mouseClick(child<QPushButton>(dialog, "CmdMusic"), Qt::LeftButton);
        };

        FrmSet dialog(newSettings());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* music = child<QLineEdit>(dialog, "TxtMusic");
        // Picking a file only fills the box: the dialog stays open and nothing is chosen until OK.
        choose(dialog, song);
        QCOMPARE(title, QString("Choose Background Music"));
        QCOMPARE(music->text(), song);
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.chosen());

        choose(dialog, {}); // cancelled: the box keeps what it had
        QCOMPARE(music->text(), song);

        QTest::mouseClick(child<QPushButton>(dialog, "CmdSet0"), Qt::LeftButton);
        QVERIFY(dialog.chosen());
        // The picked path reaches musicFile unchanged through OK.
        QCOMPARE(fieldText(dialog.chosen()->musicFile), song);

        // A second dialog checks the other way: a picked file is dropped when Cancel follows.
        FrmSet cancelled(newSettings());
        cancelled.show();
        QVERIFY(QTest::qWaitForWindowActive(&cancelled));
        choose(cancelled, song);
        QCOMPARE(child<QLineEdit>(cancelled, "TxtMusic")->text(), song);
        QTest::mouseClick(child<QPushButton>(cancelled, "CmdSet1"), Qt::LeftButton);
        QVERIFY(!cancelled.chosen());
    }
};

// QTEST_MAIN creates the QApplication that the dialog's widgets need.
QTEST_MAIN(TestSettingsDialog)
#include "tst_settings_dialog.moc"
