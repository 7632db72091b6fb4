/*
 * Tests the media module at three levels. First come the free rule functions that map a file name
 * to a device type, parse a forgiving leading number, build a play range and read a WAV duration
 * from its header. Then ModuleMPEG runs over a recording fake engine, so the tests can count
 * opens, closes, plays, volume settings and sound stops. Last, ModuleMPEG runs with the real
 * engine on the machine. initTestCase writes small WAV files, built in memory by the helpers
 * below, into a temporary folder and forces QT_MEDIA_BACKEND to ffmpeg. It also installs a handler
 * that collects the plugin loader's messages for backendIsGStreamer; cleanupTestCase undoes both.
 */
#include "FakeMediaEngine.h"
#include "TestFiles.h"
#include "presenter/media/MediaRules.h"
#include "presenter/media/ModuleMPEG.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <limits>

using namespace kivra::presenter;
using kivra::test::writeFile;

// Registers PlayRange as a metatype so it can be a QTest data column and be read back with QFETCH
// in playRange().
Q_DECLARE_METATYPE(kivra::presenter::PlayRange)

namespace {

// fmtBody is given kRate * 2 as its byte rate for this reason: 8000 samples of 2 bytes each make
// 16000 bytes a second.
constexpr int kRate = 8000; // mono, 16-bit: 16 bytes a millisecond

// RIFF fields are little-endian, so each number is written byte by byte in that order whatever the
// host's byte order; le16 below does the same for 16-bit fields.
QByteArray le32(quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

QByteArray le16(quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    return QByteArray(b, 2);
}

// Builds a RIFF chunk: a four-letter id, the body's own length as a 32-bit field, then the body.
// For example, chunk("fact", "abc") is 4 + 4 + 3 + 1 = 12 bytes, and its size field says 3.
QByteArray chunk(const char* id, const QByteArray& body) {
    QByteArray c = QByteArray(id, 4) + le32(quint32(body.size())) + body;
    // Odd bodies get one pad byte so the next chunk starts on an even offset; the size field still
    // gives the unpadded length, which the "odd tag chunks before" row relies on.
    if (body.size() % 2)
        c.append('\0');
    return c;
}

// A 16-byte PCM format body: format 1, one channel, kRate samples a second, the given byte rate,
// 2-byte blocks and 16-bit samples. The byte rate is a parameter so the "zero byte rate" row can
// pass 0.
QByteArray fmtBody(quint32 byteRate) {
    return le16(1) + le16(1) + le32(kRate) + le32(byteRate) + le16(2) + le16(16);
}

// The RIFF size field counts "WAVE" and the chunks, that is, the whole file less its first 8
// bytes.
QByteArray riff(const QByteArray& chunks) {
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

// A square wave of `ms` milliseconds, 8 kHz mono 16-bit PCM.
QByteArray squareWave(int ms) {
    // Multiplies before dividing so sub-second lengths are not truncated. For example, 300 ms
    // gives 8000 * 300 / 1000 = 2400 samples, or 4800 bytes.
    QByteArray samples(qsizetype(kRate) * ms / 1000 * 2, '\0');
    // The sign flips every 10 samples, so one period is 20 samples: a 400 Hz tone at 8 kHz with an
    // amplitude of ±3000.
    for (qsizetype i = 0; i < samples.size() / 2; ++i)
        qToLittleEndian<qint16>((i / 10) % 2 ? 3000 : -3000, samples.data() + 2 * i);
    return samples;
}

// A complete playable file whose data chunk fits its length exactly. For example, wave(300) holds
// 4800 bytes, and 4800 / 16000 bytes a second gives 300 ms.
QByteArray wave(int ms) {
    return riff(chunk("fmt ", fmtBody(kRate * 2)) + chunk("data", squareWave(ms)));
}

using FakeEngine = kivra::test::FakeMediaEngine;

// Messages from Qt Multimedia's backend loader, gathered from the start of
// the test so that the first engine made anywhere is seen.
QStringList backendMessages;
// The handler that was installed before gatherBackendMessages. Every message is passed on to it,
// so normal output is unchanged; cleanupTestCase puts it back.
QtMessageHandler previousHandler = nullptr;

// The category pointer is checked before qstrcmp. Only messages from the plugin loader's category
// are kept, and only once initTestCase has turned its debug output on.
void gatherBackendMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (context.category && qstrcmp(context.category, "qt.multimedia.plugin") == 0)
        backendMessages << text;
    previousHandler(type, context, text);
}

} // namespace

// QTest runs the private slots in the order they are declared, so the pure rules run first, then
// the fake-engine module tests, and the real-engine tests come last.
class TestMedia : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    // The rules.
    void deviceType_data();
    void deviceType();
    void leadingNumber_data();
    void leadingNumber();
    void playRange_data();
    void playRange();
    void wavDuration_data();
    void wavDuration();

    // The module's own rules, against a recording engine.
    void unopenableFile_data();
    void unopenableFile();
    void nothingOpen();
    void playMediaOpensOnlyANewFile();
    void openClosesThePreviousFile();
    void closeForgetsTheFile();
    void volume_data();
    void volume();
    void playStretch_data();
    void playStretch();
    void noRestartTimerWithoutLoop();
    void musicThatNeverPlaysIsGivenUp();
    void loopReplaysOnlyWhenStopped();
    void stopEndsTheLoopAndContinueResumesIt();
    void turningLoopOffStopsTheTimer();
    void soundModes_data();
    void soundModes();
    void unplayableSoundIsSkipped_data();
    void unplayableSoundIsSkipped();
    void watchedSoundEndsWithTheSound();
    void watchedSoundIsBounded_data();
    void watchedSoundIsBounded();
    void watchedSoundStoppedOrReplaced();

