// Tests of reading places from CSV and GeoJSON files: what a sound file gives, and every fault named with
// its line or feature while nothing of the file is taken.
#include "batch/places_import.h"

#include "text/Errors.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace places;

namespace {

QByteArray cp1251(const QString& text) {
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

} // namespace

TEST(PlacesImportCsv, ASoundFile) {
    const QByteArray csv = "name,lat,lon,distance_km,people,place,provision_pct\r\n"
                           "\"Посёлок, северный\",55.75,37.65,,500,Открыто,0\r\n"
                           "Школа,,,4,1000,\"В простейших укрытиях, зданиях\",50\r\n";
    const Import in = placesFromCsv(csv);
    ASSERT_TRUE(in.faults.isEmpty()) << in.faults.join(u'\n').toStdString();
    ASSERT_EQ(in.places.size(), 2u);
    EXPECT_EQ(in.places[0], (PlaceTexts{QStringLiteral("Посёлок, северный"),
                                        {},
                                        QStringLiteral("55.75"),
                                        QStringLiteral("37.65"),
                                        QStringLiteral("500"),
                                        QStringLiteral("Открыто"),
                                        QStringLiteral("0")}));
    EXPECT_EQ(in.places[1].distance, QStringLiteral("4"));
    EXPECT_EQ(in.places[1].placement, shelteredText);
}

TEST(PlacesImportCsv, SemicolonsWindows1251AndColumnsInAnyOrder) {
    const QByteArray csv = cp1251(QStringLiteral("ID;People;Distance_km;Name\n"
                                                 "1;1 200;2,5;Больница\n"
                                                 "2;30;0;Цех № 3\n"));
    const Import in = placesFromCsv(csv);
    ASSERT_TRUE(in.faults.isEmpty()) << in.faults.join(u'\n').toStdString();
    ASSERT_EQ(in.places.size(), 2u);
    EXPECT_EQ(in.places[0].name, QStringLiteral("Больница"));
    EXPECT_EQ(in.places[0].people, QStringLiteral("1 200"));
    EXPECT_EQ(in.places[0].distance, QStringLiteral("2,5"));
    // Without the columns: in the open, no gas masks, the worst case.
    EXPECT_EQ(in.places[0].placement, openText);
    EXPECT_EQ(in.places[0].provision, QStringLiteral("0"));
    EXPECT_EQ(in.places[1].name, QStringLiteral("Цех № 3"));
}

TEST(PlacesImportCsv, AByteOrderMarkIsNoPartOfTheFirstColumn) {
    const Import in = placesFromCsv("\xEF\xBB\xBFname,distance_km,people\nА,1,2\n");
    ASSERT_TRUE(in.faults.isEmpty()) << in.faults.join(u'\n').toStdString();
    EXPECT_EQ(in.places.at(0).name, QStringLiteral("А"));
}

TEST(PlacesImportFaults, NamedWithTheirLineAndNothingTaken) {
    struct Case {
        const char* what;
        QByteArray bytes;
        bool geoJson;
        QStringList faults;
    };
    const QByteArray head = "name,lat,lon,distance_km,people,place,provision_pct\n";
    const QByteArray point = R"({"type":"Feature","geometry":{"type":"Point","coordinates":[37.6,55.7]},)";
    const Case cases[] = {
        {"no name column",
         "title,distance_km,people\nА,1,2\n",
         false,
         {QStringLiteral("Строка 1: нет столбца «name» (названия столбцов: name, lat, lon или distance_km, "
                         "people, place, provision_pct)")}},
        {"no people column",
         "name,distance_km\nА,1\n",
         false,
         {QStringLiteral("Строка 1: нет столбца «people»")}},
        {"no position columns",
         "name;people\nА;1\n",
         false,
         {QStringLiteral("Строка 1: нет столбцов «distance_km» или «lat» и «lon»")}},
        {"a latitude column alone",
         "name,lat,distance_km,people\nА,,1,2\n",
         false,
         {QStringLiteral("Строка 1: столбцы «lat» и «lon» нужны оба")}},
        {"an empty file",
         "",
         false,
         {QStringLiteral("Строка 1: нет столбца «name» (названия столбцов: name, lat, lon или distance_km, "
                         "people, place, provision_pct)")}},
        {"a header alone", head, false, {QStringLiteral("В файле нет ни одного места")}},
        {"negative people on line 3",
         head + "А,,,1,10,открыто,0\nБ,,,2,-5,открыто,0\nВ,,,3,1,открыто,0\n",
         false,
         {QStringLiteral("Строка 3: Число людей не может быть меньше нуля")}},
        {"every bad row, with all its reasons",
         head + ",,,1,10,открыто,0\nБ,91,37,,1,открыто,0\nВ,55,37,3,1,в подвале,101\n",
         false,
         {QStringLiteral("Строка 2: Не указано название места"),
          QStringLiteral("Строка 3: Широта должна быть от −90 до 90°"),
          QStringLiteral(
              "Строка 4: Укажите либо расстояние, либо широту и долготу, но не то и другое; Укажите "
              "нахождение людей: «Открыто» или «В простейших укрытиях, зданиях»; Обеспеченность "
              "противогазами должна быть от 0 до 100 %")}},
        {"a line in a quoted field counts",
         head + "\"А\nБ\",,,x,1,открыто,0\n",
         false,
         {QStringLiteral("Строка 2: «x» не является числом")}},
        {"a quote left open",
         head + "А,,,1,1,открыто,0\n\"Б,,,1,1,открыто,0\n",
         false,
         {QStringLiteral("Строка 3: кавычка не закрыта до конца файла")}},
        {"not JSON",
         "{\n\"type\": \"FeatureCollection\",\n\"features\": [\n}",
         true,
         {QStringLiteral("Строка 4: ошибка в записи JSON")}},
        {"not a feature collection",
         R"({"type":"Point","coordinates":[1,2]})",
         true,
         {QStringLiteral("Файл не является набором объектов GeoJSON (FeatureCollection)")}},
        {"a polygon",
         R"({"type":"FeatureCollection","features":[)" + point + R"("properties":{"name":"А","people":1}},)" +
             R"({"type":"Feature","geometry":{"type":"Polygon","coordinates":[]},"properties":{}}]})",
         true,
         {QStringLiteral("Объект 2: не точка с долготой и широтой")}},
        {"a point without a name",
         R"({"type":"FeatureCollection","features":[)" + point + R"("properties":{"people":1}}]})",
         true,
         {QStringLiteral("Объект 1: Не указано название места")}},
        {"a point without people",
         point + R"("properties":{"name":"А"}})",
         true,
         {QStringLiteral("Объект 1: Не указано число людей")}},
        {"no features",
         R"({"type":"FeatureCollection","features":[]})",
         true,
         {QStringLiteral("В файле нет ни одного места")}},
    };
    for (const Case& c : cases) {
        const Import in = c.geoJson ? placesFromGeoJson(c.bytes) : placesFromCsv(c.bytes);
        EXPECT_EQ(in.faults, c.faults) << c.what << ": " << in.faults.join(u'\n').toStdString();
        EXPECT_TRUE(in.places.empty()) << c.what;
    }
}

TEST(PlacesImportGeoJson, PointsWithTheirProperties) {
    const QByteArray json = R"({"type":"FeatureCollection","features":[
        {"type":"Feature","geometry":{"type":"Point","coordinates":[37.6516,55.75]},
         "properties":{"name":"Посёлок","people":500}},
        {"type":"Feature","geometry":{"type":"Point","coordinates":[-179.5,-12.25,140]},
         "properties":{"name":"Станция","people":"12","place":"здания","provision_pct":50}}]})";
    const Import in = placesFromGeoJson(json);
    ASSERT_TRUE(in.faults.isEmpty()) << in.faults.join(u'\n').toStdString();
    ASSERT_EQ(in.places.size(), 2u);
    EXPECT_EQ(in.places[0], (PlaceTexts{QStringLiteral("Посёлок"),
                                        {},
                                        QStringLiteral("55.75"),
                                        QStringLiteral("37.6516"),
                                        QStringLiteral("500"),
                                        openText,
                                        QStringLiteral("0")}));
    EXPECT_EQ(in.places[1].latitude, QStringLiteral("-12.25"));
    EXPECT_EQ(in.places[1].longitude, QStringLiteral("-179.5"));
    EXPECT_EQ(in.places[1].placement, QStringLiteral("здания"));
    EXPECT_EQ(in.places[1].provision, QStringLiteral("50"));
}

