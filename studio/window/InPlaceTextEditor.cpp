#include "InPlaceTextEditor.h"

#include "studio/editor/ObjectEdits.h"

#include <QKeyEvent>

namespace kivra::studio {

namespace {
constexpr int kNarrowestEditor = 60;
constexpr int kLowestEditor = 24;
} // namespace

InPlaceTextEditor::InPlaceTextEditor(EditorDocument& doc, QWidget* parent)
    : QPlainTextEdit(parent), doc_(doc) {
    setObjectName("TxtAdd");
    QFont narrow("Arial Narrow");
    narrow.setPointSize(10);
    setFont(narrow);
    setFrameShape(QFrame::Box);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    hide();
}

void InPlaceTextEditor::open(int slot, const QRect& rect) {
    commit();
    const TextRecord& text = doc_.document().texts.at(slot);
    slot_ = slot;
    setPlainText(textForEditing(text));
    // Over the text, and never too small to type in.
    setGeometry(QRect(rect.topLeft(), rect.size().expandedTo({kNarrowestEditor, kLowestEditor})));
    moveCursor(QTextCursor::End);
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void InPlaceTextEditor::commit() {
    if (slot_ == 0)
        return;
    const int slot = slot_;
    slot_ = 0; // before storing: the redraw it causes must find it closed
    const QString written = toPlainText();
    hide();
    clear();
    setTextContent(doc_, slot, written);
}

void InPlaceTextEditor::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    // A context menu of its own keeps it open.
    if (event->reason() != Qt::PopupFocusReason)
        commit();
}

void InPlaceTextEditor::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        commit();
        parentWidget()->setFocus(Qt::OtherFocusReason);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

} // namespace kivra::studio
