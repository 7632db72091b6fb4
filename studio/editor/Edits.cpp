/*
 * Edits for page names, personal data and new objects. Each copies a record out of the document,
 * changes one part of it and hands the whole record to EditorDocument::edit as one undo step.
 * withField maps a PersonalField to the matching member of a PersonalData, for reading or writing.
 */
#include "Edits.h"

#include "studio/core/TextFields.h"

namespace kivra::studio {

namespace {

template <class Visit>
decltype(auto) withField(auto& personal, PersonalField field, Visit&& visit) {
    // Any value that is not one of the first six cases, PostCode included, falls out of the switch
    // to the final return, so every path yields the visitor's result.
    switch (field) {
    case PersonalField::FirstName:
        return visit(personal.firstName);
    case PersonalField::LastName:
        return visit(personal.lastName);
    case PersonalField::Phone:
        return visit(personal.phone);
    case PersonalField::Email:
        return visit(personal.email);
    case PersonalField::Website:
        return visit(personal.website);
    case PersonalField::Address:
        return visit(personal.address);
    case PersonalField::PostCode:
        break;
    }
    return visit(personal.postCode);
}

template <std::size_t N>
constexpr int widthOf(const package::FixedText<N>&) {
    return static_cast<int>(N);
}

} // namespace

int personalFieldWidth(PersonalField field) {
    // A default PersonalData only supplies the field's type; the width is the FixedText size N,
    // which is fixed at compile time.
    const package::PersonalData personal;
    return withField(personal, field, [](const auto& f) { return widthOf(f); });
}

QString personalFieldText(const Document& doc, PersonalField field) {
    return withField(doc.personal, field, [](const auto& f) { return fieldText(f); });
}

void renamePage(EditorDocument& doc, int page, const QString& name) {
    PageRecord record = doc.document().pages.at(page);
    // An unchanged name returns before the record is copied into an edit.
    if (fieldText(record.name) == name)
        return;
    setFieldText(record.name, name);
    doc.edit(RecordRef::page(page), record, QObject::tr("Rename Page"));
}

void setPersonalField(EditorDocument& doc, PersonalField field, const QString& text) {
    package::PersonalData personal = doc.document().personal;
    // The visitor reports whether the chosen field differs, so an unchanged field pushes nothing.
    const bool changed = withField(personal, field, [&](auto& f) {
        if (fieldText(f) == text)
            return false;
        setFieldText(f, text);
        return true;
    });
    if (changed)
        doc.edit(RecordRef::personal(), personal, QObject::tr("Edit Personal Data"));
}

int insertObject(EditorDocument& doc, ObjectKind kind, int page) {
    Document scratch = doc.document();
    // The object is created in a scratch copy of the document. Only the new slot's record is then
    // carried over through edit, and a slot of 0 means no object was made.
    const int slot = createObject(scratch, kind, page);
    if (slot == 0)
        return 0;
    if (kind == ImageObject)
        doc.edit(RecordRef::image(slot), scratch.images[slot], QObject::tr("Insert Image"));
    else
        doc.edit(RecordRef::text(slot), scratch.texts[slot], QObject::tr("Insert Text"));
    return slot;
}

} // namespace kivra::studio
