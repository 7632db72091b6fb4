// The studio's window driven as a user drives it: keys, clicks and typing
// on the real widgets (offscreen), with the questions answered by a script;
// and the message boxes and file dialogs answered from the keyboard.
#include "ScriptedPrompter.h"
#include "TestFiles.h"
#include "WhenModal.h"
#include "platform/FileDialog.h"
#include "platform/PictureStore.h"
#include "studio/core/ProjectFile.h"
#include "studio/core/TextFields.h"
#include "studio/editor/Editor.h"
#include "studio/editor/Edits.h"
#include "studio/window/FrmMain.h"
#include "studio/window/FrmSet.h"
#include "studio/window/MessageBoxPrompter.h"
#include "studio/window/PageCanvas.h"
#include "studio/window/PageFrame.h"
#include "studio/window/PropertyPanel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

using namespace kivra::studio;
using kivra::test::ScriptedPrompter;
using kivra::test::whenModal;
using Answer = Prompter::Answer;

namespace {

// Runs the inspector and parses its JSON. A timeout or non-zero exit returns an empty object,
// which then fails whatever comparison uses it.
QJsonObject inspectWith(const QStringList& arguments) {
    QProcess run;
    run.start(KIVRA_INSPECT, arguments);
    if (!run.waitForFinished(10000) || run.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(run.readAllStandardOutput()).object();
}

QJsonObject inspect(const QString& project) {
    return inspectWith({"--project", project});
}

// A package, or the package behind a self-running résumé's player.
QJsonObject inspectFile(const QString& file) {
    // Self-running files start with the player, so the package is read from offset 524288, the
    // size of the player image that aUserSetsUpTheShowAndGenerates installs.
    return file.endsWith(".exe") ? inspectWith({"--offset", "524288", file}) : inspectWith({file});
}

// Answers like a script, but edits the settings in the real dialog.
class WindowPrompter : public ScriptedPrompter {
public:
    // Parent for the settings dialog. init points it at the window before each test.
    QWidget* owner = nullptr;
    std::optional<kivra::package::ShowSettings>
    editSettings(const kivra::package::ShowSettings& current) override {
        // Runs the dialog modally, so a test must arm whenModal before triggering the command.
        // Rejecting the dialog returns nullopt.
        FrmSet dialog(current, owner);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.chosen();
    }
};

// A mouse move without a button, as the window system delivers it.
void hover(QWidget* widget, QPoint at) {
    // Both the button and the held buttons are NoButton, so the canvas sees a hover, not a drag.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // Sent directly, so the editor state is already updated when the call returns.
    QApplication::sendEvent(widget, &move);
}

} // namespace

// Each test starts from a fresh copy of the sample project with a new editor and window, and ends
// by closing them.
class TestStudioWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // Resource images are loaded once and shared by every test through context_.
        resources_.LoadResourceImages();
    }

    void init() {
        project_ = dir_.filePath("resume.kvs");
        // QFile::copy fails if the target exists, so the previous test's edited copy is removed
        // first.
        QFile::remove(project_);
        QVERIFY(QFile::copy(KIVRA_SAMPLE, project_));
        // Clears the scripted answers and the record of questions asked in the last test.
        prompter_ = WindowPrompter();
        // The editor is built first because the window is constructed over it. The prompter's
        // owner is set before start, so its dialogs get the window as parent.
        editor_.emplace(context_, prompter_);
        window_.emplace(*editor_, context_);
        prompter_.owner = &*window_;
        editor_->start(project_);
        window_->show();
        // Keys sent by QTest reach only a shown, active window, hence the wait for exposure and
        // the activation.
        QVERIFY(QTest::qWaitForWindowExposed(&*window_));
        window_->activateWindow();
    }
    void cleanup() {
        // Answers No to any save question on close, so a dirty document neither blocks closing nor
        // gets saved.
        prompter_.yesNoCancel = {Answer::No};
        window_->close();
        // The window is destroyed before the editor it was built over.
        window_.reset();
        editor_.reset();
    }

    void aUserEditsTheSampleAndSavesIt() {
        QCOMPARE(window_->windowTitle(), QString("Kivra Ruriz"));
        PageFrame* frame = window_->pageFrame();
        PageCanvas* canvas = frame->canvas();
        QTabBar* tabs = frame->tabs();
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(tabs->tabText(3), QString("Skills && Interests")); // "&" shown, not a mnemonic
        QVERIFY(!editor_->document().isDirty());

        // Flip pages with the keys.
        canvas->setFocus();
        // F3 leads from page 0 to page 7, which sits at tab 1, so tab order and page numbers
        // differ.
        QTest::keyClick(canvas, Qt::Key_F3);
        QCOMPARE(editor_->state().currentPage, 7);
        QCOMPARE(tabs->currentIndex(), 1);
        // Two F4 presses from page 7 end on page 8.
        QTest::keyClick(canvas, Qt::Key_F4);
        QTest::keyClick(canvas, Qt::Key_F4);
        QCOMPARE(editor_->state().currentPage, 8);
        // Tab 0 holds page 0.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QCOMPARE(editor_->state().currentPage, 0);

        // Hover over the icon of page 3 on the first page: its name shows; click opens it.
        const CircleRect icon = editor_->drawing().circle[3];
        // Centre of the icon's circle rectangle, e.g. left 100 and right 140 give x 120.
        const QPoint onIcon((icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2);
        hover(canvas, onIcon);
        QCOMPARE(editor_->state().hovered, 3);
        QTest::mouseClick(canvas, Qt::LeftButton, {}, onIcon);
        QCOMPARE(editor_->state().currentPage, 3);
        // Page 3 is shown at tab 5.
        QCOMPARE(tabs->currentIndex(), 5);

        // Rename the page: the tab follows on Enter.
        auto* tabName = window_->findChild<QLineEdit*>("TxtTabName");
        QVERIFY(tabName && tabName->isVisible());
        // The name field accepts at most 32 characters.
        QCOMPARE(tabName->maxLength(), 32);
        tabName->setFocus();
        tabName->selectAll();
        QTest::keyClicks(tabName, "R&D Studies");
        QTest::keyClick(tabName, Qt::Key_Return);
        // The ampersand is doubled in the tab text so it displays rather than marking a shortcut.
        QCOMPARE(tabs->tabText(5), QString("R&&D Studies"));
        QVERIFY(editor_->document().isDirty());

        // Type a first name and save at once: what was typed is saved.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        auto* firstName = window_->findChild<QLineEdit*>("TxtFirstName");
        QVERIFY(firstName && firstName->isVisible());
        firstName->setFocus();
        firstName->selectAll();
        QTest::keyClicks(firstName, "Ilsa");
        // Ctrl+S is pressed while the field still has focus and no Enter was pressed. The saved
        // file must still hold the typed name.
        QTest::keyClick(firstName, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(prompter_.asked.isEmpty()); // it has a file: no questions
        QVERIFY(!editor_->document().isDirty());
        QJsonObject saved = inspect(project_);
        QCOMPARE(saved["personal"].toObject()["firstName"].toString(), QString("Ilsa"));
        // The renamed page's entry is at index 2 of the inspector's pages array.
        QCOMPARE(saved["pages"].toArray()[2].toObject()["name"].toString(), QString("R&D Studies"));

        // Insert a text on page 3 and take it back.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(5).center());
        canvas->setFocus();
        // Text count taken from the saved file, compared with the copy later to show the undone
        // insert left no slot behind.
        const int texts = saved["settings"].toObject()["textCount"].toInt();
        // Ctrl+T inserts a text on the current page and selects it.
        QTest::keyClick(canvas, Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(editor_->state().selected.kind, int(TextObject));
        auto* list = window_->propertyPanel()->propertyList();
        QVERIFY(list->currentText().startsWith("Text - text "));
        QVERIFY(editor_->document().isDirty());
        QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor_->state().selected, pageItself(3));
        // Undoing the only change since the save clears the dirty flag again.
        QVERIFY(!editor_->document().isDirty()); // back to what is saved

        // Save under a new name, open that, and find exactly the edits.
        prompter_.saveFiles = {dir_.filePath("copy")};
        window_->commandAction(CmdSaveAs)->trigger();
        QCOMPARE(editor_->document().path(), dir_.filePath("copy.kvs"));
        prompter_.openFiles = {dir_.filePath("copy.kvs")};
        // Opening the copy reloads it, and the tab again shows the renamed page.
        QTest::keyClick(canvas, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(tabs->tabText(5), QString("R&&D Studies"));

        // The sample's own JSON with just the first name and the page name changed must equal the
        // copy, so no other field moved.
        QJsonObject original = inspect(KIVRA_SAMPLE);
        QJsonObject copy = inspect(dir_.filePath("copy.kvs"));
        QCOMPARE(copy["settings"].toObject()["textCount"].toInt(), texts);
        QJsonObject personal = original["personal"].toObject();
        personal["firstName"] = "Ilsa";
        original["personal"] = personal;
        QJsonArray pages = original["pages"].toArray();
        QJsonObject page3 = pages[2].toObject();
        page3["name"] = "R&D Studies";
        pages[2] = page3;
        original["pages"] = pages;
        QCOMPARE(copy, original);
    }

    void aUserComposesAPage() {
        PageFrame* frame = window_->pageFrame();
        PageCanvas* canvas = frame->canvas();
        // Tab 7 holds page 1.
        QTest::mouseClick(frame->tabs(), Qt::LeftButton, {}, frame->tabs()->tabRect(7).center());
        QCOMPARE(editor_->state().currentPage, 1);
        const QJsonObject original = inspect(project_);
        // Snapshot of the records before any edit, used for later comparisons and for checking
        // undo.
        const Document before = editor_->records();

        // Drag the laptop picture (image 2) and then its bottom-right handle.
        const FrameRect laptop = frameOf(before.images[2]);
        // Frames are left, top, width and height.
        QCOMPARE(laptop, (FrameRect{530, 160, 230, 230}));
        // Grabbing inside the picture and moving by (-40, +30) selects it and shifts it from
        // 530,160 to 490,190.
        drag(canvas, QPoint(645, 275), QPoint(605, 305));
        QCOMPARE(editor_->state().selected, (Selection{ImageObject, 2}));
        QCOMPARE(frameOf(editor_->records().images[2]), (FrameRect{490, 190, 230, 230}));
        // Grabbing near the new bottom-right corner at 720,420 and moving by (+20, +10) grows the
        // picture to 250 by 240, while its top-left stays.
        drag(canvas, QPoint(716, 416), QPoint(736, 426));
        QCOMPARE(frameOf(editor_->records().images[2]), (FrameRect{490, 190, 250, 240}));

        // Type its left edge.
        auto* left = window_->findChild<QLineEdit*>("TxtImgLeft");
        QCOMPARE(left->text(), QString("490"));
        left->setFocus();
        left->selectAll();
        QTest::keyClicks(left, "30");
        // Enter stores the typed left edge and keeps the size and the top.
        QTest::keyClick(left, Qt::Key_Return);
        QCOMPARE(frameOf(editor_->records().images[2]), (FrameRect{30, 190, 250, 240}));

        // Write in the second text in place, over two lines.
        select(4);
        QCOMPARE(editor_->state().selected, (Selection{TextObject, 2}));
        const FrameRect words = *editor_->selectionFrame();
        const QPoint inWords(words.left + 20, words.top + 20);
        // A double-click inside the text opens the in-place editor at the text's top-left corner.
        QTest::mouseDClick(canvas, Qt::LeftButton, {}, inWords);
        auto* inPlace = canvas->findChild<QPlainTextEdit*>("TxtAdd");
        QVERIFY(inPlace && inPlace->isVisible());
        QCOMPARE(inPlace->geometry().topLeft(), QPoint(words.left, words.top));
        QTest::keyClick(inPlace, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(inPlace, "first");
        QTest::keyClick(inPlace, Qt::Key_Return);
        QTest::keyClicks(inPlace, "second");
        // Until a command runs, the records still hold the old text.
        QCOMPARE(storedFieldText(editor_->records().texts[2].text),
                 storedFieldText(before.texts[2].text));
        window_->commandAction(CmdNextTab)->trigger(); // any command stores it first
        QVERIFY(!inPlace->isVisible());
        // The stored form separates lines with CR LF.
        QCOMPARE(storedFieldText(editor_->records().texts[2].text).trimmed(),
                 QString("first\r\nsecond"));
        // Returns to the page that the next-tab command left.
        window_->commandAction(CmdPreviousTab)->trigger();

        // A bigger red font, chosen in the dialog.
        select(4);
        // Armed before the click because the font dialog is modal. The handler sets size 20 and
        // red, then presses the dialog's accept button.
        whenModal([](QWidget* dialog) {
            auto* size = dialog->findChild<QComboBox*>("CmbSize");
            size->lineEdit()->selectAll();
            QTest::keyClicks(size->lineEdit(), "20");
            auto* colour = dialog->findChild<QComboBox*>("CmbColor");
            colour->setCurrentIndex(colour->findText("Red"));
            QTest::mouseClick(dialog->findChild<QPushButton*>("CmdColor0"), Qt::LeftButton);
        });
        QTest::mouseClick(window_->findChild<QPushButton*>("CmdFont"), Qt::LeftButton);
        QCOMPARE(editor_->records().texts[2].fontSize, 20);
        // Red is stored as 0xFFFF0000.
        QCOMPARE(editor_->records().texts[2].colour, 0xFFFF0000u);
        window_->activateWindow(); // back from the dialog
        QVERIFY(QTest::qWaitForWindowActive(&*window_));

        // To the bottom of the page's texts and then to the top.
        window_->commandAction(CmdMoveToBottom)->trigger();
        QCOMPARE(editor_->state().selected, (Selection{TextObject, 1}));
        window_->commandAction(CmdMoveToTop)->trigger();
        QCOMPARE(editor_->state().selected, (Selection{TextObject, 3}));
        QCOMPARE(editor_->records().texts[3].fontSize, 20);

        // Delete inside the words field deletes a letter, not the text.
        auto* word = window_->findChild<QPlainTextEdit*>("TxtWord");
        // With focus in the words field, Delete acts on that field and is not the delete command,
        // so no question is asked.
        word->setFocus();
        word->moveCursor(QTextCursor::Start);
        QTest::keyClick(word, Qt::Key_Delete);
        canvas->setFocus();
        QVERIFY(prompter_.asked.isEmpty());
        QCOMPARE(storedFieldText(editor_->records().texts[3].text).trimmed(),
                 QString("irst\r\nsecond"));

        // Delete the picture, reset the page, and take both back.
        select(2);
        // Two yes answers: one for deleting the picture and one for resetting the page, as the
        // count of two questions confirms.
        prompter_.yesNo = {true, true};
        QTest::keyClick(canvas, Qt::Key_Delete);
        QVERIFY(!inUse(editor_->records().images[2]));
        // Item 0 is the page itself, so the delete command resets the page and changes its
        // picture.
        select(0);
        window_->commandAction(CmdDelete)->trigger();
        QCOMPARE(prompter_.asked.size(), 2);
        QVERIFY(editor_->records().pages[1].picture != before.pages[1].picture);
        // Two undos take back the page reset and then the picture deletion.
        QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor_->records().pages[1], before.pages[1]);
        QVERIFY(inUse(editor_->records().images[2]));

        // Saved, the file holds exactly these changes.
        QTest::keyClick(canvas, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!editor_->document().isDirty());
        // Builds the expected file by hand from the original JSON.
        QJsonObject expected = original;
        QJsonArray images = expected["images"].toArray();
        // Image 2 sits at index 1 of the JSON images array.
        QJsonObject laptopJson = images[1].toObject();
        laptopJson["left"] = 30;
        laptopJson["top"] = 190;
        laptopJson["width"] = 250;
        laptopJson["height"] = 240;
        images[1] = laptopJson;
        expected["images"] = images;
        QJsonArray texts = expected["texts"].toArray();
        QJsonObject moved = texts[1].toObject();
        moved["text"] = "irst\r\nsecond";
        moved["fontSize"] = 20;
        // Stored as a double so the value 4294901760 keeps its size as a JSON number.
        moved["colour"] = double(0xFFFF0000u);
        // After the moves, JSON index 2 holds the edited text and index 1 holds the text that was
        // above it.
        texts[1] = texts[2]; // text 3 moved down a slot, the edited one to the top
        texts[2] = moved;
        expected["texts"] = texts;
        const QJsonObject saved = inspect(project_);
        // The images and the moved text are compared first, so a failure points at the part that
        // differs.
        QCOMPARE(saved["images"], expected["images"]);
        QCOMPARE(saved["texts"].toArray()[2], expected["texts"].toArray()[2]);
        QCOMPARE(saved, expected);
    }

    void aUserSetsUpTheShowAndGenerates() {
        PageFrame* frame = window_->pageFrame();
        // Tab 8 holds page 8.
        QTest::mouseClick(frame->tabs(), Qt::LeftButton, {}, frame->tabs()->tabRect(8).center());
        QCOMPARE(editor_->state().currentPage, 8);

        // The settings dialog: a custom width of 0 is refused and the dialog
        // stays open; then "1024 x 768" from the list.
        bool refused = false;
        bool stayedOpen = false;
        // The handler runs while the settings dialog is modal. It arms a second handler for the
        // refusal message box before pressing Set.
        whenModal([&](QWidget* dialog) {
            auto* custom = dialog->findChild<QCheckBox*>("ChkCustom");
            custom->setChecked(true);
            auto* width = dialog->findChild<QLineEdit*>("TxtWidth");
            width->setText("0");
            // Return closes the box and hands control back to the settings dialog.
            whenModal([&](QWidget* box) {
                refused = qobject_cast<QMessageBox*>(box) != nullptr;
                QTest::keyClick(box, Qt::Key_Return);
            });
            QTest::mouseClick(dialog->findChild<QPushButton*>("CmdSet0"), Qt::LeftButton);
            // Read after the refusal, when the dialog must still be shown.
            stayedOpen = dialog->isVisible();
            custom->setChecked(false);
            auto* sizes = dialog->findChild<QComboBox*>("CBFrameSize");
            sizes->setCurrentIndex(sizes->findText("1024 x 768"));
            QTest::mouseClick(dialog->findChild<QPushButton*>("CmdSet0"), Qt::LeftButton);
        });
        window_->commandAction(CmdSettings)->trigger();
        QVERIFY(refused);
        QVERIFY(stayedOpen);
        QCOMPARE(editor_->records().settings.pageWidth, 1024);
        QCOMPARE(editor_->records().settings.pageHeight, 768);
        // The canvas takes the new page size at once.
        QCOMPARE(frame->canvas()->size(), QSize(1024, 768));
        window_->activateWindow(); // back from the dialog
        QVERIFY(QTest::qWaitForWindowActive(&*window_));

        // Panel 4: volume, speed, holding time (a bad one first), colour.
        const auto choose = [this](const char* name, const QString& item) {
            auto* list = window_->findChild<QComboBox*>(name);
            const int index = list->findText(item);
            list->setCurrentIndex(index);
            emit list->activated(index);
        };
        choose("CmbMusicVol", "80");
        choose("CmbShowSpeed", "Very Slow");
        auto* holding = window_->findChild<QLineEdit*>("TxtKeepOnTime");
        holding->setFocus();
        holding->selectAll();
        QTest::keyClicks(holding, "-5");
        QTest::keyClick(holding, Qt::Key_Return);
        // The negative holding time is refused, and the field shows the stored value again.
        QCOMPARE(holding->text(), QString::number(editor_->records().settings.holdingTime));
        holding->selectAll();
        QTest::keyClicks(holding, "4500");
        QTest::keyClick(holding, Qt::Key_Return);
        // The first colour request is cancelled and the second returns 0x00336699.
        prompter_.colours = {std::nullopt, 0x00336699u};
        auto* colourButton = window_->findChild<QPushButton*>("CmdBakColor");
        QTest::mouseClick(colourButton, Qt::LeftButton); // cancelled
        // Cancelling leaves the background colour at 0.
        QCOMPARE(editor_->records().settings.backgroundColour, 0);
        QTest::mouseClick(colourButton, Qt::LeftButton);
        // The field shows the colour in its padded &H form.
        QCOMPARE(window_->findChild<QLineEdit*>("TxtBakColor")->text(), QString("     &H00336699"));

        // Generate a package from the menu; again to the same name, kept and
        // then replaced.
        QSignalSpy finished(&*editor_, &Editor::generationFinished);
        const QString package = dir_.filePath("show.kvp");
        QFile::remove(package);
        prompter_.saveFiles = {dir_.filePath("show")};
        window_->commandAction(CmdGenerate)->trigger();
        // Generation runs in the background, and the command stays disabled until it finishes.
        QVERIFY(!window_->commandAction(CmdGenerate)->isEnabled()); // one at a time
        QVERIFY(finished.wait(20000));
        QVERIFY(finished.takeFirst().value(0).toBool());
        QVERIFY(window_->findChild<QLabel*>("StatusPanel1")->text().startsWith("Written to "));
        // The Present action is enabled after a successful generation.
        QVERIFY(window_->findChild<QAction*>("Present")->isEnabled());
        const QByteArray first = kivra::test::readFile(package);
        QVERIFY(kivra::test::writeFile(package, "kept"));
        // Both generations below ask for the same name. The first overwrite question is answered
        // No and the second Yes.
        prompter_.saveFiles = {package, package};
        prompter_.yesNo = {false, true};
        window_->commandAction(CmdGenerate)->trigger(); // No: nothing written
        // Refusing the overwrite starts no generation, so the placeholder content stays.
        QVERIFY(!editor_->isGenerating());
        QCOMPARE(kivra::test::readFile(package), QByteArray("kept"));
        window_->commandAction(CmdGenerate)->trigger(); // Yes: replaced
        QVERIFY(finished.wait(20000));
        // The replacement is byte for byte the first package.
        QCOMPARE(kivra::test::readFile(package), first);

        // And a self-running résumé: the player, then the same package.
        QByteArray player(524288, '\x7f');
        editor_->setPlayerImage(player);
        prompter_.saveFiles = {dir_.filePath("show")};
        window_->commandAction(CmdGenerateSelfRun)->trigger();
        QVERIFY(finished.wait(20000));
        const QByteArray selfRunning = kivra::test::readFile(dir_.filePath("show.exe"));
        QCOMPARE(selfRunning.left(524288), player);

        // What the project, the package and the résumé say of the show.
        QTest::keyClick(frame->canvas(), Qt::Key_S, Qt::ControlModifier);
        for (const QJsonObject& inspected :
             {inspect(project_), inspectFile(package), inspectFile(dir_.filePath("show.exe"))}) {
            const QJsonObject settings = inspected["settings"].toObject();
            QCOMPARE(settings["pageWidth"].toInt(), 1024);
            QCOMPARE(settings["pageHeight"].toInt(), 768);
            // The volume of 80 chosen in the panel is stored as 800 in all three files.
            QCOMPARE(settings["volume"].toInt(), 800);
            // Very Slow is stored as 40 in all three files.
            QCOMPARE(settings["transitionSpeed"].toInt(), 40);
            QCOMPARE(settings["holdingTime"].toInt(), 4500);
            // &H00336699 reads back as 0x336699.
            QCOMPARE(settings["backgroundColour"].toInt(), 0x336699);
        }
    }

    void undoWhileWritingInPlace() {
        // Undo from the menu while words are being written in place: what was
        // written becomes a step first, so undo takes exactly it back.
        PageFrame* frame = window_->pageFrame();
        PageCanvas* canvas = frame->canvas();
        QTest::mouseClick(frame->tabs(), Qt::LeftButton, {}, frame->tabs()->tabRect(7).center());
        // The rename gives the undo history an earlier step, so Undo is enabled before the
        // in-place typing.
        renamePage(editor_->document(), 1, "Summary"); // an earlier step: undo is on
        select(4);
        const QString before = storedFieldText(editor_->records().texts[2].text);
        const FrameRect words = *editor_->selectionFrame();
        QTest::mouseDClick(canvas, Qt::LeftButton, {}, QPoint(words.left + 20, words.top + 20));
        auto* inPlace = canvas->findChild<QPlainTextEdit*>("TxtAdd");
        QVERIFY(inPlace->isVisible());
        QTest::keyClick(inPlace, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(inPlace, "rewritten");
        QAction* undo = nullptr;
        QAction* redo = nullptr;
        // Undo and Redo are found in the Edit menu by their texts, so the menu commands themselves
        // are triggered.
        for (QAction* action : window_->findChild<QMenu*>("MainEdit")->actions()) {
            if (action->text() == "&Undo")
                undo = action;
            if (action->text() == "&Redo")
                redo = action;
        }
        QVERIFY(undo && redo);
        // Undo first stores the open in-place text as its own step, then takes exactly that step
        // back.
        undo->trigger();
        QVERIFY(!inPlace->isVisible());
        QCOMPARE(storedFieldText(editor_->records().texts[2].text), before);
        // The earlier rename remains.
        QCOMPARE(fieldText(editor_->records().pages[1].name), QString("Summary"));
        // Redo brings back the committed in-place text.
        redo->trigger();
        QCOMPARE(storedFieldText(editor_->records().texts[2].text).trimmed(), QString("rewritten"));
    }

    void tabGoesFromThePageToTheListAndTheFields() {
        PageCanvas* canvas = window_->pageFrame()->canvas();
        // A click at (5,5) on the canvas gives it the focus.
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(QApplication::focusWidget(), canvas);
        // Tab order runs from the canvas to the property list, then to the first-name and
        // last-name fields.
        QTest::keyClick(canvas, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window_->propertyPanel()->propertyList());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("TxtFirstName"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("TxtLastName"));
    }

    void aPageWiderThanTheViewportScrolls() {
        // A 1000 by 800 window leaves the frame narrower than the 800-pixel page.
        window_->resize(1000, 800);
        QTRY_VERIFY(window_->pageFrame()->width() < 800);
        auto* bar = window_->findChild<QScrollBar*>("HSShow");
        auto* viewport = window_->findChild<QWidget*>("PicShow");
        PageCanvas* canvas = window_->pageFrame()->canvas();
        const int v = viewport->width();
        // The bar's range runs from the viewport width to the page width, with one viewport per
        // page step.
        QCOMPARE(bar->minimum(), v);
        QCOMPARE(bar->maximum(), 800);
        QCOMPARE(bar->pageStep(), v);
        // The canvas x is the minimum minus the value. With a 700 viewport and value 750 it is
        // -50, half of the 100 hidden pixels.
        QCOMPARE(canvas->x(), bar->minimum() - bar->value()); // centred
        QVERIFY(canvas->x() < 0);
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        // At the maximum the canvas shifts by the viewport width minus the page width, e.g. 700 -
        // 800 = -100.
        QCOMPARE(canvas->x(), v - 800); // the right edge shows
        // The page height fits, so the vertical bar stays disabled.
        QVERIFY(!window_->findChild<QScrollBar*>("VSShow")->isEnabled());
    }

    void aNewPageSizeGetsItsBars_data() {
        QTest::addColumn<QSize>("page");
        QTest::addColumn<bool>("scrolls");
        // 1400 by 1000 exceeds the viewport, while 320 by 240 fits inside it.
        QTest::newRow("larger") << QSize(1400, 1000) << true;
        QTest::newRow("smaller") << QSize(320, 240) << false;
    }
    void aNewPageSizeGetsItsBars() {
        QFETCH(QSize, page);
        QFETCH(bool, scrolls);
        window_->resize(1300, 900); // room for 800 × 600, not for 1400 × 1000
        // QTRY waits for the layout to follow the resize.
        QTRY_VERIFY(window_->findChild<QWidget*>("PicShow")->width() > 800);
        // A copy of the records with only the page size changed, saved and then opened through the
        // Open command.
        Document other = editor_->records();
        other.settings.pageWidth = page.width();
        other.settings.pageHeight = page.height();
        const QString path = dir_.filePath("sized.kvs");
        QVERIFY(SaveProject(other, path).ok());
        prompter_.openFiles = {path};
        window_->commandAction(CmdOpen)->trigger();

        auto* horizontal = window_->findChild<QScrollBar*>("HSShow");
        auto* vertical = window_->findChild<QScrollBar*>("VSShow");
        auto* viewport = window_->findChild<QWidget*>("PicShow");
        PageCanvas* canvas = window_->pageFrame()->canvas();
        QCOMPARE(canvas->size(), page);
        QCOMPARE(horizontal->isEnabled(), scrolls);
        QCOMPARE(vertical->isEnabled(), scrolls);
        // The horizontal range ends at the page width.
        if (scrolls)
            QCOMPARE(horizontal->maximum(), page.width());
        // Whether it scrolls or not, the canvas sits where centredCanvas places it for this
        // viewport.
        QCOMPARE(canvas->pos(), centredCanvas(viewport->size(), page));

        // New brings the usual page back, centred, without bars.
        prompter_.yesNoCancel = {Answer::No};
        window_->commandAction(CmdNew)->trigger();
        QCOMPARE(canvas->size(), QSize(800, 600));
        QCOMPARE(canvas->pos(), centredCanvas(viewport->size(), QSize(800, 600)));
        QVERIFY(!horizontal->isEnabled());
    }

    void typingIsNeverRedirected() {
        QTabBar* tabs = window_->pageFrame()->tabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(5).center());
        auto* tabName = window_->findChild<QLineEdit*>("TxtTabName");
        tabName->setFocus();
        tabName->selectAll();
        QTest::keyClicks(tabName, "Study");
        // A click on another tab stores the name; the next keys go nowhere
        // they were not meant for.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        // The click stored the typed name into tab 5.
        QCOMPARE(tabs->tabText(5), QString("Study"));
        QWidget* focus = QApplication::focusWidget();
        // Focus must not remain on any line edit, so the Backspace goes to a widget that cannot
        // change the name.
        QVERIFY(!qobject_cast<QLineEdit*>(focus));
        QTest::keyClick(focus, Qt::Key_Backspace);
        // The first name still reads as in the sample.
        QCOMPARE(window_->findChild<QLineEdit*>("TxtFirstName")->text(), QString("Ilse"));

        // Enter stores a field; typing on goes on at the caret.
        auto* first = window_->findChild<QLineEdit*>("TxtFirstName");
        first->setFocus();
        // Moves the caret to the end without selecting.
        first->end(false);
        QTest::keyClicks(first, "Ma");
        // Return stores the field but keeps the caret, so rie is appended after Ma.
        QTest::keyClick(first, Qt::Key_Return);
        QTest::keyClicks(first, "rie");
        QCOMPARE(first->text(), QString("IlseMarie"));
    }

    void closingAsksAndCanBeRefused() {
        // Cancel on the exit question refuses the close.
        prompter_.yesNoCancel = {Answer::Cancel};
        QVERIFY(!window_->close());
        QVERIFY(window_->isVisible());
        // Exactly one question was asked, recorded as caption and text joined by a bar.
        QCOMPARE(
            prompter_.asked,
            QStringList{"Exit Veltrix Ruriz|Please save the work before exit. Exit with save?"});
    }

    void messageBoxesAnswerFromTheKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("preferred");
        QTest::addColumn<int>("answer");
        // Return picks the preferred button, while Escape answers Cancel whatever was preferred.
        QTest::newRow("Return, Yes preferred")
            << int(Qt::Key_Return) << int(Answer::Yes) << int(Answer::Yes);
        QTest::newRow("Return, No preferred")
            << int(Qt::Key_Return) << int(Answer::No) << int(Answer::No);
        QTest::newRow("Escape cancels")
            << int(Qt::Key_Escape) << int(Answer::Yes) << int(Answer::Cancel);
    }
    void messageBoxesAnswerFromTheKeyboard() {
        QFETCH(int, key);
        QFETCH(int, preferred);
        QFETCH(int, answer);
        // A real prompter whose message boxes are parented to the window. whenModal answers each
        // box from the keyboard.
        MessageBoxPrompter boxes(&*window_);
        QString caption;
        whenModal([&](QWidget* box) {
            caption = box->windowTitle();
            QTest::keyClick(box, Qt::Key(key));
        });
        QCOMPARE(int(boxes.askYesNoCancel("Do you want to save the work?", "New File",
                                          Answer(preferred))),
                 answer);
        QCOMPARE(caption, QString("New File"));
        // Escape on a yes-no box gives false.
        whenModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
        QVERIFY(!boxes.askYesNo("This file already exists. Do you want to overwrite it?",
                                "Save KVP Script File"));
    }

    void fileDialogTakesATypedPath() {
        const QString typed = dir_.filePath("typed.kvs");
        QString title;
        QString focused;
        whenModal([&](QWidget* dialog) {
            title = dialog->windowTitle();
            QWidget* focus = dialog->focusWidget(); // has the focus once the dialog is active
            focused = focus ? focus->objectName() : QString();
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            // Without the named edit field the dialog is closed, so the comparisons below fail
            // instead of waiting.
            if (!name) {
                dialog->close();
                return;
            }
            name->setText(typed); // as typed (keys would also open the completer list)
            QTest::keyClick(name, Qt::Key_Return);
        });
        // true asks for a save dialog. The result must be the typed path unchanged.
        QCOMPARE(
            kivra::platform::FileDialog(&*window_, true, "Save KVP Script File", kProjectFilter),
            typed);
        QCOMPARE(title, QString("Save KVP Script File"));
        QCOMPARE(focused, QString("fileNameEdit"));
        // Escape cancels the open dialog, which then yields an empty string.
        whenModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        QCOMPARE(
            kivra::platform::FileDialog(&*window_, false, "Open KVP Script File", kProjectFilter),
            QString());
    }

private:
    // A left-button drag as the window system delivers it.
    static void drag(QWidget* widget, QPoint from, QPoint to) {
        // Each event carries LeftButton as its button, together with the given held buttons.
        const auto send = [widget](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons,
                              Qt::NoModifier);
            QApplication::sendEvent(widget, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // Four intermediate moves, e.g. step 2 of a drag from 645,275 to 605,305 lands at 625,290.
        for (int step = 1; step <= 4; ++step)
            send(QEvent::MouseMove, from + (to - from) * step / 4, Qt::LeftButton);
        // The release holds no buttons any more.
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    // Picks item `index` of the property list as a user does.
    void select(int index) {
        QComboBox* list = window_->propertyPanel()->propertyList();
        // setCurrentIndex does not emit activated, so it is emitted as a user's pick would.
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    QTemporaryDir dir_;
    QString project_;
    // Declared before context_, as pictures_ is, so both exist when context_ is built, since
    // members initialise in declaration order.
    ResourceImages resources_;
    kivra::platform::PictureStore pictures_;
    DrawingContext context_{resources_, "/opt/kivra/", &pictures_};
    WindowPrompter prompter_;
    // Optional so that init builds, and cleanup destroys, a new editor and window for every test.
    // window_ is reset first.
    std::optional<Editor> editor_;
    std::optional<FrmMain> window_;
};

QTEST_MAIN(TestStudioWindow)
#include "tst_studio_window.moc"
