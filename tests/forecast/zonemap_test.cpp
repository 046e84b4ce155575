// Tests of the zones on a map: the GeoJSON and KML features, their sizes and places, and the typed position.
#include "forecast/zonemap.h"

#include "text/NumberText.h"
#include "support/Expected.h"
#include "support/MapChecks.h"
#include "support/Printers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

using zonemap::Forecast;
using zonemap::GeoPoint;
using zonemap::PlanePoint;

namespace {

constexpr double pi = 3.14159265358979323846;

// A chlorine forecast: the method's possible area 8.72·10⁻³·Г²·φ and an actual area of K8·Г²·N^0.2
// (inversion, 4 h).
Forecast forecast(double depth, double angle, double windFrom, GeoPoint at = {55.75, 37.62}) {
    Forecast f;
    f.accident = at;
    f.windFrom = windFrom;
    f.depth = depth;
    f.sectorAngle = angle;
    f.possibleArea = 8.72e-3 * depth * depth * angle;
    f.actualArea = 0.081 * depth * depth * std::pow(4.0, 0.2);
    f.objectDistance = depth / 2;
    f.substance = QStringLiteral("Хлор");
    f.made = QDateTime(QDate(2024, 5, 17), QTime(14, 30), QTimeZone(3 * 3600));
    return f;
}

QJsonArray features(const Forecast& f) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(zonemap::toGeoJson(f), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_EQ(doc.object().value(QStringLiteral("type")).toString(), QStringLiteral("FeatureCollection"));
    return doc.object().value(QStringLiteral("features")).toArray();
}

std::vector<GeoPoint> ring(const QJsonObject& feature) {
    std::vector<GeoPoint> out;
    const QJsonArray rings =
        feature.value(QStringLiteral("geometry")).toObject().value(QStringLiteral("coordinates")).toArray();
    for (const QJsonValue& p : rings.at(0).toArray())
        out.push_back({p.toArray().at(1).toDouble(), p.toArray().at(0).toDouble()});
    return out;
}

GeoPoint point(const QJsonObject& feature) {
    const QJsonArray p =
        feature.value(QStringLiteral("geometry")).toObject().value(QStringLiteral("coordinates")).toArray();
    return {p.at(1).toDouble(), p.at(0).toDouble()};
}

// The area of a ring on the local plane around `origin` (shoelace; positive when counterclockwise).
double planeArea(const GeoPoint& origin, const std::vector<GeoPoint>& points) {
    double twice = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const PlanePoint a = zonemap::toPlane(origin, points[i]);
        const PlanePoint b = zonemap::toPlane(origin, points[i + 1]);
        twice += a.east * b.north - b.east * a.north;
    }
    return twice / 2;
}

