#pragma once

#include "Document.h"
#include "Prompter.h"
#include "ResourceImages.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace kivra::platform {
class PictureStore;
}

namespace kivra::studio {

// `path` with `ending` (".kvp", ".exe") appended unless its last four
// characters are exactly that ending; "CV.KVP" becomes "CV.KVP.kvp".
QString withEnding(const QString& path, const QString& ending);

// The system a self-running résumé's player runs on: the Linux player, or
// the Windows one where this build has it.
enum class PlayerSystem { Linux, Windows };
inline constexpr const char* kNoWindowsPlayerText =
    "This build of Kivra has no Windows player: MinGW-w64 was not installed when it was built.";

enum class GenerateOutcome {
    Cancelled, // no target chosen
    Declined,  // the target exists and the user kept it
    Written,
    Failed, // "Can't create file : …" was shown; any old target is intact
};

// The target of a generation: asks for it (save dialog, ending appended)
// and whether to overwrite it. `outcome` is Cancelled or Declined when
// nothing is to be written, Written (to be) otherwise.
struct GenerateTarget {
    GenerateOutcome outcome = GenerateOutcome::Cancelled;
    QString path;
};
GenerateTarget chooseGenerateTarget(bool selfRunning, Prompter& prompter);

// A message generation has for the user, shown once it is done.
struct GenerateNotice {
    QString text;
    QString caption;
    QString detail; // why, on a line of its own
};

// What writing a package came to.
struct GenerateReport {
    bool written = false;
    std::vector<GenerateNotice> notices; // in the order they arose
    int emptyEntries = 0;                // files that could not be read, stored empty
};

// The pictures a package holds: the photo, the background and eight pages.
inline constexpr int kPackagePictures = 10;

// Writes `doc` to `path` (chosen already) as a package, or as a self-running
// résumé after `playerImage`. Touches nothing but the target, so it may run
// on any thread; `progress` (when given) hears from the threads doing the
// work how many of the kPackagePictures pictures are done. A failed
// generation leaves any old target as it was.
GenerateReport writePackage(Document doc, const QString& path, bool selfRunning,
                            const ResourceImages& resources,
                            std::span<const std::uint8_t> playerImage,
                            platform::PictureStore* pictures,
                            const std::function<void(int done)>& progress = {});

// Shows the report's messages, in order, through `prompter`.
void showNotices(const GenerateReport& report, Prompter& prompter);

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
