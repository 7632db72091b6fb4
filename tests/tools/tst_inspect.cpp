/*
 * Runs the kivra-inspect executable named by KIVRA_INSPECT as a child process and checks both its
 * JSON output and its error reporting. Each case first writes its input into the shared temporary
 * directory dir_. Packages are written through PackageWriter, optionally behind a zero-filled
 * prefix. Projects are written through SaveProject, and failure inputs as raw bytes through
 * writeFile. inspect() captures the exit code and both output streams, and parse() turns standard
 * output into a QJsonObject, so the assertions look up fields by the keys the tool writes.
 */
#include "TestFiles.h"
#include "package/PackageWriter.h"
#include "studio/core/DefaultDocument.h"
#include "studio/core/ProjectFile.h"
#include "studio/core/TextFields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace kivra;
using kivra::test::writeFile;

namespace {

// exitCode stays -1 when inspect() gives up, so such a run fails every exit-code comparison below.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run inspect(const QStringList& args) {
    QProcess process;
    process.start(KIVRA_INSPECT, args);
    // A process that has not ended normally within ten seconds yields the default Run instead of
    // partial output.
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

QJsonObject parse(const QByteArray& out) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(out, &error);
    // Empty or malformed output gives an empty object, so the later field comparisons fail instead
    // of the test stopping here.
    return error.error == QJsonParseError::NoError ? doc.object() : QJsonObject();
}

package::Status writePackage(const QString& path, std::span<const std::uint8_t> prefix) {
    package::PackageHeader header;
    header.personal.firstName.assign("Zo\xC3\xAB");
    header.settings.holdingTime = 7000;
    header.titles.titles[1].assign("Awards");
    auto writer = package::PackageWriter::create(path.toStdString(), header, prefix);
    if (!writer.ok())
        return package::Status::failure(writer.error());
    // Each of the eight pages is 50 bytes of 0xFF, which is the size the package test expects to
    // read back for entry 18.
    const std::vector<std::uint8_t> page(50, 0xFF);
    for (int p = 1; p <= 8; ++p)
        if (auto s = writer->addBytes(package::pageEntry(p), package::PictureEntry, page); !s.ok())
            return s;
    return writer->commit();
}

} // namespace

class TestInspect : public QObject {
    Q_OBJECT

private slots:
    void package_data();
    void package();
    void project();
    void failures_data();
    void failures();

private:
    QTemporaryDir dir_;
};

void TestInspect::package_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("prefix");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("type");

    QTest::newRow("package") << "cv.kvp" << 0 << QStringList() << "package";
    // A prefix of exactly PlayerImageSize bytes and an .exe name make main's size check choose the
    // self-running offset on its own.
    QTest::newRow("self-running") << "cv.exe" << int(package::PlayerImageSize) << QStringList()
                                  << "selfrun";
    QTest::newRow("self-running, upper case")
        << "CV.EXE" << int(package::PlayerImageSize) << QStringList() << "selfrun";
    // Too short to hold a player and a package: read as a plain package.
    QTest::newRow("package named .exe") << "small.exe" << 0 << QStringList() << "package";
    // An explicit offset takes precedence over the file's extension, and any offset above zero is
    // reported as "selfrun".
    QTest::newRow("explicit offset")
        << "cv.bin" << 1000 << QStringList{"--offset", "1000"} << "selfrun";
}

