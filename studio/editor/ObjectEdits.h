#pragma once

#include "EditorDocument.h"
#include "EditorState.h"
#include "FrameGeometry.h"

#include <QString>
#include <functional>

namespace kivra::studio {

// The edits of the objects on a page and of a page's own picture and icon,
// each one undoable step through EditorDocument::edit. A selection names
// the object an edit is for; one that no longer holds an object is left
// alone.

// The most characters an image's or a text's name keeps.
inline constexpr int kObjectNameWidth = 32;

// Whether `s` names an image or text slot that holds an object.
bool holdsObject(const Document& doc, Selection s);

// The rectangle of the object `s` names as its record holds it.
FrameRect objectFrame(const Document& doc, Selection s);

// Stores `frame` as the rectangle of object `s`.
void setObjectFrame(EditorDocument& doc, Selection s, const FrameRect& frame, const QString& what);

void renameObject(EditorDocument& doc, Selection s, const QString& name);

// A text as the user edits it: without trailing blanks, line breaks as
// "\n" (stored files hold CR LF).
QString textForEditing(const TextRecord& text);
// Stores what the user wrote as the content of text `slot`, line breaks as
// CR LF; nothing changes when it reads as the text already does.
void setTextContent(EditorDocument& doc, int slot, const QString& edited);

// Changes text `slot` with `change` as one step named `what`.
void editText(EditorDocument& doc, int slot, const QString& what,
              const std::function<void(TextRecord&)>& change);

// File fields hold 256 Windows-1252 characters; a longer name, or one with
// characters the code page lacks, would name another file once stored.
inline constexpr int kFileFieldWidth = 256;
bool fitsFileField(const QString& path);

void setImageFile(EditorDocument& doc, int slot, const QString& file);
void setPagePicture(EditorDocument& doc, int page, const QString& file);
void setPagePlacement(EditorDocument& doc, int page, int mode);
void setPageIcon(EditorDocument& doc, int page, const QString& file);

// Moves object `s` of page `page` to the top or bottom of its kind there;
// returns where it went (`s` itself when nothing moved).
Selection moveInZOrder(EditorDocument& doc, Selection s, int page, bool toTop);

} // namespace kivra::studio
