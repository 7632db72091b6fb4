// The studio's responsiveness. Two figures:
//  - start-up: from starting kivra-studio on a project to its first page on
//    screen, beside a bare Qt window's first paint in the same run (run it on
//    a display: tools/run-under-x.sh build/bench/bench-studio STUDIO PROJECT);
//  - tab switches in this process on the same project: page drawn and the
//    window repainted, per page, also with a 12-megapixel photo as a page's
//    picture (first switch decodes it, later ones find it decoded).
#include "BenchSupport.h"
#include "StartupTiming.h"
#include "platform/PictureStore.h"
#include "studio/core/ProjectFile.h"
#include "studio/core/TextFields.h"
#include "studio/editor/Editor.h"
#include "studio/window/FrmMain.h"
#include "studio/window/PageCanvas.h"
#include "studio/window/PageFrame.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kivra::studio;
using namespace kivra::bench;

namespace {

class SilentPrompter : public Prompter {
public:
    QString chooseSaveFile(const QString&, const QString&) override { return {}; }
    QString chooseOpenFile(const QString&, const QString&) override { return {}; }
    bool askYesNo(const QString&, const QString&) override { return false; }
    bool askToConfirm(const QString&, const QString&) override { return false; }
    Answer askYesNoCancel(const QString&, const QString&, Answer) override { return Answer::No; }
    void showMessage(const QString& text, const QString&, Icon, const QString&) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    std::optional<quint32> chooseColour(quint32) override { return std::nullopt; }
    std::optional<kivra::package::ShowSettings>
    editSettings(const kivra::package::ShowSettings&) override {
        return std::nullopt;
    }
};

// Milliseconds to show `page`: drawn by the editor and painted in the window.
double switchTo(Editor& editor, FrmMain& window, int page) {
    QElapsedTimer t;
    t.start();
    editor.showPage(page);
    window.pageFrame()->canvas()->repaint();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc > 1 && QByteArray(argv[1]) == "--bare")
        return runBareWindow(argc, argv, {1082, 800});
    if (argc < 3) {
        std::fputs("usage: bench-studio STUDIO PROJECT [RUNS]\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    const int runs = argc > 3 ? std::max(1, atoi(argv[3])) : 7;
    const QString studio = argv[1];
    const QString project = argv[2];

    std::vector<double> started;
    std::vector<double> bare;
    for (int i = 0; i < runs; ++i) {
        started.push_back(timeUntil(studio, {project}, "studio page drawn"));
        bare.push_back(
            timeUntil(QCoreApplication::applicationFilePath(), {"--bare"}, kBarePainted));
    }
    const double s = median(started);
    const double b = median(bare);
    std::printf("runs:                          %d (medians)\n", runs);
    std::printf("studio to first page drawn:    %.0f ms\n", s);
    std::printf("bare Qt window painted:        %.0f ms\n", b);
    std::printf("ratio:                         %.2f\n", s / b);

    // Tab switches on the project, in this process.
    ResourceImages resources;
    resources.LoadResourceImages();
    kivra::platform::PictureStore pictures;
    const DrawingContext context{resources, QFileInfo(studio).absolutePath() + '/', &pictures};
    SilentPrompter prompter;
    Editor editor(context, prompter);
    FrmMain window(editor, context);
    editor.start(project);
    window.show();
    const int pages[] = {0, 7, 6, 5, 4, 3, 2, 1, 8};
    for (int page : pages) // every picture decoded once
        switchTo(editor, window, page);
    std::vector<double> switches;
    double worst = 0;
    for (int round = 0; round < 5; ++round)
        for (int page : pages) {
            switches.push_back(switchTo(editor, window, page));
            worst = std::max(worst, switches.back());
        }
    std::printf("tab switch (median, worst):    %.1f ms, %.1f ms\n", median(switches), worst);

    // A camera-size photo as page 3's picture.
    QTemporaryDir dir;
    const QString photo = dir.filePath("camera.jpg");
    const QImage big = gradientPicture(4000, 3000, Qt::darkBlue, Qt::yellow);
    big.save(photo, "JPEG", 90);
    PageRecord three = editor.records().pages[3];
    setFieldText(three.picture.file, photo);
    three.picture.placement = 1;
    editor.document().edit(RecordRef::page(3), three, "bench");
    editor.showPage(0);
    pictures.clear();
    const double first = switchTo(editor, window, 3);
    switchTo(editor, window, 0);
    std::vector<double> again;
    for (int i = 0; i < 9; ++i) {
        again.push_back(switchTo(editor, window, 3));
        switchTo(editor, window, 0);
    }
    std::printf("12 MP page, first switch:      %.1f ms (decoding)\n", first);
    std::printf("12 MP page, later switches:    %.1f ms (median)\n", median(again));
    return s < 0 || b < 0 ? 1 : 0;
}
