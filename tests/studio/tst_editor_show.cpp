// The slide show's settings and generation as the editor runs them: the
// settings dialog's answer, the holding time, the colour and music
// choosers, and a package written beside the window, byte for byte what
// the command line writes.
#include "NewDocument.h"
#include "ScriptedPrompter.h"
#include "TestFiles.h"
#include "platform/PictureStore.h"
#include "studio/core/Generate.h"
#include "studio/core/ProjectFile.h"
#include "studio/core/TextFields.h"
#include "studio/editor/Editor.h"
#include "studio/editor/ShowEdits.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace kivra::studio;
using kivra::test::ScriptedPrompter;

// Registers std::optional<std::int32_t> with Qt's meta-type system so that holdingTimes_data can
// declare a column of that type and QFETCH can read it back.
Q_DECLARE_METATYPE(std::optional<std::int32_t>)

class TestEditorShow : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every test; the images are held in resources_, which context_ and the
    // command-line Generate call both use.
    void initTestCase() { resources_.LoadResourceImages(); }
    // Runs before each test with a new temporary directory, a prompter with empty answer queues
    // and a new editor built on it, so no test sees answers, records or files left by an earlier
    // one.
    void init() {
        dir_.emplace();
        prompter_ = ScriptedPrompter();
        editor_.emplace(context_, prompter_);
        // Starts with an empty argument list, which gives the new document the later tests rely
        // on: holding time 7000 and an 800 by 600 page.
        editor_->start({});
    }
    // Destroys the editor after each test; the temporary directory is replaced, and so removed, by
    // the next init.
    void cleanup() { editor_.reset(); }

    // Accepted texts are whole, non-negative decimal numbers that fit in int32, with surrounding
    // blanks ignored; an empty optional marks a refused text.
    void holdingTimes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<std::int32_t>>("stored");
        QTest::newRow("milliseconds") << "5000" << std::optional<std::int32_t>(5000);
        QTest::newRow("blanks around") << " 250 " << std::optional<std::int32_t>(250);
        QTest::newRow("zero") << "0" << std::optional<std::int32_t>(0);
        // 2147483647 is the int32 maximum, so it is still taken, while the next row, one more, is
        // refused.
        QTest::newRow("largest") << "2147483647" << std::optional<std::int32_t>(2147483647);
        QTest::newRow("negative") << "-1" << std::optional<std::int32_t>();
        QTest::newRow("too large") << "2147483648" << std::optional<std::int32_t>();
        QTest::newRow("letters") << "abc" << std::optional<std::int32_t>();
        QTest::newRow("fraction") << "7.5" << std::optional<std::int32_t>();
        QTest::newRow("empty") << "" << std::optional<std::int32_t>();
    }
    // Each row checks the parser alone, then the editing call, which returns whether it stored the
    // value.
    void holdingTimes() {
        QFETCH(QString, typed);
        QFETCH(std::optional<std::int32_t>, stored);
        QCOMPARE(parseHoldingTime(typed), stored);
        const bool taken = setHoldingTime(editor_->document(), typed);
        QCOMPARE(taken, stored.has_value());
        // A refused text leaves the new document's 7000 in place.
        QCOMPARE(editor_->records().settings.holdingTime, stored.value_or(7000));
        // Only a stored value that differs from 7000 counts as work; every accepted row in the
        // table differs from it.
        QCOMPARE(editor_->document().isDirty(), stored.has_value() && *stored != 7000);
    }

    // No settings answer is queued, so the scripted dialog answers as cancelled; asked records the
    // title and an empty text, split by '|'.
    void theSettingsDialogsAnswer() {
        // Cancelled: nothing changes and nothing counts as work.
        editor_->CommonModth(CmdSettings);
        QCOMPARE(prompter_.asked, QStringList{"settings|"});
        QVERIFY(!editor_->document().isDirty());

        // A new page size and show options: one step, the page drawn at
        // the new size.
        kivra::package::ShowSettings chosen = editor_->records().settings;
        chosen.pageWidth = 1024;
        chosen.pageHeight = 768;
        chosen.transitionSpeed = 40;
        chosen.volume = 300;
        prompter_.settings = {chosen};
        // Moves to page 3 first, so the redrawn canvas is a page other than the first.
        editor_->showPage(3);
        editor_->CommonModth(CmdSettings);
        QCOMPARE(editor_->records().settings, chosen);
        QCOMPARE(editor_->canvas().size(), QSize(1024, 768));
        // The whole dialog answer is one undo step, and undoing it also brings the canvas back to
        // the new document's 800 by 600.
        QCOMPARE(editor_->document().undoStack().count(), 1);
        editor_->document().undoStack().undo();
        QCOMPARE(editor_->canvas().size(), QSize(800, 600));
    }

    void theColourChooserStartsFromTheColour() {
        EditorDocument& doc = editor_->document();
        // Sets a known colour and then marks the document saved, so the dirty check below measures
        // only the chooser.
        editShowSettings(doc, "setup",
                         [](kivra::package::ShowSettings& s) { s.backgroundColour = 0x00123456; });
        doc.markSaved({});
        // The first answer cancels; the second picks 0x000000FF.
        prompter_.colours = {std::nullopt, 0x000000FFu};
        editor_->chooseBackgroundColour(); // cancelled: the colour stays (not black)
        QCOMPARE(editor_->records().settings.backgroundColour, 0x00123456);
        QVERIFY(!doc.isDirty());
        editor_->chooseBackgroundColour();
        QCOMPARE(editor_->records().settings.backgroundColour, 0x000000FF);
        // Both prompts open on the current colour as eight hex digits, which shows that the
        // cancelled call left it as it was.
        QCOMPARE(prompter_.asked, (QStringList{"colour|00123456", "colour|00123456"}));
    }

    void theMusicChooser() {
        // The second path is 311 characters long, longer than the musicFile field will take.
        prompter_.openFiles = {"/music/theme.mp3", "/music/" + QString(300, 'a') + ".mp3"};
        editor_->chooseMusic();
        QCOMPARE(fieldText(editor_->records().settings.musicFile), QString("/music/theme.mp3"));
        editor_->chooseMusic(); // too long for its field: refused, the old one stays
        QCOMPARE(fieldText(editor_->records().settings.musicFile), QString("/music/theme.mp3"));
        // Only the refused path produced a message; the first choice produced none.
        QCOMPARE(prompter_.messages.size(), 1);
        QCOMPARE(prompter_.asked.value(0).section('|', 0, 0), QString("Choose Background Music"));
    }

    void generationWritesWhatTheCommandLineWrites() {
        // The sample, saved by the editor, generated from the menu and by
        // the one call the command line makes.
        prompter_.openFiles = {KIVRA_SAMPLE};
        // Opens the sample through the scripted open dialog, then saves it so that LoadProject
        // below reads exactly what the editor wrote.
        editor_->CommonModth(CmdOpen);
        const QString project = dir_->filePath("cv.kvs");
        prompter_.saveFiles = {project};
        editor_->CommonModth(CmdSaveAs);

        // The spies are attached before the command because generation finishes later and reports
        // through these signals.
        QSignalSpy finished(&*editor_, &Editor::generationFinished);
        QSignalSpy progress(&*editor_, &Editor::generationProgress);
        // The name is given without an extension; lastPackage below shows that .kvp is added.
        prompter_.saveFiles = {dir_->filePath("menu")};
        editor_->CommonModth(CmdGenerate);
        // The command returns while generation is still running.
        QVERIFY(editor_->isGenerating());
        editor_->CommonModth(CmdGenerate); // one at a time: asks nothing
        // wait runs the event loop for up to 20 seconds until generationFinished arrives.
        QVERIFY(finished.wait(20000));
        QVERIFY(!editor_->isGenerating());
        QCOMPARE(finished.first().value(0).toBool(), true);
        QCOMPARE(editor_->lastPackage(), dir_->filePath("menu.kvp"));
        // The last progress value equals kPackagePictures, so progress ends at the full picture
        // count.
        QCOMPARE(progress.last().value(0).toInt(), kPackagePictures);

        // Loads the saved project into a separate document and generates with its own prompter
        // whose target is set directly, as the command line does; the two files must then match
        // byte for byte.
        Document doc = kivra::test::newDocument();
        QVERIFY(LoadProject(doc, project).ok());
        ScriptedPrompter cli;
        cli.target = dir_->filePath("cli.kvp");
        QCOMPARE(Generate(doc, false, cli, resources_), GenerateOutcome::Written);
        QCOMPARE(kivra::test::readFile(dir_->filePath("menu.kvp")),
                 kivra::test::readFile(dir_->filePath("cli.kvp")));
        QVERIFY(!editor_->document().isDirty()); // generating is not editing
    }

    void aFailedGenerationSaysSoAndKeepsTheOldFile() {
        // The target already holds "old", so the test can check that a failed write leaves the
        // earlier file in place.
        const QString target = dir_->filePath("cv.exe");
        QVERIFY(kivra::test::writeFile(target, "old"));
        // A self-running résumé without the player program cannot be written.
        prompter_.saveFiles = {target};
        // Answers yes to the one yes/no question the command asks.
        prompter_.yesNo = {true};
        QSignalSpy finished(&*editor_, &Editor::generationFinished);
        editor_->CommonModth(CmdGenerateSelfRun);
        QVERIFY(finished.wait(20000));
        // false reports failure, and the one message names the target it could not create.
        QCOMPARE(finished.first().value(0).toBool(), false);
        QCOMPARE(prompter_.messages,
                 QStringList{"Generate KVP Error|Can't create file : " + target});
        QCOMPARE(kivra::test::readFile(target), QByteArray("old"));
        // No package is recorded after a failure.
        QVERIFY(editor_->lastPackage().isEmpty());
    }

    void theWindowsChoiceNeedsAWindowsPlayer() {
        // A build without the cross compiler: said at once, nothing asked.
        editor_->CommonModth(CmdGenerateSelfRunWindows);
        QCOMPARE(prompter_.messages,
                 QStringList{QString("Generate Resume|") + kNoWindowsPlayerText});
        QVERIFY(prompter_.asked.isEmpty());
        QVERIFY(!editor_->isGenerating());

        // With one, the résumé starts with it, not with the Linux player.
        const QByteArray windowsPlayer(524288, 'W');
        editor_->setPlayerImage(QByteArray(524288, 'L'));
        editor_->setWindowsPlayerImage(windowsPlayer);
        prompter_.saveFiles = {dir_->filePath("cv")};
        QSignalSpy finished(&*editor_, &Editor::generationFinished);
        editor_->CommonModth(CmdGenerateSelfRunWindows);
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.first().value(0).toBool(), true);
        // The name "cv" gets the .exe extension.
        QCOMPARE(editor_->lastPackage(), dir_->filePath("cv.exe"));
        QVERIFY(kivra::test::readFile(dir_->filePath("cv.exe")).startsWith(windowsPlayer));
    }

    void aPdfIsWrittenBesideTheWindow() {
        prompter_.openFiles = {KIVRA_SAMPLE};
        editor_->CommonModth(CmdOpen);
        QSignalSpy finished(&*editor_, &Editor::generationFinished);
        QSignalSpy progress(&*editor_, &Editor::generationProgress);
        prompter_.saveFiles = {dir_->filePath("cv")};
        editor_->CommonModth(CmdExportPdf);
        QVERIFY(editor_->isGenerating());
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.first().value(0).toBool(), true);
        // The count of 8 is exact, so adding or dropping a page changes it.
        QCOMPARE(progress.last().value(0).toInt(), 8); // the cover and seven pages
        QVERIFY(kivra::test::readFile(dir_->filePath("cv.pdf")).startsWith("%PDF-"));
        // A PDF is not a package to present.
        QVERIFY(editor_->lastPackage().isEmpty());
        QVERIFY(prompter_.messages.isEmpty());
    }

    void aJsonResumeBecomesANewUnsavedDocument() {
        // Work to save first: No keeps it unsaved and goes on.
        editor_->document().touch();
        prompter_.yesNoCancel = {Prompter::Answer::No};
        const QString json = dir_->filePath("cv.json");
        // The JSON has a basics object and a hobbies key; the hobbies key is the part that is
        // reported as left out.
        QVERIFY(kivra::test::writeFile(
            json, R"({"basics": {"name": "Ada Lovelace", "summary": "Notes."}, "hobbies": []})"));
        prompter_.openFiles = {json};
        QSignalSpy replaced(&*editor_, &Editor::documentReplaced);
        editor_->CommonModth(CmdImportJson);
        QCOMPARE(replaced.count(), 1);
        // The last name is taken from the basics name "Ada Lovelace".
        QCOMPARE(fieldText(editor_->records().personal.lastName), QString("Lovelace"));
        // The imported résumé has no path and counts as unsaved work, and the editor moves to page
        // 1.
        QVERIFY(editor_->document().path().isEmpty());
        QVERIFY(editor_->document().isDirty());
        QCOMPARE(editor_->state().currentPage, 1);
        // What did not come across is told, once.
        QCOMPARE(prompter_.asked.first(),
                 QString("Import JSON Resume|Do you want to save the work?"));
        QCOMPARE(
            prompter_.messages,
            QStringList{"Import JSON Resume|Some of cv.json did not come across as it stood."});
        // details carries one line for each key that was left out, with the reason.
        QCOMPARE(prompter_.details.first(),
                 QString("hobbies: not part of JSON Resume 1.0.0; left out"));

        // A file that is not JSON changes nothing.
        QVERIFY(kivra::test::writeFile(json, "not json"));
        prompter_.openFiles = {json};
        prompter_.yesNoCancel = {Prompter::Answer::No};
        editor_->CommonModth(CmdImportJson);
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(fieldText(editor_->records().personal.lastName), QString("Lovelace"));
        QVERIFY(prompter_.messages.last().startsWith("Import JSON Resume|This is not JSON"));
    }

private:
    // Members are built in declaration order, so resources_ and pictures_ exist before context_,
    // which takes them; editor_ is declared last, so it is destroyed first, before the prompter
    // and context it was built with.
    ResourceImages resources_;
    kivra::platform::PictureStore pictures_;
    DrawingContext context_{resources_, "/opt/kivra/", &pictures_};
    std::optional<QTemporaryDir> dir_;
    ScriptedPrompter prompter_;
    std::optional<Editor> editor_;
};

// QTEST_MAIN supplies main and the application object; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestEditorShow)
#include "tst_editor_show.moc"
