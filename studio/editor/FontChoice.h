#pragma once

#include "studio/core/ObjectRecords.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kivra::studio {

// The four values the font dialog edits, apart from the text they belong to
// until the user confirms them.
struct FontChoice {
    QString fontName;   // family name, trimmed
    int fontSize = 12;  // points
    int fontStyle = 0;  // FontStyle bits
    quint32 colour = 0; // 0xAARRGGBB
    bool operator==(const FontChoice&) const = default;
};

// The text's font as the user sees it: the font name trimmed, the rest as
// stored. The colour is the text's own, whether the colour list names it or not.
FontChoice fontChoiceOf(const TextRecord& text);

// Writes all four values into the text. The font name field holds 31
// characters; a longer name is cut there.
void applyFontChoice(TextRecord& text, const FontChoice& choice);

// A colour the colour list offers, by name.
struct NamedColour {
    const char* name;
    quint32 argb;
};
inline constexpr int kNamedColourCount = 146;

// The colour list in the order it is shown: the web's named colours (opaque)
// with Transparent, and a few colours of our own among them.
const std::array<NamedColour, kNamedColourCount>& IniGDIColor();

// The index of the first colour of the list equal to `argb`, or -1. Some
// colours have two names (Aqua and Cyan); the first one wins.
int colourIndex(quint32 argb);

// The style list: "Regular", "Bold", "Italic", "BoldItalic". Its item shows
// the bold and italic bits; underline and strikeout have boxes of their own.
int styleItemOf(int fontStyle);
inline bool underlineOf(int fontStyle) {
    return fontStyle & Underline;
}
inline bool strikeoutOf(int fontStyle) {
    return fontStyle & Strikeout;
}

// The style bits for a style list item (0 to 3) and the two boxes.
int ReadStyleControls(int item, bool underline, bool strikeout);

// Font sizes the dialog accepts, in points. The top is far beyond any page
// and keeps the size in twips (1/20 pt) within a signed 16-bit value.
inline constexpr int kSmallestFontSize = 1;
inline constexpr int kLargestFontSize = 1638;

// A size typed by the user: a number, decimals allowed, rounded to the
// nearest point (a half to the even neighbour) and blanks around it ignored.
// None when the text is not a number or the rounded size lies outside
// kSmallestFontSize to kLargestFontSize; the caller then keeps its size.
std::optional<int> parseFontSize(const QString& text);

// Whether this system has the font family, letter case ignored, or draws
// it with a face of its own choosing (a metric-compatible stand-in such as
// Liberation Sans for Arial) rather than its general fallback.
bool isFontInstalled(const QString& family);

// The family this system draws `family` with.
QString resolvedFamily(const QString& family);

// The font families this system has, in the font database's order.
QStringList GetFixedFonts();

// The family a choice is drawn in: its own when installed, else "Arial".
QString previewFamily(const QString& fontName);

// The sample of a choice: "Veltrix" centred in a 270 × 180 picture at 96 dpi,
// drawn as texts are drawn on a page (without shadow) with the given text
// rendering hint. The background is opaque black, or opaque white when the
// colour is opaque black, so that the sample always shows.
inline constexpr QSize kPreviewSize{270, 180};
QImage PreviewFont(const FontChoice& choice, int renderingHint);

} // namespace kivra::studio
