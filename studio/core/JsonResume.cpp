/*
 * Turns a JSON Resume text into a Document. It parses the text with Qt's JSON classes and strips
 * the starting document of its text and image objects (slot 0 kept), page names and page pictures.
 * Basics go into the personal data and an overview entry, and the other sections become entries of
 * a bold heading plus body lines. A Reader writes every key, type or value it cannot take into one
 * shared report list, under paths such as "work[2].name". PageFiller lays the entries out as text
 * objects down pages 1 to 7, and nameSparePages then names the pages nothing filled.
 */
#include "JsonResume.h"

#include "PageRenderer.h"
#include "TextFields.h"
#include "package/Cp1252.h"
#include "platform/TextDrawing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace kivra::studio {

namespace {

// The column the entries go down, in page pixels.
constexpr int kSideMargin = 40;
constexpr int kTopMargin = 30;
constexpr int kBottomMargin = 30;
// Space between an entry's heading and its body, in page pixels.
constexpr int kHeadingGap = 4;
// Space below an entry's body before the next heading.
constexpr int kEntryGap = 14;
constexpr int kHeadingGrowth = 2; // points over the template's size

// Put before each highlight, course and profile line.
const QString kBullet = QStringLiteral("• ");
// The text colour addText sets when the document has no background picture.
constexpr std::uint32_t kDarkWords = 0xFF202020;

// Plain words for a value's type, used in report lines; undefined falls to "null" along with null
// itself.
QString typeName(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Bool:
        return "true or false";
    case QJsonValue::Double:
        return "a number";
    case QJsonValue::String:
        return "text";
    case QJsonValue::Array:
        return "a list";
    case QJsonValue::Object:
        return "an object";
    default:
        return "null";
    }
}

// Reads the JSON, writing down what it cannot take as it stands.
class Reader {
public:
    // Keeps a reference to the caller's list, which must outlive the Reader; every read method
    // appends its complaints there.
    explicit Reader(QStringList& report) : report_(report) {}

    // The text at `key`, trimmed; empty when absent or of another type.
    QString text(const QJsonObject& object, const char* key, const QString& where) {
        // An absent or null key is not reported; it just gives empty text.
        const QJsonValue value = object.value(key);
        if (value.isUndefined() || value.isNull())
            return {};
        // Any other type is reported under the dotted path, e.g. "work[0].position: a number where
        // text belongs; left out".
        if (!value.isString()) {
            wrongType(where + '.' + key, value, "text");
            return {};
        }
        return value.toString().trimmed();
    }

