#include "FrmButton.h"

#include "FrmMainDock.h"

#include <QCursor>
#include <QMouseEvent>
#include <utility>

namespace kivra::presenter {

FrmButton::FrmButton(QWidget* backdrop, const QRect& screen, const ImageTable& images,
                     Callbacks callbacks)
    : LayeredWindow(backdrop), images_(images), callbacks_(std::move(callbacks)) {
    setMouseTracking(true);
    IniForm(screen);
    CreateGraphic();
    leaveTimer_.setInterval(kLeaveCheckMs);
    connect(&leaveTimer_, &QTimer::timeout, this, [this] { leaveCheck(); });
}

void FrmButton::CloseAction(int button) {
    RestoreGDIPlus();
    drawWindowButtons(canvas(), images_, width(), button);
    CommitLayer();
}

void FrmButton::leaveCheck() {
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    if (keepsWindowButtonHighlight(width(), pointer.x(), pointer.y()))
        return;
    // Forgotten too: the pointer may come back between the buttons, where a
    // move selects nothing new, and must not find the old one selected.
    selected_ = NoWindowButton;
    CloseAction(NoWindowButton);
    leaveTimer_.stop();
}

void FrmButton::showEvent(QShowEvent* event) {
    LayeredWindow::showEvent(event);
    selected_ = NoWindowButton;
    CloseAction(NoWindowButton);
}

void FrmButton::changeEvent(QEvent* event) {
    LayeredWindow::changeEvent(event);
    // Only the picture: activation may come with the press of a click whose
    // release still has to find the button selected.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        CloseAction(NoWindowButton);
}

void FrmButton::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pointer = event->position().toPoint();
    selected_ = windowButtonAt(width(), pointer.x(), pointer.y(), selected_);
    CloseAction(selected_);
    leaveTimer_.start();
}

void FrmButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    if (selected_ == MinimiseWindowButton) {
        if (callbacks_.minimise)
            callbacks_.minimise();
        else
            minimiseOwner();
    } else if (selected_ == CloseWindowButton) {
        // The program ends once the icons have flown in.
        if (dock_)
            dock_->FlyInThen(callbacks_.shutdown);
        else if (callbacks_.shutdown)
            callbacks_.shutdown();
    }
}

void FrmButton::minimiseOwner() {
    QWidget* owner = parentWidget();
    if (!owner)
        return;
    hiddenWithOwner_.clear();
    for (QObject* child : owner->children()) {
        auto* window = qobject_cast<QWidget*>(child);
        if (window && window->isWindow() && window->isVisible())
            hiddenWithOwner_.append(window);
    }
    for (const QPointer<QWidget>& window : std::as_const(hiddenWithOwner_))
        window->hide();
    owner->showMinimized();
}

void FrmButton::restoreOwnedWindows() {
    const QList<QPointer<QWidget>> windows = std::exchange(hiddenWithOwner_, {});
    QWidget* owner = parentWidget();
    // Brought back by a click or an activation, the backdrop may still be
    // minimised as far as its own state goes.
    if (owner->isMinimized())
        owner->setWindowState(owner->windowState() & ~Qt::WindowMinimized);
    for (const QPointer<QWidget>& window : windows)
        if (window)
            window->show();
}

bool FrmButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && !hiddenWithOwner_.isEmpty()) {
        const auto* owner = static_cast<QWidget*>(watched);
        // A window manager activates the backdrop as the windows above it
        // go, before it iconifies it: that activation is no way back.
        const bool back =
            ((event->type() == QEvent::WindowStateChange ||
              (event->type() == QEvent::ActivationChange && owner->isActiveWindow())) &&
             !owner->isMinimized()) ||
            event->type() == QEvent::MouseButtonPress;
        if (back && owner->isVisible())
            restoreOwnedWindows();
    }
    return LayeredWindow::eventFilter(watched, event);
}

} // namespace kivra::presenter
