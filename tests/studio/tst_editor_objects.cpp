// Composing a page without a window: selecting, dragging and resizing
// objects, typed positions, z-order moves, deleting and resetting, the
// choosers, the panel's lists, and the words of a text. Every change is one
// undo step.
#include "NewDocument.h"
#include "ScriptedPrompter.h"
#include "studio/core/TextFields.h"
#include "studio/editor/Editor.h"
#include "studio/editor/ObjectEdits.h"
#include "studio/editor/PanelChoices.h"

#include <QTest>
#include <optional>

using namespace kivra::studio;
using kivra::test::ScriptedPrompter;

Q_DECLARE_METATYPE(kivra::studio::Selection)

namespace {

// Starts from slot 0 of a fresh document as a template record, then places it on the given page
// with the given name and frame. textOn does the same for texts.
ImageRecord imageOn(int page, const QString& name, FrameRect at = {100, 100, 100, 100}) {
    ImageRecord r = kivra::test::newDocument().images[0];
    r.page = page;
    setFieldText(r.name, name);
    setFrame(r, at);
    return r;
}

TextRecord textOn(int page, const QString& name, FrameRect at = {100, 100, 100, 100}) {
    TextRecord r = kivra::test::newDocument().texts[0];
    r.page = page;
    setFieldText(r.name, name);
    setFrame(r, at);
    return r;
}

} // namespace

class TestEditorObjects : public QObject {
    Q_OBJECT

private slots:
    // Each test gets a fresh prompter and a fresh editor. The prompter is replaced before emplace
    // because the editor is built on prompter_ and context_.
    void init() {
        prompter_ = ScriptedPrompter();
        editor_.emplace(context_, prompter_);
        editor_->start({});
    }
    // Destroys the editor before the next init rebuilds it, so no state carries over between
    // tests.
    void cleanup() { editor_.reset(); }

    // The images on page 3 form a stack in slot order. Moving to the top rotates the selected
    // record into the highest slot and shifts the others down: with 2, 5, 9 and 5 selected the
    // names become 2, 9, 5. The selection then follows the slot that holds the moved record.
    void zOrderMoves_data() {
        QTest::addColumn<QList<int>>("onPage"); // image slots on page 3, named after the slot
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("toTop");
        QTest::addColumn<QStringList>("order"); // names in slot order afterwards
        QTest::addColumn<int>("selectedAfter");
        QTest::newRow("middle of three to the top")
            << QList<int>{2, 5, 9} << 5 << true << QStringList{"2", "9", "5"} << 9;
        QTest::newRow("last of two to the bottom")
            << QList<int>{2, 5} << 5 << false << QStringList{"5", "2"} << 2;
        QTest::newRow("first of three to the bottom: nothing moves")
            << QList<int>{2, 5, 9} << 2 << false << QStringList{"2", "5", "9"} << 2;
        QTest::newRow("first of three to the top")
            << QList<int>{2, 5, 9} << 2 << true << QStringList{"5", "9", "2"} << 9;
        QTest::newRow("alone") << QList<int>{4} << 4 << true << QStringList{"4"} << 4;
    }
    void zOrderMoves() {
        QFETCH(QList<int>, onPage);
        QFETCH(int, selected);
        QFETCH(bool, toTop);
        QFETCH(QStringList, order);
        QFETCH(int, selectedAfter);
        Document doc = kivra::test::newDocument();
        for (int slot : onPage)
            doc.images[slot] = imageOn(3, QString::number(slot));
        // Slot 7 lies between slots 5 and 9, so the rotation has to skip records of other pages
        // rather than take every slot in between.
        doc.images[7] = imageOn(4, "elsewhere"); // another page's image never moves
        editor_->document().replace(doc, {});
        editor_->showPage(3);
        // List item 0 is the page itself and items from 1 on are the page's objects, so the object
        // at index i in onPage is item i + 1.
        editor_->selectItem(onPage.indexOf(selected) + 1);

        editor_->CommonModth(toTop ? CmdMoveToTop : CmdMoveToBottom);
        QStringList names;
        for (int slot : onPage)
            names << fieldText(editor_->records().images[slot].name);
        QCOMPARE(names, order);
        QCOMPARE(editor_->state().selected, (Selection{ImageObject, selectedAfter}));
        QCOMPARE(fieldText(editor_->records().images[7].name), QString("elsewhere"));
        // A move changed nothing counts as work all the same, and a real
        // one is a single undo step.
        QVERIFY(editor_->document().isDirty());
        // When the selection stays on the same slot nothing moved and no undo step is pushed;
        // otherwise exactly one is, and undoing it restores the whole document.
        QCOMPARE(editor_->document().undoStack().count(), selected == selectedAfter ? 0 : 1);
        if (selected != selectedAfter) {
            editor_->document().undoStack().undo();
            QCOMPARE(editor_->records(), doc);
        }
    }

