#include "SettingsForm.h"

#include "ObjectEdits.h"
#include "platform/Rounding.h"
#include "studio/core/Document.h"
#include "studio/core/TextFields.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kivra::studio {

namespace {

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The number of ASCII digits from `at` on.
qsizetype digitsFrom(QStringView text, qsizetype at) {
    qsizetype end = at;
    while (end < text.size() && isAsciiDigit(text[end]))
        ++end;
    return end - at;
}

// A side in whole pixels: the nearest integer, a half to the even one. None
// when it lies beyond 32 bits, which must not wrap round into a size that
// happens to be allowed.
std::optional<int> wholePixels(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = std::nearbyint(value);
    if (rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return platform::nearest(value);
}

QString limitsText() {
    return QString::fromStdString(pageSizeLimitsText());
}

} // namespace

SettingsForm IniCBFrame(const package::ShowSettings& settings) {
    SettingsForm form;
    form.music = fieldText(settings.musicFile);
    form.volume = std::clamp(platform::nearest(settings.volume / 100.0), 0, kLargestVolumeStep);
    form.repeat = settings.repeat != 0;
    form.speed = std::clamp(settings.transitionSpeed / 10, 0, kLargestSpeedStep);
    form.slide = settings.runSlideShow != 0;
    form.width = QString::number(settings.pageWidth);
    form.height = QString::number(settings.pageHeight);

    const QString size = form.width + " x " + form.height;
    const auto listed = std::find_if(kFrameSizes.begin(), kFrameSizes.end(),
                                     [&](const char* entry) { return size == entry; });
    if (listed != kFrameSizes.end()) {
        form.frameItem = int(listed - kFrameSizes.begin());
        form.custom = false;
    } else {
        form.frameItem = kCustomFrameItem;
        form.custom = true;
    }
    return form;
}

double numericValue(const QString& text) {
    const QStringView s(text);
    qsizetype at = 0;
    while (at < s.size() && (s[at] == u' ' || s[at] == u'\t'))
        ++at;
    const qsizetype start = at;
    if (at < s.size() && (s[at] == u'+' || s[at] == u'-'))
        ++at;
    const qsizetype whole = digitsFrom(s, at);
    at += whole;
    qsizetype fraction = 0;
    if (at < s.size() && s[at] == u'.') {
        fraction = digitsFrom(s, at + 1);
        // A point ends the number unless digits stand on one side of it.
        if (whole > 0 || fraction > 0)
            at += 1 + fraction;
    }
    if (whole == 0 && fraction == 0)
        return 0;
    // An exponent counts only when it has digits: "12e" reads as 12.
    if (at < s.size() && (s[at] == u'e' || s[at] == u'E')) {
        qsizetype mark = at + 1;
        if (mark < s.size() && (s[mark] == u'+' || s[mark] == u'-'))
            ++mark;
        if (const qsizetype exponent = digitsFrom(s, mark); exponent > 0)
            at = mark + exponent;
    }
    // Beyond the range of a double the number reads as infinite, below it
    // as zero; the caller refuses the one and rounds the other.
    return s.sliced(start, at - start).toDouble();
}

SettingsResult applySettingsForm(const SettingsForm& form, const package::ShowSettings& current) {
    SettingsResult result;

    // A list entry reads as "width x height": its first four characters
    // hold the width ("600 " or "1024"), its last three the height.
    QString widthText = form.width;
    QString heightText = form.height;
    if (!form.custom) {
        const bool listed = form.frameItem >= 0 && form.frameItem < int(kFrameSizes.size());
        const QString entry = listed ? QString::fromLatin1(kFrameSizes[form.frameItem]) : QString();
        widthText = entry.left(4);
        heightText = entry.right(3);
    }
    const std::optional<int> width = wholePixels(numericValue(widthText));
    const std::optional<int> height = wholePixels(numericValue(heightText));
    if (!width || !height || !isValidPageSize(*width, *height)) {
        // A side beyond 32 bits has no number to show; the text typed says
        // what was meant.
        const auto shown = [](const std::optional<int>& side, const QString& typed) {
            return side ? QString::number(*side) : typed.trimmed();
        };
        result.error = QStringLiteral("The page size %1 x %2 cannot be used: %3.")
                           .arg(shown(width, widthText), shown(height, heightText), limitsText());
        if (!form.custom) {
            result.error += QStringLiteral(" Tick \"Custom Size(pixels)\" to type a size.");
            result.field = SettingsField::FrameList;
        } else {
            // A side alone is checked as a strip one pixel high.
            const bool widthFits = width && isValidPageSize(*width, 1);
            const bool heightFits = height && isValidPageSize(*height, 1);
            // Both sides fit on their own when only the area is too large;
            // the width is then the one to change first.
            result.field = !widthFits || heightFits ? SettingsField::Width : SettingsField::Height;
        }
        return result;
    }

    const QString music = form.music.trimmed();
    if (!fitsFileField(music)) {
        result.error =
            QStringLiteral("\"%1\" cannot be used as background music: a file name may have at "
                           "most %2 characters, all of them Western European (Windows-1252). "
                           "Move or rename the file.")
                .arg(music)
                .arg(kFileFieldWidth);
        result.field = SettingsField::Music;
        return result;
    }

    package::ShowSettings settings = current;
    settings.pageWidth = *width;
    settings.pageHeight = *height;
    settings.transitionSpeed = std::clamp(form.speed, 0, kLargestSpeedStep) * 10;
    settings.runSlideShow = form.slide ? 1 : 0;
    setFieldText(settings.musicFile, music);
    settings.volume = std::clamp(form.volume, 0, kLargestVolumeStep) * 100;
    settings.repeat = form.repeat ? 1 : 0;
    result.settings = settings;
    return result;
}

} // namespace kivra::studio
