/*
 * Builds the start window: a File menu with Open and Exit, an About action, and a scaled logo over
 * the title, centred on the primary screen. Open runs a file dialog and emits packageChosen only
 * when a path comes back. Exit and closing the window both emit exitRequested instead of closing,
 * leaving the ending to whoever listens.
 */
#include "FrmOpen.h"

#include "FrmAbout.h"
#include "platform/Resources.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

namespace kivra::presenter {

FrmOpen::FrmOpen() {
    setWindowTitle("Open Kivra File");

    QMenu* file = menuBar()->addMenu("&File");
    file->addAction("Open", QKeySequence::Open, this, &FrmOpen::open);
    file->addAction("&Exit", QKeySequence::Quit, this, &FrmOpen::exitRequested);
    QAction* about = menuBar()->addAction("&About");
    // The about dialog is modal and lives on the stack only for the exec call.
    connect(about, &QAction::triggered, this, [this] { FrmAbout(this).exec(); });

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* logo = new QLabel(central);
    logo->setPixmap(
        QPixmap::fromImage(QImage::fromData(platform::resourceBytes("LOGO"))
                               .scaled(128, 128, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    logo->setAlignment(Qt::AlignCenter);
    auto* title = new QLabel("Kivra View", central);
    title->setFont(QFont("Arial", 18, QFont::Bold));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(logo);
    layout->addWidget(title);
    setCentralWidget(central);
    // The size is set first because the centring below uses rect().
    resize(360, 260);
    // Centred by hand: there may be no window manager to place it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void FrmOpen::closeEvent(QCloseEvent* event) {
    event->ignore();
    emit exitRequested();
}

void FrmOpen::open() {
    // The filter the viewer has always offered, "*.kvp|*.kvp", in Qt's form.
    const QString path =
        QFileDialog::getOpenFileName(this, "Choose KVP File", QString(), "*.kvp (*.kvp)");
    // Cancelling the dialog gives an empty path, which emits nothing.
    if (!path.isEmpty())
        emit packageChosen(path);
}

} // namespace kivra::presenter
