/*
 * Runs the studio executable as a child process in its command-line modes and checks exit codes,
 * standard error and the files left on disk. Each test builds a project with the shared document
 * helpers and saves it into one temporary folder that every test shares. It then calls the
 * executable through runStudio, or through its own QProcess when it needs signals or resource
 * limits. Results are read back with the package reader or parsed from the inspector program's
 * JSON output. Names such as cv.kvs are reused between tests, so a later test may find a file an
 * earlier one wrote.
 */
#include "NewDocument.h"
#include "TestFiles.h"
#include "package/PackageReader.h"
#include "studio/core/ProjectFile.h"
#include "studio/core/TextFields.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>

using namespace kivra;
using namespace kivra::test;

namespace {

// Outcome of one studio run. exitCode stays -1 and err stays empty when the process timed out or
// did not exit normally, so any check against 0 or 1 then fails.
struct Run {
    int exitCode = -1;
    QByteArray err;
};

// Starts the studio without display variables and waits up to 30 seconds. A crash or timeout
// yields the default Run rather than a partial result.
Run runStudio(const QStringList& args) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM"); // --generate must manage without a display
    env.remove("DISPLAY");
    process.setProcessEnvironment(env);
    process.start(KIVRA_STUDIO, args);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardError()};
}

} // namespace

// Its slots run in declaration order against a single temporary folder that lives for the whole
// class.
class TestStudioCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }
    void versionAndHelp();
    void generatesAPackage();
    void reportsMissingFiles();
    void failures_data();
    void failures();
    void aSizeLimitIsAnErrorWithItsCause();
    void killedGenerationsLeaveNothing();
    void printedPathsAreEscaped();
    void tooLargeIsRefusedBeforeCopying();
    void writesAPdf();
    void importsAJsonResumeAllTheWayToAPackage();

private:
    // Absolute path of a name inside the shared temporary folder. Every file a test writes goes
    // through it, so removing the folder clears them all.
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

// Starts the same QProcess twice. The second start relies on the first run having already
// finished.
void TestStudioCli::versionAndHelp() {
    QProcess process;
    process.start(KIVRA_STUDIO, {"--version"});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(process.readAllStandardOutput().trimmed(), QByteArray("kivra-studio 1.0.184"));
    process.start(KIVRA_STUDIO, {"--help"});
    QVERIFY(process.waitForFinished(10000));
    QVERIFY(process.readAllStandardOutput().contains("--generate"));
}

void TestStudioCli::generatesAPackage() {
    studio::Document doc = newDocument();
    studio::createObject(doc, studio::TextObject, 2);
    studio::setFieldText(doc.texts[1].text, "Hello");
    QVERIFY(studio::SaveProject(doc, path("cv.kvs")).ok());
    // An existing file at the target shows that generation replaces it rather than refusing.
    QVERIFY(writeFile(path("cv.kvp"), "an older package"));

    const Run run = runStudio({"--generate", path("cv.kvs"), path("cv.kvp")});
    QCOMPARE(run.exitCode, 0);
    auto reader = package::PackageReader::open(path("cv.kvp").toStdString());
    QVERIFY2(reader.ok(), reader.error().c_str());
    // Only one text on page 2 was added, yet all eight page entries must exist in the package.
    for (int k = 1; k <= 8; ++k)
        QVERIFY(reader->hasEntry(package::pageEntry(k)));
    // The first name comes from the defaults newDocument fills in, read back through the package
    // header.
    QCOMPARE(reader->header().personal.firstName.text(), std::string("Ostrelin"));
}

