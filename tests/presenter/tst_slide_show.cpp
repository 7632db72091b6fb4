#include "FakeMediaEngine.h"
#include "FrmShow.h"
#include "Pictures.h"
#include "package/PackageReader.h"
#include "package/PackageWriter.h"
#include "presenter/core/ControlStrip.h"
#include "presenter/core/SlideShow.h"
#include "presenter/core/ViewerKeys.h"
#include "presenter/core/ViewerLayout.h"
#include "presenter/media/ModuleMPEG.h"

#include <QBuffer>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

using namespace kivra;
using namespace kivra::presenter;
using kivra::test::FakeMediaEngine;

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kPageWidth = 800;
constexpr int kPageHeight = 600;
constexpr int kFadeSpeed = 30;
constexpr int kHolding = 1000;
constexpr int kBrokenPage = 3; // stored, but not a picture
// Any show still running at this virtual time is made to exit, so a fault
// ends the test instead of hanging it.
constexpr qint64 kGiveUpMs = 30 * 60 * 1000;

const QString kTitle = "'Ada Lovelace's Resume' 24pt";

// Each page's picture is filled with a red of 10 × its number.
QRgb pageColour(int page) {
    return qRgb(10 * page, 0, 0);
}
constexpr QRgb kLogoColour = 0xFF0000FF;

// A clock whose sleeps only move a virtual time on, and whose event
// handling runs the actions scripted for the time reached: the presses on
// the control strip.
class FakeClock : public Clock {
public:
    void at(qint64 time, std::function<void()> action) {
        const auto later = std::upper_bound(script_.begin(), script_.end(), time,
                                            [](qint64 t, const Scripted& s) { return t < s.time; });
        script_.insert(later, {time, std::move(action)});
    }

    void sleepMs(int ms) override {
        sleeps.push_back(ms);
        now += ms;
    }
    void processEvents() override {
        ++eventRuns;
        while (!script_.empty() && script_.front().time <= now) {
            auto action = std::move(script_.front().action);
            script_.erase(script_.begin());
            action();
        }
    }

    qint64 now = 0;
    QList<int> sleeps;
    int eventRuns = 0;

private:
    struct Scripted {
        qint64 time;
        std::function<void()> action;
    };
    std::vector<Scripted> script_;
};

struct Frame {
    QString shown; // "content @alpha"
    qint64 time;
};

QString frame(const QString& content, int alpha) {
    return QString("%1 @%2").arg(content).arg(alpha);
}

// A page surface that writes every committed frame down, with what was
// drawn on it since the last clear.
class RecordingSurface : public PageSurface {
public:
    RecordingSurface(QStringList& journal, const FakeClock& clock)
        : journal_(journal), clock_(clock) {}

    void clear() override { drawn_.clear(); }
    void drawImage(const QImage& image, int x, int y) override {
        drawn_ << QString("%1 at %2,%3").arg(describe(image)).arg(x).arg(y);
    }
    void drawText(const QString& text, const QRectF& rect,
                  const platform::TextStyle& style) override {
        drawn_ << QString("'%1' %2pt").arg(text).arg(style.pointSize);
        texts.push_back({text, rect, style});
    }
    void commit(int alpha) override {
        const QString shown = frame(drawn_.isEmpty() ? "(empty)" : drawn_.join(" + "), alpha);
        frames.push_back({shown, clock_.now});
        journal_ << "commit " + shown;
    }

    QStringList shown() const {
        QStringList all;
        for (const Frame& f : frames)
            all << f.shown;
        return all;
    }

    struct Text {
        QString text;
        QRectF rect;
        platform::TextStyle style;
    };
    std::vector<Frame> frames;
    std::vector<Text> texts;

private:
    static QString describe(const QImage& image) {
        if (image.isNull())
            return "null image";
        const QRgb p = image.pixel(0, 0);
        if (p == kLogoColour)
            return QString("logo %1x%2").arg(image.width()).arg(image.height());
        return QString("page %1").arg(qRed(p) / 10);
    }

    QStringList& journal_;
    const FakeClock& clock_;
    QStringList drawn_;
};

