#pragma once

#include <QPlainTextEdit>

namespace kivra::studio {

class EditorDocument;

// `TxtAdd`: writing a text object's words right where the text lies. It
// remembers the text it was opened for and stores there when it closes:
// on leaving it, on Escape, and before anything else the user does.
class InPlaceTextEditor : public QPlainTextEdit {
    Q_OBJECT

public:
    InPlaceTextEditor(EditorDocument& doc, QWidget* parent);

    // Opens over `rect` (the canvas's pixels) with the words of text `slot`.
    void open(int slot, const QRect& rect);
    // Stores what was written, if anything, and closes. Nothing when closed.
    void commit();
    int slot() const { return slot_; }

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    EditorDocument& doc_;
    int slot_ = 0; // 0 while closed
};

} // namespace kivra::studio