void TestInspect::package() {
    QFETCH(QString, name);
    QFETCH(int, prefix);
    QFETCH(QStringList, options);
    QFETCH(QString, type);

    const QString path = dir_.filePath(name);
    QVERIFY(writePackage(path, std::vector<std::uint8_t>(prefix, 0)).ok());
    const Run run = inspect(options + QStringList{path});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject json = parse(run.out);
    QCOMPARE(json["type"].toString(), type);
    // The reported offset must equal the prefix length, which is 0 for the plain package rows.
    QCOMPARE(json["offset"].toInt(), prefix);
    QCOMPARE(json["personal"]["firstName"].toString(), QString::fromUtf8("Zoë"));
    QCOMPARE(json["personal"]["lastName"].toString(), QString()); // never assigned
    QCOMPARE(json["settings"]["holdingTime"].toInt(), 7000);
    QCOMPARE(json["titles"]["titles"][1].toString(), QString("Awards"));
    const QJsonArray entries = json["directory"]["entries"].toArray();
    QCOMPARE(entries.size(), 19);
    // Directory positions count from the start of the file, so they move by the size of the
    // prefix.
    QCOMPARE(entries[11]["position"].toInt(), prefix + 1817);
    QCOMPARE(entries[18]["size"].toInt(), 50);
    // The eight pages written by writePackage must be the only entries reported as present.
    QCOMPARE(json["presentEntries"].toArray(), (QJsonArray{11, 12, 13, 14, 15, 16, 17, 18}));
}

void TestInspect::project() {
    studio::Document doc;
    studio::BuildDefaultDocument(doc, {});
    studio::createObject(doc, studio::TextObject, 3);
    // The quote, CR, LF and tab characters exercise each named escape in appendQuoted.
    studio::setFieldText(doc.texts[1].text, "Hello \"world\"\r\n\ttab");
    studio::createObject(doc, studio::ImageObject, 2);
    QVERIFY(studio::SaveProject(doc, dir_.filePath("cv.kvs")).ok());

    const Run run = inspect({dir_.filePath("cv.kvs")});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject json = parse(run.out);
    QCOMPARE(json["type"].toString(), QString("project"));
    QCOMPARE(json["settings"]["textCount"].toInt(), 1);
    QCOMPARE(json["pages"].toArray().size(), 8);
    QCOMPARE(json["pages"][0]["name"].toString(), QString("Overview"));
    QCOMPARE(json["texts"][0]["text"].toString(), QString("Hello \"world\"\r\n\ttab"));
    // The value is read with toInteger because 0xFFFFFFFF is beyond the int range, and the
    // uint32_t field is written as a 64-bit number, so it does not come out negative.
    QCOMPARE(json["texts"][0]["colour"].toInteger(), qint64(0xFFFFFFFF));
    QCOMPARE(json["images"][0]["page"].toInt(), 2);
    QCOMPARE(json["images"][0]["name"].toString(), QString("image 1"));

    // --project reads a project whatever its name.
    QFile::copy(dir_.filePath("cv.kvs"), dir_.filePath("cv.backup"));
    // The whole object must equal the first run, so detecting a project by option and by extension
    // must give identical output.
    QCOMPARE(parse(inspect({"--project", dir_.filePath("cv.backup")}).out), json);
}

void TestInspect::failures_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    QTest::newRow("missing") << "none.kvp" << QByteArray() << "no such file";
    QTest::newRow("truncated package") << "short.kvp" << QByteArray(1000, 'x') << "too short";
    // The four-byte piece is built with an explicit length because it contains zero bytes.
    QTest::newRow("project with too many texts")
        << "big.kvs"
        << (QByteArray(12, '\0') + QByteArray("\xFF\0\0\0", 4) + QByteArray(7000, '\0'))
        << "255 text objects";
    // The name reaches the terminal with its escapes written out, on one line.
    QTest::newRow("a name with terminal escapes")
        << "x\x1b[2J\nDone.kvp" << QByteArray() << "x\\x1b[2J\\x0aDone.kvp";
}

void TestInspect::failures() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);

    // Rows with no bytes write no file, so both the "missing" row and the escape row inspect a
    // path that does not exist.
    if (!bytes.isEmpty())
        QVERIFY(writeFile(dir_.filePath(name), bytes));
    const Run run = inspect({dir_.filePath(name)});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    // Exactly one newline must appear on stderr, even when the file name itself contains a
    // newline.
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(run.err.contains(message.toUtf8()), run.err.constData());
}

QTEST_GUILESS_MAIN(TestInspect)
#include "tst_inspect.moc"
