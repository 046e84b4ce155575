// The enabling rules of the hubs' step buttons, over the texts the result fields show, for the windows and
// the batch mode alike. The texts are not parsed: "0" counts, as any text does.
#pragma once

#include <QString>

namespace enabling {

// The depth step of the single-substance hub needs both equivalent quantities.
inline bool depthStep(const QString& qe1, const QString& qe2) {
    return !qe1.isEmpty() && !qe2.isEmpty();
}

// The two area steps of either hub need a depth.
inline bool areaSteps(const QString& depth) {
    return !depth.isEmpty();
}

} // namespace enabling