std::vector<std::uint8_t> pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

QImage solid(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(colour));
    return image;
}

bool writePackage(const QString& path, bool withPages) {
    auto writer = package::PackageWriter::create(path.toStdString(), package::PackageHeader{});
    if (!writer.ok())
        return false;
    for (int page = 1; withPages && page <= 8; ++page) {
        const std::string broken = "these bytes are not a picture";
        const std::vector<std::uint8_t> bytes =
            page == kBrokenPage ? std::vector<std::uint8_t>(broken.begin(), broken.end())
                                : pngBytes(solid(kPageWidth, kPageHeight, pageColour(page)));
        if (!writer->addBytes(package::pageEntry(page), package::PictureEntry, bytes).ok())
            return false;
    }
    return writer->commit().ok();
}

// A show over recording fakes, reading its pages from a real package. It
// draws on the recording surface, or on the one given to makeShow().
struct Rig {
    Rig(const package::PackageReader& package, const SlideShowSettings& settings,
        bool recorded = true)
        : recorder(journal, clock),
          layout(computeLayout(kScreenWidth, kScreenHeight, kPageWidth, kPageHeight)),
          package_(package), settings_(settings) {
        auto fake = std::make_unique<FakeMediaEngine>();
        engine = fake.get();
        engine->journal = &journal;
        media = std::make_unique<ModuleMPEG>(std::move(fake));

        ShowWindows windows;
        windows.showHost = [this] {
            journal << "host shown";
        };
        windows.hideHost = [this] {
            journal << "host hidden";
        };
        // As the page window does it: loaded by its first show.
        windows.showPageWindow = [this] {
            journal << "page window shown";
            if (state.playState == PageWindowUnloaded)
                state.playState = Running;
        };
        windows.unloadPageWindow = [this] {
            journal << "page window unloaded";
            state.playState = PageWindowUnloaded;
        };
        windows.showControlStrip = [this] {
            journal << "strip shown";
        };
        windows.unloadControlStrip = [this] {
            journal << "strip unloaded";
        };
        windows.mediaWindow = &mediaWindow;
        windows_ = std::move(windows);
        clock.at(kGiveUpMs, [this] { state.stopRequest = ExitShow; });
        if (recorded)
            makeShow(recorder);
    }

    void makeShow(PageSurface& surface) {
        show.emplace(
            state, clock, *media, surface, layout, solid(280, 280, kLogoColour), settings_,
            [this](int page) {
                loads << page;
                return loadPagePicture(package_, page);
            },
            windows_);
    }

    // A press on control-strip button 1 (play/pause), 2 (stop) or 3 (exit)
    // at virtual time `time`.
    void press(qint64 time, int button) {
        clock.at(time, [this, button] { clickControlButton(state, button); });
    }

    int journalIndex(const QString& entry, int from = 0) const {
        return int(journal.indexOf(entry, from));
    }

    PresentationState state;
    FakeClock clock;
    QStringList journal;
    RecordingSurface recorder;
    QObject mediaWindow;
    ViewerLayout layout;
    FakeMediaEngine* engine = nullptr;
    std::unique_ptr<ModuleMPEG> media;
    QList<int> loads;
    std::optional<SlideShow> show;

private:
    const package::PackageReader& package_;
    SlideShowSettings settings_;
    ShowWindows windows_;
};

QStringList headFrames(const ViewerLayout& l) {
    QStringList f;
    for (int i = 1; i <= 24; ++i)
        f << frame(kTitle, l.alphaRamp[std::size_t(i)]);
    for (int i = 1; i <= 24; ++i)
        f << frame(kTitle, 255 - l.alphaRamp[std::size_t(i)]);
    for (int size = 3; size <= 24; size += 3)
        f << frame(QString("'Powered by Ostrelin' %1pt").arg(size), 255);
    for (int i = 1; i <= 24; ++i)
        f << frame("'Powered by Ostrelin' 24pt", 255 - l.alphaRamp[std::size_t(i)]);
    return f;
}