    // The real engine on this machine, with or without an audio device.
    void backendIsGStreamer();
    void realMissingFile();
    void realRefusesNonMedia();
    void realWaveOpensAndPlaysAStretch();
    void realWatchedSoundIsOver();
    void realStopSoundsIsSafe();

private:
    // Every test file lives inside dir_, so names such as "missing.wav" are known not to exist.
    QString path(const QString& name) const { return dir_.filePath(name); }
    // A module over a fake engine; the engine stays reachable through `fake`.
    std::unique_ptr<ModuleMPEG> fakeModule(FakeEngine*& fake);

    // QTemporaryDir removes the folder and the files written by initTestCase when the test object
    // is destroyed.
    QTemporaryDir dir_;
    // The value QT_MEDIA_BACKEND had before initTestCase overrode it; cleanupTestCase writes it
    // back.
    QByteArray savedBackend_;
};

// short.wav and other.wav are both 300 ms but have different names, so a test can tell whether the
// module reopened. long.wav's 4000 ms leaves room to play a stretch that ends well before the file
// does. text.mp3 has a media ending but text inside.
void TestMedia::initTestCase() {
    QVERIFY(dir_.isValid());
    QVERIFY(writeFile(path("short.wav"), wave(300)));
    QVERIFY(writeFile(path("long.wav"), wave(4000)));
    QVERIFY(writeFile(path("other.wav"), wave(300)));
    QVERIFY(writeFile(path("text.mp3"), QByteArray("not music, only a few words of text\n")));
    // An unreadable length: no "data" chunk.
    QVERIFY(writeFile(path("headless.wav"), riff(chunk("fmt ", fmtBody(kRate * 2)))));

    // Ask for the backend that crashes without an audio device; the module
    // must load GStreamer all the same.
    savedBackend_ = qgetenv("QT_MEDIA_BACKEND");
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    // Turns on debug output for the plugin loader's category; without this rule, the "loading
    // backend" lines that backendIsGStreamer looks for would not be logged.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.multimedia.plugin.debug=true"));
    // Installed at the start of the test so that the messages from the first engine made anywhere
    // in the process are caught.
    previousHandler = qInstallMessageHandler(gatherBackendMessages);
}

// Undoes initTestCase in reverse order.
void TestMedia::cleanupTestCase() {
    qInstallMessageHandler(previousHandler);
    QLoggingCategory::setFilterRules(QString());
    qputenv("QT_MEDIA_BACKEND", savedBackend_);
}

// The module takes ownership of the engine. The raw pointer handed back stays valid while the
// returned module lives, and each test keeps its module until the test ends.
std::unique_ptr<ModuleMPEG> TestMedia::fakeModule(FakeEngine*& fake) {
    auto engine = std::make_unique<FakeEngine>();
    fake = engine.get();
    return std::make_unique<ModuleMPEG>(std::move(engine));
}

// ---------------------------------------------------------------- rules

void TestMedia::deviceType_data() {
    // The rows pin down the rule: a lower-case ".avi" ending gives "AviVideo", lower-case ".mid"
    // or ".rmi" gives "sequencer", and any other name gives "MPEGVideo". That includes upper-case
    // endings, a trailing blank, an ending in the middle, a name with no dot and an empty name.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");
    QTest::newRow("avi") << "clip.avi"
                         << "AviVideo";
    QTest::newRow("only the ending") << ".avi"
                                     << "AviVideo";
    QTest::newRow("folder path") << "/music/old/clip.avi"
                                 << "AviVideo";
    QTest::newRow("mid") << "song.mid"
                         << "sequencer";
    QTest::newRow("rmi") << "song.rmi"
                         << "sequencer";
    QTest::newRow("upper-case MID") << "SONG.MID"
                                    << "MPEGVideo";
    QTest::newRow("upper-case AVI") << "clip.AVI"
                                    << "MPEGVideo";
    QTest::newRow("mp3") << "music.mp3"
                         << "MPEGVideo";
    QTest::newRow("wav") << "sound.wav"
                         << "MPEGVideo";
    QTest::newRow("five-letter ending") << "song.midi"
                                        << "MPEGVideo";
    QTest::newRow("trailing blank") << "clip.avi "
                                    << "MPEGVideo";
    QTest::newRow("ending inside") << "clip.avi.mp3"
                                   << "MPEGVideo";
    QTest::newRow("shorter than four") << "avi"
                                       << "MPEGVideo";
    QTest::newRow("empty") << ""
                           << "MPEGVideo";
}

void TestMedia::deviceType() {
    QFETCH(QString, file);
    QFETCH(QString, expected);
    QCOMPARE(mciDeviceType(file), expected);
}

void TestMedia::leadingNumber_data() {
    // The extremes of qint64 are the expected results when the parse saturates.
    constexpr qint64 maxValue = std::numeric_limits<qint64>::max();
    constexpr qint64 minValue = std::numeric_limits<qint64>::min();
    // The rows describe a strtoll-like parse: skip leading whitespace, take one optional sign,
    // then read ASCII digits up to the first non-digit. No digits gives 0, a blank after the sign
    // gives 0, and a value out of range is clamped to the nearest qint64 limit.
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("plain") << "300" << qint64(300);
    QTest::newRow("blanks then junk") << " 12abc" << qint64(12);
    QTest::newRow("tab and newline") << "\t\n7" << qint64(7);
    QTest::newRow("no digits") << "abc" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("blanks only") << "   " << qint64(0);
    QTest::newRow("stops at a blank") << "12 34" << qint64(12);
    QTest::newRow("stops at a point") << "2.5" << qint64(2);
    QTest::newRow("minus") << "-15" << qint64(-15);
    QTest::newRow("plus") << "+8" << qint64(8);
    QTest::newRow("sign without digits") << "-x" << qint64(0);
    QTest::newRow("blank after sign") << "- 5" << qint64(0);
    QTest::newRow("leading zeros") << "0042" << qint64(42);
    QTest::newRow("largest") << "9223372036854775807" << maxValue;
    QTest::newRow("smallest") << "-9223372036854775808" << minValue;
    QTest::newRow("too large") << "99999999999999999999" << maxValue;
    QTest::newRow("too small") << "-99999999999999999999" << minValue;
    QTest::newRow("non-ASCII digit") << QString::fromUtf8("\u0663") << qint64(0);
}

