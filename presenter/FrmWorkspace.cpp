#include "FrmWorkspace.h"

#include <QPalette>

namespace kivra::presenter {

QColor fromWindowsColour(quint32 colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

FrmWorkspace::FrmWorkspace(const QString& caption, const QRect& screen, const QRect& page,
                           quint32 colour)
    : QWidget(nullptr, Qt::FramelessWindowHint), picMpeg_(new QWidget(this)) {
    setWindowTitle(caption);
    setGeometry(screen);
    QPalette palette;
    palette.setColor(QPalette::Window, fromWindowsColour(colour));
    setPalette(palette);
    setAutoFillBackground(true);
    picMpeg_->setPalette(palette);
    picMpeg_->setAutoFillBackground(true);
    picMpeg_->setGeometry(page);
}

} // namespace kivra::presenter
