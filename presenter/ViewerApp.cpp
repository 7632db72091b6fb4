#include "ViewerApp.h"

#include "FrmBackgroup.h"
#include "FrmButton.h"
#include "FrmKeys.h"
#include "FrmMainDock.h"
#include "FrmShow.h"
#include "FrmShowButton.h"
#include "FrmWorkspace.h"
#include "OnScreen.h"
#include "core/ControlStrip.h"
#include "core/SlideShow.h"
#include "core/ViewerKeys.h"
#include "media/ModuleMPEG.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace kivra::presenter {

ViewerApp::ViewerApp(Messenger& messenger, bool player)
    : messenger_(messenger), player_(player), media_(std::make_unique<ModuleMPEG>()) {}

ViewerApp::~ViewerApp() {
    pendingExit_.reset();
    if (show_ && show_->isRunning())
        state_.stopRequest = ExitShow;
    finishShutdown(0);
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
    QString why;
    session_ = PackageSession::open(packagePath, offset, &why);
    if (!session_) {
        // The user's message, with the reader's reason under it.
        messenger_.warning(QString(kReadFailedText) + '\n' + why, kReadFailedCaption);
        return false;
    }
    // Start-up runs before the event loop does: a signal asking the viewer
    // to end is looked for between its steps.
    const auto endedEarly = [this] {
        if (!platform::terminationRequested())
            return false;
        session_.reset(); // removes the working folder
        return true;
    };
    session_->prepareFolder();
    if (endedEarly())
        return false;

    const package::ShowSettings& settings = session_->header().settings;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) {
        messenger_.warning("There is no screen to show the résumé on.", caption());
        session_.reset();
        return false;
    }
    const QRect screen = primary->geometry();
    layout_ =
        computeLayout(screen.width(), screen.height(), settings.pageWidth, settings.pageHeight);
    fillImageTable(images_, session_->reader(), layout_);
    if (endedEarly())
        return false;

    // Queued: windows must not be deleted inside their own event handlers.
    auto queuedShutdown = [this] {
        QTimer::singleShot(0, this, [this] { shutdown(); });
    };

    backdrop_ = std::make_unique<FrmBackgroup>(caption(), screen, images_.at(Background, 1));
    connect(backdrop_.get(), &FrmBackgroup::closeRequested, this, queuedShutdown,
            Qt::QueuedConnection);
    const QRect page(layout_.pageLeft, layout_.pageTop, settings.pageWidth, settings.pageHeight);
    workspace_ =
        std::make_unique<FrmWorkspace>(caption(), screen, page, quint32(settings.backgroundColour));

    pageWindow_ = std::make_unique<FrmShow>(workspace_.get(), screen, state_);
    auto showPage = [this](int page) {
        state_.currentPage = page;
        show_->ShowPage(page);
    };
    auto closePage = [this] {
        closePageView();
    };
    strip_ = std::make_unique<FrmShowButton>(pageWindow_.get(), screen, layout_, images_, state_,
                                             FrmShowButton::Callbacks{showPage, closePage});

    // Scenes change without the desktop showing between them: the new one
    // goes up first, and the page scene's host, which covers the screen,
    // goes only once the backdrop covers it (closePageScene).
    ShowWindows windows;
    windows.showHost = [this] {
        workspace_->show();
    };
    windows.hideHost = [this] {
        hostToHide_ = true;
    };
    windows.showPageWindow = [this] {
        pageWindow_->show();
    };
    windows.unloadPageWindow = [this] {
        pageWindow_->Unload();
    };
    windows.showControlStrip = [this] {
        strip_->show();
    };
    windows.unloadControlStrip = [this] {
        strip_->hide();
    };
    windows.mediaWindow = workspace_->PicMpeg();
    auto loadPage = [this](int page) {
        return loadPagePicture(session_->reader(), page);
    };
    show_ = std::make_unique<SlideShow>(state_, clock_, *media_, *pageWindow_, layout_,
                                        images_.at(StoppedLogo, 7), slideShowSettings(*session_),
                                        loadPage, std::move(windows));

    keys_ = std::make_unique<FrmKeys>(screen);
    buttons_ = std::make_unique<FrmButton>(backdrop_.get(), screen, images_,
                                           FrmButton::Callbacks{queuedShutdown, {}});
    frmMain::Callbacks dockCallbacks;
    dockCallbacks.showPage = showPage;
    dockCallbacks.runSlideShow = [this] {
        show_->RunSlideShow([this] { slideShowEnded(true); });
    };
    dockCallbacks.playSelectSound = [this] {
        media_->PlaySoundFile(session_->selectSoundFile(), 1);
    };
    dockCallbacks.isEnding = [this] {
        return pendingExit_.has_value() || shutDown_;
    };
    dockCallbacks.isShowRunning = [this] {
        return show_->isRunning();
    };
    dockCallbacks.coverMenuScene = [this](int) -> QWidget* {
        workspace_->show();
        return workspace_.get();
    };
    dockCallbacks.menuSceneShown = [this] {
        closePageScene();
    };
    dock_ = std::make_unique<frmMain>(backdrop_.get(), screen, layout_, images_, session_->titles(),
                                      dockCallbacks, &clock_);
    dock_->setWindowButtons(buttons_.get());
    buttons_->setDock(dock_.get());

    media_->CheckMciDrivers(workspace_->PicMpeg());
    media_->setLoop(settings.repeat != 0);
    media_->MciSetVolume(settings.volume);

    // The keyboard goes to whichever window the window system chose (the one
    // under the pointer without a window manager): Escape is heard from all.
    qApp->installEventFilter(this);

    // The presentation runs from the event loop, so that start() returns and
    // a request to end is always heard.
    QTimer::singleShot(0, this, [this] { present(); });
    return true;
}

