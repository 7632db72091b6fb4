#include "presenter/core/Pacing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <optional>

using namespace kivra::presenter;

namespace {

// Writes down each step a sequence reaches.
Task steps(Clock& clock, QStringList& log, int ms) {
    log << "start";
    co_await waitStep(clock, ms);
    log << "after the wait";
    co_await letEventsRun(clock);
    log << "end";
}

Task outer(Clock& clock, QStringList& log) {
    log << "outer start";
    co_await steps(clock, log, 20);
    log << "outer end";
}

Task waitAt(WaitPoint& point, QStringList& log) {
    log << "waiting";
    co_await point.wait();
    log << "let go";
}

} // namespace

class TestPacing : public QObject {
    Q_OBJECT

private slots:
    void aSequenceGoesOnFromTheLoop();
    void anAwaitedSequenceHandsBackWhenItEnds();
    void aDestroyedSequenceIsNeverResumed();
    void aWaitPointLetsTheSequenceGoFromTheLoop();
    void aClockThatCannotDeferWaitsInPlace();
};

void TestPacing::aSequenceGoesOnFromTheLoop() {
    EventLoopClock clock;
    QStringList log;
    QElapsedTimer elapsed;
    elapsed.start();
    const Task task = steps(clock, log, 50);
    // The caller has its control back at the first wait.
    QCOMPARE(log, QStringList{"start"});
    QVERIFY(!task.done());
    QTRY_VERIFY(task.done());
    QVERIFY2(elapsed.elapsed() >= 49, qPrintable(QString::number(elapsed.elapsed())));
    QCOMPARE(log, (QStringList{"start", "after the wait", "end"}));
}

void TestPacing::anAwaitedSequenceHandsBackWhenItEnds() {
    EventLoopClock clock;
    QStringList log;
    const Task task = outer(clock, log);
    QCOMPARE(log, (QStringList{"outer start", "start"}));
    QTRY_VERIFY(task.done());
    QCOMPARE(log, (QStringList{"outer start", "start", "after the wait", "end", "outer end"}));
}

void TestPacing::aDestroyedSequenceIsNeverResumed() {
    EventLoopClock clock;
    QStringList log;
    std::optional<Task> task(outer(clock, log));
    task.reset();      // mid-wait, both frames go
    QTest::qWait(100); // the timer comes due with nothing left to resume
    QCOMPARE(log, (QStringList{"outer start", "start"}));
}

void TestPacing::aWaitPointLetsTheSequenceGoFromTheLoop() {
    EventLoopClock clock;
    QStringList log;
    WaitPoint point;
    const Task task = waitAt(point, log);
    QVERIFY(point.isWaiting());
    point.release(clock);
    // Not from inside release(): whoever releases finishes first.
    QCOMPARE(log, QStringList{"waiting"});
    QVERIFY(!point.isWaiting());
    QTRY_VERIFY(task.done());
    QCOMPARE(log, (QStringList{"waiting", "let go"}));

    // A sequence gone before the release leaves nothing to let go.
    log.clear();
    std::optional<Task> gone(waitAt(point, log));
    gone.reset();
    QVERIFY(!point.isWaiting());
    point.release(clock);
    QTest::qWait(20);
    QCOMPARE(log, QStringList{"waiting"});
}

void TestPacing::aClockThatCannotDeferWaitsInPlace() {
    // The tests' clocks: a whole sequence runs inside the call.
    class InPlaceClock : public Clock {
    public:
        void sleepMs(int ms) override { log << QString("sleep %1").arg(ms); }
        void processEvents() override { log << "events"; }
        QStringList log;
    } clock;
    QStringList log;
    const Task task = outer(clock, log);
    QVERIFY(task.done());
    QCOMPARE(log, (QStringList{"outer start", "start", "after the wait", "end", "outer end"}));
    QCOMPARE(clock.log, (QStringList{"sleep 20", "events", "events"}));

    // A frame held on screen sleeps without running events.
    const auto hold = [](Clock& c) -> Task {
        co_await holdFrame(c, 25);
    };
    clock.log.clear();
    QVERIFY(hold(clock).done());
    QCOMPARE(clock.log, QStringList{"sleep 25"});
}

QTEST_GUILESS_MAIN(TestPacing)
#include "tst_pacing.moc"
