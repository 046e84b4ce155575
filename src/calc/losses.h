// Possible losses of people in the zone of contamination, by where the people are and by their provision
// with gas masks.
#pragma once

#include <optional>

namespace calc {

// Where the people are: in the open, or in the simplest shelters and buildings.
enum class PeoplePlacement { Open, Sheltered };

// One band of the losses table: the provisions it holds and the losses it gives.
struct LossBand {
    float lower = 0;        // the band holds p above `lower` up to `upper`; the first holds p = 0 alone
    float upper = 0;        // (there lower and upper are both 0)
    float open = 0;         // loss in the open, %: a
    bool openFalls = false; // in the open the loss is a + (upper - p), falling to a at the upper limit
    float sheltered = 0;    // loss in the simplest shelters and buildings, %
};

// The band of the losses table that holds the provision p (%); none outside 0 to 100.
std::optional<LossBand> lossBand(float provision);

// The loss L (%) for a provision with gas masks p (%, 0 to 100), from the band of p: p = 0 on its own,
// then up to 20, 30, ... 100, each band including its upper limit. A falling entry a + (b - p) is computed
// in extended precision from the 32-bit p; L is stored. None outside 0 to 100.
std::optional<float> peopleLoss(PeoplePlacement placement, float provision);

} // namespace calc
