// Decoded pictures kept between drawings: a file is decoded once (at about
// the size it is drawn) until it changes, and what is kept stays within its
// memory budget.
#include "Pictures.h"
#include "TestFiles.h"
#include "platform/Canvas.h"
#include "platform/PictureStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <thread>
#include <utime.h>
#include <vector>

using kivra::platform::decodeSizeFor;
using kivra::platform::PictureStore;
using kivra::test::writeSolidPicture;

// Each slot builds its own PictureStore, but dir_ lives as long as the test object, so each test
// writes under its own file names.
class TestPictureStore : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(dir_.isValid()); }

    void aPictureIsDecodedOnce() {
        const QString path = dir_.filePath("red.png");
        QVERIFY(writeSolidPicture(path, 40, 30, 0xFFFF0000));
        PictureStore store;
        const QImage first = store.picture(path);
        const QImage again = store.picture(path);
        QCOMPARE(first.size(), QSize(40, 30));
        QCOMPARE(again.constBits(), first.constBits()); // the same pixels, not a new decode
        QCOMPARE(store.count(), 1);
        // One entry is held, and bytesHeld counts exactly that image's bytes.
        QCOMPARE(store.bytesHeld(), first.sizeInBytes());
    }

    void aChangedFileIsDecodedAnew() {
        const QString path = dir_.filePath("p.png");
        QVERIFY(writeSolidPicture(path, 10, 10, 0xFFFF0000));
        PictureStore store;
        QCOMPARE(store.picture(path).pixel(0, 0), 0xFFFF0000u);
        // A rewrite at another size, 20 × 10, has to be noticed: the next call decodes the new
        // file rather than returning the kept 10 × 10.
        QVERIFY(writeSolidPicture(path, 20, 10, 0xFF0000FF));
        QCOMPARE(store.picture(path).size(), QSize(20, 10));
        QCOMPARE(store.picture(path).pixel(0, 0), 0xFF0000FFu);
        // Same size on disk: the modification time alone tells the files apart.
        QVERIFY(writeSolidPicture(path, 20, 10, 0xFF00FF00));
        // The second write may land in the same second as the first, so the time is set to a fixed
        // one far from now; otherwise size and time might both match and the old pixels could come
        // back.
        utimbuf old{1000000000, 1000000000};
        QCOMPARE(utime(QFile::encodeName(path).constData(), &old), 0);
        QCOMPARE(store.picture(path).pixel(0, 0), 0xFF00FF00u);
        // Each changed file replaces the path's entry instead of adding another.
        QCOMPARE(store.count(), 1);
    }

    void decodeSizes_data() {
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<QSize>("drawn");
        QTest::addColumn<QSize>("decoded");
        // Each expected size is the natural size divided by the largest power of two that keeps
        // both sides at least the drawn size, with sides rounded up: 4000 × 3000 over 32 is 125 ×
        // 93.75, so 125 × 94, which still covers 88 × 66, while over 64 the width would be 63 and
        // fall short.
        QTest::newRow("camera photo as a small object")
            << QSize(4000, 3000) << QSize(88, 66) << QSize(125, 94);
        QTest::newRow("camera photo over a page")
            << QSize(4000, 3000) << QSize(800, 600) << QSize(1000, 750);
        // Over 4 this gives 1500 × 1000; over 8 it would give 750 × 500, short of 800 × 600 on
        // both sides.
        QTest::newRow("other proportions: both sides stay covered")
            << QSize(6000, 4000) << QSize(800, 600) << QSize(1500, 1000);
        // 801 over 2 is 400.5, rounded up to 401, so the decoded width never drops below the drawn
        // 400.
        QTest::newRow("odd sides round up")
            << QSize(801, 601) << QSize(400, 300) << QSize(401, 301);
        QTest::newRow("drawn at its own size")
            << QSize(800, 600) << QSize(800, 600) << QSize(800, 600);
        // A picture drawn larger than itself is decoded at its natural size and never enlarged.
        QTest::newRow("drawn larger") << QSize(100, 100) << QSize(900, 900) << QSize(100, 100);
        QTest::newRow("no drawn size: whole") << QSize(4000, 3000) << QSize() << QSize(4000, 3000);
        // Empty or negative drawn sizes fall back to the whole picture, and an unknown natural
        // size gives an invalid QSize.
        QTest::newRow("a damaged rectangle: whole")
            << QSize(4000, 3000) << QSize(-5, 20) << QSize(4000, 3000);
        QTest::newRow("unknown size") << QSize() << QSize(80, 80) << QSize();
        // 60000 over 65536 is about 0.92, rounded up to 1, so even the deepest step keeps one
        // pixel.
        QTest::newRow("a huge picture as an icon")
            << QSize(60000, 60000) << QSize(1, 1) << QSize(1, 1);
    }
    void decodeSizes() {
        QFETCH(QSize, natural);
        QFETCH(QSize, drawn);
        QFETCH(QSize, decoded);
        QCOMPARE(decodeSizeFor(natural, drawn), decoded);
        // A decode size asked for again is kept: the store passes its own.
        QCOMPARE(decodeSizeFor(natural, decoded), decoded);
    }

    void aPictureIsDecodedAtTheSizeItIsDrawn() {
        const QString path = dir_.filePath("photo.jpg");
        QImage photo(800, 600, QImage::Format_RGB32);
        photo.fill(QColor(0, 0, 255));
        QVERIFY(photo.save(path, "JPEG", 95));
        PictureStore store;
        QCOMPARE(store.pictureSize(path), QSize(800, 600));
        QCOMPARE(store.count(), 0); // the header told it: nothing decoded
        const QImage small = store.picture(path, QSize(180, 140));
        // 800 × 600 over 4 is 200 × 150, which covers 180 × 140; over 8 it would be 100 × 75, too
        // small.
        QCOMPARE(small.size(), QSize(200, 150));
        QVERIFY(qBlue(small.pixel(100, 75)) > 240 && qRed(small.pixel(100, 75)) < 15);
        // Another size of the same step finds the same pixels.
        QCOMPARE(store.picture(path, QSize(190, 150)).constBits(), small.constBits());
        QCOMPARE(store.picture(path).size(), QSize(800, 600));
        // The same path at two decode sizes makes two entries.
        QCOMPARE(store.count(), 2);
        // RGB32 keeps 4 bytes a pixel: 120000 for the small picture plus 1920000 for the whole
        // one.
        QCOMPARE(store.bytesHeld(), qint64(200 * 150 * 4 + 800 * 600 * 4));
        // A change on disk drops every size decoded of the old file.
        QImage other(400, 300, QImage::Format_RGB32);
        other.fill(Qt::red);
        QVERIFY(other.save(path, "JPEG", 95));
        // A later fixed time makes the rewrite count as a change even if the file's size on disk
        // came out the same.
        utimbuf later{2000000000, 2000000000};
        QCOMPARE(utime(QFile::encodeName(path).constData(), &later), 0);
        // The new 400 × 300 file over 2 is again 200 × 150, so only the count of 1 shows that both
        // old entries went instead of being reused.
        QCOMPARE(store.picture(path, QSize(180, 140)).size(), QSize(200, 150));
        QCOMPARE(store.count(), 1);
        QCOMPARE(store.bytesHeld(), qint64(200 * 150 * 4));
    }

    void aHeaderOverBrokenPixels() {
        // The size reads from the header; the pixels never decode.
        const QString path = dir_.filePath("cut.png");
        QVERIFY(writeSolidPicture(path, 40, 30, 0xFFFF0000));
        QByteArray bytes = kivra::test::readFile(path);
        // Keeps everything before the first image-data chunk plus four bytes after its type, so
        // the header still gives 40 × 30 but the pixel data ends early.
        bytes.truncate(bytes.indexOf("IDAT") + 8); // cut inside the pixels
        QVERIFY(kivra::test::writeFile(path, bytes));
        PictureStore store;
        QCOMPARE(store.pictureSize(path), QSize(40, 30));
        QVERIFY(store.picture(path, QSize(20, 15)).isNull());
        // A missing file reports 0 × 0, which is not the invalid QSize() that the decode-size
        // rules treat as unknown.
        QCOMPARE(store.pictureSize(dir_.filePath("none.png")), QSize(0, 0));
    }

    void missingAndBrokenFilesGiveNull() {
        PictureStore store;
        QVERIFY(store.picture(dir_.filePath("none.png")).isNull());
        QVERIFY(store.picture(QString()).isNull());
        const QString broken = dir_.filePath("broken.jpg");
        QVERIFY(kivra::test::writeFile(broken, "not a picture"));
        QVERIFY(store.picture(broken).isNull());
        // The earlier failure is not kept against the path: once the file holds a picture, it
        // decodes.
        QVERIFY(writeSolidPicture(broken, 5, 5, 0xFF000000)); // repaired on disk
        QCOMPARE(store.picture(broken).size(), QSize(5, 5));
    }

    void theBudgetDropsTheLeastRecentlyUsed() {
        // Each 100 × 100 picture holds 40000 bytes; the budget has room for two.
        PictureStore store(90000);
        QStringList paths;
        for (int i = 0; i < 3; ++i) {
            paths << dir_.filePath(QString("p%1.png").arg(i));
            QVERIFY(writeSolidPicture(paths.last(), 100, 100, 0xFF000000 | i));
        }
        const QImage a = store.picture(paths[0]);
        store.picture(paths[1]);
        // Asking for a again makes it the most recently used, so paths[1] is the oldest when the
        // third picture arrives.
        QCOMPARE(store.picture(paths[0]).constBits(), a.constBits()); // a used last
        store.picture(paths[2]);                                      // b goes
        QVERIFY(store.bytesHeld() <= 90000);
        QCOMPARE(store.count(), 2);
        // The bits are the same as before: a survived the eviction without a new decode.
        QCOMPARE(store.picture(paths[0]).constBits(), a.constBits());
    }

    void aPictureLargerThanTheBudgetIsNotKept() {
        const QString path = dir_.filePath("big.png");
        QVERIFY(writeSolidPicture(path, 200, 200, 0xFF336699));
        // At 4 bytes a pixel the 200 × 200 picture needs 160000 bytes, more than the whole budget;
        // the caller still gets it, but nothing is kept.
        PictureStore store(10000);
        QCOMPARE(store.picture(path).size(), QSize(200, 200));
        QCOMPARE(store.bytesHeld(), 0);
    }

    void threadsShareOneDecode() {
        const QString path = dir_.filePath("shared.png");
        QVERIFY(writeSolidPicture(path, 300, 200, 0xFF123456));
        PictureStore store;
        // Each thread writes only its own slot, and the joins make every result visible before the
        // checks run.
        std::vector<QImage> seen(4);
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i)
            threads.emplace_back([&, i] { seen[i] = store.picture(path); });
        for (auto& t : threads)
            t.join();
        for (const QImage& image : seen)
            QCOMPARE(image.constBits(), seen[0].constBits());
        QCOMPARE(store.count(), 1);
    }

private:
    // Removed together with its files when the test object is destroyed.
    QTemporaryDir dir_;
};

// Only image work is needed, so the test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestPictureStore)
#include "tst_picture_store.moc"
