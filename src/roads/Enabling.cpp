// The enabling rules of the hubs' step buttons and of the equivalent-quantity window's "Расчет".
#include "roads/Enabling.h"

#include "calc/catalogue.h"

namespace enabling {

// The checks run in the order of EquivalentNeed, so the first element is the first gap in the
// window's order. Keep both orders alike.
std::vector<EquivalentNeed> equivalentMissing(const SingleRoad::EquivalentTexts& texts) {
    std::vector<EquivalentNeed> missing;
    if (texts.substancePosition == -1 || texts.substancePosition == calc::emptySubstance)
        missing.push_back(EquivalentNeed::Substance);
    if (texts.amount.isEmpty())
        missing.push_back(EquivalentNeed::Amount);
    if (texts.windSpeed.isEmpty())
        missing.push_back(EquivalentNeed::WindSpeed);
    if (texts.temperature.isEmpty())
        missing.push_back(EquivalentNeed::Temperature);
    // Position 0 is missing whatever the text says. Position -1 with a typed text passes, while -1
    // with no text is missing.
    if (texts.timeOfDayPosition == 0 || texts.timeOfDayText.isEmpty())
        missing.push_back(EquivalentNeed::TimeOfDay);
    if (texts.cloudinessPosition == 0 || texts.cloudinessText.isEmpty())
        missing.push_back(EquivalentNeed::Cloudiness);
    return missing;
}

} // namespace enabling