TEST(ZoneMap, FeaturesCarryTheirTypesNamesAndProperties) {
    const QJsonArray list = features(forecast(12.5, 90, 30));
    ASSERT_EQ(list.size(), 4);
    const struct {
        const char* type;
        QString name;
    } expected[] = {{"Point", QStringLiteral("Место аварии")},
                    {"Polygon", QStringLiteral("Зона возможного заражения")},
                    {"Polygon", QStringLiteral("Зона фактического заражения")},
                    {"Point", QStringLiteral("Объект")}};
    for (int i = 0; i < 4; ++i) {
        const QJsonObject f = list.at(i).toObject();
        const QJsonObject properties = f.value(QStringLiteral("properties")).toObject();
        EXPECT_EQ(f.value(QStringLiteral("type")).toString(), QStringLiteral("Feature"));
        EXPECT_EQ(f.value(QStringLiteral("geometry")).toObject().value(QStringLiteral("type")).toString(),
                  QLatin1String(expected[i].type));
        EXPECT_EQ(properties.value(QStringLiteral("name")).toString(), expected[i].name);
        EXPECT_EQ(properties.value(QStringLiteral("substance")).toString(), QStringLiteral("Хлор"));
        EXPECT_EQ(properties.value(QStringLiteral("made")).toString(),
                  QStringLiteral("2024-05-17T14:30:00+03:00"));
    }
    const QJsonObject possible = list.at(1).toObject().value(QStringLiteral("properties")).toObject();
    EXPECT_DOUBLE_EQ(possible.value(QStringLiteral("depth_km")).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(possible.value(QStringLiteral("area_km2")).toDouble(), 8.72e-3 * 12.5 * 12.5 * 90);
    // Longitude first.
    EXPECT_DOUBLE_EQ(point(list.at(0).toObject()).longitude, 37.62);
    EXPECT_DOUBLE_EQ(point(list.at(0).toObject()).latitude, 55.75);

    // Without a distance there is no object.
    Forecast noObject = forecast(12.5, 90, 30);
    noObject.objectDistance.reset();
    EXPECT_EQ(features(noObject).size(), 3);
}

// Every angle, near and far, on the equator and in the north: each polygon's area on the local plane is
// its zone's area (the actual zone's as cut to the sector), and each ring is closed and counterclockwise.
TEST(ZoneMap, PolygonAreasAreTheZonesAreas) {
    for (double depth : {0.4, 12.5, 100.0})
        for (double angle : {360.0, 180.0, 90.0, 45.0})
            for (GeoPoint at : {GeoPoint{0, 0}, GeoPoint{55.75, 37.62}, GeoPoint{-70, -60}}) {
                SCOPED_TRACE(testing::Message()
                             << "depth " << depth << " angle " << angle << " at " << at.latitude);
                const Forecast f = forecast(depth, angle, 250, at);
                const QJsonArray list = features(f);
                const std::vector<GeoPoint> possible = ring(list.at(1).toObject());
                const std::vector<GeoPoint> actual = ring(list.at(2).toObject());
                for (const auto& r : {possible, actual}) {
                    EXPECT_EQ(r.front().latitude, r.back().latitude);
                    EXPECT_EQ(r.front().longitude, r.back().longitude);
                }
                if (angle == 360) {
                    EXPECT_GE(possible.size(), 73u);
                }
                EXPECT_NEAR(planeArea(f.accident, possible), f.possibleArea, 0.01 * f.possibleArea);
                const double cut = zonemap::planeZones(f).actualArea;
                EXPECT_NEAR(planeArea(f.accident, actual), cut, 0.01 * cut);
                EXPECT_LE(cut, f.actualArea * (1 + 1e-9));
            }
}

// The accident stands at one end of the ellipse's long axis and the far end lies at the depth, on the axis.
TEST(ZoneMap, EllipseRunsFromTheAccidentAlongTheAxis) {
    const Forecast f = forecast(20, 45, 0);
    const std::vector<GeoPoint> actual = ring(features(f).at(2).toObject());
    double nearest = 1e9;
    PlanePoint farthest{0, 0};
    for (const GeoPoint& p : actual) {
        const PlanePoint q = zonemap::toPlane(f.accident, p);
        nearest = std::min(nearest, std::hypot(q.east, q.north));
        if (std::hypot(q.east, q.north) > std::hypot(farthest.east, farthest.north))
            farthest = q;
    }
    EXPECT_LT(nearest, 1e-3);
    EXPECT_NEAR(farthest.north, -20, 1e-3);
    EXPECT_NEAR(farthest.east, 0, 1e-3);
}

// The wind blows from the given direction: the zones and the object lie on the other side.
TEST(ZoneMap, ZonesLieDownwind) {
    const struct {
        double windFrom;
        double north; // the sign of the downwind direction's north and east parts
        double east;
    } cases[] = {{0, -1, 0}, {90, 0, -1}, {180, 1, 0}, {270, 0, 1}, {360, -1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "wind from " << c.windFrom);
        const Forecast f = forecast(10, 90, c.windFrom);
        const QJsonArray list = features(f);
        for (int zone : {1, 2})
            for (const GeoPoint& p : ring(list.at(zone).toObject())) {
                const PlanePoint q = zonemap::toPlane(f.accident, p);
                EXPECT_GE(q.north * c.north + q.east * c.east, -1e-6);
            }
        const PlanePoint object = zonemap::toPlane(f.accident, point(list.at(3).toObject()));
        EXPECT_NEAR(object.north, 5 * c.north, 1e-4);
        EXPECT_NEAR(object.east, 5 * c.east, 1e-4);
    }
}

// The meridian arc of the ellipsoid from φ1 to φ2 (degrees), in km, by Simpson's rule over the meridian's
// radius of curvature.
double meridianArc(double phi1, double phi2) {
    const double a = 6378.137;
    const double e2 = (2 - 1 / 298.257223563) / 298.257223563;
    const int n = 2000;
    const double h = (phi2 - phi1) * pi / 180 / n;
    double sum = 0;
    for (int i = 0; i <= n; ++i) {
        const double s = std::sin(phi1 * pi / 180 + i * h);
        const double m = a * (1 - e2) / std::pow(1 - e2 * s * s, 1.5);
        sum += m * (i == 0 || i == n ? 1 : (i % 2 ? 4 : 2));
    }
    return sum * h / 3;
}

// 100 km from the accident lands 100 km away on the ellipsoid: along a meridian and along the equator,
// both geodesics, to within a metre.
TEST(ZoneMap, PlaneDistancesHoldOnTheEllipsoid) {
    const GeoPoint north = zonemap::toGeographic({55, 37}, {0, 100});
    EXPECT_NEAR(north.longitude, 37, 1e-12);
    EXPECT_NEAR(meridianArc(55, north.latitude), 100, 1e-3);

    const GeoPoint east = zonemap::toGeographic({0, 10}, {100, 0});
    EXPECT_NEAR(east.latitude, 0, 1e-12);
    EXPECT_NEAR((east.longitude - 10) * pi / 180 * 6378.137, 100, 1e-3);

    // And back.
    const PlanePoint back = zonemap::toPlane({55, 37}, zonemap::toGeographic({55, 37}, {-70.7, 70.7}));
    EXPECT_NEAR(back.east, -70.7, 1e-6);
    EXPECT_NEAR(back.north, 70.7, 1e-6);
}

// Where map files usually break: across the 180th meridian both ways, around and at both poles, on the
// equator, every sector angle, a large zone and a tiny one. Every zone is a valid RFC 7946 geometry with
// counterclockwise exterior rings, its geodesic area is its zone's, the actual zone lies within the
// possible one, the accident on the possible zone and the object in the actual one, and the KML holds the
// same coordinates.
TEST(ZoneMap, ZonesAreValidEverywhereOnEarth) {
    const struct {
        const char* what;
        GeoPoint at;
        double windFrom;
        double depth;
        double angle;
        int pole;   // the pole the possible zone holds: 1 north, −1 south, 2 its apex (on its boundary)
        int pieces; // polygons of the possible zone; 0: a point
    } cases[] = {
        {"across the date line eastwards", {10, 179.99}, 270, 5, 45, 0, 2},
        {"across the date line westwards", {-10, -179.99}, 90, 20, 360, 0, 2},
        {"on the date line", {0, 180}, 0, 10, 180, 0, 2},
        {"around the north pole", {89.9, 0}, 270, 30, 360, 1, 1},
        {"a sector over the north pole", {89.9, 10}, 190, 30, 90, 1, 1},
        {"at the north pole", {90, 0}, 0, 50, 360, 1, 1},
        {"a sector from the north pole", {90, 0}, 0, 50, 45, 2, 1},
        {"beside the north pole, the pole outside", {89.9, -60}, 300, 30, 45, 0, 1},
        {"at the south pole", {-90, 180}, 0, 50, 360, -1, 1},
        {"a sector over the south pole", {-89.95, 30}, 30, 20, 180, -1, 1},
        {"on the equator", {0, 0}, 90, 12.5, 45, 0, 1},
        {"45°", {55.75, 37.62}, 250, 12.5, 45, 0, 1},
        {"90°", {55.75, 37.62}, 250, 12.5, 90, 0, 1},
        {"180°", {55.75, 37.62}, 250, 12.5, 180, 0, 1},
        {"360°", {55.75, 37.62}, 250, 12.5, 360, 0, 1},
        {"a large zone in the north", {70, 100}, 45, 300, 360, 0, 1},
        {"a zone of a few metres", {55.75, 37.62}, 250, 0.005, 45, 0, 1},
        {"a tiny zone", {55.75, 37.62}, 250, 0.00014, 45, 0, 0},
    };
    const mapcheck::Gis gis;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Forecast f = forecast(c.depth, c.angle, c.windFrom, c.at);
        const QJsonArray list = features(f);
        ASSERT_EQ(list.size(), 4);
        QJsonObject geometry[4];
        for (int i = 0; i < 4; ++i) {
            geometry[i] = list.at(i).toObject().value(QStringLiteral("geometry")).toObject();
            EXPECT_EQ(mapcheck::faults(gis, geometry[i]), QStringList()) << i;
        }
        const auto possible = gis.read(geometry[1]);
        const auto actual = gis.read(geometry[2]);
        const QJsonObject actualProperties =
            list.at(2).toObject().value(QStringLiteral("properties")).toObject();
        EXPECT_EQ(actualProperties.value(QStringLiteral("area_km2")).toDouble(), f.actualArea);
        EXPECT_EQ(static_cast<int>(mapcheck::polygons(geometry[1]).size()), c.pieces);
        if (c.pieces == 0) {
            // Too small to draw: both zones are points, their areas still written.
            EXPECT_EQ(geometry[2].value(QStringLiteral("type")).toString(), QStringLiteral("Point"));
            EXPECT_LT(gis.distance(possible.get(), gis.point(c.at.longitude, c.at.latitude).get()), 1e-7);
            continue;
        }
        EXPECT_NEAR(mapcheck::geodesicArea(geometry[1]), f.possibleArea, 0.005 * f.possibleArea);
        const double cut = zonemap::planeZones(f).actualArea;
        const double drawn = mapcheck::geodesicArea(geometry[2]);
        EXPECT_NEAR(drawn, cut, 0.005 * cut);
        if (actualProperties.contains(QStringLiteral("drawn_area_km2"))) {
            EXPECT_NEAR(actualProperties.value(QStringLiteral("drawn_area_km2")).toDouble(), drawn,
                        1e-9 * drawn);
            EXPECT_GT(std::abs(drawn - f.actualArea), 0.005 * f.actualArea);
        } else {
            EXPECT_NEAR(drawn, f.actualArea, 0.005 * f.actualArea);
        }
        // Inside up to the rounding of the coordinates.
        EXPECT_LT(gis.shareOutside(actual.get(), possible.get()), 1e-4);
        const auto accident = gis.place(geometry[0]);
        EXPECT_LT(gis.distance(possible.get(), accident.get()), 2e-7);
        EXPECT_TRUE(gis.covers(actual.get(), gis.read(geometry[3]).get()));
        for (double longitude : {-180.0, -45.0, 0.0, 123.0, 180.0}) {
            if (c.pole == 2)
                break;
            EXPECT_EQ(gis.covers(possible.get(), gis.point(longitude, 90).get()), c.pole == 1) << longitude;
            EXPECT_EQ(gis.covers(possible.get(), gis.point(longitude, -90).get()), c.pole == -1) << longitude;
        }
    }
}

