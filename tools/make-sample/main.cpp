// kivra-make-sample: draws the sample résumé's pictures into a folder and
// writes its project file, sample.kvs, pointing at them; or, with --music,
// writes the source recording of the sample's music (encoded to MP3 once by
// tools/make-sample/encode-music.sh).
#include "SampleArt.h"
#include "SampleMusic.h"
#include "SampleResume.h"
#include "studio/core/DefaultDocument.h"
#include "studio/core/PageRenderer.h"
#include "studio/core/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

using namespace kivra;

namespace {

// The format comes from the file's suffix; JPEG files are saved at quality 88, others at the
// default. A failure is reported here, so callers only pass the result on.
bool save(const QImage& image, const QString& path) {
    if (image.save(path, nullptr, path.endsWith(".jpg") ? 88 : -1))
        return true;
    std::fprintf(stderr, "kivra-make-sample: cannot write %s\n", qPrintable(path));
    return false;
}

// Returns the process exit status: 0 once the bytes are written, 1 if the file cannot be opened or
// written.
int writeMusic(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(sample::themeWav()) < 0) {
        std::fprintf(stderr, "kivra-make-sample: cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // Set before the application is built, so the tool draws and saves without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Tested first because the normal mode also takes exactly two arguments.
    if (args.size() == 3 && args[1] == "--music")
        return writeMusic(args[2]);
    if (args.size() != 3) {
        std::fputs("usage: kivra-make-sample FOLDER MUSIC.mp3 | --music OUT.wav\n", stderr);
        return 2;
    }

    // Absolute and ending in "/", since the résumé builder appends file names straight onto it.
    const QString folder = QDir(args[1]).absolutePath() + '/';
    QDir().mkpath(folder);
    // Each && and the loop condition stop at the first picture that cannot be saved.
    bool ok = save(sample::portrait(), folder + "portrait.png") &&
              save(sample::backdrop(), folder + "backdrop.jpg") &&
              save(sample::paper(), folder + "paper.jpg") &&
              save(sample::customIcon(3), folder + "icon-education.png") &&
              save(sample::customIcon(6), folder + "icon-objective.png");
    for (int page = 1; page <= 7 && ok; ++page)
        ok = save(sample::banner(page), folder + QString("banner-%1.jpg").arg(page)) &&
             save(sample::illustration(page), folder + QString("illustration-%1.png").arg(page));
    // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(folder + "theme.mp3");
    if (!ok || !QFile::copy(args[2], folder + "theme.mp3"))
        return 1;

    studio::Document doc;
    // The default document comes first; the sample then overrides its fields and adds its objects.
    studio::BuildDefaultDocument(doc, QCoreApplication::applicationDirPath() + '/');
    sample::buildSampleResume(doc, folder);
    // Saving records where each page's picture lies; the package is drawn
    // from those records.
    const studio::ResourceImages noResources;
    // No resource images are given, so placements are recorded from the document alone.
    studio::recordPlacements(doc, {noResources, {}});
    if (const auto saved = studio::SaveProject(doc, folder + "sample.kvs"); !saved.ok()) {
        std::fprintf(stderr, "kivra-make-sample: %s\n", saved.error().c_str());
        return 1;
    }
    return 0;
}
