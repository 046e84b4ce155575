// Substance entries of a destroyed facility: one substance's term of the equivalent quantity, the running
// total over all entries, and the depth of the zone that the total gives.
//
// Each entry adds 20 · K5 · K4 · K2 · K3 · K6 · K7 · Q / d with the weather of the moment it is made; the
// total is stored as a float after every entry. K2 and K7 are those of the evaporation data (chlorine's K2
// is 0.052), K7 taken from them by the catalogue's whole-degree rule.
#pragma once

#include "calc/depth.h"
#include "calc/numeric.h"
#include "calc/weather.h"

namespace calc {

struct EntryInput {
    int substance = 0;     // catalogue number 1 to 35
    float quantity = 0;    // Q, t spilled
    float layer = 0;       // h, m of liquid on the surface
    float temperature = 0; // t, °C
    float windSpeed = 0;   // V, m/s, not negative
    float hours = 0;       // N, h since the accident, not negative
    StabilityClass stability = StabilityClass::Inversion;
};

struct EntryTerm {
    float K2 = 0;
    float K3 = 0;
    float d = 0;
    float K7 = 0;
    float K4 = 0;
    float K5 = 0;
    float T = 0;  // evaporation time of the layer, h, at least 1 (0 when K7 is 0: not computed)
    float K6 = 0; // 0 when K7 is 0: not computed
    Extended term = 0;
};

// The term of one entry, in extended precision. The substance must be 1 to 35 and the wind speed and the
// time not negative (std::invalid_argument otherwise); a result beyond the float range is a CalcFault.
EntryTerm entryTerm(const EntryInput& input);

// The running total after adding a term, stored as a float.
float addToTotal(float total, Extended term);

} // namespace calc