// The example of a chlorine spill beside the 180th meridian: the object lies in both zones for any GIS,
// the zones on both sides of the meridian, the accident as typed.
TEST(ZoneMap, ZonesBesideTheDateLineHoldTheObject) {
    Forecast f = forecast(4.6, 90, 270, {10, 179.99});
    f.objectDistance = 4;
    const QJsonArray list = features(f);
    const mapcheck::Gis gis;
    const QJsonObject accident = list.at(0).toObject().value(QStringLiteral("geometry")).toObject();
    EXPECT_EQ(accident.value(QStringLiteral("coordinates")).toArray(), (QJsonArray{179.99, 10}));
    const auto object = gis.read(list.at(3).toObject().value(QStringLiteral("geometry")).toObject());
    for (int zone : {1, 2}) {
        const QJsonObject g = list.at(zone).toObject().value(QStringLiteral("geometry")).toObject();
        EXPECT_EQ(g.value(QStringLiteral("type")).toString(), QStringLiteral("MultiPolygon"));
        EXPECT_TRUE(gis.covers(gis.read(g).get(), object.get())) << zone;
    }
    EXPECT_LT(point(list.at(3).toObject()).longitude, -179.95);
}

// The ellipse is wider than a narrow sector near the accident: it is drawn cut to the sector, with the
// area drawn written beside the method's.
TEST(ZoneMap, ActualZoneIsCutToTheSector) {
    for (double angle : {45.0, 90.0, 180.0, 360.0}) {
        SCOPED_TRACE(angle);
        const Forecast f = forecast(10, angle, 0);
        const zonemap::PlaneZones zones = zonemap::planeZones(f);
        const double whole = f.actualArea;
        const QJsonObject properties =
            features(f).at(2).toObject().value(QStringLiteral("properties")).toObject();
        if (angle == 45) {
            EXPECT_LT(zones.actualArea, 0.99 * whole);
            EXPECT_NEAR(properties.value(QStringLiteral("drawn_area_km2")).toDouble(), zones.actualArea,
                        0.005 * zones.actualArea);
        } else {
            EXPECT_NEAR(zones.actualArea, whole, 0.002 * whole);
            EXPECT_FALSE(properties.contains(QStringLiteral("drawn_area_km2")));
        }
        // Every vertex of the cut within the sector: within the depth, on the downwind side.
        for (const PlanePoint& p : zones.actual) {
            EXPECT_LE(std::hypot(p.east, p.north), 10 * (1 + 1e-9));
            const double off = std::abs(std::atan2(p.east, -p.north)) * 180 / pi;
            if (std::hypot(p.east, p.north) > 1e-9) {
                EXPECT_LE(off, angle / 2 + 1e-6);
            }
        }
    }
}

