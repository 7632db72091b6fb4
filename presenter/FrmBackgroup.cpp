#include "FrmBackgroup.h"

#include <QCloseEvent>
#include <QPainter>

namespace kivra::presenter {

FrmBackgroup::FrmBackgroup(const QString& caption, const QRect& screen, QImage background)
    : QWidget(nullptr, Qt::FramelessWindowHint) {
    setWindowTitle(caption);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Placed explicitly: without a window manager a full-screen request alone
    // leaves the window at its default size.
    setGeometry(screen);
    // Drawn once: the picture is the same on every repaint, also when the
    // window is covered and shown again.
    retained_ = QImage(screen.size(), QImage::Format_RGB32);
    retained_.fill(Qt::black);
    if (!background.isNull()) {
        QPainter painter(&retained_);
        painter.drawImage(QPoint(0, 0), background);
    }
}

void FrmBackgroup::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), retained_, event->rect());
}

void FrmBackgroup::closeEvent(QCloseEvent* event) {
    event->ignore(); // the program decides; it closes every window itself
    emit closeRequested();
}

} // namespace kivra::presenter
