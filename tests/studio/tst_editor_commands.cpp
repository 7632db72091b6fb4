// The editor's commands as a user meets them: every answer to every
// question of New, Open, Save, Save As and closing, the failures on the
// way, undo and the unsaved-work flag.
#include "ScriptedPrompter.h"
#include "TestFiles.h"
#include "studio/core/DefaultDocument.h"
#include "studio/core/ProjectFile.h"
#include "studio/core/TextFields.h"
#include "studio/editor/Editor.h"
#include "studio/editor/Edits.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace kivra::studio;
using kivra::test::ScriptedPrompter;
using Answer = Prompter::Answer;

// Registers Selection with Qt's meta-type system so its values can be stored in a QVariant.
Q_DECLARE_METATYPE(kivra::studio::Selection)

namespace {
// questions() hands this code to confirmClose() and every other command code to CommonModth(), so
// it must differ from each real command code.
constexpr int kClose = 99; // the close question, in the table beside the command codes
} // namespace

// Each test drives an Editor whose questions and dialogs are answered by a ScriptedPrompter: a
// test queues answers before a command, then checks which captions were asked, which messages
// appeared and what the temporary folder holds.
class TestEditorCommands : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test: a new empty temporary folder, an empty script and an editor started
    // with no argument, which shows the default document unchanged, as the none row of
    // startingWithAPath checks.
    void init() {
        dir_.emplace();
        QVERIFY(dir_->isValid());
        prompter_ = ScriptedPrompter();
        editor_.emplace(context_, prompter_);
        editor_->start({});
    }
    // Destroys the editor after each test, so the next init() builds it again over a reset
    // prompter.
    void cleanup() { editor_.reset(); }

    // Each row sets up the document, queues the answers in script, runs one command and checks the
    // outcome. Script steps are Yes, No or Cancel for a three-way question, save=name and
    // open=name for the file dialogs, where an empty name means the dialog was cancelled, and
    // overwrite=yes or overwrite=no for the replace question.
    void questions_data() {
        QTest::addColumn<QString>("setup"); // clean | dirty | dirty-saved (has a file)
        QTest::addColumn<int>("command");   // a command code, or kClose
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("asked"); // captions and dialog titles, in order
        QTest::addColumn<QString>("document");  // edited | new | opened: what is shown after
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<QString>("path"); // file name of the document after
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<bool>("closes");

        // The overwrite question carries the save dialog's caption, which is why the overwrite
        // rows list saveQ twice.
        const QString saveQ = "Save KVP Script File";
        const QString openD = "Open KVP Script File";
        // clang-format off
        QTest::newRow("new on unchanged work asks nothing")
            << "clean" << int(CmdNew) << QStringList{} << QStringList{}
            << "new" << false << "" << QStringList{} << false;
        QTest::newRow("new, cancel")
            << "dirty" << int(CmdNew) << QStringList{"Cancel"} << QStringList{"New File"}
            << "edited" << true << "" << QStringList{} << false;
        QTest::newRow("new, no")
            << "dirty" << int(CmdNew) << QStringList{"No"} << QStringList{"New File"}
            << "new" << false << "" << QStringList{} << false;
        // Answering Yes but cancelling the save dialog aborts New, so the edited work stays shown
        // and dirty.
        QTest::newRow("new, yes, save dialog cancelled: work kept")
            << "dirty" << int(CmdNew) << QStringList{"Yes", "save="} << QStringList{"New File", saveQ}
            << "edited" << true << "" << QStringList{} << false;
        // The work is written as cv.kvs, then New replaces the document, so no path remains
        // afterwards.
        QTest::newRow("new, yes, saved under a typed name")
            << "dirty" << int(CmdNew) << QStringList{"Yes", "save=cv"} << QStringList{"New File", saveQ}
            << "new" << false << "" << QStringList{"cv.kvs"} << false;
        QTest::newRow("new, yes, overwrite refused: work kept")
            << "dirty" << int(CmdNew) << QStringList{"Yes", "save=other.kvs", "overwrite=no"}
            << QStringList{"New File", saveQ, saveQ}
            << "edited" << true << "" << QStringList{} << false;
        // missing is not a folder inside the temporary folder, so the write fails and New is
        // abandoned.
        QTest::newRow("new, yes, write fails: work kept")
            << "dirty" << int(CmdNew) << QStringList{"Yes", "save=missing/cv"}
            << QStringList{"New File", saveQ} << "edited" << true << "" << QStringList{} << false;
        // A document that already has a file is saved over it after Yes, with no dialog.
        QTest::newRow("new, yes, with a file: saved there without asking")
            << "dirty-saved" << int(CmdNew) << QStringList{"Yes"} << QStringList{"New File"}
            << "new" << false << "" << QStringList{"mine.kvs"} << false;
        QTest::newRow("open a project")
            << "clean" << int(CmdOpen) << QStringList{"open=other.kvs"} << QStringList{openD}
            << "opened" << false << "other.kvs" << QStringList{} << false;
        QTest::newRow("open, no, dialog cancelled: nothing changes")
            << "dirty" << int(CmdOpen) << QStringList{"No", "open="} << QStringList{"Open File", openD}
            << "edited" << true << "" << QStringList{} << false;
        // Cancelling the save after Yes stops Open before its own dialog appears.
        QTest::newRow("open, yes, save cancelled: no open dialog")
            << "dirty" << int(CmdOpen) << QStringList{"Yes", "save="} << QStringList{"Open File", saveQ}
            << "edited" << true << "" << QStringList{} << false;
        // The failed open leaves the earlier document, its dirty flag and its file name as they
        // were.
        QTest::newRow("open a broken file: message, work and path kept")
            << "dirty-saved" << int(CmdOpen) << QStringList{"No", "open=broken.kvs"}
            << QStringList{"Open File", openD} << "edited" << true << "mine.kvs" << QStringList{} << false;
        QTest::newRow("open a missing file: message")
            << "clean" << int(CmdOpen) << QStringList{"open=nothing.kvs"} << QStringList{openD}
            << "new" << false << "" << QStringList{} << false;
        QTest::newRow("save untitled: .kvs added")
            << "dirty" << int(CmdSave) << QStringList{"save=cv"} << QStringList{saveQ}
            << "edited" << false << "cv.kvs" << QStringList{"cv.kvs"} << false;
        // CV.KVS does not count as ending in .kvs, so the ending is added again.
        QTest::newRow("save: the ending is case-sensitive")
            << "dirty" << int(CmdSave) << QStringList{"save=CV.KVS"} << QStringList{saveQ}
            << "edited" << false << "CV.KVS.kvs" << QStringList{"CV.KVS.kvs"} << false;
        QTest::newRow("save: ending kept")
            << "dirty" << int(CmdSave) << QStringList{"save=cv.kvs"} << QStringList{saveQ}
            << "edited" << false << "cv.kvs" << QStringList{"cv.kvs"} << false;
        QTest::newRow("save: overwrite yes")
            << "dirty" << int(CmdSave) << QStringList{"save=other", "overwrite=yes"}
            << QStringList{saveQ, saveQ} << "edited" << false << "other.kvs" << QStringList{"other.kvs"} << false;
        QTest::newRow("save with a file asks nothing")
            << "dirty-saved" << int(CmdSave) << QStringList{} << QStringList{}
            << "edited" << false << "mine.kvs" << QStringList{"mine.kvs"} << false;
        QTest::newRow("save fails: message, flag and path kept")
            << "dirty" << int(CmdSave) << QStringList{"save=missing/cv"} << QStringList{saveQ}
            << "edited" << true << "" << QStringList{} << false;
        // Save As shows its dialog even when the document already has a file, and the new name
        // becomes the document's path.
        QTest::newRow("save as always asks")
            << "dirty-saved" << int(CmdSaveAs) << QStringList{"save=copy"}
            << QStringList{"Save as KVP Script File"} << "edited" << false << "copy.kvs"
            << QStringList{"copy.kvs"} << false;
        QTest::newRow("save as, overwrite refused: path kept")
            << "dirty-saved" << int(CmdSaveAs) << QStringList{"save=other.kvs", "overwrite=no"}
            << QStringList{"Save as KVP Script File", saveQ} << "edited" << true << "mine.kvs"
            << QStringList{} << false;
        // The close question comes even with nothing to save; No closes without writing anything.
        QTest::newRow("close is asked even when saved; no closes")
            << "clean" << kClose << QStringList{"No"} << QStringList{"Exit Veltrix Ruriz"}
            << "new" << false << "" << QStringList{} << true;
        QTest::newRow("close, cancel stays")
            << "dirty" << kClose << QStringList{"Cancel"} << QStringList{"Exit Veltrix Ruriz"}
            << "edited" << true << "" << QStringList{} << false;
        QTest::newRow("close, yes, dialog cancelled: stays")
            << "dirty" << kClose << QStringList{"Yes", "save="} << QStringList{"Exit Veltrix Ruriz", saveQ}
            << "edited" << true << "" << QStringList{} << false;
        // questions() limits file size for this row only, so rewriting mine.kvs fails and the
        // window stays.
        QTest::newRow("close, yes, write fails: stays")
            << "dirty-saved" << kClose << QStringList{"Yes"} << QStringList{"Exit Veltrix Ruriz"}
            << "edited" << true << "mine.kvs" << QStringList{} << false;
        QTest::newRow("close, yes, saved: closes")
            << "dirty" << kClose << QStringList{"Yes", "save=cv"} << QStringList{"Exit Veltrix Ruriz", saveQ}
            << "edited" << false << "cv.kvs" << QStringList{"cv.kvs"} << true;
        // clang-format on
    }

    // Builds the row's starting state, turns the script into queued answers and runs the command,
    // then checks the captions asked, that every answer was used, which document is shown, the
    // dirty flag, the path, whether the editor closed, the exact set of files and any failure
    // message.
    void questions() {
        QFETCH(QString, setup);
        QFETCH(int, command);
        QFETCH(QStringList, script);
        QFETCH(QStringList, asked);
        QFETCH(QString, document);
        QFETCH(bool, dirty);
        QFETCH(QString, path);
        QFETCH(QStringList, written);
        QFETCH(bool, closes);

        // Every row gets a readable other project and a file that is not a project, so open rows
        // can pick either.
        writeOtherProject(dir_->filePath("other.kvs"));
        QVERIFY(kivra::test::writeFile(dir_->filePath("broken.kvs"), "not a project"));
        const QString mine = dir_->filePath("mine.kvs");
        // The first name Edited marks this work; the checks below use it to tell kept work from a
        // new or opened document.
        if (setup != "clean")
            setPersonalField(editor_->document(), PersonalField::FirstName, "Edited");
        // dirty-saved first saves to mine.kvs through the dialog, then edits again, so there is
        // unsaved work and a file to save it to.
        if (setup == "dirty-saved") {
            prompter_.saveFiles = {mine};
            QCOMPARE(editor_->save(false), Editor::SaveResult::Saved);
            setPersonalField(editor_->document(), PersonalField::LastName, "Again");
            // Clears the answers and captions recorded during setup, so asked holds only what the
            // command raises.
            prompter_ = ScriptedPrompter();
        }
        QCOMPARE(editor_->document().isDirty(), setup != "clean");
        // Taken before the command, for rows where the work must come through unchanged.
        const auto before = snapshot();

        // Answers go to separate queues by kind and keep their order within each queue; file names
        // become paths inside the temporary folder.
        for (const QString& step : script) {
            if (step == "Yes" || step == "No" || step == "Cancel")
                prompter_.yesNoCancel << (step == "Yes"  ? Answer::Yes
                                          : step == "No" ? Answer::No
                                                         : Answer::Cancel);
            else if (step.startsWith("save="))
                prompter_.saveFiles << absolute(step.mid(5));
            else if (step.startsWith("open="))
                prompter_.openFiles << absolute(step.mid(5));
            else if (step.startsWith("overwrite="))
                prompter_.yesNo << (step == "overwrite=yes");
        }
        // Only the dirty-saved close row runs under the size limit, so its save to mine.kvs fails.
        std::optional<kivra::test::FileSizeLimit> full;
        if (setup == "dirty-saved" && command == kClose)
            full.emplace(10); // the disk is full

        bool closed = false;
        if (command == kClose)
            closed = editor_->confirmClose();
        else
            editor_->CommonModth(command);
        // Lifted before the checks, so reading the written files back is not limited.
        full.reset();

        // Each asked entry begins with the caption before the first '|', and only that part is
        // compared.
        QStringList captions;
        for (const QString& a : prompter_.asked)
            captions << a.section('|', 0, 0);
        QCOMPARE(captions, asked);
        // The four queue sizes are summed, so a leftover answer of any kind fails the row.
        QCOMPARE(prompter_.yesNoCancel.size() + prompter_.saveFiles.size() +
                     prompter_.openFiles.size() + prompter_.yesNo.size(),
                 0); // every scripted answer was asked for

        // Existing comes only from other.kvs and the default first name only from a new document,
        // so the first name shows which document ended up in the editor.
        const QString first = fieldText(editor_->records().personal.firstName);
        if (document == "edited")
            QCOMPARE(first, QString("Edited"));
        else if (document == "new")
            QCOMPARE(first, QString("Ostrelin"));
        else
            QCOMPARE(first, QString("Existing"));
        // Kept work must match the snapshot record for record, not just by first name.
        if (document == "edited")
            QCOMPARE(editor_->records(), before.doc);
        QCOMPARE(editor_->document().isDirty(), dirty);
        // Only the file name is compared; an empty path gives an empty name, matching rows that
        // expect no path.
        QCOMPARE(QFileInfo(editor_->document().path()).fileName(), path);
        QCOMPARE(closed, closes);

        // Files written are exactly those expected, and each reads back as this work.
        for (const QString& name : written) {
            // Each expected file must parse as a project and hold the edited first name, showing
            // it was this work that was written.
            auto read = readProjectFile(dir_->filePath(name));
            QVERIFY2(read.ok(), read.error().c_str());
            QCOMPARE(fieldText(read->personal.firstName), QString("Edited"));
        }
        // The folder must then hold exactly the two prepared files and the written ones, plus
        // mine.kvs for dirty-saved rows when it still exists.
        QDir d(dir_->path());
        QStringList expectFiles = QStringList{"broken.kvs", "other.kvs"} + written;
        if (setup == "dirty-saved" && QFile::exists(mine))
            expectFiles << "mine.kvs";
        // removeDuplicates covers the row that both lists mine.kvs as written and adds it above;
        // sorting lines the list up with the name-ordered listing.
        expectFiles.removeDuplicates();
        expectFiles.sort();
        QCOMPARE(d.entryList(QDir::Files, QDir::Name), expectFiles);

        // A failure tells the user why; nothing else brings a message.
        const bool failed =
            script.contains("save=missing/cv") || script.contains("open=broken.kvs") ||
            script.contains("open=nothing.kvs") || (setup == "dirty-saved" && command == kClose);
        // The failing rows are the write into the missing folder, both bad opens and the
        // size-limited close, and each must show exactly one message.
        QCOMPARE(prompter_.messages.size(), failed ? 1 : 0);
        // The message's caption names the step that failed: the open dialog's title for bad opens,
        // the save title for failed writes.
        if (failed)
            QVERIFY(prompter_.messages[0].startsWith(script.contains("open=broken.kvs") ||
                                                             script.contains("open=nothing.kvs")
                                                         ? "Open KVP Script File|"
                                                         : "Save KVP Script File|"));
    }

    // The recorder notes the button each three-way question prefers and always answers Cancel, so
    // New and Open change nothing and confirmClose() returns false; the phone edit makes the work
    // dirty, without which New and Open would ask nothing.
    void theQuestionsDefaultToTheSafeButton() {
        // Return saves before New or Open; on the close question Return is No,
        // as it has always been, and only Escape keeps the window.
        struct Recorder : ScriptedPrompter {
            QList<Answer> preferred;
            Answer askYesNoCancel(const QString& t, const QString& c, Answer p) override {
                preferred << p;
                return ScriptedPrompter::askYesNoCancel(t, c, Answer::Cancel);
            }
        } recorder;
        Editor editor(context_, recorder);
        editor.start({});
        setPersonalField(editor.document(), PersonalField::Phone, "123");
        editor.CommonModth(CmdNew);
        editor.CommonModth(CmdOpen);
        QVERIFY(!editor.confirmClose());
        QCOMPARE(recorder.preferred, (QList<Answer>{Answer::Yes, Answer::Yes, Answer::No}));
    }

    // @ stands for the temporary folder's path; each row gives the start argument, the first name
    // and path expected afterwards, and how many messages the start shows.
    void startingWithAPath_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("messages");
        QTest::newRow("none") << ""
                              << "Ostrelin"
                              << "" << 0;
        // Quotes around the argument are removed, so the quoted and bare rows open the same file.
        QTest::newRow("quoted project") << "\"@/other.kvs\""
                                        << "Existing"
                                        << "@/other.kvs" << 0;
        QTest::newRow("bare project") << "@/other.kvs"
                                      << "Existing"
                                      << "@/other.kvs" << 0;
        // A start argument naming a missing file, a non-project or a folder falls back to the
        // default document with one message and no path.
        QTest::newRow("no such file: refused, nothing made") << "@/typo.kvs"
                                                             << "Ostrelin"
                                                             << "" << 1;
        QTest::newRow("not a project") << "@/broken.kvs"
                                       << "Ostrelin"
                                       << "" << 1;
        QTest::newRow("a folder") << "@"
                                  << "Ostrelin"
                                  << "" << 1;
    }
    void startingWithAPath() {
        QFETCH(QString, argument);
        QFETCH(QString, firstName);
        QFETCH(QString, path);
        QFETCH(int, messages);
        writeOtherProject(dir_->filePath("other.kvs"));
        // Here broken.kvs is 7000 bytes of x instead of a short text, and still not a project.
        QVERIFY(kivra::test::writeFile(dir_->filePath("broken.kvs"), QByteArray(7000, 'x')));
        ScriptedPrompter prompter;
        Editor editor(context_, prompter);
        // replace changes argument in place; path below gets the same substitution before it is
        // compared.
        editor.start(argument.replace('@', dir_->path()));
        QCOMPARE(fieldText(editor.records().personal.firstName), firstName);
        QCOMPARE(editor.document().path(), path.replace('@', dir_->path()));
        QVERIFY(!editor.document().isDirty());
        QCOMPARE(editor.state().currentPage, 0);
        QCOMPARE(prompter.messages.size(), messages);
        // A missing file named at start is reported, not created.
        QVERIFY(!QFile::exists(dir_->filePath("typo.kvs")));
    }

    // Opening a project and saving it under a new name must reproduce the file byte for byte; the
    // typed name again gains .kvs.
    void openingAndSavingKeepsEveryByte() {
        const QString original = dir_->filePath("other.kvs");
        writeOtherProject(original);
        prompter_.openFiles = {original};
        editor_->CommonModth(CmdOpen);
        prompter_.saveFiles = {dir_->filePath("again")};
        editor_->CommonModth(CmdSaveAs);
        QCOMPARE(kivra::test::readFile(dir_->filePath("again.kvs")),
                 kivra::test::readFile(original));
    }

    // Objects go only on pages 1 to 7: on page 0 and page 8 the insert commands leave the records
    // equal to a fresh document and the work clean.
    void insertingObjects() {
        QSignalSpy dirty(&editor_->document(), &EditorDocument::dirtyChanged);
        editor_->CommonModth(CmdInsertText); // first page: nothing
        QCOMPARE(editor_->records(), Document(freshDocument()));
        QVERIFY(!editor_->document().isDirty());
        editor_->showPage(8);
        editor_->CommonModth(CmdInsertImage); // slide show: nothing
        QVERIFY(!editor_->document().isDirty());

        // On page 3 the first image takes slot 1, is selected and gets a drawing caption built
        // from its name.
        editor_->showPage(3);
        editor_->CommonModth(CmdInsertImage);
        QCOMPARE(editor_->state().selected, (Selection{ImageObject, 1}));
        QCOMPARE(editor_->records().images[1].page, 3);
        QCOMPARE(fieldText(editor_->records().images[1].name), QString("image 1"));
        QCOMPARE(editor_->selectedItem(), 1);
        QCOMPARE(editor_->drawing().captions.value(1).trimmed(), QString("Image - image 1"));
        editor_->CommonModth(CmdInsertImage);
        QCOMPARE(editor_->state().selected, (Selection{ImageObject, 2}));
        editor_->CommonModth(CmdInsertText);
        QCOMPARE(editor_->state().selected, (Selection{TextObject, 1}));
        QCOMPARE(editor_->selectedItem(), 3); // texts lie above the images
        QVERIFY(editor_->document().isDirty());

        // Undo takes the objects away again, newest first, and the page
        // itself is selected; redo brings the image back.
        editor_->document().undoStack().undo();
        // Undoing the text frees its slot and selects the page itself, item 0.
        QVERIFY(!inUse(editor_->records().texts[1]));
        QCOMPARE(editor_->selectedItem(), 0);
        // The second undo frees only image slot 2, the newest, and leaves slot 1 in use.
        editor_->document().undoStack().undo();
        QVERIFY(!inUse(editor_->records().images[2]));
        QVERIFY(inUse(editor_->records().images[1]));
        editor_->document().undoStack().redo();
        QCOMPARE(editor_->records().images[2].page, 3);
    }

    // Fills every image slot after the template on page 5, saves, then tries one more insert: the
    // refused insert changes no record yet marks the work dirty.
    void aFullPageStillCountsAsWork() {
        editor_->showPage(5);
        for (int i = 0; i < kImageSlots - 1; ++i)
            editor_->CommonModth(CmdInsertImage);
        prompter_.saveFiles = {dir_->filePath("full")};
        editor_->CommonModth(CmdSave);
        QVERIFY(!editor_->document().isDirty());
        editor_->CommonModth(CmdInsertImage); // no slot left
        QCOMPARE(editor_->records().images.back().page, 5);
        QVERIFY(editor_->document().isDirty());
    }

    // Tab order differs from page order: Next from page 0 lands on page 7, Previous from page 7
    // goes back to page 0 and Previous again wraps to page 8. Nine Next steps go round once, and
    // moving between tabs never makes the work dirty.
    void tabSteps() {
        QCOMPARE(editor_->state().currentPage, 0);
        editor_->CommonModth(CmdNextTab);
        QCOMPARE(editor_->state().currentPage, 7);
        editor_->CommonModth(CmdPreviousTab);
        editor_->CommonModth(CmdPreviousTab);
        QCOMPARE(editor_->state().currentPage, 8);
        for (int i = 0; i < 9; ++i)
            editor_->CommonModth(CmdNextTab);
        QCOMPARE(editor_->state().currentPage, 8);
        QVERIFY(!editor_->document().isDirty());
    }

    // Hovering a point 40 units inside the top-left corner of icon 3's rectangle marks icon 3; a
    // click on the first page then opens page 3 with the page itself selected.
    void firstPageIcons() {
        const CircleRect icon3 = editor_->drawing().circle[3];
        editor_->hoverAt(QPointF(icon3.left + 40, icon3.top + 40));
        QCOMPARE(editor_->state().hovered, 3);
        editor_->clickOnFirstPage();
        QCOMPARE(editor_->state().currentPage, 3);
        QCOMPARE(editor_->state().selected, pageItself(3));
    }

    // The dirty flag follows the undo position relative to the last save: after saving, three more
    // edits and three undos return to the saved records and a clean flag, while undoing the edit
    // made before the save makes the work dirty again.
    void everyEditUndoesAndTheFlagFollows() {
        EditorDocument& doc = editor_->document();
        prompter_.saveFiles = {dir_->filePath("cv")};
        renamePage(doc, 4, "Work");
        QVERIFY(doc.isDirty());
        editor_->CommonModth(CmdSave);
        QVERIFY(!doc.isDirty());

        const Document saved = editor_->records();
        renamePage(doc, 4, "Jobs");
        setPersonalField(doc, PersonalField::Email, "me@example.org");
        editor_->showPage(2);
        editor_->CommonModth(CmdInsertText);
        QVERIFY(doc.isDirty());
        // Four steps: the rename made before saving, the second rename, the e-mail edit and the
        // insert; changing page adds no step.
        QCOMPARE(doc.undoStack().count(), 4);

        doc.undoStack().undo();
        doc.undoStack().undo();
        doc.undoStack().undo();
        QCOMPARE(editor_->records(), saved);
        QVERIFY(!doc.isDirty()); // back where the file is
        doc.undoStack().undo();
        QCOMPARE(fieldText(editor_->records().pages[4].name), QString("Experience"));
        QVERIFY(doc.isDirty());                    // before the save: differs from the file
        QCOMPARE(editor_->state().currentPage, 4); // undo shows the page it acts on

        // Redoing all four steps ends at the newest state, which differs from the saved file.
        for (int i = 0; i < 4; ++i)
            doc.undoStack().redo();
        QCOMPARE(fieldText(editor_->records().personal.email), QString("me@example.org"));
        QVERIFY(inUse(editor_->records().texts[1]));
        QVERIFY(doc.isDirty());
    }

    // Undo and redo first switch to the page the step acted on, here page 3, with the page itself
    // selected after the image goes; undoing a personal field edit made on page 8 shows page 0.
    void undoShowsWhereItActs() {
        editor_->showPage(3);
        editor_->CommonModth(CmdInsertImage);
        editor_->showPage(5);
        editor_->document().undoStack().undo(); // the image goes: seen on page 3
        QCOMPARE(editor_->state().currentPage, 3);
        QCOMPARE(editor_->state().selected, pageItself(3));
        editor_->showPage(0);
        editor_->document().undoStack().redo();
        QCOMPARE(editor_->state().currentPage, 3);
        editor_->showPage(8);
        setPersonalField(editor_->document(), PersonalField::Phone, "555");
        editor_->showPage(1);
        editor_->document().undoStack().undo();
        QCOMPARE(editor_->state().currentPage, 0);
    }

    // Setting a field to the value it already holds, such as page 1's default name, records no
    // undo step and leaves the work clean.
    void editsThatChangeNothingRecordNothing() {
        EditorDocument& doc = editor_->document();
        renamePage(doc, 1, "Overview");
        setPersonalField(doc, PersonalField::FirstName, "Ostrelin");
        QCOMPARE(doc.undoStack().count(), 0);
        QVERIFY(!doc.isDirty());
    }

    // Each personal field has its own fixed width, and longer text is cut to exactly that many
    // characters.
    void fieldsKeepTheirWidth_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("width");
        QTest::newRow("first name") << int(PersonalField::FirstName) << 32;
        QTest::newRow("phone") << int(PersonalField::Phone) << 16;
        QTest::newRow("e-mail") << int(PersonalField::Email) << 64;
        QTest::newRow("website") << int(PersonalField::Website) << 128;
        QTest::newRow("address") << int(PersonalField::Address) << 256;
        QTest::newRow("post code") << int(PersonalField::PostCode) << 16;
    }
    void fieldsKeepTheirWidth() {
        QFETCH(int, field);
        QFETCH(int, width);
        const auto f = static_cast<PersonalField>(field);
        QCOMPARE(personalFieldWidth(f), width);
        setPersonalField(editor_->document(), f, QString(300, 'x'));
        QCOMPARE(personalFieldText(editor_->records(), f).size(), width);
    }

    // Edits that share one gesture number merge into a single undo step, so four keystrokes undo
    // together to page 2's default name and the work is clean again.
    void typingMergesIntoOneStep() {
        EditorDocument& doc = editor_->document();
        const int gesture = 7;
        for (const char* name : {"W", "Wo", "Wor", "Work"}) {
            PageRecord page = editor_->records().pages[2];
            setFieldText(page.name, name);
            doc.edit(RecordRef::page(2), page, "Rename Page", gesture);
        }
        QCOMPARE(doc.undoStack().count(), 1);
        doc.undoStack().undo();
        QCOMPARE(fieldText(editor_->records().pages[2].name), QString("Awards"));
        QVERIFY(!doc.isDirty());
    }

    // Tab 1 is captioned Get Started; tabs 2, 4 and 8 show the names of pages 7, 5 and 1, in line
    // with the order traced in tabSteps.
    void tabCaptions() {
        const Document doc = freshDocument();
        QCOMPARE(tabCaption(doc, 1), QString("Get Started"));
        QCOMPARE(tabCaption(doc, 2), QString("Personal"));
        QCOMPARE(tabCaption(doc, 4), QString("Skills & Interests"));
        QCOMPARE(tabCaption(doc, 8), QString("Overview"));
        QCOMPARE(tabCaption(doc, 9), QString("Slide Show"));
    }