    // The texts in the list at `key`; entries that are not text are left out.
    QStringList texts(const QJsonObject& object, const char* key, const QString& where) {
        QStringList out;
        const QJsonArray list = array(object, key, where);
        // Strings that are blank after trimming are dropped without a report; non-strings are
        // reported by index, e.g. "projects[1].roles[3]".
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QString at = QString("%1.%2[%3]").arg(where, key).arg(i);
            if (list[i].isString()) {
                if (const QString t = list[i].toString().trimmed(); !t.isEmpty())
                    out << t;
            } else {
                wrongType(at, list[i], "text");
            }
        }
        return out;
    }

    // Same rules as text(). An empty `where` makes the bare key the path, as for top-level
    // sections such as "work".
    QJsonArray array(const QJsonObject& object, const char* key, const QString& where) {
        const QJsonValue value = object.value(key);
        if (value.isUndefined() || value.isNull())
            return {};
        if (!value.isArray()) {
            wrongType(where.isEmpty() ? QString(key) : where + '.' + key, value, "a list");
            return {};
        }
        return value.toArray();
    }

    // Like array(), but for an object; absent, null or wrong-typed values all give an empty
    // object, so later reads from it come back empty.
    QJsonObject object(const QJsonObject& parent, const char* key, const QString& where) {
        const QJsonValue value = parent.value(key);
        if (value.isUndefined() || value.isNull())
            return {};
        if (!value.isObject()) {
            wrongType(where.isEmpty() ? QString(key) : where + '.' + key, value, "an object");
            return {};
        }
        return value.toObject();
    }

    // The objects of a section's list; anything else in it is reported.
    std::vector<std::pair<QString, QJsonObject>> entries(const QJsonObject& resume,
                                                         const char* section) {
        // Each object comes paired with its path "section[i]". Callers pass that path as `where`
        // for its keys and use it as the entry's name in the report.
        std::vector<std::pair<QString, QJsonObject>> out;
        const QJsonArray list = array(resume, section, {});
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QString where = QString("%1[%2]").arg(section).arg(i);
            if (list[i].isObject())
                out.emplace_back(where, list[i].toObject());
            else
                wrongType(where, list[i], "an object");
        }
        return out;
    }

    // Only names are checked here; the types of known keys are checked when they are read. Each
    // unknown key gets its own report line.
    void knownKeys(const QJsonObject& object, std::initializer_list<const char*> known,
                   const QString& where) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool isKnown = false;
            for (const char* k : known)
                isKnown = isKnown || it.key() == QLatin1String(k);
            if (!isKnown)
                report_ << QString("%1: not part of JSON Resume 1.0.0; left out")
                               .arg(where.isEmpty() ? it.key() : where + '.' + it.key());
        }
    }

    void note(const QString& line) { report_ << line; }

private:
    // Shared wording for every type complaint: path, what was found, what belongs there.
    void wrongType(const QString& where, const QJsonValue& value, const char* expected) {
        report_ << QString("%1: %2 where %3 belongs; left out")
                       .arg(where, typeName(value), QLatin1String(expected));
    }

    QStringList& report_;
};

// `text` in Windows-1252, cut at a word boundary to `width` bytes; what was
// replaced or cut is reported under `what`.
std::string fitted(const QString& text, std::size_t width, const QString& what,
                   QStringList& report) {
    // '?' is counted both before and after conversion, so a '?' already in the text is not taken
    // for a replaced character. In UTF-8 that byte never occurs inside a multibyte sequence. E.g.
    // one '?' before and three after gives 2 reported.
    const std::string utf8 = text.toStdString();
    std::string bytes = package::toCp1252(utf8);
    const auto marks = [](const std::string& s) {
        return std::count(s.begin(), s.end(), '?');
    };
    if (const auto replaced = marks(bytes) - marks(utf8); replaced > 0)
        report << QString("%1: %2 %3 that Windows-1252 lacks replaced by \"?\"")
                      .arg(what)
                      .arg(replaced)
                      .arg(replaced == 1 ? "character" : "characters");
    if (bytes.size() > width) {
        // The search covers positions 0 to width, so a blank just past the last kept byte still
        // counts. E.g. width 10 and "hello world foo" gives a cut at index 5, leaving "hello".
        std::size_t cut = bytes.find_last_of(" \r\n", width);
        // No blank to cut at, or only one at the very start: the text is cut hard at `width`
        // bytes.
        if (cut == std::string::npos || cut == 0)
            cut = width;
        bytes.resize(cut);
        // Trailing blanks go, and so does a '\r' left over when the cut fell on the '\n' of a
        // "\r\n" pair; the report still names `width`.
        while (!bytes.empty() && (bytes.back() == ' ' || bytes.back() == '\r'))
            bytes.pop_back();
        report << QString("%1: cut to %2 characters at a word boundary").arg(what).arg(width);
    }
    return bytes;
}

// Fits the text to the field's N bytes and turns the bytes back with fromCp1252 before assign, so
// an overlong or unmappable value is reported, not silently lost.
template <std::size_t N>
void store(package::FixedText<N>& field, const QString& text, const QString& what,
           QStringList& report) {
    field.assign(package::fromCp1252(fitted(text, N, what, report)));
}

