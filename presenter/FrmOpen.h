#pragma once

#include <QMainWindow>

namespace kivra::presenter {

// The small window the viewer shows when started without a package: File
// Open and Exit, and About.
class FrmOpen : public QMainWindow {
    Q_OBJECT

public:
    FrmOpen();

signals:
    void packageChosen(const QString& path);
    void exitRequested();

protected:
    // Closing the window is leaving the program, as File > Exit is.
    void closeEvent(QCloseEvent* event) override;

private:
    void open();
};

} // namespace kivra::presenter