// The coordinates of each KML placemark, in order.
std::vector<std::vector<GeoPoint>> kmlCoordinates(const QByteArray& kml, QStringList& names) {
    std::vector<std::vector<GeoPoint>> out;
    QXmlStreamReader xml(kml);
    QString element;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            element = xml.name().toString();
            if (element == QStringLiteral("Placemark"))
                out.emplace_back();
            if (element == QStringLiteral("name") && !out.empty())
                names << xml.readElementText();
            if (element == QStringLiteral("coordinates"))
                for (const QString& tuple : xml.readElementText().split(u' ', Qt::SkipEmptyParts)) {
                    const QStringList parts = tuple.split(u',');
                    out.back().push_back({parts.at(1).toDouble(), parts.at(0).toDouble()});
                }
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

TEST(ZoneMap, KmlHoldsTheSameFeaturesAndCoordinates) {
    const Forecast f = forecast(12.5, 180, 123.4);
    const QByteArray kml = zonemap::toKml(f);
    EXPECT_TRUE(kml.contains("xmlns=\"http://www.opengis.net/kml/2.2\""));
    QStringList names;
    const auto placemarks = kmlCoordinates(kml, names);
    const QJsonArray list = features(f);
    ASSERT_EQ(placemarks.size(), 4u);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Место аварии"), QStringLiteral("Зона возможного заражения"),
                                  QStringLiteral("Зона фактического заражения"), QStringLiteral("Объект")}));
    for (int i = 0; i < 4; ++i) {
        const QJsonObject feature = list.at(i).toObject();
        const std::vector<GeoPoint> json =
            (i == 0 || i == 3) ? std::vector<GeoPoint>{point(feature)} : ring(feature);
        ASSERT_EQ(placemarks[i].size(), json.size()) << i;
        for (std::size_t k = 0; k < json.size(); ++k) {
            EXPECT_EQ(placemarks[i][k].latitude, json[k].latitude);
            EXPECT_EQ(placemarks[i][k].longitude, json[k].longitude);
        }
    }
    EXPECT_TRUE(kml.contains("Хлор"));
    EXPECT_TRUE(kml.contains("<when>2024-05-17T14:30:00+03:00</when>"));
}

