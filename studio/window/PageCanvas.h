#pragma once

#include <QWidget>

namespace kivra::studio {

class Editor;

// `PicWorkSpace`: the current page at one page pixel per screen pixel, with
// the selected object's frame on top. A click selects what lies under it
// (or, on the first page, opens the page of the icon under it); moving the
// mouse over the first page's icons changes the caption under the photo.
class PageCanvas : public QWidget {
    Q_OBJECT

public:
    explicit PageCanvas(Editor& editor, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Editor& editor_;
};

} // namespace kivra::studio