QString pageContent(const ViewerLayout& l, int page) {
    if (page == kBrokenPage)
        return "(empty)";
    return QString("page %1 at %2,%3").arg(page).arg(l.pageLeft).arg(l.pageTop);
}

QStringList pageFrames(const ViewerLayout& l, int page) {
    const QString content = pageContent(l, page);
    if (page == 8)
        return {frame(content, 255)};
    QStringList f;
    for (int i = 1; i <= 24; ++i)
        f << frame(content, l.alphaRamp[std::size_t(i)]);
    for (int i = 1; page != 1 && i <= 24; ++i)
        f << frame(content, 255 - l.alphaRamp[std::size_t(i)]);
    return f;
}

// Everything an uninterrupted show commits after its curtain.
QStringList wholeShow(const ViewerLayout& l) {
    QStringList f = headFrames(l);
    for (int page : {7, 6, 5, 4, 3, 2, 1, 8})
        f << pageFrames(l, page);
    return f;
}

// The first frame showing `shown` committed after `after`.
const Frame* firstFrame(const std::vector<Frame>& frames, const QString& shown, qint64 after = -1) {
    for (const Frame& f : frames)
        if (f.shown == shown && f.time > after)
            return &f;
    return nullptr;
}

} // namespace

class TestSlideShow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void waitSleeps_data();
    void waitSleeps();
    void holdWhilePaused_data();
    void holdWhilePaused();

    void loadPagePicture_data();
    void loadPagePicture();
    void showPage_data();
    void showPage();

    void runsThePagesInOrder();
    void headTextStyle();
    void stopDuringTheTitle();
    void stoppedScreenNeedsPlayTwice();
    void exitWhilePaused();
    void theRightKeySkipsToTheNextPage();

    void pageWindowLoadsDrawsAndUnloads();

private:
    QString path(const QString& name) const { return dir_.filePath(name); }
    SlideShowSettings settings() const;
    // The frames of an uninterrupted show, with their times.
    std::vector<Frame> referenceRun();

    QTemporaryDir dir_;
    std::optional<package::PackageReader> package_;
    std::optional<package::PackageReader> emptyPackage_;
};

void TestSlideShow::initTestCase() {
    QVERIFY(dir_.isValid());
    QVERIFY(writePackage(path("resume.kvp"), true));
    QVERIFY(writePackage(path("empty.kvp"), false));
    auto reader = package::PackageReader::open(path("resume.kvp").toStdString());
    QVERIFY(reader.ok());
    package_.emplace(std::move(reader.value()));
    auto empty = package::PackageReader::open(path("empty.kvp").toStdString());
    QVERIFY(empty.ok());
    emptyPackage_.emplace(std::move(empty.value()));
    // The media module opens and plays only files that exist.
    QVERIFY(kivra::test::writeSolidPicture(path("unused.png"), 1, 1, 0));
    for (const char* name : {"bakmusic.mp3", "hired.wav"}) {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("sound") == 5);
    }
    // The offscreen platform warns at every window mask; it has none to set.
    QLoggingCategory::setFilterRules("default.warning=false");
}

SlideShowSettings TestSlideShow::settings() const {
    SlideShowSettings s;
    s.ownerName = "  Ada Lovelace  ";
    s.transitionSpeed = kFadeSpeed;
    s.holdingTime = kHolding;
    s.repeat = 2; // any value but 0 loops
    s.volume = 500;
    s.musicFile = path("bakmusic.mp3");
    s.closingSoundFile = path("hired.wav");
    return s;
}

std::vector<Frame> TestSlideShow::referenceRun() {
    Rig rig(*package_, settings());
    rig.show->RunSlideShow();
    return rig.recorder.frames;
}

// ------------------------------------------------------------------ waits

