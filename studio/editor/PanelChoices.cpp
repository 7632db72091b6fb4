/*
 * Each property-panel choice list is built once, as a function-local static, from its item names
 * and two converters: one from a stored value to an item index, one from an item index back to a
 * stored value. The helpers below cover the two usual shapes. In the first, the value is its own
 * item index. In the second, the value is stored in fixed steps and shows as the nearest step.
 */
#include "PanelChoices.h"

#include "platform/Rounding.h"
#include "studio/core/ObjectRecords.h"

namespace kivra::studio {

namespace {

// The value is its own item index. Anything outside 0 to Count−1, such as 4 with Count 4, shows no
// item (-1).
template <int Count>
int itemIsValue(int value) {
    return value >= 0 && value < Count ? value : -1;
}

int valueIsItem(int item) {
    return item;
}

// A value stored in steps of Step shows as the nearest step. With Step 100, the value 340 divides
// to 3.4 and gives item 3. A value that rounds outside 0 to Count−1 shows nothing.
template <int Step, int Count>
int nearestStep(int value) {
    const int item = platform::nearest(double(value) / Step);
    return item >= 0 && item < Count ? item : -1;
}

template <int Step>
int timesStep(int item) {
    return item * Step;
}

} // namespace

const PanelChoice& pagePlacementChoice() {
    static const PanelChoice choice{
        {"Fitness", "Fitness & Center", "Center", "Original"}, itemIsValue<4>, valueIsItem};
    return choice;
}

const PanelChoice& horizontalAlignmentChoice() {
    static const PanelChoice choice{
        {"0 - Left Just", "1 - Center ", "2 - Right Just"}, itemIsValue<3>, valueIsItem};
    return choice;
}

const PanelChoice& verticalAlignmentChoice() {
    static const PanelChoice choice{
        {"0 - Top Just", "1 - Center", "2 - Bottom Just"}, itemIsValue<3>, valueIsItem};
    return choice;
}

const PanelChoice& shadowChoice() {
    // The stored value is compared with kFalse, not with 0. Choosing item 1 stores kTrue; any
    // other item stores kFalse.
    static const PanelChoice choice{{"False", "True"},
                                    [](int value) { return value != kFalse ? 1 : 0; },
                                    [](int item) {
                                        return int(item == 1 ? kTrue : kFalse);
                                    }};
    return choice;
}

const PanelChoice& renderingHintChoice() {
    static const PanelChoice choice{{"SystemDefault", "SingleBitPerPixelGridFit",
                                     "SingleBitPerPixel", "AntiAliasGridFit", "AntiAlias",
                                     "ClearTypeGridFit"},
                                    itemIsValue<6>,
                                    valueIsItem};
    return choice;
}

// A volume of 430 reads as 4.3 and shows item 4 ("40"). Choosing item 7 stores 700. A volume of
// 1100 rounds to 11, which no item covers, so it shows nothing.
const PanelChoice& musicVolumeChoice() {
    static const PanelChoice choice{
        {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"},
        nearestStep<100, 11>,
        timesStep<100>};
    return choice;
}

// A speed of 27 reads as 2.7 and shows item 3 ("Slow"). Choosing "Fast" (item 1) stores 10.
const PanelChoice& transitionSpeedChoice() {
    static const PanelChoice choice{
        {"Very Fast", "Fast", "Medium", "Slow", "Very Slow"}, nearestStep<10, 5>, timesStep<10>};
    return choice;
}

const PanelChoice& flagChoice() {
    // Any nonzero value shows "True". The item index itself, 0 or 1, is what gets stored.
    static const PanelChoice choice{
        {"False", "True"}, [](int value) { return value != 0 ? 1 : 0; }, valueIsItem};
    return choice;
}

} // namespace kivra::studio
