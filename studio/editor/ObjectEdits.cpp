/*
 * Reads and undoable edits of image and text objects and of page records. Each edit copies the
 * current record, lets a callback change it and passes the result to EditorDocument::edit under
 * the name `what`. Object edits first check holdsObject, so a selection with no live object does
 * nothing. Text content moves between stored CRLF line breaks and the editor's LF. moveInZOrder
 * reorders a copy of the document and records every shifted slot as one several-record step.
 */
#include "ObjectEdits.h"

#include "package/Cp1252.h"
#include "studio/core/TextFields.h"

namespace kivra::studio {

namespace {

template <class F>
void editImage(EditorDocument& doc, int slot, const QString& what, F&& change) {
    ImageRecord record = doc.document().images.at(slot);
    change(record);
    doc.edit(RecordRef::image(slot), record, what);
}

template <class F>
void editPage(EditorDocument& doc, int page, const QString& what, F&& change) {
    // Unlike the object edits, page edits make no range check of their own before at().
    PageRecord record = doc.document().pages.at(page);
    change(record);
    doc.edit(RecordRef::page(page), record, what);
}

QString withoutTrailingBlanks(const QString& text) {
    qsizetype end = text.size();
    // Only spaces are stripped, not tabs or line breaks; an all-blank text becomes empty.
    while (end > 0 && text[end - 1] == ' ')
        --end;
    return text.left(end);
}

} // namespace

bool holdsObject(const Document& doc, Selection s) {
    if (s.kind == ImageObject)
        return s.number >= 1 && s.number < kImageSlots && inUse(doc.images[s.number]);
    if (s.kind == TextObject)
        return s.number >= 1 && s.number < kTextSlots && inUse(doc.texts[s.number]);
    return false;
}

FrameRect objectFrame(const Document& doc, Selection s) {
    if (!holdsObject(doc, s))
        return {};
    // A selection with no object yields the zero frame.
    return s.kind == ImageObject ? frameOf(doc.images[s.number]) : frameOf(doc.texts[s.number]);
}

void setObjectFrame(EditorDocument& doc, Selection s, const FrameRect& frame, const QString& what) {
    if (!holdsObject(doc.document(), s))
        return;
    if (s.kind == ImageObject)
        editImage(doc, s.number, what, [&](ImageRecord& r) { setFrame(r, frame); });
    else
        editText(doc, s.number, what, [&](TextRecord& r) { setFrame(r, frame); });
}

void renameObject(EditorDocument& doc, Selection s, const QString& name) {
    if (!holdsObject(doc.document(), s))
        return;
    if (s.kind == ImageObject)
        editImage(doc, s.number, QObject::tr("Rename Image"),
                  [&](ImageRecord& r) { setFieldText(r.name, name); });
    else
        editText(doc, s.number, QObject::tr("Rename Text"),
                 [&](TextRecord& r) { setFieldText(r.name, name); });
}

QString textForEditing(const TextRecord& text) {
    QString shown = withoutTrailingBlanks(storedFieldText(text.text));
    // Only CRLF pairs become LF here. For example, a stored "a\r\nb  " shows as "a\nb".
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

void setTextContent(EditorDocument& doc, int slot, const QString& edited) {
    if (!holdsObject(doc.document(), {TextObject, slot}))
        return;
    QString lines = edited;
    // CRLF must be replaced before a lone CR; the other order would turn each CRLF into two line
    // breaks.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace('\r', '\n');
    // Untouched text keeps its bytes, whatever line breaks it was stored with.
    if (lines == textForEditing(doc.document().texts[slot]))
        return;
    // Every line break is stored as CRLF.
    lines.replace('\n', QStringLiteral("\r\n"));
    editText(doc, slot, QObject::tr("Edit Text"),
             [&](TextRecord& r) { setFieldText(r.text, lines); });
}

void editText(EditorDocument& doc, int slot, const QString& what,
              const std::function<void(TextRecord&)>& change) {
    TextRecord record = doc.document().texts.at(slot);
    change(record);
    doc.edit(RecordRef::text(slot), record, what);
}

bool fitsFileField(const QString& path) {
    // A path fits only if its Cp1252 form is no longer than kFileFieldWidth and converts back to
    // the same UTF-8. A character that Cp1252 cannot hold fails that round trip.
    const std::string utf8 = path.toStdString();
    const std::string stored = package::toCp1252(utf8);
    return stored.size() <= std::size_t(kFileFieldWidth) && package::fromCp1252(stored) == utf8;
}

void setImageFile(EditorDocument& doc, int slot, const QString& file) {
    if (holdsObject(doc.document(), {ImageObject, slot}))
        editImage(doc, slot, QObject::tr("Choose Image"),
                  [&](ImageRecord& r) { setFieldText(r.file, file); });
}

void setPagePicture(EditorDocument& doc, int page, const QString& file) {
    editPage(doc, page, QObject::tr("Choose Page Picture"),
             [&](PageRecord& r) { setFieldText(r.picture.file, file); });
}

void setPagePlacement(EditorDocument& doc, int page, int mode) {
    // The mode is stored as given, with no check here.
    editPage(doc, page, QObject::tr("Place Page Picture"),
             [&](PageRecord& r) { r.picture.placement = mode; });
}

void setPageIcon(EditorDocument& doc, int page, const QString& file) {
    editPage(doc, page, QObject::tr("Change Tab Icon"),
             [&](PageRecord& r) { setFieldText(r.iconFile, file); });
}

Selection moveInZOrder(EditorDocument& doc, Selection s, int page, bool toTop) {
    if (!holdsObject(doc.document(), s))
        return s;
    Document moved = doc.document();
    // ZOrderArr reorders the copy and returns the slot the object ends in; the same slot means
    // nothing moved.
    const int slot = ZOrderArr(moved, static_cast<ObjectKind>(s.kind), s.number, page, toTop);
    if (slot == s.number)
        return s;
    // Every slot between the two ends shifted by one: one step for all.
    std::vector<RecordChange> changes;
    // For example, a text moved from slot 2 to slot 5 records slots 2 through 5, read from the
    // reordered copy. edit then drops any of them that did not change.
    const int low = std::min(slot, s.number);
    const int high = std::max(slot, s.number);
    for (int i = low; i <= high; ++i) {
        const RecordRef ref = s.kind == ImageObject ? RecordRef::image(i) : RecordRef::text(i);
        changes.push_back({ref, readRecord(moved, ref)});
    }
    doc.edit(changes, toTop ? QObject::tr("Move To Top") : QObject::tr("Move To Bottom"));
    // The returned selection follows the object to its new slot.
    return {s.kind, slot};
}

} // namespace kivra::studio
