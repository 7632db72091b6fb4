// Times one frame of the slide show's fade on a 1920 × 1080 page window
// with an 800 × 600 page: clearing the canvas, drawing the page and the
// commit at the step's alpha, through the page window's own drawing calls.
// Beside it, in the same run, one plain full-frame blit (a 1920 × 1080
// canvas drawn onto another), the least any full-screen frame costs here.
// Prints the median of each over the runs (default 20 fades of 48 frames)
// and their ratio. Then the pacing: whole fades run by the show on the
// event loop's clock, at the sample's transition speed and at two steps'
// length, with the time from one frame to the next against the speed asked.
//
// Offscreen by default, where the repaint goes into a memory image; under
// tools/run-under-x.sh the repaint goes to the X server as on screen.
#include "BenchSupport.h"
#include "FrmShow.h"
#include "core/Presentation.h"
#include "core/SlideShow.h"
#include "core/ViewerLayout.h"
#include "media/ModuleMPEG.h"
#include "platform/Canvas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace kivra;
using namespace kivra::presenter;

namespace {

// The page window, with the moment of each commit written down.
class TimedSurface : public PageSurface {
public:
    explicit TimedSurface(PageSurface& window) : window_(window) { clock_.start(); }
    void clear() override { window_.clear(); }
    void drawImage(const QImage& image, int x, int y) override { window_.drawImage(image, x, y); }
    void drawText(const QString& text, const QRectF& rect,
                  const platform::TextStyle& style) override {
        window_.drawText(text, rect, style);
    }
    void commit(int alpha) override {
        window_.commit(alpha);
        commits.push_back(clock_.nsecsElapsed() / 1e6);
    }
    std::vector<double> commits;

private:
    PageSurface& window_;
    QElapsedTimer clock_;
};

// Whole fades at the sample's transition speed and at two steps' length,
// with the time from one frame to the next; ends the event loop when done.
Task pacedFades(PresentationState& state, Clock& clock, ModuleMPEG& media, TimedSurface& timed,
                const ViewerLayout& layout, const QImage& page, int fades) {
    for (const int speed : {20, 40}) {
        SlideShowSettings settings;
        settings.transitionSpeed = speed;
        SlideShow show(state, clock, media, timed, layout, QImage(), settings,
                       [&page](int) { return page; }, {});
        state.playState = Running;
        std::vector<double> steps;
        std::vector<double> wholes;
        for (int fade = 0; fade < fades; ++fade) {
            timed.commits.clear();
            show.LoadPage(1);
            co_await show.TransparentShow(fade % 2 ? SlideShow::Fade::Out : SlideShow::Fade::In);
            for (size_t k = 1; k < timed.commits.size(); ++k)
                steps.push_back(timed.commits[k] - timed.commits[k - 1]);
            wholes.push_back(timed.commits.back() - timed.commits.front());
        }
        std::printf("  paced at %2d ms: frame to frame %6.2f ms (median), %6.2f ms (90th "
                    "percentile); a fade's 24 frames span %6.1f ms (median, %d asked)\n",
                    speed, bench::median(steps), bench::percentile90(steps), bench::median(wholes),
                    23 * speed);
    }
    QCoreApplication::quit();
}

} // namespace

int main(int argc, char* argv[]) {
    bench::preferOffscreen();
    QApplication app(argc, argv);
    bench::quietOffscreenWarnings();
    const int fades = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const QRect screen(0, 0, 1920, 1080);
    const ViewerLayout layout = computeLayout(screen.width(), screen.height(), 800, 600);

    // A decoded page is opaque RGB, as a JPEG page comes out of the reader.
    const QImage page = bench::gradientPicture(800, 600, Qt::white, Qt::darkCyan)
                            .convertToFormat(QImage::Format_RGB32);
    const QImage frameSource =
        bench::gradientPicture(screen.width(), screen.height(), Qt::darkBlue, Qt::yellow);
    QImage frameTarget = platform::newCanvas(screen.width(), screen.height());

    QWidget host;
    PresentationState state;
    FrmShow window(&host, screen, state);
    if (!bench::showAndWait(window)) {
        std::fprintf(stderr, "bench-fade: the page window was not shown\n");
        return 1;
    }

    // Two pictures of the same page: alternating them makes every frame new.
    const QImage pages[2] = {page, page.copy()};
    QElapsedTimer timer;
    auto frame = [&](const QImage& picture, int alpha) {
        timer.start();
        window.clear();
        window.drawImage(picture, layout.pageLeft, layout.pageTop);
        window.commit(alpha);
        return timer.nsecsElapsed() / 1e6;
    };
    auto blit = [&] {
        timer.start();
        QPainter painter(&frameTarget);
        painter.drawImage(0, 0, frameSource);
        painter.end();
        return timer.nsecsElapsed() / 1e6;
    };

    std::vector<double> fadeMs, newMs, blitMs;
    for (int fade = 0; fade < 2 * fades; ++fade) {
        // Even runs fade one picture in and out; odd ones change it each frame.
        const bool fresh = fade % 2 == 1;
        for (int step = 1; step <= 48; ++step) {
            const int alpha = step <= 24 ? layout.alphaRamp[size_t(step)]
                                         : 255 - layout.alphaRamp[size_t(step - 24)];
            const double ms = frame(pages[fresh ? step % 2 : fade / 2 % 2], alpha);
            (fresh ? newMs : fadeMs).push_back(ms);
            blitMs.push_back(blit());
            QCoreApplication::processEvents();
        }
    }

    const double blitMedian = bench::median(blitMs);
    const auto ratio = [blitMedian](double ms) {
        return blitMedian > 0 ? ms / blitMedian : 0.0;
    };
    std::printf(
        "fade on a 1920x1080 page window, 800x600 page, %d fades of 48 frames, platform %s\n",
        fades, qPrintable(QGuiApplication::platformName()));
    std::printf("  fade frame              %6.2f ms (median), %6.2f ms (90th percentile), %5.2f x "
                "the blit\n",
                bench::median(fadeMs), bench::percentile90(fadeMs), ratio(bench::median(fadeMs)));
    std::printf("  new picture every frame %6.2f ms (median), %6.2f ms (90th percentile), %5.2f x "
                "the blit\n",
                bench::median(newMs), bench::percentile90(newMs), ratio(bench::median(newMs)));
    std::printf("  plain full-frame blit   %6.2f ms (median)\n", blitMedian);

    // Pacing: the fades run on the event loop's clock, one after the other,
    // and end the loop when done.
    EventLoopClock clock;
    ModuleMPEG media;
    TimedSurface timed(window);
    Task paced;
    QTimer::singleShot(
        0, [&] { paced = pacedFades(state, clock, media, timed, layout, page, fades); });
    QCoreApplication::exec();
    return 0;
}
