// Times the viewer from its start to the dock's first normal picture, beside
// a bare Qt window's start to its first paint, in the same run. Run it on a
// display (tools/run-under-x.sh build/bench/bench-startup PACKAGE); the
// viewer reports the moment through KIVRA_TRACE_STARTUP, which changes
// nothing on screen.
#include "BenchSupport.h"
#include "StartupTiming.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kivra::bench;

int main(int argc, char* argv[]) {
    if (argc > 1 && QByteArray(argv[1]) == "--bare")
        return runBareWindow(argc, argv, {800, 600});
    if (argc < 3) {
        std::fputs("usage: bench-startup VIEWER PACKAGE [RUNS]\n", stderr);
        return 2;
    }
    QCoreApplication app(argc, argv);
    const int runs = argc > 3 ? std::max(1, atoi(argv[3])) : 7;
    std::vector<double> viewer;
    std::vector<double> bare;
    for (int i = 0; i < runs; ++i) {
        viewer.push_back(timeUntil(argv[1], {argv[2]}, "dock ready"));
        bare.push_back(
            timeUntil(QCoreApplication::applicationFilePath(), {"--bare"}, kBarePainted));
    }
    const double v = median(viewer);
    const double b = median(bare);
    std::printf("runs:                      %d (medians)\n", runs);
    std::printf("viewer to dock at rest:    %.0f ms\n", v);
    std::printf("bare Qt window painted:    %.0f ms\n", b);
    std::printf("ratio:                     %.2f\n", v / b);
    return v < 0 || b < 0 ? 1 : 0;
}
