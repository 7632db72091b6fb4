#pragma once

#include "EditorDocument.h"

#include <QString>

namespace kivra::studio {

// The personal data the first page's panel edits, in the panel's order.
enum class PersonalField { FirstName, LastName, Phone, Email, Website, Address, PostCode };

// The stored width of a personal field: the most characters it keeps.
int personalFieldWidth(PersonalField field);
QString personalFieldText(const Document& doc, PersonalField field);

// The most characters a page name keeps.
inline constexpr int kPageNameWidth = 32;

// The user's edits, each one undoable step through EditorDocument::edit.
// Text longer than its field is cut to the field's width.
void renamePage(EditorDocument& doc, int page, const QString& name);
void setPersonalField(EditorDocument& doc, PersonalField field, const QString& text);

// Adds an image or text object on `page` (1–7) and returns its slot, or 0
// when the page holds no objects or every slot is taken.
int insertObject(EditorDocument& doc, ObjectKind kind, int page);

} // namespace kivra::studio
