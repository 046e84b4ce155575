// The zones of the forecast exported for a map: which road is mapped, and the GeoJSON or KML file written
// from the record window's typed position.
#pragma once

#include "app/zonemap.h"

#include <QDateTime>
#include <QString>

#include <optional>

class Application;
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

enum class Format { GeoJson, Kml };

// Reads the typed position, maps the forecast, asks for the file name (starting at `lastName`, the suffix
// added when the name has none) and writes the file whole. A refusal is shown in the program's error box
// and nothing is asked or written; `lastName` becomes the name written. Throws platform::FileError when the
// file cannot be written.
void exportZones(const Application& app, Format format, const QString& latitude, const QString& longitude,
                 const QString& windFrom, QString& lastName);

} // namespace zoneexport
