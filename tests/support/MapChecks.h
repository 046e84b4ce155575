// Checks of map files as a GIS reads them: GeoJSON geometries read into GEOS (validity, containment) and
// measured with GeographicLib (geodesic areas), independent of the program's own geometry code.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/PolygonArea.hpp>
#include <geos_c.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace mapcheck {

// A GEOS context for the checks of one test.
class Gis {
public:
    Gis() : m_handle(GEOS_init_r()) {}
    ~Gis() { GEOS_finish_r(m_handle); }
    Gis(const Gis&) = delete;
    Gis& operator=(const Gis&) = delete;

    struct Deleter {
        GEOSContextHandle_t handle;
        void operator()(GEOSGeometry* g) const {
            if (g)
                GEOSGeom_destroy_r(handle, g);
        }
    };
    using Geometry = std::unique_ptr<GEOSGeometry, Deleter>;

    // A GeoJSON geometry (Point, Polygon or MultiPolygon) read through its WKT.
    Geometry read(const QJsonObject& geometry) const {
        return own(GEOSGeomFromWKT_r(m_handle, wkt(geometry).toUtf8().constData()));
    }
    Geometry point(double longitude, double latitude) const {
        return read(QJsonObject{{QStringLiteral("type"), QStringLiteral("Point")},
                                {QStringLiteral("coordinates"), QJsonArray{longitude, latitude}}});
    }
    // The accident's point as a map holds it: at a pole, the pole's whole line.
    Geometry place(const QJsonObject& point) const {
        const QJsonArray c = point.value(QStringLiteral("coordinates")).toArray();
        const double latitude = c.at(1).toDouble();
        if (std::abs(latitude) < 90)
            return read(point);
        const QString y = latitude > 0 ? QStringLiteral("90") : QStringLiteral("-90");
        return own(GEOSGeomFromWKT_r(
            m_handle, QStringLiteral("LINESTRING (-180 %1, 180 %1)").arg(y).toUtf8().constData()));
    }
    bool valid(const GEOSGeometry* g) const { return g && GEOSisValid_r(m_handle, g) == 1; }
    std::string whyInvalid(const GEOSGeometry* g) const {
        if (!g)
            return "unreadable";
        char* why = GEOSisValidReason_r(m_handle, g);
        std::string out = why ? why : "";
        GEOSFree_r(m_handle, why);
        return out;
    }
    bool covers(const GEOSGeometry* a, const GEOSGeometry* b) const {
        return GEOSCovers_r(m_handle, a, b) == 1;
    }
    double distance(const GEOSGeometry* a, const GEOSGeometry* b) const {
        double d = 0;
        GEOSDistance_r(m_handle, a, b, &d);
        return d;
    }
    // The share of a's planar area (in degrees²) that lies outside b.
    double shareOutside(const GEOSGeometry* a, const GEOSGeometry* b) const {
        Geometry outside = own(GEOSDifference_r(m_handle, a, b));
        double whole = 0, part = 0;
        GEOSArea_r(m_handle, a, &whole);
        GEOSArea_r(m_handle, outside.get(), &part);
        return whole > 0 ? part / whole : 0;
    }

private:
    Geometry own(GEOSGeometry* g) const { return Geometry(g, Deleter{m_handle}); }

    static QString position(const QJsonValue& p) {
        return QString::number(p.toArray().at(0).toDouble(), 'g', 17) + u' ' +
               QString::number(p.toArray().at(1).toDouble(), 'g', 17);
    }
    static QString rings(const QJsonArray& polygon) {
        QStringList out;
        for (const QJsonValue& ring : polygon) {
            QStringList points;
            for (const QJsonValue& p : ring.toArray())
                points << position(p);
            out << u'(' + points.join(QStringLiteral(", ")) + u')';
        }
        return u'(' + out.join(QStringLiteral(", ")) + u')';
    }
    static QString wkt(const QJsonObject& geometry) {
        const QString type = geometry.value(QStringLiteral("type")).toString();
        const QJsonArray c = geometry.value(QStringLiteral("coordinates")).toArray();
        if (type == QStringLiteral("Point"))
            return QStringLiteral("POINT (") + position(c) + u')';
        if (type == QStringLiteral("Polygon"))
            return QStringLiteral("POLYGON ") + rings(c);
        QStringList polygons;
        for (const QJsonValue& p : c)
            polygons << rings(p.toArray());
        return QStringLiteral("MULTIPOLYGON (") + polygons.join(QStringLiteral(", ")) + u')';
    }

