// Time of approach of the contaminated air to an object: the distance over the speed of the cloud front,
// as whole hours and whole minutes.
#pragma once

#include "calc/hours.h"

namespace calc {

// The cloud reaches an object at distance R (km) unless R lies beyond the depth G (km) of the zone; an
// object at exactly the depth is reached.
bool reachesObject(float distance, float depth);

// The speed (km/h) that stands in for a front speed of 0.
constexpr float slowestFrontSpeed = 0.05f;

// T = R / v (h) for a distance R (km) and a front speed v (km/h), computed in extended precision and
// stored; a speed of 0 counts as 0.05 km/h.
float approachHours(float distance, float frontSpeed);

// The approach time as it is shown: H = T truncated toward zero and whole minutes M = (T - H) x 60
// truncated toward zero, both in extended precision from the stored T.
inline HoursAndMinutes approachClock(float hours) {
    HoursAndMinutes clock = splitHours(hours);
    clock.minutes = truncate(clock.minutes);
    return clock;
}

// No whole hour and no whole minute: the time is shown as "<1" minutes.
inline bool belowOneMinute(const HoursAndMinutes& time) {
    return time.hours == 0 && time.minutes == 0;
}

} // namespace calc
