#pragma once

#include "studio/core/DefaultDocument.h"

namespace kivra::test {

// A new résumé as the studio builds it at start-up, installed in /opt/kivra.
inline studio::Document newDocument() {
    studio::Document doc;
    studio::BuildDefaultDocument(doc, "/opt/kivra/");
    return doc;
}

} // namespace kivra::test
