// The built-in pictures and sounds, read back the way the programs read them:
// through ":/kivra/NAME" in a program that only links its set, with no init
// call. Built twice, once per set, since HIRED is a picture in the studio's
// set and a sound in the presenter's.
#include "platform/Resources.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <initializer_list>

using kivra::platform::resourceBytes;

namespace {

enum class Set { Studio = 1, Presenter = 2, Both = 3 };

#if defined(KIVRA_TEST_STUDIO_SET)
constexpr Set kThisSet = Set::Studio;
#elif defined(KIVRA_TEST_PRESENTER_SET)
constexpr Set kThisSet = Set::Presenter;
#else
#error "build this test with KIVRA_TEST_STUDIO_SET or KIVRA_TEST_PRESENTER_SET"
#endif

bool inThisSet(Set sets) {
    return (static_cast<int>(sets) & static_cast<int>(kThisSet)) != 0;
}

// What each picture is, for the checks that depend on its shape.
enum class Kind {
    PageIcon, // rounded tile with a white glyph
    Plate,    // the translucent square under a page icon
    Ring,     // frames the photo
    Logo,     // round stand-in photo
    Stamp,    // HIRED, red ink
    Button,   // round, white glyph
    Bar,      // stretched sideways
};

struct ExpectedPicture {
    const char* name;
    int width;
    int height;
    Kind kind;
    Set sets;
};

// The sizes are the ones the programs lay out with; they are not read from
// the generator, so a change there that breaks a layout shows up here.
const ExpectedPicture kPictures[] = {
    {"OVERVIEW", 128, 128, Kind::PageIcon, Set::Both},
    {"AWARDS", 128, 128, Kind::PageIcon, Set::Both},
    {"EDUCATION", 128, 128, Kind::PageIcon, Set::Both},
    {"EXPERIENCE", 128, 128, Kind::PageIcon, Set::Both},
    {"SKILLS", 128, 128, Kind::PageIcon, Set::Both},
    {"OBJECTIVE", 128, 128, Kind::PageIcon, Set::Both},
    {"PERSONAL", 128, 128, Kind::PageIcon, Set::Both},
    {"FILMSTRIP", 128, 128, Kind::PageIcon, Set::Both},
    {"BORDER", 144, 144, Kind::Ring, Set::Both},
    {"LOGO", 280, 280, Kind::Logo, Set::Both},
    {"HIRED", 480, 343, Kind::Stamp, Set::Studio},
    {"BACKGROUNDCOLOR", 128, 128, Kind::Plate, Set::Presenter},
    {"MINSIZE", 36, 36, Kind::Button, Set::Presenter},
    {"CANCEL", 36, 36, Kind::Button, Set::Presenter},
    {"START", 56, 56, Kind::Button, Set::Presenter},
    {"STOP", 56, 56, Kind::Button, Set::Presenter},
    {"PAUSE", 56, 56, Kind::Button, Set::Presenter},
    {"FWD", 56, 56, Kind::Button, Set::Presenter},
    {"REW", 56, 56, Kind::Button, Set::Presenter},
    {"EXIT", 56, 56, Kind::Button, Set::Presenter},
    {"BUTTONCOLOR", 256, 64, Kind::Bar, Set::Presenter},
    {"BACKCOLOR220", 256, 64, Kind::Bar, Set::Presenter},
    {"BACKCOLORDARK", 256, 64, Kind::Bar, Set::Presenter},
};

struct ExpectedSound {
    const char* name;
    int minMs;
    int maxMs;
};

const ExpectedSound kSounds[] = {
    {"WAVE", 40, 80},      // a click
    {"HIRED", 1000, 1500}, // the closing flourish
};

// The player carrying the presenter set must fit in 512 KiB with its code.
constexpr qint64 kPresenterBudget = 200 * 1024;

QStringList namesOfThisSet() {
    QStringList names;
    for (const ExpectedPicture& p : kPictures)
        if (inThisSet(p.sets))
            names << p.name;
    if (kThisSet == Set::Presenter)
        for (const ExpectedSound& s : kSounds)
            names << s.name;
    return names;
}

QImage picture(const char* name) {
    return QImage::fromData(resourceBytes(name), "PNG").convertToFormat(QImage::Format_ARGB32);
}

double luminance(QRgb c) {
    return (0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c)) / 255.0;
}

bool isOpaqueWhite(QRgb c) {
    return qAlpha(c) > 235 && qRed(c) > 235 && qGreen(c) > 235 && qBlue(c) > 235;
}

