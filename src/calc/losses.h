// Possible losses of people in the zone of contamination, by where the people are and by their provision
// with gas masks.
#pragma once

#include <optional>

namespace calc {

// Where the people are: the list positions 0 and 1 of the losses window.
enum class PeoplePlacement { Open, Sheltered };

// The placement at list position 0 ("Открыто") or 1 ("В простейших укрытиях, зданиях"); none elsewhere.
std::optional<PeoplePlacement> placementFromPosition(int position);

// The loss L (%) for a provision with gas masks p (%, 0 to 100), from the band of p: p = 0 on its own,
// then up to 20, 30, ... 100, each band including its upper limit. A falling entry a + (b - p) is computed
// in extended precision from the 32-bit p; L is stored. None outside 0 to 100.
std::optional<float> peopleLoss(PeoplePlacement placement, float provision);

} // namespace calc
