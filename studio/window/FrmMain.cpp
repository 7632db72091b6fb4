/*
 * Builds the studio's main window around an Editor and hands every menu and toolbar command to it
 * as an integer code. Each action made by command() is stored by code and, when triggered, goes
 * through run(), which lets only one command run at a time and keeps the window from closing
 * meanwhile. Editor signals flow back to the window: they drive the status text, refresh tab
 * captions when pages change, and switch the generation actions and Present on and off. Before
 * undo or redo, pending typing in the property panel and the in-place text editor is stored so
 * that it becomes a step first.
 */
#include "FrmMain.h"

#include "InPlaceTextEditor.h"
#include "PageCanvas.h"
#include "PageFrame.h"
#include "PropertyPanel.h"
#include "ToolbarIcons.h"
#include "kivra/Version.h"
#include "platform/AboutDialog.h"
#include "platform/ProjectLinks.h"
#include "studio/editor/Editor.h"
#include "studio/editor/WindowLayout.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <QUrl>

namespace kivra::studio {

// panel_ and frame_ are created without a parent and become children of the central widget when
// the row layout adopts them; the three labels are adopted by the status bar the same way.
FrmMain::FrmMain(Editor& editor, const DrawingContext& context, QWidget* parent)
    : QMainWindow(parent), editor_(editor), context_(context),
      panel_(new PropertyPanel(editor, context)), frame_(new PageFrame(editor)),
      status_(new QLabel("Ready")), time_(new QLabel), date_(new QLabel) {
    setObjectName("FrmMain");
    setWindowTitle("Kivra Ruriz");

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(panel_);
    // Only the page frame has a stretch factor, so extra window width goes to the page and the
    // property column keeps its own width.
    row->addWidget(frame_, 1);
    setCentralWidget(central);

    status_->setObjectName("StatusPanel1");
    statusBar()->setObjectName("StatusBar1");
    // The status text stretches over the free space, while the permanent clock and date labels
    // stay at the right end.
    statusBar()->addWidget(status_, 1);
    statusBar()->addPermanentWidget(time_);
    statusBar()->addPermanentWidget(date_);
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &FrmMain::updateClock);
    // The timer fires every 10,000 ms, so the shown minute can lag the real one by up to ten
    // seconds.
    clock->start(10'000);
    // Fills the labels at once; otherwise they would stay blank until the first timeout, ten
    // seconds later.
    updateClock();

    buildMenusAndToolbar();

    // What was typed counts before anything else happens.
    connect(&editor_, &Editor::aboutToAct, panel_, &PropertyPanel::commitPending);
    // Whatever text the Editor reports replaces the left status label as it is.
    connect(&editor_, &Editor::statusChanged, status_, &QLabel::setText);
    connect(&editor_.document(), &EditorDocument::recordsChanged, this,
            [this](const QList<RecordRef>& refs) {
                // Only a change that touches at least one page record renders the tab captions
                // again; changes to other record kinds leave the tabs alone.
                if (std::any_of(refs.begin(), refs.end(),
                                [](RecordRef r) { return r.kind == RecordRef::Page; }))
                    frame_->updateTabCaptions();
            });

    // Tab goes from the page to the property list and down the panel's fields.
    QWidget* previous = frame_->canvas();
    // Chains each widget to the one before it, starting from the canvas, so Tab walks canvas →
    // first panel widget → second, and so on, in the order tabOrder() returns.
    for (QWidget* next : panel_->tabOrder()) {
        setTabOrder(previous, next);
        previous = next;
    }
    // The window opens with keyboard focus on the page, not in the property panel.
    frame_->canvas()->setFocus();
}

QSize FrmMain::sizeHint() const {
    // Width is the tool column, an 800-pixel page, a scroll bar and 24 more pixels. Height is 600
    // + 200 = 800.
    return {kToolColumnWidth + 800 + kScrollBarThickness + 24, 600 + 200};
}

QAction* FrmMain::command(int code, const QString& text, const QKeySequence& key,
                          const QString& tip) {
    auto* action = new QAction(text, this);
    action->setShortcut(key);
    // Only commands given a tip get a tooltip and a toolbar icon. Save as, the Windows self-run,
    // PDF export and JSON import have none, and none of them is on the toolbar.
    if (!tip.isEmpty()) {
        action->setToolTip(tip);
        action->setIcon(toolbarIcon(code));
    }
    // The lambda captures the code by value, so each action always runs the command it was made
    // for.
    connect(action, &QAction::triggered, this, [this, code] { run(code); });
    // QMap::insert replaces an earlier entry, so if a code is registered twice, commandAction()
    // returns only the later action.
    actions_.insert(code, action);
    return action;
}

void FrmMain::buildMenusAndToolbar() {
    QAction* newFile = command(CmdNew, "&New", QKeySequence("Ctrl+N"), "new file");
    QAction* open = command(CmdOpen, "&Open...", QKeySequence("Ctrl+O"), "open file");
    QAction* save = command(CmdSave, "&Save", QKeySequence("Ctrl+S"), "save file");
    QAction* saveAs = command(CmdSaveAs, "Save &as...");
    QAction* image =
        command(CmdInsertImage, "Insert &Image", QKeySequence("Ctrl+I"), "insert image");
    QAction* text = command(CmdInsertText, "Insert &Text", QKeySequence("Ctrl+T"), "insert text");
    QAction* remove = command(CmdDelete, "&Delete Selected Object", QKeySequence(Qt::Key_Delete),
                              "delete selected object");
    QAction* top = command(CmdMoveToTop, "Move To &Top", {}, "move to top");
    QAction* bottom = command(CmdMoveToBottom, "Move To &Bottom", {}, "move to bottom");
    QAction* previous =
        command(CmdPreviousTab, "&Previous Tab", QKeySequence(Qt::Key_F4), "previous tab");
    QAction* next = command(CmdNextTab, "&Next Tab", QKeySequence(Qt::Key_F3), "next tab");
    QAction* generate =
        command(CmdGenerate, "&Generate KVP File", QKeySequence(Qt::Key_F5), "Generate KVP File");
    QAction* selfRun = command(CmdGenerateSelfRun, "Generate &Selfrun Resume File",
                               QKeySequence(Qt::Key_F6), "Generate Selfrun Resume");
    QAction* selfRunWindows =
        command(CmdGenerateSelfRunWindows, "Generate Selfrun Resume for &Windows...");
    QAction* pdf = command(CmdExportPdf, "Export &PDF...");
    QAction* importJson = command(CmdImportJson, "&Import JSON Resume...");
    QAction* settings = command(CmdSettings, "Setting", {}, "setting");
    // One generation at a time; the window stays usable meanwhile.
    present_ = new QAction("P&resent", this);
    present_->setObjectName("Present");
    present_->setEnabled(false);
    connect(present_, &QAction::triggered, this, &FrmMain::present);
    connect(&editor_, &Editor::generationStarted, this,
            [this, generate, selfRun, selfRunWindows, pdf] {
                // Present is switched off along with the four generation actions, so a package
                // still being written cannot be opened in the viewer.
                for (QAction* a : {generate, selfRun, selfRunWindows, pdf, present_})
                    a->setEnabled(false);
            });
    connect(&editor_, &Editor::generationFinished, this,
            [this, generate, selfRun, selfRunWindows, pdf] {
                for (QAction* a : {generate, selfRun, selfRunWindows, pdf})
                    a->setEnabled(true);
                // After a generation, Present is enabled only if the Editor reports a package
                // path. An empty path keeps it off.
                present_->setEnabled(!editor_.lastPackage().isEmpty());
            });

    auto* exit = new QAction("&Exit", this);
    exit->setShortcut(QKeySequence("Ctrl+F4"));
    // Exit goes through close(), so it gets the same busy check and Editor confirmation in
    // closeEvent as the window's close button.
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QUndoStack& history = editor_.document().undoStack();
    auto* undo = new QAction("&Undo", this);
    undo->setShortcut(QKeySequence::Undo);
    // Both actions start disabled and are then switched only by the stack's canUndoChanged and
    // canRedoChanged signals.
    undo->setEnabled(false);
    auto* redo = new QAction("&Redo", this);
    redo->setShortcuts({QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")});
    redo->setEnabled(false);
    // What is being typed (in a field or in place) is a step of its own,
    // stored before undo or redo move through the steps.
    connect(undo, &QAction::triggered, this, [this, &history] {
        storePendingInput();
        history.undo();
    });
    connect(redo, &QAction::triggered, this, [this, &history] {
        storePendingInput();
        history.redo();
    });
    // The stack's signals carry the new state directly into setEnabled, so the menu entries follow
    // the history without polling.
    connect(&history, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(&history, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);

    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("MainFile");
    file->addActions({newFile, open, importJson});
    file->addSeparator();
    // Present sits with the generation commands it depends on, after the three Generate entries.
    file->addActions({generate, selfRun, selfRunWindows, present_});
    file->addAction(pdf);
    file->addSeparator();
    file->addActions({save, saveAs});
    file->addSeparator();
    file->addAction(exit);

    QMenu* edit = menuBar()->addMenu("&Edit");
    // A right click on a page's objects brings up the same menu.
    connect(frame_->canvas(), &PageCanvas::contextMenuRequested, edit,
            [edit](const QPoint& at) { edit->popup(at); });
    edit->setObjectName("MainEdit");
    edit->addActions({undo, redo});
    edit->addSeparator();
    edit->addActions({image, text, remove});
    edit->addSeparator();
    edit->addActions({previous, next, top, bottom});
    edit->addSeparator();
    edit->addAction(settings);

    QMenu* about = menuBar()->addMenu("&About");
    about->setObjectName("MainAbout");
    QAction* help = about->addAction("&Help");
    help->setShortcut(QKeySequence(Qt::Key_F1));
    connect(help, &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(platform::kHelpPage)); });
    QAction* home = about->addAction("&Visit Homepage");
    connect(home, &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(platform::kHomePage)); });
    about->addSeparator();
    connect(about->addAction("&About"), &QAction::triggered, this, [this] {
        // The default photo is scaled to fit within 96 × 96 with its aspect ratio kept. A 200 ×
        // 100 image becomes 96 × 48.
        const QImage picture = context_.resources.image(ResourceImages::kDefaultPhoto);
        auto* dialog =
            new platform::AboutDialog("About Kivra Ruriz", aboutText(),
                                      QPixmap::fromImage(picture.scaled(96, 96, Qt::KeepAspectRatio,
                                                                        Qt::SmoothTransformation)),
                                      this);
        // The dialog is created anew on each click and deletes itself on close, so repeated About
        // clicks do not pile up hidden dialogs.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open(); // modal, and nothing waits for it
    });