void addPictureRows(std::initializer_list<Kind> kinds) {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    for (const ExpectedPicture& p : kPictures)
        if (inThisSet(p.sets) && std::find(kinds.begin(), kinds.end(), p.kind) != kinds.end())
            QTest::newRow(p.name) << QString(p.name) << QSize(p.width, p.height);
}

struct Wav {
    int format = 0;
    int channels = 0;
    int rate = 0;
    int byteRate = 0;
    int blockAlign = 0;
    int bits = 0;
    QList<qint16> samples;
    bool ok = false;
};

// Reads a RIFF/WAVE file chunk by chunk, as a strict player would.
Wav parseWav(const QByteArray& bytes) {
    Wav wav;
    auto u16 = [&](qsizetype at) {
        return qFromLittleEndian<quint16>(bytes.constData() + at);
    };
    auto u32 = [&](qsizetype at) {
        return qFromLittleEndian<quint32>(bytes.constData() + at);
    };
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE" ||
        u32(4) != static_cast<quint32>(bytes.size() - 8))
        return wav;
    bool haveFormat = false;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = u32(at + 4);
        const qsizetype body = at + 8;
        if (body + size > bytes.size())
            return wav;
        if (id == "fmt " && size >= 16) {
            wav.format = u16(body);
            wav.channels = u16(body + 2);
            wav.rate = static_cast<int>(u32(body + 4));
            wav.byteRate = static_cast<int>(u32(body + 8));
            wav.blockAlign = u16(body + 12);
            wav.bits = u16(body + 14);
            haveFormat = true;
        } else if (id == "data" && haveFormat && size % 2 == 0) {
            for (qsizetype i = 0; i < size; i += 2)
                wav.samples.append(static_cast<qint16>(u16(body + i)));
            wav.ok = true;
        }
        at = body + size + (size & 1);
    }
    return wav;
}

} // namespace

class TestResources : public QObject {
    Q_OBJECT

private slots:
    void setHoldsExactlyItsNames();
    void pictureDecodesAtItsSize_data();
    void pictureDecodesAtItsSize();
    void cornersAreClear_data();
    void cornersAreClear();
    void glyphIsWhite_data();
    void glyphIsWhite();
    void pageIconsDifferInHue();
    void ringLetsThePhotoThrough();
    void logoIsARoundOpaquePhoto();
    void plateStaysFaint();
    void barStretchesEvenly_data();
    void barStretchesEvenly();
    void stampIsRedInk();
    void soundIsShortPcm_data();
    void soundIsShortPcm();
    void backdropPhoto();
    void presenterSetFitsItsBudget();
};

void TestResources::setHoldsExactlyItsNames() {
    // Linked in, nothing else done: the names are there, under their bare
    // names, and no other (no extensions, nothing of the other set).
    QStringList expected = namesOfThisSet();
    QStringList actual = QDir(":/kivra").entryList(QDir::Files);
    expected.sort();
    actual.sort();
    QCOMPARE(actual, expected);
}

void TestResources::pictureDecodesAtItsSize_data() {
    addPictureRows({Kind::PageIcon, Kind::Plate, Kind::Ring, Kind::Logo, Kind::Stamp, Kind::Button,
                    Kind::Bar});
}

void TestResources::pictureDecodesAtItsSize() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const QByteArray bytes = resourceBytes(name);
    QVERIFY(bytes.startsWith("\x89PNG\r\n\x1a\n"));
    const QImage image = QImage::fromData(bytes, "PNG");
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), size);
    // Every picture is laid over a photo, so all of them keep their alpha.
    QVERIFY(image.hasAlphaChannel());
}

void TestResources::cornersAreClear_data() {
    addPictureRows(
        {Kind::PageIcon, Kind::Plate, Kind::Ring, Kind::Logo, Kind::Stamp, Kind::Button});
}

void TestResources::cornersAreClear() {
    // Round and rounded pictures leave their corners (a 3 × 3 square of
    // each) fully transparent, or a box would show around them on a photo.
    QFETCH(QString, name);
    const QImage image = picture(name.toLatin1());
    const int w = image.width();
    const int h = image.height();
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(w - 3, 0), QPoint(0, h - 3), QPoint(w - 3, h - 3)})
        for (int dy = 0; dy < 3; ++dy)
            for (int dx = 0; dx < 3; ++dx)
                QCOMPARE(qAlpha(image.pixel(corner + QPoint(dx, dy))), 0);
}

void TestResources::glyphIsWhite_data() {
    addPictureRows({Kind::PageIcon, Kind::Button});
}

