#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QWidget>

namespace kivra::platform {

// The pixels of `canvas` whose alpha is not 0 (anti-aliased edges count,
// however faint), in canvas coordinates. Built row by row from runs of such
// pixels, rows with the same runs merged into one band, so the region comes
// out in the same y-x banded form as QRegion's own arithmetic makes it and
// compares equal to it rectangle for rectangle. Empty for a null or fully
// transparent canvas; the whole canvas for one without alpha.
QRegion opaqueRegion(const QImage& canvas);

// A frameless top-level window whose whole content is one off-screen ARGB
// canvas, redrawn by its owner for every change and handed over in one
// commit together with a constant alpha for the whole window (for fades).
//
// The window shows the last commit until the next one, whatever is drawn on
// the canvas in between, also when it has to be repainted. Fully transparent
// pixels show what lies below (with a compositor) and let the mouse through
// to the window below; every other pixel takes the mouse. Until the first
// commit the window shows nothing and takes no input.
//
// A window made with an owner stays above it: it is transient for the
// owner, and it raises itself again when the owner is raised or shown,
// since without a window manager nothing else keeps that order.
class LayeredWindow : public QWidget {
public:
    explicit LayeredWindow(QWidget* owner = nullptr);

    // Places the window at exactly `screen`, in global coordinates, and
    // resets the commit alpha to 255. The geometry is given explicitly:
    // without a window manager a full-screen request alone leaves the window
    // at its default size.
    void IniForm(const QRect& screen);
    QRect screenRect() const { return screen_; }

    // Makes a transparent 96 dpi canvas of the window's size, replacing any
    // earlier one; releases it. Releasing it keeps the window's content.
    void CreateGraphic();
    void DeleteGraphic();

    // Clears the canvas to fully transparent.
    void RestoreGDIPlus();

    // The canvas, for callers to paint on with their own QPainter, ended
    // before the commit; null between DeleteGraphic and CreateGraphic.
    QImage& canvas() { return canvas_; }
    const QImage& canvas() const { return canvas_; }

    // Hands the canvas to the window with `alpha` (0–255, clamped) as the
    // constant alpha of every pixel: the window's pixels become canvas ×
    // alpha and its input region the canvas's non-transparent pixels, and
    // the window is repainted at once.
    void UpdateGDIPlus(int alpha);
    void CommitLayer() { UpdateGDIPlus(255); }

    // What the last commit set: the constant alpha, and the region that
    // takes the mouse (empty: the whole window lets it through).
    int commitAlpha() const { return alpha_; }
    QRegion inputRegion() const { return input_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool canvasIsCommitted() const;
    void applyInputRegion();
    void setPassThrough(bool on);
    void raiseAboveOwner();

    QRect screen_;
    QImage canvas_;
    // The canvas as of the last commit, shared with `canvas_` until the
    // caller draws again, so a commit copies nothing.
    QImage committed_;
    QRegion input_;
    int alpha_ = 255;
};

} // namespace kivra::platform