void TestMedia::leadingNumber() {
    QFETCH(QString, text);
    QFETCH(qint64, expected);
    QCOMPARE(kivra::presenter::leadingNumber(text), expected);
}

void TestMedia::playRange_data() {
    // The rows show that an empty "from" becomes 1 and an empty "to" becomes the length. Any
    // non-empty text goes through leadingNumber even when that yields 0. "to" is never clamped to
    // the length, and a length of -1 passes through as the end.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<PlayRange>("expected");
    QTest::newRow("both empty") << ""
                                << "" << qint64(9000) << PlayRange{1, 9000};
    QTest::newRow("from only") << "5"
                               << "" << qint64(9000) << PlayRange{5, 9000};
    QTest::newRow("to only") << ""
                             << "300" << qint64(9000) << PlayRange{1, 300};
    QTest::newRow("both") << "200"
                          << "900" << qint64(9000) << PlayRange{200, 900};
    QTest::newRow("forgiving from") << " 12abc"
                                    << "" << qint64(9000) << PlayRange{12, 9000};
    QTest::newRow("forgiving to") << ""
                                  << "4s" << qint64(9000) << PlayRange{1, 4};
    // A text that is there counts even without a number in it.
    QTest::newRow("blank from") << " "
                                << "" << qint64(9000) << PlayRange{0, 9000};
    // "end" parses to 0, giving {1, 0}. playStretch's "end 0" row shows that the module refuses
    // such a range.
    QTest::newRow("wordy to") << ""
                              << "end" << qint64(9000) << PlayRange{1, 0};
    QTest::newRow("unknown length") << ""
                                    << "" << qint64(-1) << PlayRange{1, -1};
    QTest::newRow("to ignores length") << ""
                                       << "20000" << qint64(9000) << PlayRange{1, 20000};
}

void TestMedia::playRange() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(qint64, length);
    QFETCH(PlayRange, expected);
    const PlayRange range = mciPlayRange(from, to, length);
    // The fields are compared one at a time so that a failure prints the numbers that differ.
    QCOMPARE(range.start, expected.start);
    QCOMPARE(range.end, expected.end);
}

// The expected value is the data bytes divided by the byte rate, in milliseconds. The data bytes
// are the smaller of the data chunk's size field and what the file holds after the header. -1
// means the length cannot be read, and 0 means a data chunk with nothing in it.
void TestMedia::wavDuration_data() {
    const QByteArray fmt = chunk("fmt ", fmtBody(kRate * 2));
    const QByteArray halfSecond = squareWave(500);
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("fileSize");
    QTest::addColumn<qint64>("expected");

    const QByteArray plain = riff(fmt + chunk("data", halfSecond));
    // 500 ms of samples is 8000 bytes, and 8000 / 16000 bytes a second gives 500 ms.
    QTest::newRow("plain") << plain << qint64(plain.size()) << qint64(500);
    // The 999-byte LIST chunk and the 3-byte fact chunk both need a pad byte, so fmt and data are
    // found only if the walk skips the padding.
    const QByteArray tagged = riff(chunk("LIST", QByteArray(999, 'x')) + fmt +
                                   chunk("fact", "abc") + chunk("data", halfSecond));
    QTest::newRow("odd tag chunks before") << tagged << qint64(tagged.size()) << qint64(500);
    // Only the header in hand, the rest of the file on disk.
    const QByteArray head = plain.left(44);
    QTest::newRow("header only") << head << qint64(plain.size()) << qint64(500);
    // The header still claims 8000 bytes, but the file holds only 1600 after the header: 1600 /
    // 16000 gives 100 ms.
    QTest::newRow("file cut short") << head << qint64(44 + 1600) << qint64(100);
    QTest::newRow("data missing") << head << qint64(44) << qint64(0);
    // A size of 0xFFFFFFFF against 16000 bytes on disk falls back to what is there: 16000 / 16000
    // gives 1000 ms.
    QTest::newRow("size beyond the file")
        << riff(fmt + QByteArray("data") + le32(0xFFFFFFFFu)) << qint64(44 + 16000) << qint64(1000);
    QTest::newRow("zero byte rate") << riff(chunk("fmt ", fmtBody(0)) + chunk("data", halfSecond))
                                    << qint64(2000) << qint64(-1);
    // The rows expect the byte rate to be known by the time the data chunk is met.
    QTest::newRow("data before fmt")
        << riff(chunk("data", halfSecond) + fmt) << qint64(9000) << qint64(-1);
    // An 8-byte fmt body is shorter than the 16 bytes fmtBody writes, so the byte rate cannot be
    // read.
    QTest::newRow("short fmt") << riff(chunk("fmt ", QByteArray(8, '\1')) +
                                       chunk("data", halfSecond))
                               << qint64(9000) << qint64(-1);
    QTest::newRow("no data chunk") << riff(fmt) << qint64(100) << qint64(-1);
    // "RIFX" is the big-endian form and is not accepted; the next row changes the form type from
    // "WAVE".
    QTest::newRow("not RIFF") << QByteArray("RIFX") + plain.mid(4) << qint64(plain.size())
                              << qint64(-1);
    QTest::newRow("not WAVE") << plain.left(8) + "AVI " + plain.mid(12) << qint64(plain.size())
                              << qint64(-1);
    QTest::newRow("too short") << QByteArray("RIFF") << qint64(4) << qint64(-1);
    // A chunk whose size points far past the 200-byte file ends the walk with -1 rather than a
    // jump out of range.
    QTest::newRow("chunk size past the end")
        << riff(QByteArray("LIST") + le32(0x7FFFFFF0u) + fmt) << qint64(200) << qint64(-1);
}

