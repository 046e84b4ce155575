// Equivalent quantities of a spilled substance in the primary and the secondary cloud, Qe1 and Qe2.
#pragma once

#include "calc/catalogue.h"
#include "calc/numeric.h"
#include "calc/weather.h"

#include <optional>

namespace calc {

// What one calculation reads, after the window's checks and replacements.
struct EquivalentInputs {
    float amount;                         // Q0, t
    float windSpeed;                      // v, m/s
    float temperature;                    // t, °C
    float layerThickness;                 // h, m
    float hoursSinceAccident;             // N, h
    std::optional<TimeOfDay> timeOfDay;   // none decides no class
    std::optional<Cloudiness> cloudiness; // only clear counts as clear
    bool snowCover;
};

// The weather values one calculation hands on to the next: without a valid time of day no class is
// decided and the class and K5 stay as they were; with a negative wind speed K4 stays.
struct EquivalentWeather {
    std::optional<StabilityClass> stabilityClass;
    float K5 = 0;
    float K4 = 0;
};

// Qe2 with the duration table's temperature coefficient where it differs from the catalogue's, which the
// method uses: information for the reader, no result is made from it.
struct DurationTableCloud {
    float K7 = 0;
    float Qe2 = 0;
    std::optional<FaultKind> fault; // Qe2 could not be made with that K7
};

struct EquivalentQuantities {
    EquivalentWeather weather; // as far as the calculation got, also after a fault
    float K1 = 0;
    float K3 = 0;
    K7Reading K7Read;          // the catalogue's K7 at the temperature and how it was read
    float K7 = 0;              // the value the evaporation used: 0.01 where the table gives 0
    float evaporationTime = 0; // h·d/(K2·K4·K7), h, before the one-hour minimum
    float T = 0;               // evaporation time, h, at least 1
    float K6 = 0;
    bool secondaryCloud = true; // false when K7 is 0: no secondary cloud forms
    float Qe1 = 0;
    float Qe2 = 0;
    std::optional<DurationTableCloud> durationTableCloud;
    // The arithmetic fault that ended the calculation; the quantities are then not results. It is
    // returned rather than thrown so that the caller can still show the class decided before it.
    std::optional<FaultKind> fault;
};

// Qe1 = K1·K3·K5·K7·Q0 and Qe2 = (1 − K1)·K2·K3·K4·K5·K6·K7·Q0 / (h·d), with the class and K5 from
// the time of day, cloudiness, snow and wind, K4 from the wind, K7 from the row at the temperature,
// the evaporation time T = h·d / (K2·K4·K7) (at least 1 h) and K6 = min(N, T)^0.8. `previous` is the
// weather of the calculation before, kept where this one decides nothing new.
EquivalentQuantities equivalentQuantities(const EquivalentInputs& in, const SubstanceRow& row,
                                          const EquivalentWeather& previous);

} // namespace calc
