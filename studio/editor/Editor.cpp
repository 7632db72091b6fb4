/*
 * Drives the studio's editing of one document. It holds the undoable document (doc_), the current
 * page, the selection and hover state (state_), an optional drag with its preview, and the last
 * page drawing. Commands and mouse events change the document only through recorded edits, and
 * redraws follow the document's change signals. Questions and messages go through the Prompter.
 * Package and PDF output run on a separate thread over a snapshot of the document; progress and
 * the result are posted back to the editor's thread, and only one output can run at a time.
 */
#include "Editor.h"

#include "Edits.h"
#include "HitTest.h"
#include "ObjectEdits.h"
#include "ShowEdits.h"
#include "TabMapping.h"
#include "studio/core/DefaultDocument.h"
#include "studio/core/JsonResume.h"
#include "studio/core/PdfExport.h"
#include "studio/core/ProjectFile.h"
#include "studio/core/TextFields.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace kivra::studio {

namespace {

const QString kSaveTitle = QStringLiteral("Save KVP Script File");
const QString kSaveAsTitle = QStringLiteral("Save as KVP Script File");
const QString kOpenTitle = QStringLiteral("Open KVP Script File");
const QString kImportTitle = QStringLiteral("Import JSON Resume");
// A filter is a list of pattern pairs separated by "|". The final pair accepts any file.
const QString kPictureFilter =
    QStringLiteral("*.jpg;*.bmp;*.ico;*.png|*.jpg;*.bmp;*.ico;*.png|*.*|*.*");
const QString kImageFilter = QStringLiteral("*.jpg;*.bmp;*.png|*.jpg;*.bmp;*.png|*.*|*.*");

// Only pages 1–7 carry objects and a page picture.
bool isContentPage(int page) {
    return page >= 1 && page <= 7;
}

// Any kind other than ImageObject is named "Text". The name is used in edit captions such as "Move
// Image".
QString kindName(int kind) {
    return kind == ImageObject ? QObject::tr("Image") : QObject::tr("Text");
}

// A single quote is removed from each end on its own. For example, "\"cv.kvs\"" becomes cv.kvs,
// and a quote present at only one end is also removed.
QString strippedQuotes(QString arg) {
    if (arg.endsWith('"'))
        arg.chop(1);
    if (arg.startsWith('"'))
        arg.remove(0, 1);
    return arg;
}

} // namespace

// Position 1 is the start tab and position kTabCount shows page 0. Other positions map through
// pageOfTab, and a negative page gives an empty caption.
QString tabCaption(const Document& doc, int position) {
    if (position == 1)
        return QStringLiteral("Get Started");
    const int page = position == kTabCount ? 0 : pageOfTab(position);
    return page < 0 ? QString() : fieldText(doc.pages[page].name);
}

Editor::Editor(const DrawingContext& context, Prompter& prompter, QObject* parent)
    : QObject(parent), context_(context), prompter_(prompter) {
    connect(&doc_, &EditorDocument::recordsChanged, this, &Editor::refresh);
    // Undo and redo show where they act: the page of the record.
    connect(&doc_, &EditorDocument::aboutToReplay, this, [this](int page) {
        // Only a valid page that is different from the current one causes a switch.
        if (page >= 0 && page < kPageCount && page != state_.currentPage)
            switchPage(page);
    });
}

Editor::~Editor() {
    // The thread reports to this editor; it must be done before it goes.
    if (generation_)
        generation_->join();
}

Document Editor::freshDocument() const {
    Document doc;
    BuildDefaultDocument(doc, context_.applicationFolder);
    return doc;
}

// The default document is installed first, so a command-line path that cannot be opened leaves a
// fresh, unnamed document. The state is reset after the open, and page 0 is shown.
void Editor::start(const QString& commandLine) {
    doc_.replace(freshDocument(), {});
    const QString path = strippedQuotes(commandLine);
    // A name that is no project is refused, never created: the user meant
    // to open something, and a later Save must not write there.
    if (!path.isEmpty())
        openProject(path);
    state_ = {};
    showPage(0);
    emit documentReplaced();
}

