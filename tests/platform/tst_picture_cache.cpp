/*
 * Checks three platform helpers, one per group of slots. runConcurrently must call its job once
 * for each index, and when one job throws it must let the others finish before the exception
 * reaches the caller. PictureCache must decode a listed file once, share those pixels while uses
 * remain, drop them after as many release calls as the list names the file, and still decode it
 * again on request. nearest must round halves to even, clamp to the int range and turn NaN into 0.
 */
#include "Pictures.h"
#include "platform/PictureCache.h"
#include "platform/Rounding.h"

#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <climits>
#include <cmath>
#include <stdexcept>

using namespace kivra::platform;
using namespace kivra::test;

class TestPictureCache : public QObject {
    Q_OBJECT

private slots:
    void everyJobRunsOnce_data();
    void everyJobRunsOnce();
    void jobExceptionsReachTheCaller();
    void picturesAreSharedThenDropped();
    void nearestRoundsHalvesToEven_data();
    void nearestRoundsHalvesToEven();
};

void TestPictureCache::everyJobRunsOnce_data() {
    QTest::addColumn<int>("count");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("more than cores") << 9;
}

void TestPictureCache::everyJobRunsOnce() {
    QFETCH(int, count);
    // The counters are atomic because the jobs may run on several threads at once. The vector
    // holds at least one counter, and with a count of 0 the check loop runs no times, so that row
    // only checks that the call returns.
    std::vector<std::atomic<int>> runs(std::size_t(std::max(count, 1)));
    // Each job bumps only its own index's counter, so a skipped index reads 0 and a repeated one
    // reads 2 or more.
    runConcurrently(count, [&](int i) { ++runs[std::size_t(i)]; });
    for (int i = 0; i < count; ++i)
        QCOMPARE(runs[std::size_t(i)].load(), 1);
}

void TestPictureCache::jobExceptionsReachTheCaller() {
    std::atomic<int> finished = 0;
    bool thrown = false;
    try {
        // Of six jobs only index 2 throws, and the count of 5 below shows that the rest all ran
        // before the exception left runConcurrently.
        runConcurrently(6, [&](int i) {
            if (i == 2)
                throw std::runtime_error("job 2 failed");
            ++finished;
        });
    } catch (const std::runtime_error& e) {
        // The message is compared too, so only the job's own exception counts as reaching the
        // caller.
        thrown = QByteArray(e.what()) == "job 2 failed";
    }
    QVERIFY(thrown);
    QCOMPARE(finished.load(), 5); // the other jobs still ran
}

void TestPictureCache::picturesAreSharedThenDropped() {
    QTemporaryDir dir;
    const QString red = dir.filePath("red.png");
    QVERIFY(writeSolidPicture(red, 4, 4, 0xFFFF0000));

    // red is listed twice, beside an empty path and a file that does not exist; the two mentions
    // are the two uses that the two release calls below use up.
    const PictureCache cache({red, red, QString(), dir.filePath("none.png")});
    const QImage first = cache.picture(red);
    QCOMPARE(first.pixel(0, 0), 0xFFFF0000u);
    // Decoded once: the second use gets the same pixels, not a new decode.
    QCOMPARE(cache.picture(red).constBits(), first.constBits());
    cache.release(red);
    cache.release(red);
    // Past its last use the picture is gone from the cache, yet still
    // available: asked for again, it is decoded again.
    QVERIFY(cache.picture(red).constBits() != first.constBits());
    QCOMPARE(cache.picture(red).pixel(3, 3), 0xFFFF0000u);
    QVERIFY(cache.picture(dir.filePath("none.png")).isNull());
    QCOMPARE(cache.picture(red + ".other").isNull(), true); // never named, no such file
}

void TestPictureCache::nearestRoundsHalvesToEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    // Halves go to the even neighbour: 0.5 to 0, 1.5 and 2.5 to 2, 393.5 to 394, −2.5 to −2, while
    // 2.51 is past the half and goes to 3.
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("393.5") << 393.5 << 394;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("2.51") << 2.51 << 3;
    // Values outside int clamp to its ends rather than wrapping.
    QTest::newRow("beyond int") << 1e12 << INT_MAX;
    QTest::newRow("below int") << -1e12 << INT_MIN;
    QTest::newRow("not a number") << std::nan("") << 0;
}

void TestPictureCache::nearestRoundsHalvesToEven() {
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(nearest(value), expected);
}

QTEST_MAIN(TestPictureCache)
#include "tst_picture_cache.moc"
