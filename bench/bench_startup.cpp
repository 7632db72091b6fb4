// Times the viewer from its start to the dock's first normal picture, beside
// a bare Qt window's start to its first paint, in the same run. Run it on a
// display (tools/run-under-x.sh build/bench/bench-startup PACKAGE); the
// viewer reports the moment through KIVRA_TRACE_STARTUP, which changes
// nothing on screen.
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The bare window: shows itself and reports its first paint.
class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::black);
        if (!reported_) {
            reported_ = true;
            std::fputs("bare window painted\n", stderr);
            std::fflush(stderr);
        }
    }

private:
    bool reported_ = false;
};

// Milliseconds from starting `program` until its standard error holds
// `line`; the program is then ended.
double timeUntil(const QString& program, const QStringList& args, const QByteArray& line) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KIVRA_TRACE_STARTUP", "1");
    process.setProcessEnvironment(env);
    QElapsedTimer timer;
    timer.start();
    process.start(program, args);
    QByteArray err;
    while (!err.contains(line) && timer.elapsed() < 30000) {
        process.waitForReadyRead(5);
        err += process.readAllStandardError();
        if (process.state() == QProcess::NotRunning)
            break;
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    return err.contains(line) ? ms : -1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc > 1 && QByteArray(argv[1]) == "--bare") {
        QApplication app(argc, argv);
        BareWindow window;
        window.setGeometry(0, 0, 800, 600);
        window.show();
        return app.exec();
    }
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
            timeUntil(QCoreApplication::applicationFilePath(), {"--bare"}, "bare window painted"));
    }
    const double v = median(viewer);
    const double b = median(bare);
    std::printf("runs:                      %d (medians)\n", runs);
    std::printf("viewer to dock at rest:    %.0f ms\n", v);
    std::printf("bare Qt window painted:    %.0f ms\n", b);
    std::printf("ratio:                     %.2f\n", v / b);
    return v < 0 || b < 0 ? 1 : 0;
}