// Each command first ends any drag and commits pending input through aboutToAct, then runs. The
// insert command returns early on pages without objects, which also skips the touch and the status
// update below.
void Editor::CommonModth(int cIndex) {
    release(); // a shortcut pressed during a drag: the drag ends first
    emit aboutToAct();
    switch (cIndex) {
    case CmdNew:
        newDocument();
        break;
    case CmdOpen:
        openDocument();
        break;
    case CmdSave:
        save(false);
        break;
    case CmdSaveAs:
        save(true);
        break;
    case CmdInsertImage:
    case CmdInsertText:
        if (state_.currentPage < 1 || state_.currentPage > 7)
            return; // no objects on the first page or the slide show
        insert(cIndex == CmdInsertImage ? ImageObject : TextObject);
        break;
    case CmdDelete:
        DelObject();
        break;
    case CmdMoveToTop:
    case CmdMoveToBottom:
        moveSelection(cIndex == CmdMoveToTop);
        break;
    case CmdGenerate:
    case CmdGenerateSelfRun:
        generate(cIndex == CmdGenerateSelfRun);
        break;
    case CmdGenerateSelfRunWindows:
        generate(true, PlayerSystem::Windows);
        break;
    case CmdExportPdf:
        exportPdf();
        break;
    case CmdImportJson:
        importJsonResume();
        break;
    case CmdSettings:
        editSettings();
        break;
    case CmdPreviousTab:
        stepTab(-1);
        break;
    case CmdNextTab:
        stepTab(+1);
        break;
    default:
        break;
    }
    // Inserting, deleting and reordering count as work to save even when
    // they changed nothing (a full page, a lone object moved).
    if (cIndex >= CmdInsertImage && cIndex <= CmdMoveToBottom)
        doc_.touch();
    // While output is being written, the status keeps showing its progress instead of "Ready".
    emit statusChanged(generation_ ? generatingStatus() : QStringLiteral("Ready"));
}

// The function returns true when the caller may go on. Yes proceeds only if the save actually
// succeeded, so a cancelled file dialog or a failed save stops the caller. No proceeds without
// saving, and Cancel stops.
bool Editor::askToSave(const QString& question, const QString& caption,
                       Prompter::Answer preferred) {
    switch (prompter_.askYesNoCancel(question, caption, preferred)) {
    case Prompter::Answer::Yes:
        return save(false) == SaveResult::Saved;
    case Prompter::Answer::No:
        return true;
    case Prompter::Answer::Cancel:
        break;
    }
    return false;
}

bool Editor::saveBeforeDiscarding(const QString& caption) {
    // A document with no unsaved changes proceeds without asking.
    return !doc_.isDirty() || askToSave(QStringLiteral("Do you want to save the work?"), caption,
                                        Prompter::Answer::Yes);
}

// On a read or parse error, the message is shown and the document stays as it was. On success, the
// records are applied to a copy and installed together with the path, so a later Save writes back
// to the same file.
bool Editor::openProject(const QString& path) {
    auto read = readProjectFile(path);
    if (!read.ok()) {
        prompter_.showMessage(QString::fromStdString(read.error()), kOpenTitle,
                              Prompter::Icon::Exclamation);
        return false;
    }
    Document opened = doc_.document();
    applyProject(opened, read.value());
    doc_.replace(opened, path);
    return true;
}

void Editor::newDocument() {
    if (!saveBeforeDiscarding(QStringLiteral("New File")))
        return;
    doc_.replace(freshDocument(), {});
    // The new document opens on the same page index that was showing.
    showPage(state_.currentPage);
    emit documentReplaced();
}

