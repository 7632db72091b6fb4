#pragma once

#include "Document.h"

#include <QString>

namespace kivra::studio {

// Placeholders for the author's contact details in a new résumé.
inline constexpr const char* kDefaultEmail = "you@example.com";
inline constexpr const char* kDefaultWebsite = "https://www.example.com";

// Resets the document to a new résumé: default settings (with the studio's
// version and "Res/bakpic.jpg" below `applicationFolder`, which ends in "/",
// as background), default page names and personal data, no objects, fresh
// templates.
void BuildDefaultDocument(Document& doc, const QString& applicationFolder);

// The background a résumé gets when none is chosen: "Res/bakpic.jpg" below
// the studio's folder (ending in "/").
QString defaultBackground(const QString& applicationFolder);

// The studio's folder for a program in `programFolder` (ending in "/"): the
// program's own in the build tree, where "Res/bakpic.jpg" lies beside it;
// "../share/kivra/" from there once installed. Ends in "/".
QString studioFolder(const QString& programFolder);

} // namespace kivra::studio
