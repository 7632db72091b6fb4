#pragma once

#include "LayeredWindow.h"

#include <functional>

namespace kivra::presenter {
class ImageTable;
}

namespace kivra::presenter::win32 {

// The minimise and close buttons in the top right corner, over the backdrop.
class WindowButtons {
public:
    WindowButtons(LayeredWindow& backdrop, const Rect& screen, const ImageTable& images,
                  std::function<void()> close);

    void show();
    void hide() { window_.hide(); }
    LayeredWindow& window() { return window_; }

private:
    void CloseAction(int button);
    void leaveCheck();

    LayeredWindow& backdrop_;
    LayeredWindow window_;
    const ImageTable& images_;
    std::function<void()> close_;
    int selected_ = 0;
};

} // namespace kivra::presenter::win32