// Empty parts are skipped, so no separator dangles: joined({"", "Acme"}, " – ") gives "Acme", and
// all-empty parts give empty text.
QString joined(const QStringList& parts, const QString& separator) {
    QStringList present;
    for (const QString& part : parts)
        if (!part.isEmpty())
            present << part;
    return present.join(separator);
}

// A missing end date reads as ongoing: "2019" and "" give "2019 – present".
QString dates(const QString& start, const QString& end) {
    if (start.isEmpty() && end.isEmpty())
        return {};
    return start + " – " + (end.isEmpty() ? QStringLiteral("present") : end);
}

QStringList bullets(const QStringList& items) {
    QStringList out;
    for (const QString& item : items)
        out << kBullet + item;
    return out;
}

// One entry of a section: a bold heading and the lines under it.
struct Entry {
    QString where; // "work[2]", for the report
    // Set in bold by addText; may be empty, in which case only the body is placed.
    QString heading;
    // Lines joined with "\r\n" when placed; empty ones are skipped, so optional fields can be
    // appended unconditionally.
    QStringList body;
};

// A page name and the entries that fill it, starting on a fresh page and spilling onto later
// pages.
struct Section {
    QString page;
    std::vector<Entry> entries;
};

// --- The sections ---------------------------------------------------------

std::vector<Entry> workEntries(Reader& r, const QJsonObject& resume) {
    std::vector<Entry> out;
    // Heading "position – name"; body: dates, location · description, url, summary, then bulleted
    // highlights.
    for (const auto& [where, o] : r.entries(resume, "work")) {
        r.knownKeys(o,
                    {"name", "location", "description", "position", "url", "startDate", "endDate",
                     "summary", "highlights"},
                    where);
        Entry e{where, joined({r.text(o, "position", where), r.text(o, "name", where)}, " – "), {}};
        e.body << dates(r.text(o, "startDate", where), r.text(o, "endDate", where))
               << joined({r.text(o, "location", where), r.text(o, "description", where)}, " · ")
               << r.text(o, "url", where) << r.text(o, "summary", where)
               << bullets(r.texts(o, "highlights", where));
        out.push_back(std::move(e));
    }
    return out;
}

