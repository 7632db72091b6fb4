/*
 * Runs the built studio as a child process to write self-running résumés, then starts those files
 * as players and watches what they do. Each test gets a fresh temporary directory from init(),
 * holding a tmp folder. environment() hands that folder to the player through TMPDIR, so the
 * player's kivra-* working folders appear there and tempFolders() can confirm they are made and
 * later removed. A self-running file is expected to be the player image byte for byte, followed by
 * a package that PackageReader can open at that offset.
 */
#include "NewDocument.h"
#include "TestFiles.h"
#include "package/PackageReader.h"
#include "studio/core/ProjectFile.h"
#include "studio/core/TextFields.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <optional>

using namespace kivra;

// Self-running résumés end to end: the studio writes them, the player
// presents the package behind its own program file.
class TestPlayer : public QObject {
    Q_OBJECT

private slots:
    void init();
    void everySelfRunningFileStartsWithThePlayer();
    void forWindowsOnlyThePlayerDiffers();
    void windowsGoesOnlyWithSelfrun();
    void copiedUnderAnotherNameStillPresents();
    void barePlayerWarnsAndEnds();
    void withoutADesktopItSaysWhatItNeeds();

private:
    QString path(const QString& name) const { return dir_->filePath(name); }
    QStringList tempFolders() const { return QDir(path("tmp")).entryList({"kivra-*"}, QDir::Dirs); }
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TMPDIR", path("tmp"));
        return env;
    }
    int runStudio(const QStringList& arguments) {
        QProcess studio;
        studio.start(KIVRA_STUDIO, arguments);
        // Any exit code, including a failure, is returned as is. -1 means the studio did not
        // finish within 60 seconds.
        return studio.waitForFinished(60000) ? studio.exitCode() : -1;
    }
    bool selfRun(const QString& project, const QString& out) {
        return runStudio({"--selfrun", project, out}) == 0;
    }
    QString project(const QString& name, bool withMusic);
    std::optional<QTemporaryDir> dir_;
};

void TestPlayer::init() {
    dir_.emplace();
    QVERIFY(dir_->isValid());
    QDir(dir_->path()).mkpath("tmp");
}

// Returns an empty path if saving fails. selfRun() then hands the studio an empty project path,
// which should make the test fail.
QString TestPlayer::project(const QString& name, bool withMusic) {
    studio::Document doc = test::newDocument();
    doc.settings.runSlideShow = 0;
    studio::setFieldText(doc.personal.firstName, name);
    if (withMusic) {
        // Four thousand 'm' bytes stand in for the music, so the players' tests can recognise them
        // once they are extracted.
        test::writeFile(path("theme.mp3"), QByteArray(4000, 'm'));
        studio::setFieldText(doc.settings.musicFile, path("theme.mp3"));
    }
    const QString file = path(name + ".kvs");
    return studio::SaveProject(doc, file).ok() ? file : QString();
}

void TestPlayer::everySelfRunningFileStartsWithThePlayer() {
    // "ada" has no extension but "ada.exe" is read below, so the studio is expected to add .exe
    // when it is missing.
    QVERIFY(selfRun(project("Ada", false), path("ada")));
    QVERIFY(selfRun(project("Grace", true), path("grace.exe")));

    const QByteArray player = test::readFile(KIVRA_PLAYER_IMAGE);
    QCOMPARE(player.size(), 524288);
    for (const char* name : {"ada.exe", "grace.exe"}) {
        const QString file = path(name);
        // The first 524288 bytes of each output must equal the player image exactly. The package
        // starts straight after them.
        QCOMPARE(test::readFile(file).left(524288), player);
        QVERIFY(QFileInfo(file).permissions() & QFile::ExeOwner);
        auto reader = package::PackageReader::open(file.toStdString(), package::PlayerImageSize);
        QVERIFY2(reader.ok(), reader.error().c_str());
        // Entries in use must lie at or beyond PlayerImageSize + 1817. Unused slots (NoEntry) may
        // hold any position.
        for (const package::PackageEntry& e : reader->header().directory.entries)
            QVERIFY(e.kind == package::NoEntry || e.position >= package::PlayerImageSize + 1817);
        for (int k = 1; k <= 8; ++k)
            QVERIFY(reader->hasEntry(package::pageEntry(k)));
    }
}

