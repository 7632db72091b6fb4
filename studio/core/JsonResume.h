#pragma once

#include "Document.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace kivra::studio {

// A JSON Resume file (jsonresume.org, schema 1.0.0) turned into a document.
struct JsonResumeImport {
    // None when the file is no JSON Resume at all (then `error` says why).
    std::optional<Document> document;
    QString error;
    // What did not come across as it stood, a line each: fields cut to
    // their stored width, characters Windows-1252 lacks, values of the
    // wrong type, fields the schema does not know, entries without room.
    QStringList report;
};

// The largest JSON Resume file read: far more than any résumé needs.
inline constexpr qint64 kLargestJsonResume = 16 * 1024 * 1024;

// Maps `json` onto `start` (a new document): the personal data from
// `basics`, the summary on page 1 ("Overview"), and each section's entries
// as a bold heading and a body text in a column, on pages named as the
// README's table says, continued on the next free page when one is full.
// A relative `basics.image` is taken from `folder`.
JsonResumeImport importJsonResume(const QByteArray& json, Document start, const QString& folder);

// Reads `path` (refusing one larger than kLargestJsonResume) and imports it.
JsonResumeImport importJsonResumeFile(const QString& path, Document start);

} // namespace kivra::studio
