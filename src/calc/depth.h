// Depth of the contamination zone: the depth table, the speed of the cloud front, the wind index, and the
// depth of the zone from the equivalent quantities, limited by the distance the cloud can have travelled.
#pragma once

#include "calc/messages.h"
#include "calc/weather.h"

#include <optional>

namespace calc {

constexpr float largestTabulatedQuantity = 1000.0f;

// The wind speed (m/s) truncated toward zero to a whole number, kept within 1 to 15 (truncation, not
// rounding).
int windIndex(float windSpeed);

// The rows of the depth table around quantity x at wind index 1 to 15: both the same row where x is a row
// quantity; the 1000 t row twice, `beyondTable` set, above the table.
struct DepthTableSpan {
    float lowerQuantity = 0, lowerDepth = 0; // t, km
    float upperQuantity = 0, upperDepth = 0;
    bool beyondTable = false;
};
DepthTableSpan depthTableSpan(float quantity, int windIndex);

// Depth (km) of quantity x (t, 0 to 1000) at wind index 1 to 15: a table row's depth where x is a row
// quantity, else linear between the neighbouring rows, computed in extended precision and stored.
float tabulatedDepth(float quantity, int windIndex);

// Speed of the cloud front (km/h) for a class at wind index 1 to 15; for inversion and convection the
// index is capped at 4.
float frontSpeed(StabilityClass stability, int windIndex);

// The depth of one cloud. Above the table the true depth is unknown but at least the 1000 t row's, which
// `km` then holds.
struct PartialDepth {
    float km = 0;
    bool beyondTable = false;
};

enum class DepthRefusal { None, NegativeQuantity, BeyondTable };

struct ZoneDepth {
    DepthRefusal refusal = DepthRefusal::None;
    PartialDepth primary;   // the depth of Qe1 ("Г 1")
    PartialDepth secondary; // the depth of Qe2 ("Г 2")
    float combined = 0;     // G = the larger depth + 0.5 x the smaller
    float depth = 0;        // the final depth: G, or the distance N x v when that is not above G
};

// The depth of the zone for equivalent quantities Qe1 and Qe2 (t), at a wind index, a front speed v (km/h)
// and N hours since the accident. A negative quantity is refused. A quantity above the table is refused
// unless N x v is not above the combined depth made with the 1000 t row in its place: then the final
// depth is N x v, which the cloud cannot have passed.
ZoneDepth zoneDepth(float qe1, float qe2, int windIndex, float frontSpeed, float hours);

// The depth of the zone at a wind speed (m/s) and class: the wind index as it is for the depths, the front
// speed of the class at that index (capped for inversion and convection), N hours since the accident.
ZoneDepth zoneDepthInWeather(float qe1, float qe2, float windSpeed, StabilityClass stability, float hours);

// The message that tells the operator why a depth was refused; none for None.
std::optional<Message> refusalMessage(DepthRefusal refusal);

} // namespace calc
