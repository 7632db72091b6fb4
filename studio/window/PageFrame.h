#pragma once

#include "studio/editor/Viewport.h"

#include <QWidget>

class QScrollBar;
class QTabBar;

namespace kivra::studio {

class Editor;
class PageCanvas;

// `PicFrame`: the page tabs on top, the viewport `PicShow` holding the
// canvas, and the scroll bars along the right and bottom edges. The canvas
// is centred while it fits and scrolled by the bars when it does not.
class PageFrame : public QWidget {
    Q_OBJECT

public:
    explicit PageFrame(Editor& editor, QWidget* parent = nullptr);

    PageCanvas* canvas() const { return canvas_; }
    QTabBar* tabs() const { return tabs_; }

    // Tab captions from the page names (after a document was opened or
    // started, or a page renamed).
    void updateTabCaptions();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeCanvas(const ViewportPlacement& placement);
    void centreCanvas();
    void fitCanvas(); // the canvas as large as the page drawn, centred
    void showCurrentTab();

    Editor& editor_;
    QTabBar* tabs_;
    QWidget* viewport_;
    PageCanvas* canvas_;
    QScrollBar* horizontal_;
    QScrollBar* vertical_;
};

} // namespace kivra::studio
