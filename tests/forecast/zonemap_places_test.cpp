// Tests of the places at risk in the map files: each a point with its name, people, reach, approach time
// and losses, in GeoJSON and in KML alike.
#include "forecast/zonemap.h"

#include "support/Printers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// Leaves `objectDistance` unset, so no object feature takes a slot between the zones and the
// places. The tests count on this for their indexes and sizes.
zonemap::Forecast withPlaces() {
    zonemap::Forecast f;
    f.accident = {55.75, 37.62};
    // Wind from 270 blows due east, so both places lie downwind, at nearly the accident's latitude
    // and greater longitudes.
    f.windFrom = 270;
    f.depth = 5;
    f.sectorAngle = 180;
    f.possibleArea = 39.2;
    f.actualArea = 2.03;
    f.substance = QStringLiteral("Хлор");
    // The first place is about 2 km east, within the 5 km depth, and is reached; the second is
    // about 8 km out, so it has no approach time and no losses.
    f.places = {{QStringLiteral("Посёлок"), {55.7499959, 37.6518497}, 500, true, 24, 500},
                {QStringLiteral("Станция"), {55.749934, 37.7473987}, 300, false, std::nullopt, 0}};
    return f;
}

} // namespace

TEST(ZoneMapPlaces, GeoJsonPoints) {
    const QJsonArray features =
        QJsonDocument::fromJson(zonemap::toGeoJson(withPlaces())).object()["features"].toArray();
    // The accident and the two zones come first, then the places in their given order: 3 + 2 = 5,
    // with places at indexes 3 and 4.
    ASSERT_EQ(features.size(), 5);
    const QJsonObject village = features[3].toObject();
    // GeoJSON puts longitude first, the reverse of the `GeoPoint` initialisers above.
    EXPECT_EQ(village["geometry"].toObject()["coordinates"].toArray(), (QJsonArray{37.6518497, 55.7499959}));
    const QJsonObject p = village["properties"].toObject();
    EXPECT_EQ(p["name"].toString(), QStringLiteral("Посёлок"));
    EXPECT_EQ(p["people"].toInteger(), 500);
    EXPECT_EQ(p["reached"].toBool(), true);
    EXPECT_EQ(p["approach_min"].toInteger(), 24);
    EXPECT_EQ(p["losses"].toInteger(), 500);
    const QJsonObject station = features[4].toObject()["properties"].toObject();
    EXPECT_EQ(station["reached"].toBool(), false);
    // The key must be present with a JSON null: a missing key reads as undefined, for which
    // `isNull()` is false.
    EXPECT_TRUE(station["approach_min"].isNull());
    EXPECT_EQ(station["losses"].toInteger(), 0);
}

TEST(ZoneMapPlaces, KmlPlacemarks) {
    QXmlStreamReader xml(zonemap::toKml(withPlaces()));
    QStringList placemarks;
    QString name, data, coordinates;
    QStringList values;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Placemark")) {
            values.clear();
            // Emptying the name lets the next `name` element fill it, dropping one read before
            // this placemark.
            name.clear();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("name") && name.isEmpty()) {
            name = xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("Data")) {
            // Kept until the nested `value` element arrives, to form pairs such as "people=500".
            data = xml.attributes().value(QLatin1String("name")).toString();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("value")) {
            values << data + u'=' + xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("coordinates")) {
            coordinates = xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("Placemark") &&
                   values.contains(QStringLiteral("people=500"))) {
            // Only the first four pairs are compared, so their order matters while later ones are
            // ignored.
            placemarks << name + u' ' + coordinates + u' ' + values.mid(0, 4).join(u' ');
        }
    }
    // A parse error also ends the loop, so it is ruled out before the result is compared.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(placemarks,
              QStringList{QStringLiteral(
                  "Посёлок 37.6518497,55.7499959 people=500 reached=true approach_min=24 losses=500")});
}
