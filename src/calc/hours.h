// A time in hours as it is shown: whole hours and the minutes of the rest.
#pragma once

#include "calc/numeric.h"

namespace calc {

struct HoursAndMinutes {
    Extended hours = 0;   // T truncated toward zero
    Extended minutes = 0; // (T - hours) x 60, with its fraction
};

// Splits a stored time T in extended precision; the minutes are not stored again.
HoursAndMinutes splitHours(float hours);

} // namespace calc
