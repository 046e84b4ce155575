// The zones of the forecast placed on the map: which road is mapped, and why nothing can be mapped yet.
#pragma once

#include "forecast/zonemap.h"

#include <QDateTime>
#include <QString>

#include <optional>

class FacilityRoad;
class SingleRoad;

namespace zoneexport {

// Why nothing can be exported yet.
extern const QString noDepth;
extern const QString noActualArea;
extern const QString zeroDepth;

// The forecast to map, or the Russian reason why there is none.
struct Mapping {
    std::optional<zonemap::Forecast> forecast;
    QString refusal;
};

// The zones of the road with a depth above zero, the single road first when both have one, placed at
// `placement`: the possible area as computed (from the depth and the angle when that step has not run), the
// actual area as computed, the object when the approach time is known.
Mapping forecastOnMap(const SingleRoad& single, const FacilityRoad& facility,
                      const zonemap::Placement& placement, const QDateTime& made);

} // namespace zoneexport
