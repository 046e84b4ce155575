// The whole forecast at once: every value of either road worked out from one set of typed inputs.
//
// The forecast window recomputes this on every keystroke. It runs the same steps the roads' windows run, in
// the same order and with the same working values, so each value is the one those windows show for the same
// inputs. Where a step would refuse an input and go on with a stand-in, the forecast refuses the input
// instead (tied to it, for the window to frame) and leaves every value that depends on it uncomputed, with
// the reason. No value is ever computed from a stand-in, and nothing here shows a message.
#pragma once

#include "calc/catalogue.h"
#include "calc/losses.h"
#include "calc/weather.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace calc {

// A number as the operator typed it: nothing yet, a text that is no number, or the number.
struct Typed {
    enum State { Empty, Unreadable, Number } state = Empty;
    float value = 0;

    static Typed number(float v) { return {Number, v}; }
    bool given() const { return state == Number; }
};

// The inputs a forecast can be refused for; `row` of a refusal says which substance of the facility. A
// substance name that is no catalogue name is for the window to refuse: the forecast only sees none chosen.
enum class ForecastField {
    Substance,
    OtherProperty, // one of the seven properties of another substance
    Amount,
    Layer,
    RowAmount,
    RowLayer,
    Wind,
    Temperature,
    Hours,
    Distance,
    People,
    Provision,
};

enum class ForecastMode { Single, Facility };

// One substance of the facility: a catalogue position (1 to 35, 0 none chosen), its amount and its layer
// (none: a free spill).
struct FacilitySubstance {
    int substance = 0;
    Typed amount;
    Typed layer;
};

struct ForecastInput {
    ForecastMode mode = ForecastMode::Single;
    // One substance: a catalogue position 1 to 35, otherSubstance (36) with its seven properties, or 0.
    int substance = 0;
    std::array<Typed, 7> otherProperties; // c_p, ΔT, ΔH, P, M, R, ρ as the other-substance window lists them
    Typed amount;                         // Q0, t
    Typed layer;                          // h, m; empty is a free spill
    std::vector<FacilitySubstance> substances;
    // The weather.
    Typed wind;        // v, m/s
    Typed temperature; // t, °C
    Typed hours;       // N, h since the accident
    std::optional<TimeOfDay> timeOfDay;
    std::optional<Cloudiness> cloudiness;
    bool snow = false;
    // The class set by hand; none: worked out from the weather.
    std::optional<StabilityClass> stability;
    // The object.
    Typed distance;  // R, km
    Typed people;    // persons at the object
    Typed provision; // p, % with gas masks
    std::optional<PeoplePlacement> placement;
};

// The layer the method takes for a free spill, m.
inline constexpr float freeSpillLayer = 0.05f;

// One value of the forecast: the value as its step stored it, or the reason (UTF-8) it is not known.
struct ForecastValue {
    std::optional<long double> value;
    std::string why;

    bool known() const { return value.has_value(); }
};

struct ForecastRefusal {
    ForecastField field;
    int row = -1;
    std::string text; // UTF-8, to be shown beside the input
};

struct Forecast {
    std::vector<ForecastRefusal> refusals;
    // The class used and whether it was set by hand; none with the reason in `stabilityWhy`.
    std::optional<StabilityClass> stability;
    bool stabilityByHand = false;
    std::string stabilityWhy;
    bool freeSpill = false;         // the one substance's layer taken as a free spill
    std::vector<int> freeSpillRows; // the facility's substances taken as free spills
    ForecastValue qe1, qe2;         // t, one substance
    ForecastValue qe;               // t, the facility's total
    ForecastValue depth;            // km
    ForecastValue actualArea;       // km²
    ForecastValue possibleArea;     // km²
    ForecastValue sectorAngle;      // degrees
    ForecastValue approach;         // h, when `notReached` is false
    bool notReached = false;        // the object lies beyond the zone
    ForecastValue duration;         // h; the facility's is its longest substance's
    int longestRow = -1;            // the facility's substance whose duration is the longest
    ForecastValue loss;             // %
    ForecastValue lostPeople;       // persons
};

// Works out everything that the inputs allow.
Forecast wholeForecast(const ForecastInput& in);

// The property names of another substance, as "введите …" names them, in input order (UTF-8).
extern const std::array<const char*, 7> otherPropertyNames;

} // namespace calc