void TestSlideShow::waitSleeps_data() {
    QTest::addColumn<int>("ms");
    QTest::addColumn<qint64>("stopAt"); // -1: no stop
    QTest::addColumn<QList<int>>("sleeps");
    QTest::newRow("0") << 0 << qint64(-1) << QList<int>{0};
    QTest::newRow("1") << 1 << qint64(-1) << QList<int>{1};
    QTest::newRow("40: one sleep of its length") << 40 << qint64(-1) << QList<int>{40};
    QTest::newRow("41: one step") << 41 << qint64(-1) << QList<int>{40};
    QTest::newRow("49: one step") << 49 << qint64(-1) << QList<int>{40};
    QTest::newRow("99: one step") << 99 << qint64(-1) << QList<int>{40};
    QTest::newRow("100: two steps") << 100 << qint64(-1) << QList<int>{40, 40};
    QTest::newRow("7000: 140 steps") << 7000 << qint64(-1) << QList<int>(140, 40);
    QTest::newRow("7000, stop at 400") << 7000 << qint64(400) << QList<int>(10, 40);
    QTest::newRow("30, stop at once") << 30 << qint64(0) << QList<int>{30};
}

void TestSlideShow::waitSleeps() {
    QFETCH(int, ms);
    QFETCH(qint64, stopAt);
    QFETCH(QList<int>, sleeps);
    Rig rig(*package_, settings());
    rig.state.showMode = SlideShowMode;
    rig.state.playState = Running;
    if (stopAt >= 0)
        rig.press(stopAt, 2);
    rig.show->WaitMs(ms);
    QCOMPARE(rig.clock.sleeps, sleeps);
    // Events run after every sleep.
    QCOMPARE(rig.clock.eventRuns, int(sleeps.size()));
}

void TestSlideShow::holdWhilePaused_data() {
    QTest::addColumn<int>("ms");
    QTest::addColumn<qint64>("pauseAt");
    QTest::addColumn<int>("button"); // pressed at 1000 ms
    QTest::addColumn<qint64>("endsAt");
    QTest::addColumn<bool>("resumed");
    // 200 ms of steps, held until 1000, then the other 35 steps of 40 ms.
    QTest::newRow("play resumes") << 2000 << qint64(200) << 1 << qint64(2400) << true;
    QTest::newRow("stop ends the wait") << 2000 << qint64(200) << 2 << qint64(1000) << false;
    QTest::newRow("exit ends the wait") << 2000 << qint64(200) << 3 << qint64(1000) << false;
    QTest::newRow("a short wait holds too") << 30 << qint64(30) << 1 << qint64(1030) << true;
}

void TestSlideShow::holdWhilePaused() {
    QFETCH(int, ms);
    QFETCH(qint64, pauseAt);
    QFETCH(int, button);
    QFETCH(qint64, endsAt);
    QFETCH(bool, resumed);
    Rig rig(*package_, settings());
    rig.state.showMode = SlideShowMode;
    rig.state.playState = Running;
    QCOMPARE(rig.media->PlayMedia(path("bakmusic.mp3"), "", "", 0, 0, 0, 0), QString("Success"));
    rig.press(pauseAt, 1);
    rig.press(1000, button);

    rig.show->WaitMs(ms);
    QCOMPARE(rig.clock.now, endsAt);
    // Every sleep while held is one short step.
    QVERIFY(std::all_of(rig.clock.sleeps.begin(), rig.clock.sleeps.end(),
                        [](int s) { return s <= 40; }));
    QCOMPARE(rig.engine->pauses, 1);
    QCOMPARE(rig.engine->resumes, resumed ? 1 : 0);
    QCOMPARE(rig.engine->playState,
             resumed ? MediaEngine::State::Playing : MediaEngine::State::Paused);
}

// ------------------------------------------------------------------ pages

void TestSlideShow::loadPagePicture_data() {
    QTest::addColumn<bool>("fromEmpty");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("decodes");
    QTest::newRow("page 7") << false << 7 << true;
    QTest::newRow("the closing page") << false << 8 << true;
    QTest::newRow("bytes that do not decode") << false << kBrokenPage << false;
    QTest::newRow("not in the package") << true << 7 << false;
}

