// A time in hours as it is shown: whole hours and the minutes of the rest.
#pragma once

#include "calc/numeric.h"

namespace calc {

struct HoursAndMinutes {
    Extended hours = 0;   // T truncated toward zero
    Extended minutes = 0; // (T - hours) x 60, with its fraction
};

// Splits a stored time T in extended precision; the minutes are not stored again. Inline: a pair of
// extended values handed back by a call goes through memory, whose 80-bit store the processor cannot pass
// straight to the load that reads it back.
inline HoursAndMinutes splitHours(float hours) {
    const Extended whole = truncate(static_cast<Extended>(hours));
    return {whole, (static_cast<Extended>(hours) - whole) * 60};
}

} // namespace calc