void Editor::importJsonResume() {
    if (!saveBeforeDiscarding(kImportTitle))
        return;
    const QString path = prompter_.chooseOpenFile(kImportTitle, "*.json|*.json|*.*|*.*");
    if (path.isEmpty())
        return;
    JsonResumeImport imported = importJsonResumeFile(path, freshDocument());
    if (!imported.document) {
        prompter_.showMessage(imported.error, kImportTitle, Prompter::Icon::Exclamation);
        return;
    }
    // A new document that holds work: nothing is saved until the user does.
    doc_.replace(*imported.document, {});
    doc_.touch();
    showPage(1);
    emit documentReplaced();
    // The list of items that did not carry over is shown after the page has switched, in the
    // message's detail.
    if (!imported.report.isEmpty())
        prompter_.showMessage(QStringLiteral("Some of %1 did not come across as it stood.")
                                  .arg(QFileInfo(path).fileName()),
                              kImportTitle, Prompter::Icon::Information,
                              imported.report.join('\n'));
}

void Editor::openDocument() {
    if (!saveBeforeDiscarding(QStringLiteral("Open File")))
        return;
    const QString path = prompter_.chooseOpenFile(kOpenTitle, kProjectFilter);
    if (path.isEmpty() || !openProject(path))
        return;
    showPage(state_.currentPage);
    emit documentReplaced();
}

// The user is asked for a name only for Save As or when the document has no path yet. ".kvs" is
// appended before the existence check, so "cv" becomes "cv.kvs", and the overwrite question
// concerns the file that will actually be written.
Editor::SaveResult Editor::save(bool askForName) {
    QString path = doc_.path();
    if (askForName || path.isEmpty()) {
        path = prompter_.chooseSaveFile(askForName ? kSaveAsTitle : kSaveTitle, kProjectFilter);
        if (path.isEmpty())
            return SaveResult::Cancelled;
        if (!path.endsWith(QStringLiteral(".kvs")))
            path += QStringLiteral(".kvs");
        if (QFileInfo::exists(path) &&
            !prompter_.askYesNo(
                QStringLiteral("This file already exists. Do you want to overwrite it?"),
                kSaveTitle))
            return SaveResult::Cancelled;
    }
    // The file records where each page picture lies, as drawing finds it.
    Document written = doc_.document();
    // Placements are recorded on a copy, so the editor's document is not changed by saving. Only
    // markSaved records the path and clears the changed state.
    recordPlacements(written, context_);
    if (auto status = SaveProject(written, path); !status.ok()) {
        prompter_.showMessage(QStringLiteral("The work was not saved to \"%1\": %2.")
                                  .arg(path, QString::fromStdString(status.error())),
                              kSaveTitle, Prompter::Icon::Critical);
        return SaveResult::Failed;
    }
    doc_.markSaved(path);
    return SaveResult::Saved;
}

bool Editor::confirmClose() {
    emit aboutToAct();
    // Return selects No here. A true result means closing may go ahead.
    return askToSave(QStringLiteral("Please save the work before exit. Exit with save?"),
                     QStringLiteral("Exit Veltrix Ruriz"), Prompter::Answer::No);
}

void Editor::insert(ObjectKind kind) {
    const int slot = insertObject(doc_, kind, state_.currentPage);
    // A slot of 0 leaves the selection as it was.
    if (slot != 0)
        selectObject({kind, slot});
}

