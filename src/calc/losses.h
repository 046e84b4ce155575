// Possible losses of people in the zone of contamination, by where the people are and by their provision
// with gas masks.
#pragma once

#include <optional>

namespace calc {

// Where the people are: in the open, or in the simplest shelters and buildings.
enum class PeoplePlacement { Open, Sheltered };

// The loss L (%) for a provision with gas masks p (%, 0 to 100), from the band of p: p = 0 on its own,
// then up to 20, 30, ... 100, each band including its upper limit. A falling entry a + (b - p) is computed
// in extended precision from the 32-bit p; L is stored. None outside 0 to 100.
std::optional<float> peopleLoss(PeoplePlacement placement, float provision);

} // namespace calc
