/*
 * Shows the editor's rendered page image at one page pixel per screen pixel and draws the
 * selection frame and its handles over it. Mouse, focus and visibility events become Editor calls:
 * a press goes to pressAt, moves to dragTo, and several ways a drag can end without a release
 * reaching the widget call release instead. On page 0 the mouse only hovers over and clicks page
 * icons. The canvas owns the InPlaceTextEditor that a double-click on a text opens, and commits it
 * when the editor signals aboutToAct.
 */
#include "PageCanvas.h"

#include "InPlaceTextEditor.h"
#include "studio/editor/Editor.h"

#include <QMouseEvent>
#include <QPainter>
#include <cstdio>

namespace kivra::studio {

namespace {

// Handles are numbered 0 to 7. Handles 0 and 7 get one diagonal cursor, 2 and 5 the other, 1 and 6
// the horizontal cursor, and any other number the vertical one.
Qt::CursorShape handleCursor(int handle) {
    switch (handle) {
    case 0:
    case 7:
        return Qt::SizeFDiagCursor;
    case 2:
    case 5:
        return Qt::SizeBDiagCursor;
    case 1:
    case 6:
        return Qt::SizeHorCursor;
    default:
        return Qt::SizeVerCursor;
    }
}

// The environment is read once per process, and the line is printed at most once.
void reportFirstPaint() {
    // For the start-up benchmark: the moment the first page is on screen.
    static const bool trace = qEnvironmentVariableIsSet("KIVRA_TRACE_STARTUP");
    static bool reported = false;
    if (trace && !reported) {
        reported = true;
        std::fputs("studio page drawn\n", stderr);
        std::fflush(stderr);
    }
}

} // namespace

PageCanvas::PageCanvas(Editor& editor, QWidget* parent)
    : QWidget(parent), editor_(editor),
      textEditor_(new InPlaceTextEditor(editor.document(), this)) {
    setObjectName("PicWorkSpace");
    setFocusPolicy(Qt::StrongFocus);
    // Tracking delivers moves with no button held, which the hover on page 0 and the cursor over
    // handles need.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&editor_, &Editor::redrawn, this, qOverload<>(&QWidget::update));
    connect(&editor_, &Editor::selectionChanged, this, qOverload<>(&QWidget::update));
    connect(&editor_, &Editor::frameChanged, this, qOverload<>(&QWidget::update));
    // Anything the user does first stores what they wrote in place.
    connect(&editor_, &Editor::aboutToAct, textEditor_, &InPlaceTextEditor::commit);
}

QSize PageCanvas::sizeHint() const {
    return editor_.canvas().size();
}

// During a drag with a valid preview, only the preview is painted, into the frame's rectangle, in
// place of the page image. Otherwise the exposed area is filled white and the matching part of the
// image is drawn over it, so a null or smaller image leaves white.
void PageCanvas::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    if (const auto frame = editor_.selectionFrame(); frame && editor_.dragPreview().isValid()) {
        editor_.dragPreview().paint(p, frame->toRectF());
    } else {
        p.fillRect(event->rect(), Qt::white);
        p.drawImage(event->rect().topLeft(), editor_.canvas(), event->rect());
    }
    if (!editor_.canvas().isNull())
        reportFirstPaint();
    paintFrame(p);
}

void PageCanvas::paintFrame(QPainter& p) {
    const auto frame = editor_.selectionFrame();
    if (!frame)
        return;
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect box(frame->left, frame->top, frame->width, frame->height);
    // Drawn twice, light under dark, so that it shows on any picture.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1));
    // QPainter's aliased outline comes out one pixel wider and taller than the rectangle, so
    // shrinking by one keeps it inside the frame. Handles are drawn kHandleSize - 1 wide for the
    // same reason.
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.setPen(QPen(QColor(0x20, 0x60, 0xd0), 1, Qt::DashLine));
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.setPen(QColor(0x20, 0x60, 0xd0));
    p.setBrush(Qt::white);
    for (const QRectF& handle : handleRects(*frame))
        p.drawRect(QRectF(std::round(handle.left()), std::round(handle.top()), kHandleSize - 1,
                          kHandleSize - 1));
}

void PageCanvas::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    // On page 0 the hover is set at the press point first, so a click acts on the icon under the
    // pointer even if no move came before it.
    if (editor_.state().currentPage == 0) {
        editor_.hoverAt(event->position());
        editor_.clickOnFirstPage();
        return;
    }
    editor_.pressAt(event->position(), event->button());
    updatePointer(event->position());
}

void PageCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (editor_.isDragging()) {
        // The release went elsewhere (another window took the mouse).
        if (!(event->buttons() & Qt::LeftButton))
            editor_.release();
        else
            editor_.dragTo(event->position());
        return;
    }
    if (editor_.state().currentPage == 0) {
        editor_.hoverAt(event->position());
        setCursor(editor_.state().hovered != 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return;
    }
    updatePointer(event->position());
}

void PageCanvas::mouseReleaseEvent(QMouseEvent* event) {
    editor_.release();
    const int page = editor_.state().currentPage;
    // The drag ends before the menu is asked for, and only pages 1 to 7 ask for one.
    if (event->button() == Qt::RightButton && page >= 1 && page <= 7)
        emit contextMenuRequested(event->globalPosition().toPoint());
    updatePointer(event->position());
}

void PageCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // The first press of a double-click may have started a drag, so it ends here before
    // doubleClickAt decides whether the in-place editor opens.
    editor_.release();
    if (editor_.doubleClickAt(event->position()))
        openTextEditor();
}

void PageCanvas::openTextEditor() {
    const Selection s = editor_.state().selected;
    const auto frame = editor_.selectionFrame();
    // Only a selected text with a frame opens the editor, placed over the frame and given the
    // text's number as its slot.
    if (s.kind != TextObject || !frame)
        return;
    textEditor_->open(s.number, QRect(frame->left, frame->top, frame->width, frame->height));
}

void PageCanvas::updatePointer(QPointF point) {
    const auto frame = editor_.selectionFrame();
    if (!frame) {
        unsetCursor();
        return;
    }
    const int handle = handleAt(*frame, point);
    // A handle's cursor takes precedence over the move cursor shown inside the frame.
    if (handle >= 0)
        setCursor(handleCursor(handle));
    else if (frameContains(*frame, point))
        setCursor(Qt::SizeAllCursor);
    else
        unsetCursor();
}

void PageCanvas::leaveEvent(QEvent*) {
    if (editor_.state().currentPage == 0)
        editor_.hoverAt(QPointF(-1, -1));
    if (!editor_.isDragging())
        unsetCursor();
}

void PageCanvas::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // Losing the keyboard to a popup or another window ends a drag: the
    // release would never arrive here.
    if (event->reason() != Qt::MouseFocusReason)
        editor_.release();
}

void PageCanvas::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // When the window is deactivated, a drag ends, because its release would arrive elsewhere.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        editor_.release();
}

void PageCanvas::hideEvent(QHideEvent* event) {
    // Words typed in place are stored before the canvas disappears.
    editor_.release();
    textEditor_->commit();
    QWidget::hideEvent(event);
}

} // namespace kivra::studio
