#pragma once

#include "Document.h"
#include "Prompter.h"
#include "ResourceImages.h"

#include <QString>
#include <cstdint>
#include <span>

namespace kivra::platform {
class PictureStore;
}

namespace kivra::studio {

// `path` with `ending` (".kvp", ".exe") appended unless its last four
// characters are exactly that ending; "CV.KVP" becomes "CV.KVP.kvp".
QString withEnding(const QString& path, const QString& ending);

enum class GenerateOutcome {
    Cancelled, // no target chosen
    Declined,  // the target exists and the user kept it
    Written,
    Failed, // "Can't create file : …" was shown; any old target is intact
};

// Writes the document as a package, or with `selfRunning` as a self-running
// résumé whose first bytes are `playerImage`. Asks for the target and
// whether to overwrite it through `prompter`, and reports every problem
// there with the studio's own texts. The package is written beside the
// target and moved into place only when complete. Paths of the photo, the
// icons, the background and the music come back trimmed in the document;
// nothing else in it changes. Pictures are decoded through `pictures` when
// given, so that those the editor has shown need no decoding again.
GenerateOutcome Generate(Document& doc, bool selfRunning, Prompter& prompter,
                         const ResourceImages& resources,
                         std::span<const std::uint8_t> playerImage = {},
                         platform::PictureStore* pictures = nullptr);

} // namespace kivra::studio
