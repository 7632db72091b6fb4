#pragma once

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

// A Windows colour value (0x00BBGGRR) as a QColor.
QColor fromWindowsColour(quint32 colour);

} // namespace kivra::presenter
