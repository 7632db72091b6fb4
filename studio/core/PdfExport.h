#pragma once

#include "Document.h"
#include "Generate.h"
#include "Prompter.h"

#include <QString>
#include <functional>
#include <vector>

namespace kivra::studio {

// Pictures go into a PDF at 150 dpi of the page (pages are 96 dpi pixels),
// or at their own size when that is smaller.
inline constexpr double kPdfPictureScale = 150.0 / 96.0;

// The target of a PDF export: asked for (".pdf" appended) and whether to
// overwrite it, as for a package.
GenerateTarget choosePdfTarget(Prompter& prompter);

// The document's title: "<first name> <last name> – Résumé".
QString pdfTitle(const package::PersonalData& personal);

// The pages 1–7 that have anything on them (a page picture, an image or a
// text with words), in order.
std::vector<int> pdfPages(const Document& doc);

// Writes `doc` to `path` as a PDF: a cover page with the photo, the name and
// the contact details (the e-mail address and the website as links), then
// each page of pdfPages at the page's own size, drawn as the package draws
// it, its words as text a reader can select and search. Its creator is
// "Kivra Studio <version>".
//
// A picture that cannot be read is left out and named in the report; any
// other failure leaves the target as it was and says why. Touches nothing
// but the target, so it may run on any thread; `progress` (when given)
// hears how many of the PDF's pages are done.
GenerateReport writePdf(const Document& doc, const QString& path,
                        const std::function<void(int done, int total)>& progress = {});

} // namespace kivra::studio
