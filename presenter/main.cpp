// kivra-view and kivra-player: one source, two programs. The player presents
// the package stored behind its own program file and reads no command line.
#include "kivra/Version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(kivra::kVersionText);
#ifdef KIVRA_PLAYER
    QCoreApplication::setApplicationName("kivra-player");
#else
    QCoreApplication::setApplicationName("kivra-view");
    QCommandLineParser parser;
    parser.setApplicationDescription("Kivra View: present a résumé package full screen.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("package", "Package file (.kvp) to present.", "[package]");
    parser.process(app);
#endif
    std::fprintf(stderr, "%s: the presentation is not built yet.\n",
                 qPrintable(QCoreApplication::applicationName()));
    return 1;
}
