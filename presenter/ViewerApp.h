#pragma once

#include "Messenger.h"
#include "core/ImageTable.h"
#include "core/PackageSession.h"
#include "core/ViewerLayout.h"

#include <QObject>
#include <memory>
#include <optional>

namespace kivra::platform {
class LayeredWindow;
}

namespace kivra::presenter {

class FrmBackgroup;
class FrmWorkspace;
class ModuleMPEG;

// The viewer's (and the player's) life: start-up from a package path to the
// windows on screen, and the shutdown that leaves nothing behind.
class ViewerApp : public QObject {
    Q_OBJECT

public:
    ViewerApp(Messenger& messenger, bool player);
    ~ViewerApp() override;

    // Opens the package and shows it. When its header cannot be read, shows
    // "Reading file failed! " and returns false; nothing is left behind.
    // Refused (false) after shutdown() and once a package is open.
    bool start(const QString& packagePath, qint64 offset = 0);

    // Stops the sounds, closes the windows, removes the working folder and
    // ends the event loop with `exitCode` (also when it has not started yet).
    // Safe to call more than once; the first call counts.
    void shutdown(int exitCode = 0);

    // For tests and tools: the folder of the running package, empty before
    // start() and after shutdown().
    QString workingFolder() const;

private:
    QString caption() const;

    Messenger& messenger_;
    bool player_;
    bool shutDown_ = false;
    std::optional<PackageSession> session_;
    ViewerLayout layout_;
    ImageTable images_;
    std::unique_ptr<ModuleMPEG> media_;
    std::unique_ptr<FrmBackgroup> backdrop_;
    std::unique_ptr<FrmWorkspace> workspace_;
    // Owned by the backdrop too (they stay above it): reset before it.
    std::unique_ptr<platform::LayeredWindow> buttons_; // window-button strip
    std::unique_ptr<platform::LayeredWindow> dock_;
};

} // namespace kivra::presenter