// Cut zones and zones over a pole are the same polygons in KML: one polygon each, counterclockwise.
TEST(ZoneMap, KmlHoldsCutAndPolarZonesAlike) {
    for (GeoPoint at : {GeoPoint{10, 179.99}, GeoPoint{89.9, 0}, GeoPoint{-90, 180}}) {
        SCOPED_TRACE(at.latitude);
        const Forecast f = forecast(20, 360, 270, at);
        QStringList names;
        const auto placemarks = kmlCoordinates(zonemap::toKml(f), names);
        const QJsonArray list = features(f);
        for (int zone : {1, 2}) {
            std::vector<GeoPoint> json;
            for (const QJsonArray& polygon :
                 mapcheck::polygons(list.at(zone).toObject().value(QStringLiteral("geometry")).toObject()))
                for (const QJsonValue& p : polygon.at(0).toArray())
                    json.push_back({p.toArray().at(1).toDouble(), p.toArray().at(0).toDouble()});
            ASSERT_EQ(placemarks[zone].size(), json.size());
            for (std::size_t k = 0; k < json.size(); ++k) {
                EXPECT_EQ(placemarks[zone][k].latitude, json[k].latitude);
                EXPECT_EQ(placemarks[zone][k].longitude, json[k].longitude);
            }
        }
    }
    const QByteArray cut = zonemap::toKml(forecast(20, 360, 270, {10, 179.99}));
    EXPECT_EQ(cut.count("<MultiGeometry>"), 2);
}