// Same shape as a work entry, with organization in place of name. It is called only from
// projectEntries, so volunteering lands on the Projects page.
std::vector<Entry> volunteerEntries(Reader& r, const QJsonObject& resume) {
    std::vector<Entry> out;
    for (const auto& [where, o] : r.entries(resume, "volunteer")) {
        r.knownKeys(
            o, {"organization", "position", "url", "startDate", "endDate", "summary", "highlights"},
            where);
        Entry e{where,
                joined({r.text(o, "position", where), r.text(o, "organization", where)}, " – "),
                {}};
        e.body << dates(r.text(o, "startDate", where), r.text(o, "endDate", where))
               << r.text(o, "url", where) << r.text(o, "summary", where)
               << bullets(r.texts(o, "highlights", where));
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<Entry> educationEntries(Reader& r, const QJsonObject& resume) {
    std::vector<Entry> out;
    for (const auto& [where, o] : r.entries(resume, "education")) {
        r.knownKeys(
            o,
            {"institution", "url", "area", "studyType", "startDate", "endDate", "score", "courses"},
            where);
        // E.g. "Bachelor" and "Physics" give "Bachelor in Physics", and the heading then becomes
        // "Bachelor in Physics, <institution>".
        const QString degree =
            joined({r.text(o, "studyType", where), r.text(o, "area", where)}, " in ");
        Entry e{where, joined({degree, r.text(o, "institution", where)}, ", "), {}};
        const QString score = r.text(o, "score", where);
        e.body << dates(r.text(o, "startDate", where), r.text(o, "endDate", where))
               << (score.isEmpty() ? QString() : "Score: " + score) << r.text(o, "url", where)
               << bullets(r.texts(o, "courses", where));
        out.push_back(std::move(e));
    }
    return out;
}

// Skills first, then languages, all on the Skills page; a language's only body line is its
// fluency.
std::vector<Entry> skillEntries(Reader& r, const QJsonObject& resume) {
    std::vector<Entry> out;
    for (const auto& [where, o] : r.entries(resume, "skills")) {
        r.knownKeys(o, {"name", "level", "keywords"}, where);
        Entry e{where, r.text(o, "name", where), {}};
        e.body << r.text(o, "level", where) << r.texts(o, "keywords", where).join(", ");
        out.push_back(std::move(e));
    }
    for (const auto& [where, o] : r.entries(resume, "languages")) {
        r.knownKeys(o, {"language", "fluency"}, where);
        out.push_back({where, r.text(o, "language", where), {r.text(o, "fluency", where)}});
    }
    return out;
}

// Awards, then certificates, on the same page; each body's first line joins date and awarder or
// issuer with " · ".
std::vector<Entry> awardEntries(Reader& r, const QJsonObject& resume) {
    std::vector<Entry> out;
    for (const auto& [where, o] : r.entries(resume, "awards")) {
        r.knownKeys(o, {"title", "date", "awarder", "summary"}, where);
        Entry e{where, r.text(o, "title", where), {}};
        e.body << joined({r.text(o, "date", where), r.text(o, "awarder", where)}, " · ")
               << r.text(o, "summary", where);
        out.push_back(std::move(e));
    }
    for (const auto& [where, o] : r.entries(resume, "certificates")) {
        r.knownKeys(o, {"name", "date", "url", "issuer"}, where);
        Entry e{where, r.text(o, "name", where), {}};
        e.body << joined({r.text(o, "date", where), r.text(o, "issuer", where)}, " · ")
               << r.text(o, "url", where);
        out.push_back(std::move(e));
    }
    return out;
}

// Projects first; volunteering is appended after them.
std::vector<Entry> projectEntries(Reader& r, const QJsonObject& resume) {
    std::vector<Entry> out;
    for (const auto& [where, o] : r.entries(resume, "projects")) {
        r.knownKeys(o,
                    {"name", "description", "highlights", "keywords", "startDate", "endDate", "url",
                     "roles", "entity", "type"},
                    where);
        Entry e{where, r.text(o, "name", where), {}};
        e.body << dates(r.text(o, "startDate", where), r.text(o, "endDate", where))
               << joined({r.texts(o, "roles", where).join(", "), r.text(o, "entity", where),
                          r.text(o, "type", where)},
                         " · ")
               << r.text(o, "url", where) << r.text(o, "description", where)
               << bullets(r.texts(o, "highlights", where))
               << r.texts(o, "keywords", where).join(", ");
        out.push_back(std::move(e));
    }
    std::vector<Entry> volunteering = volunteerEntries(r, resume);
    out.insert(out.end(), volunteering.begin(), volunteering.end());
    return out;
}

// Interests, then references, each giving a heading and a single body line.
std::vector<Entry> personalEntries(Reader& r, const QJsonObject& resume) {
    std::vector<Entry> out;
    for (const auto& [where, o] : r.entries(resume, "interests")) {
        r.knownKeys(o, {"name", "keywords"}, where);
        out.push_back(
            {where, r.text(o, "name", where), {r.texts(o, "keywords", where).join(", ")}});
    }
    for (const auto& [where, o] : r.entries(resume, "references")) {
        r.knownKeys(o, {"name", "reference"}, where);
        out.push_back({where, r.text(o, "name", where), {r.text(o, "reference", where)}});
    }
    return out;
}

// --- basics -----------------------------------------------------------------

// The photo: a file on this machine, named as a path (relative to the JSON
// file's folder) or as a file: URL; anything else is reported.
QString localImage(const QString& image, const QString& folder, Reader& r) {
    if (image.isEmpty())
        return {};
    const QUrl url(image);
    QString path = image;
    if (url.isLocalFile())
        path = url.toLocalFile();
    else if (!url.scheme().isEmpty() && url.scheme().size() > 1) {
        r.note(QString("basics.image: %1 is not a file on this computer; no photo").arg(image));
        return {};
    }
    // Relative paths are taken from the JSON file's folder, as passed in by importJsonResumeFile.
    if (QFileInfo(path).isRelative())
        path = QDir(folder).filePath(path);
    // The path must name an existing regular file; a folder or a missing file gives no photo.
    if (!QFileInfo(path).isFile()) {
        r.note(QString("basics.image: %1 is not there; no photo").arg(path));
        return {};
    }
    return QDir::cleanPath(path);
}

// Personal data and the overview; returns the overview entry.
std::optional<Entry> readBasics(Reader& r, const QJsonObject& resume, Document& doc,
                                const QString& folder, QStringList& report) {
    // Without "basics" the object is empty, so every personal field below is stored empty.
    const QJsonObject basics = r.object(resume, "basics", {});
    const QString b = "basics";
    r.knownKeys(
        basics,
        {"name", "label", "image", "email", "phone", "url", "summary", "location", "profiles"}, b);
    package::PersonalData& p = doc.personal;

    // The first name is all before the last blank, the last name the rest.
    const QString name = r.text(basics, "name", b).simplified();
    // The name is simplified first: "  Ada   King  Lovelace " gives first name "Ada King" and last
    // name "Lovelace". A single word goes wholly to the first name.
    const qsizetype space = name.lastIndexOf(' ');
    store(p.firstName, space < 0 ? name : name.left(space), "basics.name (first name)", report);
    store(p.lastName, space < 0 ? QString() : name.mid(space + 1), "basics.name (last name)",
          report);
    store(p.phone, r.text(basics, "phone", b), "basics.phone", report);
    store(p.email, r.text(basics, "email", b), "basics.email", report);
    store(p.website, r.text(basics, "url", b), "basics.url", report);
    const QJsonObject location = r.object(basics, "location", b);
    const QString l = "basics.location";
    r.knownKeys(location, {"address", "postalCode", "city", "countryCode", "region"}, l);
    const QString address =
        joined({r.text(location, "address", l), r.text(location, "city", l),
                r.text(location, "region", l), r.text(location, "countryCode", l)},
               ", ");
    store(p.address, address, "basics.location", report);
    store(p.postCode, r.text(location, "postalCode", l), "basics.location.postalCode", report);
    const QString photo = localImage(r.text(basics, "image", b), folder, r);
    // With no usable photo the field is cleared, so no photo from the starting document survives.
    if (photo.isEmpty())
        p.photoFile.assign("");
    else
        store(p.photoFile, photo, "basics.image", report);

    QStringList profiles;
    const QJsonArray list = r.array(basics, "profiles", b);
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString where = QString("basics.profiles[%1]").arg(i);
        const QJsonObject o = list[i].toObject();
        r.knownKeys(o, {"network", "username", "url"}, where);
        const QString network = r.text(o, "network", where);
        // The url and username are joined, then only the first word is kept: the url when there is
        // one, otherwise the username's first word. E.g. network "GitHub" with username "ada"
        // gives "• GitHub: ada".
        const QString shown = joined({r.text(o, "url", where), r.text(o, "username", where)}, " ");
        if (!shown.isEmpty())
            profiles << kBullet + joined({network, shown.section(' ', 0, 0)}, ": ");
    }
    const QString summary = r.text(basics, "summary", b);
    const QString label = r.text(basics, "label", b);
    // A name alone makes no overview entry; the name is already in the personal data.
    if (summary.isEmpty() && label.isEmpty() && profiles.isEmpty())
        return std::nullopt;
    // Heading "name – label"; body: the summary, then the profile lines.
    Entry overview{"basics", joined({name, label}, " – "), {}};
    overview.body << summary << profiles;
    return overview;
}

// --- The pages ----------------------------------------------------------------

// Puts the sections' entries down the pages from `firstPage` on, each
// section on a page of its own, continued on the next one when full.
class PageFiller {
public:
    // Heading and body both start from the style of text slot 0. The heading is made bold and
    // kHeadingGrowth points larger, and the width stays at least 1 on a page narrower than both
    // margins.
    PageFiller(Document& doc, QStringList& report)
        : doc_(doc), report_(report), heading_(textStyleOf(doc.texts[0])),
          body_(textStyleOf(doc.texts[0])) {
        heading_.fontStyle |= Bold;
        heading_.pointSize += kHeadingGrowth;
        width_ = std::max(1, doc.settings.pageWidth - 2 * kSideMargin);
    }

    // `nextPage` is shared by all sections and advances by one for every page a section opens.
    void fill(const Section& section, int& nextPage) {
        std::size_t i = 0;
        while (i < section.entries.size()) {
            // Only pages up to 7 are used; after that each remaining entry is reported and
            // skipped.
            if (nextPage > 7) {
                report_
                    << QString("%1: no page left for it; left out").arg(section.entries[i].where);
                ++i;
                continue;
            }
            // Every page opened here gets the section's name and the background.
            const int page = nextPage++;
            preparePage(page, section.page);
            int y = kTopMargin;
            bool first = true;
            while (i < section.entries.size()) {
                // An entry that does not fit ends this page and opens the next one, where it is
                // placed first. place() never refuses a first entry, so each page takes at least
                // one entry and the loop ends.
                if (!place(section.entries[i], page, y, first))
                    break;
                first = false;
                ++i;
            }
        }
    }

    // Names page `page`; the template's white, shadowed words are made for a
    // picture behind them: the studio's default background, stretched over
    // the page (on a document without one the words turn dark instead).
    void preparePage(int page, const QString& name) {
        // A page name too long for its field is cut and reported like any other text.
        store(doc_.pages[page].name, name, name + " (page name)", report_);
        const QString background = fieldText(doc_.settings.backgroundPicture);
        // Without a background the page picture stays as the import cleared it.
        if (background.isEmpty())
            return;
        ImageRecord& picture = doc_.pages[page].picture;
        picture.page = page;
        picture.isPagePicture = kTrue;
        setFieldText(picture.file, background);
        // Stretched over the whole page, from 0,0 to the page's width and height.
        picture.placement = Fitness;
        picture.left = 0;
        picture.top = 0;
        picture.width = doc_.settings.pageWidth;
        picture.height = doc_.settings.pageHeight;
    }

private:
    // Places `entry` at `y` on `page` unless it does not fit below what is
    // there already; one that does not fit on a page of its own is placed
    // all the same, its end hidden, and reported.
    bool place(const Entry& entry, int page, int& y, bool first) {
        // The body is built and fitted (4096 bytes, Windows-1252) before measuring, so the height
        // is that of the text actually stored.
        QString body;
        for (const QString& line : entry.body)
            if (!line.isEmpty())
                body += (body.isEmpty() ? "" : "\r\n") + line;
        const std::string bodyBytes = fitted(body, 4096, entry.where, report_);
        const QString storedBody = QString::fromStdString(package::fromCp1252(bodyBytes));
        // Heights are rounded up to whole pixels.
        const int headingHeight = int(std::ceil(
            platform::textHeight(entry.heading, width_, heading_, platform::TextTrim::Trailing)));
        const int bodyHeight = int(std::ceil(
            platform::textHeight(storedBody, width_, body_, platform::TextTrim::Trailing)));
        const int bottom = doc_.settings.pageHeight - kBottomMargin;
        // The gap is added only when the body takes space, so an entry with no body lines needs
        // just its heading's height.
        const int needed = headingHeight + (bodyHeight > 0 ? kHeadingGap + bodyHeight : 0);
        // Does not fit below the entries already on the page: the caller opens a new page.
        if (!first && y + needed > bottom)
            return false;
        if (first && y + needed > bottom)
            report_ << QString("%1: longer than a page; its end does not show").arg(entry.where);
        // When no text slot is left the entry still counts as handled, so it is not retried on a
        // new page.
        if (!entry.heading.isEmpty() &&
            !addText(entry.heading, page, y, headingHeight, true, entry.where))
            return true;
        y += headingHeight + kHeadingGap;
        if (!storedBody.isEmpty() &&
            !addText(storedBody, page, y, std::min(bodyHeight, std::max(1, bottom - y)), false,
                     entry.where))
            return true;
        // The full body height is added, not the clipped one, so after an overlong entry nothing
        // more fits on that page.
        y += bodyHeight + kEntryGap;
        return true;
    }

    bool addText(const QString& text, int page, int top, int height, bool heading,
                 const QString& where) {
        // Slot 0 means no free text slot; the count in the report leaves out slot 0, which is the
        // style template.
        const int slot = createObject(doc_, TextObject, page);
        if (slot == 0) {
            report_
                << QString("%1: all %2 texts are used; left out").arg(where).arg(kTextSlots - 1);
            return false;
        }
        TextRecord& t = doc_.texts[slot];
        store(t.text, text, where, report_);
        t.left = kSideMargin;
        t.top = top;
        t.width = width_;
        t.height = std::max(1, height);
        if (heading) {
            // Only headings get their own font; body texts keep the style the new text object was
            // created with.
            t.fontStyle = heading_.fontStyle;
            t.fontSize = int(heading_.pointSize);
        }
        if (fieldText(doc_.settings.backgroundPicture).isEmpty()) {
            t.colour = kDarkWords;
            t.shadow = kFalse;
        }
        return true;
    }

    // Held by reference: the document and the report must outlive the filler.
    Document& doc_;
    QStringList& report_;
    platform::TextStyle heading_;
    platform::TextStyle body_;
    int width_ = 0;
};

// Pages nothing filled keep a name of the new document's that no filled
// page has taken, nor its first word ("Skills & Interests" beside
// "Skills"); "Page N" when none is left.
void nameSparePages(Document& doc, int firstSpare, QStringList names) {
    // The first word of a page name, used to see that "Skills & Interests" is taken once a filled
    // page is called "Skills".
    const auto firstWord = [](const QString& name) {
        return name.section(' ', 0, 0);
    };
    // Each filled page (1 up to firstSpare - 1) removes every spare name that shares its first
    // word.
    for (int k = 1; k < firstSpare && k <= 7; ++k) {
        const QString taken = firstWord(fieldText(doc.pages[k].name));
        names.erase(std::remove_if(names.begin(), names.end(),
                                   [&](const QString& n) { return firstWord(n) == taken; }),
                    names.end());
    }
    // Spare pages take the remaining names in their order; pages 2 to 7 fall back to "Page N".
    // `names` is a copy, so the caller's list is untouched.
    for (int k = firstSpare; k <= 7; ++k)
        setFieldText(doc.pages[k].name,
                     names.isEmpty() ? QString("Page %1").arg(k) : names.takeFirst());
}

} // namespace

