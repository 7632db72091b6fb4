#pragma once

#include "RecordRef.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

namespace kivra::studio {

// The document the studio edits, with its file, its undo history and
// whether it holds unsaved work. Every change a user makes goes through
// `edit`, which records it as an undoable command; opening and starting a
// new document go through `replace`. Listeners hear of every change.
class EditorDocument : public QObject {
    Q_OBJECT

public:
    explicit EditorDocument(QObject* parent = nullptr);
    ~EditorDocument() override;

    const Document& document() const { return doc_; }
    QUndoStack& undoStack() { return undo_; }

    // The project file this document was opened from or last saved to;
    // empty for a new one.
    const QString& path() const { return path_; }

    // Unsaved work: an edit not undone since the last save or load, or a
    // command that counts as an edit without changing anything.
    bool isDirty() const { return !undo_.isClean() || touched_; }

    // Stores `value` as record `ref`, undoably, under the name `what` (the
    // Edit menu's "Undo what"). Successive edits of the same record with
    // the same nonzero `gesture` merge into one step (typing, dragging).
    // Nothing is recorded when the value does not change, nor while undo or
    // redo is being applied (the history would no longer match).
    void edit(RecordRef ref, const RecordValue& value, const QString& what, int gesture = 0);

    // Marks the document as holding unsaved work without any edit.
    void touch();

    // Replaces the whole document, as New and Open do: history dropped,
    // nothing unsaved.
    void replace(const Document& doc, const QString& path);

    // The document was written to `path`: nothing unsaved, undoing back to
    // here makes it clean again.
    void markSaved(const QString& path);

signals:
    // Record `ref` changed, by an edit (`replay` false) or by undo or redo.
    void recordChanged(kivra::studio::RecordRef ref, bool replay);
    // Undo or redo is about to change record `ref`, seen on page `page`
    // (the object's page before or after; -1 for none).
    void aboutToReplay(kivra::studio::RecordRef ref, int page);
    void replaced();
    void dirtyChanged(bool dirty);
    void pathChanged(const QString& path);

private:
    friend class RecordEdit;
    void apply(RecordRef ref, const RecordValue& value, const RecordValue& other, bool replay);
    void setTouched(bool touched);
    void updateDirty();

    Document doc_;
    QUndoStack undo_;
    QString path_;
    bool touched_ = false;
    bool applying_ = false;
    bool dirty_ = false; // last reported
};

} // namespace kivra::studio
