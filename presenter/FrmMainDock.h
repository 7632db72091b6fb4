#pragma once

#include "core/DockBehaviour.h"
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

// The dock's window over the backdrop that owns it; what it does is the
// shared DockBehaviour's (see there), the window only gives it the canvas,
// the pointer and the windows around it.
class frmMain : public platform::LayeredWindow, private DockWindows {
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

    static constexpr int kLeaveCheckMs = DockBehaviour::kLeaveCheckMs;
    static constexpr int kFrameMs = DockBehaviour::kFrameMs;

    // A window over `screen`, owned by `backdrop` (the window hidden and
    // shown with it). The layout and the image table must outlive the
    // window. Without a clock, the animation sleeps on the event-loop clock.
    frmMain(QWidget* backdrop, const QRect& screen, const ViewerLayout& layout,
            const ImageTable& images, DockTitles titles, Callbacks callbacks,
            Clock* clock = nullptr);
    ~frmMain() override;

    // The window-button strip, hidden and shown together with the dock.
    void setWindowButtons(QWidget* buttons) { buttons_ = buttons; }

    void DockNormal() { behaviour_->DockNormal(); }
    void DockAction(int hovered) { behaviour_->DockAction(hovered); }
    Task DockFocus(bool flyOut) { return behaviour_->DockFocus(flyOut); }
    void FlyOut() { behaviour_->FlyOut(); }
    void ComeBack() { behaviour_->ComeBack(); }
    void FlyInThen(std::function<void()> then) { behaviour_->FlyInThen(std::move(then)); }
    void slideShowEnded() { behaviour_->slideShowEnded(); }
    void openByKey(int item) { behaviour_->openByKey(item); }
    bool isBusy() const { return behaviour_->isBusy(); }
    void HideFormBak(bool hide) override;

    int enlargedItem() const { return behaviour_->enlargedItem(); }
    int itemUnderPointer() const { return behaviour_->itemUnderPointer(); }
    bool isWatchingPointer() const { return leaveTimer_.isActive(); }
    void leaveCheck() { behaviour_->leaveCheck(); }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // DockWindows
    Picture& clearedCanvas() override;
    void commit() override { CommitLayer(); }
    void showDock() override { show(); }
    bool isDockVisible() const override { return isVisible(); }
    Task untilDockShown() override;
    Task untilBackdropShown() override;
    void watchPointer(bool watch) override;
    ScreenPoint pointer() const override;
    void flownOut() override;

    Task coverMenuScene(int item);

    Callbacks callbacks_;
    std::unique_ptr<Clock> ownClock_;
    Clock& clock_;
    QPointer<QWidget> buttons_;
    QTimer leaveTimer_;
    // Declared last: destroyed first, with its sequences, while the window
    // they draw on is still there.
    std::unique_ptr<DockBehaviour> behaviour_;
};

} // namespace kivra::presenter
