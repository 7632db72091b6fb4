#include "ViewerApp.h"

#include "FrmBackgroup.h"
#include "FrmWorkspace.h"
#include "media/ModuleMPEG.h"
#include "platform/LayeredWindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace kivra::presenter {

ViewerApp::ViewerApp(Messenger& messenger, bool player)
    : messenger_(messenger), player_(player), media_(std::make_unique<ModuleMPEG>()) {}

ViewerApp::~ViewerApp() {
    shutdown();
}

QString ViewerApp::caption() const {
    return player_ ? "Kivra Self-Run" : "Kivra View";
}

QString ViewerApp::workingFolder() const {
    return session_ ? session_->folder() : QString();
}

bool ViewerApp::start(const QString& packagePath, qint64 offset) {
    if (shutDown_ || session_)
        return false; // one package per run, and none after the end
    session_ = PackageSession::open(packagePath, offset);
    if (!session_) {
        messenger_.warning(kReadFailedText, kReadFailedCaption);
        return false;
    }
    session_->prepareFolder();

    const package::ShowSettings& settings = session_->header().settings;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    layout_ =
        computeLayout(screen.width(), screen.height(), settings.pageWidth, settings.pageHeight);
    fillImageTable(images_, session_->reader(), layout_);

    backdrop_ = std::make_unique<FrmBackgroup>(caption(), screen, images_.at(Background, 1));
    // Queued: the backdrop must not be deleted inside its own event handler.
    connect(
        backdrop_.get(), &FrmBackgroup::closeRequested, this, [this] { shutdown(); },
        Qt::QueuedConnection);
    const QRect page(layout_.pageLeft, layout_.pageTop, settings.pageWidth, settings.pageHeight);
    workspace_ =
        std::make_unique<FrmWorkspace>(caption(), screen, page, quint32(settings.backgroundColour));
    for (auto* strip : {&buttons_, &dock_}) {
        *strip = std::make_unique<platform::LayeredWindow>(backdrop_.get());
        (*strip)->IniForm(screen);
        (*strip)->CreateGraphic();
        (*strip)->RestoreGDIPlus();
        (*strip)->CommitLayer();
    }
    media_->CheckMciDrivers(workspace_->PicMpeg());
    media_->setLoop(settings.repeat == 1);
    media_->MciSetVolume(settings.volume);

    // The menu scene: the backdrop first, then the strip and, half a second
    // later, the dock, both above the backdrop they belong to. No events are
    // run from here: a signal handled now would end the viewer under our feet.
    backdrop_->show();
    buttons_->show();
    QTimer::singleShot(500, dock_.get(), [this] {
        if (!shutDown_)
            dock_->show();
    });
    return true;
}

void ViewerApp::shutdown(int exitCode) {
    if (shutDown_)
        return;
    shutDown_ = true;
    media_->StopSounds();
    media_->MciClose();
    images_.clear();
    dock_.reset();
    buttons_.reset();
    workspace_.reset();
    backdrop_.reset();
    session_.reset(); // removes the working folder
    // Queued, so that an end asked for before the event loop runs is kept.
    QTimer::singleShot(0, qApp, [exitCode] { QCoreApplication::exit(exitCode); });
}

} // namespace kivra::presenter