void TestResources::glyphIsWhite() {
    // The middle of each icon and button carries a white glyph on an opaque,
    // coloured or dark ground: some of the middle is white, not all of it.
    QFETCH(QString, name);
    const QImage image = picture(name.toLatin1());
    const QRect middle(image.width() / 4, image.height() / 4, image.width() / 2,
                       image.height() / 2);
    int white = 0;
    for (int y = middle.top(); y <= middle.bottom(); ++y)
        for (int x = middle.left(); x <= middle.right(); ++x)
            white += isOpaqueWhite(image.pixel(x, y)) ? 1 : 0;
    const double share = double(white) / (middle.width() * middle.height());
    QVERIFY2(share > 0.04 && share < 0.85, qPrintable(QString("white share %1").arg(share)));
}

void TestResources::pageIconsDifferInHue() {
    // Each page has its own colour: the dock tells them apart by it.
    struct Tile {
        QString name;
        int hue;
    };
    QList<Tile> tiles;
    for (const ExpectedPicture& p : kPictures) {
        if (p.kind != Kind::PageIcon)
            continue;
        // Just inside the tile's left edge, halfway down: tile, no glyph.
        const QColor c = QColor::fromRgba(picture(p.name).pixel(16, 64));
        QCOMPARE(c.alpha(), 255);
        QVERIFY2(c.hsvSaturation() > 100, p.name);
        tiles.append({p.name, c.hsvHue()});
    }
    QCOMPARE(tiles.size(), 8);
    for (qsizetype i = 0; i < tiles.size(); ++i)
        for (qsizetype j = i + 1; j < tiles.size(); ++j) {
            const int d = std::abs(tiles[i].hue - tiles[j].hue);
            QVERIFY2(std::min(d, 360 - d) >= 12,
                     qPrintable(tiles[i].name + " and " + tiles[j].name + " look alike"));
        }
}

void TestResources::ringLetsThePhotoThrough() {
    // The 128 px photo sits in the middle of the 144 px ring: at least a
    // 124 px circle in the middle is clear, the band around it is solid all
    // the way round, and it has both light and dark parts, so it shows on
    // light photos and on dark ones.
    const QImage ring = picture("BORDER");
    const QPointF centre(72, 72);
    bool light = false;
    bool dark = false;
    for (int y = 0; y < ring.height(); ++y)
        for (int x = 0; x < ring.width(); ++x) {
            const QRgb c = ring.pixel(x, y);
            const double r = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
            if (r < 62)
                QVERIFY2(qAlpha(c) == 0, qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
            if (r > 65 && r < 69)
                QVERIFY2(qAlpha(c) == 255, qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
            if (qAlpha(c) > 200 && luminance(c) > 0.85)
                light = true;
            if (qAlpha(c) > 60 && luminance(c) < 0.5)
                dark = true;
        }
    QVERIFY(light);
    QVERIFY(dark);
}

void TestResources::logoIsARoundOpaquePhoto() {
    // It stands in for a photo inside the ring: opaque out to its rim, or
    // the backdrop would show through the face.
    const QImage logo = picture("LOGO");
    const QPointF centre(140, 140);
    for (int y = 0; y < logo.height(); y += 2)
        for (int x = 0; x < logo.width(); x += 2)
            if (std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()) < 136)
                QCOMPARE(qAlpha(logo.pixel(x, y)), 255);
}

void TestResources::plateStaysFaint() {
    if (!inThisSet(Set::Presenter))
        QSKIP("the plate is in the presenter's set");
    // It glows around the icon's edge; it must stay a veil, not a second
    // tile that would compete with the icon's colour.
    const QImage plate = picture("BACKGROUNDCOLOR");
    int maxAlpha = 0;
    for (int y = 0; y < plate.height(); ++y)
        for (int x = 0; x < plate.width(); ++x)
            maxAlpha = std::max(maxAlpha, qAlpha(plate.pixel(x, y)));
    QVERIFY(maxAlpha > 0);
    QVERIFY2(maxAlpha <= 128, qPrintable(QString("alpha up to %1").arg(maxAlpha)));
}

void TestResources::barStretchesEvenly_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("light");
    if (!inThisSet(Set::Presenter))
        QSKIP("the bars are in the presenter's set");
    QTest::newRow("BUTTONCOLOR") << "BUTTONCOLOR" << false;
    QTest::newRow("BACKCOLOR220") << "BACKCOLOR220" << true;
    QTest::newRow("BACKCOLORDARK") << "BACKCOLORDARK" << false;
}

