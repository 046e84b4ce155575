// The steps of the facility road (the destruction of a facility with several substances) as pure functions.
//
// The facility's weather is typed once in the destruction window; each substance entry adds its term to the
// running total with the weather of that moment, and the depth of the zone follows the total. The steps
// return their results with their refusals in the order the program shows them.
#pragma once

#include "calc/depth.h"
#include "calc/entry.h"
#include "calc/single_road.h"

#include <optional>
#include <vector>

namespace calc {

// The weather as the destruction window's fields give it; none where a text is not a number.
struct FacilityWeatherReading {
    std::optional<float> windSpeed;
    std::optional<float> temperature;
    std::optional<float> hours;
    std::optional<StabilityClass> stability;
};

// The running total over every entry made.
struct FacilityTotal {
    float total = 0; // Q_e, t, stored after each entry
    bool hasEntries = false;
};

struct FacilityWeatherState {
    float windSpeed = 0;
    float temperature = 0;
    float hours = 0;
};

struct FacilityDepthOutcome {
    Refusals refusals;
    enum Shown {
        Kept,  // the hub's depth stays as it is (no class chosen, or nothing entered yet)
        Empty, // the depth is emptied: the weather was refused, or the depth of the total cannot be known
        Depth, // the depth of the total in the current weather
    } shown = Kept;
    ZoneDepth depth;
};

// "Расчёт" of the destruction window: reads wind, temperature and time in that order; a negative wind or
// time is refused (nothing is replaced). With valid weather, a class and an entry, the depth of the running
// total is made anew.
FacilityDepthOutcome facilityWeatherStep(FacilityWeatherState& state, const FacilityWeatherReading& weather,
                                         const FacilityTotal& total);

struct EntryReading {
    FacilityWeatherReading weather;
    std::optional<float> amount; // Q, t
    std::optional<float> layer;  // h, m
    SubstanceChoice substance;   // a catalogue substance; another is not offered
};

struct EntryOutcome {
    Refusals refusals; // when any, nothing is added
    bool made = false;
    EntryTerm term;
    float total = 0;                 // the new running total
    FacilityDepthOutcome depthShown; // Depth, or Empty with the depth's refusal
};

// One substance entry: reads wind, temperature, time (refusing a negative wind or time), then amount and
// layer (refusing negatives); then no substance, then no class. An entry with any refusal adds nothing: a
// term made of stand-in values would stay in the facility's total for good. Everything is computed before
// the total is changed, so a fault leaves the entry unmade.
EntryOutcome entryStep(FacilityTotal& total, const EntryReading& in);

// Taking back an entry: the total of the `remaining` terms, added in order with the store after each
// addition as the entries made it, as if the entry had never been made. The depth follows the new total in
// the weather read now: emptied with no message when nothing is left, emptied with the weather's refusals
// (as an entry reads it) when that weather cannot be used, and emptied with the depth's message when the
// depth of the total cannot be known. The entry is taken back in every case.
FacilityDepthOutcome removalStep(FacilityTotal& total, const std::vector<Extended>& remaining,
                                 const FacilityWeatherReading& weather);

// The area of actual contamination of the facility: no class and a negative time are both refused.
AreaOutcome facilityActualAreaStep(std::optional<StabilityClass> stability, float hours, float depth);

} // namespace calc
