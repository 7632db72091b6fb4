#pragma once

#include "studio/core/DefaultDocument.h"

namespace kivra::test {

// A new résumé as the studio builds it at start-up, installed in /opt/kivra.
inline studio::Document newDocument() {
    studio::Document doc;
    doc.editor.applicationFolder = "/opt/kivra/";
    studio::BuildDefaultDocument(doc);
    return doc;
}

} // namespace kivra::test
