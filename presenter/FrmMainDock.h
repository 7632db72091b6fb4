#pragma once

#include "core/DockGeometry.h"
#include "core/Pacing.h"
#include "core/Presentation.h"
#include "core/ViewerLayout.h"
#include "platform/LayeredWindow.h"

#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

namespace kivra::presenter {

class ImageTable;

// The dock: the page icons in a ring around the centre picture, over the
// backdrop that owns it. The icon under the pointer is drawn enlarged and
// shown large in the centre with its title; a click on it flies the icons
// in, hides the menu scene (the dock, the window-button strip and the
// backdrop) and opens the page, or runs the slide show and brings the menu
// scene back when it ends.
//
// Its animations are paced sequences (Pacing.h): a handler starts one and
// returns, and the frames go on from the event loop. One sequence runs at a
// time; while it does, the pointer and clicks are left alone.
class frmMain : public platform::LayeredWindow {
public:
    struct Callbacks {
        std::function<void(int page)> showPage; // 1–7: opens the page scene
        std::function<void()> runSlideShow;     // starts the show
        std::function<void()> playSelectSound;
        // True when the program is ending: after the slide show the dock
        // then does not come back.
        std::function<bool()> isEnding = nullptr;
        // True while the show runSlideShow started goes on: the dock comes
        // back at slideShowEnded(). Empty: the show is over when
        // runSlideShow returns.
        std::function<bool()> isShowRunning = nullptr;
        // Shows what replaces the menu scene (for `item`, 1–8) and returns
        // that window: the menu scene is hidden once it is on screen, so
        // that the desktop never shows in between.
        std::function<QWidget*(int item)> coverMenuScene = nullptr;
        // Coming back, the backdrop is on screen over whatever it replaced.
        std::function<void()> menuSceneShown = nullptr;
    };

    // How often the dock checks whether the pointer has left the icons,
    // and how long each fly-out frame stays.
    static constexpr int kLeaveCheckMs = 100;
    static constexpr int kFrameMs = 25;

    // A window over `screen`, owned by `backdrop` (the window hidden and
    // shown with it). The layout and the image table must outlive the
    // window. Without a clock, the animation sleeps on the event-loop clock.
    frmMain(QWidget* backdrop, const QRect& screen, const ViewerLayout& layout,
            const ImageTable& images, DockTitles titles, Callbacks callbacks,
            Clock* clock = nullptr);
    ~frmMain() override;

    // The window-button strip, hidden and shown together with the dock.
    void setWindowButtons(QWidget* buttons) { buttons_ = buttons; }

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
    // Icon `item` (1–8) chosen by key: shown under the pointer would, with
    // its sound, then opened as a click opens it. Ignored while flying.
    void openByKey(int item);
    // A sequence of the dock is going on.
    bool isBusy() const { return !sequence_.done(); }

    // Hides the dock, the window-button strip and the backdrop in that
    // order (true), or shows them in the reverse order (false).
    void HideFormBak(bool hide);

    // The icon drawn enlarged (kNoDockItem: none) and the one under the
    // pointer at its last move.
    int enlargedItem() const { return enlarged_; }
    int itemUnderPointer() const { return underPointer_; }
    bool isWatchingPointer() const { return leaveTimer_.isActive(); }

    // What the leave timer runs: when the pointer is over no icon, the
    // enlarged one (if any) goes back to rest.
    void leaveCheck();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Task drawFrame(int frame);
    Task openItem(int item);
    Task comeBack();
    Task flyOut();
    Task flyInThen(std::function<void()> then);
    bool isEnding() const { return callbacks_.isEnding && callbacks_.isEnding(); }
    // The local position of the pointer, wherever it is on the screen.
    QPoint pointerPosition() const;

    ViewerLayout layout_;
    const ImageTable& images_;
    DockTitles titles_;
    Callbacks callbacks_;
    std::unique_ptr<Clock> ownClock_;
    Clock& clock_;
    QPointer<QWidget> buttons_;
    QTimer leaveTimer_;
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
