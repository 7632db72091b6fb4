#include "EditorDocument.h"

#include <QUndoCommand>

namespace kivra::studio {

// One record before and after an edit. Holding whole records (the largest,
// a text, is 4 KB) keeps every kind of edit one small command without
// snapshots of the whole document.
class RecordEdit : public QUndoCommand {
public:
    RecordEdit(EditorDocument& owner, RecordRef ref, RecordValue before, RecordValue after,
               const QString& what, int gesture)
        : QUndoCommand(what), owner_(owner), ref_(ref), before_(std::move(before)),
          after_(std::move(after)), gesture_(gesture) {}

    void redo() override {
        owner_.apply(ref_, after_, before_, !first_);
        first_ = false;
    }
    void undo() override { owner_.apply(ref_, before_, after_, true); }

    int id() const override { return gesture_ != 0 ? 1 : -1; }

    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const RecordEdit*>(other);
        if (next->gesture_ != gesture_ || !(next->ref_ == ref_))
            return false;
        after_ = next->after_;
        setObsolete(after_ == before_);
        return true;
    }

private:
    EditorDocument& owner_;
    RecordRef ref_;
    RecordValue before_;
    RecordValue after_;
    int gesture_;
    bool first_ = true;
};

EditorDocument::EditorDocument(QObject* parent) : QObject(parent) {
    connect(&undo_, &QUndoStack::cleanChanged, this, [this](bool clean) {
        // Back at the saved state: whatever counted as unsaved is gone.
        if (clean)
            touched_ = false;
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
    RecordValue before = readRecord(doc_, ref);
    if (before == value)
        return;
    undo_.push(new RecordEdit(*this, ref, std::move(before), value, what, gesture));
    updateDirty();
}

void EditorDocument::touch() {
    setTouched(true);
}

void EditorDocument::replace(const Document& doc, const QString& path) {
    doc_ = doc;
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
    undo_.setClean();
    touched_ = false;
    if (path_ != path) {
        path_ = path;
        emit pathChanged(path_);
    }
    updateDirty();
}

void EditorDocument::apply(RecordRef ref, const RecordValue& value, const RecordValue& other,
                           bool replay) {
    applying_ = true;
    if (replay) {
        const int page = pageOf(ref, value);
        emit aboutToReplay(ref, page >= 0 ? page : pageOf(ref, other));
    }
    writeRecord(doc_, ref, value);
    emit recordChanged(ref, replay);
    applying_ = false;
    updateDirty();
}

void EditorDocument::setTouched(bool touched) {
    touched_ = touched;
    updateDirty();
}

void EditorDocument::updateDirty() {
    if (isDirty() == dirty_)
        return;
    dirty_ = isDirty();
    emit dirtyChanged(dirty_);
}

} // namespace kivra::studio
