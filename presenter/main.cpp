// kivra-view and kivra-player: one source, two programs. The viewer presents
// the package named on its command line (or chosen in its menu window); the
// player presents the package stored behind its own program file and reads
// no command line.
#include "FrmOpen.h"
#include "Messenger.h"
#include "ViewerApp.h"
#include "core/CommandLine.h"
#include "kivra/Version.h"
#include "media/ModuleMPEG.h"
#include "package/Records.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QCommandLineParser>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>

using namespace kivra::presenter;

namespace {

#ifdef KIVRA_PLAYER
const char* const kNeedsADesktop =
    "This self-running résumé shows itself on a desktop (X11 or Wayland), and none was found. "
    "It needs: libqt6widgets6 libqt6multimedia6 gstreamer1.0-plugins-good fonts-liberation "
    "(on Debian or Ubuntu: sudo apt install libqt6widgets6 libqt6multimedia6 "
    "gstreamer1.0-plugins-good fonts-liberation); then start it from the desktop.";
#else
const char* const kNeedsADesktop =
    "kivra-view presents a résumé on a desktop (X11 or Wayland), and none was found.";
#endif

int run(int argc, char* argv[]) {
#ifndef KIVRA_PLAYER
    // Answering --help or --version needs no display.
    for (int i = 1; i < argc; ++i)
        if (QByteArrayList{"--help", "-h", "--help-all", "--version", "-v"}.contains(argv[i]))
            qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // Without a desktop Qt would only abort; a résumé received by someone
    // started in a terminal should say what it needs instead.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "%s\n", kNeedsADesktop);
        return 1;
    }
    // Chosen before any media object exists: Qt picks its backend once.
    selectMediaBackend();
    // Every position is computed in the screen's own pixels, and pictures are
    // scaled once at start-up: no scaling of the desktop on top of that.
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(kivra::kVersionText);
    QApplication::setQuitOnLastWindowClosed(false); // the viewer decides when it ends

    // With no screen to show a message box on, warnings go to standard error.
    std::unique_ptr<Messenger> messenger;
    if (QGuiApplication::platformName() == "offscreen")
        messenger = std::make_unique<ConsoleMessenger>();
    else
        messenger = std::make_unique<BoxMessenger>();

#ifdef KIVRA_PLAYER
    QCoreApplication::setApplicationName("kivra-player");
    ViewerApp viewer(*messenger, true);
    kivra::platform::onTerminationSignals([&] { viewer.shutdown(); });
    if (!viewer.start(QCoreApplication::applicationFilePath(), kivra::package::PlayerImageSize))
        return kivra::platform::terminationRequested() ? 0 : 1;
    return app.exec();
#else
    QCoreApplication::setApplicationName("kivra-view");
    QCommandLineParser parser;
    parser.setApplicationDescription("Kivra View: present a résumé package full screen.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("package", "Package file (.kvp) to present.", "[package]");
    parser.process(app);

    ViewerApp viewer(*messenger, false);
    kivra::platform::onTerminationSignals([&] { viewer.shutdown(); });
    const QString path = packagePathFromArguments(parser.positionalArguments());
    std::unique_ptr<FrmOpen> menu;
    if (path.isEmpty()) {
        menu = std::make_unique<FrmOpen>();
        QObject::connect(menu.get(), &FrmOpen::exitRequested, &viewer, [&] { viewer.shutdown(); });
        QObject::connect(menu.get(), &FrmOpen::packageChosen, &viewer, [&](const QString& chosen) {
            menu->hide();
            if (!viewer.start(chosen))
                viewer.shutdown(1);
        });
        menu->show();
    } else if (!viewer.start(path)) {
        // Asked to end during start-up is an ending, not a failure.
        return kivra::platform::terminationRequested() ? 0 : 1;
    }
    const int code = app.exec();
    viewer.shutdown();
    return code;
#endif
}

} // namespace

int main(int argc, char* argv[]) {
    // Extracting music past a file-size limit fails and says so instead of
    // killing the viewer; a closed pipe is an ordinary write error.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    // Anything thrown unwinds through the viewer, whose shutdown removes the
    // working folder, before the process ends.
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
