/*
 * Lays out the page tabs, the grey viewport holding the canvas, and two scroll bars. Their
 * geometry comes from layoutFrame, and the canvas position and bar ranges come from
 * centreInViewport. The scroll bars move the canvas and the tabs ask the editor for a page. The
 * editor's page, document and redraw signals update the current tab, the captions and the canvas
 * size. Signal blockers keep each programmatic update from echoing back through these connections.
 */
#include "PageFrame.h"

#include "PageCanvas.h"
#include "studio/editor/Editor.h"
#include "studio/editor/TabMapping.h"
#include "studio/editor/WindowLayout.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>

namespace kivra::studio {

namespace {

// Signals are blocked so that setting the value does not move the canvas through valueChanged;
// placeCanvas moves it itself. The page step stays at least 1 for an empty viewport, and a bar
// whose range is inactive is disabled.
void setRange(QScrollBar* bar, const ScrollRange& range, int viewport) {
    const QSignalBlocker quiet(bar);
    bar->setRange(range.minimum, range.maximum);
    bar->setPageStep(std::max(1, viewport));
    bar->setSingleStep(20);
    bar->setValue(range.value);
    bar->setEnabled(range.active());
}

} // namespace

PageFrame::PageFrame(Editor& editor, QWidget* parent)
    : QWidget(parent), editor_(editor), tabs_(new QTabBar(this)), viewport_(new QWidget(this)),
      canvas_(new PageCanvas(editor, viewport_)), horizontal_(new QScrollBar(Qt::Horizontal, this)),
      vertical_(new QScrollBar(Qt::Vertical, this)) {
    setObjectName("PicFrame");
    tabs_->setObjectName("TabTitle");
    tabs_->setExpanding(false);
    tabs_->setDrawBase(true);
    // Nine tabs side by side fit beside the property column on a
    // 1024-pixel screen only in a slightly smaller type.
    QFont compact = tabs_->font();
    compact.setPointSizeF(compact.pointSizeF() * 0.9);
    tabs_->setFont(compact);
    tabs_->setFocusPolicy(Qt::NoFocus);
    // A tab's index is its position minus one. The captions are filled in later by
    // updateTabCaptions.
    for (int position = 1; position <= kTabCount; ++position)
        tabs_->addTab(QString());
    viewport_->setObjectName("PicShow");
    viewport_->setAutoFillBackground(true);
    QPalette back = viewport_->palette();
    back.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    viewport_->setPalette(back);
    horizontal_->setObjectName("HSShow");
    vertical_->setObjectName("VSShow");
    // The canvas follows a bar when its thumb is let go or a step is taken.
    horizontal_->setTracking(false);
    vertical_->setTracking(false);
    horizontal_->setFocusPolicy(Qt::NoFocus);
    vertical_->setFocusPolicy(Qt::NoFocus);

    // The canvas sits at the bar's minimum minus its value: with minimum 0 and value 150 it moves
    // to x = -150.
    connect(horizontal_, &QScrollBar::valueChanged, this,
            [this](int value) { canvas_->move(horizontal_->minimum() - value, canvas_->y()); });
    connect(vertical_, &QScrollBar::valueChanged, this,
            [this](int value) { canvas_->move(canvas_->x(), vertical_->minimum() - value); });
    connect(tabs_, &QTabBar::currentChanged, this,
            [this](int index) { editor_.showPage(pageOfTab(index + 1)); });
    connect(&editor_, &Editor::pageChanged, this, &PageFrame::showCurrentTab);
    connect(&editor_, &Editor::documentReplaced, this, [this] {
        updateTabCaptions();
        fitCanvas();
    });
    // Only a change of size refits the canvas, so an ordinary redraw keeps the scroll position.
    connect(&editor_, &Editor::redrawn, this, [this] {
        if (canvas_->size() != editor_.canvas().size())
            fitCanvas();
    });
}

void PageFrame::updateTabCaptions() {
    for (int position = 1; position <= kTabCount; ++position) {
        // An "&" in a page name is a letter on the tab, not a mnemonic.
        QString caption = tabCaption(editor_.records(), position);
        // For example, "R&D" becomes "R&&D".
        tabs_->setTabText(position - 1, caption.replace('&', "&&"));
    }
}

void PageFrame::showCurrentTab() {
    // Blocked so that showing the tab does not emit currentChanged and ask the editor for the same
    // page again. GetTabIndex gives a position counted from 1.
    const QSignalBlocker quiet(tabs_);
    tabs_->setCurrentIndex(GetTabIndex(editor_.state().currentPage) - 1);
}

void PageFrame::resizeEvent(QResizeEvent*) {
    const FrameLayout layout = layoutFrame(size());
    tabs_->setGeometry(layout.tabs);
    viewport_->setGeometry(layout.viewport);
    horizontal_->setGeometry(layout.horizontalBar);
    vertical_->setGeometry(layout.verticalBar);
    // Every resize recentres the canvas, which sets the bars to the new placement's values.
    centreCanvas();
}

void PageFrame::fitCanvas() {
    canvas_->resize(editor_.canvas().size());
    centreCanvas();
}

void PageFrame::centreCanvas() {
    placeCanvas(centreInViewport(viewport_->size(), canvas_->size()));
}

void PageFrame::placeCanvas(const ViewportPlacement& placement) {
    setRange(horizontal_, placement.horizontal, viewport_->width());
    setRange(vertical_, placement.vertical, viewport_->height());
    canvas_->move(placement.canvas);
}

} // namespace kivra::studio
