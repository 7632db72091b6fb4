// kivra-studio: the résumé editor.
#include "HeadlessGenerate.h"
#include "kivra/Version.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    // Generating, and answering --help or --version, need no display.
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        if (arg.startsWith("--generate") ||
            QByteArrayList{"--help", "-h", "--help-all", "--version", "-v"}.contains(arg))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName("kivra-studio");
    QCoreApplication::setApplicationVersion(kivra::kVersionText);

    QCommandLineParser parser;
    parser.setApplicationDescription("Kivra Studio: compose a multimedia résumé.");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption generate(
        "generate", "Write the package of PROJECT to OUT (a .kvp file) and quit; no window.",
        "PROJECT");
    parser.addOption(generate);
    parser.addPositionalArgument("project", "Project file (.kvs) to open.", "[project]");
    parser.addPositionalArgument("out", "With --generate: the package to write.", "[OUT]");
    parser.process(app);

    if (parser.isSet(generate)) {
        const QStringList rest = parser.positionalArguments();
        if (rest.size() != 1) {
            std::fputs("kivra-studio: --generate takes PROJECT and OUT\n", stderr);
            return 2;
        }
        return kivra::studio::generateHeadless(parser.value(generate), rest.first());
    }

    std::fputs("kivra-studio: the editor window is not built yet.\n", stderr);
    return 1;
}