void TestMedia::wavDuration() {
    QFETCH(QByteArray, file);
    QFETCH(qint64, fileSize);
    QFETCH(qint64, expected);
    QCOMPARE(wavDurationMs(file, fileSize), expected);
}

// ------------------------------------------------------ module (fake engine)

void TestMedia::unopenableFile_data() {
    // Each name fails to open for a different reason: the file does not exist, the path is a
    // folder, or the name is empty.
    QTest::addColumn<QString>("file");
    QTest::newRow("missing") << path("missing.mp3");
    QTest::newRow("folder") << dir_.path();
    QTest::newRow("empty name") << QString();
}

void TestMedia::unopenableFile() {
    QFETCH(QString, file);
    FakeEngine* fake = nullptr;
    auto module = fakeModule(fake);
    QVERIFY(module->MciOpen(file) != "Success");
    // An empty name is the "current file" while nothing is open, so only
    // the play fails.
    const QString played = module->PlayMedia(file, "", "", 0, 0, 0, 0);
    if (file.isEmpty())
        QVERIFY(played != "Success");
    else
        QCOMPARE(played, QString("Error"));
    // Not worth bothering the backend with.
    QVERIFY(fake->opened.isEmpty());
    QVERIFY(fake->volumes.isEmpty());
    QVERIFY(fake->plays.empty());
    // A failed open leaves no current file, and MciMode reports "ERROR" just as it does before any
    // open.
    QCOMPARE(module->currentFile(), QString());
    QCOMPARE(module->MciMode(), QString("ERROR"));
}

// Without an open file every MCI command fails, MciLength gives -1, and the engine is never asked
// to play or resume.
void TestMedia::nothingOpen() {
    FakeEngine* fake = nullptr;
    auto module = fakeModule(fake);
    QCOMPARE(module->MciMode(), QString("ERROR"));
    QCOMPARE(module->MciLength(), qint64(-1));
    QVERIFY(module->MciPlay("", "") != "Success");
    QVERIFY(module->MciPause() != "Success");
    QVERIFY(module->MciStop() != "Success");
    QVERIFY(module->MciContinue() != "Success");
    QVERIFY(module->MciClose() != "Success");
    QVERIFY(module->MciPutWindow(0, 0, 10, 10) != "Success");
    QVERIFY(fake->plays.empty());
    QCOMPARE(fake->resumes, 0);

    // A file the backend refuses leaves nothing open either.
    fake->refuseWith = "no decoder";
    QCOMPARE(module->MciOpen(path("short.wav")), QString("no decoder"));
    QCOMPARE(module->PlayMedia(path("short.wav"), "", "", 0, 0, 0, 0), QString("Error"));
    QCOMPARE(module->currentFile(), QString());
    QCOMPARE(module->MciMode(), QString("ERROR"));
    QVERIFY(fake->volumes.isEmpty());
    QVERIFY(fake->plays.empty());
}

// Calling PlayMedia again with the current file reuses it: one open, one volume setting, no close,
// but two plays. The fake reports Stopped before the second call.
void TestMedia::playMediaOpensOnlyANewFile() {
    FakeEngine* fake = nullptr;
    auto module = fakeModule(fake);
    const QString file = path("short.wav");
    QCOMPARE(module->PlayMedia(file, "", "", 0, 0, 640, 480), QString("Success"));
    fake->playState = MediaEngine::State::Stopped;
    QCOMPARE(module->PlayMedia(file, "100", "", 0, 0, 640, 480), QString("Success"));
    QCOMPARE(fake->opened.size(), 1);
    QCOMPARE(fake->volumes.size(), 1);
    QCOMPARE(fake->closes, 0);
    QCOMPARE(fake->plays.size(), size_t(2));
    QCOMPARE(module->currentFile(), file);

    // A different file closes the old one and opens the new one, and the volume is applied again,
    // once for each open.
    QCOMPARE(module->PlayMedia(path("other.wav"), "", "", 0, 0, 640, 480), QString("Success"));
    QCOMPARE(fake->opened.size(), 2);
    QCOMPARE(fake->volumes.size(), 2);
    QCOMPARE(fake->closes, 1);
    QCOMPARE(module->currentFile(), path("other.wav"));
}

void TestMedia::openClosesThePreviousFile() {
    FakeEngine* fake = nullptr;
    auto module = fakeModule(fake);
    QCOMPARE(module->MciOpen(path("short.wav")), QString("Success"));
    QCOMPARE(fake->closes, 0);
    QCOMPARE(module->MciOpen(path("other.wav")), QString("Success"));
    QCOMPARE(fake->closes, 1);
    // Failing to open the next file still lets go of the last one.
    QVERIFY(module->MciOpen(path("missing.wav")) != "Success");
    QCOMPARE(fake->closes, 2);
    // After a failed open, the module is left with no file at all rather than the previous one.
    QCOMPARE(module->currentFile(), QString());
}

