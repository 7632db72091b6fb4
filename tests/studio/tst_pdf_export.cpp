// The résumé as a PDF, read back the way an applicant-tracking system and a
// person read it: poppler's pdftotext, pdfinfo, pdffonts, pdfimages and
// pdftoppm (poppler-utils, which tools/setup.sh installs).
#include "NewDocument.h"
#include "TestFiles.h"
#include "kivra/Version.h"
#include "studio/core/PackagePages.h"
#include "studio/core/PdfExport.h"
#include "studio/core/ProjectFile.h"
#include "studio/core/TextFields.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace kivra::studio;
using kivra::test::newDocument;

namespace {

// What a poppler tool printed; fails the test when the tool is missing.
std::optional<QString> poppler(const QString& tool, const QStringList& args) {
    // Gives nullopt when the tool is not on the search path, runs longer than 30 seconds or exits
    // non-zero. The POPPLER macro turns any of these into a test failure. Only standard output is
    // kept.
    if (QStandardPaths::findExecutable(tool).isEmpty())
        return std::nullopt;
    QProcess process;
    // Program and arguments are passed separately, without a shell, so a path containing blanks
    // arrives as one argument.
    process.start(tool, args);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Binds var to the tool's output, or fails the current test. QVERIFY2 returns from the calling
// function, so the macro only works inside void test slots. The tool name must be a string
// literal, because it is joined to the literal message.
#define POPPLER(var, tool, ...)                                                                    \
    const std::optional<QString> var##Output = poppler(tool, __VA_ARGS__);                         \
    QVERIFY2(var##Output, tool " failed or is missing (poppler-utils: tools/setup.sh)");           \
    const QString& var = *var##Output

// Words separated by single blanks, however they were broken into lines.
QString words(const QString& text) {
    // Collapses every run of whitespace, newlines included, to one blank and trims both ends: "a\n
    // b " becomes "a b".
    return text.simplified();
}

// The value of "Key:   value" in pdfinfo's answer.
QString infoValue(const QString& info, const QString& key) {
    // The key is escaped so its text matches literally, and the multiline option makes ^ and $
    // match at each line. A line "Pages:          8" gives "8". Only the first matching line is
    // used.
    const QRegularExpression line("^" + QRegularExpression::escape(key) + ":\\s*(.*)$",
                                  QRegularExpression::MultilineOption);
    return line.match(info).captured(1).trimmed();
}

// Returns an empty Document if the sample fails to load, so the later checks fail on its content
// instead of here.
Document loadSample() {
    Document doc = newDocument();
    if (!LoadProject(doc, KIVRA_SAMPLE).ok())
        return {};
    return doc;
}

// Smooth shades with a little grain, as a photo has.
QImage photoLike(QSize size) {
    // Red rises from left to right and green from top to bottom. Blue varies between 128 and 144,
    // because (x·7 + y·13) % 17 lies between 0 and 16.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(
                x, y,
                qRgb(255 * x / size.width(), 255 * y / size.height(), 128 + (x * 7 + y * 13) % 17));
    return image;
}

// Mean of the per-channel differences of two same-sized images, 0–255.
double meanDifference(const QImage& a, const QImage& b) {
    // b is read over a's width and height, so callers compare sizes first, as
    // pagesLookAsThePackageShowsThem does.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double total = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                     std::abs(qBlue(p) - qBlue(q));
        }
    // Dividing by three channels per pixel makes the result a per-channel mean. One channel off by
    // 30 on every pixel gives 10.
    return total / (3.0 * x.width() * x.height());
}

} // namespace

class TestPdfExport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void theSampleReadsBackWhole();
    void pagesLookAsThePackageShowsThem();
    void picturesAtTheResolutionShown_data();
    void picturesAtTheResolutionShown();
    void aShadowIsNoSecondText();
    void pagesWithContent_data();
    void pagesWithContent();
    void aMissingPictureIsLeftOut();
    void aFailureKeepsTheOldFile();

private:
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

