#pragma once

#include "LayeredWindow.h"
#include "presenter/core/DockBehaviour.h"

#include <memory>

namespace kivra::presenter::win32 {

// The Windows player's dock window over the backdrop; what it does is the
// shared DockBehaviour's, as in the Linux viewer.
class Dock : private DockWindows {
public:
    Dock(LayeredWindow& backdrop, LayeredWindow& buttons, const Rect& screen,
         const ViewerLayout& layout, const ImageTable& images, DockTitles titles,
         DockBehaviour::Callbacks callbacks, Clock& clock);
    ~Dock() override;

    DockBehaviour& behaviour() { return *behaviour_; }
    LayeredWindow& window() { return window_; }
    bool isVisible() const { return window_.isVisible(); }

private:
    // DockWindows
    Picture& clearedCanvas() override;
    void commit() override { window_.commit(); }
    void showDock() override;
    bool isDockVisible() const override { return window_.isVisible(); }
    void HideFormBak(bool hide) override;
    // A layered window's picture is on screen as soon as it is shown.
    Task untilDockShown() override { co_await letEventsRun(clock_); }
    Task untilBackdropShown() override { co_return; }
    void watchPointer(bool watch) override;
    ScreenPoint pointer() const override;

    LayeredWindow& backdrop_;
    LayeredWindow& buttons_;
    LayeredWindow window_;
    Clock& clock_;
    // Last: destroyed first, with its sequences, while the window is there.
    std::unique_ptr<DockBehaviour> behaviour_;
};

} // namespace kivra::presenter::win32
