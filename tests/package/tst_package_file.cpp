/*
 * Checks the package writer and reader against real files in a temporary folder. A package is a
 * 1816-byte header followed by the entry data, with positions counted from 1, so the first byte
 * after the header is position 1817; a file may also carry a prefix before the header. The helpers
 * build packages either through PackageWriter or as raw bytes through encode, and the tests read
 * them back with PackageReader. They compare positions and contents, refusals and their messages,
 * and check that no failed, abandoned or killed write leaves a partial file or spoils the old one.
 * FileSizeLimit scopes make writes fail part-way.
 */
#include "TestFiles.h"
#include "package/FileText.h"
#include "package/PackageReader.h"
#include "package/PackageWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kivra::package;
using kivra::test::FileSizeLimit;
using kivra::test::readFile;
using kivra::test::writeFile;

namespace {

// Copies the bytes of a QByteArray into a vector; a literal such as "photo" becomes five bytes,
// with no trailing NUL.
std::vector<std::uint8_t> bytesOf(const QByteArray& a) {
    return {a.begin(), a.end()};
}

// Sets a page size and a first and last name, so the reader tests can check that these fields come
// back from the file unchanged.
PackageHeader sampleHeader() {
    PackageHeader header;
    header.settings.pageWidth = 800;
    header.settings.pageHeight = 600;
    header.personal.firstName.assign("Ada");
    header.personal.lastName.assign("Lovelace");
    header.titles.titles[0].assign("Overview");
    return header;
}

// Writes a package with the eight pages (each `pageSize` bytes of one
// letter) and, when asked, a photo and music.
Status writePackage(const QString& path, int pageSize, bool withExtras,
                    std::span<const std::uint8_t> prefix = {}) {
    // Entries are added in rising index order, photo and music before the pages, as the writer
    // requires (see entriesMustComeInOrder); any failure returns at once, so the writer is dropped
    // without a commit.
    auto writer = PackageWriter::create(path.toStdString(), sampleHeader(), prefix);
    if (!writer.ok())
        return Status::failure(writer.error());
    if (withExtras) {
        if (Status s = writer->addBytes(kPhotoEntry, PictureEntry, bytesOf("photo")); !s.ok())
            return s;
        if (Status s = writer->addBytes(kMusicEntry, MusicEntry, bytesOf("music!")); !s.ok())
            return s;
    }
    for (int page = 1; page <= 8; ++page) {
        // Page p is filled with the letter 'A' + p: page 1 is 'B', page 3 is 'D' and page 8 is
        // 'I', which the reads below rely on.
        const QByteArray bytes(pageSize, char('A' + page));
        if (Status s = writer->addBytes(pageEntry(page), PictureEntry, bytesOf(bytes)); !s.ok())
            return s;
    }
    return writer->commit();
}

// A package as bytes: a header whose entry 11 is set as given, then `tail`
// bytes of stored data.
QByteArray packageBytes(int kind, qint64 position, qint64 size, int tail, int prefix = 0) {
    // Only pageEntry(1) is set and the rest of the header stays default; the casts narrow each
    // row's 64-bit values into the 32-bit fields.
    PackageHeader header;
    header.directory.entries[pageEntry(1)] = {kind, static_cast<std::int32_t>(position),
                                              static_cast<std::int32_t>(size)};
    const auto encoded = encode(header);
    // The `prefix` filler bytes go before the header, so a reader of such bytes must be opened at
    // that offset.
    return QByteArray(prefix, 'P') +
           QByteArray(reinterpret_cast<const char*>(encoded.data()), encoded.size()) +
           QByteArray(tail, 'S');
}

} // namespace

// Qt Test runs the private slots in declaration order, calling init() before each one; each _data
// slot supplies the rows for the slot of the same name.
class TestPackageFile : public QObject {
    Q_OBJECT

private slots:
    // Every test gets a folder of its own, so it can check what files it left.
    void init() {
        // emplace destroys the previous QTemporaryDir, which removes its folder, before making a
        // fresh one.
        dir_.emplace();
        QVERIFY(dir_->isValid());
    }

