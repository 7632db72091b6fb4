#pragma once

#include "ModuleMPEG.h"
#include "presenter/core/ImageTable.h"
#include "presenter/core/Pacing.h"
#include "presenter/core/PackageSession.h"
#include "presenter/core/Presentation.h"
#include "presenter/core/ViewerKeys.h"
#include "presenter/core/ViewerLayout.h"

#include <memory>
#include <optional>

namespace kivra::presenter {
class SlideShow;
}

namespace kivra::presenter::win32 {

class ControlStripWindow;
class Dock;
class LayeredWindow;
class PageWindow;
class WindowButtons;

// The Windows player's life: from its own file to the windows on screen,
// and the end that leaves nothing behind. The scenes are the Linux
// viewer's: the backdrop with the window buttons and the dock; the page
// scene (host, page window, control strip) for a page view or the show.
class PlayerApp {
public:
    static constexpr int kDockDelayMs = 500;

    PlayerApp();
    ~PlayerApp();

    // Opens the package `offset` bytes into `path` and puts up the first
    // scene from the message loop. Shows "Reading file failed! " and
    // returns false when it cannot be read.
    bool start(const Text& path, std::int64_t offset);

    // Closes everything, removes the working folder and ends the message
    // loop with `exitCode`; during a show, once the show has exited.
    void shutdown(int exitCode = 0);

private:
    void present();
    Task menuSceneAfterShow();
    void slideShowEnded(bool fromDock);
    Task coverMenuScene();
    void closePageView();
    void closePageScene();
    void onKey(int virtualKey);
    void finishShutdown(int exitCode);
    void queueShutdown();

    bool shutDown_ = false;
    std::optional<int> pendingExit_;
    bool hostToHide_ = false;
    std::optional<PackageSession> session_;
    ViewerLayout layout_;
    ImageTable images_;
    PresentationState state_;
    EventLoopClock clock_;
    ModuleMPEG media_;
    std::unique_ptr<LayeredWindow> backdrop_;
    std::unique_ptr<LayeredWindow> host_;
    std::unique_ptr<PageWindow> pageWindow_;
    std::unique_ptr<ControlStripWindow> strip_;
    std::unique_ptr<WindowButtons> buttons_;
    std::unique_ptr<LayeredWindow> keys_; // the F1 panel
    std::unique_ptr<Dock> dock_;
    std::unique_ptr<SlideShow> show_;
    Task menuScene_;
};

} // namespace kivra::presenter::win32
