// Zones on a map: the contamination zones of one forecast as GeoJSON and KML, and the reading of the
// position.
#include "forecast/zonemap.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamWriter>

#include <cmath>
#include <stdexcept>

namespace zonemap {

namespace {

// The drawn area of the actual zone is written beside Sф when the cut to the sector took off more than
// the outlines' own tolerance.
constexpr double drawnAreaShare = 0.005;

// Multiplying by this turns degrees into the radians std::sin and std::cos take: 90 gives about
// 1.5708.
constexpr double degree = 3.14159265358979323846 / 180;

// These names go out as the "name" property in GeoJSON and as the placemark name in KML, so a
// change here changes both kinds of file.
const QString possibleName = QStringLiteral("Зона возможного заражения");
const QString actualName = QStringLiteral("Зона фактического заражения");
const QString accidentName = QStringLiteral("Место аварии");
const QString objectName = QStringLiteral("Объект");

// Shared by refusal() and readPlacement(), so a typed value and one already in a forecast are
// refused in the same words. The limits in the texts repeat the numbers tested in those two
// functions; change them together.
const QString badLatitude = QStringLiteral("Широта должна быть числом от −90 до 90 градусов!");
const QString badLongitude = QStringLiteral("Долгота должна быть числом от −180 до 180 градусов!");
const QString badWindFrom = QStringLiteral("Направление ветра должно быть числом от 0 до 360 градусов!");

// Filled by position, so the order has to match the fields of geo::ZoneSizes. The possible area is
// not passed on: that outline follows from the depth and the angle, and its area is only written
// as a property.
geo::ZoneSizes sizesOf(const Forecast& f) {
    return {f.windFrom, f.depth, f.sectorAngle, f.actualArea, f.objectDistance};
}

// The longitude is wrapped first and rounded last, so what is written is the rounded number
// itself. Computed points and places come through here; the accident does not.
GeoPoint pointOnMap(const GeoPoint& p) {
    return {geo::rounded(p.latitude), geo::rounded(geo::wrapped(p.longitude))};
}

// A zone as polygons, or as the point `centre` of the plane when too small to draw.
Geometry zoneGeometry(const GeoPoint& accident, const geo::PlaneRing& ring, const PlanePoint& centre,
                      double* drawnArea) {
    // One call gives both the polygons and their area, so the area handed back belongs to the
    // outline as drawn. It is handed back even when no polygon is left.
    const geo::MapZone zone = geo::onMap(accident, ring);
    if (drawnArea)
        *drawnArea = zone.area;
    if (!zone.polygons.empty())
        return {zone.polygons, {}};
    // The fallback point is given in plane coordinates relative to the accident, so it has to be
    // turned into latitude and longitude before rounding.
    return {{}, pointOnMap(geo::toGeographic(accident, centre))};
}

QJsonArray position(const GeoPoint& p) {
    return QJsonArray{p.longitude, p.latitude};
}

QJsonObject geometryJson(const Geometry& g) {
    // An empty polygon list is what marks a point; `point` is not read when there are polygons.
    if (g.polygons.empty())
        return {{QStringLiteral("type"), QStringLiteral("Point")},
                {QStringLiteral("coordinates"), position(g.point)}};
    QJsonArray polygons;
    for (const geo::MapPolygon& polygon : g.polygons) {
        QJsonArray rings;
        for (const auto& ring : polygon) {
            QJsonArray points;
            for (const GeoPoint& p : ring)
                points.append(position(p));
            rings.append(points);
        }
        polygons.append(rings);
    }
    // Polygon takes a bare list of rings, MultiPolygon a list of such lists. With one polygon the
    // outer level is therefore taken off by at(0); a zone cut in two by the 180th meridian keeps
    // it.
    if (polygons.size() == 1)
        return {{QStringLiteral("type"), QStringLiteral("Polygon")},
                {QStringLiteral("coordinates"), polygons.at(0)}};
    return {{QStringLiteral("type"), QStringLiteral("MultiPolygon")},
            {QStringLiteral("coordinates"), polygons}};
}

// QJsonObject keeps its keys sorted, so the order of the properties is lost in GeoJSON and
// survives only in KML. A key given twice would keep its last value.
QJsonObject featureJson(const Feature& f) {
    QJsonObject properties;
    for (const auto& [key, value] : f.properties)
        properties.insert(key, value);
    return {{QStringLiteral("type"), QStringLiteral("Feature")},
            {QStringLiteral("geometry"), geometryJson(f.geometry)},
            {QStringLiteral("properties"), properties}};
}

// Fifteen significant digits are enough for a longitude with three whole digits and seven
// decimals, and few enough that 0.1 is written as 0.1 and not with the tail of its binary form.
QString number(double value) {
    return QString::number(value, 'g', 15);
}

// Numbers go through number() to keep its precision. Other kinds take the text of their QVariant:
// a bool becomes "true" or "false", and a null, such as "approach_min" of a place not reached,
// becomes an empty value.
QString valueText(const QJsonValue& value) {
    return value.isDouble() ? number(value.toDouble()) : value.toVariant().toString();
}

// KML separates the numbers of a position by a comma and the positions by a space, so no space may
// follow the comma: "37.62,55.75 37.63,55.76".
QString kmlCoordinates(const std::vector<GeoPoint>& points) {
    QStringList out;
    for (const GeoPoint& p : points)
        out << number(p.longitude) + u',' + number(p.latitude);
    return out.join(u' ');
}

void kmlPolygon(QXmlStreamWriter& xml, const geo::MapPolygon& polygon) {
    xml.writeStartElement(QStringLiteral("Polygon"));
    for (std::size_t r = 0; r < polygon.size(); ++r) {
        // The first ring is the outline and each later one a hole, which gets an innerBoundaryIs
        // of its own. The order of rings in MapPolygon therefore matters.
        xml.writeStartElement(r == 0 ? QStringLiteral("outerBoundaryIs") : QStringLiteral("innerBoundaryIs"));
        xml.writeStartElement(QStringLiteral("LinearRing"));
        xml.writeTextElement(QStringLiteral("coordinates"), kmlCoordinates(polygon[r]));
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

void kmlGeometry(QXmlStreamWriter& xml, const Geometry& g) {
    if (g.polygons.empty()) {
        xml.writeStartElement(QStringLiteral("Point"));
        xml.writeTextElement(QStringLiteral("coordinates"), kmlCoordinates({g.point}));
        xml.writeEndElement();
        return;
    }
    // A Placemark holds one geometry, so several polygons need a MultiGeometry around them. The
    // same test closes it below; if the two differed, the elements would no longer nest.
    if (g.polygons.size() > 1)
        xml.writeStartElement(QStringLiteral("MultiGeometry"));
    for (const geo::MapPolygon& polygon : g.polygons)
        kmlPolygon(xml, polygon);
    if (g.polygons.size() > 1)
        xml.writeEndElement();
}

void kmlPlacemark(QXmlStreamWriter& xml, const Feature& f) {
    xml.writeStartElement(QStringLiteral("Placemark"));
    QString name;
    QString made;
    // The name and the time are looked up before anything is written, because KML wants them ahead
    // of the extended data while "made" stands at the end of the properties.
    for (const auto& [key, value] : f.properties) {
        if (key == QStringLiteral("name"))
            name = value.toString();
        if (key == QStringLiteral("made"))
            made = value.toString();
    }
    xml.writeTextElement(QStringLiteral("name"), name);
    // A feature without a time gets no TimeStamp, not an empty one. The time is also repeated
    // among the extended data below.
    if (!made.isEmpty()) {
        xml.writeStartElement(QStringLiteral("TimeStamp"));
        xml.writeTextElement(QStringLiteral("when"), made);
        xml.writeEndElement();
    }
    // The "#" refers to a style of the same document, so f.style has to be one of the ids toKml()
    // writes: "possible" or "actual".
    if (!f.style.isEmpty())
        xml.writeTextElement(QStringLiteral("styleUrl"), u'#' + f.style);
    xml.writeStartElement(QStringLiteral("ExtendedData"));
    for (const auto& [key, value] : f.properties) {
        // The name already has its own element; the other properties follow in the order of the
        // vector.
        if (key == QStringLiteral("name"))
            continue;
        xml.writeStartElement(QStringLiteral("Data"));
        xml.writeAttribute(QStringLiteral("name"), key);
        xml.writeTextElement(QStringLiteral("value"), valueText(value));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    kmlGeometry(xml, f.geometry);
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

// Both limits belong to the range: −90 and 90 are latitudes, 0 and 360 are directions. Text that
// is no number and a number out of range give the same empty result, and the caller picks the
// message.
std::optional<double> numberIn(const QString& text, double low, double high) {
    const std::optional<double> value = readDegrees(text);
    if (value && *value >= low && *value <= high)
        return value;
    return std::nullopt;
}

} // namespace

std::optional<QString> refusal(const Forecast& f) {
    // Comparisons with NaN are false, so a range test alone would let NaN through; hence the
    // finite test stands before each of them. The checks run in order and the first that fails
    // gives the text.
    const auto finite = [](double v) { return std::isfinite(v); };
    if (!finite(f.accident.latitude) || f.accident.latitude < -90 || f.accident.latitude > 90)
        return badLatitude;
    if (!finite(f.accident.longitude) || f.accident.longitude < -180 || f.accident.longitude > 180)
        return badLongitude;
    if (!finite(f.windFrom) || f.windFrom < 0 || f.windFrom > 360)
        return badWindFrom;
    if (!finite(f.depth) || f.depth <= 0)
        return QStringLiteral("Глубина зоны заражения должна быть больше нуля!");
    // Exact comparison works because these four angles are exact as doubles. NaN differs from each
    // of them and is refused without a separate test.
    if (f.sectorAngle != 360 && f.sectorAngle != 180 && f.sectorAngle != 90 && f.sectorAngle != 45)
        return QStringLiteral("Угловой размер зоны возможного заражения должен быть 360, 180, 90 или 45 "
                              "градусов!");
    // An area of zero is accepted, unlike a depth of zero: such a zone can still be written as a
    // point.
    if (!finite(f.possibleArea) || f.possibleArea < 0 || !finite(f.actualArea) || f.actualArea < 0)
        return QStringLiteral("Площадь зоны заражения не может быть меньше нуля!");
    if (f.objectDistance && (!finite(*f.objectDistance) || *f.objectDistance < 0))
        return QStringLiteral("Расстояние до объекта не может быть меньше нуля!");
    return std::nullopt;
}

// Checks nothing itself; the caller makes sure that refusal() has accepted the forecast, as
// mapFeatures() does.
PlaneZones planeZones(const Forecast& f) {
    return geo::planeZones(sizesOf(f));
}

QString timeText(const QDateTime& time) {
    // Qt writes a local time in ISO form without its offset. Fixing the time to the offset it
    // already has keeps the clock reading and adds the offset: noon three hours ahead of UTC
    // becomes 12:00:00+03:00.
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate);
}

namespace {

// A feature with the forecast's substance and time made after its own properties.
Feature withForecast(Feature f, const Forecast& forecast) {
    f.properties.emplace_back(QStringLiteral("substance"), forecast.substance);
    f.properties.emplace_back(QStringLiteral("made"), timeText(forecast.made));
    return f;
}

} // namespace

// Uses only the position, the substance and the time, so a depth or an area that refusal() would
// reject does not matter here.
Feature accidentFeature(const Forecast& forecast) {
    // As typed: a longitude of −180 stays −180.
    return withForecast({{{}, forecast.accident}, {{QStringLiteral("name"), accidentName}}, {}}, forecast);
}

std::vector<Feature> mapFeatures(const Forecast& forecast) {
    // Checked before any geometry is made, so the steps below can count on finite values, a depth
    // above zero and one of the four angles.
    if (const auto why = refusal(forecast))
        throw std::invalid_argument(why->toStdString());
    const PlaneZones zones = planeZones(forecast);
    const auto common = [&](Feature f) { return withForecast(std::move(f), forecast); };
    std::vector<Feature> out;
    out.push_back(accidentFeature(forecast));

    // The wind is named by where it comes from, so the zones lie half a turn further. For wind
    // from 270° and a depth of 4 km the axis is 450°, the same as 90°, and `middle` is 2 km along
    // x with y practically zero. No reduction below 360° is needed, as sine and cosine repeat.
    const double axis = (forecast.windFrom + 180) * degree;
    const PlanePoint middle{forecast.depth / 2 * std::sin(axis), forecast.depth / 2 * std::cos(axis)};
    // If the possible zone is too small to draw, its point is the accident itself, while the
    // actual zone falls back to the middle of the depth.
    Feature possible{zoneGeometry(forecast.accident, zones.possible, {0, 0}, nullptr),
                     {{QStringLiteral("name"), possibleName},
                      {QStringLiteral("area_km2"), forecast.possibleArea},
                      {QStringLiteral("depth_km"), forecast.depth},
                      {QStringLiteral("angle_deg"), forecast.sectorAngle},
                      {QStringLiteral("wind_from_deg"), forecast.windFrom}},
                     QStringLiteral("possible")};
    out.push_back(common(possible));

    // Filled by zoneGeometry() while `actual` is being built, so it may be compared only after
    // that.
    double drawn = 0;
    Feature actual{zoneGeometry(forecast.accident, zones.actual, middle, &drawn),
                   {{QStringLiteral("name"), actualName}, {QStringLiteral("area_km2"), forecast.actualArea}},
                   QStringLiteral("actual")};
    // For an actual area of 10 km² the tolerance is 0.05 km²: a drawn area of 9.9 is written
    // beside it, one of 9.97 is not. A zone reduced to a point has no drawn area to state.
    if (!actual.geometry.polygons.empty() &&
        std::abs(drawn - forecast.actualArea) > drawnAreaShare * forecast.actualArea)
        actual.properties.emplace_back(QStringLiteral("drawn_area_km2"), drawn);
    // Added after the drawn area so that the two areas stand together in KML.
    actual.properties.emplace_back(QStringLiteral("depth_km"), forecast.depth);
    actual.properties.emplace_back(QStringLiteral("wind_from_deg"), forecast.windFrom);
    out.push_back(common(actual));

    // Reading *objectDistance relies on planeZones() giving an object only when the forecast has a
    // distance.
    if (zones.object)
        out.push_back(common({{{}, pointOnMap(geo::toGeographic(forecast.accident, *zones.object))},
                              {{QStringLiteral("name"), objectName},
                               {QStringLiteral("distance_km"), *forecast.objectDistance}},
                              {}}));
    // The people, minutes and losses are stored as doubles, so valueText() writes them through
    // number(). A place without an approach time keeps the key with a null value, so all places
    // have the same set of properties.
    for (const MapPlace& place : forecast.places)
        out.push_back(
            common({{{}, pointOnMap(place.position)},
                    {{QStringLiteral("name"), place.name},
                     {QStringLiteral("people"), static_cast<double>(place.people)},
                     {QStringLiteral("reached"), place.reached},
                     {QStringLiteral("approach_min"),
                      place.approachMinutes ? QJsonValue(static_cast<double>(*place.approachMinutes))
                                            : QJsonValue()},
                     {QStringLiteral("losses"), static_cast<double>(place.losses)}},
                    {}}));
    return out;
}

QByteArray geoJsonFeature(const Feature& feature) {
    return QJsonDocument(featureJson(feature)).toJson(QJsonDocument::Compact);
}

// Ends with a line break and the close begins with one, so with ",\n" between them each feature
// stands on its own line. The commas are left to whoever writes the features.
QByteArray geoJsonOpening() {
    return QByteArrayLiteral("{\"type\":\"FeatureCollection\",\"features\":[\n");
}

QByteArray geoJsonClose() {
    return QByteArrayLiteral("\n]}\n");
}

QByteArray toGeoJson(const std::vector<Feature>& features) {
    QByteArray out = geoJsonOpening();
    for (std::size_t i = 0; i < features.size(); ++i) {
        // The comma goes before every feature but the first, so none is left hanging at the end,
        // and an empty list still gives a valid collection.
        if (i > 0)
            out += ",\n";
        out += geoJsonFeature(features[i]);
    }
    return out + geoJsonClose();
}

QByteArray toKml(const std::vector<Feature>& features) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    // Written before the first element, so the declaration lands on `kml` and holds for everything
    // inside it.
    xml.writeDefaultNamespace(QStringLiteral("http://www.opengis.net/kml/2.2"));
    xml.writeStartElement(QStringLiteral("kml"));
    xml.writeStartElement(QStringLiteral("Document"));
    xml.writeTextElement(QStringLiteral("name"),
                         QStringLiteral("Прогноз последствий аварии на химически опасном объекте"));
    // The line and the fill share a colour and differ in the leading alpha: ff is opaque, 40 is 64
    // of 255, about a quarter. The ids must match the style names set in mapFeatures().
    kmlStyle(xml, QStringLiteral("possible"), QStringLiteral("ff00a5ff"), QStringLiteral("4000a5ff"));
    kmlStyle(xml, QStringLiteral("actual"), QStringLiteral("ff0000ff"), QStringLiteral("600000ff"));
    for (const Feature& f : features)
        kmlPlacemark(xml, f);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

QByteArray toGeoJson(const Forecast& forecast) {
    return toGeoJson(mapFeatures(forecast));
}

QByteArray toKml(const Forecast& forecast) {
    return toKml(mapFeatures(forecast));
}

std::optional<double> readDegrees(const QString& text) {
    static const QRegularExpression shape(
        QStringLiteral("^[+\\-\\x{2212}]?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+\\-]?\\d+)?$"));
    QString t = text.trimmed();
    if (!shape.match(t).hasMatch())
        return std::nullopt;
    t.replace(u',', u'.');
    t.replace(QChar(0x2212), u'-');
    bool ok = false;
    const double value = t.toDouble(&ok);
    // Text of the right shape may still be too large for a double, such as 1e999.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> readWindFrom(const QString& text) {
    return numberIn(text, 0, 360);
}

PlacementReading readPlacement(const QString& latitude, const QString& longitude, const QString& windFrom) {
    // The fields are read one after another and the first bad one ends the reading, so the
    // operator is told of one field at a time.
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
