// Zone geometry on the Earth: plane zones, geodesics and map outlines.
#include "calc/geo.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Math.hpp>
#include <GeographicLib/PolygonArea.hpp>
#include <geos_c.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace geo {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double degree = pi / 180;

// Vertices of a full circle; a sector keeps the same angular step. 360 vertices lose 0.005 % of the area.
constexpr int circleVertices = 360;

// The written rings may differ from the zone's own area by this share at most.
constexpr double areaTolerance = 0.005;

const GeographicLib::Geodesic& wgs84() {
    return GeographicLib::Geodesic::WGS84();
}

// The GEOS C library, loaded when a zone is first cut rather than linked: linked, it would be loaded and
// bound at every start of the program, also by the windows that never cut a zone.
#define ZARN_GEOS_FUNCTIONS(X)                                                                               \
    X(GEOSCoordSeq_create_r)                                                                                 \
    X(GEOSCoordSeq_getSize_r)                                                                                \
    X(GEOSCoordSeq_getXY_r)                                                                                  \
    X(GEOSCoordSeq_setXY_r)                                                                                  \
    X(GEOSGeomTypeId_r)                                                                                      \
    X(GEOSGeom_createCollection_r)                                                                           \
    X(GEOSGeom_createLinearRing_r)                                                                           \
    X(GEOSGeom_createPolygon_r)                                                                              \
    X(GEOSGeom_createRectangle_r)                                                                            \
    X(GEOSGeom_destroy_r)                                                                                    \
    X(GEOSGeom_getCoordSeq_r)                                                                                \
    X(GEOSGetExteriorRing_r)                                                                                 \
    X(GEOSGetGeometryN_r)                                                                                    \
    X(GEOSGetInteriorRingN_r)                                                                                \
    X(GEOSGetNumGeometries_r)                                                                                \
    X(GEOSGetNumInteriorRings_r)                                                                             \
    X(GEOSIntersectionPrec_r)                                                                                \
    X(GEOSIntersection_r)                                                                                    \
    X(GEOSMakeValidParams_create_r)                                                                          \
    X(GEOSMakeValidParams_destroy_r)                                                                         \
    X(GEOSMakeValidParams_setKeepCollapsed_r)                                                                \
    X(GEOSMakeValidParams_setMethod_r)                                                                       \
    X(GEOSMakeValidWithParams_r)                                                                             \
    X(GEOSUnaryUnionPrec_r)                                                                                  \
    X(GEOS_finish_r)                                                                                         \
    X(GEOS_init_r)                                                                                           \
    X(GEOSisEmpty_r)                                                                                         \
    X(GEOSisValid_r)

struct GeosLibrary {
#define ZARN_GEOS_MEMBER(name) decltype(&::name) name = nullptr;
    ZARN_GEOS_FUNCTIONS(ZARN_GEOS_MEMBER)
#undef ZARN_GEOS_MEMBER
};

#define ZARN_TEXT(x) #x
#define ZARN_NUMBER(x) ZARN_TEXT(x)
constexpr const char* geosFile = "libgeos_c.so." ZARN_NUMBER(GEOS_CAPI_VERSION_MAJOR);
#undef ZARN_NUMBER
#undef ZARN_TEXT

// Loaded once for the program's life, with the reason, in Russian, when it cannot be: a library that is
// missing or lacks a function is a broken installation.
struct LoadedGeos {
    GeosLibrary library;
    std::string problem;
};

std::string& geosFileToLoad() {
    static std::string file = geosFile;
    return file;
}

const LoadedGeos& loadedGeos() {
    static const LoadedGeos loaded = [] {
        LoadedGeos out;
        const std::string& file = geosFileToLoad();
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            out.problem = "не удаётся загрузить библиотеку GEOS (" + file + "): " + dlerror();
            return out;
        }
#define ZARN_GEOS_LOAD(name)                                                                                 \
    out.library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                            \
    if (out.library.name == nullptr && out.problem.empty())                                                  \
        out.problem = "в библиотеке GEOS (" + file + ") нет функции " #name;
        ZARN_GEOS_FUNCTIONS(ZARN_GEOS_LOAD)
#undef ZARN_GEOS_LOAD
        return out;
    }();
    return loaded;
}