    // Buttons in code order, a separator where codes 1, 5, 9 and 14 stand.
    QToolBar* bar = addToolBar("Toolbar1");
    bar->setObjectName("Toolbar1");
    bar->setMovable(false);
    bar->setIconSize({24, 24});
    // The bar starts with a separator, so the first group stands apart from the bar's edge as the
    // other groups do from each other.
    bar->addSeparator();
    bar->addActions({newFile, open, save});
    bar->addSeparator();
    bar->addActions({image, text, remove});
    bar->addSeparator();
    bar->addActions({top, bottom, previous, next});
    bar->addSeparator();
    bar->addActions({generate, selfRun, settings});
}

// Every menu, toolbar and shortcut command made by command() arrives here with its code.
void FrmMain::run(int code) {
    // A command's dialogs are modal, but a shortcut may still arrive while
    // one is being set up; one command at a time.
    if (busy_)
        return;
    // A command that arrives while busy_ is set is dropped, not queued, so a repeated shortcut is
    // lost rather than run later.
    busy_ = true;
    editor_.CommonModth(code);
    busy_ = false;
}

void FrmMain::closeEvent(QCloseEvent* event) {
    // busy_ is tested first. While a command runs, close is refused without asking the Editor, so
    // confirmClose() is never called in the middle of a command.
    if (busy_ || !editor_.confirmClose()) {
        event->ignore();
        return;
    }
    event->accept();
}

