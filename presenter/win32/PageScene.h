#pragma once

#include "LayeredWindow.h"
#include "presenter/core/ControlStrip.h"
#include "presenter/core/SlideShow.h"

#include <memory>
#include <vector>

namespace kivra::presenter::win32 {

// The window the show draws its frames on, over the page scene's host. It
// loads on its first show (PlayState becomes Running) and unloads again.
// A frame the same as the one on screen is not drawn again: a fade only
// changes the window alpha.
class PageWindow : public PageSurface {
public:
    PageWindow(LayeredWindow& host, const Rect& screen, PresentationState& state);

    void show();
    void Unload();
    LayeredWindow& window() { return window_; }

    void clear() override;
    void drawImage(const Picture& image, int x, int y) override;
    void drawText(const Text& text, const TextBox& rect, const TextStyle& style) override;
    void commit(int alpha) override;

private:
    // What a frame is made of, enough to tell two frames apart.
    struct Drawing {
        Picture image;
        int x = 0, y = 0;
        Text text;
        TextBox box;
        TextStyle style;
        bool operator==(const Drawing& o) const;
    };

    LayeredWindow window_;
    PresentationState& state_;
    bool loaded_ = false;
    std::vector<Drawing> frame_;
    std::vector<Drawing> onCanvas_;
    bool drawn_ = false;
};

// The control strip along the bottom of the page scene.
class ControlStripWindow {
public:
    struct Callbacks {
        std::function<void(int page)> showPage;
        std::function<void()> closePageView;
    };

    ControlStripWindow(LayeredWindow& owner, const Rect& screen, const ViewerLayout& layout,
                       const ImageTable& images, PresentationState& state, Callbacks callbacks);

    void show();
    void hide() { window_.hide(); }
    bool isVisible() const { return window_.isVisible(); }
    void press(int button);
    LayeredWindow& window() { return window_; }

private:
    void CloseAction(int button);
    void leaveCheck();

    LayeredWindow window_;
    const ViewerLayout& layout_;
    const ImageTable& images_;
    PresentationState& state_;
    Callbacks callbacks_;
    int pointed_ = -1;
};

} // namespace kivra::presenter::win32
