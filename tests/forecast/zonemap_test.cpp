// Tests of the zones on a map: the GeoJSON and KML features, their sizes and places, and the typed position.
#include "forecast/zonemap.h"

#include "support/Expected.h"
#include "support/Printers.h"
#include "text/NumberText.h"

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
// its zone's area, and each ring is closed and counterclockwise.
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
                EXPECT_NEAR(planeArea(f.accident, actual), f.actualArea, 0.01 * f.actualArea);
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

// Beside the 180th meridian a zone stays one piece, and at the poles every coordinate is a number.
TEST(ZoneMap, ZonesStayWholeAtTheDateLineAndThePoles) {
    for (GeoPoint at : {GeoPoint{10, 179.95}, GeoPoint{-10, -179.95}, GeoPoint{90, 0}, GeoPoint{-90, 180}}) {
        SCOPED_TRACE(testing::Message() << at.latitude << " " << at.longitude);
        const QJsonArray list = features(forecast(50, 360, 0, at));
        for (int zone : {1, 2})
            for (const GeoPoint& p : ring(list.at(zone).toObject())) {
                EXPECT_TRUE(std::isfinite(p.latitude) && std::isfinite(p.longitude));
                EXPECT_LE(std::abs(p.latitude), 90);
                if (std::abs(at.latitude) < 80) {
                    EXPECT_LT(std::abs(p.longitude - at.longitude), 2);
                }
            }
        for (int p : {0, 3})
            EXPECT_LE(std::abs(point(list.at(p).toObject()).longitude), 180);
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
        {',', "55.75", "37,62", "45", latitude}, {'.', "", "37.62", "45", latitude},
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