void ViewerApp::present() {
    if (shutDown_)
        return;
    if (session_->header().settings.runSlideShow == 1)
        show_->RunSlideShow([this] { slideShowEnded(false); });
    else
        showMenuScene();
}

void ViewerApp::showMenuScene() {
    menuScene_ = menuSceneAfterShow();
}

Task ViewerApp::menuSceneAfterShow() {
    // The backdrop first, then the strip and, half a second later, the dock
    // flying out, both above the backdrop they belong to.
    QElapsedTimer shown;
    shown.start();
    backdrop_->show();
    buttons_->show();
    co_await untilOnScreen(clock_, *backdrop_);
    closePageScene();
    co_await holdFrame(clock_, std::max(0, kDockDelayMs - int(shown.elapsed())));
    dock_->FlyOut();
}

void ViewerApp::slideShowEnded(bool fromDock) {
    if (pendingExit_) {
        // Called from the show's last step: the windows go from the loop.
        QTimer::singleShot(0, this, [this, code = *pendingExit_] { finishShutdown(code); });
        return;
    }
    if (fromDock)
        dock_->slideShowEnded();
    else
        showMenuScene();
}

void ViewerApp::closePageView() {
    show_->EndShow();
    dock_->ComeBack();
}

void ViewerApp::closePageScene() {
    if (std::exchange(hostToHide_, false))
        workspace_->hide();
}

bool ViewerApp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !session_ || shutDown_)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // A held key does its work once.
    if (key->isAutoRepeat())
        return true;
    if (keys_->isVisible()) {
        keys_->hide(); // any key closes the overlay, and does nothing more
        return true;
    }
    const KeyCommand command = keyCommand(state_, key->key());
    if (command.action == KeyCommand::None)
        return QObject::eventFilter(watched, event);
    onKey(command);
    return true;
}

void ViewerApp::onKey(const KeyCommand& command) {
    switch (command.action) {
    case KeyCommand::StripButton:
        // Only while the strip is up can it be pressed.
        if (strip_->isVisible())
            strip_->press(command.item);
        break;
    case KeyCommand::SkipPage:
        state_.skipPage = true;
        break;
    case KeyCommand::OpenItem:
        dock_->openByKey(command.item);
        break;
    case KeyCommand::EndProgram:
        // As the close button: the icons fly in first when they are up.
        if (dock_->isVisible())
            dock_->FlyInThen([this] { QTimer::singleShot(0, this, [this] { shutdown(); }); });
        else
            shutdown();
        break;
    case KeyCommand::ShowKeys:
        keys_->showKeys();
        break;
    case KeyCommand::None:
        break;
    }
}

void ViewerApp::shutdown(int exitCode) {
    if (shutDown_ || pendingExit_)
        return;
    if (show_ && show_->isRunning()) {
        // The show may be in a step that cannot be cut (opening the music):
        // ask it to exit, and end when it has.
        pendingExit_ = exitCode;
        state_.stopRequest = ExitShow;
        return;
    }
    finishShutdown(exitCode);
}

void ViewerApp::finishShutdown(int exitCode) {
    if (shutDown_)
        return;
    shutDown_ = true;
    media_->StopSounds();
    media_->MciClose();
    menuScene_.reset();
    keys_.reset();
    show_.reset();
    dock_.reset();
    buttons_.reset();
    strip_.reset();
    pageWindow_.reset();
    workspace_.reset();
    backdrop_.reset();
    images_.clear();
    session_.reset(); // removes the working folder
    // Queued, so that an end asked for before the event loop runs is kept.
    QTimer::singleShot(0, qApp, [exitCode] { QCoreApplication::exit(exitCode); });
}

} // namespace kivra::presenter
