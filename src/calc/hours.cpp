// A time in hours as it is shown: whole hours and the minutes of the rest.
#include "calc/hours.h"

#include <cmath>

namespace calc {

HoursAndMinutes splitHours(float hours) {
    const Extended whole = std::trunc(static_cast<Extended>(hours));
    return {whole, (static_cast<Extended>(hours) - whole) * 60};
}

} // namespace calc
