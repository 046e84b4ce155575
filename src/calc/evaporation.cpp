// Evaporation of the spilled layer: the time it takes, and the coefficient K6 of the time passed.
#include "calc/evaporation.h"

#include "calc/numeric.h"

namespace calc {

float evaporationHours(float layer, float density, float K2, float K4, float K7) {
    const Extended layerMass = static_cast<Extended>(layer) * density;
    return store(divide(layerMass, static_cast<Extended>(K2) * K4 * K7));
}

float k6(float hours, float evaporationTime) {
    return store(power(hours < evaporationTime ? hours : evaporationTime, 0.8));
}

} // namespace calc
