#pragma once

#include "DragPreview.h"
#include "EditorDocument.h"
#include "EditorState.h"
#include "FrameGeometry.h"
#include "studio/core/Generate.h"
#include "studio/core/PageRenderer.h"
#include "studio/core/Prompter.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <array>
#include <memory>
#include <optional>
#include <thread>

namespace kivra::studio {

// Command codes: the index of each command's toolbar button.
enum CommandCode : int {
    CmdNew = 2,
    CmdOpen = 3,
    CmdSave = 4,
    CmdSaveAs = 5,
    CmdInsertImage = 6,
    CmdInsertText = 7,
    CmdDelete = 8,
    CmdMoveToTop = 10,
    CmdMoveToBottom = 11,
    CmdPreviousTab = 12,
    CmdNextTab = 13,
    CmdGenerate = 15,
    CmdGenerateSelfRun = 16,
    CmdSettings = 17,
    // Beyond the package: a PDF of the résumé, and a document from JSON Resume.
    CmdExportPdf = 30,
    CmdImportJson = 31,
    // A self-running résumé whose player is a Windows program.
    CmdGenerateSelfRunWindows = 32,
};

inline constexpr const char* kProjectFilter = "*.kvs|*.kvs|*.*|*.*";

// The studio's editing session without its window: the document, where the
// editor stands in it, the current page drawn, and every command of the
// toolbar and menus. The window shows what it holds and forwards the
// user's actions; questions go through the Prompter.
class Editor : public QObject {
    Q_OBJECT

public:
    // `context` and `prompter` outlive the editor. New documents get the
    // default background below the context's application folder.
    Editor(const DrawingContext& context, Prompter& prompter, QObject* parent = nullptr);
    // Waits for a generation still writing.
    ~Editor() override;

    // The player programs a self-running résumé starts with; the Windows
    // one is empty where this build has none.
    void setPlayerImage(const QByteArray& image) { playerImage_ = image; }
    void setWindowsPlayerImage(const QByteArray& image) { windowsPlayerImage_ = image; }

    EditorDocument& document() { return doc_; }
    const Document& records() const { return doc_.document(); }
    const EditorState& state() const { return state_; }

    // The current page as last drawn, and what drawing it listed.
    const QImage& canvas() const { return canvas_; }
    const PageDrawing& drawing() const { return drawing_; }
    // The property-list item of the selection, or -1 when it lists none.
    int selectedItem() const;

    // Starts on a new document, then opens the project named on the
    // command line (quotes around it removed), if any. A path that names no
    // project is refused with a message and the new document stays.
    void start(const QString& commandLine);

    // Runs the command of toolbar button / menu code `cIndex`.
    void CommonModth(int cIndex);

    // The question asked before the window closes; true when it may close.
    // It stays open on Cancel, and when the save asked for does not happen.
    bool confirmClose();

    // Shows page `page` (0–8) with the page itself selected.
    void showPage(int page);
    // Selects property-list item `index` of the current page.
    void selectItem(int index);
    // Selects what lies under `point` on the current page (texts over
    // images, then the page itself).
    void selectAt(QPointF point);
    // The mouse moved to `point` on the first page: the icon under it
    // becomes the hovered one, which changes the caption.
    void hoverAt(QPointF point);
    // A click on the first page: the hovered icon's page is shown.
    void clickOnFirstPage();

    // The selection frame: the selected object's rectangle limited to the
    // page, or the frame being dragged; nothing while a page is selected.
    std::optional<FrameRect> selectionFrame() const;

    // A mouse button pressed at `point` on the current page. On a content
    // page the left button on a handle starts resizing the selected object,
    // on its frame moving it, and anywhere else selects what lies there and
    // starts moving it; other buttons only select (the frame keeps its
    // object). The first page and the slide show select nothing.
    void pressAt(QPointF point, Qt::MouseButton button);
    // The mouse moved to `point` while a button is down.
    void dragTo(QPointF point);
    // Ends a move or resize, whichever button was released or however the
    // mouse was lost: the object's new rectangle is stored as one step.
    void release();
    bool isDragging() const { return drag_.has_value(); }
    // The page in layers while an object is dragged; invalid otherwise.
    const DragPreview& dragPreview() const { return preview_; }

    // A double-click at `point`. True when it asks to write in the selected
    // text in place (on its frame); otherwise it opens the chooser of what
    // was clicked: an image's file, the page picture, the photo on the first
    // page, the backdrop on the slide show.
    bool doubleClickAt(QPointF point);