const GeosLibrary& geosLibrary() {
    const LoadedGeos& loaded = loadedGeos();
    if (!loaded.problem.empty())
        throw GeometryLibraryMissing(loaded.problem);
    return loaded.library;
}

// A GEOS context of one computation, and geometries owned within it.
class Geos {
public:
    Geos() : m_lib(geosLibrary()), m_handle(m_lib.GEOS_init_r()) {}
    ~Geos() { m_lib.GEOS_finish_r(m_handle); }
    Geos(const Geos&) = delete;
    Geos& operator=(const Geos&) = delete;
    GEOSContextHandle_t handle() const { return m_handle; }
    const GeosLibrary& lib() const { return m_lib; }

    struct Deleter {
        const GeosLibrary* lib;
        GEOSContextHandle_t handle;
        void operator()(GEOSGeometry* g) const {
            if (g)
                lib->GEOSGeom_destroy_r(handle, g);
        }
    };
    using Geometry = std::unique_ptr<GEOSGeometry, Deleter>;

    Geometry own(GEOSGeometry* g) const { return Geometry(g, Deleter{&m_lib, m_handle}); }

    // A polygon of (x, y) pairs; the ring is closed here. Null when it has fewer than three points.
    Geometry polygon(const std::vector<std::pair<double, double>>& points) const {
        if (points.size() < 3)
            return own(nullptr);
        const unsigned n = static_cast<unsigned>(points.size());
        const bool closed = points.front() == points.back();
        GEOSCoordSequence* sequence = m_lib.GEOSCoordSeq_create_r(m_handle, closed ? n : n + 1, 2);
        for (unsigned i = 0; i < n; ++i)
            m_lib.GEOSCoordSeq_setXY_r(m_handle, sequence, i, points[i].first, points[i].second);
        if (!closed)
            m_lib.GEOSCoordSeq_setXY_r(m_handle, sequence, n, points[0].first, points[0].second);
        GEOSGeometry* shell = m_lib.GEOSGeom_createLinearRing_r(m_handle, sequence);
        if (!shell)
            return own(nullptr);
        Geometry out = own(m_lib.GEOSGeom_createPolygon_r(m_handle, shell, nullptr, 0));
        if (out && m_lib.GEOSisValid_r(m_handle, out.get()) != 1) {
            // Mended into polygons only: a part collapsed to a line is dropped, so that the overlays
            // that follow take the result.
            GEOSMakeValidParams* params = m_lib.GEOSMakeValidParams_create_r(m_handle);
            m_lib.GEOSMakeValidParams_setMethod_r(m_handle, params, GEOS_MAKE_VALID_STRUCTURE);
            m_lib.GEOSMakeValidParams_setKeepCollapsed_r(m_handle, params, 0);
            out = own(m_lib.GEOSMakeValidWithParams_r(m_handle, out.get(), params));
            m_lib.GEOSMakeValidParams_destroy_r(m_handle, params);
        }
        return out;
    }

    // The points of a ring geometry.
    std::vector<std::pair<double, double>> points(const GEOSGeometry* ring) const {
        std::vector<std::pair<double, double>> out;
        const GEOSCoordSequence* sequence = m_lib.GEOSGeom_getCoordSeq_r(m_handle, ring);
        unsigned size = 0;
        if (!sequence || !m_lib.GEOSCoordSeq_getSize_r(m_handle, sequence, &size))
            return out;
        out.resize(size);
        for (unsigned i = 0; i < size; ++i)
            m_lib.GEOSCoordSeq_getXY_r(m_handle, sequence, i, &out[i].first, &out[i].second);
        return out;
    }