    void writesHeaderThenFilesInOrder();
    void packageWithoutExtrasStartsPagesAt1817();
    void prefixShiftsEveryPosition();
    void extractCopiesLargeEntry();
    void missingSourceWritesNothing();
    void entriesMustComeInOrder();
    void commitRefusedAfterFailedAdd();
    void commitReplacesOldFileCompletely();
    void failedWriteKeepsOldFile();
    void replacingKeepsPermissionsAndLinks();
    void abandonedWriterLeavesNoFile();
    void targetsThatAreNotFiles_data();
    void targetsThatAreNotFiles();
    void aKilledWriterLeavesNothing();
    void printableText_data();
    void printableText();

    void badHeader_data();
    void badHeader();
    void entryValidity_data();
    void entryValidity();
    void oversizedEntryIsNotReadIntoMemory();

private:
    QString path(const QString& name) const { return dir_->filePath(name); }
    // Optional so that init() can replace the folder; it stays empty until the first init().
    std::optional<QTemporaryDir> dir_;
};

void TestPackageFile::writesHeaderThenFilesInOrder() {
    QVERIFY(writePackage(path("cv.kvp"), 10, true).ok());

    const QByteArray file = readFile(path("cv.kvp"));
    // The 1816-byte header, then photo 5, music 6 and eight pages of 10 bytes: 1907 bytes, with no
    // padding between entries.
    QCOMPARE(file.size(), 1816 + 5 + 6 + 8 * 10);

    auto reader = PackageReader::open(path("cv.kvp").toStdString());
    QVERIFY2(reader.ok(), reader.error().c_str());
    const auto& entries = reader->header().directory.entries;
    // Positions run on without gaps: photo at 1817 (5 bytes), music at 1822 (6 bytes), page 1 at
    // 1828, and page 8 seven pages later at 1898.
    QCOMPARE(entries[kPhotoEntry], (PackageEntry{PictureEntry, 1817, 5}));
    QCOMPARE(entries[kMusicEntry], (PackageEntry{MusicEntry, 1822, 6}));
    QCOMPARE(entries[pageEntry(1)], (PackageEntry{PictureEntry, 1828, 10}));
    QCOMPARE(entries[pageEntry(8)], (PackageEntry{PictureEntry, 1828 + 70, 10}));
    QCOMPARE(reader->header().personal.lastName.text(), std::string("Lovelace"));

    const auto music = reader->readEntry(kMusicEntry);
    QVERIFY(music.ok());
    QCOMPARE(music.value(), bytesOf("music!"));
    QCOMPARE(reader->readEntry(pageEntry(3)).value(), bytesOf(QByteArray(10, 'D')));
}

void TestPackageFile::packageWithoutExtrasStartsPagesAt1817() {
    QVERIFY(writePackage(path("plain.kvp"), 3, false).ok());
    auto reader = PackageReader::open(path("plain.kvp").toStdString());
    QVERIFY(reader.ok());
    // Without the extras, entries 0 to 10 stay empty; pageEntry(1) is entry 11 and takes the first
    // position after the header.
    for (int i = 0; i <= 10; ++i) {
        QCOMPARE(reader->header().directory.entries[i], PackageEntry{});
        QVERIFY(!reader->hasEntry(i));
    }
    QCOMPARE(reader->header().directory.entries[11].position, 1817);
    // Only the header and the data are counted: 1816 + 8 × 3 bytes.
    QCOMPARE(reader->fileSize(), 1816 + 8 * 3);
}

void TestPackageFile::prefixShiftsEveryPosition() {
    // PlayerImageSize bytes are written ahead of the header, and the reader must be opened at that
    // same offset to find it.
    const std::vector<std::uint8_t> player(PlayerImageSize, 0x90);
    QVERIFY(writePackage(path("cv.exe"), 4, true, player).ok());

    const QByteArray file = readFile(path("cv.exe"));
    QCOMPARE(file.left(PlayerImageSize), QByteArray(PlayerImageSize, '\x90'));

    auto reader = PackageReader::open(path("cv.exe").toStdString(), PlayerImageSize);
    QVERIFY2(reader.ok(), reader.error().c_str());
    QCOMPARE(reader->header().personal.firstName.text(), std::string("Ada"));
    // Stored positions are absolute in the file, so the prefix shifts every present entry to
    // PlayerImageSize + 1817 or beyond.
    QCOMPARE(reader->header().directory.entries[kPhotoEntry].position, PlayerImageSize + 1817);
    for (const PackageEntry& e : reader->header().directory.entries)
        QVERIFY(e.kind == NoEntry || e.position >= PlayerImageSize + 1817);
    QCOMPARE(reader->readEntry(pageEntry(8)).value(), bytesOf("IIII"));
}

