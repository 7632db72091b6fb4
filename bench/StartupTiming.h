#pragma once

// What the start-up benchmarks share: a bare Qt window that reports its
// first paint, and the time from starting a program until it reports a line.

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QWidget>
#include <cstdio>

namespace kivra::bench {

inline constexpr const char* kBarePainted = "bare window painted";

// The bare window: shows itself and reports its first paint.
class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::black);
        if (!reported_) {
            reported_ = true;
            std::fprintf(stderr, "%s\n", kBarePainted);
            std::fflush(stderr);
        }
    }

private:
    bool reported_ = false;
};

// The benchmark run with "--bare": a bare window of `size` until killed.
inline int runBareWindow(int argc, char* argv[], QSize size) {
    QApplication app(argc, argv);
    BareWindow window;
    window.setGeometry(QRect(QPoint(0, 0), size));
    window.show();
    return app.exec();
}

// Milliseconds from starting `program` until its standard error holds
// `line` (with KIVRA_TRACE_STARTUP set, which changes nothing on screen);
// the program is then ended. -1 when the line never came.
inline double timeUntil(const QString& program, const QStringList& args, const QByteArray& line) {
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

} // namespace kivra::bench
