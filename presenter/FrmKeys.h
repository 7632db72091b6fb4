#pragma once

#include "platform/LayeredWindow.h"

namespace kivra::presenter {

// The overlay F1 brings up over any scene: the keys the viewer answers, in
// a panel in the middle of the screen. Any key closes it.
class FrmKeys : public platform::LayeredWindow {
public:
    explicit FrmKeys(const QRect& screen);

    // Draws the panel and shows it above every other window.
    void showKeys();
};

} // namespace kivra::presenter
