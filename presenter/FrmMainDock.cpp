#include "FrmMainDock.h"

#include "OnScreen.h"
#include "core/ImageTable.h"

#include <QCursor>
#include <QMouseEvent>
#include <cstdio>

namespace kivra::presenter {

namespace {

bool isIcon(int item) {
    return item >= FirstPageIcon && item <= 8;
}

constexpr int kSlideShowIcon = 8;

} // namespace

frmMain::frmMain(QWidget* backdrop, const QRect& screen, const ViewerLayout& layout,
                 const ImageTable& images, DockTitles titles, Callbacks callbacks, Clock* clock)
    : LayeredWindow(backdrop), layout_(layout), images_(images), titles_(std::move(titles)),
      callbacks_(std::move(callbacks)),
      ownClock_(clock ? nullptr : std::make_unique<EventLoopClock>()),
      clock_(clock ? *clock : *ownClock_) {
    setMouseTracking(true);
    IniForm(screen);
    CreateGraphic();
    leaveTimer_.setInterval(kLeaveCheckMs);
    connect(&leaveTimer_, &QTimer::timeout, this, [this] { leaveCheck(); });
}

frmMain::~frmMain() = default;

void frmMain::DockNormal() {
    RestoreGDIPlus();
    drawDockNormal(canvas(), images_, layout_, titles_);
    CommitLayer();
    enlarged_ = kNoDockItem;
}

void frmMain::DockAction(int hovered) {
    RestoreGDIPlus();
    drawDockAction(canvas(), images_, layout_, titles_, hovered);
    CommitLayer();
}

Task frmMain::drawFrame(int frame) {
    RestoreGDIPlus();
    drawDockFrame(canvas(), images_, layout_, frame);
    CommitLayer();
    co_await holdFrame(clock_, kFrameMs);
}

Task frmMain::DockFocus(bool flyOut) {
    if (flyOut) {
        for (int frame = 1; frame <= 4; ++frame)
            co_await drawFrame(frame);
        DockNormal();
        leaveTimer_.start();
    } else {
        // Hidden next: no leave checks redrawing it at rest meanwhile.
        leaveTimer_.stop();
        for (int frame = 4; frame >= 1; --frame)
            co_await drawFrame(frame);
    }
}

void frmMain::FlyOut() {
    if (!isBusy())
        sequence_ = flyOut();
}

void frmMain::ComeBack() {
    if (!isBusy())
        sequence_ = comeBack();
}

void frmMain::FlyInThen(std::function<void()> then) {
    // Wins over a fly-out still going on; the handler that asks is never
    // the sequence's own.
    sequence_ = flyInThen(std::move(then));
}

void frmMain::slideShowEnded() {
    showEnd_.release(clock_);
}

Task frmMain::flyOut() {
    show();
    co_await untilOnScreen(clock_, *this);
    co_await DockFocus(true);
    // For the start-up benchmark: changes nothing on screen.
    if (qEnvironmentVariableIsSet("KIVRA_TRACE_STARTUP"))
        std::fputs("kivra-view: dock ready\n", stderr);
}

Task frmMain::comeBack() {
    HideFormBak(false);
    co_await letEventsRun(clock_);
    if (isEnding())
        co_return;
    if (parentWidget())
        co_await untilOnScreen(clock_, *parentWidget());
    if (callbacks_.menuSceneShown)
        callbacks_.menuSceneShown();
    co_await untilOnScreen(clock_, *this);
    co_await DockFocus(true);
}

Task frmMain::flyInThen(std::function<void()> then) {
    co_await DockFocus(false);
    if (then)
        then();
}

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

QPoint frmMain::pointerPosition() const {
    return mapFromGlobal(QCursor::pos());
}

void frmMain::leaveCheck() {
    const QPoint pointer = pointerPosition();
    if (dockItemAt(layout_, pointer.x(), pointer.y()) != kNoDockItem)
        return;
    if (enlarged_ != kNoDockItem)
        DockNormal();
}

void frmMain::mouseMoveEvent(QMouseEvent* event) {
    // Mid-flight the icons are not where the pointer can find them.
    if (isBusy())
        return;
    const QPoint pointer = event->position().toPoint();
    underPointer_ = dockItemAt(layout_, pointer.x(), pointer.y());
    if (underPointer_ == kNoDockItem || underPointer_ == enlarged_)
        return;
    enlarged_ = underPointer_;
    clickArmed_ = true;
    DockAction(enlarged_);
    if (callbacks_.playSelectSound)
        callbacks_.playSelectSound();
}

void frmMain::mouseReleaseEvent(QMouseEvent* event) {
    // A click while the icons fly (also a second click of a double click)
    // does nothing.
    if (event->button() != Qt::LeftButton || !clickArmed_ || !isIcon(underPointer_) || isBusy())
        return;
    sequence_ = openItem(underPointer_);
}

void frmMain::openByKey(int item) {
    if (!isIcon(item) || isBusy() || !isVisible())
        return;
    enlarged_ = item;
    DockAction(item);
    if (callbacks_.playSelectSound)
        callbacks_.playSelectSound();
    sequence_ = openItem(item);
}

Task frmMain::openItem(int item) {
    co_await DockFocus(false);
    if (callbacks_.coverMenuScene)
        if (QWidget* cover = callbacks_.coverMenuScene(item))
            co_await untilOnScreen(clock_, *cover);
    HideFormBak(true);
    co_await letEventsRun(clock_);
    if (item != kSlideShowIcon) {
        if (callbacks_.showPage)
            callbacks_.showPage(item);
        co_return;
    }
    if (callbacks_.runSlideShow)
        callbacks_.runSlideShow();
    if (callbacks_.isShowRunning && callbacks_.isShowRunning())
        co_await showEnd_.wait();
    if (isEnding())
        co_return;
    co_await comeBack();
}

} // namespace kivra::presenter