// For each kind of selection, the function builds a question, a caption and a change. A confirmed
// change is applied to a copy, and the one affected record is read back and stored as a single
// undoable edit named after the caption. Selections that have nothing to delete return early and
// skip the final switchPage.
void Editor::DelObject() {
    const Document& doc = doc_.document();
    const Selection s = state_.selected;
    const int page = state_.currentPage;
    QString text;
    QString caption;
    std::function<void(Document&)> change;
    switch (s.kind) {
    case PageObject:
        if (!isContentPage(page))
            return;
        text = "Are you sure to reset tab - " + fieldText(doc.pages[page].name) + "?";
        caption = QStringLiteral("Reset Tab");
        change = [page](Document& d) {
            resetPage(d, page);
        };
        break;
    case ImageObject:
    case TextObject:
        if (!holdsObject(doc, s))
            return;
        text = "Are you sure to delete " +
               (s.kind == ImageObject ? fieldText(doc.images[s.number].name)
                                      : fieldText(doc.texts[s.number].name)) +
               "?";
        caption =
            s.kind == ImageObject ? QStringLiteral("Delete Image") : QStringLiteral("Delete Text");
        change = [s](Document& d) {
            deleteObject(d, static_cast<ObjectKind>(s.kind), s.number);
        };
        break;
    case TitlePageObject:
        text = QStringLiteral("Are you sure to delete user icon?");
        caption = QStringLiteral("Delete User Icon");
        change = [](Document& d) {
            d.personal.photoFile.assign("");
        };
        break;
    case SlideShowObject:
        text = QStringLiteral("Are you sure to delete Background picture?");
        caption = QStringLiteral("Delete Background Picture");
        change = [folder = context_.applicationFolder](Document& d) {
            setFieldText(d.settings.backgroundPicture, defaultBackground(folder));
        };
        break;
    default:
        return;
    }
    if (prompter_.askToConfirm(text, caption)) {
        Document changed = doc;
        change(changed);
        // The slide show selection falls through to the settings record, which holds the
        // background picture.
        const RecordRef ref = s.kind == ImageObject       ? RecordRef::image(s.number)
                              : s.kind == TextObject      ? RecordRef::text(s.number)
                              : s.kind == PageObject      ? RecordRef::page(page)
                              : s.kind == TitlePageObject ? RecordRef::personal()
                                                          : RecordRef::settings();
        doc_.edit(ref, readRecord(changed, ref), caption);
    }
    // Whatever the answer, the page is shown with itself selected.
    switchPage(page);
}

// The selection follows the object to wherever the z-order move leaves it.
void Editor::moveSelection(bool toTop) {
    const Selection moved = moveInZOrder(doc_, state_.selected, state_.currentPage, toTop);
    setSelection(moved);
}

void Editor::selectObject(Selection s) {
    state_.selected = s;
    // An image off the page is brought onto it as it is selected, so that
    // its frame, its fields and its record agree. A text keeps its record
    // until it is moved: only its frame is limited.
    if (s.kind == ImageObject && holdsObject(doc_.document(), s)) {
        const FrameRect frame = objectFrame(doc_.document(), s);
        // MoveAdd fits the frame into the page. If fitting changes nothing, no edit is recorded.
        const FrameRect onPage = MoveAdd(frame, pageSize());
        if (onPage != frame) {
            setObjectFrame(doc_, s, onPage, tr("Fit Image Into Page"));
            return; // the edit redraws and reports the selection
        }
    }
    emit selectionChanged();
}

QSize Editor::pageSize() const {
    return QSize(doc_.document().settings.pageWidth, doc_.document().settings.pageHeight);
}

// During a drag, the drag's own frame is used. Otherwise the stored frame is fitted to the page,
// so a text whose record lies off the page still gets an on-page frame.
std::optional<FrameRect> Editor::selectionFrame() const {
    if (drag_)
        return drag_->current;
    if (!holdsObject(doc_.document(), state_.selected))
        return std::nullopt;
    return MoveAdd(objectFrame(doc_.document(), state_.selected), pageSize());
}

// The current selection's handles and body are tested first. Only the left button starts a drag;
// another button over the selection does nothing further. Elsewhere, a hit test either selects an
// object and starts a move (handle −1) or selects the page itself.
void Editor::pressAt(QPointF point, Qt::MouseButton button) {
    if (drag_)
        return; // a second button during a drag changes nothing
    emit aboutToAct();
    if (!isContentPage(state_.currentPage))
        return;
    // The frame keeps its object even where another one lies over it.
    if (const auto frame = selectionFrame()) {
        const int handle = handleAt(*frame, point);
        if (handle >= 0 || frameContains(*frame, point)) {
            if (button == Qt::LeftButton)
                startDrag(handle, *frame, point);
            return;
        }
    }
    const ZOrderEntry hit = SelectByMouse(doc_.document(), state_.currentPage, point);
    if (hit.kind != ImageObject && hit.kind != TextObject) {
        setSelection(pageItself(state_.currentPage));
        return;
    }
    // selectObject may first fit an image onto the page, so the frame used for the drag is read
    // afterwards.
    selectObject({hit.kind, hit.number});
    if (button == Qt::LeftButton)
        if (const auto frame = selectionFrame())
            startDrag(-1, *frame, point);
}