void TestMedia::closeForgetsTheFile() {
    FakeEngine* fake = nullptr;
    auto module = fakeModule(fake);
    QCOMPARE(module->MciOpen(path("short.wav")), QString("Success"));
    QCOMPARE(module->MciMode(), QString("stopped"));
    QCOMPARE(module->MciClose(), QString("Success"));
    QCOMPARE(module->currentFile(), QString());
    QCOMPARE(fake->closes, 1);
    // A second close fails and does not reach the engine, as the close count stays at 1.
    QVERIFY(module->MciClose() != "Success");
    QCOMPARE(fake->closes, 1);
    // Playing the same file again opens it anew.
    QCOMPARE(module->PlayMedia(path("short.wav"), "", "", 0, 0, 0, 0), QString("Success"));
    QCOMPARE(fake->opened.size(), 2);
}

void TestMedia::volume_data() {
    // The volume runs from 0 to 1000 and maps linearly onto the engine's 0.0 to 1.0; for example,
    // 250 gives 0.25. Values outside that range are refused.
    QTest::addColumn<int>("volume");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<float>("applied");
    QTest::newRow("silent") << 0 << true << 0.0f;
    QTest::newRow("quarter") << 250 << true << 0.25f;
    QTest::newRow("full") << 1000 << true << 1.0f;
    QTest::newRow("above") << 1001 << false << 0.0f;
    QTest::newRow("below") << -1 << false << 0.0f;
}

void TestMedia::volume() {
    QFETCH(int, volume);
    QFETCH(bool, accepted);
    QFETCH(float, applied);
    FakeEngine* fake = nullptr;
    auto module = fakeModule(fake);

    // Set before anything is open: refused now, kept for the next file.
    const QString early = module->MciSetVolume(volume);
    // Success is the text "0". A refused or deferred setting returns text whose leading number is
    // not 0.
    QVERIFY(early != "0");
    QVERIFY(kivra::presenter::leadingNumber(early) != 0);
    QCOMPARE(module->PlayMedia(path("short.wav"), "", "", 0, 0, 0, 0), QString("Success"));
    QCOMPARE(fake->volumes.size(), 1);
    // An accepted early value reaches the engine when the file opens. A refused one leaves the
    // default, which the engine receives as 1.0.
    QCOMPARE(fake->volumes.last(), accepted ? applied : 1.0f);

    // Set while open: applied at once.
    module->MciSetVolume(1000);
    const QString now = module->MciSetVolume(volume);
    QCOMPARE(now == "0", accepted);
    QCOMPARE(module->volume(), accepted ? volume : 1000);
    QCOMPARE(fake->volumes.last(), accepted ? applied : 1.0f);
    if (!accepted)
        QVERIFY(kivra::presenter::leadingNumber(now) != 0);
}

void TestMedia::playStretch_data() {
    // The rows show how MCI positions map to engine milliseconds: a start of n plays from n - 1
    // ms, with 0 and 1 both giving 0, and an end is passed as it is. Row "both" maps 200..900 to
    // 199..900.
    QTest::addColumn<qint64>("length");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("plays");
    QTest::addColumn<qint64>("startMs");
    QTest::addColumn<qint64>("endMs");
    // An end at or past the file's end is left to the file itself (-1).
    QTest::newRow("whole") << qint64(10000) << ""
                           << "" << true << qint64(0) << qint64(-1);
    QTest::newRow("from 5") << qint64(10000) << "5"
                            << "" << true << qint64(4) << qint64(-1);
    QTest::newRow("to 300") << qint64(10000) << ""
                            << "300" << true << qint64(0) << qint64(300);
    QTest::newRow("both") << qint64(10000) << "200"
                          << "900" << true << qint64(199) << qint64(900);
    QTest::newRow("one position") << qint64(10000) << "7"
                                  << "7" << true << qint64(6) << qint64(7);
    QTest::newRow("forgiving") << qint64(10000) << " 12abc"
                               << "" << true << qint64(11) << qint64(-1);
    QTest::newRow("start 0 is the start") << qint64(10000) << "0"
                                          << "50" << true << qint64(0) << qint64(50);
    QTest::newRow("end past the file") << qint64(10000) << ""
                                       << "20000" << true << qint64(0) << qint64(-1);
    QTest::newRow("unknown length") << qint64(-1) << ""
                                    << "" << true << qint64(0) << qint64(-1);
    QTest::newRow("unknown length, from") << qint64(-1) << "3000"
                                          << "" << true << qint64(2999) << qint64(-1);
    // Refused ranges are an end before the start (900..200 or 1..0) and a start past a known
    // length (10001 > 10000); the engine is not called for any of them.
    QTest::newRow("end before start") << qint64(10000) << "900"
                                      << "200" << false << qint64(0) << qint64(0);
    QTest::newRow("end 0") << qint64(10000) << ""
                           << "0" << false << qint64(0) << qint64(0);
    QTest::newRow("start past the file") << qint64(10000) << "10001"
                                         << "" << false << qint64(0) << qint64(0);
}

void TestMedia::playStretch() {
    QFETCH(qint64, length);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, plays);
    QFETCH(qint64, startMs);
    QFETCH(qint64, endMs);
    FakeEngine* fake = nullptr;
    auto module = fakeModule(fake);
    // Set before the open so that MciLength reports the length the row needs.
    fake->length = length;
    QCOMPARE(module->MciOpen(path("short.wav")), QString("Success"));
    QCOMPARE(module->MciLength(), length);

    const QString result = module->MciPlay(from, to);
    // The module stores the computed range even when it refuses to play it.
    QCOMPARE(module->playRange(), mciPlayRange(from, to, length));
    QCOMPARE(result == "Success", plays);
    QCOMPARE(fake->plays.size(), size_t(plays ? 1 : 0));
    if (plays) {
        QCOMPARE(fake->plays[0].startMs, startMs);
        QCOMPARE(fake->plays[0].endMs, endMs);
        QCOMPARE(module->MciMode(), QString("playing"));
    }
}