    GEOSContextHandle_t m_handle;
};

// The polygons of a GeoJSON geometry (none for a point), each as its rings of [longitude, latitude].
inline std::vector<QJsonArray> polygons(const QJsonObject& geometry) {
    const QString type = geometry.value(QStringLiteral("type")).toString();
    const QJsonArray c = geometry.value(QStringLiteral("coordinates")).toArray();
    std::vector<QJsonArray> out;
    if (type == QStringLiteral("Polygon"))
        out.push_back(c);
    if (type == QStringLiteral("MultiPolygon"))
        for (const QJsonValue& p : c)
            out.push_back(p.toArray());
    return out;
}

// Twice the signed planar area of a ring of [longitude, latitude]: positive when counterclockwise.
inline double twiceSignedArea(const QJsonArray& ring) {
    double twice = 0;
    for (int i = 0; i + 1 < ring.size(); ++i) {
        const QJsonArray a = ring.at(i).toArray(), b = ring.at(i + 1).toArray();
        twice += a.at(0).toDouble() * b.at(1).toDouble() - b.at(0).toDouble() * a.at(1).toDouble();
    }
    return twice;
}

// The geodesic area (WGS 84) of a ring, km², edges as geodesics, the closing point left out.
inline double geodesicArea(const QJsonArray& ring) {
    GeographicLib::PolygonArea area(GeographicLib::Geodesic::WGS84());
    for (int i = 0; i + 1 < ring.size(); ++i)
        area.AddPoint(ring.at(i).toArray().at(1).toDouble(), ring.at(i).toArray().at(0).toDouble());
    double perimeter = 0, m2 = 0;
    area.Compute(false, true, perimeter, m2);
    return std::abs(m2) / 1e6;
}

// The geodesic area of a geometry's polygons, km².
inline double geodesicArea(const QJsonObject& geometry) {
    double sum = 0;
    for (const QJsonArray& polygon : polygons(geometry))
        for (int r = 0; r < polygon.size(); ++r)
            sum += (r == 0 ? 1 : -1) * geodesicArea(polygon.at(r).toArray());
    return sum;
}

// What is wrong with a geometry as RFC 7946 has it: positions out of range, rings not closed, exterior
// rings not counterclockwise, holes, an invalid polygon; empty when nothing is.
inline QStringList faults(const Gis& gis, const QJsonObject& geometry) {
    QStringList out;
    const auto inRange = [&](const QJsonValue& p) {
        const double lon = p.toArray().at(0).toDouble(), lat = p.toArray().at(1).toDouble();
        if (!(std::abs(lon) <= 180 && std::abs(lat) <= 90) || p.toArray().size() != 2)
            out << QStringLiteral("position out of range: %1 %2").arg(lon, 0, 'g', 17).arg(lat, 0, 'g', 17);
    };
    const QString type = geometry.value(QStringLiteral("type")).toString();
    if (type == QStringLiteral("Point")) {
        inRange(geometry.value(QStringLiteral("coordinates")));
    } else {
        if (type != QStringLiteral("Polygon") && type != QStringLiteral("MultiPolygon"))
            out << QStringLiteral("type ") + type;
        for (const QJsonArray& polygon : polygons(geometry)) {
            if (polygon.size() != 1)
                out << QStringLiteral("%1 rings").arg(polygon.size());
            const QJsonArray ring = polygon.at(0).toArray();
            if (ring.size() < 4 || ring.first() != ring.last())
                out << QStringLiteral("ring not closed");
            if (!(twiceSignedArea(ring) > 0))
                out << QStringLiteral("exterior ring clockwise");
            for (const QJsonValue& p : ring)
                inRange(p);
        }
    }
    const auto g = gis.read(geometry);
    if (!gis.valid(g.get()))
        out << QStringLiteral("invalid: ") + QString::fromStdString(gis.whyInvalid(g.get()));
    return out;
}

} // namespace mapcheck
