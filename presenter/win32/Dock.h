#pragma once

#include "LayeredWindow.h"
#include "presenter/core/DockGeometry.h"
#include "presenter/core/Pacing.h"
#include "presenter/core/ViewerLayout.h"

#include <functional>

namespace kivra::presenter {
class ImageTable;
}

namespace kivra::presenter::win32 {

// The Windows player's dock: the page icons in a ring around the centre
// picture over the backdrop. It behaves as the Linux viewer's: the icon
// under the pointer is enlarged and shown large in the centre with its
// title; a click flies the icons in, hides the menu scene and opens the page
// or runs the show, after which the menu scene comes back. Its flights are
// paced sequences; while one runs, the pointer and clicks are left alone.
class Dock {
public:
    struct Callbacks {
        std::function<void(int page)> showPage;
        std::function<void()> runSlideShow;
        std::function<void()> playSelectSound;
        std::function<bool()> isEnding;
        std::function<bool()> isShowRunning;
        // Shows what replaces the menu scene before it is hidden.
        std::function<void()> coverMenuScene;
        // Coming back, the backdrop is on screen again.
        std::function<void()> menuSceneShown;
    };

    static constexpr int kLeaveCheckMs = 100;
    static constexpr int kFrameMs = 25;

    Dock(LayeredWindow& backdrop, LayeredWindow& buttons, const Rect& screen,
         const ViewerLayout& layout, const ImageTable& images, DockTitles titles,
         Callbacks callbacks, Clock& clock);

    void FlyOut();
    void ComeBack();
    void FlyInThen(std::function<void()> then);
    void slideShowEnded() { showEnd_.release(clock_); }
    // Icon `item` (1–8) chosen by key: enlarged with its sound, then opened
    // as a click opens it. Ignored while flying or hidden.
    void openByKey(int item);
    bool isBusy() const { return !sequence_.done(); }
    bool isVisible() const { return window_.isVisible(); }
    // Hides the dock, the buttons and the backdrop (true), or shows them in
    // the reverse order.
    void HideFormBak(bool hide);
    LayeredWindow& window() { return window_; }

private:
    void DockNormal();
    void DockAction(int hovered);
    Task DockFocus(bool flyOut);
    Task drawFrame(int frame);
    Task flyOut();
    Task comeBack();
    Task flyInThen(std::function<void()> then);
    Task openItem(int item);
    void pointerMoved(int x, int y);
    void released();
    void leaveCheck();
    bool isEnding() const { return callbacks_.isEnding && callbacks_.isEnding(); }

    LayeredWindow& backdrop_;
    LayeredWindow& buttons_;
    LayeredWindow window_;
    ViewerLayout layout_;
    const ImageTable& images_;
    DockTitles titles_;
    Callbacks callbacks_;
    Clock& clock_;
    int enlarged_ = kNoDockItem;
    int underPointer_ = kNoDockItem;
    bool clickArmed_ = false;
    WaitPoint showEnd_;
    Task sequence_;
};

} // namespace kivra::presenter::win32