// Without loop, neither PlayMedia nor MciContinue arms the restart timer, and a piece that stops
// on its own is not played again.
void TestMedia::noRestartTimerWithoutLoop() {
    FakeEngine* fake = nullptr;
    auto module = fakeModule(fake);
    QCOMPARE(module->PlayMedia(path("short.wav"), "", "", 0, 0, 0, 0), QString("Success"));
    QVERIFY(!module->isRestartTimerActive());
    QCOMPARE(module->MciContinue(), QString("Success"));
    QVERIFY(!module->isRestartTimerActive());
    // Ended by itself: stays ended.
    fake->playState = MediaEngine::State::Stopped;
    QTest::qWait(3 * ModuleMPEG::kRestartIntervalMs);
    QCOMPARE(fake->plays.size(), size_t(1));
}

void TestMedia::musicThatNeverPlaysIsGivenUp() {
    // The backend opens the file but it stops as soon as it starts: a few
    // restarts, then silence, not a restart every interval for ever.
    FakeEngine* fake = nullptr;
    auto module = fakeModule(fake);
    // With playsNothing, the fake opens the file but the piece stops at once. With loop on, the
    // module restarts it kRestartAttempts times and then stops the timer, giving 1 +
    // kRestartAttempts plays in all.
    fake->playsNothing = true;
    module->setLoop(true);
    QCOMPARE(module->PlayMedia(path("short.wav"), "", "", 0, 0, 0, 0), QString("Success"));
    QTRY_VERIFY(!module->isRestartTimerActive());
    QTest::qWait(5 * ModuleMPEG::kRestartIntervalMs);
    QCOMPARE(fake->plays.size(), size_t(1 + ModuleMPEG::kRestartAttempts));
    // Asked to play again, it tries again.
    QCOMPARE(module->PlayMedia(path("short.wav"), "", "", 0, 0, 0, 0), QString("Success"));
    QVERIFY(module->isRestartTimerActive());
}

void TestMedia::loopReplaysOnlyWhenStopped() {
    FakeEngine* fake = nullptr;
    auto module = fakeModule(fake);
    module->setLoop(true);
    // The stretch 200..900 is given so the replay can be checked to use the same start and end.
    QCOMPARE(module->PlayMedia(path("short.wav"), "200", "900", 0, 0, 0, 0), QString("Success"));
    QVERIFY(module->isRestartTimerActive());

    // Still playing, or paused by the user: left alone.
    QTest::qWait(3 * ModuleMPEG::kRestartIntervalMs);
    QCOMPARE(fake->plays.size(), size_t(1));
    QCOMPARE(module->MciPause(), QString("Success"));
    QTest::qWait(3 * ModuleMPEG::kRestartIntervalMs);
    QCOMPARE(fake->plays.size(), size_t(1));

    // Ended by itself: the same stretch again, once.
    fake->playState = MediaEngine::State::Stopped;
    // The restart timer finds the fake stopped and plays the same stretch once more, on the file
    // already open, with no second open.
    QTRY_COMPARE(fake->plays.size(), size_t(2));
    QCOMPARE(fake->plays[1].startMs, fake->plays[0].startMs);
    QCOMPARE(fake->plays[1].endMs, fake->plays[0].endMs);
    QTest::qWait(3 * ModuleMPEG::kRestartIntervalMs);
    QCOMPARE(fake->plays.size(), size_t(2));
    QCOMPARE(fake->opened.size(), 1);
}

void TestMedia::stopEndsTheLoopAndContinueResumesIt() {
    FakeEngine* fake = nullptr;
    auto module = fakeModule(fake);
    module->setLoop(true);
    QCOMPARE(module->PlayMedia(path("short.wav"), "", "", 0, 0, 0, 0), QString("Success"));
    QVERIFY(module->isRestartTimerActive());

    // MciStop stops the timer as well as the piece, so a stopped piece counts as ended by the user
    // and is not replayed.
    QCOMPARE(module->MciStop(), QString("Success"));
    QVERIFY(!module->isRestartTimerActive());
    QCOMPARE(module->MciMode(), QString("stopped"));
    QTest::qWait(3 * ModuleMPEG::kRestartIntervalMs);
    QCOMPARE(fake->plays.size(), size_t(1));

    // MciContinue from stopped arms the timer again and starts a new play; continuing from paused
    // below resumes instead, which the resumes count of 1 shows.
    QCOMPARE(module->MciContinue(), QString("Success"));
    QVERIFY(module->isRestartTimerActive());
    QTRY_COMPARE(fake->plays.size(), size_t(2));

    // Pause and continue resume where the piece was.
    QCOMPARE(module->MciPause(), QString("Success"));
    QCOMPARE(module->MciMode(), QString("paused"));
    QCOMPARE(module->MciContinue(), QString("Success"));
    QCOMPARE(fake->resumes, 1);
    QCOMPARE(module->MciMode(), QString("playing"));

    // Closing leaves nothing to restart.
    QCOMPARE(module->MciClose(), QString("Success"));
    QVERIFY(!module->isRestartTimerActive());
}

void TestMedia::turningLoopOffStopsTheTimer() {
    FakeEngine* fake = nullptr;
    auto module = fakeModule(fake);
    module->setLoop(true);
    QCOMPARE(module->PlayMedia(path("short.wav"), "", "", 0, 0, 0, 0), QString("Success"));
    QVERIFY(module->isRestartTimerActive());
    // Turning loop off stops the timer at once, so the piece that then stops is left stopped.
    module->setLoop(false);
    QVERIFY(!module->isRestartTimerActive());
    fake->playState = MediaEngine::State::Stopped;
    QTest::qWait(3 * ModuleMPEG::kRestartIntervalMs);
    QCOMPARE(fake->plays.size(), size_t(1));
}

