#pragma once

#include "Graphics.h"
#include "Pacing.h"
#include "Presentation.h"
#include "ViewerLayout.h"

#include <functional>

namespace kivra::package {
class PackageReader;
}

namespace kivra::presenter {

class ModuleMPEG;
class PackageSession;

// What the show draws on: the page window, or a recording fake in tests.
// A frame is built from a clear canvas and shown whole by commit().
class PageSurface {
public:
    virtual ~PageSurface() = default;
    // Makes the canvas fully transparent.
    virtual void clear() = 0;
    // Draws `image` at its own size with its top-left corner at (x, y).
    virtual void drawImage(const Picture& image, int x, int y) = 0;
    // Draws viewer text: trimmed at both ends, wrapped and aligned in `rect`.
    virtual void drawText(const Text& text, const TextBox& rect, const TextStyle& style) = 0;
    // Shows the canvas as it is now, the whole window at `alpha` (0–255).
    virtual void commit(int alpha) = 0;
};

// The windows around the show, which it opens and closes but never draws.
// An empty callback is skipped.
struct ShowWindows {
    std::function<void()> showHost;
    std::function<void()> hideHost;
    // The page window loads itself on its first show (PlayState becomes
    // Running) and unloads on the second call (PlayState PageWindowUnloaded).
    std::function<void()> showPageWindow;
    std::function<void()> unloadPageWindow;
    std::function<void()> showControlStrip;
    std::function<void()> unloadControlStrip;
    // Where a video's pictures would go: the host's PicMpeg.
    MediaWindow mediaWindow = nullptr;
};

// What the show takes from the package.
struct SlideShowSettings {
    Text ownerName;          // trimmed by the show
    int transitionSpeed = 0; // ms between two fade steps
    int holdingTime = 0;     // ms a page stays at full alpha
    int repeat = 0;          // not 0: the music loops
    int volume = 1000;       // 0–1000
    Text musicFile;          // empty: the show runs without music
    Text closingSoundFile;
};

SlideShowSettings slideShowSettings(const PackageSession& session);

// The picture of page `page` (1–8), read and decoded on each call; null when
// the package does not hold it or it does not decode.
Picture loadPagePicture(const package::PackageReader& package, int page);
using PageLoader = std::function<Picture(int page)>;

// The page view and the slide show. Everything runs on the GUI thread. The
// show is a sequence of draw, wait, draw: each wait goes back to the event
// loop through the Clock (see Pacing.h), and the control strip steers the
// show only by changing the PresentationState, which is read after each
// wait.
//
// The pages run 7, 6, …, 1 and then 8 (the closing page), after a title
// sequence; a stop shows the stopped screen until play restarts from the
// title, an exit ends the show.
//
// The sequences returning a Task go on from the event loop and must be
// awaited or kept; with a clock that does not defer they end before they
// return.
class SlideShow {
public:
    enum class Fade { In, Out };

    // Fade steps of 24 frames, the window's alpha before a page appears.
    static constexpr int kFadeSteps = 24;
    static constexpr int kCurtainAlpha = 8;
    static constexpr int kClosingPage = 8;

    // `stoppedLogo` is the built-in logo at its 280 px size.
    SlideShow(PresentationState& state, Clock& clock, ModuleMPEG& media, PageSurface& surface,
              const ViewerLayout& layout, Picture stoppedLogo, SlideShowSettings settings,
              PageLoader loadPage, ShowWindows windows);

    // Page view of page `page`: the page scene's windows shown, the page
    // drawn at full alpha. Ignored while the slide show runs.
    void ShowPage(int page);

    // Starts the whole slide show, which calls `ended` when it is over
    // (after the closing page, or on exit) with the page scene closed,
    // ShowMode back to the menu and no stop request left. `ended` runs in
    // the show's last step and must not destroy the show. Ignored while
    // already running.
    void RunSlideShow(std::function<void()> ended = {});
    bool isRunning() const { return running_; }

    // The title sequence: the owner's title faded in and out, the credit
    // line growing and fading out, then the music started. Ends early on a
    // stop or exit request, without starting the music.
    Task HeadShow();

    // Silences everything and shows the logo until StopRequest leaves 1.
    Task ShowStoppedScreen();

    // Waits about `ms` with events running, holding while paused. Long
    // waits end at once on a stop or exit request, or when a page is to be
    // skipped.
    Task WaitMs(int ms);

    // Pauses the music and waits until play is pressed (the music resumes)
    // or a stop or exit is requested (it does not).
    Task HoldWhilePaused();

    // The loaded page at full alpha.
    Task DirectShow();
    // The loaded page faded in or out over kFadeSteps frames, ending early
    // on a stop or exit request.
    Task TransparentShow(Fade fade);

    // The picture the frames draw: loaded per showing, released after it.
    void LoadPage(int page);
    void ReleasePage() { page_ = Picture(); }
    const Picture& pagePicture() const { return page_; }

    // Closes the page scene and leaves the show's state for the menu. Ends
    // a page view's sequence if it is still going on.
    void EndShow();

private:
    enum class Next { Go, Restart, Leave };

    Task showPage(int page);
    Task runSlideShow(std::function<void()> ended);
    Task showStep(int step);
    Task showContent(int step);
    Task checkStop(Next& next);
    void closeScene();
    void drawPage();
    Task showHeadText(const Text& text, const TextStyle& style, int alpha);
    bool stopRequested() const { return state_.stopRequest > NoStop; }
    int ramp(int step) const { return layout_.alphaRamp[std::size_t(step)]; }

    PresentationState& state_;
    Clock& clock_;
    ModuleMPEG& media_;
    PageSurface& surface_;
    ViewerLayout layout_;
    Picture stoppedLogo_;
    SlideShowSettings settings_;
    PageLoader loadPage_;
    ShowWindows windows_;
    Picture page_;
    bool running_ = false;
    // The page view or the show going on; replaced by the next one.
    Task sequence_;
};

} // namespace kivra::presenter
