#pragma once

#include "DockGeometry.h"
#include "Pacing.h"
#include "Presentation.h"
#include "ViewerLayout.h"

#include <functional>

namespace kivra::presenter {

class ImageTable;

// What the dock's behaviour needs of the windows it lives among: its own
// layered window over the backdrop, the window buttons and the backdrop.
// Each platform's dock window supplies them.
class DockWindows {
public:
    virtual ~DockWindows() = default;
    // The dock's canvas made fully transparent, to draw the next picture on;
    // commit() shows it.
    virtual Picture& clearedCanvas() = 0;
    virtual void commit() = 0;
    virtual void showDock() = 0;
    virtual bool isDockVisible() const = 0;
    // Hides the dock, the window buttons and the backdrop in that order
    // (true), or shows them in the reverse order (false).
    virtual void HideFormBak(bool hide) = 0;
    // Until the window system has the dock, or the backdrop, on screen.
    virtual Task untilDockShown() = 0;
    virtual Task untilBackdropShown() = 0;
    // Looks every so often whether the pointer has left the icons
    // (leaveCheck), or stops looking.
    virtual void watchPointer(bool watch) = 0;
    // The pointer in the dock's coordinates, wherever it is.
    virtual ScreenPoint pointer() const = 0;
    // The dock has flown out and is at rest.
    virtual void flownOut() {}
};

// The dock's behaviour: the page icons in a ring around the centre picture.
// The icon under the pointer is drawn enlarged and shown large in the
// centre with its title; a click on it flies the icons in, hides the menu
// scene (the dock, the window-button strip and the backdrop) and opens the
// page, or runs the slide show and brings the menu scene back when it ends.
//
// Its animations are paced sequences (Pacing.h): a handler starts one and
// returns, and the frames go on from the event loop. One sequence runs at a
// time; while it does, the pointer and clicks are left alone.
class DockBehaviour {
public:
    struct Callbacks {
        std::function<void(int page)> showPage; // 1–7: opens the page scene
        std::function<void()> runSlideShow;     // starts the show
        std::function<void()> playSelectSound;
        // True when the program is ending: after the slide show the dock
        // then does not come back.
        std::function<bool()> isEnding;
        // True while the show runSlideShow started goes on: the dock comes
        // back at slideShowEnded(). Empty: the show is over when
        // runSlideShow returns.
        std::function<bool()> isShowRunning;
        // Shows what replaces the menu scene (for `item`, 1–8), until it is
        // on screen: only then is the menu scene hidden, so that the
        // desktop never shows in between.
        std::function<Task(int item)> coverMenuScene;
        // Coming back, the backdrop is on screen over whatever it replaced.
        std::function<void()> menuSceneShown;
    };

    // How often the dock checks whether the pointer has left the icons,
    // and how long each fly-out frame stays.
    static constexpr int kLeaveCheckMs = 100;
    static constexpr int kFrameMs = 25;

    // The windows, the layout, the images and the clock outlive the dock.
    DockBehaviour(DockWindows& windows, const ViewerLayout& layout, const ImageTable& images,
                  DockTitles titles, Callbacks callbacks, Clock& clock);

    // The dock at rest, and the dock with icon `hovered` (1–8) enlarged.
    void DockNormal();
    void DockAction(int hovered);

    // Flies the icons out from the centre and ends at rest, watching the
    // pointer from then on (true); or flies them back in, leaving the last
    // frame for the caller to hide (false).
    Task DockFocus(bool flyOut);

    // Shows the dock, once on screen flies it out (start-up).
    void FlyOut();
    // Shows the menu scene again and flies the dock out (after a page view).
    void ComeBack();
    // Flies the dock in, then calls `then` (the close button), which must
    // not delete the dock: it runs inside the dock's sequence (queue it).
    void FlyInThen(std::function<void()> then);
    // The show started from the dock has ended: the menu scene comes back.
    void slideShowEnded();
    // Icon `item` (1–8) chosen by key: shown as the pointer would, with its
    // sound, then opened as a click opens it. Ignored while flying.
    void openByKey(int item);
    // A sequence of the dock is going on.
    bool isBusy() const { return !sequence_.done(); }

    // The pointer moved to (x, y), and the left button went up.
    void pointerMoved(int x, int y);
    void released();
    // What the pointer watch runs: when the pointer is over no icon, the
    // enlarged one (if any) goes back to rest.
    void leaveCheck();

    // The icon drawn enlarged (kNoDockItem: none) and the one under the
    // pointer at its last move.
    int enlargedItem() const { return enlarged_; }
    int itemUnderPointer() const { return underPointer_; }

private:
    Task drawFrame(int frame);
    Task openItem(int item);
    Task comeBack();
    Task flyOut();
    Task flyInThen(std::function<void()> then);
    bool isEnding() const { return callbacks_.isEnding && callbacks_.isEnding(); }

    DockWindows& windows_;
    const ViewerLayout& layout_;
    const ImageTable& images_;
    DockTitles titles_;
    Callbacks callbacks_;
    Clock& clock_;
    int enlarged_ = kNoDockItem;
    int underPointer_ = kNoDockItem;
    // Set by the first enlargement: a click counts only on an icon the
    // pointer has shown it knows about.
    bool clickArmed_ = false;
    WaitPoint showEnd_;
    // Declared last: destroyed first, while what it uses is still there.
    Task sequence_;
};

} // namespace kivra::presenter
