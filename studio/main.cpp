// kivra-studio: the résumé editor.
#include "kivra/Version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("kivra-studio");
    QCoreApplication::setApplicationVersion(kivra::kVersionText);

    QCommandLineParser parser;
    parser.setApplicationDescription("Kivra Studio: compose a multimedia résumé.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("project", "Project file (.kvs) to open.", "[project]");
    parser.process(app);

    std::fputs("kivra-studio: the editor window is not built yet.\n", stderr);
    return 1;
}