void TestPackageFile::extractCopiesLargeEntry() {
    // Just over 3 MiB with a varying pattern rather than a single value, so bytes that are
    // misplaced or dropped in the copy show up in the comparison.
    QByteArray music(3 * 1024 * 1024 + 17, '\0');
    for (int i = 0; i < music.size(); ++i)
        music[i] = char(i * 7);
    QVERIFY(writeFile(path("song.mp3"), music));

    {
        auto writer = PackageWriter::create(path("music.kvp").toStdString(), PackageHeader{});
        QVERIFY(writer.ok());
        QVERIFY(writer->addFile(kMusicEntry, MusicEntry, path("song.mp3").toStdString()).ok());
        QVERIFY(writer->commit().ok());
    }
    auto reader = PackageReader::open(path("music.kvp").toStdString());
    QVERIFY(reader.ok());
    QCOMPARE(reader->header().directory.entries[kMusicEntry].size, music.size());
    QVERIFY(reader->extractEntry(kMusicEntry, path("bakmusic.mp3").toStdString()).ok());
    QCOMPARE(readFile(path("bakmusic.mp3")), music);

    // A copy that fails half-way leaves the file that was there before.
    QVERIFY(writeFile(path("old.mp3"), "old tune"));
    Status cut = Status::success();
    {
        // With writes capped at 1 MiB, the 3 MiB copy fails part-way; the limit ends with the
        // block.
        FileSizeLimit limit(1024 * 1024);
        cut = reader->extractEntry(kMusicEntry, path("old.mp3").toStdString());
    }
    QVERIFY(!cut.ok());
    QCOMPARE(readFile(path("old.mp3")), QByteArray("old tune"));
    // Besides the old file staying whole, no partial copy named *.part* may remain.
    QVERIFY(QDir(dir_->path()).entryList({"*.part*"}, QDir::Files).isEmpty());

    // An entry that is not there extracts to nothing, not to an empty file.
    QVERIFY(!reader->extractEntry(kPhotoEntry, path("photo.jpg").toStdString()).ok());
    QVERIFY(!QFile::exists(path("photo.jpg")));
}

void TestPackageFile::missingSourceWritesNothing() {
    auto writer = PackageWriter::create(path("m.kvp").toStdString(), PackageHeader{});
    QVERIFY(writer.ok());
    // A missing source fails addFile, and that failure does not take up the music slot: the later
    // addBytes for the same index is still accepted.
    QVERIFY(!writer->addFile(kMusicEntry, MusicEntry, path("nothing.mp3").toStdString()).ok());
    // Neither a folder nor a FIFO is read; opening a FIFO would hang.
    QVERIFY(!writer->addFile(kMusicEntry, MusicEntry, dir_->path().toStdString()).ok());
    QCOMPARE(mkfifo(path("pipe.mp3").toLocal8Bit().constData(), 0600), 0);
    QVERIFY(!writer->addFile(kMusicEntry, MusicEntry, path("pipe.mp3").toStdString()).ok());
    // The caller may still record the entry with Size 0, as generation does.
    QVERIFY(writer->addBytes(kMusicEntry, MusicEntry, {}).ok());
    // Unlike a failed write (see commitRefusedAfterFailedAdd), sources that could not be opened do
    // not block the commit.
    QVERIFY(writer->commit().ok());
    auto reader = PackageReader::open(path("m.kvp").toStdString());
    // The zero-size entry keeps its kind and position 1817 in the directory, but hasEntry treats a
    // size of 0 as absent.
    QCOMPARE(reader->header().directory.entries[kMusicEntry], (PackageEntry{MusicEntry, 1817, 0}));
    QVERIFY(!reader->hasEntry(kMusicEntry));
}

void TestPackageFile::entriesMustComeInOrder() {
    auto writer = PackageWriter::create(path("o.kvp").toStdString(), PackageHeader{});
    // Indices must rise strictly: the writer refuses a lower index, a repeat of pageEntry(2), an
    // index past the directory, and a kind that is NoEntry or unknown.
    QVERIFY(writer->addBytes(pageEntry(2), PictureEntry, bytesOf("x")).ok());
    QVERIFY(!writer->addBytes(pageEntry(1), PictureEntry, bytesOf("y")).ok());
    QVERIFY(!writer->addBytes(pageEntry(2), PictureEntry, bytesOf("y")).ok());
    QVERIFY(!writer->addBytes(kEntryCount, PictureEntry, bytesOf("y")).ok());
    QVERIFY(!writer->addBytes(pageEntry(3), NoEntry, bytesOf("y")).ok());
    QVERIFY(!writer->addBytes(pageEntry(3), EntryKind(7), bytesOf("y")).ok());
}