TEST(PlacesImportFile, ByItsSuffixAndOnlyARegularFile) {
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("места.csv"));
    const QString json = dir.filePath(QStringLiteral("места.geojson"));
    {
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("name,distance_km,people\nА,1,2\n");
    }
    {
        QFile f(json);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            R"({"type":"Feature","geometry":{"type":"Point","coordinates":[1,2]},"properties":{"name":"Б","people":3}})");
    }
    EXPECT_EQ(importPlaces(csv).places.at(0).name, QStringLiteral("А"));
    EXPECT_EQ(importPlaces(json).places.at(0).name, QStringLiteral("Б"));
    EXPECT_THROW(importPlaces(dir.path()), text::FileError);
    EXPECT_THROW(importPlaces(dir.filePath(QStringLiteral("нет.csv"))), text::FileError);
}

TEST(PlacesImportFile, TheMessageNamesTheFileAndTheFirstTenFaults) {
    QStringList faults;
    for (int i = 2; i <= 13; ++i)
        faults << QStringLiteral("Строка %1: Не указано название места").arg(i);
    const QString message = faultsMessage(QStringLiteral("места.csv"), faults);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Места из файла «места.csv» не загружены:\nСтрока 2: ")));
    EXPECT_TRUE(message.contains(QStringLiteral("Строка 11: ")));
    EXPECT_FALSE(message.contains(QStringLiteral("Строка 12: ")));
    EXPECT_TRUE(message.endsWith(QStringLiteral("\nи ещё ошибок: 2")));
}
