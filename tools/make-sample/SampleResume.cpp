/*
 * Fills a Document with a made-up résumé: personal fields, show settings, two page icons and, on
 * each of pages 1 to 7, a background, a banner, an illustration, a title, a body and an optional
 * aside. Every file name is joined to `folder`, so the names here must match those the sample
 * maker writes there. Objects are made through createObject and then positioned by place; text
 * records are returned so each can be styled straight away.
 */
#include "SampleResume.h"

#include "studio/core/TextFields.h"

namespace kivra::sample {

using namespace studio;

namespace {

// Packed 32-bit colours, each with FF in its top byte.
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kNavy = 0xFF1D2B44;
constexpr std::uint32_t kCoral = 0xFFC2473A;

struct PageContent {
    const char* title;
    const char* body;
    // An empty string means the page gets no aside; buildSampleResume tests only its first
    // character.
    const char* aside; // may be empty
};

// Pages 1 to 7, in UTF-8. Fields hold Windows-1252: dashes and bullets are
// fine, emoji are not.
const PageContent kPages[7] = {
    {"Ilse Marwood – Product Designer",
     "I design calm, useful software for people who are busy doing something else.\r\n\r\n"
     "Eight years across health, travel and public services: research, interaction design, "
     "prototyping and the patient work of shipping.\r\n\r\n"
     "• Leads small design teams\r\n• Writes the copy, too\r\n"
     "• Happiest next to engineers",
     "\"Ilse turns a tangle of needs into something you want to use.\""},
    {"Awards",
     "2024 – Civic Design Prize, shortlist\r\n   for the Harbour Clinics booking service\r\n\r\n"
     "2022 – Accessibility Award, gold\r\n   screen-reader first redesign of Tramline\r\n\r\n"
     "2019 – Student Design Fellowship",
     ""},
    {"Education",
     "MA Interaction Design, 2016\r\nNorthgate School of Art\r\n\r\n"
     "BSc Psychology, 2014\r\nUniversity of Westmere\r\n\r\n"
     "Short courses: service design, typography, inclusive research",
     "Thesis: \"Waiting rooms that explain themselves\""},
    {"Experience",
     "Lead Designer, Harbour Clinics – 2021 to now\r\n"
     "Patient booking, reminders and a new clinic dashboard.\r\n\r\n"
     "Senior Designer, Tramline – 2018 to 2021\r\n"
     "Journey planner used by 400,000 riders a week.\r\n\r\n"
     "Designer, Small Lantern Studio – 2016 to 2018\r\n"
     "Websites and apps for charities and museums.",
     ""},
    {"Skills & Interests",
     "Research: interviews, diary studies, usability testing\r\n"
     "Design: flows, interaction, visual systems\r\n"
     "Prototyping: paper to code\r\n"
     "Writing: interface copy and design principles\r\n\r\n"
     "Outside work: long bike rides, film photography, baking bread badly.",
     "Languages: English, Swedish, some Dutch"},
    {"Objective",
     "To lead design for a product that many people depend on every day, in a team that "
     "measures success by what its users no longer have to think about.",
     "Open to hybrid roles in Bristol or remote."},
    {"Personal",
     "Phone: +44 20 7946 0958\r\nE-mail: ilse.marwood@example.org\r\n"
     "Web: https://ilse.example.org\r\n\r\n14 Harbour Row\r\nBristol BS1 0AA",
     "References on request."},
};

// Generic so the same helper sets the box of image and text records alike.
void place(auto& record, int left, int top, int width, int height) {
    record.left = left;
    record.top = top;
    record.width = width;
    record.height = height;
}

void addImage(Document& doc, int page, const QString& file, int l, int t, int w, int h) {
    // createObject returns the record's index in doc.images; the record is filled only after it
    // exists.
    const int slot = createObject(doc, ImageObject, page);
    setFieldText(doc.images[slot].file, file);
    place(doc.images[slot], l, t, w, h);
}

// Returned by reference so the caller can style the record; each caller finishes styling before
// the next object is created.
TextRecord& addText(Document& doc, int page, const char* text, int l, int t, int w, int h) {
    const int slot = createObject(doc, TextObject, page);
    TextRecord& record = doc.texts[slot];
    record.text.assign(text);
    place(record, l, t, w, h);
    return record;
}

} // namespace

void buildSampleResume(Document& doc, const QString& folder) {
    setFieldText(doc.personal.firstName, "Ilse");
    setFieldText(doc.personal.lastName, "Marwood");
    setFieldText(doc.personal.phone, "+44 20 7946 0958");
    setFieldText(doc.personal.email, "ilse.marwood@example.org");
    setFieldText(doc.personal.website, "https://ilse.example.org");
    setFieldText(doc.personal.address, "14 Harbour Row, Bristol");
    setFieldText(doc.personal.postCode, "BS1 0AA");
    // The folder already ends in "/", so names are simply appended.
    setFieldText(doc.personal.photoFile, folder + "portrait.png");

    setFieldText(doc.settings.backgroundPicture, folder + "backdrop.jpg");
    // The MP3 is copied into the folder by the sample maker, not drawn here.
    setFieldText(doc.settings.musicFile, folder + "theme.mp3");
    doc.settings.holdingTime = 6000;

    // Pages are indexed from 1, and only pages 3 and 6 get icons, matching the two custom icons
    // saved beside them.
    setFieldText(doc.pages[3].iconFile, folder + "icon-education.png");
    setFieldText(doc.pages[6].iconFile, folder + "icon-objective.png");

    for (int page = 1; page <= 7; ++page) {
        // kPages is zero-based while pages start at 1.
        const PageContent& content = kPages[page - 1];
        ImageRecord& picture = doc.pages[page].picture;
        setFieldText(picture.file, folder + "paper.jpg");
        picture.placement = Fitness;

        // The banner spans the full 800-pixel width along the top 110 pixels; the white title
        // below sits inside it, from y 30 to 90.
        addImage(doc, page, folder + QString("banner-%1.jpg").arg(page), 0, 0, 800, 110);
        addImage(doc, page, folder + QString("illustration-%1.png").arg(page), 530, 160, 230, 230);

        TextRecord& title = addText(doc, page, content.title, 40, 30, 600, 60);
        title.fontSize = 26;
        title.fontStyle = Bold;
        title.colour = kWhite;
        title.verticalAlignment = 1;

        // The body fills the left column (x 40 to 500, y 140 to 540); the illustration occupies
        // the right, x 530 to 760, y 160 to 390.
        TextRecord& body = addText(doc, page, content.body, 40, 140, 460, 400);
        body.fontSize = 13;
        body.colour = kNavy;
        body.shadow = kFalse;

        if (*content.aside) {
            // Page 1 returns as the slide-show page, stamped at the lower
            // right: keep its aside clear of the stamp.
            TextRecord& aside = page == 1 ? addText(doc, page, content.aside, 40, 470, 460, 60)
                                          : addText(doc, page, content.aside, 520, 420, 250, 120);
            aside.fontSize = 12;
            aside.fontStyle = Italic;
            aside.alignment = 1;
            aside.colour = kCoral;
            aside.shadow = kFalse;
        }
    }
}

} // namespace kivra::sample
