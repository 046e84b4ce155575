// Evaporation data: the second set of K7 values and the K2 used by the duration of the hazardous effect
// and by the substance entries of the multi-substance road.
#pragma once

#include "calc/catalogue.h"

namespace calc {

// The K7 nodes of positions 0 to 35 (position 0 holds -1 everywhere).
const K7Nodes& evaporationK7(int position);

// K2 of positions 0 to 35: the catalogue's, except chlorine (30) at 0.052.
float evaporationK2(int position);

// K7 at air temperature t by the evaporation table's own rule: from the colder node up, in whole degrees
// above it (t truncated toward the colder node), constant beyond -40 and +40 °C.
float k7FromColderNode(const K7Nodes& nodes, float t);

} // namespace calc
