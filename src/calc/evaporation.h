// Evaporation of the spilled layer: the time it takes, and the coefficient K6 of the time passed.
#pragma once

namespace calc {

// T = h × d / (K2 × K4 × K7) in hours for a layer h (m) of density d (t/m³): both products in extended
// precision, T stored. A zero denominator is a division fault.
float evaporationHours(float layer, float density, float K2, float K4, float K7);

// K6 = min(N, T)^0.8 for N hours since the accident and an evaporation time T, by the power function on
// double, stored.
float k6(float hours, float evaporationTime);

} // namespace calc
