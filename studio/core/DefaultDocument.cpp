/*
 * Builds the document a new résumé starts from, and finds the folder that holds the studio's
 * resources, which supplies the default background.
 */
#include "DefaultDocument.h"

#include "TextFields.h"
#include "kivra/Version.h"

#include <QDir>
#include <QFileInfo>

namespace kivra::studio {

QString defaultBackground(const QString& applicationFolder) {
    return applicationFolder + "Res/bakpic.jpg";
}

// The program's folder wins when the background lies there; otherwise the installed folder is
// tried, and if neither has it the program's folder is returned anyway.
QString studioFolder(const QString& programFolder) {
    if (QFileInfo::exists(defaultBackground(programFolder)))
        return programFolder;
    // cleanPath folds the ".." and drops the trailing slash, so one is added back: "/usr/bin/"
    // gives "/usr/share/kivra/".
    const QString installed = QDir::cleanPath(programFolder + "../share/kivra") + '/';
    return QFileInfo::exists(defaultBackground(installed)) ? installed : programFolder;
}

void BuildDefaultDocument(Document& doc, const QString& applicationFolder) {
    package::ShowSettings& s = doc.settings;
    s.majorVersion = kVersionMajor;
    s.minorVersion = kVersionMinor;
    s.revision = kVersionRevision;
    s.pageWidth = 800;
    s.pageHeight = 600;
    s.transitionSpeed = 20;
    s.musicFile.assign("");
    s.repeat = 1;
    s.volume = 500;
    setFieldText(s.backgroundPicture, defaultBackground(applicationFolder));
    s.backgroundColour = 0;
    s.runSlideShow = 1;
    s.holdingTime = 7000;
    // The text and image counts stay: saving recomputes them.

    doc.images.assign(kImageSlots, ImageRecord{});
    doc.texts.assign(kTextSlots, TextRecord{});
    doc.pages.fill(PageRecord{});

    // Page 0's own name is never shown (its tab reads "Get Started") nor
    // saved; it has always been "Slide Show".
    static constexpr const char* kPageNames[kPageCount] = {
        "Slide Show",         "Overview",  "Awards",   "Education",  "Experience",
        "Skills & Interests", "Objective", "Personal", "Slide Show",
    };
    for (int page = 0; page < kPageCount; ++page)
        doc.pages[page].name.assign(kPageNames[page]);

    package::PersonalData& p = doc.personal;
    p.firstName.assign("Ostrelin");
    p.lastName.assign("Veltrix");
    p.website.assign(kDefaultWebsite);
    p.email.assign(kDefaultEmail);
    p.photoFile.assign("");
    p.address.assign("");
    p.phone.assign("");
    p.postCode.assign("");

    // createObject copies this slot, so each new image starts as a 120 by 120 box at the page's
    // corner.
    ImageRecord& image = doc.images[0];
    image.height = 120;
    image.left = 0;
    image.top = 0;
    image.width = 120;
    image.placement = Original;

    // Likewise, each new text starts as a 150 by 150 box at the corner, in 12-point Arial with a
    // shadow.
    TextRecord& text = doc.texts[0];
    text.height = 150;
    text.left = 0;
    text.top = 0;
    text.width = 150;
    text.fontName.assign("Arial");
    text.colour = 0xFFFFFFFF;
    text.shadow = kTrue;
    text.fontSize = 12;
    text.renderingHint = 4;
}

} // namespace kivra::studio
