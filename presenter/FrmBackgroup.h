#pragma once

#include <QImage>
#include <QWidget>

namespace kivra::presenter {

// The backdrop behind the dock: the package's background picture, full
// screen, drawn once into a retained image. It stands for the program on the
// taskbar; closing it ends the program.
class FrmBackgroup : public QWidget {
    Q_OBJECT

public:
    FrmBackgroup(const QString& caption, const QRect& screen, QImage background);

signals:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QImage retained_;
};

} // namespace kivra::presenter
