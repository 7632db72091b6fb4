/*
 * Drives the dock's drawing and animations through the DockWindows interface. Each animated action
 * (fly-out, come-back, fly-in, opening an item) is a coroutine held in sequence_. While that
 * sequence is not done, pointer moves, clicks, keys and new fly-out or come-back requests are
 * ignored, but FlyInThen installs its sequence regardless. Pointer moves enlarge the hovered icon
 * and arm a click, and a release opens it. Opening the slide-show icon waits on showEnd_ until
 * slideShowEnded releases it, then brings the menu scene back.
 */
#include "DockBehaviour.h"

#include "ImageTable.h"

namespace kivra::presenter {

namespace {

// The range takes in item 8, the slide-show icon, so it can be clicked and opened by key like the
// page icons.
bool isIcon(int item) {
    return item >= FirstPageIcon && item <= 8;
}

constexpr int kSlideShowIcon = 8;

} // namespace

DockBehaviour::DockBehaviour(DockWindows& windows, const ViewerLayout& layout,
                             const ImageTable& images, DockTitles titles, Callbacks callbacks,
                             Clock& clock)
    : windows_(windows), layout_(layout), images_(images), titles_(std::move(titles)),
      callbacks_(std::move(callbacks)), clock_(clock) {}

void DockBehaviour::DockNormal() {
    drawDockNormal(windows_.clearedCanvas(), images_, layout_, titles_);
    windows_.commit();
    // Clearing enlarged_ lets the next move onto any icon, the previous one included, enlarge it
    // and play the sound again.
    enlarged_ = kNoDockItem;
}

void DockBehaviour::DockAction(int hovered) {
    drawDockAction(windows_.clearedCanvas(), images_, layout_, titles_, hovered);
    windows_.commit();
}

Task DockBehaviour::drawFrame(int frame) {
    drawDockFrame(windows_.clearedCanvas(), images_, layout_, frame);
    windows_.commit();
    co_await holdFrame(clock_, kFrameMs);
}

Task DockBehaviour::DockFocus(bool flyOut) {
    if (flyOut) {
        // Four frames of kFrameMs each, so the fly-out takes about 100 ms before the dock is at
        // rest.
        for (int frame = 1; frame <= 4; ++frame)
            co_await drawFrame(frame);
        DockNormal();
        // The pointer is watched only once the icons stand where dockItemAt finds them.
        windows_.watchPointer(true);
    } else {
        // Hidden next: no leave checks redrawing it at rest meanwhile.
        windows_.watchPointer(false);
        for (int frame = 4; frame >= 1; --frame)
            co_await drawFrame(frame);
    }
}

void DockBehaviour::FlyOut() {
    if (!isBusy())
        sequence_ = flyOut();
}

void DockBehaviour::ComeBack() {
    if (!isBusy())
        sequence_ = comeBack();
}

void DockBehaviour::FlyInThen(std::function<void()> then) {
    // Wins over a fly-out still going on; the handler that asks is never
    // the sequence's own.
    sequence_ = flyInThen(std::move(then));
}

void DockBehaviour::slideShowEnded() {
    showEnd_.release(clock_);
}

Task DockBehaviour::flyOut() {
    windows_.showDock();
    co_await windows_.untilDockShown();
    co_await DockFocus(true);
    windows_.flownOut();
}

Task DockBehaviour::comeBack() {
    windows_.HideFormBak(false);
    // The event loop gets a turn first. A shutdown asked for meanwhile stops the come-back before
    // the backdrop is awaited.
    co_await letEventsRun(clock_);
    if (isEnding())
        co_return;
    co_await windows_.untilBackdropShown();
    if (callbacks_.menuSceneShown)
        callbacks_.menuSceneShown();
    co_await windows_.untilDockShown();
    co_await DockFocus(true);
}

Task DockBehaviour::flyInThen(std::function<void()> then) {
    co_await DockFocus(false);
    if (then)
        then();
}

void DockBehaviour::leaveCheck() {
    const ScreenPoint pointer = windows_.pointer();
    if (dockItemAt(layout_, pointer.x, pointer.y) != kNoDockItem)
        return;
    if (enlarged_ != kNoDockItem)
        DockNormal();
}

void DockBehaviour::pointerMoved(int x, int y) {
    // Mid-flight the icons are not where the pointer can find them.
    if (isBusy())
        return;
    underPointer_ = dockItemAt(layout_, x, y);
    // Staying on the same icon redraws nothing and does not repeat the sound.
    if (underPointer_ == kNoDockItem || underPointer_ == enlarged_)
        return;
    enlarged_ = underPointer_;
    clickArmed_ = true;
    DockAction(enlarged_);
    if (callbacks_.playSelectSound)
        callbacks_.playSelectSound();
}

void DockBehaviour::released() {
    // A click while the icons fly (also a second click of a double click)
    // does nothing.
    if (!clickArmed_ || !isIcon(underPointer_) || isBusy())
        return;
    // underPointer_ is the icon from the last move, so the click opens the icon the pointer last
    // moved onto.
    sequence_ = openItem(underPointer_);
}

void DockBehaviour::openByKey(int item) {
    // A key is ignored while the dock is hidden, so keys cannot open items from the page scene.
    if (!isIcon(item) || isBusy() || !windows_.isDockVisible())
        return;
    enlarged_ = item;
    DockAction(item);
    if (callbacks_.playSelectSound)
        callbacks_.playSelectSound();
    sequence_ = openItem(item);
}

Task DockBehaviour::openItem(int item) {
    // The order matters: the icons fly in, the replacing scene comes on screen, and only then is
    // the menu scene hidden, so the desktop never shows.
    co_await DockFocus(false);
    if (callbacks_.coverMenuScene)
        co_await callbacks_.coverMenuScene(item);
    windows_.HideFormBak(true);
    co_await letEventsRun(clock_);
    if (item != kSlideShowIcon) {
        if (callbacks_.showPage)
            callbacks_.showPage(item);
        co_return;
    }
    if (callbacks_.runSlideShow)
        callbacks_.runSlideShow();
    // When the show has already ended inside runSlideShow, there is nothing to wait for.
    if (callbacks_.isShowRunning && callbacks_.isShowRunning())
        co_await showEnd_.wait();
    // A shutdown during the show leaves the menu scene hidden.
    if (isEnding())
        co_return;
    // The private comeBack runs inside this sequence. ComeBack() would do nothing here, because
    // isBusy is still true.
    co_await comeBack();
}

} // namespace kivra::presenter
