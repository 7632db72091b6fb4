#pragma once

#include "RecordRef.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <vector>

namespace kivra::studio {

// One record's new value, as part of an edit.
struct RecordChange {
    RecordRef ref;
    RecordValue value;
};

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

    // Stores several records as one undoable step (a z-order move shifts a
    // run of slots). Records that do not change are left out; nothing is
    // recorded when none changes.
    void edit(const std::vector<RecordChange>& changes, const QString& what);

    // Marks the document as holding unsaved work without any edit.
    void touch();

    // Replaces the whole document, as New and Open do: history dropped,
    // nothing unsaved.
    void replace(const Document& doc, const QString& path);

    // The document was written to `path`: nothing unsaved, undoing back to
    // here makes it clean again.
    void markSaved(const QString& path);

signals:
    // Records `refs` changed together, by an edit (`replay` false) or by
    // undo or redo.
    void recordsChanged(const QList<kivra::studio::RecordRef>& refs, bool replay);
    // Undo or redo is about to change records seen on page `page` (an
    // object's page before or after; -1 for none).
    void aboutToReplay(int page);
    void replaced();
    void dirtyChanged(bool dirty);
    void pathChanged(const QString& path);

private:
    friend class RecordEdit;
    void push(std::vector<RecordChange> before, std::vector<RecordChange> after,
              const QString& what, int gesture);
    void apply(const std::vector<RecordChange>& values, const std::vector<RecordChange>& others,
               bool replay);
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