void Editor::startDrag(int handle, const FrameRect& frame, QPointF point) {
    // The fields are the handle, the start frame, the start point and the current frame. The
    // current frame starts equal to the start frame.
    drag_ = Drag{handle, frame, point, frame};
    const Selection s = state_.selected;
    // The page is split around the object once, when the drag begins; every later step paints only
    // the two layers and the object.
    preview_ = DragPreview(layoutPage(doc_.document(), state_.currentPage, context_),
                           ZOrderEntry{s.kind, s.number}, pageSize());
}

void Editor::dragTo(QPointF point) {
    if (!drag_)
        return;
    // The frame is always recomputed from the start frame and start point, so rounding does not
    // accumulate. For example, a start point of (10, 10) and a point of (15.6, 9.4) give a delta
    // of (6, −1).
    const QPoint delta = (point - drag_->startPoint).toPoint();
    const FrameRect next = drag_->handle < 0
                               ? movedFrame(drag_->start, delta, pageSize())
                               : resizedFrame(drag_->handle, drag_->start, delta, pageSize());
    // Steps that leave the frame unchanged emit nothing.
    if (next == drag_->current)
        return;
    drag_->current = next;
    emit frameChanged();
}

void Editor::release() {
    if (!drag_)
        return;
    // The drag is cleared before the edit, so the redraw and selection update that follow read the
    // stored frame. Only a frame that differs from the start frame becomes an edit, named for
    // example "Resize Text".
    const Drag done = *drag_;
    drag_.reset();
    preview_ = {};
    if (done.current != done.start) {
        const QString what =
            (done.handle < 0 ? tr("Move ") : tr("Resize ")) + kindName(state_.selected.kind);
        setObjectFrame(doc_, state_.selected, done.current, what);
    }
    emit frameChanged();
}

// The function returns true only when the point lies in the selected text's frame. A selected
// image opens its file chooser. Elsewhere, the picture chooser for the page runs: the page
// picture, the user icon on page 0, or the background on the slide show page.
bool Editor::doubleClickAt(QPointF point) {
    emit aboutToAct();
    const int page = state_.currentPage;
    if (const auto frame = selectionFrame(); frame && frameContains(*frame, point)) {
        if (state_.selected.kind == TextObject)
            return true;
        chooseImageFile(state_.selected);
        return false;
    }
    if (isContentPage(page))
        choosePagePicture();
    else if (page == 0)
        chooseUserIcon();
    else if (page == kSlideShowPage)
        chooseBackgroundPicture();
    return false;
}

// Each of the four fields is parsed on its own, and a field that cannot be parsed keeps the old
// value. For example, old {5, 5, 100, 40} with the fields "", "20", "abc", "50" gives {5, 20, 100,
// 50}, which is then fitted to the page.
void Editor::EnterLoc(Selection target, const std::array<QString, 4>& fields) {
    if (!holdsObject(doc_.document(), target))
        return;
    const FrameRect old = objectFrame(doc_.document(), target);
    const auto take = [](const QString& text, std::int32_t previous) {
        return parsePosition(text).value_or(previous);
    };
    const FrameRect typed{take(fields[0], old.left), take(fields[1], old.top),
                          take(fields[2], old.width), take(fields[3], old.height)};
    const FrameRect placed = MoveAdd(typed, pageSize());
    if (placed != old)
        setObjectFrame(doc_, target, placed, tr("Place ") + kindName(target.kind));
    else
        emit selectionChanged(); // the fields show the stored values again
}

