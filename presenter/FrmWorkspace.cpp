/*
 * Builds the frameless full-screen host filled with the package's background colour, with a child
 * area in the same colour placed over the page rectangle.
 */
#include "FrmWorkspace.h"

#include <QPalette>

namespace kivra::presenter {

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
    // The child's geometry is relative to the host.
    picMpeg_->setGeometry(page);
}

} // namespace kivra::presenter
