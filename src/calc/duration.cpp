// Duration of the hazardous effect: the time in which the layer of spilled liquid evaporates, and its
// split into whole hours and minutes.
#include "calc/duration.h"

#include "calc/evaporation.h"
#include "calc/weather.h"

#include <cmath>

namespace calc {

std::optional<EvaporationData> evaporationData(int position, const std::optional<SubstanceRow>& otherRow) {
    if (position == otherSubstance) {
        const K7Nodes one = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
        if (!otherRow)
            return EvaporationData{0.0f, 0.0f, one};
        return EvaporationData{otherRow->K2, otherRow->d, one};
    }
    if (position <= emptySubstance || position > lastCatalogueSubstance)
        return std::nullopt;
    return EvaporationData{evaporationK2(position), catalogueRow(position).d, evaporationK7(position)};
}

float evaporationTime(const EvaporationData& data, float windSpeed, float temperature, float thickness) {
    const std::optional<float> K4 = k4(windSpeed);
    if (!K4)
        throw CalcFault(FaultKind::InvalidOperation);
    const float K7 = k7FromColderNode(data.K7, temperature);
    const Extended numerator = static_cast<Extended>(thickness) * data.d;
    const Extended denominator = static_cast<Extended>(data.K2) * *K4 * K7;
    return store(divide(numerator, denominator));
}

} // namespace calc