void TestStudioCli::reportsMissingFiles() {
    studio::Document doc = newDocument();
    studio::setFieldText(doc.settings.musicFile, path("gone.mp3"));
    QVERIFY(studio::SaveProject(doc, path("music.kvs")).ok());
    // The output is named without an extension. The later check for music.kvp shows the studio
    // appends it.
    const Run run = runStudio({"--generate", path("music.kvs"), path("music")});
    QCOMPARE(run.exitCode, 0); // the package is written, without music
    QVERIFY2(run.err.contains(("Error: Can't find the file: " + path("gone.mp3")).toUtf8()),
             run.err.constData());
    // The summary counts the skipped music as one entry left empty.
    QVERIFY2(run.err.contains("1 entry was left empty"), run.err.constData());
    QVERIFY(QFile::exists(path("music.kvp")));
}

// Each row pairs an argument list with text expected on standard error. failures() turns names
// without leading dashes into absolute paths.
void TestStudioCli::failures_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing project")
        << QStringList{"--generate", "none.kvs", "out.kvp"} << "no such file";
    QTest::newRow("target folder missing")
        << QStringList{"--generate", "cv.kvs", "no/such/folder/out.kvp"}
        << "No such file or directory";
    // failures() creates folder.kvp as a directory before each row runs.
    QTest::newRow("target is a folder")
        << QStringList{"--generate", "cv.kvs", "folder.kvp"} << "is not a regular file";
    // Only the project is given, so the usage message naming both operands is expected.
    QTest::newRow("no target") << QStringList{"--generate", "cv.kvs"} << "PROJECT and OUT";
}

void TestStudioCli::failures() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    // mkpath also reports success for an existing folder, so each row may call it again.
    QDir(dir_.path()).mkpath("folder.kvp");
    // Created once and kept for later rows and for later tests that use the same name.
    if (!QFile::exists(path("cv.kvs"))) {
        studio::Document doc = newDocument();
        QVERIFY(studio::SaveProject(doc, path("cv.kvs")).ok());
    }
    // Options keep their form. Every other argument becomes a path in the temporary folder, e.g.
    // no/such/folder/out.kvp placed under it.
    for (QString& arg : args)
        if (!arg.startsWith("--"))
            arg = path(arg);
    const Run run = runStudio(args);
    QVERIFY(run.exitCode != 0);
    QVERIFY2(run.err.contains(message.toUtf8()), run.err.constData());
    // No row may leave an out.kvp behind, not even a partial one.
    QVERIFY(!QFile::exists(path("out.kvp")));
}