void TestSlideShow::loadPagePicture() {
    QFETCH(bool, fromEmpty);
    QFETCH(int, page);
    QFETCH(bool, decodes);
    const QImage picture = presenter::loadPagePicture(fromEmpty ? *emptyPackage_ : *package_, page);
    QCOMPARE(!picture.isNull(), decodes);
    if (decodes) {
        QCOMPARE(picture.size(), QSize(kPageWidth, kPageHeight));
        QCOMPARE(picture.pixel(0, 0), pageColour(page));
    }
}

void TestSlideShow::showPage_data() {
    QTest::addColumn<int>("page");
    QTest::newRow("page 4") << 4;
    QTest::newRow("a page that does not decode") << kBrokenPage;
}

void TestSlideShow::showPage() {
    QFETCH(int, page);
    Rig rig(*package_, settings());
    rig.show->ShowPage(page);

    // The curtain at alpha 8, then the page at full alpha at once.
    const QStringList expected{frame("(empty)", 8), frame(pageContent(rig.layout, page), 255)};
    QCOMPARE(rig.recorder.shown(), expected);
    QCOMPARE(rig.journal.mid(0, 3),
             QStringList({"host shown", "page window shown", "strip shown"}));
    QCOMPARE(rig.state.showMode, int(PageViewMode));
    QCOMPARE(rig.state.playState, int(Running));
    QCOMPARE(rig.loads, QList<int>{page});
    QVERIFY(rig.show->pagePicture().isNull());
    QVERIFY(rig.engine->plays.empty());
    QVERIFY(rig.clock.sleeps.isEmpty());
}

// ------------------------------------------------------------- the show

void TestSlideShow::runsThePagesInOrder() {
    Rig rig(*package_, settings());
    rig.show->RunSlideShow();
    const QStringList shown = rig.recorder.shown();
    const ViewerLayout& l = rig.layout;

    QCOMPARE(shown, QStringList(frame("(empty)", 8)) + wholeShow(l));
    QCOMPARE(rig.loads, QList<int>({7, 6, 5, 4, 3, 2, 1, 8}));
    QVERIFY(rig.clock.now < kGiveUpMs);

    // A page stays at full alpha for the holding time: the last fade step's
    // wait, then 1000 ms counted in 50 ms steps of 40.
    const Frame* full = firstFrame(rig.recorder.frames, frame(pageContent(l, 7), 255));
    QVERIFY(full);
    const Frame* out = firstFrame(rig.recorder.frames, frame(pageContent(l, 7), 244), full->time);
    QVERIFY(out);
    QCOMPARE(out->time - full->time, qint64(kFadeSpeed + kHolding / 50 * 40));

    // The page scene opens before anything is drawn.
    QCOMPARE(rig.journal.mid(0, 4), QStringList({"host shown", "page window shown", "strip shown",
                                                 "commit " + frame("(empty)", 8)}));
    QCOMPARE(rig.media->mediaWindow(), &rig.mediaWindow);
    QVERIFY(rig.media->loop());
    QCOMPARE(rig.media->volume(), 500);

    // The music starts from its beginning between the title and the pages.
    QCOMPARE(rig.engine->plays.size(), size_t(1));
    QCOMPARE(rig.engine->plays[0].startMs, qint64(0));
    QCOMPARE(rig.engine->plays[0].endMs, qint64(-1));
    const int music = rig.journalIndex("engine: play 0..-1");
    const int lastCredit = rig.journalIndex("commit " + frame("'Powered by Ostrelin' 24pt", 0));
    const int firstPage = rig.journalIndex("commit " + frame(pageContent(l, 7), l.alphaRamp[1]));
    QVERIFY(lastCredit >= 0 && lastCredit < music && music < firstPage);

    // The closing page comes with the closing sound.
    const int closing = rig.journalIndex("commit " + frame(pageContent(l, 8), 255));
    QVERIFY(closing > 0);
    QCOMPARE(rig.journal.mid(closing + 1, 2),
             QStringList({"engine: stop sound", "engine: sound " + path("hired.wav")}));

    // Then everything closes, the sounds first.
    QCOMPARE(rig.journal.mid(closing + 3),
             QStringList({"engine: stop sound", "engine: stop", "strip unloaded",
                          "page window unloaded", "host hidden"}));
    QCOMPARE(rig.state.showMode, int(MenuMode));
    QCOMPARE(rig.state.stopRequest, int(NoStop));
    QCOMPARE(rig.state.playState, int(PageWindowUnloaded));
    QVERIFY(rig.show->pagePicture().isNull());
    QVERIFY(!rig.show->isRunning());
}

