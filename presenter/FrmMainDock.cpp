/*
 * Connects the dock window to the shared DockBehaviour. The constructor gives the behaviour this
 * window as its DockWindows, through which it gets a cleared canvas, commits, waits for windows to
 * reach the screen, starts and stops the leave timer and reads the pointer. Mouse moves, left
 * releases and the leave timer go straight to the behaviour.
 */
#include "FrmMainDock.h"

#include "OnScreen.h"
#include "core/ImageTable.h"

#include <QCursor>
#include <QMouseEvent>
#include <cstdio>

namespace kivra::presenter {

frmMain::frmMain(QWidget* backdrop, const QRect& screen, const ViewerLayout& layout,
                 const ImageTable& images, DockTitles titles, Callbacks callbacks, Clock* clock)
    : LayeredWindow(backdrop), callbacks_(std::move(callbacks)),
      ownClock_(clock ? nullptr : std::make_unique<EventLoopClock>()),
      clock_(clock ? *clock : *ownClock_) {
    setMouseTracking(true);
    IniForm(screen);
    CreateGraphic();
    leaveTimer_.setInterval(kLeaveCheckMs);
    connect(&leaveTimer_, &QTimer::timeout, this, [this] { leaveCheck(); });

    DockBehaviour::Callbacks shared;
    shared.showPage = callbacks_.showPage;
    shared.runSlideShow = callbacks_.runSlideShow;
    shared.playSelectSound = callbacks_.playSelectSound;
    shared.isEnding = callbacks_.isEnding;
    shared.isShowRunning = callbacks_.isShowRunning;
    // The program's cover callback returns a window. It is wrapped so that the behaviour gets a
    // Task that waits until that window is on screen, and it stays unset when the program gives
    // none.
    if (callbacks_.coverMenuScene)
        shared.coverMenuScene = [this](int item) {
            return coverMenuScene(item);
        };
    shared.menuSceneShown = callbacks_.menuSceneShown;
    DockWindows& windows = *this;
    behaviour_ = std::make_unique<DockBehaviour>(windows, layout, images, std::move(titles),
                                                 std::move(shared), clock_);
}

frmMain::~frmMain() = default;

Picture& frmMain::clearedCanvas() {
    RestoreGDIPlus();
    return canvas();
}

Task frmMain::untilDockShown() {
    co_await untilOnScreen(clock_, *this);
}

Task frmMain::untilBackdropShown() {
    if (parentWidget())
        co_await untilOnScreen(clock_, *parentWidget());
}

// A null cover leaves nothing to wait for, and the task ends at once.
Task frmMain::coverMenuScene(int item) {
    if (QWidget* cover = callbacks_.coverMenuScene(item))
        co_await untilOnScreen(clock_, *cover);
}

void frmMain::watchPointer(bool watch) {
    if (watch)
        leaveTimer_.start();
    else
        leaveTimer_.stop();
}

void frmMain::flownOut() {
    // For the start-up benchmark: changes nothing on screen.
    if (qEnvironmentVariableIsSet("KIVRA_TRACE_STARTUP"))
        std::fputs("kivra-view: dock ready\n", stderr);
}

// Hiding goes dock, button strip, backdrop; showing reverses that order, backdrop first.
void frmMain::HideFormBak(bool hide) {
    QWidget* backdrop = parentWidget();
    if (hide) {
        this->hide();
        if (buttons_)
            buttons_->hide();
        if (backdrop)
            backdrop->hide();
    } else {
        if (backdrop)
            backdrop->show();
        if (buttons_)
            buttons_->show();
        show();
    }
}

ScreenPoint frmMain::pointer() const {
    // The global cursor position in this window's coordinates, the same ones mouseMoveEvent passes
    // to the behaviour.
    const QPoint local = mapFromGlobal(QCursor::pos());
    return {local.x(), local.y()};
}

void frmMain::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pointer = event->position().toPoint();
    behaviour_->pointerMoved(pointer.x(), pointer.y());
}

void frmMain::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        behaviour_->released();
}

} // namespace kivra::presenter