// A path that does not fit the record's file field is refused with a message and returned as
// empty, so callers treat it the same as a cancelled dialog.
QString Editor::chooseFile(const QString& title, const QString& filter) {
    const QString path = prompter_.chooseOpenFile(title, filter);
    if (path.isEmpty() || fitsFileField(path))
        return path;
    prompter_.showMessage(
        QStringLiteral("\"%1\" cannot be used: a file name may have at most %2 characters, all "
                       "of them Western European (Windows-1252). Move or rename the file.")
            .arg(path)
            .arg(kFileFieldWidth),
        title, Prompter::Icon::Exclamation);
    return {};
}

void Editor::choosePagePicture() {
    emit aboutToAct();
    const int page = state_.currentPage;
    if (!isContentPage(page))
        return;
    const QString path = chooseFile(QStringLiteral("Choose picture file"), kPictureFilter);
    if (!path.isEmpty())
        setPagePicture(doc_, page, path);
}

void Editor::choosePageIcon() {
    emit aboutToAct();
    const int page = state_.currentPage;
    if (!isContentPage(page))
        return;
    const QString path = chooseFile(QStringLiteral("Choose tab icon file"),
                                    QStringLiteral("*.ico;*.png|*.ico;*.png|*.*|*.*"));
    if (!path.isEmpty())
        setPageIcon(doc_, page, path);
}

void Editor::chooseImageFile(Selection target) {
    emit aboutToAct();
    if (target.kind != ImageObject || !holdsObject(doc_.document(), target))
        return;
    const QString path = chooseFile(QStringLiteral("Choose image file"), kImageFilter);
    if (!path.isEmpty())
        setImageFile(doc_, target.number, path);
}

void Editor::chooseUserIcon() {
    emit aboutToAct();
    const QString path = chooseFile(QStringLiteral("Choose user icon file"), kImageFilter);
    if (path.isEmpty())
        return;
    package::PersonalData personal = doc_.document().personal;
    setFieldText(personal.photoFile, path);
    doc_.edit(RecordRef::personal(), personal, tr("Change User Icon"));
}

void Editor::chooseBackgroundColour() {
    emit aboutToAct();
    // The colour is passed as the same 32 bits: stored as a signed value and handed to the chooser
    // as unsigned.
    const auto colour = prompter_.chooseColour(quint32(doc_.document().settings.backgroundColour));
    if (colour)
        editShowSettings(doc_, tr("Background Color"), [&](package::ShowSettings& s) {
            s.backgroundColour = std::int32_t(*colour);
        });
}

void Editor::chooseMusic() {
    emit aboutToAct();
    const QString path =
        chooseFile(QStringLiteral("Choose Background Music"), QStringLiteral("*.mp3|*.mp3"));
    if (!path.isEmpty())
        editShowSettings(doc_, tr("Background Music"),
                         [&](package::ShowSettings& s) { setFieldText(s.musicFile, path); });
}

void Editor::editSettings() {
    const auto chosen = prompter_.editSettings(doc_.document().settings);
    // The settings returned by the dialog replace the whole settings record in one edit.
    if (chosen)
        editShowSettings(doc_, tr("Change Settings"),
                         [&](package::ShowSettings& s) { s = *chosen; });
}

// Only one output can run at a time. A package that is not self-running takes no player. A
// self-running package takes the player for the chosen system, and the Windows player must be
// present.
void Editor::generate(bool selfRunning, PlayerSystem system) {
    if (generation_)
        return; // the menu offers none while one is writing
    const QByteArray player = !selfRunning                      ? QByteArray()
                              : system == PlayerSystem::Windows ? windowsPlayerImage_
                                                                : playerImage_;
    if (system == PlayerSystem::Windows && player.isEmpty()) {
        prompter_.showMessage(tr(kNoWindowsPlayerText), tr("Generate Resume"),
                              Prompter::Icon::Exclamation);
        return;
    }
    const GenerateTarget target = chooseGenerateTarget(selfRunning, prompter_);
    if (target.outcome != GenerateOutcome::Written)
        return;
    // Written from what the pages show now, with the placements drawing
    // finds, exactly as Save records them.
    Document doc = doc_.document();
    recordPlacements(doc, context_);
    writeBeside(target.path, true, tr("pictures"), kPackagePictures,
                [this, doc = std::move(doc), path = target.path, selfRunning,
                 player](const std::function<void(int)>& progress) {
                    return writePackage(
                        doc, path, selfRunning, context_.resources,
                        std::span(reinterpret_cast<const std::uint8_t*>(player.constData()),
                                  std::size_t(player.size())),
                        context_.pictures, progress);
                });
}