    // Each row records the prompt as "title|question". Item 0 on page 3 resets the page, while
    // item 0 on page 0 and on page 8 deletes the photo and the backdrop.
    void deleting_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("item"); // property-list item selected first
        QTest::addColumn<QString>("asked");
        QTest::newRow("page: reset")
            << 3 << 0 << "Reset Tab|Are you sure to reset tab - Education?";
        QTest::newRow("image") << 3 << 1 << "Delete Image|Are you sure to delete photo?";
        QTest::newRow("text") << 3 << 2 << "Delete Text|Are you sure to delete words?";
        QTest::newRow("photo") << 0 << 0 << "Delete User Icon|Are you sure to delete user icon?";
        QTest::newRow("backdrop")
            << 8 << 0 << "Delete Background Picture|Are you sure to delete Background picture?";
    }
    void deleting() {
        QFETCH(int, page);
        QFETCH(int, item);
        QFETCH(QString, asked);
        Document doc = kivra::test::newDocument();
        // The name is stored with blanks around it, and the question shows it trimmed as "photo".
        doc.images[1] = imageOn(3, " photo ");
        doc.texts[1] = textOn(3, "words", {300, 300, 50, 50});
        setFieldText(doc.pages[3].picture.file, "/pictures/desk.jpg");
        doc.pages[3].picture.placement = Original;
        setFieldText(doc.pages[3].iconFile, "/pictures/icon.png");
        setFieldText(doc.personal.photoFile, "/pictures/me.jpg");
        setFieldText(doc.settings.backgroundPicture, "/pictures/sky.jpg");
        editor_->document().replace(doc, {});
        editor_->showPage(page);
        editor_->selectItem(item);

        // No, the default, keeps everything and shows the page itself.
        prompter_.yesNo = {false};
        editor_->CommonModth(CmdDelete);
        QCOMPARE(prompter_.asked, QStringList{asked});
        QCOMPARE(editor_->records(), doc);
        QCOMPARE(editor_->selectedItem(), 0);

        editor_->selectItem(item);
        prompter_.yesNo = {true};
        editor_->CommonModth(CmdDelete);
        const Document& after = editor_->records();
        QVERIFY(after != doc);
        QCOMPARE(editor_->selectedItem(), 0);
        // page * 10 + item gives each row its own key: 30, 31, 32, 0 and 80.
        switch (page * 10 + item) {
        case 30: // the page keeps its objects and name, its picture and icon go
            QCOMPARE(after.pages[3].picture, doc.images[0]);
            QVERIFY(fieldText(after.pages[3].iconFile).isEmpty());
            QCOMPARE(after.pages[3].name, doc.pages[3].name);
            QVERIFY(inUse(after.images[1]) && inUse(after.texts[1]));
            break;
        case 31:
            QVERIFY(!inUse(after.images[1]));
            // GetArrNo reports slot 1 for the next image now that the deleted record no longer
            // counts as in use.
            QCOMPARE(GetArrNo(after, ImageObject), 1); // free for the next image
            break;
        case 32:
            QVERIFY(!inUse(after.texts[1]));
            break;
        case 0:
            QVERIFY(fieldText(after.personal.photoFile).isEmpty());
            break;
        case 80: // the backdrop installed with the studio, not none
            QCOMPARE(fieldText(after.settings.backgroundPicture),
                     QString("/opt/kivra/Res/bakpic.jpg"));
            break;
        }
        // A confirmed delete or reset is one undo step, so a single undo brings back the document
        // as it was before.
        editor_->document().undoStack().undo();
        QCOMPARE(editor_->records(), doc);
    }

    // Mouse editing: a drag changes only the selection frame until release, and a release that
    // moved the frame stores one undo step.
    void draggingIsOneStep() {
        Document doc = kivra::test::newDocument();
        doc.images[1] = imageOn(3, "photo", {100, 100, 100, 100});
        editor_->document().replace(doc, {});
        editor_->showPage(3);

        // Only the left button moves; the middle one just selects.
        editor_->pressAt({150, 150}, Qt::MiddleButton);
        QCOMPARE(editor_->state().selected, (Selection{ImageObject, 1}));
        QVERIFY(!editor_->isDragging());
        editor_->dragTo({250, 250});
        editor_->release();
        QCOMPARE(editor_->records(), doc);

        editor_->pressAt({150, 150}, Qt::LeftButton);
        QVERIFY(editor_->isDragging());
        QVERIFY(editor_->dragPreview().isValid());
        // The offset is measured from the press point, not from the previous dragTo: (200, 170) -
        // (150, 150) = (50, 20), so the frame goes from (100, 100) to (150, 120).
        editor_->dragTo({160, 140});
        editor_->dragTo({200, 170});
        // While dragging only the frame moves; the record follows on release.
        QCOMPARE(*editor_->selectionFrame(), (FrameRect{150, 120, 100, 100}));
        QCOMPARE(frameOf(editor_->records().images[1]), (FrameRect{100, 100, 100, 100}));
        // A second button during the drag changes nothing.
        editor_->pressAt({10, 10}, Qt::RightButton);
        QCOMPARE(editor_->state().selected, (Selection{ImageObject, 1}));
        editor_->release();
        QVERIFY(!editor_->isDragging());
        QCOMPARE(frameOf(editor_->records().images[1]), (FrameRect{150, 120, 100, 100}));
        QCOMPARE(editor_->document().undoStack().count(), 1);
        QVERIFY(editor_->document().isDirty());

        // The bottom-right handle resizes; a click without moving stores nothing.
        editor_->pressAt({247, 217}, Qt::LeftButton);
        editor_->dragTo({277, 207});
        editor_->release();
        QCOMPARE(frameOf(editor_->records().images[1]), (FrameRect{150, 120, 130, 90}));
        // A press and release inside the frame without dragTo pushes no undo step, so the count
        // stays at 2.
        editor_->pressAt({200, 150}, Qt::LeftButton);
        editor_->release();
        QCOMPARE(editor_->document().undoStack().count(), 2);
        editor_->document().undoStack().undo();
        editor_->document().undoStack().undo();
        QCOMPARE(editor_->records(), doc);

        // A shortcut pressed mid-drag ends the drag where it is, first.
        editor_->pressAt({150, 150}, Qt::LeftButton);
        editor_->dragTo({170, 150});
        editor_->CommonModth(CmdNextTab);
        QVERIFY(!editor_->isDragging());
        QCOMPARE(editor_->records().images[1].left, 120);
        // Page 3 sits on tab 6, and the next tab, 7, belongs to page 2.
        QCOMPARE(editor_->state().currentPage, 2); // the tab right of page 3's
    }

    void theFrameKeepsItsObject() {
        // A text lies over the selected image: pressing inside the image's
        // frame keeps the image; elsewhere texts win over images.
        Document doc = kivra::test::newDocument();
        doc.images[1] = imageOn(3, "photo", {100, 100, 100, 100});
        doc.texts[1] = textOn(3, "words", {150, 150, 100, 100});
        editor_->document().replace(doc, {});
        editor_->showPage(3);
        editor_->pressAt({170, 170}, Qt::RightButton);
        QCOMPARE(editor_->state().selected, (Selection{TextObject, 1}));
        editor_->pressAt({110, 110}, Qt::RightButton);
        QCOMPARE(editor_->state().selected, (Selection{ImageObject, 1}));
        editor_->pressAt({170, 170}, Qt::RightButton);
        QCOMPARE(editor_->state().selected, (Selection{ImageObject, 1}));
        // An empty point selects the page and removes the frame. None of these presses changes a
        // record, since selecting is not an edit.
        editor_->pressAt({400, 400}, Qt::RightButton);
        QCOMPARE(editor_->state().selected, (Selection{PageObject, 0}));
        QVERIFY(!editor_->selectionFrame());
        QCOMPARE(editor_->records(), doc);
    }

    // EnterLoc takes the texts for left, top, width and height. A field that does not parse as
    // parsePosition allows leaves that value as it was. A left of 900 for a width of 100 is
    // limited to 800 - 100 = 700.
    void typedPositions() {
        Document doc = kivra::test::newDocument();
        doc.images[1] = imageOn(3, "photo", {100, 100, 100, 100});
        editor_->document().replace(doc, {});
        editor_->showPage(3);
        // Too far right for its width: limited like a drag. Fields without
        // a whole number keep the object's value.
        editor_->EnterLoc({ImageObject, 1}, {"900", "abc", "", "2147483648"});
        QCOMPARE(frameOf(editor_->records().images[1]), (FrameRect{700, 100, 100, 100}));
        // It stores to the object named, whatever is selected now.
        editor_->selectItem(0);
        // A height of 3 is raised to the handle size 7, as MoveAdd does. Each EnterLoc call is one
        // undo step.
        editor_->EnterLoc({ImageObject, 1}, {"5", "6", "70", "3"});
        QCOMPARE(frameOf(editor_->records().images[1]), (FrameRect{5, 6, 70, 7}));
        QCOMPARE(editor_->document().undoStack().count(), 2);
    }

    // Objects lying off a narrowed page are brought back only when selected. The image record
    // moves to 640 - 100 = 540, but a text record keeps 700 and only its selection frame is shown
    // at 540.
    void offPageObjectsWhenSelected() {
        // The page shrank under an image and a text at left 700, width 100.
        Document doc = kivra::test::newDocument();
        doc.settings.pageWidth = 640;
        doc.images[1] = imageOn(3, "photo", {700, 10, 100, 100});
        doc.texts[1] = textOn(3, "words", {700, 300, 100, 100});
        editor_->document().replace(doc, {});
        editor_->showPage(3);
        QCOMPARE(editor_->records().images[1].left, 700); // until selected
        editor_->selectItem(1);
        QCOMPARE(editor_->records().images[1].left, 540);
        QCOMPARE(editor_->state().selected, (Selection{ImageObject, 1}));
        editor_->selectItem(2);
        QCOMPARE(editor_->records().texts[1].left, 700); // a text keeps its record
        QCOMPARE(editor_->selectionFrame()->left, 540);
    }

    // Filling every free image and text slot on page 6 gives 161 captions: item 0 for the page
    // plus one per object. The last text inserted, slot 128, is item 160 and is left selected, and
    // deleting it takes one caption away.
    void aFullPageListsEveryObject() {
        editor_->showPage(6);
        for (int i = 0; i < kImageSlots - 1; ++i)
            editor_->CommonModth(CmdInsertImage);
        for (int i = 0; i < kTextSlots - 1; ++i)
            editor_->CommonModth(CmdInsertText);
        QCOMPARE(editor_->drawing().captions.size(), 161);
        QCOMPARE(editor_->state().selected, (Selection{TextObject, 128}));
        QCOMPARE(editor_->selectedItem(), 160);
        editor_->selectItem(160);
        prompter_.yesNo = {true};
        editor_->CommonModth(CmdDelete);
        QVERIFY(!inUse(editor_->records().texts[128]));
        QCOMPARE(editor_->drawing().captions.size(), 160);
    }

    // setTextContent stores line ends as CR LF, turning a lone LF or CR into CR LF. When the
    // edited text is the stored one up to line ends and trailing blanks, nothing is stored and the
    // document stays clean.
    void wordsOfAText_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("after"); // stored text afterwards, NUL for unchanged
        QTest::newRow("new lines become CR LF") << "one"
                                                << "one\ntwo"
                                                << "one\r\ntwo";
        QTest::newRow("untouched CR LF text keeps its bytes") << "a\r\nb   "
                                                              << "a\nb" << QString(QChar(0));
        QTest::newRow("untouched lone LF text keeps its bytes") << "a\nb"
                                                                << "a\nb" << QString(QChar(0));
        QTest::newRow("pasted CR LF and CR") << ""
                                             << "a\r\nb\rc"
                                             << "a\r\nb\r\nc";
    }
    void wordsOfAText() {
        QFETCH(QString, stored);
        QFETCH(QString, edited);
        QFETCH(QString, after);
        Document doc = kivra::test::newDocument();
        doc.texts[1] = textOn(3, "words");
        setFieldText(doc.texts[1].text, stored);
        editor_->document().replace(doc, {});
        setTextContent(editor_->document(), 1, edited);
        // A lone NUL in the after column marks the rows where nothing may change.
        if (after == QString(QChar(0))) {
            QCOMPARE(editor_->records(), doc);
            QVERIFY(!editor_->document().isDirty());
        } else {
            QCOMPARE(storedFieldText(editor_->records().texts[1].text).trimmed(), after);
        }
    }

    // A chosen file name is stored only if every character fits the field's code page and the name
    // is at most 256 characters. "/" + 251 letters + ".jpg" is 1 + 251 + 4 = 256. A refused name
    // gives one message and leaves the document clean.
    void choosersRefuseNamesThatCannotBeStored_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("stored");
        QTest::newRow("plain") << "/pictures/desk.jpg" << true;
        QTest::newRow("Western European letters") << "/bilder/Büro €.jpg" << true;
        QTest::newRow("letters the code page lacks") << "/zdjęcia/biurko.jpg" << false;
        QTest::newRow("256 characters") << "/" + QString(251, 'a') + ".jpg" << true;
        QTest::newRow("257 characters") << "/" + QString(252, 'a') + ".jpg" << false;
    }
    void choosersRefuseNamesThatCannotBeStored() {
        QFETCH(QString, path);
        QFETCH(bool, stored);
        editor_->showPage(3);
        prompter_.openFiles = {path};
        editor_->choosePagePicture();
        // The chooser's title is the part of the first prompt before '|'.
        QCOMPARE(prompter_.asked.value(0).section('|', 0, 0), QString("Choose picture file"));
        QCOMPARE(fieldText(editor_->records().pages[3].picture.file) == path, stored);
        QCOMPARE(prompter_.messages.size(), stored ? 0 : 1);
        QCOMPARE(editor_->document().isDirty(), stored);
    }

    // itemOf maps a stored value to a list index, or -1 when no item matches, and valueOf maps an
    // index back to the value it stores. A value without an item shows nothing, and choosing item
    // 0 then stores valueOf(0).
    void panelLists_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");   // empty: nothing shown
        QTest::addColumn<int>("storedAgain"); // choosing what is shown stores this
        QTest::newRow("placement") << "placement" << 1 << "Fitness & Center" << 1;
        QTest::newRow("placement from a damaged file") << "placement" << 7 << "" << 0;
        QTest::newRow("alignment, centre") << "horizontal" << 1 << "1 - Center " << 1;
        QTest::newRow("vertical, bottom") << "vertical" << 2 << "2 - Bottom Just" << 2;
        QTest::newRow("shadow as files store it") << "shadow" << -1 << "True" << -1;
        // Any nonzero shadow shows as True, and choosing True stores -1.
        QTest::newRow("any other true shadow") << "shadow" << 1 << "True" << -1;
        QTest::newRow("no shadow") << "shadow" << 0 << "False" << 0;
        QTest::newRow("hint") << "hint" << 4 << "AntiAlias" << 4;
        QTest::newRow("hint out of range") << "hint" << 6 << "" << 0;
        QTest::newRow("volume 500") << "volume" << 500 << "50" << 500;
        // Volume items come in steps of 100 and show a tenth of the value; 449 falls to the 400
        // item, shown as "40".
        QTest::newRow("volume between steps") << "volume" << 449 << "40" << 400;
        QTest::newRow("speed 20") << "speed" << 20 << "Medium" << 20;
        QTest::newRow("speed 25: halves to even") << "speed" << 25 << "Medium" << 20;
        // Speed items come in steps of 10, and values halfway between round to even: 25 to 20 and
        // 35 to 40.
        QTest::newRow("speed 35: halves to even") << "speed" << 35 << "Very Slow" << 40;
        QTest::newRow("speed beyond the list") << "speed" << 90 << "" << 0;
        QTest::newRow("flag") << "flag" << 1 << "True" << 1;
    }
    void panelLists() {
        QFETCH(QString, list);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(int, storedAgain);
        const QHash<QString, const PanelChoice*> lists{
            {"placement", &pagePlacementChoice()},    {"horizontal", &horizontalAlignmentChoice()},
            {"vertical", &verticalAlignmentChoice()}, {"shadow", &shadowChoice()},
            {"hint", &renderingHintChoice()},         {"volume", &musicVolumeChoice()},
            {"speed", &transitionSpeedChoice()},      {"flag", &flagChoice()}};
        // lists.value returns nullptr for an unknown key; every row names one of these lists.
        const PanelChoice& choice = *lists.value(list);
        const int item = choice.itemOf(stored);
        QCOMPARE(choice.items.value(item), shown);
        // For -1, items.value gives an empty string, which matches the empty shown column.
        if (item >= 0)
            QCOMPARE(choice.valueOf(item), storedAgain);
        else
            QCOMPARE(choice.valueOf(0), storedAgain);
    }

    // A double click returns true only when it starts writing in a selected text. Elsewhere it
    // opens the chooser for what lies under the point or for the page: an image, the page picture,
    // the user icon on page 0, the background picture on page 8. Every chooser is cancelled, so
    // the document is unchanged.
    void doubleClicks() {
        Document doc = kivra::test::newDocument();
        doc.images[1] = imageOn(3, "photo", {100, 100, 100, 100});
        doc.texts[1] = textOn(3, "words", {300, 300, 100, 100});
        editor_->document().replace(doc, {});
        editor_->showPage(3);
        prompter_.source = {}; // every chooser cancelled
        editor_->selectItem(2);
        QVERIFY(editor_->doubleClickAt({350, 350})); // write in the text
        editor_->selectItem(1);
        QVERIFY(!editor_->doubleClickAt({150, 150}));
        QVERIFY(!editor_->doubleClickAt({600, 500}));
        editor_->showPage(0);
        QVERIFY(!editor_->doubleClickAt({10, 10}));
        editor_->showPage(8);
        QVERIFY(!editor_->doubleClickAt({10, 10}));
        const QStringList titles{"Choose image file", "Choose picture file",
                                 "Choose user icon file", "Choose Background picture file"};
        QStringList asked;
        for (const QString& a : prompter_.asked)
            asked << a.section('|', 0, 0);
        QCOMPARE(asked, titles);
        QCOMPARE(editor_->records(), doc);
    }

private:
    // Members are built in declaration order: none_ must come before context_, which is built from
    // it. The editor, built from context_ and prompter_, comes last.
    ResourceImages none_;
    DrawingContext context_{none_, "/opt/kivra/"};
    ScriptedPrompter prompter_;
    std::optional<Editor> editor_;
};

// QTEST_MAIN creates the application object these editor tests run under and calls each private
// slot between init and cleanup.
QTEST_MAIN(TestEditorObjects)
#include "tst_editor_objects.moc"