void TestSlideShow::headTextStyle() {
    Rig rig(*package_, settings());
    rig.show->HeadShow();
    const auto& texts = rig.recorder.texts;
    QCOMPARE(texts.size(), size_t(24 + 24 + 8 + 24));
    for (const auto& t : texts) {
        QCOMPARE(t.rect, QRectF(0, 0, kScreenWidth, kScreenHeight - 64));
        QCOMPARE(t.style.fontName, QString("Arial"));
        QCOMPARE(t.style.alignment, 1);
        QCOMPARE(t.style.lineAlignment, 1);
        QVERIFY(t.style.shadow);
        QCOMPARE(t.style.shadowOffset, 1);
        QCOMPARE(t.style.renderingHint, int(platform::AntiAlias));
        const bool title = t.text == "Ada Lovelace's Resume";
        QVERIFY2(title || t.text == "Powered by Ostrelin", qPrintable(t.text));
        QCOMPARE(t.style.fontStyle, title ? 3 : 1);
        QCOMPARE(t.style.colour, title ? QRgb(0xFFFF0000) : QRgb(0xFFFFD700));
    }
    QCOMPARE(rig.engine->plays.size(), size_t(1));
}

void TestSlideShow::stopDuringTheTitle() {
    Rig rig(*package_, settings());
    // The curtain waits 1000 ms; the title is then fading in.
    rig.press(1300, 2);
    rig.press(20000, 3);
    rig.show->RunSlideShow();

    const auto& frames = rig.recorder.frames;
    const QString logo =
        QString("logo 280x280 at %1,%2").arg(rig.layout.cx - 140).arg(rig.layout.cy - 140);
    // The title faded in part of the way, then the stopped screen.
    QVERIFY(frames.size() >= 3);
    QCOMPARE(frames.back().shown, frame(logo, 255));
    const int titleFrames = int(frames.size()) - 2;
    QVERIFY2(titleFrames < 24, qPrintable(QString::number(titleFrames)));
    for (int i = 1; i <= titleFrames; ++i)
        QCOMPARE(frames[std::size_t(i)].shown, frame(kTitle, rig.layout.alphaRamp[std::size_t(i)]));
    QVERIFY(frames.back().time >= 1300 && frames.back().time < 1300 + 40);

    // No music, no page, and the stopped screen silenced the sounds.
    QVERIFY(rig.engine->plays.empty());
    QVERIFY(rig.loads.isEmpty());
    const int logoAt = rig.journalIndex("commit " + frame(logo, 255));
    QCOMPARE(rig.journal.at(logoAt - 1), QString("engine: stop sound"));
    // It stayed up until the exit, which ended the show.
    QVERIFY(rig.clock.now >= 20000 && rig.clock.now < 20000 + 50);
    QCOMPARE(rig.journal.mid(logoAt + 1), QStringList({"engine: stop sound", "strip unloaded",
                                                       "page window unloaded", "host hidden"}));
    QCOMPARE(rig.state.showMode, int(MenuMode));
    QCOMPARE(rig.state.stopRequest, int(NoStop));
}