    // The polygons of a geometry, each as its rings; lines and points left by a collapse are dropped.
    std::vector<std::vector<std::vector<std::pair<double, double>>>> polygons(const GEOSGeometry* g) const {
        std::vector<std::vector<std::vector<std::pair<double, double>>>> out;
        if (!g)
            return out;
        const int type = m_lib.GEOSGeomTypeId_r(m_handle, g);
        if (type == GEOS_POLYGON) {
            if (m_lib.GEOSisEmpty_r(m_handle, g) == 1)
                return out;
            std::vector<std::vector<std::pair<double, double>>> rings;
            rings.push_back(points(m_lib.GEOSGetExteriorRing_r(m_handle, g)));
            const int holes = m_lib.GEOSGetNumInteriorRings_r(m_handle, g);
            for (int i = 0; i < holes; ++i)
                rings.push_back(points(m_lib.GEOSGetInteriorRingN_r(m_handle, g, i)));
            out.push_back(std::move(rings));
        } else if (type == GEOS_MULTIPOLYGON || type == GEOS_GEOMETRYCOLLECTION) {
            const int n = m_lib.GEOSGetNumGeometries_r(m_handle, g);
            for (int i = 0; i < n; ++i)
                for (auto& p : polygons(m_lib.GEOSGetGeometryN_r(m_handle, g, i)))
                    out.push_back(std::move(p));
        }
        return out;
    }

private:
    const GeosLibrary& m_lib;
    GEOSContextHandle_t m_handle;
};

using Points = std::vector<std::pair<double, double>>;

// Twice the signed area of a closed ring of (x, y) pairs.
double twiceSignedArea(const Points& ring) {
    double twice = 0;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i)
        twice += ring[i].first * ring[i + 1].second - ring[i + 1].first * ring[i].second;
    return twice;
}

PlanePoint along(double bearing, double distance) {
    return {distance * std::sin(bearing), distance * std::cos(bearing)};
}

bool atPole(const GeoPoint& p) {
    return std::abs(p.latitude) >= 90;
}

// The ring's vertices in continuous longitude (no jump between neighbours, as the geodesic between them
// runs), closed, and closed over the pole when the ring goes around one. A vertex at a pole, where the
// longitude means nothing, becomes two: the pole at its neighbours' longitudes.
Points continuous(const std::vector<GeoPoint>& vertices) {
    const std::size_t n = vertices.size();
    std::vector<GeoPoint> q;
    std::vector<bool> poleEdge; // whether the edge from q[i] to q[i + 1] runs along a pole
    for (std::size_t i = 0; i < n; ++i) {
        if (!atPole(vertices[i])) {
            q.push_back(vertices[i]);
            poleEdge.push_back(false);
            continue;
        }
        std::size_t before = (i + n - 1) % n;
        while (before != i && atPole(vertices[before]))
            before = (before + n - 1) % n;
        std::size_t after = (i + 1) % n;
        while (after != i && atPole(vertices[after]))
            after = (after + 1) % n;
        if (before == i)
            return {};
        q.push_back({vertices[i].latitude, vertices[before].longitude});
        poleEdge.push_back(true);
        q.push_back({vertices[i].latitude, vertices[after].longitude});
        poleEdge.push_back(false);
    }
    const std::size_t m = q.size();
    std::vector<double> step(m);
    double total = 0;
    for (std::size_t i = 0; i < m; ++i) {
        step[i] = GeographicLib::Math::AngDiff(q[i].longitude, q[(i + 1) % m].longitude);
        total += step[i];
    }
    // A ring through a pole has the pole on its edge, not inside: the edge along the pole turns back
    // whatever the rest of the ring turned.
    const auto pole = std::find(poleEdge.begin(), poleEdge.end(), true);
    if (pole != poleEdge.end() && std::abs(total) > 180) {
        step[static_cast<std::size_t>(pole - poleEdge.begin())] -= total;
        total = 0;
    }
    const int winding = static_cast<int>(std::lround(total / 360));
    if (std::abs(winding) > 1)
        return {};
    Points out;
    out.reserve(m + 3);
    double x = q[0].longitude;
    for (std::size_t i = 0; i < m; ++i) {
        out.push_back({x, q[i].latitude});
        x += step[i];
    }
    const double start = q[0].longitude;
    if (winding != 0) {
        const double end = start + 360.0 * winding;
        const double poleLatitude = winding > 0 ? 90 : -90;
        out.push_back({end, q[0].latitude});
        out.push_back({end, poleLatitude});
        out.push_back({start, poleLatitude});
    }
    out.push_back({start, q[0].latitude});
    return out;
}

} // namespace

double rounded(double degrees) {
    return std::round(degrees * coordinateScale) / coordinateScale;
}

double wrapped(double longitude) {
    const double out = std::remainder(longitude, 360.0);
    return out == -180 && longitude > 0 ? 180 : out;
}