void TestPackageFile::commitRefusedAfterFailedAdd() {
    auto writer = PackageWriter::create(path("cv.kvp").toStdString(), PackageHeader{});
    QVERIFY(writer.ok());
    {
        FileSizeLimit limit(5000);
        // Under a 5000-byte limit the 10000 bytes cannot all be written, so this add fails.
        QVERIFY(!writer->addBytes(kMusicEntry, MusicEntry, bytesOf(QByteArray(10000, 'm'))).ok());
    }
    // The caller went on regardless: the package must still not appear.
    QVERIFY(writer->addBytes(pageEntry(1), PictureEntry, bytesOf("page")).ok());
    // The earlier write failure makes commit refuse even though later adds succeeded, and the
    // folder ends with no files at all, neither temporary nor final.
    QVERIFY(!writer->commit().ok());
    QVERIFY(QDir(dir_->path()).entryList(QDir::Files).isEmpty());
}

void TestPackageFile::commitReplacesOldFileCompletely() {
    QVERIFY(writeFile(path("cv.kvp"), QByteArray(100000, 'O')));
    QVERIFY(writePackage(path("cv.kvp"), 2, false).ok());
    // The 100000-byte old file is replaced, not overwritten in place: the result is exactly 1816 +
    // 8 × 2 bytes with no old bytes left at the end, and no other file remains.
    QCOMPARE(readFile(path("cv.kvp")).size(), 1816 + 16);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{"cv.kvp"});
}

void TestPackageFile::failedWriteKeepsOldFile() {
    const QByteArray old(3000, 'O');
    QVERIFY(writeFile(path("cv.kvp"), old));
    Status result = Status::success();
    {
        FileSizeLimit limit(5000);
        // The package needs 1816 + 8000 bytes, more than the 5000 allowed, so the write fails
        // part-way.
        result = writePackage(path("cv.kvp"), 1000, false);
    }
    QVERIFY(!result.ok());
    // The error must name the target file.
    QVERIFY(QString::fromStdString(result.error()).contains("cv.kvp"));
    // The old 3000 bytes are still there intact, and no temporary file is left beside them.
    QCOMPARE(readFile(path("cv.kvp")), old);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{"cv.kvp"});
}

void TestPackageFile::replacingKeepsPermissionsAndLinks() {
    QDir(dir_->path()).mkpath("real");
    QVERIFY(writeFile(path("real/cv.kvp"), "old"));
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    QVERIFY(QFile::setPermissions(path("real/cv.kvp"), ownerOnly));
    // cv.kvp is a link to real/cv.kvp, which only its owner may read and write.
    QVERIFY(QFile::link(path("real/cv.kvp"), path("cv.kvp")));

    QVERIFY(writePackage(path("cv.kvp"), 2, false).ok());
    // Writing through the link replaces the file it points to, and the link itself stays a link.
    QVERIFY(QFileInfo(path("cv.kvp")).isSymLink());
    QCOMPARE(readFile(path("real/cv.kvp")).size(), 1816 + 16);
    const auto userBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    // Qt's User bits depend on who runs the test, so they are masked out; what remains must equal
    // the old owner-only bits, with no group or other bits added.
    QCOMPARE(QFile::permissions(path("real/cv.kvp")) & ~userBits, ownerOnly);
}

void TestPackageFile::abandonedWriterLeavesNoFile() {
    {
        // A writer destroyed before commit removes what it wrote, so the folder ends up empty.
        auto writer = PackageWriter::create(path("gone.kvp").toStdString(), PackageHeader{});
        QVERIFY(writer->addBytes(pageEntry(1), PictureEntry, bytesOf("x")).ok());
    }
    QVERIFY(QDir(dir_->path()).entryList(QDir::Files).isEmpty());

    // A target inside a folder that does not exist fails at create, and the message says it cannot
    // create it.
    auto nowhere = PackageWriter::create(path("no/such/folder/cv.kvp").toStdString(), {});
    QVERIFY(!nowhere.ok());
    QVERIFY(QString::fromStdString(nowhere.error()).contains("cannot create"));
}