TEST(ZoneMap, UnmappableForecastsAreRefused) {
    const struct {
        const char* what;
        void (*spoil)(Forecast&);
        QString message;
    } cases[] = {
        {"depth 0", [](Forecast& f) { f.depth = 0; }, expected::mapDepthNotPositive},
        {"depth nan", [](Forecast& f) { f.depth = std::nan(""); }, expected::mapDepthNotPositive},
        {"angle 60", [](Forecast& f) { f.sectorAngle = 60; }, expected::mapSectorAngle},
        {"negative area", [](Forecast& f) { f.actualArea = -1; }, expected::mapNegativeArea},
        {"negative distance", [](Forecast& f) { f.objectDistance = -0.5; }, expected::mapNegativeDistance},
        {"latitude", [](Forecast& f) { f.accident.latitude = 91; }, expected::mapLatitude},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Forecast f = forecast(10, 90, 0);
        c.spoil(f);
        EXPECT_EQ(zonemap::refusal(f).value_or(QString()), c.message);
        EXPECT_THROW(zonemap::toGeoJson(f), std::invalid_argument);
        EXPECT_THROW(zonemap::toKml(f), std::invalid_argument);
    }
    EXPECT_FALSE(zonemap::refusal(forecast(10, 90, 0)));
}

TEST(ZoneMap, TypedPositionIsReadAndChecked) {
    const QString latitude = expected::mapLatitude;
    const QString longitude = expected::mapLongitude;
    const QString direction = expected::mapDirection;
    const struct {
        char separator;
        const char* lat;
        const char* lon;
        const char* dir;
        QString message; // empty: read
    } cases[] = {
        {'.', "55.75", "37.62", "45", {}},       {',', "55,75", "37,62", "45,5", {}},
        {'.', " -90 ", "-180", "0", {}},         {'.', "90", "180", "360", {}},
        {',', "55.75", "37,62", "45", {}},       {'.', "", "37.62", "45", latitude},
        {'.', "север", "37.62", "45", latitude}, {'.', "90.01", "37.62", "45", latitude},
        {'.', "-91", "abc", "-1", latitude},     {'.', "1e40", "37.62", "45", latitude},
        {'.', "55", "180.5", "45", longitude},   {'.', "55", "-181", "45", longitude},
        {'.', "55", "", "45", longitude},        {'.', "55", "37", "-0.5", direction},
        {'.', "55", "37", "360.1", direction},   {'.', "55", "37", "СЗ", direction},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat << " | " << c.lon << " | " << c.dir);
        text::setDecimalSeparator(QChar::fromLatin1(c.separator));
        const zonemap::PlacementReading r = zonemap::readPlacement(
            QString::fromUtf8(c.lat), QString::fromUtf8(c.lon), QString::fromUtf8(c.dir));
        EXPECT_EQ(r.refusal, c.message);
        EXPECT_EQ(r.placement.has_value(), c.message.isEmpty());
    }
    text::setDecimalSeparator(u'.');
    const auto read =
        zonemap::readPlacement(QStringLiteral("55.5"), QStringLiteral("-37.25"), QStringLiteral("270"));
    ASSERT_TRUE(read.placement);
    EXPECT_DOUBLE_EQ(read.placement->latitude, 55.5);
    EXPECT_DOUBLE_EQ(read.placement->longitude, -37.25);
    EXPECT_DOUBLE_EQ(read.placement->windFrom, 270);
}

} // namespace