PlaneZones planeZones(const ZoneSizes& s) {
    // The axis points where the wind goes: opposite to where it comes from.
    const double axis = (s.windFrom + 180) * degree;
    PlaneZones out;
    if (!(s.depth > 0))
        return out;

    // Bearings grow clockwise; a counterclockwise ring walks them downwards.
    if (s.sectorAngle >= 360) {
        for (int i = 0; i <= circleVertices; ++i)
            out.possible.push_back(along(axis - 2 * pi * (i % circleVertices) / circleVertices, s.depth));
    } else {
        // An even number of steps puts a vertex on the axis, where the actual zone ends.
        const int arc = 2 * static_cast<int>(std::ceil(s.sectorAngle / 360 * circleVertices / 2));
        const int side = static_cast<int>(std::ceil(circleVertices / (2 * pi)));
        const double half = s.sectorAngle / 2 * degree;
        out.possible.push_back({0, 0});
        for (int j = 1; j < side; ++j)
            out.possible.push_back(along(axis + half, s.depth * j / side));
        for (int i = 0; i <= arc; ++i)
            out.possible.push_back(along(axis + half - 2 * half * i / arc, s.depth));
        for (int j = side - 1; j >= 1; --j)
            out.possible.push_back(along(axis - half, s.depth * j / side));
        out.possible.push_back({0, 0});
    }

    if (s.actualArea > 0) {
        // The ellipse's centre lies half the depth downwind; its area π·a·b is Sф.
        const double a = s.depth / 2;
        const double b = s.actualArea / (pi * a);
        const PlanePoint centre = along(axis, a);
        const PlanePoint major = along(axis, 1);
        const PlanePoint minor = along(axis - pi / 2, 1);
        Points ellipse;
        for (int i = 0; i < circleVertices; ++i) {
            const double t = 2 * pi * i / circleVertices;
            // Starting at the far end of the axis: at t = π the ring passes through the accident, exactly
            // at the sector's apex.
            if (2 * i == circleVertices)
                ellipse.push_back({0, 0});
            else
                ellipse.push_back(
                    {centre.east + a * std::cos(t) * major.east + b * std::sin(t) * minor.east,
                     centre.north + a * std::cos(t) * major.north + b * std::sin(t) * minor.north});
        }
        Points sector;
        for (const PlanePoint& p : out.possible)
            sector.push_back({p.east, p.north});
        const Geos geos;
        const auto e = geos.polygon(ellipse);
        const auto w = geos.polygon(sector);
        const auto cut =
            e && w ? geos.own(geos.lib().GEOSIntersection_r(geos.handle(), e.get(), w.get())) : nullptr;
        // Both are convex: the cut is one polygon.
        for (const auto& polygon : geos.polygons(cut.get())) {
            Points ring = polygon.front();
            if (twiceSignedArea(ring) < 0)
                std::reverse(ring.begin(), ring.end());
            PlaneRing candidate;
            for (const auto& [east, north] : ring)
                candidate.push_back({east, north});
            if (planeArea(candidate) > planeArea(out.actual))
                out.actual = std::move(candidate);
        }
        out.actualArea = planeArea(out.actual);
    }

    if (s.object)
        out.object = along(axis, *s.object);
    return out;
}

double planeArea(const PlaneRing& ring) {
    Points points;
    for (const PlanePoint& p : ring)
        points.push_back({p.east, p.north});
    return twiceSignedArea(points) / 2;
}

GeoPoint toGeographic(const GeoPoint& origin, const PlanePoint& point) {
    const double s = std::hypot(point.east, point.north);
    if (s == 0)
        return origin;
    GeoPoint out;
    wgs84().Direct(origin.latitude, origin.longitude, std::atan2(point.east, point.north) / degree, s * 1000,
                   out.latitude, out.longitude);
    return out;
}

PlanePoint toPlane(const GeoPoint& origin, const GeoPoint& point) {
    double s = 0, azimuth1 = 0, azimuth2 = 0;
    wgs84().Inverse(origin.latitude, origin.longitude, point.latitude, point.longitude, s, azimuth1,
                    azimuth2);
    return {s / 1000 * std::sin(azimuth1 * degree), s / 1000 * std::cos(azimuth1 * degree)};
}