void TestMedia::soundModes_data() {
    // Mode 0 loops, modes 1 and 2 play once (2 is also watched for soundFinished), and 3 or -1
    // play nothing.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("plays");
    QTest::addColumn<bool>("loops");
    QTest::newRow("0: looping") << 0 << true << true;
    QTest::newRow("1: once") << 1 << true << false;
    QTest::newRow("2: once, waiting") << 2 << true << false;
    QTest::newRow("3: nothing") << 3 << false << false;
    QTest::newRow("-1: nothing") << -1 << false << false;
}

void TestMedia::soundModes() {
    QFETCH(int, mode);
    QFETCH(bool, plays);
    QFETCH(bool, loops);
    FakeEngine* fake = nullptr;
    auto module = fakeModule(fake);
    // A short end, so that a watched mode 2 sound ends by itself within the test.
    fake->soundEndsAfterMs = 50;
    module->PlaySoundFile(path("long.wav"), mode);
    QCOMPARE(fake->sounds.size(), plays ? 1 : 0);
    // A new sound ends the one before; an ignored request touches nothing.
    QCOMPARE(fake->soundStops, plays ? 1 : 0);
    if (plays)
        QCOMPARE(fake->soundLoops.first(), loops);
}

void TestMedia::unplayableSoundIsSkipped_data() {
    // A missing file or a folder is turned down before the engine is called. A file the engine
    // takes but cannot make heard uses one engine call. In every case soundFinished is emitted
    // once.
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("audible");
    QTest::addColumn<int>("engineCalls");
    QTest::newRow("missing file") << path("missing.wav") << true << 0;
    QTest::newRow("folder") << dir_.path() << true << 0;
    QTest::newRow("cannot be heard here") << path("long.wav") << false << 1;
}

void TestMedia::unplayableSoundIsSkipped() {
    QFETCH(QString, file);
    QFETCH(bool, audible);
    QFETCH(int, engineCalls);
    FakeEngine* fake = nullptr;
    auto module = fakeModule(fake);
    fake->soundAudible = audible;
    QSignalSpy finished(module.get(), &ModuleMPEG::soundFinished);
    module->PlaySoundFile(file, 2);
    // Over before the call returns.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(fake->sounds.size(), engineCalls);
}