void TestPackageFile::targetsThatAreNotFiles_data() {
    // Each row names the kind of non-file to set up at out.kvp and the text that the create error
    // must contain.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("a FIFO") << "fifo"
                            << "is not a regular file";
    QTest::newRow("a folder") << "folder"
                              << "is not a regular file";
    QTest::newRow("a link to nothing") << "dangling"
                                       << "leads nowhere";
    QTest::newRow("a link loop") << "loop"
                                 << "leads nowhere";
    QTest::newRow("someone else's link in a shared folder") << "planted"
                                                            << "not followed";
}

void TestPackageFile::targetsThatAreNotFiles() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    const QString target = path("out.kvp");
    // Each branch builds a different non-file at out.kvp; the planted case checks its own results
    // and returns early.
    if (kind == "fifo") {
        QCOMPARE(mkfifo(target.toLocal8Bit().constData(), 0600), 0);
    } else if (kind == "folder") {
        QVERIFY(QDir(dir_->path()).mkdir("out.kvp"));
    } else if (kind == "dangling") {
        QVERIFY(QFile::link(path("nothing.kvp"), target));
    } else if (kind == "loop") {
        // Two links pointing at each other, so resolving either one never ends.
        QVERIFY(QFile::link(path("other.kvp"), target));
        QVERIFY(QFile::link(target, path("other.kvp")));
    } else if (kind == "planted") {
        // A sticky folder all may write to, like /tmp, and in it a link
        // that a stranger made to a file of ours.
        if (geteuid() != 0)
            QSKIP("a link owned by another user needs root to make");
        QVERIFY(QDir(dir_->path()).mkdir("shared"));
        // 01777: everyone may write in the folder, and the sticky bit is set.
        QCOMPARE(chmod(path("shared").toLocal8Bit().constData(), 01777), 0);
        QVERIFY(writeFile(path("mine.kvp"), "mine"));
        const QString planted = path("shared/out.kvp");
        QVERIFY(QFile::link(path("mine.kvp"), planted));
        // lchown changes the link itself, not the file it points to; handing it to uid 4242 needs
        // root, hence the skip above.
        QCOMPARE(lchown(planted.toLocal8Bit().constData(), 4242, 4242), 0);
        auto writer = PackageWriter::create(planted.toStdString(), sampleHeader());
        QVERIFY(!writer.ok());
        QVERIFY2(QString::fromStdString(writer.error()).contains(message), writer.error().c_str());
        // The refused create leaves the linked-to file untouched.
        QCOMPARE(readFile(path("mine.kvp")), QByteArray("mine"));
        // The same link made by the user is followed, as the kernel would.
        QCOMPARE(lchown(planted.toLocal8Bit().constData(), geteuid(), getegid()), 0);
        QVERIFY(writePackage(planted, 2, false).ok());
        // The write went through the link into mine.kvp: 1816 + 8 × 2 bytes.
        QCOMPARE(readFile(path("mine.kvp")).size(), 1816 + 16);
        return;
    }
    auto writer = PackageWriter::create(target.toStdString(), sampleHeader());
    QVERIFY(!writer.ok());
    QVERIFY2(QString::fromStdString(writer.error()).contains(message), writer.error().c_str());
    const QFileInfo after(target);
    // The target must not have been turned into a regular file; the link rows and the FIFO row are
    // excused from the isFile check.
    QVERIFY(!after.isFile() || after.isSymLink() || kind == "fifo");
    // QDir::System makes FIFOs, sockets and broken links count as well, so a leftover of any type
    // is caught.
    QCOMPARE(QDir(dir_->path()).entryList({"*.part*"}, QDir::Files | QDir::System).size(), 0);
}