void TestStudioCli::aSizeLimitIsAnErrorWithItsCause() {
    // Under a file-size limit the write fails: the old package stays, and the
    // message says why instead of the process dying of SIGXFSZ.
    studio::Document doc = newDocument();
    QVERIFY(studio::SaveProject(doc, path("limit.kvs")).ok());
    QVERIFY(writeFile(path("limit.kvp"), "old"));
    QProcess process;
    // The modifier runs in the child before the studio starts, so only the studio runs under the
    // 64 KiB file-size limit, not the test itself.
    process.setChildProcessModifier([] {
        const rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    process.start(KIVRA_STUDIO, {"--generate", path("limit.kvs"), path("limit.kvp")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    const QByteArray err = process.readAllStandardError();
    QVERIFY2(err.contains("Generate KVP Error: Can't create file : " + path("limit.kvp").toUtf8()),
             err.constData());
    QVERIFY2(err.contains("File too large"), err.constData());
    // The failed write must leave the existing file untouched.
    QCOMPARE(readFile(path("limit.kvp")), QByteArray("old"));
}

void TestStudioCli::killedGenerationsLeaveNothing() {
    // Generations ended at random moments by the signals a user or a session
    // sends: the old package stays whole or is replaced whole, nothing else.
    // KIVRA_KILLS sets how many (the default keeps the test short).
    studio::Document doc = newDocument();
    QVERIFY(studio::SaveProject(doc, path("kill.kvs")).ok());
    QDir().mkpath(path("out"));
    const QString target = path("out/kill.kvp");
    // An unset or non-positive KIVRA_KILLS falls back to 12 runs.
    const int runs = qEnvironmentVariableIntValue("KIVRA_KILLS") > 0
                         ? qEnvironmentVariableIntValue("KIVRA_KILLS")
                         : 12;
    // Signals cycle by run index, so run 5 sends SIGTERM, and all four signals are used once runs
    // is at least 4.
    const int endings[] = {SIGKILL, SIGTERM, SIGINT, SIGHUP};
    // Seeded from the clock, so each test run picks different kill moments.
    std::srand(unsigned(QDateTime::currentMSecsSinceEpoch()));
    // Kills fall anywhere in the time a whole generation takes.
    QElapsedTimer whole;
    whole.start();
    // One uninterrupted generation measures how long a whole one takes, which bounds the random
    // delay.
    QCOMPARE(runStudio({"--generate", path("kill.kvs"), target}).exitCode, 0);
    // Elapsed time in microseconds, at least 1000 so the modulo below never divides by zero. A 250
    // ms generation gives delays from 0 to 249999 µs.
    const qint64 wholeUs = std::max<qint64>(1000, whole.nsecsElapsed() / 1000);
    int replaced = 0;
    for (int run = 0; run < runs; ++run) {
        QVERIFY(writeFile(target, "old"));
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        process.setProcessEnvironment(env);
        process.start(KIVRA_STUDIO, {"--generate", path("kill.kvs"), target});
        QVERIFY(process.waitForStarted());
        // Sleeps for a random part of a whole generation's time before the signal arrives.
        QThread::usleep(std::rand() % wholeUs);
        ::kill(pid_t(process.processId()), endings[run % 4]);
        QVERIFY(process.waitForFinished(30000));
        const QByteArray now = readFile(target);
        // The target is either untouched or a package the reader accepts. Anything in between
        // fails.
        QVERIFY(now == "old" || package::PackageReader::open(target.toStdString()).ok());
        replaced += now != "old";
        // Hidden and system entries are listed too, so any temporary file left beside the target
        // fails the test.
        QCOMPARE(QDir(path("out")).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{"kill.kvp"});
    }
    // Reports how often the kill came after the replacement. Either outcome passes.
    qInfo("%d of %d killed generations had already replaced the package", replaced, runs);
}

void TestStudioCli::printedPathsAreEscaped() {
    // A path can carry terminal escapes; what reaches stderr shows them.
    studio::Document doc = newDocument();
    QVERIFY(studio::SaveProject(doc, path("cv.kvs")).ok());
    // The path holds control bytes and a newline, so its folder does not exist and generation
    // fails.
    const QString hostile = path("no\x1b]0;owned\x07/x\nDone!/out.kvp");
    const Run run = runStudio({"--generate", path("cv.kvs"), hostile});
    QVERIFY(run.exitCode != 0);
    // Raw escape and bell bytes must not reach stderr.
    QVERIFY2(!run.err.contains('\x1b') && !run.err.contains('\a'), run.err.constData());
    // Each control byte appears as a backslash, an x and two hex digits, and the newline appears
    // as \x0a.
    QVERIFY2(run.err.contains("no\\x1b]0;owned\\x07/x\\x0aDone!/out.kvp"), run.err.constData());
}

void TestStudioCli::tooLargeIsRefusedBeforeCopying() {
    // Music of 2.1 GB (sparse: no disk used) cannot fit the 2 GiB a package
    // addresses. Refused with its cause before anything is copied.
    QFile music(path("long.mp3"));
    QVERIFY(music.open(QIODevice::WriteOnly));
    // 2100 MiB is 2202009600 bytes, more than the 2147483648 bytes of 2048 MiB.
    QVERIFY(music.resize(qint64(2100) * 1024 * 1024));
    music.close();
    studio::Document doc = newDocument();
    studio::setFieldText(doc.settings.musicFile, path("long.mp3"));
    QVERIFY(studio::SaveProject(doc, path("long.kvs")).ok());
    const Run run = runStudio({"--generate", path("long.kvs"), path("long.kvp")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("Can't create file : " + path("long.kvp").toUtf8()),
             run.err.constData());
    // The message states the 2048 MB bound as the cause.
    QVERIFY2(run.err.contains("2048 MB"), run.err.constData());
    QVERIFY(!QFile::exists(path("long.kvp")));
    // Removed at once so the large file does not stay in the shared folder for later tests.
    QFile::remove(path("long.mp3"));
}

void TestStudioCli::writesAPdf() {
    studio::Document doc = newDocument();
    // Here the index that createObject returns is used to reach the new text.
    studio::setFieldText(doc.texts[studio::createObject(doc, studio::TextObject, 2)].text, "Hello");
    QVERIFY(studio::SaveProject(doc, path("pdf.kvs")).ok());
    // Given cv without an extension, the PDF is written as cv.pdf.
    Run run = runStudio({"--pdf", path("pdf.kvs"), path("cv")});
    QCOMPARE(run.exitCode, 0);
    // Only the file signature is checked, not the pages.
    QVERIFY(readFile(path("cv.pdf")).startsWith("%PDF-"));

    // A project that cannot be read, and a target that cannot be written.
    run = runStudio({"--pdf", path("none.kvs"), path("cv2.pdf")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(!QFileInfo::exists(path("cv2.pdf")));
    run = runStudio({"--pdf", path("pdf.kvs"), path("no/such/folder/cv.pdf")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.err.contains("Can't create file : " + path("no/such/folder/cv.pdf").toUtf8()));
}

void TestStudioCli::importsAJsonResumeAllTheWayToAPackage() {
    // JSON Resume → project → package, and what the inspector reads back.
    Run run = runStudio({"--import-json", KIVRA_FIXTURES "/short-resume.json", path("imported")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(!run.err.contains("kivra-studio:"), run.err.constData()); // nothing to report
    run = runStudio({"--generate", path("imported.kvs"), path("imported.kvp")});
    QCOMPARE(run.exitCode, 0);

    QProcess inspect;
    inspect.start(KIVRA_INSPECT, {path("imported.kvp")});
    QVERIFY(inspect.waitForFinished(10000));
    // An empty object results if the inspector prints no valid JSON, which makes every later
    // comparison fail.
    const QJsonObject package = QJsonDocument::fromJson(inspect.readAllStandardOutput()).object();
    QCOMPARE(package.value("titles").toObject().value("titles").toArray(),
             QJsonArray({"Overview", "Experience", "Education", "Skills", "Awards", "Objective",
                         "Personal"}));
    const QJsonObject personal = package.value("personal").toObject();
    QCOMPARE(personal.value("firstName").toString(), QString("Maren van der"));
    QCOMPARE(personal.value("lastName").toString(), QString("Holt"));
    QCOMPARE(personal.value("address").toString(), QString("Kade 7, Amsterdam, NL"));
    QCOMPARE(personal.value("postCode").toString(), QString("1011 AB"));

    inspect.start(KIVRA_INSPECT, {"--project", path("imported.kvs")});
    QVERIFY(inspect.waitForFinished(10000));
    QStringList texts;
    for (const QJsonValue& text :
         QJsonDocument::fromJson(inspect.readAllStandardOutput()).object().value("texts").toArray())
        texts << QString("%1 %2").arg(text["page"].toInt()).arg(text["text"].toString().trimmed());
    QVERIFY2(texts.contains("2 Survey Lead – Wadden Survey Trust"), qPrintable(texts.join('\n')));
    QVERIFY2(texts.contains("5 Drone pilot A2"), qPrintable(texts.join('\n')));

    // Not a JSON Resume: said, and nothing written.
    QVERIFY(writeFile(path("list.json"), "[]"));
    run = runStudio({"--import-json", path("list.json"), path("list.kvs")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.err.contains("this file holds a list"));
    QVERIFY(!QFileInfo::exists(path("list.kvs")));
}

// Uses a core application, since these tests only start processes and read files.
QTEST_GUILESS_MAIN(TestStudioCli)
#include "tst_studio_cli.moc"