void TestResources::barStretchesEvenly() {
    // Stretched to the screen's width: every row one colour end to end, so
    // stretching changes nothing. Translucent, yet never fully clear; the
    // light one light and the dark ones dark, for the text laid on them.
    QFETCH(QString, name);
    QFETCH(bool, light);
    const QImage bar = picture(name.toLatin1());
    double sum = 0;
    bool translucent = false;
    for (int y = 0; y < bar.height(); ++y) {
        const QRgb first = bar.pixel(0, y);
        for (int x = 1; x < bar.width(); ++x)
            QCOMPARE(bar.pixel(x, y), first);
        QVERIFY(qAlpha(first) > 0);
        translucent = translucent || qAlpha(first) < 255;
        sum += luminance(first);
    }
    QVERIFY(translucent);
    const double mean = sum / bar.height();
    QVERIFY2(light ? mean > 0.8 : mean < 0.3, qPrintable(QString("mean %1").arg(mean)));
}

void TestResources::stampIsRedInk() {
    if (!inThisSet(Set::Studio))
        QSKIP("the HIRED picture is in the studio's set");
    // Mostly clear paper with red ink on it: the stamp goes over a page.
    const QImage stamp = picture("HIRED");
    int inked = 0;
    int red = 0;
    for (int y = 0; y < stamp.height(); ++y)
        for (int x = 0; x < stamp.width(); ++x) {
            const QRgb c = stamp.pixel(x, y);
            if (qAlpha(c) < 128)
                continue;
            ++inked;
            red += (qRed(c) > 150 && qGreen(c) < 80 && qBlue(c) < 100) ? 1 : 0;
        }
    const double coverage = double(inked) / (stamp.width() * stamp.height());
    QVERIFY2(coverage > 0.08 && coverage < 0.5, qPrintable(QString("ink %1").arg(coverage)));
    QVERIFY(red > inked * 0.95);
}

void TestResources::soundIsShortPcm_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minMs");
    QTest::addColumn<int>("maxMs");
    if (!inThisSet(Set::Presenter))
        QSKIP("the sounds are in the presenter's set");
    for (const ExpectedSound& s : kSounds)
        QTest::newRow(s.name) << QString(s.name) << s.minMs << s.maxMs;
}

void TestResources::soundIsShortPcm() {
    QFETCH(QString, name);
    QFETCH(int, minMs);
    QFETCH(int, maxMs);
    const Wav wav = parseWav(resourceBytes(name));
    QVERIFY(wav.ok);
    QCOMPARE(wav.format, 1); // PCM
    QCOMPARE(wav.channels, 1);
    QCOMPARE(wav.rate, 22050);
    QCOMPARE(wav.bits, 16);
    QCOMPARE(wav.blockAlign, 2);
    QCOMPARE(wav.byteRate, 44100);

    const qsizetype ms = wav.samples.size() * 1000 / wav.rate;
    QVERIFY2(ms >= minMs && ms <= maxMs, qPrintable(QString("%1 ms").arg(ms)));

    int peak = 0;
    for (qint16 s : wav.samples)
        peak = std::max(peak, std::abs(int(s)));
    // Audible, with headroom below full scale.
    QVERIFY2(peak > 32767 / 8 && peak < 32767 * 9 / 10, qPrintable(QString("peak %1").arg(peak)));
    // Starts and ends at silence, so it does not click on or off.
    QVERIFY(std::abs(int(wav.samples.first())) < 100);
    QVERIFY(std::abs(int(wav.samples.last())) < 100);
}

void TestResources::backdropPhoto() {
#ifndef KIVRA_STUDIO_BACKDROP
    QSKIP("the background photo goes beside the studio");
#else
    // Beside the studio's program, where a new document points to it.
    QImageReader reader(KIVRA_STUDIO_BACKDROP);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    const QImage photo = reader.read().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(photo.size(), QSize(1024, 768));
    // Dark all over, so white captions read wherever they land.
    double brightest = 0;
    for (int y = 0; y < photo.height(); y += 4)
        for (int x = 0; x < photo.width(); x += 4)
            brightest = std::max(brightest, luminance(photo.pixel(x, y)));
    QVERIFY2(brightest < 0.5, qPrintable(QString("brightest %1").arg(brightest)));
#endif
}

void TestResources::presenterSetFitsItsBudget() {
    if (!inThisSet(Set::Presenter))
        QSKIP("the budget is the player's");
    qint64 total = 0;
    for (const QString& name : namesOfThisSet())
        total += resourceBytes(name).size();
    qInfo("presenter resources: %lld bytes in %lld files", static_cast<long long>(total),
          static_cast<long long>(namesOfThisSet().size()));
    QVERIFY2(total < kPresenterBudget, qPrintable(QString("%1 bytes").arg(total)));
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
