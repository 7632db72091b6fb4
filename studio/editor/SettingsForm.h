#pragma once

#include "package/Records.h"

#include <QString>
#include <array>
#include <optional>

namespace kivra::studio {

// The page sizes the settings dialog offers, in the order shown; the last
// entry stands for a size typed in the custom boxes.
inline constexpr std::array<const char*, 9> kFrameSizes = {"600 x 400", "600 x 450",  "640 x 480",
                                                           "720 x 480", "720 x 540",  "800 x 600",
                                                           "900 x 600", "1024 x 768", "Custom"};
inline constexpr int kCustomFrameItem = 8;

// Slider ranges: the speed slider counts tens of milliseconds, the volume
// slider hundredths of the full volume (1000).
inline constexpr int kLargestSpeedStep = 4;
inline constexpr int kLargestVolumeStep = 10;

// What the settings dialog's controls show, apart from the widgets.
struct SettingsForm {
    int frameItem = 0;   // index into kFrameSizes
    bool custom = false; // the custom boxes are in use instead of the list
    QString width;       // custom width, as typed
    QString height;      // custom height, as typed
    bool slide = false;  // start the slide show at once
    int speed = 0;       // 0 (fast) to kLargestSpeedStep (slow)
    QString music;       // music file path, as typed
    bool repeat = false; // loop the music
    int volume = 0;      // 0 to kLargestVolumeStep
    bool operator==(const SettingsForm&) const = default;
};

// The controls for `settings`. A page size the list offers selects its
// entry; any other selects "Custom" with the custom boxes ticked. Both
// boxes always show the page size. The music path shows trimmed; the
// sliders show the nearest step they have (volume rounded, a half to the
// even step; speed with its fraction dropped), held within their ranges.
SettingsForm IniCBFrame(const package::ShowSettings& settings);

// The number `text` starts with: leading blanks skipped, then the longest
// prefix that reads as a decimal number (sign, fraction and exponent
// allowed); 0 when there is none. "12abc" gives 12, "abc" 0, "1e3" 1000.
double numericValue(const QString& text);

// The control whose entry an error is about, for the dialog to focus.
enum class SettingsField { None, FrameList, Width, Height, Music };

// Either the settings to store or the reason they cannot be stored.
struct SettingsResult {
    std::optional<package::ShowSettings> settings;
    QString error;                             // empty when `settings` holds a value
    SettingsField field = SettingsField::None; // where the fault lies
};

// The settings after the user confirms `form`: the page size (from the
// list entry or the custom boxes, each side rounded to the nearest whole
// pixel, a half to the even one), transition speed, slide show start, music
// file, volume and repeat from the form; every other field as in `current`.
// A page size that isValidPageSize refuses, including the list's "Custom"
// with the custom box unticked (it reads 0 x 0), and a music path that
// does not fit its 256-byte Windows-1252 field give an error instead, and
// nothing is to be stored.
SettingsResult applySettingsForm(const SettingsForm& form, const package::ShowSettings& current);

} // namespace kivra::studio
