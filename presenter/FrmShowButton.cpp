#include "FrmShowButton.h"

#include <QCursor>
#include <QMouseEvent>

namespace kivra::presenter {

FrmShowButton::FrmShowButton(QWidget* owner, const QRect& screen, const ViewerLayout& layout,
                             const ImageTable& images, PresentationState& state,
                             Callbacks callbacks)
    : LayeredWindow(owner), layout_(layout), images_(images), state_(state),
      callbacks_(std::move(callbacks)) {
    setMouseTracking(true);
    IniForm(screen);
    CreateGraphic();
    // The pointer can leave a button without the strip hearing of it (its
    // transparent pixels take no events), so a timer looks for it.
    leaveTimer_.setInterval(200);
    connect(&leaveTimer_, &QTimer::timeout, this, [this] { leaveCheck(); });
}

void FrmShowButton::CloseAction(int button) {
    RestoreGDIPlus();
    drawControlStrip(canvas(), images_, layout_, state_, button);
    CommitLayer();
}

void FrmShowButton::showEvent(QShowEvent* event) {
    LayeredWindow::showEvent(event);
    // The strip is kept between page views and shows: start each afresh,
    // with the buttons of the mode now running.
    pointed_ = -1;
    if (state_.playState != PageWindowUnloaded)
        CloseAction(0);
}

void FrmShowButton::mouseMoveEvent(QMouseEvent* event) {
    // The layout's places are the screen's own: the window's, wherever the
    // screen lies among the others.
    const QPoint p = event->position().toPoint();
    pointed_ = controlButtonAt(layout_, p.x(), p.y());
    if (pointed_ > 0) {
        CloseAction(pointed_);
        leaveTimer_.start();
    }
}

void FrmShowButton::leaveCheck() {
    const QPoint p = QCursor::pos() - geometry().topLeft();
    if (controlButtonAt(layout_, p.x(), p.y()) > 0)
        return;
    CloseAction(0);
    leaveTimer_.stop();
}

void FrmShowButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        press(pointed_);
}

void FrmShowButton::press(int button) {
    // Closing the page view takes the strip away; otherwise play and pause
    // change the first button's picture.
    if (pressControlButton(state_, button, callbacks_.showPage, callbacks_.closePageView))
        CloseAction(pointed_ > 0 ? pointed_ : 0);
}

} // namespace kivra::presenter
