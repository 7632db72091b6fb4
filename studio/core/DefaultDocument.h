#pragma once

#include "Document.h"

namespace kivra::studio {

// Placeholders for the author's contact details in a new résumé.
inline constexpr const char* kDefaultEmail = "you@example.com";
inline constexpr const char* kDefaultWebsite = "https://www.example.com";

// Resets the document to a new résumé: default settings (with the studio's
// version and "Res/bakpic.jpg" below the application folder as background),
// default page names and personal data, no objects, fresh templates, no
// project path. The rest of the editor state (current page, selection,
// folders, dirty flag) is left to the caller.
void BuildDefaultDocument(Document& doc);

} // namespace kivra::studio
