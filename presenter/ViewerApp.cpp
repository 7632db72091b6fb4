#include "ViewerApp.h"

#include "FrmBackgroup.h"
#include "FrmButton.h"
#include "FrmMainDock.h"
#include "FrmShow.h"
#include "FrmShowButton.h"
#include "FrmWorkspace.h"
#include "core/SlideShow.h"
#include "media/ModuleMPEG.h"
#include "platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>

namespace kivra::presenter {

ViewerApp::ViewerApp(Messenger& messenger, bool player)
    : messenger_(messenger), player_(player), media_(std::make_unique<ModuleMPEG>()) {}

ViewerApp::~ViewerApp() {
    pendingExit_.reset();
    if (show_ && show_->isRunning())
        state_.stopRequest = ExitShow;
    finishShutdown(0);
}

ViewerApp::Busy::Busy(ViewerApp& app) : app_(app) {
    ++app_.busy_;
}

ViewerApp::Busy::~Busy() {
    if (--app_.busy_ == 0 && app_.pendingExit_ && !app_.shutDown_) {
        // Still inside the window's handler: end from the event loop.
        const int code = *app_.pendingExit_;
        QTimer::singleShot(0, &app_, [&app = app_, code] { app.finishShutdown(code); });
    }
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
    // Page views and shows run events while a window's click handler is on
    // the stack; a shutdown asked meanwhile waits for them (Busy).
    auto showPage = [this](int page) {
        const Busy busy(*this);
        state_.currentPage = page;
        show_->ShowPage(page);
    };
    auto closePage = [this] {
        const Busy busy(*this);
        closePageView();
    };
    strip_ = std::make_unique<FrmShowButton>(pageWindow_.get(), screen, layout_, images_, state_,
                                             FrmShowButton::Callbacks{showPage, closePage});

    ShowWindows windows;
    windows.showHost = [this] {
        workspace_->show();
    };
    windows.hideHost = [this] {
        workspace_->hide();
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

    buttons_ = std::make_unique<FrmButton>(backdrop_.get(), screen, images_,
                                           FrmButton::Callbacks{queuedShutdown, {}});
    frmMain::Callbacks dockCallbacks;
    dockCallbacks.showPage = showPage;
    dockCallbacks.runSlideShow = [this] {
        runSlideShowFromDock();
    };
    dockCallbacks.playSelectSound = [this] {
        media_->PlaySoundFile(session_->selectSoundFile(), 1);
    };
    dockCallbacks.isEnding = [this] {
        return pendingExit_.has_value() || shutDown_;
    };
    dock_ = std::make_unique<frmMain>(backdrop_.get(), screen, layout_, images_, session_->titles(),
                                      dockCallbacks, &clock_);
    dock_->setWindowButtons(buttons_.get());
    buttons_->setDock(dock_.get());

    media_->CheckMciDrivers(workspace_->PicMpeg());
    media_->setLoop(settings.repeat != 0);
    media_->MciSetVolume(settings.volume);

    // The presentation runs from the event loop, so that start() returns and
    // a request to end is always heard.
    QTimer::singleShot(0, this, [this] { present(); });
    return true;
}

void ViewerApp::present() {
    if (shutDown_)
        return;
    if (session_->header().settings.runSlideShow == 1) {
        show_->RunSlideShow();
        if (pendingExit_) {
            finishShutdown(*pendingExit_);
            return;
        }
    }
    showMenuScene();
}

void ViewerApp::showMenuScene() {
    // The backdrop first, then the strip and, half a second later, the dock
    // flying out, both above the backdrop they belong to.
    backdrop_->show();
    buttons_->show();
    QTimer::singleShot(500, dock_.get(), [this] {
        if (shutDown_)
            return;
        dock_->show();
        dock_->DockFocus(true);
        if (qEnvironmentVariableIsSet("KIVRA_TRACE_STARTUP"))
            std::fputs("kivra-view: dock ready\n", stderr);
    });
}

void ViewerApp::runSlideShowFromDock() {
    const Busy busy(*this);
    show_->RunSlideShow();
}

void ViewerApp::closePageView() {
    show_->EndShow();
    QCoreApplication::processEvents();
    if (pendingExit_)
        return; // the program ends: the menu scene does not come back
    dock_->HideFormBak(false);
    QCoreApplication::processEvents();
    if (!pendingExit_)
        dock_->DockFocus(true);
}

void ViewerApp::shutdown(int exitCode) {
    if (shutDown_ || pendingExit_)
        return;
    if (busy_ > 0 || (show_ && show_->isRunning())) {
        // A window's handler is on the stack, or the running show holds the
        // windows: ask the show to exit and end when they are done.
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
