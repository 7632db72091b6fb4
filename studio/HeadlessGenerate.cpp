#include "HeadlessGenerate.h"

#include "ConsolePrompter.h"
#include "core/DefaultDocument.h"
#include "core/Generate.h"
#include "core/ProjectFile.h"
#include "platform/Resources.h"

#include <QCoreApplication>
#include <cstdio>

namespace kivra::studio {

QByteArray playerImage() {
    return platform::resourceBytes("RES");
}

int generateHeadless(const QString& project, const QString& target, bool selfRunning) {
    Document doc;
    BuildDefaultDocument(doc, QCoreApplication::applicationDirPath() + '/');
    if (const auto loaded = LoadProject(doc, project); !loaded.ok()) {
        std::fprintf(stderr, "kivra-studio: %s\n", loaded.error().c_str());
        return 1;
    }

    // Opening a project also draws its first page; nothing that drawing
    // records reaches the package, so it is left out here.
    ResourceImages resources;
    resources.LoadResourceImages();

    ConsolePrompter prompter(target);
    const QByteArray player = selfRunning ? playerImage() : QByteArray();
    const GenerateOutcome outcome =
        Generate(doc, selfRunning, prompter, resources,
                 std::span(reinterpret_cast<const std::uint8_t*>(player.constData()),
                           std::size_t(player.size())));
    resources.ReleaseResourceImages();
    return outcome == GenerateOutcome::Written ? 0 : 1;
}

} // namespace kivra::studio
