#include "NewDocument.h"
#include "TestFiles.h"
#include "package/PackageReader.h"
#include "studio/core/ProjectFile.h"
#include "studio/core/TextFields.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace kivra;
using namespace kivra::test;

namespace {

struct Run {
    int exitCode = -1;
    QByteArray err;
};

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

class TestStudioCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }
    void versionAndHelp();
    void generatesAPackage();
    void reportsMissingFiles();
    void failures_data();
    void failures();

private:
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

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
    QVERIFY(writeFile(path("cv.kvp"), "an older package"));

    const Run run = runStudio({"--generate", path("cv.kvs"), path("cv.kvp")});
    QCOMPARE(run.exitCode, 0);
    auto reader = package::PackageReader::open(path("cv.kvp").toStdString());
    QVERIFY2(reader.ok(), reader.error().c_str());
    for (int k = 1; k <= 8; ++k)
        QVERIFY(reader->hasEntry(package::pageEntry(k)));
    QCOMPARE(reader->header().personal.firstName.text(), std::string("Ostrelin"));
}

void TestStudioCli::reportsMissingFiles() {
    studio::Document doc = newDocument();
    studio::setFieldText(doc.settings.musicFile, path("gone.mp3"));
    QVERIFY(studio::SaveProject(doc, path("music.kvs")).ok());
    const Run run = runStudio({"--generate", path("music.kvs"), path("music")});
    QCOMPARE(run.exitCode, 0); // the package is written, without music
    QVERIFY2(run.err.contains(("Error: Can't find the file: " + path("gone.mp3")).toUtf8()),
             run.err.constData());
    QVERIFY(QFile::exists(path("music.kvp")));
}

void TestStudioCli::failures_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing project")
        << QStringList{"--generate", "none.kvs", "out.kvp"} << "no such file";
    QTest::newRow("target folder missing")
        << QStringList{"--generate", "cv.kvs", "no/such/folder/out.kvp"} << "Can't create file : ";
    QTest::newRow("no target") << QStringList{"--generate", "cv.kvs"} << "PROJECT and OUT";
}

void TestStudioCli::failures() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    if (!QFile::exists(path("cv.kvs"))) {
        studio::Document doc = newDocument();
        QVERIFY(studio::SaveProject(doc, path("cv.kvs")).ok());
    }
    for (QString& arg : args)
        if (!arg.startsWith("--"))
            arg = path(arg);
    const Run run = runStudio(args);
    QVERIFY(run.exitCode != 0);
    QVERIFY2(run.err.contains(message.toUtf8()), run.err.constData());
    QVERIFY(!QFile::exists(path("out.kvp")));
}

QTEST_GUILESS_MAIN(TestStudioCli)
#include "tst_studio_cli.moc"
