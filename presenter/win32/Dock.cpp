#include "Dock.h"

#include "presenter/core/ImageTable.h"

namespace kivra::presenter::win32 {

namespace {

constexpr int kSlideShowIcon = 8;

bool isIcon(int item) {
    return item >= FirstPageIcon && item <= 8;
}

} // namespace

Dock::Dock(LayeredWindow& backdrop, LayeredWindow& buttons, const Rect& screen,
           const ViewerLayout& layout, const ImageTable& images, DockTitles titles,
           Callbacks callbacks, Clock& clock)
    : backdrop_(backdrop), buttons_(buttons), window_(screen, &backdrop), layout_(layout),
      images_(images), titles_(std::move(titles)), callbacks_(std::move(callbacks)), clock_(clock) {
    LayeredWindow::Handlers handlers;
    handlers.pointerMoved = [this](int x, int y) {
        pointerMoved(x, y);
    };
    handlers.released = [this](int, int) {
        released();
    };
    window_.setHandlers(std::move(handlers));
}

void Dock::DockNormal() {
    window_.clear();
    drawDockNormal(window_.canvas(), images_, layout_, titles_);
    window_.commit();
    enlarged_ = kNoDockItem;
}

void Dock::DockAction(int hovered) {
    window_.clear();
    drawDockAction(window_.canvas(), images_, layout_, titles_, hovered);
    window_.commit();
}

Task Dock::drawFrame(int frame) {
    window_.clear();
    drawDockFrame(window_.canvas(), images_, layout_, frame);
    window_.commit();
    co_await holdFrame(clock_, kFrameMs);
}

Task Dock::DockFocus(bool flyOut) {
    if (flyOut) {
        for (int frame = 1; frame <= 4; ++frame)
            co_await drawFrame(frame);
        DockNormal();
        window_.startTimer(kLeaveCheckMs, [this] { leaveCheck(); });
    } else {
        window_.stopTimer();
        for (int frame = 4; frame >= 1; --frame)
            co_await drawFrame(frame);
    }
}

void Dock::FlyOut() {
    if (!isBusy())
        sequence_ = flyOut();
}

void Dock::ComeBack() {
    if (!isBusy())
        sequence_ = comeBack();
}

void Dock::FlyInThen(std::function<void()> then) {
    sequence_ = flyInThen(std::move(then));
}

Task Dock::flyOut() {
    // Shown empty, so that the first frame is what appears.
    window_.clear();
    window_.commit();
    window_.show();
    co_await letEventsRun(clock_);
    co_await DockFocus(true);
}

Task Dock::comeBack() {
    HideFormBak(false);
    co_await letEventsRun(clock_);
    if (isEnding())
        co_return;
    if (callbacks_.menuSceneShown)
        callbacks_.menuSceneShown();
    co_await DockFocus(true);
}

Task Dock::flyInThen(std::function<void()> then) {
    co_await DockFocus(false);
    if (then)
        then();
}

void Dock::HideFormBak(bool hide) {
    if (hide) {
        window_.hide();
        buttons_.hide();
        backdrop_.hide();
    } else {
        // The keyboard goes with the scene: the page scene's windows are
        // going.
        backdrop_.showActive();
        buttons_.show();
        // Empty until the fly-out draws its first frame.
        window_.clear();
        window_.commit();
        window_.show();
    }
}

void Dock::leaveCheck() {
    const POINT at = window_.pointer();
    if (dockItemAt(layout_, at.x, at.y) != kNoDockItem)
        return;
    if (enlarged_ != kNoDockItem)
        DockNormal();
}

void Dock::pointerMoved(int x, int y) {
    if (isBusy())
        return;
    underPointer_ = dockItemAt(layout_, x, y);
    if (underPointer_ == kNoDockItem || underPointer_ == enlarged_)
        return;
    enlarged_ = underPointer_;
    clickArmed_ = true;
    DockAction(enlarged_);
    if (callbacks_.playSelectSound)
        callbacks_.playSelectSound();
}

void Dock::released() {
    if (!clickArmed_ || !isIcon(underPointer_) || isBusy())
        return;
    sequence_ = openItem(underPointer_);
}

void Dock::openByKey(int item) {
    if (!isIcon(item) || isBusy() || !window_.isVisible())
        return;
    enlarged_ = item;
    DockAction(item);
    if (callbacks_.playSelectSound)
        callbacks_.playSelectSound();
    sequence_ = openItem(item);
}

Task Dock::openItem(int item) {
    co_await DockFocus(false);
    if (callbacks_.coverMenuScene)
        callbacks_.coverMenuScene();
    co_await letEventsRun(clock_);
    HideFormBak(true);
    co_await letEventsRun(clock_);
    if (item != kSlideShowIcon) {
        if (callbacks_.showPage)
            callbacks_.showPage(item);
        co_return;
    }
    if (callbacks_.runSlideShow)
        callbacks_.runSlideShow();
    if (callbacks_.isShowRunning && callbacks_.isShowRunning())
        co_await showEnd_.wait();
    if (isEnding())
        co_return;
    co_await comeBack();
}

} // namespace kivra::presenter::win32
