// Duration of the hazardous effect: the time in which the layer of spilled liquid evaporates, and its
// split into whole hours and minutes.
#pragma once

#include "calc/catalogue.h"
#include "calc/numeric.h"

#include <optional>

namespace calc {

// What the evaporation of one substance depends on.
struct EvaporationData {
    float K2; // evaporation coefficient, t/(m²·h)
    float d;  // density of the liquid, t/m³
    K7Nodes K7;
};

// The data of a substance: for the catalogue substances the evaporation table's K7 and K2 (so chlorine's K2
// is 0.052) with the catalogue's density; for "Другое вещество" the K2 and d of its computed row with K7 = 1,
// and while no row has been computed yet K2 = d = 0, whose duration is the division's fault. Nothing when no
// substance is chosen.
std::optional<EvaporationData> evaporationData(SubstanceChoice substance,
                                               const std::optional<SubstanceRow>& otherRow);

// T = h × d / (K2 × K4 × K7) in hours, for a layer h (m) at wind speed u (m/s, not negative) and air
// temperature t (°C); K7 by the evaporation table's own rule. Both products in extended precision, T
// stored. K7 = 0 (some substances at -20 °C and below) is a division by zero.
float evaporationTime(const EvaporationData& data, float windSpeed, float temperature, float thickness);

} // namespace calc
