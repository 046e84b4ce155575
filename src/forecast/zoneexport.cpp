// The zones of the forecast placed on the map: which road is mapped, from what it computed.
#include "forecast/zoneexport.h"

#include "calc/area.h"
#include "forecast/record.h"
#include "roads/FacilityRoad.h"
#include "roads/Refusals.h"
#include "roads/SingleRoad.h"

#include <vector>

namespace zoneexport {

const QString noDepth = QStringLiteral("Сначала рассчитайте глубину зоны заражения!");
const QString noActualArea = QStringLiteral("Сначала рассчитайте площадь зоны фактического заражения!");
const QString zeroDepth = QStringLiteral("Глубина зоны заражения равна нулю: зон заражения нет!");

namespace {

// The possible area as the road computed it, or from the depth and the angle drawn.
double possibleArea(bool computed, float value, const record::ZonePicture& picture) {
    if (computed)
        return value;
    return calc::possibleArea(static_cast<float>(picture.depth), static_cast<float>(picture.sectorAngle));
}

} // namespace

Mapping forecastOnMap(const SingleRoad& single, const FacilityRoad& facility,
                      const zonemap::Placement& placement, const QDateTime& made) {
    const std::vector<record::ZonePicture> pictures = record::zonePictures(single, facility);
    // zonePictures gives the single road's picture first when it has one.
    const bool singleHasPicture = single.log().depth.run || !single.log().depth.refusals.empty();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const record::ZonePicture& picture = pictures[i];
        if (!picture.why.isEmpty())
            continue;
        if (!picture.actualArea)
            return {std::nullopt, noActualArea};
        const bool isSingle = singleHasPicture && i == 0;
        zonemap::Forecast f;
        f.accident = {placement.latitude, placement.longitude};
        f.windFrom = placement.windFrom;
        f.depth = picture.depth;
        f.sectorAngle = picture.sectorAngle;
        f.actualArea = *picture.actualArea;
        f.objectDistance = picture.objectDistance;
        f.made = made;
        if (isSingle) {
            const SingleRoad::Log& log = single.log();
            f.possibleArea = possibleArea(log.possibleArea.run && log.possibleArea.refusals.empty(),
                                          single.possibleAreaValue(), picture);
            f.substance = substanceName(log.substancePosition);
        } else {
            const FacilityRoad::Log& log = facility.log();
            f.possibleArea = possibleArea(log.possibleArea.run && log.possibleArea.refusals.empty(),
                                          facility.possibleAreaValue(), picture);
            f.substance = facility.names().simplified();
        }
        if (const std::optional<QString> why = zonemap::refusal(f))
            return {std::nullopt, *why};
        return {f, QString()};
    }
    // A depth computed as zero is no zone to map, not a depth still to compute.
    const bool singleZero =
        single.log().depth.run && single.log().depth.refusals.empty() && !(single.depth().depth > 0);
    const bool facilityZero = facility.log().depthShown &&
                              facility.log().depth.shown == calc::FacilityDepthOutcome::Depth &&
                              !(facility.log().depth.depth.depth > 0);
    return {std::nullopt, singleZero || facilityZero ? zeroDepth : noDepth};
}

} // namespace zoneexport
