/*
 * Writes the document as a PDF: a generated cover, then one page for each content page 1–7 that
 * has something to show. Page pixels are drawn at 96 per inch, so one pixel is 0.75 pt. PdfPages
 * decodes every listed picture in parallel before any drawing starts, keyed by file and rectangle.
 * It crops each picture to the part on the page, limits it to the PDF picture scale, and reports
 * each unreadable file once. The PDF is built in memory, then written through an AtomicFile that
 * is committed only after the write succeeds.
 */
#include "PdfExport.h"

#include "PageRenderer.h"
#include "TextFields.h"
#include "kivra/Version.h"
#include "package/AtomicFile.h"
#include "platform/Canvas.h"
#include "platform/Files.h"
#include "platform/PictureCache.h"
#include "platform/TextDrawing.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImageReader>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>
#include <cmath>
#include <map>
#include <set>

namespace kivra::studio {

namespace {

constexpr int kPageDpi = 96;
// An 800 × 600 page becomes 600 × 450 points.
constexpr double kPointsPerPixel = 72.0 / kPageDpi;
constexpr QRgb kNameColour = 0xFF202020;

// Rounded up, so a picture never gets fewer pixels than the scale asks for.
QSize atPdfResolution(QSizeF shown) {
    return {int(std::ceil(shown.width() * kPdfPictureScale)),
            int(std::ceil(shown.height() * kPdfPictureScale))};
}

// One use of a picture: `file` stretched over `rect` of a page.
struct PictureUse {
    QString file;
    QRectF rect;
};

// A picture as it goes into the PDF: the pixels that show, where they lie
// in them, and whether they must go in without loss.
struct PdfPicture {
    QImage image; // null when the file cannot be read
    QRectF source;
    bool lossless = false;
};

// `file` decoded at 150 dpi of `rect` (or whole when smaller), only the part
// that shows (`shown`, within `rect`). Touches nothing shared.
PdfPicture preparePicture(const QString& file, const QRectF& rect, const QRectF& shown) {
    PdfPicture made;
    const QImage whole = platform::loadImageFile(file, atPdfResolution(rect.size()));
    if (whole.isNull())
        return made;
    // Photos go in as JPEG; drawings, whose flat colours and sharp edges
    // JPEG would smear, without loss.
    made.lossless = QImageReader::imageFormat(file) != "jpeg";
    const double sx = whole.width() / rect.width();
    const double sy = whole.height() / rect.height();
    const QRectF part((shown.left() - rect.left()) * sx, (shown.top() - rect.top()) * sy,
                      shown.width() * sx, shown.height() * sy);
    const QRect cut = part.toAlignedRect().intersected(whole.rect());
    made.image = cut == whole.rect() ? whole : whole.copy(cut);
    made.source = part.translated(-cut.topLeft());
    const QSize wanted = atPdfResolution(shown.size());
    // Shrinks only when the cut has more pixels than needed in both directions. The source
    // rectangle is scaled by the same factors so it still marks the shown part.
    if (made.image.width() > wanted.width() && made.image.height() > wanted.height()) {
        const double fx = double(wanted.width()) / made.image.width();
        const double fy = double(wanted.height()) / made.image.height();
        made.image = made.image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        made.source = QRectF(made.source.left() * fx, made.source.top() * fy,
                             made.source.width() * fx, made.source.height() * fy);
    }
    return made;
}

// The pages of one PDF being drawn, and what went missing on the way. Each
// picture is made once per file and place, so that the same picture in the
// same place on several pages is one image object, stored once.
class PdfPages {
public:
    // The pictures `uses` names are decoded side by side before any is drawn.
    PdfPages(QPainter& painter, QSize page, GenerateReport& report,
             const std::vector<PictureUse>& uses)
        : painter_(painter), page_(QPoint(0, 0), page), report_(report) {
        // A placeholder goes into the map at once, so a repeated file-and-rectangle pair is
        // decoded only once. Uses with no file, or lying wholly off the page, are skipped.
        std::vector<std::pair<QString, PictureUse>> wanted;
        for (const PictureUse& use : uses) {
            const QString key = keyOf(use);
            if (!use.file.isEmpty() && !shownPart(use.rect).isEmpty() && !pictures_.count(key)) {
                pictures_[key] = {};
                wanted.emplace_back(key, use);
            }
        }
        std::vector<PdfPicture> made(wanted.size());
        // Each task writes only its own element of made. The results are moved into the map on
        // this thread after all tasks return.
        platform::runConcurrently(int(wanted.size()), [&](int i) {
            const PictureUse& use = wanted[std::size_t(i)].second;
            made[std::size_t(i)] = preparePicture(use.file, use.rect, shownPart(use.rect));
        });
        for (std::size_t i = 0; i < wanted.size(); ++i)
            pictures_[wanted[i].first] = std::move(made[i]);
    }

