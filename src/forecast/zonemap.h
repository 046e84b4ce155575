// Zones on a map: the contamination zones of one forecast as GeoJSON (RFC 7946) and KML 2.2 features, and
// the reading of the typed position.
//
// The outlines come from geo::onMap: cut along the 180th meridian, closed over a pole they go around,
// rounded to 1e-7°, counterclockwise. The actual zone is drawn cut to the possible zone; its stated area
// stays the method's Sф. A zone too small to draw at the written precision is written as a point with its
// area.
#pragma once

#include "calc/geo.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonValue>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace zonemap {

using geo::GeoPoint;
using geo::PlanePoint;
using geo::PlaneZones;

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

// The Russian text saying why a forecast cannot be mapped (depth not above zero, an angle other than 360,
// 180, 90 or 45, a negative area or distance, a value that is not finite), or nothing when it can.
std::optional<QString> refusal(const Forecast& forecast);

// The zones of a forecast that refusal() accepts, on the local plane (see geo::planeZones).
PlaneZones planeZones(const Forecast& forecast);

using geo::toGeographic;
using geo::toPlane;

// The geometry of a feature: polygons, or a point when there are none.
struct Geometry {
    std::vector<geo::MapPolygon> polygons;
    GeoPoint point;
};

// One feature of a map: its geometry, its properties in order (the first is "name"), and the KML style
// it is drawn with (empty: the default).
struct Feature {
    Geometry geometry;
    std::vector<std::pair<QString, QJsonValue>> properties;
    QString style;
};

// The features of a forecast: the accident, the possible and the actual zone, when its distance is known
// the object, and each place at risk as a point with "name", "people", "reached", "approach_min" (null
// where not reached) and "losses"; each with the substance and the time made. Throws std::invalid_argument
// with refusal()'s text when refused.
std::vector<Feature> mapFeatures(const Forecast& forecast);

// The first of them, the accident as typed, with the substance and the time made; for any position.
Feature accidentFeature(const Forecast& forecast);

// One feature as compact GeoJSON (UTF-8), for a FeatureCollection written piece by piece.
QByteArray geoJsonFeature(const Feature& feature);

// The opening and the close of a FeatureCollection whose features are written between them, separated
// by commas.
QByteArray geoJsonOpening();
QByteArray geoJsonClose();

// Features as an RFC 7946 FeatureCollection, and as a KML 2.2 document with the same coordinates.
QByteArray toGeoJson(const std::vector<Feature>& features);
QByteArray toKml(const std::vector<Feature>& features);

// The forecast's features as a file. Throw as mapFeatures().
QByteArray toGeoJson(const Forecast& forecast);
QByteArray toKml(const Forecast& forecast);

// A time as written in the files: ISO 8601 with its UTC offset.
QString timeText(const QDateTime& time);

// The three typed fields of the position, read as doubles; "." and "," both separate the decimals.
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

// A number of degrees typed with "." or "," as its decimal separator, or none.
std::optional<double> readDegrees(const QString& text);

// The typed direction the wind blows from when it is one (0 to 360°), or none.
std::optional<double> readWindFrom(const QString& text);

} // namespace zonemap
