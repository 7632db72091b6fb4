/*
 * Runs the studio's generate, PDF and JSON Resume import commands without a window. Each one
 * builds a default document, reads its input into it, lets a ConsolePrompter answer the core's
 * questions and turns the outcome into exit code 0 or 1. Signal handlers installed first remove
 * half-written files before the process dies. Every message goes to standard error with its
 * control characters written out.
 */
#include "HeadlessGenerate.h"

#include "ConsolePrompter.h"
#include "core/DefaultDocument.h"
#include "core/Generate.h"
#include "core/JsonResume.h"
#include "core/PdfExport.h"
#include "core/ProjectFile.h"
#include "package/AtomicFile.h"
#include "package/FileText.h"
#include "platform/Resources.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>

namespace kivra::studio {

namespace {

// A generation ended by a signal takes no half-written file with it.
void removePartialFilesAndDie(int signal) {
    package::AtomicFile::removePartialFiles();
    // The handler goes back to the default action and the signal is raised again, so the process
    // still ends by that signal after the cleanup.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The project as the studio opens it, with a signal taking no half-written
// file with it from then on; false (said on standard error) when it cannot
// be read.
bool loadForOutput(Document& doc, const QString& project) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, removePartialFilesAndDie);
    // The document is reset to a new résumé before the project is read into it.
    BuildDefaultDocument(doc, studioFolder(QCoreApplication::applicationDirPath() + '/'));
    if (const auto loaded = LoadProject(doc, project); !loaded.ok()) {
        std::fprintf(stderr, "kivra-studio: %s\n", package::printableText(loaded.error()).c_str());
        return false;
    }
    return true;
}

} // namespace

QByteArray playerImage(PlayerSystem system) {
    return platform::resourceBytes(system == PlayerSystem::Windows ? "RESWIN" : "RES");
}

int generateHeadless(const QString& project, const QString& target, bool selfRunning,
                     PlayerSystem system) {
    const QByteArray player = selfRunning ? playerImage(system) : QByteArray();
    // Only a missing Windows player is caught here; a missing Linux player reaches writePackage,
    // which refuses any self-running package whose player is not exactly the player size.
    if (selfRunning && system == PlayerSystem::Windows && player.isEmpty()) {
        std::fprintf(stderr, "kivra-studio: %s\n", kNoWindowsPlayerText);
        return 1;
    }
    Document doc;
    if (!loadForOutput(doc, project))
        return 1;

    // Opening a project also draws its first page; nothing that drawing
    // records reaches the package, so it is left out here.
    ResourceImages resources;
    resources.LoadResourceImages();

    ConsolePrompter prompter(target);
    // With the console prompter the target passes unchanged and gains its ending ("cv" becomes
    // "cv.kvp", or "cv.exe" when self-running); if the file exists it is overwritten, so only an
    // empty target stops here.
    const GenerateTarget chosen = chooseGenerateTarget(selfRunning, prompter);
    if (chosen.outcome != GenerateOutcome::Written)
        return 1;
    // No picture store is passed and no progress is reported.
    const GenerateReport report =
        writePackage(doc, chosen.path, selfRunning, resources,
                     std::span(reinterpret_cast<const std::uint8_t*>(player.constData()),
                               std::size_t(player.size())),
                     nullptr);
    showNotices(report, prompter);
    // Written all the same, but the user should know what is missing.
    if (report.written && report.emptyEntries > 0)
        std::fprintf(stderr, "kivra-studio: %d %s left empty\n", report.emptyEntries,
                     report.emptyEntries == 1 ? "entry was" : "entries were");
    resources.ReleaseResourceImages();
    return report.written ? 0 : 1;
}

int exportPdfHeadless(const QString& project, const QString& target) {
    Document doc;
    if (!loadForOutput(doc, project))
        return 1;
    ConsolePrompter prompter(target);
    const GenerateTarget chosen = choosePdfTarget(prompter);
    if (chosen.outcome != GenerateOutcome::Written)
        return 1;
    const GenerateReport report = writePdf(doc, chosen.path);
    showNotices(report, prompter);
    return report.written ? 0 : 1;
}

int importJsonHeadless(const QString& resume, const QString& target) {
    // Import reads no project, so it installs the cleanup handlers itself.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, removePartialFilesAndDie);
    Document start;
    BuildDefaultDocument(start, studioFolder(QCoreApplication::applicationDirPath() + '/'));
    JsonResumeImport imported = importJsonResumeFile(resume, std::move(start));
    // The import's notes are printed even when it failed, and before its error.
    for (const QString& line : imported.report)
        std::fprintf(stderr, "kivra-studio: %s\n",
                     package::printableText(line.toStdString()).c_str());
    if (!imported.document) {
        std::fprintf(stderr, "kivra-studio: %s\n",
                     package::printableText(imported.error.toStdString()).c_str());
        return 1;
    }
    // The project gets a ".kvs" ending unless it already has one: "out" is saved as "out.kvs".
    if (const auto saved = SaveProject(*imported.document, withEnding(target, ".kvs"));
        !saved.ok()) {
        std::fprintf(stderr, "kivra-studio: %s\n", package::printableText(saved.error()).c_str());
        return 1;
    }
    return 0;
}

} // namespace kivra::studio