    // `file` stretched over `rect`, only the part on the page. A file named
    // but unreadable is left out and reported once.
    void drawPicture(const QString& file, const QRectF& rect) {
        const QRectF shown = shownPart(rect);
        if (file.isEmpty() || shown.isEmpty())
            return;
        const QString key = keyOf({file, rect});
        // A use that was not listed up front is decoded now, on this thread.
        auto known = pictures_.find(key);
        if (known == pictures_.end())
            known = pictures_.emplace(key, preparePicture(file, rect, shown)).first;
        const PdfPicture& picture = known->second;
        if (picture.image.isNull()) {
            // missing_ spans all pages, so a file missing on several pages yields only one notice.
            if (missing_.insert(file).second)
                report_.notices.push_back({"Can't find the file: " + file, "Error", {}});
            return;
        }
        // save and restore keep the lossless hint to this one picture.
        painter_.save();
        painter_.setRenderHint(QPainter::LosslessImageRendering, picture.lossless);
        painter_.drawImage(shown, picture.image, picture.source);
        painter_.restore();
    }

    void drawText(const TextRecord& text) {
        platform::drawSelectableText(painter_, storedFieldText(text.text),
                                     QRectF(text.left, text.top, text.width, text.height),
                                     textStyleOf(text), platform::TextTrim::Trailing);
    }

private:
    QRectF shownPart(const QRectF& rect) const { return rect.intersected(page_); }

    // The rectangle is part of the key, so the same file at a different size or place becomes a
    // separate image in the PDF.
    static QString keyOf(const PictureUse& use) {
        return QString("%1|%2,%3,%4,%5")
            .arg(use.file)
            .arg(use.rect.left())
            .arg(use.rect.top())
            .arg(use.rect.width())
            .arg(use.rect.height());
    }

