#include "PlainPackage.h"
#include "TestFiles.h"
#include "package/PackageWriter.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#include <cstdlib>
#include <optional>

using namespace kivra;

// Runs the viewer as a user would, on the offscreen platform, with its
// temporary folders below a folder of the test's own.
class TestViewer : public QObject {
    Q_OBJECT

private slots:
    void init();
    void version();
    void unreadablePackages_data();
    void unreadablePackages();
    void quotedPathWithSpaces_data();
    void quotedPathWithSpaces();
    void menuWindowEndsOnSignal();
    void endsCleanlyInEveryScene_data();
    void endsCleanlyInEveryScene();
    void signalsAtAnyMomentLeaveNoFolder();
    void noScreenIsAClearMessage();
    void endingDuringAHugeExtractionIsQuick();

private:
    QProcessEnvironment environment() const;
    QStringList tempFolders() const {
        // Only the viewer's own: Qt may put a runtime folder there too.
        return QDir(dir_->filePath("tmp")).entryList({"kivra-*"}, QDir::Dirs);
    }
    std::optional<QTemporaryDir> dir_;
};

void TestViewer::init() {
    dir_.emplace();
    QVERIFY(dir_->isValid());
    QDir(dir_->path()).mkpath("tmp");
}

QProcessEnvironment TestViewer::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TMPDIR", dir_->filePath("tmp"));
    return env;
}

void TestViewer::version() {
    QProcess viewer;
    viewer.start(KIVRA_VIEW, {"--version"});
    QVERIFY(viewer.waitForFinished(10000));
    QCOMPARE(viewer.readAllStandardOutput().trimmed(), QByteArray("kivra-view 1.0.184"));
}

void TestViewer::unreadablePackages_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("length"); // -1: no file
    QTest::newRow("missing file") << "none.kvp" << -1;
    QTest::newRow("folder that does not exist") << "no/such/folder/cv.kvp" << -1;
    QTest::newRow("truncated") << "short.kvp" << 1200;
}

void TestViewer::unreadablePackages() {
    QFETCH(QString, name);
    QFETCH(int, length);
    if (length >= 0)
        QVERIFY(test::writeFile(dir_->filePath(name), QByteArray(length, 'x')));

    QProcess viewer;
    viewer.setProcessEnvironment(environment());
    viewer.start(KIVRA_VIEW, {dir_->filePath(name)});
    QVERIFY(viewer.waitForFinished(20000));
    QCOMPARE(viewer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(viewer.exitCode(), 1);
    QVERIFY(viewer.readAllStandardError().contains("Open KVP Error: Reading file failed! "));
    QVERIFY(tempFolders().isEmpty());
}

void TestViewer::quotedPathWithSpaces_data() {
    QTest::addColumn<bool>("quoted");
    QTest::addColumn<int>("signal");
    QTest::newRow("in quotes, SIGTERM") << true << int(SIGTERM);
    QTest::newRow("without quotes, SIGINT") << false << int(SIGINT);
}

void TestViewer::quotedPathWithSpaces() {
    QFETCH(bool, quoted);
    QFETCH(int, signal);
    QDir(dir_->path()).mkpath("My Documents");
    const QString path = dir_->filePath("My Documents/My CV.kvp");
    package::PackageHeader header;
    header.settings.pageWidth = 800;
    header.settings.pageHeight = 600;
    auto writer = package::PackageWriter::create(path.toStdString(), header);
    QVERIFY(writer
                ->addBytes(package::kMusicEntry, package::MusicEntry,
                           std::vector<std::uint8_t>(1000, 1))
                .ok());
    QVERIFY(writer->commit().ok());

    // Quoted as one argument, or split at the spaces as a shell would.
    const QStringList args = quoted ? QStringList{'"' + path + '"'} : path.split(' ');
    QProcess viewer;
    viewer.setProcessEnvironment(environment());
    viewer.start(KIVRA_VIEW, args);
    QVERIFY(viewer.waitForStarted());

    // The package opened: its working folder appears, with the music in it.
    QElapsedTimer timer;
    timer.start();
    while (tempFolders().isEmpty() && timer.elapsed() < 10000)
        QTest::qWait(50);
    QCOMPARE(tempFolders().size(), 1);
    const QString folder = dir_->filePath("tmp/" + tempFolders().first());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder + "/hired.wav"), 5000); // written last
    QVERIFY(QFile::exists(folder + "/bakmusic.mp3"));
    QVERIFY(QFile::exists(folder + "/select.wav"));

    // Asked to end, it ends cleanly and takes its folder with it.
    ::kill(pid_t(viewer.processId()), signal);
    QVERIFY(viewer.waitForFinished(10000));
    QCOMPARE(viewer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(viewer.exitCode(), 0);
    QVERIFY(tempFolders().isEmpty());
}

