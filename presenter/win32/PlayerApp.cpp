/*
 * Builds the player's windows and objects from an opened package, wires them to each other through
 * callbacks into this object, and tears them all down at the end. `start` opens the session,
 * computes the layout and fills the image table. It then creates the backdrop, host, page window,
 * control strip, key panel, window buttons, dock and slide show. `state_` is shared by the page
 * window, the strip, the show and the key mapping. Keys, close requests, media notices and the
 * session end reach the app through the program-wide handlers of `LayeredWindow`. `shutdown` waits
 * while a show is running, and `finishShutdown` releases every object before it quits the message
 * loop.
 */
#include "PlayerApp.h"

#include "Dock.h"
#include "EventLoop.h"
#include "LayeredWindow.h"
#include "PageScene.h"
#include "WindowButtons.h"
#include "presenter/core/KeysPanel.h"
#include "presenter/core/SlideShow.h"

#include <algorithm>
#include <utility>

namespace kivra::presenter::win32 {

namespace {

const Text kCaption = "Kivra Self-Run";

// A colour as our files store it (0x00BBGGRR), opaque.
Colour fromWindowsColour(std::uint32_t colour) {
    // Swaps the red and blue bytes and forces full alpha, dropping whatever the top byte held; for
    // example 0x00332211 becomes 0xFF112233.
    return 0xFF000000 | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

} // namespace

PlayerApp::PlayerApp() = default;

PlayerApp::~PlayerApp() {
    // Drops any exit code that was waiting for the show, since teardown here always ends with code
    // 0.
    pendingExit_.reset();
    // A show that is still running is asked to exit before its objects are destroyed below.
    if (show_ && show_->isRunning())
        state_.stopRequest = ExitShow;
    // Does nothing if shutdown has already finished.
    finishShutdown(0);
    // Not in finishShutdown, which may run inside one of these handlers.
    LayeredWindow::setProgramHandlers({});
}

bool PlayerApp::start(const Text& path, std::int64_t offset) {
    // Refuses after shutdown, or when a session is already open, so the player is set up at most
    // once. A failed open leaves `session_` empty.
    if (shutDown_ || session_)
        return false;
    Text why;
    session_ = PackageSession::open(path, offset, &why);
    if (!session_) {
        // The reason from `PackageSession::open` goes on a second line under the fixed message.
        const Text message = Text(kReadFailedText) + '\n' + why;
        MessageBoxW(nullptr, message.c_str(), Text(kReadFailedCaption).c_str(),
                    MB_OK | MB_ICONWARNING);
        return false;
    }
    session_->prepareFolder();

    const package::ShowSettings& settings = session_->header().settings;
    // The primary screen at the origin; the backdrop, host, key panel and page window are all
    // created over this rectangle.
    const Rect screen(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    layout_ =
        computeLayout(screen.width(), screen.height(), settings.pageWidth, settings.pageHeight);
    // Must come before the backdrop is painted, which draws the table's Background entry 1.
    fillImageTable(images_, session_->reader(), layout_);

    backdrop_ = std::make_unique<LayeredWindow>(screen, nullptr, kCaption);
    {
        CanvasPainter painter(backdrop_->canvas());
        // Opaque black first, so any part the background picture does not cover stays black.
        painter.fill(0xFF000000);
        painter.drawPicture(images_.at(Background, 1), 0, 0);
    }
    backdrop_->commit();
    host_ = std::make_unique<LayeredWindow>(screen, nullptr, kCaption);
    {
        CanvasPainter painter(host_->canvas());
        // The host is filled with the package's background colour, converted from its stored byte
        // order.
        painter.fill(fromWindowsColour(settings.backgroundColour));
    }
    host_->commit();

    pageWindow_ = std::make_unique<PageWindow>(*host_, screen, state_);
    // Keeps `state_.currentPage` in step with the page the show is asked to display.
    auto showPage = [this](int page) {
        state_.currentPage = page;
        show_->ShowPage(page);
    };
    strip_ = std::make_unique<ControlStripWindow>(pageWindow_->window(), screen, layout_, images_,
                                                  state_,
                                                  ControlStripWindow::Callbacks{showPage, [this] {
                                                                                    closePageView();
                                                                                }});

    ShowWindows windows;
    windows.showHost = [this] {
        // Only when it comes up: activated again, a window manager would
        // raise it over the page window and the strip it owns.
        if (!host_->isVisible())
            host_->showActive();
    };
    windows.hideHost = [this] {
        // Only marks the host. `closePageScene` hides it later, once the menu scene has come up.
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
    windows.mediaWindow = host_->handle();
    auto loadPage = [this](int page) {
        return loadPagePicture(session_->reader(), page);
    };
    // The show reads and writes `state_`, times itself on `clock_` and plays through `media_`.
    // `loadPage` fetches each page picture from the session's reader when the show asks for it.
    show_ = std::make_unique<SlideShow>(state_, clock_, media_, *pageWindow_, layout_,
                                        images_.at(StoppedLogo, 7), slideShowSettings(*session_),
                                        loadPage, std::move(windows));

    keys_ = std::make_unique<LayeredWindow>(screen, nullptr);
    // The key panel is drawn once, here. `onKey` only shows it or hides it.
    drawKeysPanel(keys_->canvas(), screen.width(), screen.height());
    keys_->commit();

    // The close button lets the dock fly in first; shutdown is queued only once that finishes.
    auto flyInAndEnd = [this] {
        dock_->behaviour().FlyInThen([this] { queueShutdown(); });
    };
    buttons_ = std::make_unique<WindowButtons>(*backdrop_, screen, images_, flyInAndEnd);

    DockBehaviour::Callbacks dockCallbacks;
    dockCallbacks.showPage = showPage;
    dockCallbacks.runSlideShow = [this] {
        // A show started from the dock reports its end with `fromDock` true, so the dock resumes
        // instead of the first menu scene being built.
        show_->RunSlideShow([this] { slideShowEnded(true); });
    };
    dockCallbacks.playSelectSound = [this] {
        media_.PlaySoundFile(session_->selectSoundFile(), 1);
    };
    dockCallbacks.isEnding = [this] {
        // True once an exit is waiting for the show, or once shutdown has finished.
        return pendingExit_.has_value() || shutDown_;
    };
    dockCallbacks.isShowRunning = [this] {
        return show_->isRunning();
    };
    dockCallbacks.coverMenuScene = [this](int) {
        return coverMenuScene();
    };
    dockCallbacks.menuSceneShown = [this] {
        closePageScene();
    };
    dock_ = std::make_unique<Dock>(*backdrop_, buttons_->window(), screen, layout_, images_,
                                   session_->titles(), dockCallbacks, clock_);

    // Whichever window has the keyboard, the keys are the program's.
    LayeredWindow::ProgramHandlers program;
    program.keyPressed = [this](int key) {
        onKey(key);
    };
    program.closeAsked = [this] {
        queueShutdown();
    };
    program.mediaNotified = [this] {
        media_.pieceEnded();
    };
    program.endingSession = [this] {
        // When the session ends, teardown runs at once with code 0 rather than being queued.
        finishShutdown(0);
    };
    // Cleared again in the destructor, because `finishShutdown` may be running inside one of these
    // handlers.
    LayeredWindow::setProgramHandlers(std::move(program));

    media_.CheckMciDrivers(host_->handle());
    // Any nonzero `repeat` setting turns looping on.
    media_.setLoop(settings.repeat != 0);
    media_.MciSetVolume(settings.volume);

    // The first scene is put up from the message loop, after `start` has returned.
    runLater(0, [this] { present(); });
    return true;
}

void PlayerApp::present() {
    // The queued call may run after a shutdown that happened in the meantime.
    if (shutDown_)
        return;
    // Only the value 1 starts with the show; any other value goes straight to the menu scene.
    if (session_->header().settings.runSlideShow == 1)
        show_->RunSlideShow([this] { slideShowEnded(false); });
    else
        menuScene_ = menuSceneAfterShow();
}

// Coroutine, kept alive in `menuScene_`. It shows the backdrop and the buttons, then yields once
// so they can paint. Only then does it close the page scene, so the screen is never left bare.
Task PlayerApp::menuSceneAfterShow() {
    const DWORD shown = GetTickCount();
    backdrop_->showActive();
    buttons_->show();
    co_await letEventsRun(clock_);
    closePageScene();
    // Waits out whatever remains of `kDockDelayMs` since the backdrop came up. After 120 ms it
    // waits 380 ms; after 600 ms it waits 0, because `std::max` clamps the negative value.
    co_await holdFrame(clock_, std::max(0, kDockDelayMs - int(GetTickCount() - shown)));
    dock_->behaviour().FlyOut();
}

void PlayerApp::slideShowEnded(bool fromDock) {
    // This runs from the show's end callback, and teardown destroys the show. So the teardown,
    // with the exit code that was waiting, is queued on the loop instead of run here.
    if (pendingExit_) {
        runLater(0, [this, code = *pendingExit_] { finishShutdown(code); });
        return;
    }
    if (fromDock)
        dock_->behaviour().slideShowEnded();
    else
        menuScene_ = menuSceneAfterShow();
}

// The returned task finishes after the host has come up active and one pass of the event loop has
// let it paint.
Task PlayerApp::coverMenuScene() {
    host_->showActive();
    co_await letEventsRun(clock_);
}

void PlayerApp::closePageView() {
    show_->EndShow();
    dock_->behaviour().ComeBack();
}

void PlayerApp::closePageScene() {
    // `std::exchange` clears the flag. Of the several calls here, from `menuSceneShown` and
    // `menuSceneAfterShow`, only the first after a `hideHost` acts.
    if (!std::exchange(hostToHide_, false))
        return;
    host_->hide();
    // The keyboard had gone with the host; the menu scene takes it, in its
    // own order, whatever a window manager raised on the way.
    backdrop_->activate();
    buttons_->window().raise();
    dock_->window().raise();
}

namespace {

ViewerKey viewerKey(int virtualKey) {
    // Relies on `Digit1` to `Digit8` being consecutive: '3' gives `Digit1` + 2 and `VK_NUMPAD5`
    // gives `Digit1` + 4. The keys 0 and 9 fall through to `Other`.
    if (virtualKey >= '1' && virtualKey <= '8')
        return ViewerKey(int(ViewerKey::Digit1) + virtualKey - '1');
    if (virtualKey >= VK_NUMPAD1 && virtualKey <= VK_NUMPAD8)
        return ViewerKey(int(ViewerKey::Digit1) + virtualKey - VK_NUMPAD1);
    switch (virtualKey) {
    case VK_RIGHT:
        return ViewerKey::Right;
    case VK_LEFT:
        return ViewerKey::Left;
    case VK_NEXT:
        return ViewerKey::PageDown;
    case VK_PRIOR:
        return ViewerKey::PageUp;
    case VK_SPACE:
        return ViewerKey::Space;
    case VK_BACK:
        return ViewerKey::Backspace;
    case VK_HOME:
        return ViewerKey::Home;
    case VK_ESCAPE:
        return ViewerKey::Escape;
    case VK_F1:
        return ViewerKey::F1;
    default:
        return ViewerKey::Other;
    }
}

} // namespace

void PlayerApp::onKey(int virtualKey) {
    if (shutDown_)
        return;
    if (keys_->isVisible()) {
        // Any key closes the panel, and does nothing more.
        // The panel never takes the keyboard, so the scene keeps it.
        keys_->hide();
        return;
    }
    // Every key does what a button or an icon does, through its own path.
    const KeyCommand command = keyCommand(state_, viewerKey(virtualKey));
    switch (command.action) {
    case KeyCommand::StripButton:
        // A strip command is dropped while the strip is not on screen.
        if (strip_->isVisible())
            strip_->press(command.item);
        break;
    case KeyCommand::SkipPage:
        // Only a flag; the show acts on it when it next reads `state_`.
        state_.skipPage = true;
        break;
    case KeyCommand::OpenItem:
        dock_->behaviour().openByKey(command.item);
        break;
    case KeyCommand::EndProgram:
        // With the dock up it flies in first, as the close button does.
        if (dock_->isVisible())
            dock_->behaviour().FlyInThen([this] { queueShutdown(); });
        else
            queueShutdown();
        break;
    case KeyCommand::ShowKeys:
        keys_->showOnTop();
        break;
    case KeyCommand::None:
        break;
    }
}

void PlayerApp::queueShutdown() {
    // Windows are never deleted inside their own handlers.
    runLater(0, [this] { shutdown(); });
}

void PlayerApp::shutdown(int exitCode) {
    // Repeated requests are ignored, so the first exit code is the one that is used.
    if (shutDown_ || pendingExit_)
        return;
    if (show_ && show_->isRunning()) {
        // The code is kept until the show has stopped; `slideShowEnded` then completes the
        // shutdown with it.
        pendingExit_ = exitCode;
        state_.stopRequest = ExitShow;
        return;
    }
    finishShutdown(exitCode);
}

void PlayerApp::finishShutdown(int exitCode) {
    if (shutDown_)
        return;
    // Set first, so that callbacks fired during teardown (`onKey`, `present`, `isEnding`) see that
    // the program is ending.
    shutDown_ = true;
    // Sounds and the media device are closed before the show and the windows that use them.
    // Objects go before the windows they sit on, and the host and backdrop go last.
    media_.StopSounds();
    media_.MciClose();
    menuScene_.reset();
    show_.reset();
    dock_.reset();
    keys_.reset();
    buttons_.reset();
    strip_.reset();
    pageWindow_.reset();
    host_.reset();
    backdrop_.reset();
    images_.clear();
    session_.reset(); // removes the working folder
    quit(exitCode);
}

} // namespace kivra::presenter::win32