void TestMedia::watchedSoundEndsWithTheSound() {
    FakeEngine* fake = nullptr;
    auto module = fakeModule(fake);
    fake->soundEndsAfterMs = 200;
    QSignalSpy finished(module.get(), &ModuleMPEG::soundFinished);
    QElapsedTimer clock;
    clock.start();
    module->PlaySoundFile(path("long.wav"), 2);
    // Returns at once: the caller waits on the event loop if it wants to.
    QVERIFY2(clock.elapsed() < 100, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(finished.count(), 0);
    QVERIFY(finished.wait(2000));
    const qint64 took = clock.elapsed();
    // The lower bound of 190 ms allows 10 ms of timer slack on the fake's 200 ms end.
    QVERIFY2(took >= 190 && took < 2000, qPrintable(QString::number(took)));
    // It ended by itself: nothing to silence afterwards, and said so once.
    QCOMPARE(fake->soundStops, 1);
    QTest::qWait(50);
    QCOMPARE(finished.count(), 1);
}

void TestMedia::watchedSoundIsBounded_data() {
    // short.wav's header gives 300 ms, so the wait is its length plus kSoundMarginMs. headless.wav
    // has no data chunk, so the fixed kUnknownSoundWaitMs applies instead.
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("limitMs");
    QTest::newRow("its length plus the margin")
        << path("short.wav") << 300 + ModuleMPEG::kSoundMarginMs;
    QTest::newRow("length unknown") << path("headless.wav") << ModuleMPEG::kUnknownSoundWaitMs;
}

void TestMedia::watchedSoundIsBounded() {
    QFETCH(QString, file);
    QFETCH(int, limitMs);
    // The engine never says the sound ended, as an output without a device.
    FakeEngine* fake = nullptr;
    auto module = fakeModule(fake);
    QSignalSpy finished(module.get(), &ModuleMPEG::soundFinished);
    QElapsedTimer clock;
    clock.start();
    module->PlaySoundFile(file, 2);
    QVERIFY(finished.wait(limitMs + 1000));
    const qint64 took = clock.elapsed();
    // The end may come up to 50 ms before the limit to allow for timer slack, and must come within
    // a second after it.
    QVERIFY2(took >= limitMs - 50 && took < limitMs + 1000, qPrintable(QString::number(took)));
    // What did not end in time is silenced.
    QCOMPARE(fake->soundStops, 2);
}

void TestMedia::watchedSoundStoppedOrReplaced() {
    FakeEngine* fake = nullptr;
    auto module = fakeModule(fake);
    QSignalSpy finished(module.get(), &ModuleMPEG::soundFinished);
    module->PlaySoundFile(path("long.wav"), 2);
    // StopSounds ends a watched sound at once and emits soundFinished before returning.
    module->StopSounds();
    QCOMPARE(finished.count(), 1);

    module->PlaySoundFile(path("long.wav"), 2);
    // Replacing a watched sound with a new one ends the watch, so soundFinished is emitted for the
    // replaced sound.
    module->PlaySoundFile(path("short.wav"), 1);
    QCOMPARE(finished.count(), 2);
    // The sound that replaced the watched one is not cut off when the
    // watched one's time would have been up.
    const int stops = fake->soundStops;
    QTest::qWait(1000 + ModuleMPEG::kSoundMarginMs);
    QCOMPARE(fake->soundStops, stops);
    QCOMPARE(finished.count(), 2);
    QCOMPARE(fake->sounds.last(), path("short.wav"));
}

// ------------------------------------------------------------ real engine

void TestMedia::backendIsGStreamer() {
    // The first media object of the process picks the backend.
    ModuleMPEG module;
    module.MciOpen(path("short.wav"));
    QVERIFY2(!backendMessages.isEmpty(), "Qt Multimedia reported no backend");
    const QString all = backendMessages.join('\n');
    QVERIFY2(all.contains("loading backend \"gstreamer\""), qPrintable(all));
    QVERIFY2(!all.contains("loading backend \"ffmpeg\""), qPrintable(all));
}

void TestMedia::realMissingFile() {
    ModuleMPEG module;
    // The real engine gives the same results for a missing file as the fake-engine tests expect.
    QVERIFY(module.MciOpen(path("missing.mp3")) != "Success");
    QCOMPARE(module.PlayMedia(path("missing.mp3"), "", "", 0, 0, 0, 0), QString("Error"));
    QCOMPARE(module.MciMode(), QString("ERROR"));
}

void TestMedia::realRefusesNonMedia() {
    ModuleMPEG module;
    QElapsedTimer clock;
    clock.start();
    const QString result = module.MciOpen(path("text.mp3"));
    QVERIFY2(result != "Success", qPrintable(result));
    // The refusal must come within 6 seconds rather than after a long wait.
    QVERIFY2(clock.elapsed() < 6000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(module.currentFile(), QString());
    // A good file opens after a refused one.
    const QString next = module.MciOpen(path("short.wav"));
    // A machine whose backend opens nothing skips the test instead of failing it.
    if (next != "Success")
        QSKIP(qPrintable("The media backend opens nothing on this machine: " + next));
    QCOMPARE(module.MciMode(), QString("stopped"));
}

void TestMedia::realWaveOpensAndPlaysAStretch() {
    ModuleMPEG module;
    const QString opened = module.MciOpen(path("long.wav"));
    if (opened != "Success")
        QSKIP(qPrintable("The media backend opens nothing on this machine: " + opened));
    // The real engine's length must be within 50 ms of long.wav's 4000 ms.
    QVERIFY2(qAbs(module.MciLength() - 4000) <= 50,
             qPrintable(QString::number(module.MciLength())));
    QCOMPARE(module.MciMode(), QString("stopped"));
    QCOMPARE(module.MciSetVolume(500), QString("0"));
    QCOMPARE(module.MciPutWindow(0, 0, 100, 100), QString("Success"));

    // The stretch ends long before the file does.
    QCOMPARE(module.MciPlay("", "300"), QString("Success"));
    QCOMPARE(module.MciMode(), QString("playing"));
    QTRY_COMPARE_WITH_TIMEOUT(module.MciMode(), QString("stopped"), 2500);

    QCOMPARE(module.MciPlay("1000", ""), QString("Success"));
    QCOMPARE(module.MciPause(), QString("Success"));
    QCOMPARE(module.MciMode(), QString("paused"));
    QCOMPARE(module.MciContinue(), QString("Success"));
    QCOMPARE(module.MciMode(), QString("playing"));
    QCOMPARE(module.MciStop(), QString("Success"));
    QCOMPARE(module.MciMode(), QString("stopped"));
    QCOMPARE(module.MciClose(), QString("Success"));
    // After MciClose the module reports what it reports before any open: mode "ERROR" and length
    // -1.
    QCOMPARE(module.MciMode(), QString("ERROR"));
    QCOMPARE(module.MciLength(), qint64(-1));
}

void TestMedia::realWatchedSoundIsOver() {
    // Heard or not (no device here), a watched sound is over in bounded time.
    ModuleMPEG module;
    QSignalSpy finished(&module, &ModuleMPEG::soundFinished);
    QElapsedTimer clock;
    clock.start();
    module.PlaySoundFile(path("short.wav"), 2);
    // Without an audio device the sound may be turned down at once, as in
    // unplayableSoundIsSkipped, so a signal that has already come counts as well as one that comes
    // within the bound.
    QVERIFY(finished.count() == 1 || finished.wait(300 + ModuleMPEG::kSoundMarginMs + 1000));
    // The elapsed time is logged to show how the real backend behaves on this machine.
    qInfo("a watched 300 ms sound was over after %lld ms", clock.elapsed());
    QCOMPARE(finished.count(), 1);
}

void TestMedia::realStopSoundsIsSafe() {
    // Stopping with nothing sounding, a looping sound, a sound replaced by
    // one that is missing, and twice in a row: each leaves silence, and a
    // later waiting sound that is missing returns at once.
    ModuleMPEG module;
    // StopSounds with nothing sounding must do no harm.
    module.StopSounds();
    QVERIFY(!module.isSoundPlaying());
    module.PlaySoundFile(path("long.wav"), 0);
    module.StopSounds();
    QVERIFY(!module.isSoundPlaying());
    module.PlaySoundFile(path("short.wav"), 1);
    module.PlaySoundFile(path("missing.wav"), 1);
    QVERIFY(!module.isSoundPlaying()); // the missing one replaced the short one
    module.StopSounds();
    // Calling StopSounds twice in a row must also leave silence.
    module.StopSounds();
    QVERIFY(!module.isSoundPlaying());
    module.PlaySoundFile(path("missing.wav"), 2);
    QVERIFY(!module.isSoundPlaying());
}

// A QCoreApplication without a GUI is enough, and it gives the event loop that timers, qWait and
// QSignalSpy::wait need.
QTEST_GUILESS_MAIN(TestMedia)
#include "tst_media.moc"
