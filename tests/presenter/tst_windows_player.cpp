#include "package/PackageReader.h"
#include "presenter/core/ViewerLayout.h"
#include "studio/core/ProjectFile.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <optional>

using namespace kivra;

// The Windows player under Wine, beside the Linux player, on a virtual X
// display with a compositor: a self-running résumé made from the sample
// shows the backdrop and the dock, a click on an icon shows its page, the
// strip's forward button the next one, its close button brings the dock
// back, and the window's close button ends it with exit code 0 and no
// working folder left. Each scene is grabbed (kept beside the test as
// windows-player-*.png) and compared with the Linux player's at points
// where both draw the same pictures.
class TestWindowsPlayer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void presentsAsTheLinuxPlayerDoes();

private:
    struct Run {
        QImage dock;
        QImage page;
        QImage nextPage; // the strip's forward button pressed
        QImage dockAgain;
    };
    enum class System { Linux, Windows };

    std::optional<Run> present(System system);
    QString path(const QString& name) const { return dir_->filePath(name); }
    QString winePrefix() const { return QStringLiteral(KIVRA_WINE_PREFIX); }
    QStringList workingFolders(System system) const;

    std::optional<QTemporaryDir> dir_;
    presenter::ViewerLayout layout_;
};

namespace {

QImage grabScreen() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

bool run(const QString& program, const QStringList& arguments,
         const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    return process.waitForFinished(180000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// A pointer move onto (x, y), then a click there.
void clickAt(int x, int y) {
    run("xdotool", {"mousemove", QString::number(x - 1), QString::number(y)});
    QTest::qWait(100);
    run("xdotool", {"mousemove", QString::number(x), QString::number(y)});
    QTest::qWait(400);
    run("xdotool", {"click", "1"});
}

// The screen once it has stayed the same for 800 ms (longer than the
// viewer's pause before the dock flies out) and differs from `before`.
QImage settledScreen(const QImage& before, int timeoutMs) {
    constexpr int kPollMs = 100;
    constexpr int kSteadyPolls = 8;
    QImage last;
    int steady = 0;
    (void)QTest::qWaitFor(
        [&] {
            QTest::qWait(kPollMs);
            const QImage now = grabScreen();
            steady = now == last && now != before ? steady + 1 : 0;
            last = now;
            return steady >= kSteadyPolls;
        },
        timeoutMs);
    return steady >= kSteadyPolls ? last : QImage();
}

int channelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

void TestWindowsPlayer::initTestCase() {
    if (QStringLiteral(KIVRA_WINDOWS_PLAYER_IMAGE).isEmpty() ||
        QStringLiteral(KIVRA_WINE).isEmpty())
        QSKIP("This build has no Windows player, or there is no Wine");
    dir_.emplace();
    QVERIFY(dir_->isValid());
    QDir(dir_->path()).mkpath("tmp");

    // The sample, starting at the dock.
    studio::Document doc;
    QVERIFY(studio::LoadProject(doc, KIVRA_SAMPLE).ok());
    doc.settings.runSlideShow = 0;
    QVERIFY(studio::SaveProject(doc, path("sample.kvs")).ok());
    QVERIFY(run(KIVRA_STUDIO, {"--selfrun", path("sample.kvs"), path("linux.exe")}));
    QVERIFY(run(KIVRA_STUDIO, {"--selfrun", "--windows", path("sample.kvs"), path("windows.exe")}));

    auto reader =
        package::PackageReader::open(path("windows.exe").toStdString(), package::PlayerImageSize);
    QVERIFY2(reader.ok(), reader.error().c_str());
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const package::ShowSettings& s = reader->header().settings;
    layout_ = presenter::computeLayout(screen.width(), screen.height(), s.pageWidth, s.pageHeight);

    // Without a window manager Wine waits up to two seconds for one at
    // each window it hides, unless it is told there is none.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("WINEPREFIX", winePrefix());
    env.insert("WINEDEBUG", "-all");
    QVERIFY(run(
        KIVRA_WINE,
        {"reg", "add", R"(HKCU\Software\Wine\X11 Driver)", "/v", "Managed", "/d", "N", "/f"}, env));
}

QStringList TestWindowsPlayer::workingFolders(System system) const {
    QStringList found;
    const QString root = system == System::Linux ? path("tmp") : winePrefix() + "/drive_c/users";
    QDirIterator it(root, {"kivra-*"}, QDir::Dirs, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

std::optional<TestWindowsPlayer::Run> TestWindowsPlayer::present(System system) {
    // The pointer where it selects nothing.
    run("xdotool", {"mousemove", "0", QString::number(layout_.height / 2)});
    const QImage empty = grabScreen();
    // Left by some earlier run that was killed, not by this one.
    const QStringList foldersBefore = workingFolders(system);
    QProcess player;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", path("tmp"));
    env.insert("WINEPREFIX", winePrefix());
    env.insert("WINEDEBUG", "-all");
    player.setProcessEnvironment(env);
    if (system == System::Linux)
        player.start(path("linux.exe"), {});
    else
        player.start(KIVRA_WINE, {path("windows.exe")});
    if (!player.waitForStarted())
        return std::nullopt;

    Run shown;
    // Wine may take a while to start.
    shown.dock = settledScreen(empty, 60000);
    const presenter::DockItem& icon = layout_.dock[1];
    clickAt(icon.left + icon.size / 2, icon.top + icon.size / 2);
    shown.page = settledScreen(shown.dock, 10000);
    const presenter::ScreenPoint forward = layout_.stripPlaces[2];
    clickAt(forward.x + 24, forward.y + 24);
    shown.nextPage = settledScreen(shown.page, 10000);
    const presenter::ScreenPoint close = layout_.stripPlaces[3];
    clickAt(close.x + 24, close.y + 24);
    shown.dockAgain = settledScreen(shown.nextPage, 10000);
    clickAt(layout_.width - 20, 18);

    const bool ended = player.waitForFinished(20000);
    if (!ended)
        player.kill();
    const QString name = system == System::Linux ? "linux" : "windows";
    shown.dock.save(QString("windows-player-%1-dock.png").arg(name));
    shown.page.save(QString("windows-player-%1-page.png").arg(name));
    shown.nextPage.save(QString("windows-player-%1-next-page.png").arg(name));
    shown.dockAgain.save(QString("windows-player-%1-dock-again.png").arg(name));
    [&] {
        QVERIFY2(ended, "the player did not end at its close button");
        QCOMPARE(player.exitStatus(), QProcess::NormalExit);
        QCOMPARE(player.exitCode(), 0);
        QCOMPARE(workingFolders(system), foldersBefore);
    }();
    if (QTest::currentTestFailed())
        return std::nullopt;
    return shown;
}

void TestWindowsPlayer::presentsAsTheLinuxPlayerDoes() {
    const auto linux = present(System::Linux);
    QVERIFY(linux);
    const auto windows = present(System::Windows);
    QVERIFY(windows);

    QVERIFY(!windows->dock.isNull() && !windows->page.isNull() && !windows->nextPage.isNull() &&
            !windows->dockAgain.isNull());
    QCOMPARE(windows->dockAgain, windows->dock);

    // Pictures both draw the same; text is left out, its fonts may differ.
    const auto centreOf = [](int left, int top, int size) {
        return QPoint(left + size / 2, top + size / 2);
    };
    // The backdrop, the window buttons, the photo and each icon; sharp
    // edges inside the icons are left out, where scaling differs most.
    QList<QPoint> dockPoints{{60, 60},
                             {layout_.width - 60, layout_.height - 60},
                             {layout_.width / 4, layout_.height / 2},
                             {layout_.width - 52, 18},
                             {layout_.width - 20, 18}};
    for (int i = 0; i <= 8; ++i) {
        const presenter::DockItem& item = layout_.dock[std::size_t(i)];
        dockPoints << centreOf(item.left, item.top, item.size);
    }
    const QPoint pageCentre(layout_.width / 2, (layout_.pageTop + layout_.height - 64) / 2);
    QList<QPoint> pagePoints{
        pageCentre, {layout_.pageLeft + 20, layout_.pageTop + 20}, {10, layout_.height - 32}};
    for (int k = 1; k <= 3; ++k)
        pagePoints << QPoint(layout_.stripPlaces[std::size_t(k)].x + 24,
                             layout_.stripPlaces[std::size_t(k)].y + 24);

    // Scaled by GDI+ rather than Qt, pictures differ by a few levels at most.
    constexpr int kTolerance = 24;
    for (const auto& [points, a, b, scene] :
         {std::tuple{dockPoints, linux->dock, windows->dock, "dock"},
          std::tuple{pagePoints, linux->page, windows->page, "page"},
          std::tuple{pagePoints, linux->nextPage, windows->nextPage, "next page"}}) {
        for (const QPoint& p : points) {
            const int distance = channelDistance(a.pixel(p), b.pixel(p));
            QVERIFY2(distance <= kTolerance, qPrintable(QString("%1 at %2,%3: Linux %4, Windows %5")
                                                            .arg(scene)
                                                            .arg(p.x())
                                                            .arg(p.y())
                                                            .arg(a.pixel(p), 8, 16)
                                                            .arg(b.pixel(p), 8, 16)));
        }
    }
}

QTEST_MAIN(TestWindowsPlayer)
#include "tst_windows_player.moc"