void Editor::exportPdf() {
    if (generation_)
        return;
    const GenerateTarget target = choosePdfTarget(prompter_);
    if (target.outcome != GenerateOutcome::Written)
        return;
    Document doc = doc_.document();
    recordPlacements(doc, context_);
    // The total is the cover page plus each page that pdfPages lists.
    const int pages = 1 + int(pdfPages(doc).size());
    writeBeside(
        target.path, false, tr("pages"), pages,
        [doc = std::move(doc), path = target.path](const std::function<void(int)>& progress) {
            // The PDF's total count is dropped because writeBeside already knows the total.
            return writePdf(doc, path, [&progress](int done, int) { progress(done); });
        });
}

void Editor::writeBeside(const QString& path, bool package, const QString& parts, int total,
                         OutputWork write) {
    // The status fields are set on the editor's thread before the thread starts. After that, only
    // the posted callbacks change generatingDone_.
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    generatingPath_ = path;
    generatingParts_ = parts;
    generatingDone_ = 0;
    generatingTotal_ = total;
    emit generationStarted(path);
    generation_ =
        std::make_unique<std::jthread>([this, write = std::move(write), path, package, started] {
            // Progress is posted to the editor's thread as a queued call, so the count and the
            // signals change only there. std::max keeps the shown count from going down.
            const auto progress = [this](int done) {
                QMetaObject::invokeMethod(
                    this,
                    [this, done] {
                        generatingDone_ = std::max(generatingDone_, done);
                        emit statusChanged(generatingStatus());
                        emit generationProgress(generatingDone_);
                    },
                    Qt::QueuedConnection);
            };
            GenerateReport report = write(progress);
            // The result is also posted as a queued call, after write has returned, so
            // finishGeneration runs on the editor's thread once the thread's work is finished.
            QMetaObject::invokeMethod(
                this,
                [this, report = std::move(report), path, package, started] {
                    finishGeneration(report, path, package, started);
                },
                Qt::QueuedConnection);
        });
}

// The status has the form "Writing <path>: 3 of 8 pages".
QString Editor::generatingStatus() const {
    return tr("Writing %1: %2 of %3 %4")
        .arg(QDir::toNativeSeparators(generatingPath_))
        .arg(generatingDone_)
        .arg(generatingTotal_)
        .arg(generatingParts_);
}

void Editor::finishGeneration(const GenerateReport& report, const QString& path, bool package,
                              qint64 started) {
    // The join waits for the thread to finish, and the reset allows the next output to start.
    if (generation_) {
        generation_->join();
        generation_.reset();
    }
    showNotices(report, prompter_);
    const QString shown = QDir::toNativeSeparators(path);
    if (report.written) {
        if (package)
            lastPackage_ = path;
        // Durations under one second are shown in milliseconds, and longer ones in seconds to one
        // decimal place: 850 gives "850 ms" and 2345 gives "2.3 s". Only a written package updates
        // lastPackage_.
        const qint64 took = QDateTime::currentMSecsSinceEpoch() - started;
        emit statusChanged(tr("Written to %1 in %2")
                               .arg(shown, took < 1000 ? tr("%1 ms").arg(took)
                                                       : tr("%1 s").arg(took / 1000.0, 0, 'f', 1)));
    } else {
        emit statusChanged(tr("Not written: %1 (a file that was there is unchanged)").arg(shown));
    }
    emit generationFinished(report.written, path);
}

void Editor::chooseBackgroundPicture() {
    emit aboutToAct();
    const QString path =
        chooseFile(QStringLiteral("Choose Background picture file"), kPictureFilter);
    if (path.isEmpty())
        return;
    package::ShowSettings settings = doc_.document().settings;
    setFieldText(settings.backgroundPicture, path);
    doc_.edit(RecordRef::settings(), settings, tr("Choose Background Picture"));
}

