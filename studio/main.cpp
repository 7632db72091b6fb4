// kivra-studio: the résumé editor.
#include "HeadlessGenerate.h"
#include "StudioApp.h"
#include "kivra/Version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <csignal>
#include <cstdio>

// Runs one headless job when --import-json, --pdf, --generate or --selfrun is given, and otherwise
// opens the editor with at most one project. A misuse of the options prints a message to stderr
// and exits with status 2.
int main(int argc, char* argv[]) {
    // Past a file-size limit a write fails and says so, instead of the
    // process being killed mid-write.
    std::signal(SIGXFSZ, SIG_IGN);

    // Generating, and answering --help or --version, need no display.
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        // Matching by prefix also catches forms such as --generate=PROJECT. The offscreen platform
        // has to be set before QApplication is constructed, because the platform is chosen then.
        if (arg.startsWith("--generate") || arg.startsWith("--selfrun") ||
            arg.startsWith("--pdf") || arg.startsWith("--import-json") ||
            QByteArrayList{"--help", "-h", "--help-all", "--version", "-v"}.contains(arg))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("kivra-studio");
    QCoreApplication::setApplicationVersion(kivra::kVersionText);

    // "--selfrun --windows PROJECT OUT": taken out before parsing, where
    // --selfrun would take it for its PROJECT.
    QStringList arguments = app.arguments();
    // Every --windows is removed here, and the flag is remembered in this variable rather than
    // read from the parser.
    const bool windows = arguments.removeAll("--windows") > 0;

    QCommandLineParser parser;
    parser.setApplicationDescription("Kivra Studio: compose a multimedia résumé.");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption generate(
        "generate", "Write the package of PROJECT to OUT (a .kvp file) and quit; no window.",
        "PROJECT");
    parser.addOption(generate);
    const QCommandLineOption selfrun(
        "selfrun", "Write PROJECT as a self-running résumé OUT (a .exe file) and quit; no window.",
        "PROJECT");
    parser.addOption(selfrun);
    const QCommandLineOption pdf(
        "pdf", "Write PROJECT as a PDF OUT (a .pdf file) and quit; no window.", "PROJECT");
    parser.addOption(pdf);
    const QCommandLineOption importJson(
        "import-json",
        "Turn the JSON Resume file RESUME into the project OUT (a .kvs file) and quit; no window.",
        "RESUME");
    parser.addOption(importJson);
    // The option is registered so that --help lists it; the argument itself was already removed
    // from the list parsed.
    parser.addOption(QCommandLineOption(
        "windows", "With --selfrun: the résumé's player is a Windows program (.exe for Windows)."));
    parser.addPositionalArgument("project", "Project file (.kvs) to open.", "[project]");
    parser.addPositionalArgument(
        "out", "With --generate, --selfrun, --pdf or --import-json: the file to write.", "[OUT]");
    // For --help, --version or an unknown option, QCommandLineParser::process prints its text and
    // ends the process.
    parser.process(arguments);
    // --windows only chooses the player system of a self-running résumé, so it is refused with any
    // other mode.
    if (windows && !parser.isSet(selfrun)) {
        std::fputs("kivra-studio: --windows goes with --selfrun\n", stderr);
        return 2;
    }

    // The modes are checked in this order, and each refuses any other mode given with it. OUT must
    // be the only positional argument left.
    if (parser.isSet(importJson)) {
        const QStringList rest = parser.positionalArguments();
        if (rest.size() != 1 || parser.isSet(pdf) || parser.isSet(generate) ||
            parser.isSet(selfrun)) {
            std::fputs("kivra-studio: --import-json takes RESUME and OUT\n", stderr);
            return 2;
        }
        // The job's result becomes the process's exit status.
        return kivra::studio::importJsonHeadless(parser.value(importJson), rest.first());
    }

    if (parser.isSet(pdf)) {
        const QStringList rest = parser.positionalArguments();
        if (rest.size() != 1 || parser.isSet(generate) || parser.isSet(selfrun)) {
            std::fputs("kivra-studio: --pdf takes PROJECT and OUT\n", stderr);
            return 2;
        }
        return kivra::studio::exportPdfHeadless(parser.value(pdf), rest.first());
    }

    if (parser.isSet(generate) || parser.isSet(selfrun)) {
        const bool selfRunning = parser.isSet(selfrun);
        const QStringList rest = parser.positionalArguments();
        // Giving --generate and --selfrun together is refused, as is any number of positional
        // arguments other than one.
        if (rest.size() != 1 || (parser.isSet(generate) && selfRunning)) {
            std::fputs("kivra-studio: --generate or --selfrun takes PROJECT and OUT\n", stderr);
            return 2;
        }
        // PROJECT comes from whichever of the two options is set. The player is for Linux unless
        // --windows was given.
        return kivra::studio::generateHeadless(
            parser.value(selfRunning ? selfrun : generate), rest.first(), selfRunning,
            windows ? kivra::studio::PlayerSystem::Windows : kivra::studio::PlayerSystem::Linux);
    }

    const QStringList rest = parser.positionalArguments();
    if (rest.size() > 1) {
        std::fputs("kivra-studio: give at most one project to open\n", stderr);
        return 2;
    }
    // With no positional argument, value(0) gives an empty string, and the editor starts without a
    // project.
    return kivra::studio::runStudio(rest.value(0));
}
