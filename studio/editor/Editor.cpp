#include "Editor.h"

#include "Edits.h"
#include "HitTest.h"
#include "TabMapping.h"
#include "studio/core/DefaultDocument.h"
#include "studio/core/ProjectFile.h"
#include "studio/core/TextFields.h"

#include <QFileInfo>

namespace kivra::studio {

namespace {

const QString kSaveTitle = QStringLiteral("Save KVP Script File");
const QString kSaveAsTitle = QStringLiteral("Save as KVP Script File");
const QString kOpenTitle = QStringLiteral("Open KVP Script File");

QString strippedQuotes(QString arg) {
    if (arg.endsWith('"'))
        arg.chop(1);
    if (arg.startsWith('"'))
        arg.remove(0, 1);
    return arg;
}

} // namespace

QString tabCaption(const Document& doc, int position) {
    if (position == 1)
        return QStringLiteral("Get Started");
    const int page = position == kTabCount ? 0 : pageOfTab(position);
    return page < 0 ? QString() : fieldText(doc.pages[page].name);
}

Editor::Editor(const DrawingContext& context, Prompter& prompter, QObject* parent)
    : QObject(parent), context_(context), prompter_(prompter) {
    connect(&doc_, &EditorDocument::recordChanged, this, &Editor::refresh);
    // Undo and redo show where they act: the page of the record.
    connect(&doc_, &EditorDocument::aboutToReplay, this, [this](RecordRef, int page) {
        if (page >= 0 && page < kPageCount && page != state_.currentPage)
            switchPage(page);
    });
}

Document Editor::freshDocument() const {
    Document doc;
    BuildDefaultDocument(doc, context_.applicationFolder);
    return doc;
}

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

void Editor::CommonModth(int cIndex) {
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
    emit statusChanged(QStringLiteral("Ready"));
}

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
    return !doc_.isDirty() || askToSave(QStringLiteral("Do you want to save the work?"), caption,
                                        Prompter::Answer::Yes);
}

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
    showPage(state_.currentPage);
    emit documentReplaced();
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
    return askToSave(QStringLiteral("Please save the work before exit. Exit with save?"),
                     QStringLiteral("Exit Veltrix Ruriz"), Prompter::Answer::No);
}

void Editor::insert(ObjectKind kind) {
    const int slot = insertObject(doc_, kind, state_.currentPage);
    if (slot != 0)
        setSelection({kind, slot});
}

void Editor::stepTab(int delta) {
    const int position = GetTabIndex(state_.currentPage);
    showPage(pageOfTab(delta < 0 ? previousTab(position) : nextTab(position)));
}

void Editor::showPage(int page) {
    if (page < 0 || page >= kPageCount)
        return;
    emit aboutToAct();
    switchPage(page);
}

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

int Editor::selectedItem() const {
    const Selection s = state_.selected;
    if (!s.isObject())
        return 0;
    for (int i = 1; i < drawing_.captions.size() && i < kZOrderSize; ++i)
        if (drawing_.zorder[i].kind == s.kind && drawing_.zorder[i].number == s.number)
            return i;
    return -1;
}

void Editor::selectItem(int index) {
    emit aboutToAct(); // may store a field and so redraw the list
    if (index < 0 || index >= drawing_.captions.size() || index >= kZOrderSize)
        return;
    const ZOrderEntry entry = drawing_.zorder[index];
    setSelection(index == 0 ? pageItself(state_.currentPage) : Selection{entry.kind, entry.number});
}

void Editor::selectAt(QPointF point) {
    emit aboutToAct();
    const ZOrderEntry hit = SelectByMouse(doc_.document(), state_.currentPage, point);
    setSelection(hit.kind == ImageObject || hit.kind == TextObject
                     ? Selection{hit.kind, hit.number}
                     : pageItself(state_.currentPage));
}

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
    const bool stays =
        !s.isObject() || (s.kind == ImageObject ? doc.images[s.number].page == state_.currentPage
                                                : doc.texts[s.number].page == state_.currentPage);
    if (!stays)
        state_.selected = pageItself(state_.currentPage);
    emit selectionChanged();
}

void Editor::redraw() {
    canvas_ = renderPage(doc_.document(), state_.currentPage, context_, state_.hovered, &drawing_);
    emit redrawn();
}

} // namespace kivra::studio