void FrmMain::storePendingInput() {
    // Commits the property panel's pending field first and then the canvas's in-place text editor,
    // so each becomes an undo step before the stack moves.
    panel_->commitPending();
    frame_->canvas()->textEditor()->commit();
}

QString FrmMain::aboutText() {
    // With major 2, minor 0 and revision 5 this reads "Kivra Ruriz \nVersion: 2.0.5\n" followed by
    // the legal notice.
    return QString("Kivra Ruriz \nVersion: %1.%2.%3\n%4")
        .arg(kVersionMajor)
        .arg(kVersionMinor)
        .arg(kVersionRevision)
        .arg(platform::kLegalNotice);
}

QString FrmMain::viewerProgram() {
    // Installed beside the studio, or in the build tree's own folder.
    const QString here = QCoreApplication::applicationDirPath();
    // Checks the folder of the running executable first, then the sibling presenter folder. The
    // first executable found wins, and canonicalFilePath() resolves the "..".
    for (const QString& candidate : {here + "/kivra-view", here + "/../presenter/kivra-view"})
        if (QFileInfo(candidate).isExecutable())
            return QFileInfo(candidate).canonicalFilePath();
    // Falls back to a PATH search, which returns an empty string when nothing is found. present()
    // treats that as a failure.
    return QStandardPaths::findExecutable("kivra-view");
}

void FrmMain::present() {
    const QString package = editor_.lastPackage();
    const QString viewer = viewerProgram();
    // With no package written there is nothing to show, and it returns silently without a warning.
    if (package.isEmpty())
        return;
    // The viewer is started as a detached process, so the studio neither waits for it nor closes
    // it. A missing viewer and a failed start both lead to the same warning, which names the
    // package.
    if (viewer.isEmpty() || !QProcess::startDetached(viewer, {package})) {
        QMessageBox::warning(this, "Present",
                             "The viewer (kivra-view) could not be started to show " +
                                 QDir::toNativeSeparators(package) + ".");
    }
}

void FrmMain::updateClock() {
    const QDateTime now = QDateTime::currentDateTime();
    // "HH:mm" gives a 24-hour time with leading zeros, such as 09:05. The date uses the user's
    // locale in its short form.
    time_->setText(now.toString("HH:mm"));
    date_->setText(QLocale().toString(now.date(), QLocale::ShortFormat));
}

} // namespace kivra::studio
