// The zone over time: the depth, the distance the cloud's front has travelled and the area of actual
// contamination at each time from the accident to the end of the hazardous effect, each computed by the
// road steps as if that time had been typed as the time since the accident.
#pragma once

#include "calc/forecast.h"

#include <functional>
#include <optional>
#include <vector>

namespace calc {

// The zone at one time since the accident; a value is none where its step refuses or faults at that time.
struct ZoneAtTime {
    float hours = 0;                 // N, h
    std::optional<float> depth;      // Г, km
    std::optional<float> front;      // N × v, km
    std::optional<float> actualArea; // Sф, km²
};

// The times at which the zone is sampled from 0 to `duration` h: every whole step of 1, 2, 5, 10, 15, 20,
// 30 or 60 minutes, or of whole hours, the smallest that gives at most `most` steps, and the duration
// itself last. Every whole hour is a sample when the step is at most an hour. Nothing for a duration that
// is not a positive finite number. Each sample is a whole forecast, so the plot of a facility of 100
// substances redrawn on a keystroke stays within a frame.
std::vector<float> zoneTimes(float duration, int most = 120);

// The zone at each of zoneTimes(duration), from `zoneAt`, which gives the zone for a time since the
// accident.
std::vector<ZoneAtTime> zoneOverTime(float duration, const std::function<ZoneAtTime(float hours)>& zoneAt);

// The forecast's zone at `hours` since the accident: the whole forecast of `input` with that time typed as
// the time since the accident, and the front's travel N × v at the wind index and class of its depth.
ZoneAtTime forecastZoneAt(const ForecastInput& input, float hours);

} // namespace calc
