// Zones on a map: the contamination zones of one forecast as GeoJSON and KML, and the reading of the
// position.
#include "forecast/zonemap.h"

#include "text/Errors.h"
#include "text/NumberText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QXmlStreamWriter>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace zonemap {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double degree = pi / 180;

// WGS 84, in km.
constexpr double majorAxis = 6378.137;
constexpr double flattening = 1 / 298.257223563;
constexpr double minorAxis = majorAxis * (1 - flattening);

// Vertices of a full circle; a sector keeps the same angular step. 72 vertices lose 0.13 % of the area.
constexpr int circleVertices = 72;

// Decimal places of a written coordinate: about 1 cm, the same in GeoJSON and KML.
constexpr double coordinateScale = 1e7;

const QString possibleName = QStringLiteral("Зона возможного заражения");
const QString actualName = QStringLiteral("Зона фактического заражения");
const QString accidentName = QStringLiteral("Место аварии");
const QString objectName = QStringLiteral("Объект");

const QString badLatitude = QStringLiteral("Широта должна быть числом от −90 до 90 градусов!");
const QString badLongitude = QStringLiteral("Долгота должна быть числом от −180 до 180 градусов!");
const QString badWindFrom = QStringLiteral("Направление ветра должно быть числом от 0 до 360 градусов!");

// Vincenty's series terms shared by the direct and the inverse problem.
struct Series {
    double a;
    double b;
};

Series series(double cosSqAlpha) {
    const double uSq = cosSqAlpha * (majorAxis * majorAxis - minorAxis * minorAxis) / (minorAxis * minorAxis);
    return {1 + uSq / 16384 * (4096 + uSq * (-768 + uSq * (320 - 175 * uSq))),
            uSq / 1024 * (256 + uSq * (-128 + uSq * (74 - 47 * uSq)))};
}

double deltaSigma(double b, double sinSigma, double cosSigma, double cos2SigmaM) {
    return b * sinSigma *
           (cos2SigmaM +
            b / 4 *
                (cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM) -
                 b / 6 * cos2SigmaM * (-3 + 4 * sinSigma * sinSigma) * (-3 + 4 * cos2SigmaM * cos2SigmaM)));
}

double rounded(double value) {
    return std::round(value * coordinateScale) / coordinateScale;
}

// Longitude brought into −180..180.
double wrapped(double longitude) {
    const double out = std::remainder(longitude, 360.0);
    return out == -180 ? 180 : out;
}

// The written coordinates of a point: rounded, a point's longitude wrapped. A ring's longitudes run on from
// the accident's without a jump, so that a zone beside the 180th meridian stays one piece.
GeoPoint written(const GeoPoint& point, bool wrap) {
    return {rounded(point.latitude), rounded(wrap ? wrapped(point.longitude) : point.longitude)};
}

std::vector<GeoPoint> ring(const GeoPoint& origin, const std::vector<PlanePoint>& points) {
    std::vector<GeoPoint> out;
    out.reserve(points.size());
    for (const PlanePoint& p : points)
        out.push_back(written(toGeographic(origin, p), false));
    return out;
}

struct Features {
    GeoPoint accident;
    std::vector<GeoPoint> possible;
    std::vector<GeoPoint> actual;
    std::optional<GeoPoint> object;
};

Features features(const Forecast& forecast) {
    if (const auto why = refusal(forecast))
        throw std::invalid_argument(why->toStdString());
    const PlaneZones zones = planeZones(forecast);
    Features out;
    out.accident = written(forecast.accident, true);
    out.possible = ring(forecast.accident, zones.possible);
    out.actual = ring(forecast.accident, zones.actual);
    if (zones.object)
        out.object = written(toGeographic(forecast.accident, *zones.object), true);
    return out;
}

QString madeText(const Forecast& forecast) {
    return forecast.made.toString(Qt::ISODate);
}

QString number(double value) {
    return QString::number(value, 'g', 15);
}

QJsonArray position(const GeoPoint& p) {
    return QJsonArray{p.longitude, p.latitude};
}

