// Duration of the hazardous effect: the time in which the layer of spilled liquid evaporates, and its
// split into whole hours and minutes.
#include "calc/duration.h"

#include "calc/evaporation.h"
#include "calc/weather.h"

namespace calc {

std::optional<EvaporationData> evaporationData(SubstanceChoice substance,
                                               const std::optional<SubstanceRow>& otherRow) {
    switch (substance.kind) {
    case SubstanceChoice::None:
        return std::nullopt;
    case SubstanceChoice::Catalogue: {
        const SubstanceRow& row = catalogueRow(substance.number);
        return EvaporationData{row.evaporationK2, row.d, row.evaporationK7};
    }
    case SubstanceChoice::Other:
        break;
    }
    if (!otherRow)
        return EvaporationData{0.0f, 0.0f, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}};
    return EvaporationData{otherRow->evaporationK2, otherRow->d, otherRow->evaporationK7};
}

float evaporationTime(const EvaporationData& data, float windSpeed, float temperature, float thickness) {
    const std::optional<float> K4 = k4(windSpeed);
    if (!K4)
        throw CalcFault(FaultKind::InvalidOperation);
    return evaporationHours(thickness, data.d, data.K2, *K4, k7FromColderNode(data.K7, temperature));
}

} // namespace calc
