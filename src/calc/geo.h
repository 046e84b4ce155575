// Zone geometry on the Earth: the zones drawn on the local plane around the accident, and their outlines
// carried onto the WGS 84 ellipsoid as polygons any GIS reads.
//
// The zones are drawn on the local plane (east and north in km) and carried onto the ellipsoid by the
// azimuthal equidistant mapping: a point at distance d and bearing b on the plane is the point at geodesic
// distance d and initial bearing b from the accident (GeographicLib's geodesics). A map outline is a ring
// of such points in longitude and latitude, cut along the 180th meridian, closed over a pole it goes
// around, rounded to 1e-7° (about 1 cm) and counterclockwise.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace geo {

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

using PlaneRing = std::vector<PlanePoint>;

// The sizes of the zones.
struct ZoneSizes {
    double windFrom = 0;          // degrees clockwise from north, the direction the wind blows from
    double depth = 0;             // Г, km
    double sectorAngle = 360;     // φ, degrees
    double actualArea = 0;        // Sф, km²
    std::optional<double> object; // km from the accident along the downwind axis
};

// The zones on the local plane. Rings are closed (the last point repeats the first) and run
// counterclockwise; a ring is empty where its zone has no area.
struct PlaneZones {
    PlaneRing possible;
    // The ellipse of area Sф whose long axis of length Г lies on the downwind axis from the accident, cut
    // to the sector: the ellipse is wider than a narrow sector near the accident.
    PlaneRing actual;
    double actualArea = 0; // km² of the ring `actual`, after the cut
    std::optional<PlanePoint> object;
};

// The sector of angle φ and radius Г centred on the downwind axis (a full circle at 360°, 360 vertices; a
// smaller sector keeps the same vertex spacing on its arc and along its sides) and the actual zone within
// it. Sizes must be finite, the depth and the area not negative.
PlaneZones planeZones(const ZoneSizes& sizes);

// The area of a plane ring, km² (positive when counterclockwise).
double planeArea(const PlaneRing& ring);

// The point of the ellipsoid at `point` of the local plane around `origin` (longitude in −180..180), and
// back.
GeoPoint toGeographic(const GeoPoint& origin, const PlanePoint& point);
PlanePoint toPlane(const GeoPoint& origin, const GeoPoint& point);

// The geodesic area (WGS 84) of a ring of the ellipsoid, km², whatever its orientation; a ring that goes
// around a pole holds the pole.
double geodesicArea(const std::vector<GeoPoint>& ring);

// A polygon of a map: its exterior ring first, closed and counterclockwise in longitude and latitude, then
// its holes.
using MapPolygon = std::vector<std::vector<GeoPoint>>;

// Decimal places of a written coordinate: 1e-7° is about 1 cm.
constexpr double coordinateScale = 1e7;

// A coordinate rounded to the written precision.
double rounded(double degrees);

// A longitude brought into −180..180 (180 stays 180).
double wrapped(double longitude);

// A zone of the local plane as drawn on a map.
struct MapZone {
    // Without polygons the zone is too small to draw at the written precision (or has no area).
    std::vector<MapPolygon> polygons;
    double area = 0; // km², the geodesic area of the polygons as written
};

// The plane ring around `origin` on the map: valid polygons within −180..180 × −90..90, one for each side of
// the 180th meridian it crosses, a pole it goes around inside; none when the rounded polygons would lose
// more than 0.5 % of the ring's area.
MapZone onMap(const GeoPoint& origin, const PlaneRing& ring);

// Loads the library that cuts the zones' polygons (GEOS), which is loaded when a zone is first cut: the
// reason, in Russian, when it cannot be, for a run that is to cut zones to say so before it starts.
std::optional<std::string> geometryLibraryProblem();

// What a cut of a zone throws when the library cannot be loaded: its text is geometryLibraryProblem's.
class GeometryLibraryMissing : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file the library is loaded from: GEOS's C library of the version the program was built against,
// unless another is named before the first zone is cut (a test of a machine that lacks it).
void setGeometryLibraryFile(const std::string& file);

} // namespace geo
