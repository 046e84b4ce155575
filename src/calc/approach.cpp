// Time of approach of the contaminated air to an object: the distance over the speed of the cloud front,
// as whole hours and whole minutes.
#include "calc/approach.h"

#include <cmath>

namespace calc {

bool reachesObject(float distance, float depth) {
    return !(distance > depth);
}

float approachHours(float distance, float frontSpeed) {
    const float speed = frontSpeed == 0 ? slowestFrontSpeed : frontSpeed;
    return store(divide(distance, speed));
}

} // namespace calc