    // Places object `target` at the position and size typed into the four
    // fields (left, top, width, height), limited to the page like a drag.
    // A field that holds no whole number keeps the object's value.
    void EnterLoc(Selection target, const std::array<QString, 4>& fields);

    // The choosers of the property panel; a cancelled one changes nothing.
    void choosePagePicture();
    void choosePageIcon();
    void chooseImageFile(Selection target);
    void chooseUserIcon();
    void chooseBackgroundPicture();
    void chooseBackgroundColour();
    void chooseMusic();

    // Generation (and a PDF export) runs beside the window: the target is
    // asked for here, the file is written on a thread of its own from a copy
    // of the document, and the outcome is told on the event loop (messages,
    // the status text, generationFinished). One at a time.
    bool isGenerating() const { return generation_ != nullptr; }
    // The package or self-running résumé last written, for presenting it.
    const QString& lastPackage() const { return lastPackage_; }

    // Save outcomes: cancelled and failed leave the document, the flag and
    // the path as they were.
    enum class SaveResult { Saved, Cancelled, Failed };
    SaveResult save(bool askForName);

signals:
    // Before any command, page switch, selection or close question: the
    // window stores the field being typed in, so that it counts.
    void aboutToAct();
    // The current page was drawn anew (canvas(), drawing()).
    void redrawn();
    // The selection changed (state().selected, selectedItem()).
    void selectionChanged();
    // The current page changed.
    void pageChanged(int page);
    // A different document was opened or started, its current page already
    // drawn: page size and page names may all be new.
    void documentReplaced();
    void statusChanged(const QString& text);
    // The selection frame moved or changed size during a drag; the page
    // itself is drawn again when the drag ends.
    void frameChanged();
    // A generation or export began, progressed (pictures or pages done),
    // or ended (written or not).
    void generationStarted(const QString& path);
    void generationProgress(int done);
    void generationFinished(bool written, const QString& path);

private:
    void newDocument();
    void openDocument();
    // A new, unsaved document made from a JSON Resume file the user chooses.
    void importJsonResume();
    // Asks `question`; true when the work may go: saved after Yes, or No.
    bool askToSave(const QString& question, const QString& caption, Prompter::Answer preferred);
    bool saveBeforeDiscarding(const QString& caption);
    // Replaces the document with the project at `path`; says why it cannot.
    bool openProject(const QString& path);
    void insert(ObjectKind kind);
    void DelObject();
    void moveSelection(bool toTop);
    // Selects `s` as the user chose it; an image lying off the page is
    // brought onto it.
    void selectObject(Selection s);
    void startDrag(int handle, const FrameRect& frame, QPointF point);
    // A file the user chose, or empty when cancelled or when its name cannot
    // be stored (said in a message).
    QString chooseFile(const QString& title, const QString& filter);
    QSize pageSize() const;
    void editSettings();
    void generate(bool selfRunning, PlayerSystem system = PlayerSystem::Linux);
    void exportPdf();
    // Runs `write` on the output thread for `path`, whose progress counts
    // `parts` (of `total`); a package written becomes the one to present.
    using OutputWork = std::function<GenerateReport(const std::function<void(int done)>& progress)>;
    void writeBeside(const QString& path, bool package, const QString& parts, int total,
                     OutputWork write);
    QString generatingStatus() const;
    void finishGeneration(const GenerateReport& report, const QString& path, bool package,
                          qint64 started);
    void stepTab(int delta);
    void refresh();                 // RefreshTab: redraw, keep the selection
    void redraw();                  // the current page into canvas_ and drawing_
    void setSelection(Selection s); // and tell
    void switchPage(int page);      // without storing pending input first
    Document freshDocument() const;

    const DrawingContext& context_;
    Prompter& prompter_;
    EditorDocument doc_;
    EditorState state_;
    QImage canvas_;
    PageDrawing drawing_;

    struct Drag {
        int handle = -1; // 0–7 resizing, -1 moving
        FrameRect start;
        QPointF startPoint;
        FrameRect current;
    };
    std::optional<Drag> drag_;
    DragPreview preview_;

    QByteArray playerImage_;
    QByteArray windowsPlayerImage_;
    std::unique_ptr<std::jthread> generation_;
    QString lastPackage_;
    QString generatingPath_;
    QString generatingParts_; // "pictures", "pages"
    int generatingDone_ = 0;
    int generatingTotal_ = 0;
};

// The caption of tab `position` (1–9): "Get Started", then the trimmed
// names of pages 7 down to 1, and last the name of page 0 (which every
// document calls "Slide Show").
QString tabCaption(const Document& doc, int position);

} // namespace kivra::studio