void TestViewer::menuWindowEndsOnSignal() {
    // Without a package the menu window shows, and waits; a signal ends it.
    QProcess viewer;
    QProcessEnvironment env = environment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    viewer.setProcessEnvironment(env);
    viewer.start(KIVRA_VIEW, {});
    QVERIFY(viewer.waitForStarted());
    QTest::qWait(500);
    QCOMPARE(viewer.state(), QProcess::Running);
    ::kill(pid_t(viewer.processId()), SIGTERM);
    QVERIFY(viewer.waitForFinished(10000));
    QCOMPARE(viewer.exitCode(), 0);
    QVERIFY(tempFolders().isEmpty());
}

void TestViewer::endsCleanlyInEveryScene_data() {
    QTest::addColumn<QPoint>("click"); // on a 1280 x 800 screen; none: stay at the dock
    QTest::newRow("at the dock") << QPoint();
    QTest::newRow("in a page view") << QPoint(890, 404);    // icon 1, right of the photo
    QTest::newRow("in the slide show") << QPoint(817, 222); // icon 8, upper right
}

void TestViewer::endsCleanlyInEveryScene() {
    // Real windows and a real pointer: only on an X display with xdotool
    // (ctest runs this test a second time under tools/run-under-x.sh).
    if (qgetenv("QT_QPA_PLATFORM") != "xcb" || QStandardPaths::findExecutable("xdotool").isEmpty())
        QSKIP("needs an X display and xdotool");
    QFETCH(QPoint, click);

    const QString path = dir_->filePath("cv.kvp");
    QVERIFY(test::writePlainPackage(path));

    QProcess viewer;
    QProcessEnvironment env = environment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    viewer.setProcessEnvironment(env);
    viewer.start(KIVRA_VIEW, {path});
    QVERIFY(viewer.waitForStarted());
    QTest::qWait(2500); // the dock is up after 0.5 s and its fly-out
    if (!click.isNull()) {
        auto xdotool = [](const QStringList& args) {
            QProcess::execute("xdotool", args);
        };
        xdotool({"mousemove", QString::number(click.x()), QString::number(click.y())});
        QTest::qWait(300);
        xdotool({"mousemove", QString::number(click.x() + 1), QString::number(click.y() + 1)});
        QTest::qWait(400);
        xdotool({"click", "1"});
        QTest::qWait(1500);
    }
    QCOMPARE(viewer.state(), QProcess::Running);
    QCOMPARE(tempFolders().size(), 1);

    ::kill(pid_t(viewer.processId()), SIGTERM);
    QVERIFY(viewer.waitForFinished(10000));
    QCOMPARE(viewer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(viewer.exitCode(), 0);
    QVERIFY(tempFolders().isEmpty());
}

void TestViewer::signalsAtAnyMomentLeaveNoFolder() {
    // The signals a session, a terminal or a user sends, at random moments
    // from start-up on, also twice in quick succession: the viewer's working
    // folder never stays behind. KIVRA_SIGNAL_TRIES sets how many tries.
    const QString path = dir_->filePath("cv.kvp");
    package::PackageHeader header;
    header.settings.pageWidth = 800;
    header.settings.pageHeight = 600;
    header.settings.runSlideShow = 0;
    auto writer = package::PackageWriter::create(path.toStdString(), header);
    QVERIFY(writer
                ->addBytes(package::kMusicEntry, package::MusicEntry,
                           std::vector<std::uint8_t>(200000, 1))
                .ok());
    QVERIFY(writer->commit().ok());

    struct Ending {
        int first;
        int second; // 0: none
    };
    const Ending endings[] = {{SIGTERM, 0},      {SIGINT, 0},        {SIGHUP, 0},
                              {SIGUSR1, 0},      {SIGTERM, SIGTERM}, {SIGHUP, SIGTERM},
                              {SIGPIPE, SIGTERM}};
    const int tries = qEnvironmentVariableIntValue("KIVRA_SIGNAL_TRIES") > 0
                          ? qEnvironmentVariableIntValue("KIVRA_SIGNAL_TRIES")
                          : 14;
    std::srand(unsigned(QDateTime::currentMSecsSinceEpoch()));
    for (int run = 0; run < tries; ++run) {
        const Ending ending = endings[run % std::size(endings)];
        QProcess viewer;
        viewer.setProcessEnvironment(environment());
        viewer.start(KIVRA_VIEW, {path});
        QVERIFY(viewer.waitForStarted());
        QThread::usleep(std::rand() % 1200000);
        ::kill(pid_t(viewer.processId()), ending.first);
        if (ending.second != 0) {
            QThread::usleep(ending.first == SIGPIPE ? 100000 : 5000);
            ::kill(pid_t(viewer.processId()), ending.second);
        }
        QVERIFY(viewer.waitForFinished(10000));
        QVERIFY2(tempFolders().isEmpty(), qPrintable(QString("try %1: signal %2 then %3 left %4")
                                                         .arg(run)
                                                         .arg(ending.first)
                                                         .arg(ending.second)
                                                         .arg(tempFolders().join(' '))));
    }
}

void TestViewer::endingDuringAHugeExtractionIsQuick() {
    // Music of almost 2 GB (a sparse file: no disk is used) takes seconds to
    // copy; a signal ends the viewer at once, with nothing left behind.
    const QString path = dir_->filePath("huge.kvp");
    package::PackageHeader header;
    header.settings.pageWidth = 800;
    header.settings.pageHeight = 600;
    const std::int32_t size = 1900 * 1024 * 1024;
    header.directory.entries[package::kMusicEntry] = {package::MusicEntry, 1817, size};
    const auto encoded = package::encode(header);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(reinterpret_cast<const char*>(encoded.data()), qint64(encoded.size())),
             qint64(encoded.size()));
    QVERIFY(file.resize(qint64(encoded.size()) + size));
    file.close();

    QProcess viewer;
    viewer.setProcessEnvironment(environment());
    viewer.start(KIVRA_VIEW, {path});
    QVERIFY(viewer.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(!tempFolders().isEmpty(), 5000); // copying now
    QThread::msleep(200);
    QElapsedTimer ended;
    ended.start();
    ::kill(pid_t(viewer.processId()), SIGTERM);
    // Tens of milliseconds when the copy stops; the whole copy takes seconds.
    QVERIFY(viewer.waitForFinished(3000));
    qInfo("ended %lld ms after the signal", ended.elapsed());
    QVERIFY(tempFolders().isEmpty());
}

void TestViewer::noScreenIsAClearMessage() {
    // A session without any screen (the offscreen platform told to have
    // none): a message and exit 1, not a crash.
    const QString config = dir_->filePath("no-screen.json");
    QVERIFY(test::writeFile(config, R"({"screens": []})"));
    const QString path = dir_->filePath("cv.kvp");
    package::PackageHeader header;
    header.settings.pageWidth = 800;
    header.settings.pageHeight = 600;
    auto writer = package::PackageWriter::create(path.toStdString(), header);
    QVERIFY(writer->commit().ok());

    QProcess viewer;
    QProcessEnvironment env = environment();
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
    viewer.setProcessEnvironment(env);
    viewer.start(KIVRA_VIEW, {path});
    QVERIFY(viewer.waitForFinished(20000));
    QCOMPARE(viewer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(viewer.exitCode(), 1);
    QVERIFY(viewer.readAllStandardError().contains("There is no screen to show"));
    QVERIFY(tempFolders().isEmpty());
}

QTEST_GUILESS_MAIN(TestViewer)
#include "tst_viewer.moc"
