#pragma once

#include <QStringList>

namespace kivra::studio {

// A choice list of the property panel: its items, and how the item shown
// follows from the stored value and the value stored from the item chosen.
struct PanelChoice {
    QStringList items;
    // The item for `value`; -1 (nothing shown) for a value no item stands for.
    int (*itemOf)(int value);
    int (*valueOf)(int item);
};

// The placement of a page's picture: "Fitness" … "Original", modes 0–3.
const PanelChoice& pagePlacementChoice();
// A text's horizontal and vertical alignment: 0 near, 1 centre, 2 far.
const PanelChoice& horizontalAlignmentChoice();
const PanelChoice& verticalAlignmentChoice();
// A text's shadow: "False" / "True"; any nonzero flag counts as true, and
// true is stored as the files have it (-1).
const PanelChoice& shadowChoice();
// A text's rendering hint 0–5, by its name.
const PanelChoice& renderingHintChoice();
// The slide show's music volume 0–1000 in steps of 100 ("0" … "100"), and
// its transition speed 0–40 in steps of 10 ("Very Fast" … "Very Slow"); a
// stored value between steps shows the nearest, halves to even.
const PanelChoice& musicVolumeChoice();
const PanelChoice& transitionSpeedChoice();
// A yes-or-no setting ("False" / "True"): music repeat, start as a show.
const PanelChoice& flagChoice();

} // namespace kivra::studio
