// Kivra as a desktop installs it: into a staging prefix with `cmake
// --install`, then run from there, its desktop entries validated, its file
// types resolved through shared-mime-info, and its thumbnailer given good
// and damaged files.
#include "TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Result of one child process. The defaults (exit code -1, empty output, 0 ms) are what run
// returns when the program does not finish normally, so any check that wants exit code 0 fails for
// a hang or a crash.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
    qint64 ms = 0;
};

// Starts program with args in env and waits up to 60 s. It returns the exit code, stdout and
// stderr decoded as UTF-8, and the milliseconds from just before the start to the end of the wait.
Run run(const QString& program, const QStringList& args,
        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    process.start(program, args);
    // waitForFinished is also false when the program could not be started at all, so a missing
    // binary ends in the same default Run as a timeout or a crash.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError()), clock.elapsed()};
}

// Fails the test when a tool of the desktop is missing (tools/setup.sh
// installs them all).
#define NEED(tool)                                                                                 \
    QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(),                                      \
             tool " is missing: tools/setup.sh installs it")

} // namespace

// Installs the build into a temporary prefix once, then drives the staged programs and the desktop
// tools against that tree. Every slot after initTestCase reads the files it left in work_.
class TestPackaging : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void theInstalledProgramsRun();
    void desktopEntriesValidate();
    void fileTypesResolve_data();
    void fileTypesResolve();
    void eachTypeOpensInItsProgram();
    void thumbnails();
    void thumbnailsOfDamagedFiles_data();
    void thumbnailsOfDamagedFiles();

private:
    // Maps a path relative to the install prefix, such as "bin/kivra-view", to its place in the
    // staging tree.
    QString staged(const QString& path) const { return prefix_.filePath(path); }
    // Receives cmake --install. Like work_, it is removed with the test object.
    QTemporaryDir prefix_;
    // Holds the project, the packages, the private XDG folders and the thumbnails the slots make.
    QTemporaryDir work_;
};

// The order is fixed: install, import the JSON fixture into cv.kvs, generate cv.kvp from it, then
// copy the package under a name without an ending. Any failure here stops the run before the slots
// that need these files.
void TestPackaging::initTestCase() {
    QVERIFY(prefix_.isValid() && work_.isValid());
    const Run installed =
        run(KIVRA_CMAKE, {"--install", KIVRA_BUILD_DIR, "--prefix", prefix_.path()});
    QVERIFY2(installed.exitCode == 0, qPrintable(installed.err));
    // A résumé made by the installed studio: imported, then generated.
    const Run imported =
        run(staged("bin/kivra-studio"),
            {"--import-json", KIVRA_SOURCE_DIR "/tests/studio/fixtures/short-resume.json",
             work_.filePath("cv.kvs")});
    QVERIFY2(imported.exitCode == 0, qPrintable(imported.err));
    const Run generated = run(staged("bin/kivra-studio"),
                              {"--generate", work_.filePath("cv.kvs"), work_.filePath("cv.kvp")});
    QVERIFY2(generated.exitCode == 0, qPrintable(generated.err));
    // Same bytes as cv.kvp but no .kvp suffix, so only its content can identify it as a package.
    QVERIFY(QFile::copy(work_.filePath("cv.kvp"), work_.filePath("cv-package")));
}

// Each of the five programs must be installed executable and have its manual page in section 1.
void TestPackaging::theInstalledProgramsRun() {
    for (const char* program :
         {"kivra-studio", "kivra-view", "kivra-player", "kivra-inspect", "kivra-thumbnail"})
        QVERIFY2(QFileInfo(staged(QString("bin/") + program)).isExecutable(), program);
    for (const char* page :
         {"kivra-studio", "kivra-view", "kivra-player", "kivra-inspect", "kivra-thumbnail"})
        QVERIFY(QFileInfo::exists(staged(QString("share/man/man1/%1.1").arg(page))));
    // trimmed drops the newline after the printed version line.
    QCOMPARE(run(staged("bin/kivra-view"), {"--version"}).out.trimmed(),
             QString("kivra-view 1.0.184"));

    // Installed, the studio finds its default background under share/kivra.
    const Run inspected = run(staged("bin/kivra-inspect"), {"--project", work_.filePath("cv.kvs")});
    QVERIFY2(
        inspected.out.contains(
            QString("\"backgroundPicture\": \"%1\"").arg(staged("share/kivra/Res/bakpic.jpg"))),
        qPrintable(inspected.out));
}

