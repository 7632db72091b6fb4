/*
 * EditorDocument holds the Document, a QUndoStack of RecordEdit commands and a touched flag, and
 * it owns the dirty state. Each edit reads the current record, drops values that would not change,
 * and pushes a RecordEdit with the old and new records. QUndoStack::push runs that command's redo
 * at once, and redo calls back into apply, which writes the records and emits recordsChanged.
 * Later undo and redo go through apply the same way, as replays announced by aboutToReplay. The
 * dirty flag combines the stack's clean state with touched_, and dirtyChanged is emitted only when
 * that combined value flips.
 */
#include "EditorDocument.h"

#include <QUndoCommand>

namespace kivra::studio {

// Records before and after an edit. Holding whole records (the largest, a
// text, is 4 KB) keeps every kind of edit one small command without
// snapshots of the whole document.
class RecordEdit : public QUndoCommand {
public:
    RecordEdit(EditorDocument& owner, std::vector<RecordChange> before,
               std::vector<RecordChange> after, const QString& what, int gesture)
        : QUndoCommand(what), owner_(owner), before_(std::move(before)), after_(std::move(after)),
          gesture_(gesture) {}

    // The first call comes from QUndoStack::push, so it is reported as a plain edit (replay
    // false). Every later redo is a replay, and views may then move to the page concerned.
    void redo() override {
        owner_.apply(after_, before_, !first_);
        first_ = false;
    }
    void undo() override { owner_.apply(before_, after_, true); }

    // Every gestured edit shares id 1, so QUndoStack offers each one to mergeWith against the
    // command before it; -1 keeps ungestured edits apart.
    int id() const override { return gesture_ != 0 ? 1 : -1; }

    bool mergeWith(const QUndoCommand* other) override {
        // The cast holds because RecordEdit is the only command here that returns id 1.
        const auto* next = static_cast<const RecordEdit*>(other);
        // A merge needs the same gesture and the same records in the same order. This command
        // keeps its own before_ and takes the newer after_, so one undo returns to where the
        // gesture began.
        if (next->gesture_ != gesture_ || !sameRecords(next->after_, after_))
            return false;
        after_ = next->after_;
        // A gesture that ends where it started (type a letter, then delete it) leaves the command
        // obsolete, and QUndoStack then removes it from the history.
        setObsolete(sameValues(after_, before_));
        return true;
    }

private:
    static bool sameRecords(const std::vector<RecordChange>& a,
                            const std::vector<RecordChange>& b) {
        return std::equal(
            a.begin(), a.end(), b.begin(), b.end(),
            [](const RecordChange& x, const RecordChange& y) { return x.ref == y.ref; });
    }
    static bool sameValues(const std::vector<RecordChange>& a, const std::vector<RecordChange>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const RecordChange& x, const RecordChange& y) {
                              return x.ref == y.ref && x.value == y.value;
                          });
    }

    EditorDocument& owner_;
    std::vector<RecordChange> before_;
    std::vector<RecordChange> after_;
    int gesture_;
    // True until the first redo, which is the one push makes.
    bool first_ = true;
};

EditorDocument::EditorDocument(QObject* parent) : QObject(parent) {
    connect(&undo_, &QUndoStack::cleanChanged, this, [this](bool clean) {
        // Back at the saved state: whatever counted as unsaved is gone.
        if (clean)
            touched_ = false;
        // Covers undo or redo that lands on the saved state or leaves it, while touched_ may still
        // keep the document dirty.
        updateDirty();
    });
}

EditorDocument::~EditorDocument() {
    // The stack clears itself as it goes and must not report to a half-gone owner.
    undo_.disconnect(this);
}

void EditorDocument::edit(RecordRef ref, const RecordValue& value, const QString& what,
                          int gesture) {
    if (applying_)
        return;
    // Only a real change is recorded; an equal value leaves the history and the dirty state as
    // they were.
    RecordValue before = readRecord(doc_, ref);
    if (before == value)
        return;
    push({{ref, std::move(before)}}, {{ref, value}}, what, gesture);
}

void EditorDocument::edit(const std::vector<RecordChange>& changes, const QString& what) {
    if (applying_)
        return;
    std::vector<RecordChange> before;
    std::vector<RecordChange> after;
    for (const RecordChange& change : changes) {
        // Records that would not change are skipped in both lists, so before and after stay the
        // same length and keep the callers' order.
        RecordValue old = readRecord(doc_, change.ref);
        if (old == change.value)
            continue;
        before.push_back({change.ref, std::move(old)});
        after.push_back(change);
    }
    // Gesture 0 means several-record steps never merge with neighbouring commands.
    if (!after.empty())
        push(std::move(before), std::move(after), what, 0);
}

void EditorDocument::push(std::vector<RecordChange> before, std::vector<RecordChange> after,
                          const QString& what, int gesture) {
    undo_.push(new RecordEdit(*this, std::move(before), std::move(after), what, gesture));
    // Catches the case where a merge made a command obsolete and the stack's clean state changed
    // with it.
    updateDirty();
}

void EditorDocument::touch() {
    setTouched(true);
}

void EditorDocument::replace(const Document& doc, const QString& path) {
    doc_ = doc;
    // Dropping the history comes before resetting touched_, so a cleanChanged emitted by clear
    // cannot leave the document marked unsaved.
    undo_.clear();
    touched_ = false;
    if (path_ != path) {
        path_ = path;
        emit pathChanged(path_);
    }
    emit replaced();
    updateDirty();
}

void EditorDocument::markSaved(const QString& path) {
    // setClean emits cleanChanged only when the clean state actually changes. For a stack that was
    // already clean nothing is emitted, so touched_ is also reset explicitly below.
    undo_.setClean();
    touched_ = false;
    if (path_ != path) {
        path_ = path;
        emit pathChanged(path_);
    }
    updateDirty();
}

void EditorDocument::apply(const std::vector<RecordChange>& values,
                           const std::vector<RecordChange>& others, bool replay) {
    // applying_ stays set while records are written and recordsChanged is emitted, so edits made
    // by listeners in response are dropped by edit.
    applying_ = true;
    if (replay) {
        // The page where the change shows, before or after it.
        int page = pageOf(values.front().ref, values.front().value);
        if (page < 0)
            page = pageOf(others.front().ref, others.front().value);
        emit aboutToReplay(page);
    }
    QList<RecordRef> refs;
    for (const RecordChange& change : values) {
        writeRecord(doc_, change.ref, change.value);
        refs << change.ref;
    }
    emit recordsChanged(refs, replay);
    applying_ = false;
    updateDirty();
}

void EditorDocument::setTouched(bool touched) {
    touched_ = touched;
    updateDirty();
}

void EditorDocument::updateDirty() {
    // Only a flip of isDirty is reported; repeated calls with no change stay silent.
    if (isDirty() == dirty_)
        return;
    dirty_ = isDirty();
    emit dirtyChanged(dirty_);
}

} // namespace kivra::studio
