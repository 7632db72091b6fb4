#pragma once

#include "core/Presentation.h"
#include "core/SlideShow.h"
#include "platform/LayeredWindow.h"

#include <vector>

namespace kivra::presenter {

// The page window: a full-screen layered window above the host, on which
// the page view and the slide show draw their frames. It is loaded by its
// first show (placed over the screen, PlayState Running, a canvas made and
// an empty one committed) and unloaded by Unload() (canvas released,
// PlayState PageWindowUnloaded); the control strip belongs to it.
//
// The page surface is drawn at commit: a frame the same as the one on
// screen (a fade commits one frame 24 times with new alphas) only changes
// the alpha, without redrawing the canvas or finding its input region anew.
// Nothing else may draw on the canvas.
class FrmShow : public platform::LayeredWindow, public PageSurface {
public:
    FrmShow(QWidget* host, const QRect& screen, PresentationState& state);

    bool isLoaded() const { return loaded_; }
    // Hides the window and releases its canvas; the next show loads it again.
    void Unload();

    void setVisible(bool visible) override;

    // The page surface; nothing is drawn while unloaded.
    void clear() override;
    void drawImage(const QImage& image, int x, int y) override;
    void drawText(const QString& text, const QRectF& rect,
                  const platform::TextStyle& style) override;
    void commit(int alpha) override;

private:
    struct Drawing {
        QImage image; // null for a text, and once on the canvas
        qint64 imageKey = 0;
        QPoint at;
        QString text;
        QRectF rect;
        platform::TextStyle style;
        bool operator==(const Drawing& other) const;
    };

    void load();
    void paintFrame();

    QRect screen_;
    PresentationState& state_;
    bool loaded_ = false;
    std::vector<Drawing> frame_;    // drawn since the last clear
    std::vector<Drawing> onCanvas_; // what the canvas holds, without the pictures
};

} // namespace kivra::presenter
