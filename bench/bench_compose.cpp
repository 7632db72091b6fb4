// How fluid composing a page is, for the sample's first content page and for
// a page of camera photos (a 24-megapixel page picture, 32 objects from
// 12-megapixel photos, 128 texts; see CameraProject.h):
//  - a tab switch to the page: the first (its pictures decoded) and later
//    ones (median), each drawn by the editor and repainted in the window;
//  - generating the package from the menu until it is announced;
//  - one step of dragging an image: the editor moves the frame and the
//    canvas repaints (median and 90th percentile over 60 steps), and the
//    page drawn anew when the button is released.
// Offscreen unless a platform is chosen; prints figures, asserts nothing.
#include "BenchSupport.h"
#include "CameraProject.h"
#include "platform/PictureStore.h"
#include "studio/editor/Editor.h"
#include "studio/window/FrmMain.h"
#include "studio/window/PageCanvas.h"
#include "studio/window/PageFrame.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

using namespace kivra;
using namespace kivra::studio;
using namespace kivra::bench;

namespace {

class SilentPrompter : public Prompter {
public:
    QString target; // where generation writes
    QString chooseSaveFile(const QString&, const QString&) override { return target; }
    QString chooseOpenFile(const QString&, const QString&) override { return {}; }
    bool askYesNo(const QString&, const QString&) override { return true; }
    bool askToConfirm(const QString&, const QString&) override { return false; }
    Answer askYesNoCancel(const QString&, const QString&, Answer) override { return Answer::No; }
    void showMessage(const QString& text, const QString&, Icon, const QString&) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    std::optional<quint32> chooseColour(quint32) override { return std::nullopt; }
    std::optional<package::ShowSettings> editSettings(const package::ShowSettings&) override {
        return std::nullopt;
    }
};

double millisecondsOf(const std::function<void()>& work) {
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

void measure(const char* name, const QString& project, const QString& applicationFolder) {
    ResourceImages resources;
    resources.LoadResourceImages();
    platform::PictureStore pictures;
    const DrawingContext context{resources, applicationFolder, &pictures};
    SilentPrompter prompter;
    Editor editor(context, prompter);
    FrmMain window(editor, context);
    editor.start(project);
    if (!showAndWait(window))
        std::fputs("bench-compose: the window never showed\n", stderr);
    PageCanvas* canvas = window.pageFrame()->canvas();
    const auto show = [&](int page) {
        return millisecondsOf([&] {
            editor.showPage(page);
            canvas->repaint();
        });
    };

    const double first = show(kCameraPage);
    std::vector<double> later;
    for (int i = 0; i < 9; ++i) {
        show(0);
        later.push_back(show(kCameraPage));
    }

    // Drag the first image of the page by small steps, as a mouse does.
    int slot = 1;
    while (slot < kImageSlots && editor.records().images[slot].page != kCameraPage)
        ++slot;
    std::vector<double> steps;
    double released = 0;
    if (slot < kImageSlots) {
        const ImageRecord& image = editor.records().images[slot];
        const QPointF start(image.left + image.width / 2.0, image.top + image.height / 2.0);
        editor.pressAt(start, Qt::LeftButton);
        for (int i = 1; i <= 60; ++i)
            steps.push_back(millisecondsOf([&] {
                editor.dragTo(start + QPointF(i, i / 2));
                canvas->repaint();
            }));
        released = millisecondsOf([&] {
            editor.release();
            canvas->repaint();
        });
    }
    std::printf("%-8s tab switch first %7.1f ms, later %6.1f ms (median)\n", name, first,
                median(later));
    if (!steps.empty())
        std::printf("%-8s drag step %6.2f ms (median), %6.2f ms (90%%); release %6.1f ms\n", name,
                    median(steps), percentile90(steps), released);
    std::printf("%-8s pictures held %.0f MB\n", name, pictures.bytesHeld() / 1048576.0);

    // File > Generate KVP File, from the command to the announcement, five
    // times in a row, each started when the last is announced; the one event
    // loop runs meanwhile (pages already shown once).
    QTemporaryDir dir;
    prompter.target = dir.filePath("bench.kvp");
    constexpr int kRuns = 5;
    std::vector<double> generated;
    QElapsedTimer t;
    const auto generate = [&] {
        t.start();
        editor.CommonModth(CmdGenerate);
        if (!editor.isGenerating())
            QCoreApplication::exit(); // nothing started: nothing will be announced
    };
    const QMetaObject::Connection next =
        QObject::connect(&editor, &Editor::generationFinished, [&] {
            generated.push_back(t.nsecsElapsed() / 1e6);
            if (int(generated.size()) < kRuns)
                generate();
            else
                QCoreApplication::exit();
        });
    QTimer::singleShot(0, generate);
    QCoreApplication::exec();
    QObject::disconnect(next);
    if (generated.empty())
        return;
    std::printf("%-8s generate from the menu %6.1f ms (median of %d)\n", name, median(generated),
                kRuns);
}

} // namespace

int main(int argc, char* argv[]) {
    preferOffscreen();
    QApplication app(argc, argv);
    quietOffscreenWarnings();
    const QString root = QCoreApplication::applicationDirPath() + "/../";
    const QString folder = argc > 1 ? QString(argv[1]) : QDir::tempPath() + "/kivra-camera-page";
    const QString applicationFolder = root + "studio/";

    measure("sample", root + "sample/sample.kvs", applicationFolder);
    const QString camera = writeCameraProject(folder, applicationFolder);
    if (camera.isEmpty())
        return 1;
    measure("camera", camera, applicationFolder);
    return 0;
}
