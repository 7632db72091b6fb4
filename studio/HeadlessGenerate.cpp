#include "HeadlessGenerate.h"

#include "ConsolePrompter.h"
#include "core/DefaultDocument.h"
#include "core/Generate.h"
#include "core/PageRenderer.h"
#include "core/ProjectFile.h"

#include <QCoreApplication>
#include <cstdio>

namespace kivra::studio {

int generateHeadless(const QString& project, const QString& target) {
    Document doc;
    doc.editor.applicationFolder = QCoreApplication::applicationDirPath() + '/';
    BuildDefaultDocument(doc);
    if (const auto loaded = LoadProject(doc, project); !loaded.ok()) {
        std::fprintf(stderr, "kivra-studio: %s\n", loaded.error().c_str());
        return 1;
    }

    ResourceImages resources;
    resources.LoadResourceImages();
    // Opening a project shows its first page, and drawing a page tidies the
    // paths it reads; do the same so the package is the one the window writes.
    renderPage(doc, 0, resources);

    ConsolePrompter prompter(target);
    const GenerateOutcome outcome = Generate(doc, false, prompter, resources);
    resources.ReleaseResourceImages();
    return outcome == GenerateOutcome::Written ? 0 : 1;
}

} // namespace kivra::studio
