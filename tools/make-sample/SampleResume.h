#pragma once

#include "studio/core/Document.h"

#include <QString>

namespace kivra::sample {

// The sample résumé of a made-up designer, its pictures and music in
// `folder` (ending in "/"), laid out on every content page.
void buildSampleResume(studio::Document& doc, const QString& folder);

} // namespace kivra::sample
