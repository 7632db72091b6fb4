#pragma once

#include "core/DockGeometry.h"
#include "platform/LayeredWindow.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace kivra::presenter {

class ImageTable;
class frmMain;

// The window buttons in the top right corner of the menu scene: minimise
// and close, the one under the pointer enlarged. Owned by the backdrop,
// which is the window they minimise.
class FrmButton : public platform::LayeredWindow {
public:
    struct Callbacks {
        // Ends the program; called after the dock has flown in.
        std::function<void()> shutdown;
        // Replaces minimiseOwner() when set.
        std::function<void()> minimise;
    };

    // How often the strip checks whether the pointer has left the buttons.
    static constexpr int kLeaveCheckMs = 100;

    // A window over `screen`, owned by `backdrop`. The image table must
    // outlive the window.
    FrmButton(QWidget* backdrop, const QRect& screen, const ImageTable& images,
              Callbacks callbacks);

    // The dock that flies in before the program ends.
    void setDock(frmMain* dock) { dock_ = dock; }

    // Redraws the buttons with `button` (WindowButton) enlarged.
    void CloseAction(int button);

    // Minimises the backdrop. Its owned windows (this strip, the dock) are
    // hidden with it, since without a window manager nothing else takes
    // them away, and shown again when the backdrop comes back: restored, or
    // activated (with no window manager a click on it does that).
    void minimiseOwner();

    // The button the pointer last selected (WindowButton).
    int selectedButton() const { return selected_; }
    bool isWatchingPointer() const { return leaveTimer_.isActive(); }

    // What the leave timer runs: away from the buttons, the highlight goes.
    void leaveCheck();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restoreOwnedWindows();

    const ImageTable& images_;
    Callbacks callbacks_;
    QPointer<frmMain> dock_;
    QTimer leaveTimer_;
    int selected_ = NoWindowButton;
    // The owned windows minimiseOwner() hid, in the order to show them again.
    QList<QPointer<QWidget>> hiddenWithOwner_;
};

} // namespace kivra::presenter