private:
    // Builds the default document with the context's application folder, which matches what a
    // started editor shows, as insertingObjects checks.
    Document freshDocument() const {
        Document doc;
        BuildDefaultDocument(doc, context_.applicationFolder);
        return doc;
    }
    // A project different from anything the editor holds: first name "Existing".
    void writeOtherProject(const QString& path) {
        // It also holds a text on page 2 and an image on page 5, with placements recorded before
        // saving; a failed save fails the running test through QVERIFY.
        Document other = freshDocument();
        setFieldText(other.personal.firstName, "Existing");
        createObject(other, TextObject, 2);
        createObject(other, ImageObject, 5);
        recordPlacements(other, context_);
        QVERIFY(SaveProject(other, path).ok());
    }
    // Keeps an empty answer empty, so save= and open= reach the prompter as a cancelled dialog
    // rather than as the folder's path.
    QString absolute(const QString& name) const {
        return name.isEmpty() ? name : dir_->filePath(name);
    }
    // Holds a copy of the editor's records taken before a command.
    struct Snapshot {
        Document doc;
    };
    Snapshot snapshot() const { return {editor_->records()}; }

    // Empty image set for the drawing context; it is declared before context_, which is built from
    // it, because members are initialized in declaration order.
    ResourceImages none_;
    DrawingContext context_{none_, "/opt/kivra/"};
    // Optional so that init() can create a new temporary folder for every test.
    std::optional<QTemporaryDir> dir_;
    ScriptedPrompter prompter_;
    // Declared last, so it is destroyed before the prompter and context it was built with.
    std::optional<Editor> editor_;
};

// QTEST_MAIN creates an application object before running the tests, unlike the appless main of
// the document tests.
QTEST_MAIN(TestEditorCommands)
#include "tst_editor_commands.moc"
