// Generates the sample package (or the project named, or with "--camera" a
// page of camera photos, see CameraProject.h) the way the studio's window
// does, with the pictures it has decoded to show the pages (the first run
// finds none and decodes them: reported on its own), and, in the same run, encodes the same
// pictures (photo, background, eight pages) as JPEG alone, on one thread;
// prints both times and their ratio. Generation uses every core, so on one
// core (taskset -c 0) the ratio shows the work beyond encoding, on several
// how close the user's wait comes to the encoding alone.
#include "CameraProject.h"
#include "platform/Canvas.h"
#include "platform/PictureStore.h"
#include "studio/core/DefaultDocument.h"
#include "studio/core/Generate.h"
#include "studio/core/PackagePages.h"
#include "studio/core/PageRenderer.h"
#include "studio/core/ProjectFile.h"
#include "studio/core/TextFields.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kivra;
using namespace kivra::studio;

namespace {

class SilentPrompter : public Prompter {
public:
    QString target;
    QString chooseSaveFile(const QString&, const QString&) override { return target; }
    QString chooseOpenFile(const QString&, const QString&) override { return {}; }
    bool askYesNo(const QString&, const QString&) override { return true; }
    bool askToConfirm(const QString&, const QString&) override { return false; }
    Answer askYesNoCancel(const QString&, const QString&, Answer preferred) override {
        return preferred;
    }
    void showMessage(const QString& text, const QString&, Icon, const QString&) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    std::optional<quint32> chooseColour(quint32) override { return std::nullopt; }
    std::optional<package::ShowSettings> editSettings(const package::ShowSettings&) override {
        return std::nullopt;
    }
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
    Document doc;
    QString project;
    if (!kivra::bench::loadBenchProject(argc > 1 ? argv[1] : "", "bench-generate", doc, &project))
        return 1;
    ResourceImages resources;
    resources.LoadResourceImages();
    QTemporaryDir dir;

    // The pictures generation encodes, made once, outside the timing.
    std::vector<QImage> pictures;
    pictures.push_back(platform::MakeSizedImage(
        platform::loadImageFile(fieldText(doc.personal.photoFile)), 128, 128));
    pictures.push_back(platform::MakeSizedImage(
        platform::loadImageFile(fieldText(doc.settings.backgroundPicture)), 1024, 768));
    for (int k = 1; k <= 8; ++k)
        pictures.push_back(renderPackagePage(doc, k, resources));

    // Each run generates twice: from a new store, decoding every picture
    // (as --generate does), and from the store the runs share, holding the
    // pictures already decoded (as the window's store holds what its pages
    // showed). A first run, not counted, warms up fonts and threads.
    platform::PictureStore shared;
    std::vector<double> coldMs;
    std::vector<double> warmMs;
    std::vector<double> encodeMs;
    QElapsedTimer timer;
    const auto generate = [&](platform::PictureStore& store) {
        SilentPrompter prompter;
        prompter.target = dir.filePath("sample.kvp");
        Document copy = doc;
        timer.start();
        const bool written =
            Generate(copy, false, prompter, resources, {}, &store) == GenerateOutcome::Written;
        return written ? timer.nsecsElapsed() / 1e6 : -1.0;
    };
    for (int run = 0; run <= runs; ++run) {
        platform::PictureStore fresh;
        const double cold = generate(fresh);
        const double warm = generate(shared);
        if (cold < 0 || warm < 0)
            return 1;

        timer.start();
        qint64 bytes = 0;
        for (const QImage& picture : pictures)
            bytes += platform::encodeJpeg(picture, 95).size();
        const double encode = timer.nsecsElapsed() / 1e6;
        if (bytes == 0)
            return 1;
        if (run == 0)
            continue;
        coldMs.push_back(cold);
        warmMs.push_back(warm);
        encodeMs.push_back(encode);
    }
    const double e = median(encodeMs);
    std::printf("runs:                          %d (medians)\n", runs);
    std::printf("JPEG encoding only:            %.1f ms (%zu pictures)\n", e, pictures.size());
    std::printf("generate, pictures decoded:    %.1f ms (ratio %.2f)\n", median(coldMs),
                median(coldMs) / e);
    std::printf("generate, pictures held:       %.1f ms (ratio %.2f)\n", median(warmMs),
                median(warmMs) / e);
    return 0;
}
