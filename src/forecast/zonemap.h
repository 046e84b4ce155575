// Zones on a map: the contamination zones of one forecast as GeoJSON and KML, and the reading of the
// position.
//
// The zones are drawn on the local plane around the accident (east and north in km) and carried onto the
// WGS 84 ellipsoid by the azimuthal equidistant mapping: a point at distance d and bearing b on the plane is
// the point of the ellipsoid at geodesic distance d and initial bearing b from the accident. Distances and
// bearings from the accident are therefore exact, and areas within a few hundred km keep their size far
// below any rounding of the forecast.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace zonemap {

// A point of the ellipsoid in decimal degrees.
struct GeoPoint {
    double latitude = 0;
    double longitude = 0;
};

// A point of the local plane around the accident, in km.
struct PlanePoint {
    double east = 0;
    double north = 0;
};

// A place at risk on the map with what the forecast gives for it.
struct MapPlace {
    QString name;
    GeoPoint position;
    long long people = 0;
    bool reached = false;
    std::optional<long long> approachMinutes; // whole minutes, rounded down; none where not reached
    long long losses = 0;                     // persons
};

// What the map shows: the accident's position and the wind, the forecast's zones and the object.
struct Forecast {
    GeoPoint accident;
    double windFrom = 0;                  // degrees clockwise from north, the direction the wind blows from
    double depth = 0;                     // Г, km
    double sectorAngle = 360;             // φ, degrees: 360, 180, 90 or 45
    double possibleArea = 0;              // Sв, km²
    double actualArea = 0;                // Sф, km²
    std::optional<double> objectDistance; // km from the accident along the downwind axis
    QString substance;
    QDateTime made;
    std::vector<MapPlace> places; // points with their name, people, reach, approach time and losses
};

// The zones on the local plane. Rings are closed (the last point repeats the first) and run
// counterclockwise.
struct PlaneZones {
    std::vector<PlanePoint> possible;
    std::vector<PlanePoint> actual;
    std::optional<PlanePoint> object;
};

// The Russian text saying why a forecast cannot be mapped (depth not above zero, an angle other than 360,
// 180, 90 or 45, a negative area or distance, a value that is not finite), or nothing when it can.
std::optional<QString> refusal(const Forecast& forecast);

// The zones of a forecast that refusal() accepts: the sector of angle φ and radius Г centred on the
// downwind axis (a full circle at 360°, at least 72 vertices; a smaller sector keeps the same vertex
// spacing on its arc), and the ellipse of area Sф whose long axis of length Г lies on the downwind axis
// from the accident.
PlaneZones planeZones(const Forecast& forecast);

// The point of the ellipsoid at `point` of the local plane around `origin`, and back.
GeoPoint toGeographic(const GeoPoint& origin, const PlanePoint& point);
PlanePoint toPlane(const GeoPoint& origin, const GeoPoint& point);

// The forecast as an RFC 7946 FeatureCollection (UTF-8): the accident, the possible and the actual zone,
// when its distance is known the object, and each place at risk as a point with "name", "people",
// "reached", "approach_min" (null where not reached) and "losses". Throws std::invalid_argument with
// refusal()'s text when refused.
QByteArray toGeoJson(const Forecast& forecast);

// The same features with the same coordinates as a KML 2.2 document (UTF-8). Throws as toGeoJson.
QByteArray toKml(const Forecast& forecast);

// The three typed fields of the position, read with the locale's decimal separator and checked.
struct Placement {
    double latitude = 0;
    double longitude = 0;
    double windFrom = 0;
};

// Either the placement or the message of the first field (latitude, longitude, direction) that is not a
// number in its range.
struct PlacementReading {
    std::optional<Placement> placement;
    QString refusal;
};

PlacementReading readPlacement(const QString& latitude, const QString& longitude, const QString& windFrom);

} // namespace zonemap
