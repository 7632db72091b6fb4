#include "FrmMainDock.h"

#include "core/ImageTable.h"

#include <QCursor>
#include <QMouseEvent>
#include <QScopeGuard>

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

void frmMain::drawFrame(int frame) {
    RestoreGDIPlus();
    drawDockFrame(canvas(), images_, layout_, frame);
    CommitLayer();
    // Only sleeping: an event handled mid-flight could start another
    // animation or hide the window under this one.
    clock_.sleepMs(kFrameMs);
}

void frmMain::DockFocus(bool flyOut) {
    if (flyOut) {
        for (int frame = 1; frame <= 4; ++frame)
            drawFrame(frame);
        DockNormal();
        leaveTimer_.start();
    } else {
        // Hidden next: no leave checks redrawing it at rest meanwhile.
        leaveTimer_.stop();
        for (int frame = 4; frame >= 1; --frame)
            drawFrame(frame);
    }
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
    // A second click queued while the icons fly in must not start a second
    // page view or show from inside the first.
    if (event->button() != Qt::LeftButton || !clickArmed_ || !isIcon(underPointer_) ||
        handlingClick_)
        return;
    const int item = underPointer_;
    handlingClick_ = true;
    const auto done = qScopeGuard([self = QPointer<frmMain>(this)] {
        if (self)
            self->handlingClick_ = false;
    });
    // The callbacks and the events run in between may end the program and
    // delete this window: after each, go on only while it still exists, and
    // call copies of the callbacks, which a deletion cannot pull away.
    const QPointer<frmMain> self(this);
    const Callbacks callbacks = callbacks_;
    DockFocus(false);
    HideFormBak(true);
    clock_.processEvents();
    if (!self)
        return;
    if (item != kSlideShowIcon) {
        if (callbacks.showPage)
            callbacks.showPage(item);
        return;
    }
    if (callbacks.runSlideShow)
        callbacks.runSlideShow();
    if (!self || (callbacks.isEnding && callbacks.isEnding()))
        return;
    HideFormBak(false);
    clock_.processEvents();
    if (!self)
        return;
    DockFocus(true);
}

} // namespace kivra::presenter
