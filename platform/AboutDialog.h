#pragma once

#include <QDialog>

class QLabel;

namespace kivra::platform {

// The programs' About window: a picture, the text, a link to the home page
// and one to a mail to support (each underlined while pointed at, opened by
// the desktop's own handlers), and "&OK".
class AboutDialog : public QDialog {
    Q_OBJECT

public:
    AboutDialog(const QString& caption, const QString& text, const QPixmap& picture,
                QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QLabel* links_[2];
};

} // namespace kivra::platform
