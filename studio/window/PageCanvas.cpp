#include "PageCanvas.h"

#include "studio/editor/Editor.h"

#include <QMouseEvent>
#include <QPainter>
#include <cstdio>

namespace kivra::studio {

namespace {

constexpr int kHandle = 7; // the smallest object the frame can show

// The frame of a selected object as the canvas shows it: at least a
// handle's size, and never left of or above the page.
QRect selectionFrame(int left, int top, int width, int height) {
    return QRect(std::max(0, left), std::max(0, top), std::max(kHandle, width),
                 std::max(kHandle, height));
}

} // namespace

PageCanvas::PageCanvas(Editor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
    setObjectName("PicWorkSpace");
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&editor_, &Editor::redrawn, this, qOverload<>(&QWidget::update));
    connect(&editor_, &Editor::selectionChanged, this, qOverload<>(&QWidget::update));
}

QSize PageCanvas::sizeHint() const {
    return editor_.canvas().size();
}

void PageCanvas::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), Qt::white);
    p.drawImage(event->rect().topLeft(), editor_.canvas(), event->rect());
    // For the start-up benchmark: the moment the first page is on screen.
    static const bool trace = qEnvironmentVariableIsSet("KIVRA_TRACE_STARTUP");
    if (trace && !editor_.canvas().isNull()) {
        static bool reported = false;
        if (!reported) {
            reported = true;
            std::fputs("studio page drawn\n", stderr);
            std::fflush(stderr);
        }
    }

    const Selection s = editor_.state().selected;
    if (!s.isObject())
        return;
    const Document& doc = editor_.records();
    const QRect frame =
        s.kind == ImageObject
            ? selectionFrame(doc.images[s.number].left, doc.images[s.number].top,
                             doc.images[s.number].width, doc.images[s.number].height)
            : selectionFrame(doc.texts[s.number].left, doc.texts[s.number].top,
                             doc.texts[s.number].width, doc.texts[s.number].height);
    // Drawn twice, light under dark, so it shows on any picture.
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(frame.adjusted(0, 0, -1, -1));
    p.setPen(QPen(QColor(0x20, 0x60, 0xd0), 1, Qt::DashLine));
    p.drawRect(frame.adjusted(0, 0, -1, -1));
    p.setPen(QColor(0x20, 0x60, 0xd0));
    p.setBrush(Qt::white);
    const int h = kHandle;
    for (const int x : {frame.left(), frame.center().x() - h / 2, frame.right() - h + 1})
        for (const int y : {frame.top(), frame.center().y() - h / 2, frame.bottom() - h + 1})
            if (x != frame.center().x() - h / 2 || y != frame.center().y() - h / 2)
                p.drawRect(x, y, h - 1, h - 1);
}

void PageCanvas::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (editor_.state().currentPage == 0) {
        editor_.hoverAt(event->position());
        editor_.clickOnFirstPage();
        return;
    }
    editor_.selectAt(event->position());
}

void PageCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (editor_.state().currentPage != 0)
        return;
    editor_.hoverAt(event->position());
    setCursor(editor_.state().hovered != 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void PageCanvas::leaveEvent(QEvent*) {
    if (editor_.state().currentPage == 0)
        editor_.hoverAt(QPointF(-1, -1));
    unsetCursor();
}

} // namespace kivra::studio