// An entry passes only with exit code 0 and nothing on stdout, so any message the validator prints
// fails it too.
void TestPackaging::desktopEntriesValidate() {
    NEED("desktop-file-validate");
    for (const char* entry : {"kivra-studio.desktop", "kivra-view.desktop"}) {
        const Run validated =
            run("desktop-file-validate", {staged(QString("share/applications/") + entry)});
        QVERIFY2(validated.exitCode == 0 && validated.out.isEmpty(), qPrintable(validated.out));
    }
    // Every icon the entries name is installed, at every size.
    for (const char* icon : {"kivra-studio", "kivra-view"}) {
        QVERIFY(QFileInfo::exists(
            staged(QString("share/icons/hicolor/scalable/apps/%1.svg").arg(icon))));
        // A missing PNG loads as a null image of size 0×0 and fails the comparison, the same as
        // one of the wrong size.
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            const QImage png(
                staged(QString("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(icon)));
            QCOMPARE(png.size(), QSize(size, size));
        }
    }
}

void TestPackaging::fileTypesResolve_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("type");
    QTest::newRow("a project") << "cv.kvs"
                               << "application/x-kivra-project";
    QTest::newRow("a package") << "cv.kvp"
                               << "application/x-kivra-package";
    // No ending here: xdg-mime has to match this file by its content.
    QTest::newRow("a package by its content") << "cv-package"
                                              << "application/x-kivra-package";
}

// Builds a private data folder holding only the staged kivra.xml, compiles it, and then queries
// the type with XDG_DATA_HOME pointed there.
void TestPackaging::fileTypesResolve() {
    QFETCH(QString, file);
    QFETCH(QString, type);
    NEED("xdg-mime");
    NEED("update-mime-database");
    // A private data folder holding only our types.
    const QString data = work_.filePath("xdg");
    QDir(data).mkpath("mime/packages");
    // The same folder serves all three rows, and QFile::copy does not overwrite, so the copy from
    // the previous row is removed first.
    QFile::remove(data + "/mime/packages/kivra.xml");
    QVERIFY(
        QFile::copy(staged("share/mime/packages/kivra.xml"), data + "/mime/packages/kivra.xml"));
    // Lookups use the compiled database, not the XML, so this must succeed before the query means
    // anything.
    QCOMPARE(run("update-mime-database", {data + "/mime"}).exitCode, 0);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", data);
    const Run queried = run("xdg-mime", {"query", "filetype", work_.filePath(file)}, env);
    QCOMPARE(queried.out.trimmed(), type);
}

// Copies both staged entries into a private applications folder, builds its MIME cache, and asks
// which entry is the default for each type. Setting both XDG_DATA_HOME and XDG_DATA_DIRS to that
// folder keeps entries installed elsewhere on the system from answering.
void TestPackaging::eachTypeOpensInItsProgram() {
    // What a double-click starts: the entry that claims the type.
    NEED("update-desktop-database");
    const QString data = work_.filePath("xdg-apps");
    QDir(data).mkpath("applications");
    for (const char* entry : {"kivra-studio.desktop", "kivra-view.desktop"})
        QVERIFY(QFile::copy(staged(QString("share/applications/") + entry),
                            data + "/applications/" + entry));
    QCOMPARE(run("update-desktop-database", {data + "/applications"}).exitCode, 0);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", data);
    env.insert("XDG_DATA_DIRS", data);
    const auto opener = [&](const char* type) {
        return run("xdg-mime", {"query", "default", type}, env).out.trimmed();
    };
    QCOMPARE(opener("application/x-kivra-project"), QString("kivra-studio.desktop"));
    QCOMPARE(opener("application/x-kivra-package"), QString("kivra-view.desktop"));
}

// Checks that the thumbnailer entry passes input, output and size, then runs the staged program
// the same way for the generated package and for the sample.
void TestPackaging::thumbnails() {
    const QString thumbnailer = staged("bin/kivra-thumbnail");
    // As the .thumbnailer entry runs it, for a package and a project.
    QVERIFY(kivra::test::readFile(staged("share/thumbnailers/kivra.thumbnailer"))
                .contains("Exec=kivra-thumbnail %i %o %s"));
    for (const QString& file : {work_.filePath("cv.kvp"), QString(KIVRA_SAMPLE)}) {
        // The file manager makes the output file and reads it back through
        // its own handle: the picture must go into that very file.
        const QString out = work_.filePath("thumb.png");
        QFile::remove(out);
        // The handle is opened before the run and read after it. A program that put a new file in
        // place under the same name would leave this handle on the old, empty file, and the load
        // would fail.
        QFile made(out);
        QVERIFY(made.open(QIODevice::ReadWrite));
        const Run thumbnailed = run(thumbnailer, {file, out, "128"});
        QVERIFY2(thumbnailed.exitCode == 0, qPrintable(thumbnailed.err));
        QImage thumbnail;
        QVERIFY(thumbnail.loadFromData(made.readAll(), "PNG"));
        // 128 limits the longer side; the shorter may be smaller to keep the aspect ratio.
        QCOMPARE(std::max(thumbnail.width(), thumbnail.height()), 128);
    }
}

// Adds one row for each .kvp and .kvs file found anywhere under the fuzz regressions folder, named
// by file name. Only the two names below should still give a picture. The README row adds a file
// that is not a Kivra file at all.
void TestPackaging::thumbnailsOfDamagedFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("readable"); // something in it still makes a picture
    const QString regressions = KIVRA_SOURCE_DIR "/tests/fuzz/regressions/";
    QDirIterator it(regressions, {"*.kvp", "*.kvs"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString name = QFileInfo(file).fileName();
        // A project of one text, and a package whose first page is sound.
        const bool readable = name == "one-text.kvs" || name == "broken-pictures.kvp";
        QTest::newRow(qPrintable(name)) << file << readable;
    }
    QTest::newRow("not a Kivra file") << QString(KIVRA_SOURCE_DIR "/README.md") << false;
}

// Every file must be handled within a second. A readable one exits 0 with a loadable picture. Any
// other exits 1 and leaves no output file.
void TestPackaging::thumbnailsOfDamagedFiles() {
    QFETCH(QString, file);
    QFETCH(bool, readable);
    const QString out = work_.filePath("damaged.png");
    // Clearing the previous row's picture is what lets the no-file check below mean something.
    QFile::remove(out);
    const Run made = run(staged("bin/kivra-thumbnail"), {file, out, "128"});
    // The time covers the whole process, its start-up included.
    QVERIFY2(made.ms < 1000, qPrintable(QString::number(made.ms)));
    if (readable) {
        QCOMPARE(made.exitCode, 0);
        QVERIFY(!QImage(out).isNull());
    } else {
        QCOMPARE(made.exitCode, 1);
        QVERIFY(!QFileInfo::exists(out));
    }
}

QTEST_GUILESS_MAIN(TestPackaging)
#include "tst_packaging.moc"
