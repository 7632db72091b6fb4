#pragma once

#include "platform/WindowsColour.h"

#include <QWidget>

namespace kivra::presenter {

// The host of the page scene: the page background colour over the whole
// screen, and the area where a video would show (`PicMpeg`) over the page.
class FrmWorkspace : public QWidget {
    Q_OBJECT

public:
    // `colour` is a Windows colour value, 0x00BBGGRR, as packages store it.
    FrmWorkspace(const QString& caption, const QRect& screen, const QRect& page, quint32 colour);

    QWidget* PicMpeg() const { return picMpeg_; }

private:
    QWidget* picMpeg_;
};

using platform::fromWindowsColour;

} // namespace kivra::presenter
