#pragma once

#include "Messenger.h"
#include "core/ImageTable.h"
#include "core/Pacing.h"
#include "core/PackageSession.h"
#include "core/Presentation.h"
#include "core/ViewerKeys.h"
#include "core/ViewerLayout.h"

#include <QObject>
#include <memory>
#include <optional>

namespace kivra::presenter {

class FrmBackgroup;
class FrmButton;
class FrmKeys;
class FrmShow;
class FrmShowButton;
class FrmWorkspace;
class ModuleMPEG;
class SlideShow;
class frmMain;

// The viewer's (and the player's) life: start-up from a package path to the
// windows on screen, and the shutdown that leaves nothing behind.
class ViewerApp : public QObject {
    Q_OBJECT

public:
    // From the backdrop shown to the dock flying out.
    static constexpr int kDockDelayMs = 500;

    ViewerApp(Messenger& messenger, bool player);
    ~ViewerApp() override;

    // Opens the package and makes the windows; the presentation itself (the
    // slide show when the package asks for it, then the dock) starts from
    // the event loop. When the header cannot be read, shows "Reading file
    // failed! " and returns false; nothing is left behind. Refused (false)
    // after shutdown() and once a package is open.
    bool start(const QString& packagePath, qint64 offset = 0);

    // Stops the sounds, closes the windows, removes the working folder and
    // ends the event loop with `exitCode` (also when it has not started yet).
    // During a slide show the show is asked to exit first and the rest
    // follows when it has. Safe to call more than once; the first call counts.
    void shutdown(int exitCode = 0);

    // For tests and tools: the folder of the running package, empty before
    // start() and after shutdown().
    QString workingFolder() const;

protected:
    // The viewer's keys, from whichever of its windows has the keyboard.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString caption() const;
    // Does what a key asks, through the buttons' and icons' own paths.
    void onKey(const KeyCommand& command);
    void present();
    void showMenuScene();
    Task menuSceneAfterShow();
    void slideShowEnded(bool fromDock);
    void closePageView();
    // Hides the page scene's host once the backdrop covers it.
    void closePageScene();
    void finishShutdown(int exitCode);

    Messenger& messenger_;
    bool player_;
    bool shutDown_ = false;
    std::optional<int> pendingExit_; // a shutdown waiting for the show to end
    bool hostToHide_ = false;
    std::optional<PackageSession> session_;
    ViewerLayout layout_;
    ImageTable images_;
    PresentationState state_;
    EventLoopClock clock_;
    std::unique_ptr<ModuleMPEG> media_;
    std::unique_ptr<FrmBackgroup> backdrop_;
    std::unique_ptr<FrmWorkspace> workspace_;
    // Owned windows stay above their owners; each is reset before its owner.
    std::unique_ptr<FrmShow> pageWindow_;
    std::unique_ptr<FrmShowButton> strip_;
    std::unique_ptr<FrmButton> buttons_; // window-button strip
    std::unique_ptr<FrmKeys> keys_;      // the F1 overlay
    std::unique_ptr<frmMain> dock_;
    std::unique_ptr<SlideShow> show_;
    // The menu scene coming up after the start-up show.
    Task menuScene_;
};

} // namespace kivra::presenter
