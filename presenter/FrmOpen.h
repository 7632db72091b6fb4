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

private:
    void open();
};

} // namespace kivra::presenter
