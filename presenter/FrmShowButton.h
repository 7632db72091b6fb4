#pragma once

#include "core/ControlStrip.h"
#include "platform/LayeredWindow.h"

#include <QTimer>
#include <functional>

namespace kivra::presenter {

// The control strip over the page window: draws the buttons, enlarges the
// one under the pointer, and turns clicks into the shared presentation state
// (the running show reacts to it) or into page changes and the end of the
// page view through the callbacks.
class FrmShowButton : public platform::LayeredWindow {
public:
    struct Callbacks {
        std::function<void(int page)> showPage;
        std::function<void()> closePageView;
    };

    // Covers `screen` (global coordinates), as every window of the viewer does.
    FrmShowButton(QWidget* owner, const QRect& screen, const ViewerLayout& layout,
                  const ImageTable& images, PresentationState& state, Callbacks callbacks);

    // Redraws the strip with button `button` (1–3) enlarged, or none for 0.
    void CloseAction(int button);

    // What a click on button `button` (1–3) does; keys press buttons here.
    void press(int button);

protected:
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void leaveCheck();

    const ViewerLayout& layout_;
    const ImageTable& images_;
    PresentationState& state_;
    Callbacks callbacks_;
    QTimer leaveTimer_;
    int pointed_ = -1; // the button under the pointer at the last move
};

} // namespace kivra::presenter
