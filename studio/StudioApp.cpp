#include "StudioApp.h"

#include "HeadlessGenerate.h"
#include "core/DefaultDocument.h"
#include "core/ResourceImages.h"
#include "editor/Editor.h"
#include "platform/PictureStore.h"
#include "platform/TempFolder.h"
#include "platform/TerminationSignals.h"
#include "window/FrmMain.h"
#include "window/MessageBoxPrompter.h"

#include <QApplication>
#include <QScreen>

namespace kivra::studio {

int runStudio(const QString& commandLine) {
    const QString temporary = platform::GetTempFolder(platform::TempFolderOwner::Studio);

    ResourceImages resources;
    resources.LoadResourceImages();
    platform::PictureStore pictures;
    const DrawingContext context{
        resources, studioFolder(QCoreApplication::applicationDirPath() + '/'), &pictures};

    MessageBoxPrompter prompter;
    Editor editor(context, prompter);
    editor.setPlayerImage(playerImage());
    editor.setWindowsPlayerImage(playerImage(PlayerSystem::Windows));
    FrmMain window(editor, context);
    prompter.setOwner(&window);
    editor.start(commandLine);

    // The whole page where the screen has room for it and the window's
    // frame, else all the screen.
    constexpr int kFrameAllowance = 64;
    const QRect screen = window.screen()->availableGeometry();
    const QSize wanted = window.sizeHint();
    if (wanted.width() + kFrameAllowance <= screen.width() &&
        wanted.height() + kFrameAllowance <= screen.height()) {
        window.resize(wanted);
        window.move(screen.center() - window.rect().center());
        window.show();
    } else {
        window.resize(screen.size());
        window.showMaximized();
    }

    // Killed (logout, Ctrl+C in a terminal): nobody can answer the close
    // question; end cleanly so that the temporary folder goes.
    platform::onTerminationSignals([] { QCoreApplication::exit(0); });
    const int code = QApplication::exec();
    // The pictures stay until the editor is gone: a generation still
    // writing when the window closed draws with them until it ends.
    if (!temporary.isEmpty())
        platform::DeleteFolder(temporary);
    return code;
}

} // namespace kivra::studio