void Editor::stepTab(int delta) {
    // The page is mapped to its tab position, stepped one tab in the given direction, and mapped
    // back to a page.
    const int position = GetTabIndex(state_.currentPage);
    showPage(pageOfTab(delta < 0 ? previousTab(position) : nextTab(position)));
}

void Editor::showPage(int page) {
    // An out-of-range page is ignored. Otherwise any drag is ended and pending input committed
    // before the switch.
    if (page < 0 || page >= kPageCount)
        return;
    release();
    emit aboutToAct();
    switchPage(page);
}

// Any switch, even to the same page, clears the hover state and selects the page itself.
// pageChanged is emitted only for a different page, but selectionChanged is always emitted.
void Editor::switchPage(int page) {
    const bool changed = page != state_.currentPage;
    state_.currentPage = page;
    state_.hovered = 0;
    state_.selected = pageItself(page);
    redraw();
    if (changed)
        emit pageChanged(page);
    emit selectionChanged();
}

// Returns 0 when the page itself is selected. Otherwise it returns the object's position in the
// last drawing's list, or −1 when the object is not among the listed entries.
int Editor::selectedItem() const {
    const Selection s = state_.selected;
    if (!s.isObject())
        return 0;
    for (int i = 1; i < drawing_.captions.size() && i < kZOrderSize; ++i)
        if (drawing_.zorder[i].kind == s.kind && drawing_.zorder[i].number == s.number)
            return i;
    return -1;
}

// Entry 0 is the page itself. Indexes outside the drawn list, or beyond kZOrderSize, are ignored.
void Editor::selectItem(int index) {
    emit aboutToAct(); // may store a field and so redraw the list
    if (index < 0 || index >= drawing_.captions.size() || index >= kZOrderSize)
        return;
    const ZOrderEntry entry = drawing_.zorder[index];
    if (index == 0)
        setSelection(pageItself(state_.currentPage));
    else
        selectObject({entry.kind, entry.number});
}

// Unlike pressAt, this neither favours the current frame nor starts a drag.
void Editor::selectAt(QPointF point) {
    emit aboutToAct();
    const ZOrderEntry hit = SelectByMouse(doc_.document(), state_.currentPage, point);
    if (hit.kind == ImageObject || hit.kind == TextObject)
        selectObject({hit.kind, hit.number});
    else
        setSelection(pageItself(state_.currentPage));
}

// Hovering only matters on page 0. The page is redrawn only when the icon under the point changes.
void Editor::hoverAt(QPointF point) {
    if (state_.currentPage != 0)
        return;
    const int icon = hoveredIcon(drawing_.circle, point);
    if (icon == state_.hovered)
        return;
    state_.hovered = icon;
    redraw();
}

void Editor::clickOnFirstPage() {
    // The hovered icon's number is used as the page to show.
    if (state_.currentPage == 0 && state_.hovered != 0)
        showPage(state_.hovered);
}

void Editor::setSelection(Selection s) {
    state_.selected = s;
    emit selectionChanged();
}

void Editor::refresh() {
    redraw();
    // An object that is gone (undone, deleted, elsewhere) leaves the page
    // itself selected. One beyond the list a page can show stays selected.
    const Selection s = state_.selected;
    const Document& doc = doc_.document();
    // A non-object selection always stays. Any object kind other than an image is looked up among
    // the texts.
    const bool stays =
        !s.isObject() || (s.kind == ImageObject ? doc.images[s.number].page == state_.currentPage
                                                : doc.texts[s.number].page == state_.currentPage);
    if (!stays)
        state_.selected = pageItself(state_.currentPage);
    emit selectionChanged();
}

void Editor::redraw() {
    // renderPage also fills drawing_, which the hover and list selection code read until the next
    // redraw.
    canvas_ = renderPage(doc_.document(), state_.currentPage, context_, state_.hovered, &drawing_);
    emit redrawn();
}

} // namespace kivra::studio