void TestSlideShow::stoppedScreenNeedsPlayTwice() {
    const std::vector<Frame> reference = referenceRun();
    Rig rig(*package_, settings());
    const Frame* page5 = firstFrame(reference, frame(pageContent(rig.layout, 5), 255));
    QVERIFY(page5);
    const qint64 stopAt = page5->time + 100; // while page 5 is held
    rig.press(stopAt, 2);
    rig.press(stopAt + 2000, 1); // after a stop from running: pauses
    rig.press(stopAt + 5000, 1); // plays
    rig.show->RunSlideShow();

    const auto& frames = rig.recorder.frames;
    const auto logo = std::find_if(frames.begin(), frames.end(),
                                   [](const Frame& f) { return f.shown.startsWith("logo"); });
    QVERIFY(logo != frames.end());
    QVERIFY(logo->time < stopAt + 100);
    const int logoAt = rig.journalIndex("commit " + logo->shown);
    QCOMPARE(rig.journal.mid(logoAt - 2, 2), QStringList({"engine: stop sound", "engine: stop"}));
    // Nothing replaced the stopped screen before the second press; then the
    // show started again from the title and ran to its end.
    const auto next = logo + 1;
    QVERIFY(next != frames.end());
    QVERIFY2(next->time >= stopAt + 5000 && next->time < stopAt + 5000 + 50,
             qPrintable(QString::number(next->time - stopAt)));
    QStringList after;
    for (auto f = next; f != frames.end(); ++f)
        after << f->shown;
    QCOMPARE(after, wholeShow(rig.layout));
    QCOMPARE(rig.loads, QList<int>({7, 6, 5, 7, 6, 5, 4, 3, 2, 1, 8}));

    // The music stopped with the stopped screen and started again from its
    // beginning after the new title; the pause press on the stopped screen
    // did not touch it.
    QCOMPARE(rig.engine->plays.size(), size_t(2));
    QCOMPARE(rig.engine->plays[1].startMs, qint64(0));
    QCOMPARE(rig.engine->pauses, 0);
    QCOMPARE(rig.state.showMode, int(MenuMode));
    QCOMPARE(rig.state.stopRequest, int(NoStop));
}

void TestSlideShow::theRightKeySkipsToTheNextPage() {
    // Right, 200 ms into page 7's hold: its fade-out follows at once, and
    // every later page keeps its whole hold.
    const std::vector<Frame> reference = referenceRun();
    Rig rig(*package_, settings());
    const ViewerLayout& l = rig.layout;
    const Frame* page7 = firstFrame(reference, frame(pageContent(l, 7), 255));
    QVERIFY(page7);
    rig.clock.at(page7->time + 200, [&rig] {
        const KeyCommand key = keyCommand(rig.state, Qt::Key_Right);
        QCOMPARE(key.action, KeyCommand::SkipPage);
        rig.state.skipPage = true; // what the viewer does with it
    });
    rig.show->RunSlideShow();

    QCOMPARE(rig.recorder.shown(), QStringList(frame("(empty)", 8)) + wholeShow(l));
    const Frame* full = firstFrame(rig.recorder.frames, frame(pageContent(l, 7), 255));
    const Frame* out = firstFrame(rig.recorder.frames, frame(pageContent(l, 7), 244), full->time);
    QVERIFY(full && out);
    QVERIFY2(out->time - full->time <= kFadeSpeed + 240, qPrintable(QString::number(out->time)));
    const Frame* six = firstFrame(rig.recorder.frames, frame(pageContent(l, 6), 255));
    const Frame* sixOut = firstFrame(rig.recorder.frames, frame(pageContent(l, 6), 244), six->time);
    QCOMPARE(sixOut->time - six->time, qint64(kFadeSpeed + kHolding / 50 * 40));
    QVERIFY(!rig.state.skipPage);
}

void TestSlideShow::exitWhilePaused() {
    const std::vector<Frame> reference = referenceRun();
    Rig rig(*package_, settings());
    const Frame* page6 = firstFrame(reference, frame(pageContent(rig.layout, 6), 255));
    QVERIFY(page6);
    const qint64 pauseAt = page6->time + 100;
    rig.press(pauseAt, 1);
    rig.press(pauseAt + 3000, 3);
    rig.show->RunSlideShow();

    // Held without a frame while paused; no page after 6.
    for (const Frame& f : rig.recorder.frames)
        QVERIFY2(f.time <= pauseAt || f.time >= pauseAt + 3000, qPrintable(f.shown));
    QCOMPARE(rig.loads, QList<int>({7, 6}));
    QVERIFY(rig.clock.now < pauseAt + 3000 + 1000);

    // Paused (again at each wait step left after the exit), never resumed;
    // the end of the show stopped it.
    QVERIFY(rig.engine->pauses >= 1);
    QCOMPARE(rig.engine->resumes, 0);
    QCOMPARE(rig.engine->playState, MediaEngine::State::Stopped);
    QCOMPARE(rig.journal.mid(rig.journal.size() - 5),
             QStringList({"engine: stop sound", "engine: stop", "strip unloaded",
                          "page window unloaded", "host hidden"}));
    QCOMPARE(rig.state.showMode, int(MenuMode));
    QCOMPARE(rig.state.stopRequest, int(NoStop));
    QCOMPARE(rig.state.playState, int(PageWindowUnloaded));
}