JsonResumeImport importJsonResume(const QByteArray& json, Document start, const QString& folder) {
    JsonResumeImport result;
    QJsonParseError parsed;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parsed);
    // A parse error is reported with Qt's own wording and the byte offset where it was found.
    if (parsed.error != QJsonParseError::NoError) {
        result.error = QString("This is not JSON: %1 at byte %2.")
                           .arg(parsed.errorString())
                           .arg(parsed.offset);
        return result;
    }
    // Valid JSON that is not a single object, e.g. a list, is refused before anything is read.
    if (!document.isObject()) {
        result.error = "A JSON Resume is one object with \"basics\", \"work\" and the like; "
                       "this file holds " +
                       QString(document.isArray() ? "a list" : "something else") + '.';
        return result;
    }
    const QJsonObject resume = document.object();
    QStringList& report = result.report;
    Reader r(report);
    r.knownKeys(resume,
                {"$schema", "basics", "work", "volunteer", "education", "awards", "certificates",
                 "publications", "skills", "languages", "interests", "references", "projects",
                 "meta"},
                {});
    // Non-empty publications are reported, since no section takes them; a wrong type has already
    // been reported by array().
    if (!r.array(resume, "publications", {}).isEmpty())
        report << "publications: no page takes them; left out";

    // `start` was taken by value, so changes here do not touch the caller's document.
    Document& doc = start;
    // The new document's page names, for the pages nothing fills.
    QStringList spareNames;
    // The names of pages 1 to 7 are saved before being cleared, for nameSparePages; page 0 is not
    // touched.
    for (int k = 1; k <= 7; ++k) {
        spareNames << fieldText(doc.pages[k].name);
        doc.pages[k].name.assign("");
        setFieldText(doc.pages[k].picture.file, "");
    }
    // Every object from slot 1 up is deleted. Text slot 0 stays, because PageFiller takes its
    // style from it.
    for (int t = 1; t < kTextSlots; ++t)
        deleteObject(doc, TextObject, t);
    for (int i = 1; i < kImageSlots; ++i)
        deleteObject(doc, ImageObject, i);

    std::vector<Section> sections;
    Section overview{"Overview", {}};
    if (std::optional<Entry> entry = readBasics(r, resume, doc, folder, report))
        overview.entries.push_back(std::move(*entry));
    // The braced initializers run in order, so the report lists problems section by section as
    // they appear here.
    const Section rest[] = {
        {"Experience", workEntries(r, resume)},  {"Education", educationEntries(r, resume)},
        {"Skills", skillEntries(r, resume)},     {"Awards", awardEntries(r, resume)},
        {"Projects", projectEntries(r, resume)}, {"Personal", personalEntries(r, resume)},
    };

    // Page 1 is the overview, whatever it holds.
    PageFiller filler(doc, report);
    // Page 1 is named and given the background even when the overview stays empty; `nextPage` then
    // starts at 2.
    filler.preparePage(1, overview.page);
    int nextPage = 1;
    if (overview.entries.empty())
        nextPage = 2;
    else
        filler.fill(overview, nextPage);
    // Sections with no entries open no page.
    for (const Section& section : rest)
        if (!section.entries.empty())
            filler.fill(section, nextPage);
    nameSparePages(doc, nextPage, spareNames);
    result.document = std::move(doc);
    return result;
}

JsonResumeImport importJsonResumeFile(const QString& path, Document start) {
    JsonResumeImport result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QString("%1 cannot be read: %2.").arg(path, file.errorString());
        return result;
    }
    // A file over the limit is refused before any of it is read; the MB figures are rounded down.
    if (file.size() > kLargestJsonResume) {
        result.error = QString("%1 is %2 MB; a JSON Resume file of more than %3 MB is refused.")
                           .arg(path)
                           .arg(file.size() / (1024 * 1024))
                           .arg(kLargestJsonResume / (1024 * 1024));
        return result;
    }
    // At most one byte past the limit is read, so a file that grew after the size check is still
    // refused.
    const QByteArray bytes = file.read(kLargestJsonResume + 1);
    if (bytes.size() > kLargestJsonResume) {
        result.error = QString("%1 is larger than %2 MB; refused.")
                           .arg(path)
                           .arg(kLargestJsonResume / (1024 * 1024));
        return result;
    }
    // The file's absolute folder is passed on, for resolving a relative photo path.
    return importJsonResume(bytes, std::move(start), QFileInfo(path).absolutePath());
}

} // namespace kivra::studio