void TestPackageFile::aKilledWriterLeavesNothing() {
    // Writers killed at random moments: the old file stays whole (or the new
    // one is complete), and nothing else is ever left in the folder.
    const QByteArray old = "the old package";
    // The four endings are used in turn, so each of the 24 runs gets one, and each signal is sent
    // six times.
    const int endings[] = {SIGKILL, SIGTERM, SIGINT, SIGHUP};
    // Seeded from the clock, so each run of the test kills the writer at different moments.
    std::srand(unsigned(QDateTime::currentMSecsSinceEpoch()));
    for (int run = 0; run < 24; ++run) {
        QVERIFY(writeFile(path("cv.kvp"), old));
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // Eight 4 MiB pages make the write last long enough for the signal to land part-way
            // through.
            const QByteArray page(4 * 1024 * 1024, 'p');
            auto writer = PackageWriter::create(path("cv.kvp").toStdString(), sampleHeader());
            for (int k = 1; k <= 8 && writer.ok(); ++k)
                (void)writer->addBytes(pageEntry(k), PictureEntry, bytesOf(page));
            // The child ends with _exit, so no atexit handlers or static destructors copied from
            // the parent run in it.
            _exit(writer.ok() && writer->commit().ok() ? 0 : 1);
        }
        // Waits up to 60 ms before the signal; if the child has already finished by then, the new
        // file must be complete.
        QThread::usleep(std::rand() % 60000);
        kill(child, endings[run % 4]);
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        const QByteArray now = readFile(path("cv.kvp"));
        // Either the old 15 bytes or the whole new package of 1816 + 32 MiB, never a mix of the
        // two or a part.
        QVERIFY(now == old || now.size() == 1816 + 8 * 4 * 1024 * 1024);
        // Hidden and System are listed so that dot-named temporary files, FIFOs and broken links
        // would show too.
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{"cv.kvp"});
    }
}

void TestPackageFile::printableText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "/home/ada/cv.kvp"
                           << "/home/ada/cv.kvp";
    QTest::newRow("letters beyond ASCII") << "/home/zoë/Büro €.kvp"
                                          << "/home/zoë/Büro €.kvp";
    QTest::newRow("clear screen") << "a\x1b[2Jb"
                                  << "a\\x1b[2Jb";
    QTest::newRow("a fake line") << "x\nDone."
                                 << "x\\x0aDone.";
    QTest::newRow("bell and delete") << QString("\a\x7f") << "\\x07\\x7f";
    QTest::newRow("a C1 control sequence") << QString("a") + QChar(0x9b) + "2J"
                                           << "a\\u009b2J";
}

void TestPackageFile::printableText() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(QString::fromStdString(kivra::package::printableText(text.toStdString())), shown);
}

void TestPackageFile::badHeader_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("length"); // -1: no file at all
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<QString>("message");

    QTest::newRow("missing file") << "missing.kvp" << -1 << qint64(0) << "no such file";
    // The empty name makes the path the test folder itself.
    QTest::newRow("folder") << "" << -1 << qint64(0) << "not a regular file";
    QTest::newRow("empty file") << "empty.kvp" << 0 << qint64(0) << "too short";
    // The header needs 1816 bytes from the offset; 1815 is one too few, whether or not
    // PlayerImageSize bytes stand before it.
    QTest::newRow("one byte short") << "short.kvp" << 1815 << qint64(0) << "too short";
    QTest::newRow("self-running, header cut")
        << "short.exe" << int(PlayerImageSize + 1815) << qint64(PlayerImageSize) << "too short";
    // A file holding only the prefix has no header bytes at all after the offset.
    QTest::newRow("bare player") << "bare.exe" << int(PlayerImageSize) << qint64(PlayerImageSize)
                                 << "too short";
}

void TestPackageFile::badHeader() {
    QFETCH(QString, name);
    QFETCH(int, length);
    QFETCH(qint64, offset);
    QFETCH(QString, message);

    // A negative length writes no file, so the path is either missing or, with an empty name, the
    // folder itself.
    if (length >= 0)
        QVERIFY(writeFile(path(name), QByteArray(length, '\0')));
    const auto reader = PackageReader::open(path(name).toStdString(), offset);
    QVERIFY(!reader.ok());
    QVERIFY2(QString::fromStdString(reader.error()).contains(message), reader.error().c_str());
}