// ----------------------------------------------------------- page window

void TestSlideShow::pageWindowLoadsDrawsAndUnloads() {
    const QRect screen(0, 0, kScreenWidth, kScreenHeight);
    QWidget host;
    Rig rig(*package_, settings(), false);
    PresentationState& shared = rig.state;
    FrmShow window(&host, screen, shared);
    rig.makeShow(window);
    QVERIFY(!window.isLoaded());

    // The first show loads it: over the screen, running, an empty commit.
    window.show();
    QVERIFY(window.isLoaded());
    QCOMPARE(shared.playState, int(Running));
    QCOMPARE(window.geometry(), screen);
    QCOMPARE(window.canvas().size(), screen.size());
    QCOMPARE(window.commitAlpha(), 255);
    QVERIFY(window.inputRegion().isEmpty());

    // A page in page view fills exactly the page area.
    rig.show->ShowPage(7);
    const QRect page(rig.layout.pageLeft, rig.layout.pageTop, kPageWidth, kPageHeight);
    QCOMPARE(window.commitAlpha(), 255);
    QCOMPARE(kivra::test::inkBounds(window.canvas(), 0), page);
    QCOMPARE(window.canvas().pixel(page.center()), pageColour(7));
    QCOMPARE(window.inputRegion(), QRegion(page));

    // With an exit requested, a fade and the title end after their first
    // frame. A frame committed again with a new alpha keeps its pixels.
    shared.stopRequest = ExitShow;
    rig.show->LoadPage(2);
    rig.show->TransparentShow(SlideShow::Fade::In);
    QCOMPARE(window.commitAlpha(), rig.layout.alphaRamp[1]);
    QCOMPARE(window.canvas().pixel(page.center()), pageColour(2));
    rig.show->DirectShow();
    QCOMPARE(window.commitAlpha(), 255);
    QCOMPARE(kivra::test::inkBounds(window.canvas(), 0), page);
    QCOMPARE(window.canvas().pixel(page.center()), pageColour(2));
    rig.show->ReleasePage();

    // The first title frame: text centred above the strip, at the ramp's
    // first alpha.
    rig.show->HeadShow();
    QCOMPARE(window.commitAlpha(), rig.layout.alphaRamp[1]);
    const QRect ink = kivra::test::inkBounds(window.canvas(), 0);
    QVERIFY(!ink.isEmpty());
    const QPoint middle(kScreenWidth / 2, (kScreenHeight - 64) / 2);
    QVERIFY2((ink.center() - middle).manhattanLength() < 12,
             qPrintable(QString("%1,%2").arg(ink.center().x()).arg(ink.center().y())));
    QVERIFY(kivra::test::inkIn(window.canvas(), ink, 0) > 0);

    // Unloading releases the canvas; the next show loads it again.
    window.Unload();
    QVERIFY(!window.isVisible());
    QVERIFY(window.canvas().isNull());
    QCOMPARE(shared.playState, int(PageWindowUnloaded));
    window.clear();
    window.drawImage(solid(10, 10, kLogoColour), 0, 0); // nothing to draw on: ignored
    window.show();
    QCOMPARE(shared.playState, int(Running));
    QCOMPARE(window.canvas().size(), screen.size());
    QVERIFY(kivra::test::inkBounds(window.canvas(), 0).isEmpty());
}

QTEST_MAIN(TestSlideShow)
#include "tst_slide_show.moc"