double geodesicArea(const std::vector<GeoPoint>& ring) {
    GeographicLib::PolygonArea polygon(wgs84());
    for (std::size_t i = 0; i < ring.size(); ++i) {
        if (i + 1 == ring.size() && ring.size() > 1 && ring[i].latitude == ring[0].latitude &&
            ring[i].longitude == ring[0].longitude)
            break;
        polygon.AddPoint(ring[i].latitude, ring[i].longitude);
    }
    double perimeter = 0, area = 0;
    polygon.Compute(false, true, perimeter, area);
    return std::abs(area) / 1e6;
}

MapZone onMap(const GeoPoint& origin, const PlaneRing& ring) {
    MapZone out;
    if (ring.size() < 4)
        return out;
    // Vertices a hair apart on the plane may land on one point: each is kept once.
    std::vector<GeoPoint> vertices;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        const GeoPoint p = toGeographic(origin, ring[i]);
        if (vertices.empty() || p.latitude != vertices.back().latitude ||
            p.longitude != vertices.back().longitude)
            vertices.push_back(p);
    }
    while (vertices.size() > 1 && vertices.back().latitude == vertices.front().latitude &&
           vertices.back().longitude == vertices.front().longitude)
        vertices.pop_back();
    const double own = geodesicArea(vertices);
    const Points line = continuous(vertices);
    if (line.size() < 4 || !(own > 0))
        return out;

    // The ring in continuous longitude is cut into the copies of −180..180 it reaches, each copy shifted
    // home, and the pieces joined again: pieces of a ring around a pole join into one polygon, pieces on
    // either side of the 180th meridian stay apart. Every step snaps to the written grid, so the result is
    // valid as written.
    const Geos geos;
    const double grid = 1 / coordinateScale;
    double west = line[0].first, east = line[0].first;
    for (const auto& p : line) {
        west = std::min(west, p.first);
        east = std::max(east, p.first);
    }
    const auto world = geos.own(geos.lib().GEOSGeom_createRectangle_r(geos.handle(), -180, -90, 180, 90));
    std::vector<GEOSGeometry*> pieces;
    for (int k = static_cast<int>(std::floor((west - 180) / 360)) + 1;
         k <= static_cast<int>(std::ceil((east + 180) / 360)) - 1; ++k) {
        Points shifted = line;
        for (auto& p : shifted)
            p.first -= 360.0 * k;
        const auto polygon = geos.polygon(shifted);
        if (!polygon)
            continue;
        GEOSGeometry* piece =
            geos.lib().GEOSIntersectionPrec_r(geos.handle(), polygon.get(), world.get(), grid);
        if (piece)
            pieces.push_back(piece);
    }
    const auto all = geos.own(geos.lib().GEOSGeom_createCollection_r(
        geos.handle(), GEOS_GEOMETRYCOLLECTION, pieces.data(), static_cast<unsigned>(pieces.size())));
    if (!all) {
        for (GEOSGeometry* piece : pieces)
            geos.lib().GEOSGeom_destroy_r(geos.handle(), piece);
        return out;
    }
    const auto joined = geos.own(geos.lib().GEOSUnaryUnionPrec_r(geos.handle(), all.get(), grid));

    double area = 0;
    for (auto& polygon : geos.polygons(joined.get())) {
        MapPolygon written;
        for (std::size_t r = 0; r < polygon.size(); ++r) {
            Points& points = polygon[r];
            // Exterior rings counterclockwise, holes clockwise.
            if ((twiceSignedArea(points) < 0) == (r == 0))
                std::reverse(points.begin(), points.end());
            std::vector<GeoPoint> rounded;
            for (const auto& [x, y] : points)
                rounded.push_back({geo::rounded(y), geo::rounded(x)});
            const double ringArea = geodesicArea(rounded);
            area += r == 0 ? ringArea : -ringArea;
            written.push_back(std::move(rounded));
        }
        out.polygons.push_back(std::move(written));
    }
    if (out.polygons.empty() || std::abs(area - own) > areaTolerance * own) {
        out.polygons.clear();
        return out;
    }
    out.area = area;
    return out;
}

void setGeometryLibraryFile(const std::string& file) {
    geosFileToLoad() = file;
}

std::optional<std::string> geometryLibraryProblem() {
    const std::string& problem = loadedGeos().problem;
    return problem.empty() ? std::nullopt : std::optional<std::string>(problem);
}

} // namespace geo