    QPainter& painter_;
    QRectF page_;
    GenerateReport& report_;
    std::set<QString> missing_;
    std::map<QString, PdfPicture> pictures_;
};

// A text made only of whitespace counts as having no words.
bool hasWords(const TextRecord& text) {
    return !storedFieldText(text.text).trimmed().isEmpty();
}

// A link's address: the website as given when it names its scheme, else
// taken as a web address.
QString websiteUrl(const QString& website) {
    return QUrl::fromUserInput(website).toString(QUrl::FullyEncoded);
}

// The contact lines of the cover, the e-mail address and the website as
// links.
QString contactHtml(const package::PersonalData& personal) {
    // Each field appears only when it is not blank, and every value is HTML-escaped. An e-mail
    // address or website containing a space is shown as plain text instead of a link. The mailto
    // address keeps '@' and '+' unencoded. A post code follows the address after ", ", or stands
    // alone when there is no address.
    const auto line = [](const QString& label, const QString& value) {
        return QString("<p><span style=\"color:#707070\">%1</span> %2</p>").arg(label, value);
    };
    const auto link = [](const QString& href, const QString& text) {
        return QString("<a href=\"%1\">%2</a>").arg(href.toHtmlEscaped(), text.toHtmlEscaped());
    };
    QString html;
    if (const QString phone = fieldText(personal.phone).trimmed(); !phone.isEmpty())
        html += line("Phone", phone.toHtmlEscaped());
    if (const QString email = fieldText(personal.email).trimmed(); !email.isEmpty())
        html +=
            line("E-mail",
                 email.contains(' ')
                     ? email.toHtmlEscaped()
                     : link("mailto:" + QString::fromLatin1(QUrl::toPercentEncoding(email, "@+")),
                            email));
    if (const QString website = fieldText(personal.website).trimmed(); !website.isEmpty())
        html += line("Web", website.contains(' ') ? website.toHtmlEscaped()
                                                  : link(websiteUrl(website), website));
    QString address = fieldText(personal.address).trimmed();
    const QString postCode = fieldText(personal.postCode).trimmed();
    if (!postCode.isEmpty())
        address = address.isEmpty() ? postCode : address + ", " + postCode;
    if (!address.isEmpty())
        html += line("Address", address.toHtmlEscaped());
    return html;
}

// Where the cover puts the photo (when there is one) and the words.
struct CoverLayout {
    QRectF photo;
    int left = 0; // of the name and the contact details
    int top = 0;
};

// On 800 × 600: margin = max(24, 50) = 50 and side = min(200, 200) = 200, so the photo is (50, 50,
// 200, 200). The text starts at 50 + 200 + 25 = 275 with a photo, or at 50 without one.
CoverLayout coverLayout(QSize page, bool withPhoto) {
    const int margin = std::max(24, page.width() / 16);
    const int side = std::max(1, std::min(page.height() / 3, page.width() / 4));
    CoverLayout layout;
    layout.photo = QRectF(margin, margin, side, side);
    layout.left = withPhoto ? margin + side + margin / 2 : margin;
    layout.top = margin;
    return layout;
}

QString fullName(const package::PersonalData& personal) {
    return QString("%1 %2")
        .arg(fieldText(personal.firstName).trimmed(), fieldText(personal.lastName).trimmed())
        .trimmed();
}

QString photoOf(const Document& doc) {
    return fieldText(doc.personal.photoFile).trimmed();
}

// Every picture the PDF draws, cover first.
std::vector<PictureUse> pictureUses(const Document& doc, const std::vector<int>& pages,
                                    QSize page) {
    // The photo rectangle does not depend on withPhoto, so this use has the same key as the one
    // drawCover draws. An empty photo name is skipped by PdfPages.
    std::vector<PictureUse> uses{{photoOf(doc), coverLayout(page, true).photo}};
    for (const int k : pages) {
        uses.push_back({fieldText(doc.pages[k].picture.file), storedRect(doc.pages[k].picture)});
        for (int i = 1; i < kImageSlots; ++i)
            if (doc.images[i].page == k)
                uses.push_back({fieldText(doc.images[i].file), storedRect(doc.images[i])});
    }
    return uses;
}

// The photo, the name beside it and the contact details under the name.
void drawCover(QPainter& painter, PdfPages& pages, const Document& doc, QSize page) {
    const QString photo = photoOf(doc);
    const CoverLayout cover = coverLayout(page, !photo.isEmpty());
    if (!photo.isEmpty())
        pages.drawPicture(photo, cover.photo);
    // cover.top is the margin.
    const int margin = cover.top;
    const int left = cover.left;
    // The width is at least 1 even when the text would start past the right edge.
    const int width = std::max(1, page.width() - left - margin);

    platform::TextStyle name;
    name.pointSize = 26;
    name.fontStyle = Bold;
    name.colour = kNameColour;
    const int nameHeight = 56;
    platform::drawSelectableText(painter, fullName(doc.personal),
                                 QRectF(left, margin, width, nameHeight), name,
                                 platform::TextTrim::BothEnds);

    // Links become link annotations when a text document is drawn on a PDF.
    QTextDocument contact;
    // Lays the text out with the PDF device's metrics rather than the screen's.
    contact.documentLayout()->setPaintDevice(painter.device());
    QFont font("Arial");
    font.setPointSizeF(12);
    contact.setDefaultFont(font);
    contact.setDocumentMargin(0);
    contact.setDefaultStyleSheet("p { margin: 0 0 6px 0; color: #303030; } "
                                 "a { color: #1a55a0; }");
    contact.setHtml(contactHtml(doc.personal));
    contact.setTextWidth(width);
    painter.save();
    // The contact lines start 8 pixels below the 56-pixel name box.
    painter.translate(left, margin + nameHeight + 8);
    contact.drawContents(&painter);
    painter.restore();
}

// Follows the editor's order: page picture, then images, then texts, in slot order. The page
// picture uses its stored rectangle whatever its placement mode.
void drawContentPage(PdfPages& pages, const Document& doc, int k) {
    const ImageRecord& picture = doc.pages[k].picture;
    pages.drawPicture(fieldText(picture.file), storedRect(picture));
    for (int i = 1; i < kImageSlots; ++i)
        if (doc.images[i].page == k)
            pages.drawPicture(fieldText(doc.images[i].file), storedRect(doc.images[i]));
    for (int t = 1; t < kTextSlots; ++t)
        if (doc.texts[t].page == k)
            pages.drawText(doc.texts[t]);
}

} // namespace

// An empty path means the dialog was cancelled. Refusing to overwrite still returns the chosen
// path, with Declined.
GenerateTarget choosePdfTarget(Prompter& prompter) {
    QString path = prompter.chooseSaveFile("Export PDF", "*.pdf|*.pdf");
    if (path.isEmpty())
        return {GenerateOutcome::Cancelled, {}};
    path = withEnding(path, ".pdf");
    if (platform::FileExists(path) &&
        !prompter.askYesNo("This file already exists. Do you want to overwrite it?", "Export PDF"))
        return {GenerateOutcome::Declined, path};
    return {GenerateOutcome::Written, path};
}

QString pdfTitle(const package::PersonalData& personal) {
    const QString name = fullName(personal);
    return name.isEmpty() ? QStringLiteral("Résumé") : name + QStringLiteral(" – Résumé");
}

// A page counts as having content if its trimmed picture file is non-empty, or an image on it
// names a file, or a text on it has words. Each scan stops at the first match. Pages with nothing
// to show get no PDF page.
std::vector<int> pdfPages(const Document& doc) {
    std::vector<int> pages;
    for (int k = 1; k <= 7; ++k) {
        bool content = !fieldText(doc.pages[k].picture.file).trimmed().isEmpty();
        for (int i = 1; i < kImageSlots && !content; ++i)
            content = doc.images[i].page == k && !fieldText(doc.images[i].file).isEmpty();
        for (int t = 1; t < kTextSlots && !content; ++t)
            content = doc.texts[t].page == k && hasWords(doc.texts[t]);
        if (content)
            pages.push_back(k);
    }
    return pages;
}

GenerateReport writePdf(const Document& doc, const QString& path,
                        const std::function<void(int done, int total)>& progress) {
    GenerateReport report;
    // Adds one notice and returns a copy of the report, with written left false.
    auto failed = [&](const QString& cause) {
        report.notices.push_back({"Can't create file : " + path, "Export PDF Error", cause});
        return report;
    };
    const QSize page(doc.settings.pageWidth, doc.settings.pageHeight);
    // Checked before any drawing, so an impossible size produces a notice and no file.
    if (!isValidPageSize(page.width(), page.height()))
        return failed(QString("The page size %1 x %2 cannot be drawn (%3).")
                          .arg(page.width())
                          .arg(page.height())
                          .arg(QString::fromStdString(pageSizeLimitsText())));

    const std::vector<int> contentPages = pdfPages(doc);
    // The cover counts as one step of the progress total.
    const int total = 1 + int(contentPages.size());
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(kPageDpi);
        writer.setPageSize(QPageSize(QSizeF(page) * kPointsPerPixel, QPageSize::Point, QString(),
                                     QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(pdfTitle(doc.personal));
        writer.setCreator(QStringLiteral("Kivra Studio ") + kVersionText);
        QPainter painter;
        if (!painter.begin(&writer))
            return failed(QStringLiteral("The PDF could not be started."));
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Pictures are decoded here, before the cover is drawn. Missing files are added to report
        // as they are drawn.
        PdfPages pages(painter, page, report, pictureUses(doc, contentPages, page));
        drawCover(painter, pages, doc, page);
        if (progress)
            progress(1, total);
        int done = 1;
        for (const int k : contentPages) {
            // The writer opens on the cover page, so each content page needs its own new page
            // first.
            writer.newPage();
            drawContentPage(pages, doc, k);
            if (progress)
                progress(++done, total);
        }
        if (!painter.end())
            return failed(QStringLiteral("The PDF could not be finished."));
    }

    auto file = package::AtomicFile::create(platform::nativePath(path));
    if (!file.ok())
        return failed(QString::fromStdString(file.error()));
    const package::Status written =
        file.value().write(std::span(bytes.constData(), std::size_t(bytes.size())));
    // The file is committed only when the write succeeded; otherwise the write error is what gets
    // reported.
    const package::Status committed = written.ok() ? file.value().commit() : written;
    if (!committed.ok())
        return failed(QString::fromStdString(committed.error()));
    // written is set only here. Notices about missing pictures may still be in the report
    // alongside it.
    report.written = true;
    return report;
}

} // namespace kivra::studio