QJsonObject feature(const QJsonObject& geometry, QJsonObject properties, const Forecast& forecast) {
    properties.insert(QStringLiteral("substance"), forecast.substance);
    properties.insert(QStringLiteral("made"), madeText(forecast));
    return QJsonObject{{QStringLiteral("type"), QStringLiteral("Feature")},
                       {QStringLiteral("geometry"), geometry},
                       {QStringLiteral("properties"), properties}};
}

QJsonObject pointGeometry(const GeoPoint& p) {
    return QJsonObject{{QStringLiteral("type"), QStringLiteral("Point")},
                       {QStringLiteral("coordinates"), position(p)}};
}

QJsonObject polygonGeometry(const std::vector<GeoPoint>& points) {
    QJsonArray outer;
    for (const GeoPoint& p : points)
        outer.append(position(p));
    return QJsonObject{{QStringLiteral("type"), QStringLiteral("Polygon")},
                       {QStringLiteral("coordinates"), QJsonArray{outer}}};
}

QString kmlCoordinates(const std::vector<GeoPoint>& points) {
    QStringList out;
    for (const GeoPoint& p : points)
        out << number(p.longitude) + u',' + number(p.latitude);
    return out.join(u' ');
}

struct KmlData {
    QString name;
    QString value;
};

void kmlPlacemark(QXmlStreamWriter& xml, const QString& name, const QString& style, const Forecast& forecast,
                  std::vector<KmlData> data, const std::function<void()>& geometry) {
    xml.writeStartElement(QStringLiteral("Placemark"));
    xml.writeTextElement(QStringLiteral("name"), name);
    xml.writeStartElement(QStringLiteral("TimeStamp"));
    xml.writeTextElement(QStringLiteral("when"), madeText(forecast));
    xml.writeEndElement();
    if (!style.isEmpty())
        xml.writeTextElement(QStringLiteral("styleUrl"), u'#' + style);
    data.push_back({QStringLiteral("substance"), forecast.substance});
    data.push_back({QStringLiteral("made"), madeText(forecast)});
    xml.writeStartElement(QStringLiteral("ExtendedData"));
    for (const KmlData& d : data) {
        xml.writeStartElement(QStringLiteral("Data"));
        xml.writeAttribute(QStringLiteral("name"), d.name);
        xml.writeTextElement(QStringLiteral("value"), d.value);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    geometry();
    xml.writeEndElement();
}

void kmlPoint(QXmlStreamWriter& xml, const GeoPoint& p) {
    xml.writeStartElement(QStringLiteral("Point"));
    xml.writeTextElement(QStringLiteral("coordinates"), kmlCoordinates({p}));
    xml.writeEndElement();
}

void kmlPolygon(QXmlStreamWriter& xml, const std::vector<GeoPoint>& points) {
    xml.writeStartElement(QStringLiteral("Polygon"));
    xml.writeStartElement(QStringLiteral("outerBoundaryIs"));
    xml.writeStartElement(QStringLiteral("LinearRing"));
    xml.writeTextElement(QStringLiteral("coordinates"), kmlCoordinates(points));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
}

// KML colours are aabbggrr.
void kmlStyle(QXmlStreamWriter& xml, const QString& id, const QString& line, const QString& fill) {
    xml.writeStartElement(QStringLiteral("Style"));
    xml.writeAttribute(QStringLiteral("id"), id);
    xml.writeStartElement(QStringLiteral("LineStyle"));
    xml.writeTextElement(QStringLiteral("color"), line);
    xml.writeTextElement(QStringLiteral("width"), QStringLiteral("2"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("PolyStyle"));
    xml.writeTextElement(QStringLiteral("color"), fill);
    xml.writeEndElement();
    xml.writeEndElement();
}

std::optional<double> numberIn(const QString& text, double low, double high) {
    try {
        const double value = text::parseNumber(text);
        if (value >= low && value <= high)
            return value;
    } catch (const text::ConversionError&) {
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> refusal(const Forecast& f) {
    const auto finite = [](double v) { return std::isfinite(v); };
    if (!finite(f.accident.latitude) || f.accident.latitude < -90 || f.accident.latitude > 90)
        return badLatitude;
    if (!finite(f.accident.longitude) || f.accident.longitude < -180 || f.accident.longitude > 180)
        return badLongitude;
    if (!finite(f.windFrom) || f.windFrom < 0 || f.windFrom > 360)
        return badWindFrom;
    if (!finite(f.depth) || f.depth <= 0)
        return QStringLiteral("Глубина зоны заражения должна быть больше нуля!");
    if (f.sectorAngle != 360 && f.sectorAngle != 180 && f.sectorAngle != 90 && f.sectorAngle != 45)
        return QStringLiteral("Угловой размер зоны возможного заражения должен быть 360, 180, 90 или 45 "
                              "градусов!");
    if (!finite(f.possibleArea) || f.possibleArea < 0 || !finite(f.actualArea) || f.actualArea < 0)
        return QStringLiteral("Площадь зоны заражения не может быть меньше нуля!");
    if (f.objectDistance && (!finite(*f.objectDistance) || *f.objectDistance < 0))
        return QStringLiteral("Расстояние до объекта не может быть меньше нуля!");
    return std::nullopt;
}

PlaneZones planeZones(const Forecast& f) {
    // The axis points where the wind goes: opposite to where it comes from.
    const double axis = (f.windFrom + 180) * degree;
    const auto along = [](double bearing, double distance) {
        return PlanePoint{distance * std::sin(bearing), distance * std::cos(bearing)};
    };
    PlaneZones out;

    // Bearings grow clockwise; a counterclockwise ring walks them downwards.
    const double half = f.sectorAngle / 2 * degree;
    if (f.sectorAngle >= 360) {
        for (int i = 0; i <= circleVertices; ++i)
            out.possible.push_back(along(axis - 2 * pi * (i % circleVertices) / circleVertices, f.depth));
    } else {
        const int steps = static_cast<int>(std::ceil(f.sectorAngle / 360 * circleVertices));
        out.possible.push_back({0, 0});
        for (int i = 0; i <= steps; ++i)
            out.possible.push_back(along(axis + half - 2 * half * i / steps, f.depth));
        out.possible.push_back({0, 0});
    }

    // The ellipse's centre lies half the depth downwind; its area π·a·b is Sф.
    const double a = f.depth / 2;
    const double b = f.actualArea / (pi * a);
    const PlanePoint centre = along(axis, a);
    const PlanePoint major = along(axis, 1);
    const PlanePoint minor = along(axis - pi / 2, 1);
    for (int i = 0; i <= circleVertices; ++i) {
        const double t = 2 * pi * (i % circleVertices) / circleVertices;
        // Starting at the far end of the axis: at t = π the ring passes through the accident.
        out.actual.push_back({centre.east + a * std::cos(t) * major.east + b * std::sin(t) * minor.east,
                              centre.north + a * std::cos(t) * major.north + b * std::sin(t) * minor.north});
    }

    if (f.objectDistance)
        out.object = along(axis, *f.objectDistance);
    return out;
}

// Vincenty's direct problem: the point at geodesic distance and initial bearing from the origin.
GeoPoint toGeographic(const GeoPoint& origin, const PlanePoint& point) {
    const double s = std::hypot(point.east, point.north);
    if (s == 0)
        return origin;
    const double alpha1 = std::atan2(point.east, point.north);
    const double sinAlpha1 = std::sin(alpha1);
    const double cosAlpha1 = std::cos(alpha1);
    const double phi1 = origin.latitude * degree;
    const double u1 = std::atan2((1 - flattening) * std::sin(phi1), std::cos(phi1));
    const double sinU1 = std::sin(u1);
    const double cosU1 = std::cos(u1);
    const double sigma1 = std::atan2(sinU1, cosU1 * cosAlpha1);
    const double sinAlpha = cosU1 * sinAlpha1;
    const double cosSqAlpha = 1 - sinAlpha * sinAlpha;
    const Series k = series(cosSqAlpha);

    double sigma = s / (minorAxis * k.a);
    double cos2SigmaM = 0;
    double sinSigma = 0;
    double cosSigma = 1;
    for (int i = 0; i < 100; ++i) {
        cos2SigmaM = std::cos(2 * sigma1 + sigma);
        sinSigma = std::sin(sigma);
        cosSigma = std::cos(sigma);
        const double next = s / (minorAxis * k.a) + deltaSigma(k.b, sinSigma, cosSigma, cos2SigmaM);
        const bool settled = std::abs(next - sigma) < 1e-13;
        sigma = next;
        if (settled)
            break;
    }
    cos2SigmaM = std::cos(2 * sigma1 + sigma);
    sinSigma = std::sin(sigma);
    cosSigma = std::cos(sigma);

    const double x = sinU1 * sinSigma - cosU1 * cosSigma * cosAlpha1;
    const double phi2 = std::atan2(sinU1 * cosSigma + cosU1 * sinSigma * cosAlpha1,
                                   (1 - flattening) * std::hypot(sinAlpha, x));
    const double lambda = std::atan2(sinSigma * sinAlpha1, cosU1 * cosSigma - sinU1 * sinSigma * cosAlpha1);
    const double c = flattening / 16 * cosSqAlpha * (4 + flattening * (4 - 3 * cosSqAlpha));
    const double l =
        lambda -
        (1 - c) * flattening * sinAlpha *
            (sigma + c * sinSigma * (cos2SigmaM + c * cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM)));
    return {phi2 / degree, origin.longitude + l / degree};
}

// Vincenty's inverse problem: the geodesic distance and initial bearing from the origin to the point.
PlanePoint toPlane(const GeoPoint& origin, const GeoPoint& point) {
    const double l = (point.longitude - origin.longitude) * degree;
    const double u1 =
        std::atan2((1 - flattening) * std::sin(origin.latitude * degree), std::cos(origin.latitude * degree));
    const double u2 =
        std::atan2((1 - flattening) * std::sin(point.latitude * degree), std::cos(point.latitude * degree));
    const double sinU1 = std::sin(u1), cosU1 = std::cos(u1);
    const double sinU2 = std::sin(u2), cosU2 = std::cos(u2);

    double lambda = l;
    double sinSigma = 0, cosSigma = 1, sigma = 0, sinAlpha = 0, cosSqAlpha = 1, cos2SigmaM = 0;
    double sinLambda = 0, cosLambda = 1;
    for (int i = 0; i < 200; ++i) {
        sinLambda = std::sin(lambda);
        cosLambda = std::cos(lambda);
        sinSigma = std::hypot(cosU2 * sinLambda, cosU1 * sinU2 - sinU1 * cosU2 * cosLambda);
        if (sinSigma == 0)
            return {0, 0};
        cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
        sigma = std::atan2(sinSigma, cosSigma);
        sinAlpha = cosU1 * cosU2 * sinLambda / sinSigma;
        cosSqAlpha = 1 - sinAlpha * sinAlpha;
        cos2SigmaM = cosSqAlpha != 0 ? cosSigma - 2 * sinU1 * sinU2 / cosSqAlpha : 0;
        const double c = flattening / 16 * cosSqAlpha * (4 + flattening * (4 - 3 * cosSqAlpha));
        const double next =
            l + (1 - c) * flattening * sinAlpha *
                    (sigma + c * sinSigma * (cos2SigmaM + c * cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM)));
        const bool settled = std::abs(next - lambda) < 1e-13;
        lambda = next;
        if (settled)
            break;
    }
    const Series k = series(cosSqAlpha);
    const double s = minorAxis * k.a * (sigma - deltaSigma(k.b, sinSigma, cosSigma, cos2SigmaM));
    const double alpha1 = std::atan2(cosU2 * sinLambda, cosU1 * sinU2 - sinU1 * cosU2 * cosLambda);
    return {s * std::sin(alpha1), s * std::cos(alpha1)};
}

QByteArray toGeoJson(const Forecast& forecast) {
    const Features f = features(forecast);
    QJsonArray list;
    list.append(feature(pointGeometry(f.accident), {{QStringLiteral("name"), accidentName}}, forecast));
    list.append(feature(polygonGeometry(f.possible),
                        {{QStringLiteral("name"), possibleName},
                         {QStringLiteral("area_km2"), forecast.possibleArea},
                         {QStringLiteral("depth_km"), forecast.depth},
                         {QStringLiteral("angle_deg"), forecast.sectorAngle},
                         {QStringLiteral("wind_from_deg"), forecast.windFrom}},
                        forecast));
    list.append(feature(polygonGeometry(f.actual),
                        {{QStringLiteral("name"), actualName},
                         {QStringLiteral("area_km2"), forecast.actualArea},
                         {QStringLiteral("depth_km"), forecast.depth},
                         {QStringLiteral("wind_from_deg"), forecast.windFrom}},
                        forecast));
    if (f.object)
        list.append(feature(
            pointGeometry(*f.object),
            {{QStringLiteral("name"), objectName}, {QStringLiteral("distance_km"), *forecast.objectDistance}},
            forecast));
    for (const MapPlace& place : forecast.places)
        list.append(feature(
            pointGeometry(written(place.position, true)),
            {{QStringLiteral("name"), place.name},
             {QStringLiteral("people"), static_cast<double>(place.people)},
             {QStringLiteral("reached"), place.reached},
             {QStringLiteral("approach_min"),
              place.approachMinutes ? QJsonValue(static_cast<double>(*place.approachMinutes)) : QJsonValue()},
             {QStringLiteral("losses"), static_cast<double>(place.losses)}},
            forecast));
    const QJsonObject collection{{QStringLiteral("type"), QStringLiteral("FeatureCollection")},
                                 {QStringLiteral("features"), list}};
    return QJsonDocument(collection).toJson(QJsonDocument::Indented);
}

QByteArray toKml(const Forecast& forecast) {
    const Features f = features(forecast);
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(QStringLiteral("http://www.opengis.net/kml/2.2"));
    xml.writeStartElement(QStringLiteral("kml"));
    xml.writeStartElement(QStringLiteral("Document"));
    xml.writeTextElement(QStringLiteral("name"),
                         QStringLiteral("Прогноз последствий аварии на химически опасном объекте"));
    kmlStyle(xml, QStringLiteral("possible"), QStringLiteral("ff00a5ff"), QStringLiteral("4000a5ff"));
    kmlStyle(xml, QStringLiteral("actual"), QStringLiteral("ff0000ff"), QStringLiteral("600000ff"));

    kmlPlacemark(xml, accidentName, {}, forecast, {}, [&] { kmlPoint(xml, f.accident); });
    kmlPlacemark(xml, possibleName, QStringLiteral("possible"), forecast,
                 {{QStringLiteral("area_km2"), number(forecast.possibleArea)},
                  {QStringLiteral("depth_km"), number(forecast.depth)},
                  {QStringLiteral("angle_deg"), number(forecast.sectorAngle)},
                  {QStringLiteral("wind_from_deg"), number(forecast.windFrom)}},
                 [&] { kmlPolygon(xml, f.possible); });
    kmlPlacemark(xml, actualName, QStringLiteral("actual"), forecast,
                 {{QStringLiteral("area_km2"), number(forecast.actualArea)},
                  {QStringLiteral("depth_km"), number(forecast.depth)},
                  {QStringLiteral("wind_from_deg"), number(forecast.windFrom)}},
                 [&] { kmlPolygon(xml, f.actual); });
    if (f.object)
        kmlPlacemark(xml, objectName, {}, forecast,
                     {{QStringLiteral("distance_km"), number(*forecast.objectDistance)}},
                     [&] { kmlPoint(xml, *f.object); });
    for (const MapPlace& place : forecast.places)
        kmlPlacemark(
            xml, place.name, {}, forecast,
            {{QStringLiteral("people"), QString::number(place.people)},
             {QStringLiteral("reached"), place.reached ? QStringLiteral("true") : QStringLiteral("false")},
             {QStringLiteral("approach_min"),
              place.approachMinutes ? QString::number(*place.approachMinutes) : QString()},
             {QStringLiteral("losses"), QString::number(place.losses)}},
            [&] { kmlPoint(xml, written(place.position, true)); });
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

PlacementReading readPlacement(const QString& latitude, const QString& longitude, const QString& windFrom) {
    const auto lat = numberIn(latitude, -90, 90);
    if (!lat)
        return {std::nullopt, badLatitude};
    const auto lon = numberIn(longitude, -180, 180);
    if (!lon)
        return {std::nullopt, badLongitude};
    const auto wind = numberIn(windFrom, 0, 360);
    if (!wind)
        return {std::nullopt, badWindFrom};
    return {Placement{*lat, *lon, *wind}, QString()};
}

} // namespace zonemap