void TestPdfExport::theSampleReadsBackWhole() {
    const Document doc = loadSample();
    const QString pdf = path("sample.pdf");
    const GenerateReport report = writePdf(doc, pdf);
    // A written file with no notices means the sample produced no warnings at all.
    QVERIFY(report.written);
    QVERIFY(report.notices.empty());
    // The limit is 1536 × 1024 bytes. On failure the message prints the actual size.
    QVERIFY2(QFileInfo(pdf).size() < 1536 * 1024,
             qPrintable(QString::number(QFileInfo(pdf).size())));

    // The cover, then every page with content, each the page's size.
    const std::vector<int> pages = pdfPages(doc);
    // These are document page numbers. The PDF puts the cover first, so document page pages[i]
    // becomes PDF page i + 2.
    QCOMPARE(pages, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    POPPLER(info, "pdfinfo", {"-f", "1", "-l", "99", pdf});
    QCOMPARE(infoValue(info, "Pages"), QString::number(1 + pages.size()));
    for (int n = 1; n <= 1 + int(pages.size()); ++n)
        QCOMPARE(infoValue(info, QString("Page %1 size").arg(n, 4)), QString("600 x 450 pts"));
    QCOMPARE(infoValue(info, "Title"), QString("Ilse Marwood – Résumé"));
    QCOMPARE(infoValue(info, "Creator"), QString("Kivra Studio ") + kivra::kVersionText);

    // Every font is in the file.
    POPPLER(fonts, "pdffonts", {pdf});
    // mid(2) skips pdffonts' header line and the dashed rule beneath it.
    const QStringList fontLines = fonts.split('\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fontLines.isEmpty());
    for (const QString& line : fontLines)
        QVERIFY2(line.contains(QRegularExpression("\\s+yes\\s+(yes|no)\\s+yes\\s+")),
                 qPrintable(line));

    // The cover: the name and every contact detail.
    POPPLER(cover, "pdftotext", {"-f", "1", "-l", "1", pdf, "-"});
    // Details are matched against the collapsed text, so a line break inside one still matches.
    for (const char* detail : {"Ilse Marwood", "+44 20 7946 0958", "ilse.marwood@example.org",
                               "https://ilse.example.org", "14 Harbour Row, Bristol, BS1 0AA"})
        QVERIFY2(words(cover).contains(detail), detail);

    // Each page holds each of its texts exactly once, the pages in order.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const QString n = QString::number(i + 2);
        POPPLER(text, "pdftotext", {"-f", n, "-l", n, pdf, "-"});
        const QString read = words(text);
        // Slot 0 is skipped, so only slots from 1 upward are checked.
        for (int t = 1; t < kTextSlots; ++t) {
            if (doc.texts[t].page != pages[i])
                continue;
            const QString written = words(storedFieldText(doc.texts[t].text));
            if (!written.isEmpty())
                QVERIFY2(read.count(written) == 1, qPrintable(n + ": " + written + " in " + read));
        }
    }

    // The e-mail address and the website are links.
    const QByteArray bytes = kivra::test::readFile(pdf);
    // The link targets are searched for as literal URI strings in the file's bytes.
    QVERIFY(bytes.contains("/URI (mailto:ilse.marwood@example.org)"));
    QVERIFY(bytes.contains("/URI (https://ilse.example.org)"));
}

void TestPdfExport::pagesLookAsThePackageShowsThem() {
    // Each page, rendered from the PDF at 96 dpi, against the package's
    // picture of it: the same pictures and words in the same places, but
    // for the edges two renderers smooth differently.
    const Document doc = loadSample();
    const QString pdf = path("look.pdf");
    QVERIFY(writePdf(doc, pdf).written);
    ResourceImages resources;
    // Loads the real resource pictures, so each package page is drawn with the same backgrounds
    // that go into the PDF.
    resources.LoadResourceImages();
    const std::vector<int> pages = pdfPages(doc);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const QString n = QString::number(i + 2);
        const QString prefix = path("look-" + n);
        // -singlefile writes prefix.png with no page-number suffix. -r 96 turns the 600 x 450 pt
        // page into 800 x 600 pixels, the package's size.
        POPPLER(unused, "pdftoppm",
                {"-r", "96", "-png", "-singlefile", "-f", n, "-l", n, pdf, prefix});
        Q_UNUSED(unused);
        const QImage fromPdf(prefix + ".png");
        const QImage package = renderPackagePage(doc, pages[i], resources);
        QCOMPARE(fromPdf.size(), package.size());
        const double difference = meanDifference(fromPdf, package);
        // The limit is a mean of 1.5 out of 255 per channel, which leaves room for edge smoothing
        // but not for a moved picture or word.
        QVERIFY2(difference < 1.5,
                 qPrintable(QString("page %1: %2").arg(pages[i]).arg(difference)));
    }
}

