// Times the commits of a full-screen layered window, 1920 × 1080: clearing
// the canvas and drawing a page, a round photo with an anti-aliased edge and
// a caption bar over transparency, then deriving the input region, and the
// whole commit (region, shape, repaint at once). Prints the median of each
// over the runs (default 50), and of a fade step (same canvas, new alpha).
//
// Offscreen by default, where the repaint goes into a memory image; with
// QT_QPA_PLATFORM=xcb under Xvfb (and a compositor) the repaint goes to the
// X server as on screen.
#include "BenchSupport.h"
#include "platform/Canvas.h"
#include "platform/LayeredWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace kivra::platform;
namespace bench = kivra::bench;

namespace {

// A square photo cut to a circle, anti-aliased, as the dock shows faces.
QImage roundPhoto(int side) {
    QImage photo = newCanvas(side, side);
    QPainter painter(&photo);
    prepareSurface(painter);
    QPainterPath circle;
    circle.addEllipse(QRectF(0.5, 0.5, side - 1.0, side - 1.0));
    painter.setClipPath(circle);
    painter.drawImage(0, 0, bench::gradientPicture(side, side, Qt::yellow, Qt::darkRed));
    return photo;
}

} // namespace

int main(int argc, char* argv[]) {
    bench::preferOffscreen();
    QApplication app(argc, argv);
    bench::quietOffscreenWarnings();
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const QRect screen(0, 0, 1920, 1080);

    const QImage page = bench::gradientPicture(1200, 800, Qt::white, Qt::lightGray);
    const QImage photo = roundPhoto(256);
    const QImage caption =
        bench::gradientPicture(1200, 48, QColor(0, 0, 0, 160), QColor(0, 0, 0, 96));

    LayeredWindow window;
    window.IniForm(screen);
    window.CreateGraphic();
    window.CommitLayer();
    if (!bench::showAndWait(window)) {
        std::fprintf(stderr, "bench-layered-commit: the window was not shown\n");
        return 1;
    }

    auto draw = [&](int run) {
        window.RestoreGDIPlus();
        QPainter painter(&window.canvas());
        prepareSurface(painter);
        const int shift = run % 8; // a different picture each time
        DrawTableImage(painter, page, 360 + shift, 140);
        DrawTableImage(painter, caption, 360 + shift, 892);
        DrawTableImage(painter, photo, 60, 60 + shift);
    };

    std::vector<double> drawMs, regionMs, commitMs, fadeMs;
    int rectangles = 0;
    QElapsedTimer timer;
    for (int run = 0; run < runs; ++run) {
        timer.start();
        draw(run);
        drawMs.push_back(timer.nsecsElapsed() / 1e6);

        timer.start();
        const QRegion region = opaqueRegion(window.canvas());
        regionMs.push_back(timer.nsecsElapsed() / 1e6);
        rectangles = region.rectCount();

        timer.start();
        window.CommitLayer();
        commitMs.push_back(timer.nsecsElapsed() / 1e6);

        timer.start();
        window.UpdateGDIPlus(128 + run % 64);
        fadeMs.push_back(timer.nsecsElapsed() / 1e6);

        QCoreApplication::processEvents();
    }

    std::vector<double> total(drawMs.size());
    for (size_t i = 0; i < total.size(); ++i)
        total[i] = drawMs[i] + commitMs[i];
    std::printf("layered commit, 1920x1080, %d runs, platform %s, input region %d rectangles\n",
                runs, qPrintable(QGuiApplication::platformName()), rectangles);
    std::printf("  clear + draw            %7.2f ms (median)\n", bench::median(drawMs));
    std::printf("  input region alone      %7.2f ms\n", bench::median(regionMs));
    std::printf("  commit (UpdateGDIPlus)  %7.2f ms\n", bench::median(commitMs));
    std::printf("  clear + draw + commit   %7.2f ms\n", bench::median(total));
    std::printf("  fade step (new alpha)   %7.2f ms\n", bench::median(fadeMs));
    return 0;
}