void TestPackageFile::entryValidity_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("prefix");
    QTest::addColumn<bool>("present");

    const int tail = 100; // stored bytes after the header, at positions 1817..1916
    // Present rows have kind 1 or 2 and data wholly within 1817..1916; for example, the last byte
    // is at position 1916 with size 1.
    QTest::newRow("whole tail") << 1 << qint64(1817) << qint64(tail) << 0 << true;
    QTest::newRow("music kind") << 2 << qint64(1817) << qint64(1) << 0 << true;
    QTest::newRow("last byte") << 1 << qint64(1816 + tail) << qint64(1) << 0 << true;
    // Absent rows have any other kind, a size of zero or below, a position at or before 1816
    // (inside the header), or a range that ends past 1916, including one whose end overflows 32
    // bits.
    QTest::newRow("kind 0") << 0 << qint64(1817) << qint64(10) << 0 << false;
    QTest::newRow("kind 3") << 3 << qint64(1817) << qint64(10) << 0 << false;
    QTest::newRow("kind -1") << -1 << qint64(1817) << qint64(10) << 0 << false;
    QTest::newRow("size 0") << 1 << qint64(1817) << qint64(0) << 0 << false;
    QTest::newRow("negative size") << 1 << qint64(1817) << qint64(-5) << 0 << false;
    QTest::newRow("position 0") << 1 << qint64(0) << qint64(10) << 0 << false;
    QTest::newRow("negative position") << 1 << qint64(-100) << qint64(10) << 0 << false;
    QTest::newRow("inside the header") << 1 << qint64(1816) << qint64(10) << 0 << false;
    QTest::newRow("one byte past the end") << 1 << qint64(1817) << qint64(tail + 1) << 0 << false;
    QTest::newRow("starts past the end") << 1 << qint64(1817 + tail) << qint64(1) << 0 << false;
    QTest::newRow("huge size") << 1 << qint64(1817) << qint64(0x7FFFFFFF) << 0 << false;
    QTest::newRow("overflowing range")
        << 1 << qint64(0x7FFFFFF0) << qint64(0x7FFFFFF0) << 0 << false;
    // With a prefix of PlayerImageSize bytes, positions still count from the start of the file, so
    // position 1817 falls inside the prefix and is refused.
    QTest::newRow("self-running, after header")
        << 1 << qint64(PlayerImageSize + 1817) << qint64(tail) << int(PlayerImageSize) << true;
    QTest::newRow("self-running, position inside player")
        << 1 << qint64(1817) << qint64(tail) << int(PlayerImageSize) << false;
}

void TestPackageFile::entryValidity() {
    QFETCH(int, kind);
    QFETCH(qint64, position);
    QFETCH(qint64, size);
    QFETCH(int, prefix);
    QFETCH(bool, present);

    // Removed first, so the exists check below reflects only this row's extraction.
    QFile::remove(path("out.bin"));
    QVERIFY(writeFile(path("e.kvp"), packageBytes(kind, position, size, 100, prefix)));
    // The header is valid in every row and only entry 11 differs, so open must succeed and the
    // verdict comes from hasEntry.
    const auto reader = PackageReader::open(path("e.kvp").toStdString(), prefix);
    QVERIFY2(reader.ok(), reader.error().c_str());
    QCOMPARE(reader->hasEntry(pageEntry(1)), present);

    // readEntry and extractEntry must agree with hasEntry, and an absent entry must not leave an
    // empty out.bin behind.
    const auto bytes = reader->readEntry(pageEntry(1));
    QCOMPARE(bytes.ok(), present);
    if (present)
        QCOMPARE(qint64(bytes.value().size()), size);
    const Status extracted = reader->extractEntry(pageEntry(1), path("out.bin").toStdString());
    QCOMPARE(extracted.ok(), present);
    QCOMPARE(QFile::exists(path("out.bin")), present);
}

void TestPackageFile::oversizedEntryIsNotReadIntoMemory() {
    // A real entry one byte above the limit, in a sparse file: present, and
    // extractable, but reading it whole is refused before any allocation.
    const qint64 size = kLargestEntryInMemory + 1;
    // Only the header is written; resizing the file to header plus size then makes the entry end
    // exactly at the file's last byte, without writing its data.
    QVERIFY(writeFile(path("big.kvp"), packageBytes(PictureEntry, 1817, size, 0)));
    {
        QFile file(path("big.kvp"));
        QVERIFY(file.resize(kHeaderSize + size));
    }
    const auto reader = PackageReader::open(path("big.kvp").toStdString());
    QVERIFY(reader.ok());
    QVERIFY(reader->hasEntry(pageEntry(1)));
    const auto bytes = reader->readEntry(pageEntry(1));
    QVERIFY(!bytes.ok());
    // The error must name the limit it exceeds.
    QVERIFY(bytes.error().find("more than the 268435456") != std::string::npos);
}

// The APPLESS variant creates no QApplication, which these tests do not need.
QTEST_APPLESS_MAIN(TestPackageFile)
#include "tst_package_file.moc"