void TestPdfExport::picturesAtTheResolutionShown_data() {
    QTest::addColumn<QSize>("source");
    QTest::addColumn<bool>("photo"); // a JPEG photo, else a PNG with alpha
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QSize>("embedded");
    QTest::addColumn<QString>("encoding");
    // 150 dpi of a page at 96 dpi: shown × 1.5625, rounded up.
    QTest::newRow("a camera photo, shown small")
        << QSize(4000, 3000) << true << QSize(200, 150) << QSize(313, 235) << "jpeg";
    // Pictures are never enlarged. The target here is 200 × 1.5625 = 312.5 and 150 × 1.5625 =
    // 234.375, rounded up to 313 x 235, so the smaller 120 x 90 photo keeps its own size.
    QTest::newRow("a photo smaller than 150 dpi stays whole")
        << QSize(120, 90) << true << QSize(200, 150) << QSize(120, 90) << "jpeg";
    // 160 × 1.5625 = 250 exactly. A picture with alpha is not stored as JPEG.
    QTest::newRow("a drawing with transparency")
        << QSize(800, 800) << false << QSize(160, 160) << QSize(250, 250) << "image";
}

void TestPdfExport::picturesAtTheResolutionShown() {
    QFETCH(QSize, source);
    QFETCH(bool, photo);
    QFETCH(QSize, shown);
    QFETCH(QSize, embedded);
    QFETCH(QString, encoding);
    const QString file = path(photo ? "photo.jpg" : "drawing.png");
    QImage picture = photoLike(source);
    // Replaces the photo-like picture with flat shapes, so the PNG case has real transparency.
    if (!photo) { // flat shapes on a transparent ground
        picture = QImage(source, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.fillRect(QRect(QPoint(0, 0), source / 2), Qt::darkCyan);
        painter.setBrush(Qt::red);
        painter.drawEllipse(QRect(QPoint(0, 0), source).adjusted(100, 100, -100, -100));
    }
    QVERIFY(picture.save(file));

    Document doc = newDocument();
    // Document page 1 is PDF page 2, which is why pdfimages reads only page 2.
    const int slot = createObject(doc, ImageObject, 1);
    setFieldText(doc.images[slot].file, file);
    doc.images[slot].left = 40;
    doc.images[slot].top = 30;
    doc.images[slot].width = shown.width();
    doc.images[slot].height = shown.height();
    const QString pdf = path("pictures.pdf");
    QVERIFY(writePdf(doc, pdf).written);

    POPPLER(list, "pdfimages", {"-f", "2", "-l", "2", "-list", pdf});
    // page num type width height color comp bpc enc ...
    QStringList images;
    for (const QString& line : list.split('\n', Qt::SkipEmptyParts).mid(2)) {
        const QStringList f = line.simplified().split(' ');
        // Only the "image" type is listed, so a picture's transparency mask does not count as a
        // second picture.
        if (f.value(2) == "image")
            images << QString("%1x%2 %3").arg(f.value(3), f.value(4), f.value(8));
    }
    QCOMPARE(images,
             QStringList(
                 QString("%1x%2 %3").arg(embedded.width()).arg(embedded.height()).arg(encoding)));
}

void TestPdfExport::aShadowIsNoSecondText() {
    Document doc = newDocument();
    const int slot = createObject(doc, TextObject, 1);
    // The \r\n pair splits the text into two lines.
    setFieldText(doc.texts[slot].text, "Shadowed words\r\nOn two lines");
    doc.texts[slot].shadow = kTrue;
    doc.texts[slot].width = 400;
    doc.texts[slot].height = 200;
    const QString pdf = path("shadow.pdf");
    QVERIFY(writePdf(doc, pdf).written);
    POPPLER(text, "pdftotext", {"-f", "2", "-l", "2", pdf, "-"});
    // An exact match fails if a shadow copy adds its words a second time.
    QCOMPARE(words(text), QString("Shadowed words On two lines"));
}

void TestPdfExport::pagesWithContent_data() {
    QTest::addColumn<QString>("content"); // on page 3
    QTest::addColumn<bool>("included");
    QTest::newRow("nothing") << "" << false;
    QTest::newRow("a text of blanks") << "text:   " << false;
    QTest::newRow("a text") << "text:Hello" << true;
    QTest::newRow("an image") << "image:/pictures/a.png" << true;
    QTest::newRow("a page picture") << "picture:/pictures/b.jpg" << true;
}

void TestPdfExport::pagesWithContent() {
    QFETCH(QString, content);
    QFETCH(bool, included);
    Document doc = newDocument();
    // Clearing every page picture first leaves the row's content as the only thing that can put a
    // page into the PDF.
    for (int k = 1; k <= 7; ++k)
        setFieldText(doc.pages[k].picture.file, "");
    // section splits at the first colon only. "text:   " gives a value of three blanks, which does
    // not count as content.
    const QString what = content.section(':', 0, 0);
    const QString value = content.section(':', 1);
    if (what == "text")
        setFieldText(doc.texts[createObject(doc, TextObject, 3)].text, value);
    else if (what == "image")
        setFieldText(doc.images[createObject(doc, ImageObject, 3)].file, value);
    else if (what == "picture")
        setFieldText(doc.pages[3].picture.file, value);
    // An image or a page picture counts by its file name alone; these paths are never created by
    // the test.
    QCOMPARE(pdfPages(doc), included ? std::vector<int>{3} : std::vector<int>{});
}

void TestPdfExport::aMissingPictureIsLeftOut() {
    Document doc = newDocument();
    const int slot = createObject(doc, ImageObject, 2);
    setFieldText(doc.images[slot].file, path("gone.png"));
    setFieldText(doc.texts[createObject(doc, TextObject, 2)].text, "Still here");
    const QString pdf = path("missing.pdf");
    const GenerateReport report = writePdf(doc, pdf);
    QVERIFY(report.written);
    // The missing picture gives exactly one notice, and the rest of the page is still written.
    QCOMPARE(report.notices.size(), std::size_t(1));
    QCOMPARE(report.notices[0].text, "Can't find the file: " + path("gone.png"));
    POPPLER(text, "pdftotext", {pdf, "-"});
    QVERIFY(text.contains("Still here"));
}

void TestPdfExport::aFailureKeepsTheOldFile() {
    const QString pdf = path("old.pdf");
    QVERIFY(kivra::test::writeFile(pdf, "old"));
    Document doc = newDocument();
    // The page width is set to zero so that the export fails.
    doc.settings.pageWidth = 0; // a damaged project: no page to draw on
    GenerateReport report = writePdf(doc, pdf);
    QVERIFY(!report.written);
    QCOMPARE(report.notices.size(), std::size_t(1));
    QCOMPARE(report.notices[0].text, "Can't create file : " + pdf);
    QVERIFY(report.notices[0].detail.contains("page size 0 x 600"));
    // After the failure, the earlier contents of the target file are still there.
    QCOMPARE(kivra::test::readFile(pdf), QByteArray("old"));

    // A folder that is not there.
    report = writePdf(newDocument(), path("none/cv.pdf"));
    QVERIFY(!report.written);
    QCOMPARE(report.notices[0].caption, QString("Export PDF Error"));
    QVERIFY(!report.notices[0].detail.isEmpty());
}

// Creates the GUI application that PDF export and image code need, then runs each private slot in
// order.
QTEST_MAIN(TestPdfExport)
#include "tst_pdf_export.moc"