void TestPlayer::forWindowsOnlyThePlayerDiffers() {
    const QString ada = project("Ada", true);
    QVERIFY(selfRun(ada, path("linux.exe")));
    const int windows = runStudio({"--selfrun", "--windows", ada, path("windows.exe")});
    const QByteArray image = test::readFile(KIVRA_WINDOWS_PLAYER_IMAGE);
    // An empty KIVRA_WINDOWS_PLAYER_IMAGE means no Windows image was built. The studio must then
    // exit with 1 and leave no file.
    if (QStringLiteral(KIVRA_WINDOWS_PLAYER_IMAGE).isEmpty()) {
        // Built without the cross compiler: refused, nothing written.
        QCOMPARE(windows, 1);
        QVERIFY(!QFile::exists(path("windows.exe")));
        return;
    }
    QCOMPARE(windows, 0);
    QCOMPARE(image.size(), 524288);
    QVERIFY(image.startsWith("MZ"));
    const QByteArray linuxFile = test::readFile(path("linux.exe"));
    const QByteArray windowsFile = test::readFile(path("windows.exe"));
    QCOMPARE(windowsFile.left(524288), image);
    // Past the image the two outputs must be identical, so the package itself does not depend on
    // the target.
    QCOMPARE(windowsFile.mid(524288), linuxFile.mid(524288));
}

void TestPlayer::windowsGoesOnlyWithSelfrun() {
    // --windows together with --generate is refused with exit code 2, before any output is
    // written.
    QCOMPARE(runStudio({"--generate", "--windows", project("Ada", false), path("cv.kvp")}), 2);
    QVERIFY(!QFile::exists(path("cv.kvp")));
}

void TestPlayer::copiedUnderAnotherNameStillPresents() {
    QVERIFY(selfRun(project("Ada", true), path("cv.exe")));
    QDir(dir_->path()).mkpath("elsewhere");
    const QString copy = path("elsewhere/Résumé of Ada");
    QVERIFY(QFile::copy(path("cv.exe"), copy));

    QProcess player;
    player.setProcessEnvironment(environment());
    // The extra arguments check that the player presents its own package, not a file named on the
    // command line.
    player.start(copy, {"--ignored", path("other.kvp")}); // the player reads no arguments
    QVERIFY(player.waitForStarted());
    QElapsedTimer timer;
    timer.start();
    // Polls for up to 10 seconds until the player has made its working folder.
    while (tempFolders().isEmpty() && timer.elapsed() < 10000)
        QTest::qWait(50);
    QCOMPARE(tempFolders().size(), 1);
    // It read its own package: the music came out of it.
    const QString folder = path("tmp/" + tempFolders().first());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder + "/hired.wav"), 5000);
    // The music in the working folder must be the 4000 bytes the project was saved with, which
    // shows the player read the package behind itself.
    QCOMPARE(test::readFile(folder + "/bakmusic.mp3"), QByteArray(4000, 'm'));

    ::kill(pid_t(player.processId()), SIGTERM);
    // After SIGTERM the player must exit with 0 and remove its working folder.
    QVERIFY(player.waitForFinished(10000));
    QCOMPARE(player.exitCode(), 0);
    QVERIFY(tempFolders().isEmpty());
}

void TestPlayer::barePlayerWarnsAndEnds() {
    // The player with nothing behind it: no package to read.
    QVERIFY(QFile::copy(KIVRA_PLAYER_IMAGE, path("bare")));
    // Sets the owner-executable bit explicitly so the copied image can be started.
    QFile::setPermissions(path("bare"), QFile::permissions(path("bare")) | QFile::ExeOwner);
    QProcess player;
    player.setProcessEnvironment(environment());
    player.start(path("bare"), {});
    QVERIFY(player.waitForFinished(20000));
    QCOMPARE(player.exitCode(), 1);
    QVERIFY(player.readAllStandardError().contains("Open KVP Error: Reading file failed! "));
    QVERIFY(tempFolders().isEmpty());
}

void TestPlayer::withoutADesktopItSaysWhatItNeeds() {
    // Started in a terminal with no display: one line, naming the packages.
    QVERIFY(selfRun(project("Ada", false), path("cv.exe")));
    QProcessEnvironment env = environment();
    // With no platform override and no X11 or Wayland display, the player cannot open a window.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(name);
    QProcess player;
    player.setProcessEnvironment(env);
    player.start(path("cv.exe"), {});
    QVERIFY(player.waitForFinished(10000));
    QCOMPARE(player.exitCode(), 1);
    const QByteArray said = player.readAllStandardError();
    // Exactly one line on standard error, naming each package listed below.
    QCOMPARE(said.count('\n'), 1);
    for (const char* package : {"libqt6widgets6", "libqt6multimedia6", "gstreamer1.0-plugins-good"})
        QVERIFY2(said.contains(package), said.constData());
    QVERIFY(tempFolders().isEmpty());
}

QTEST_GUILESS_MAIN(TestPlayer)
#include "tst_player.moc"
