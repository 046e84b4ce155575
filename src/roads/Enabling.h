// The enabling rules of the hubs' step buttons, over the texts the result fields show, for the windows and
// the batch mode alike. The texts are not parsed: "0" counts, as any text does.
#pragma once

#include "roads/SingleRoad.h"

#include <QString>

#include <vector>

namespace enabling {

// The depth step of the single-substance hub needs both equivalent quantities.
inline bool depthStep(const QString& qe1, const QString& qe2) {
    return !qe1.isEmpty() && !qe2.isEmpty();
}

// The two area steps of either hub need a depth.
inline bool areaSteps(const QString& depth) {
    return !depth.isEmpty();
}

// What "Расчет" of the equivalent-quantity window needs, in the window's order.
enum class EquivalentNeed { Substance, Amount, WindSpeed, Temperature, TimeOfDay, Cloudiness };

// What of it is missing in `texts`, in that order; none when "Расчет" is enabled. It needs a substance other
// than the empty line, the amount, the wind and the temperature typed, and a time of day and a cloudiness
// typed or chosen other than the empty item: a typed text that is no item of its list passes (the
// calculation reports it).
std::vector<EquivalentNeed> equivalentMissing(const SingleRoad::EquivalentTexts& texts);

} // namespace enabling
