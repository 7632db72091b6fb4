#pragma once

#include <QWidget>

namespace kivra::studio {

class Editor;
class InPlaceTextEditor;

// `PicWorkSpace`: the current page at one page pixel per screen pixel, with
// the selected object's frame and its eight handles on top. The left button
// selects and drags objects and handles; the right button selects and asks
// for the Edit menu; a double-click writes in a text in place or opens the
// chooser of what lies there. On the first page the mouse picks page icons.
class PageCanvas : public QWidget {
    Q_OBJECT

public:
    explicit PageCanvas(Editor& editor, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    InPlaceTextEditor* textEditor() const { return textEditor_; }

signals:
    void contextMenuRequested(const QPoint& globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void paintFrame(QPainter& p);
    void updatePointer(QPointF point);
    void openTextEditor();

    Editor& editor_;
    InPlaceTextEditor* textEditor_;
};

} // namespace kivra::studio
