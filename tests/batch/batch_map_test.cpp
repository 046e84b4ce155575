// The batch mode's map: every computed row's zones and accident in one GeoJSON file, checked as a GIS reads
// it, and the map never written over the files of the run nor left half written.
#include "support/MapChecks.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Result {
    int exitCode;
    QByteArray out;
    QString err;
};

Result runProgram(const QStringList& arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(ZARN_PROGRAM), arguments);
    EXPECT_TRUE(program.waitForFinished(120000));
    return {program.exitCode(), program.readAllStandardOutput(),
            QString::fromUtf8(program.readAllStandardError())};
}

const QByteArray header =
    "id,facility,substance,amount_t,wind_ms,temperature_c,layer_m,hours,time_of_day,cloud,"
    "class,distance_km,lat,lon,wind_from_deg\n";

class BatchMap : public ::testing::Test {
protected:
    QString write(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir;
};

// A thousand rows over the whole Earth, poles and the 180th meridian first, with facilities among them:
// one FeatureCollection, every geometry valid and counterclockwise, every zone's geodesic area its stated
// one (the actual zone's as drawn in its sector), the actual zone inside the possible one, each feature
// with its row's id, and a facility once, with its first row's id and position.
TEST_F(BatchMap, AThousandRowsMakeOneValidMap) {
    const char* const places[][2] = {{"90", "0"},   {"-90", "180"},    {"10", "179.99"}, {"-10", "-179,99"},
                                     {"0", "0"},    {"89.9", "0"},     {"-89.95", "30"}, {"0", "180"},
                                     {"0", "-180"}, {"55.75", "37.62"}};
    QByteArray csv = header;
    int facilities = 0;
    QMap<QString, QJsonArray> facilityAt; // a facility's id → where its first row places it
    for (int i = 1; i <= 1000; ++i) {
        QByteArray lat, lon;
        if (i <= int(std::size(places))) {
            lat = places[i - 1][0];
            lon = places[i - 1][1];
        } else {
            lat = QByteArray::number(std::fmod(i * 0.6180339887, 1.0) * 180 - 90, 'f', 6);
            lon = QByteArray::number(std::fmod(i * 0.7548776662, 1.0) * 360 - 180, 'f', 6);
        }
        const QByteArray wind = QByteArray::number(std::fmod(i * 37.3, 360.0), 'f', 1);
        const QByteArray amount = QByteArray::number(1 + i % 40);
        const QByteArray speed = QByteArray::number(1 + i % 4);
        // id, facility, substance, amount_t, wind_ms, temperature_c, layer_m, hours, time_of_day, cloud,
        // class, distance_km, lat, lon, wind_from_deg
        const auto row = [&](const QByteArrayList& fields) { csv += fields.join(',') + '\n'; };
        const QByteArray id = QByteArray::number(i);
        if (i % 50 == 0) {
            // A facility of three rows: the weather and the position in the first.
            ++facilities;
            facilityAt[QString::number(i)] = QJsonArray{lon.toDouble(), lat.toDouble()};
            const QByteArray name = "F" + id;
            row({id, name, "Хлор", amount, speed, "20", "0.05", "1", "", "", "Инверсия", "", lat, lon, wind});
            row({id + "b", name, "Аммиак под давл.", amount, "", "", "0.05", "", "", "", "", "", "1", "1",
                 "1"});
            row({id + "c", name, "Хлор", "1", "", "", "0.05", "", "", "", "", "", "", "", ""});
            continue;
        }
        row({id, "", i % 3 ? "Хлор" : "Аммиак под давл.", amount, speed, "20", "0.05", "1", "ночь", "ясно",
             "", i % 4 ? "3" : "", '"' + lat + '"', '"' + lon + '"', wind});
    }
    const Result r = runProgram({QStringLiteral("--batch"), write("in.csv", csv), QStringLiteral("-o"),
                                 path("out.csv"), QStringLiteral("--geojson"), path("map.geojson")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(read(path("map.geojson")), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_EQ(doc.object().value(QStringLiteral("type")).toString(), QStringLiteral("FeatureCollection"));
    const QJsonArray features = doc.object().value(QStringLiteral("features")).toArray();

    const mapcheck::Gis gis;
    QMap<QString, QMap<QString, QJsonObject>> byId; // id → name → feature
    for (const QJsonValue& value : features) {
        const QJsonObject feature = value.toObject();
        const QJsonObject properties = feature.value(QStringLiteral("properties")).toObject();
        const QString id = properties.value(QStringLiteral("id")).toString();
        ASSERT_FALSE(id.isEmpty());
        byId[id][properties.value(QStringLiteral("name")).toString()] = feature;
        const QJsonObject geometry = feature.value(QStringLiteral("geometry")).toObject();
        EXPECT_EQ(mapcheck::faults(gis, geometry), QStringList()) << id.toStdString();
    }
    EXPECT_EQ(byId.size(), 1000);
    EXPECT_EQ(facilityAt.size(), facilities);
    for (auto it = byId.begin(); it != byId.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const QJsonObject possible = it->value(QStringLiteral("Зона возможного заражения"));
        const QJsonObject actual = it->value(QStringLiteral("Зона фактического заражения"));
        const QJsonObject accident = it->value(QStringLiteral("Место аварии"));
        ASSERT_FALSE(possible.isEmpty() || actual.isEmpty() || accident.isEmpty());
        EXPECT_FALSE(it.key().endsWith(u'b') || it.key().endsWith(u'c'));
        const auto geometry = [](const QJsonObject& f) {
            return f.value(QStringLiteral("geometry")).toObject();
        };
        const auto property = [](const QJsonObject& f, const char* name) {
            return f.value(QStringLiteral("properties")).toObject().value(QString::fromUtf8(name));
        };
        // Every zone here is kilometres wide: drawn as polygons, never as points.
        for (const QJsonObject& zone : {possible, actual})
            EXPECT_FALSE(mapcheck::polygons(geometry(zone)).empty());
        const double sv = property(possible, "area_km2").toDouble();
        EXPECT_NEAR(mapcheck::geodesicArea(geometry(possible)), sv, 0.005 * sv);
        const double drawn =
            property(actual, "drawn_area_km2").toDouble(property(actual, "area_km2").toDouble());
        EXPECT_NEAR(mapcheck::geodesicArea(geometry(actual)), drawn, 0.005 * drawn);
        const auto p = gis.read(geometry(possible));
        EXPECT_LT(gis.shareOutside(gis.read(geometry(actual)).get(), p.get()), 1e-4);
        EXPECT_LT(gis.distance(p.get(), gis.place(geometry(accident)).get()), 2e-7);
        if (facilityAt.contains(it.key())) {
            EXPECT_EQ(geometry(accident).value(QStringLiteral("coordinates")).toArray(),
                      facilityAt[it.key()]);
            EXPECT_TRUE(
                property(possible, "substance").toString().contains(QStringLiteral("Аммиак под давл.")));
        }
    }
    // The accident as typed, with either separator.
    const auto at = [&](const char* id) {
        return byId[QString::fromUtf8(id)][QStringLiteral("Место аварии")]
            .value(QStringLiteral("geometry"))
            .toObject()
            .value(QStringLiteral("coordinates"))
            .toArray();
    };
    EXPECT_EQ(at("3"), (QJsonArray{179.99, 10}));
    EXPECT_EQ(at("4"), (QJsonArray{-179.99, -10}));
    EXPECT_EQ(at("1"), (QJsonArray{0, 90}));
}

} // namespace

namespace {

const QByteArray oneRow = header + "1,,Хлор,10,1,20,0.05,1,ночь,ясно,,,55.75,37.62,270\n";

} // namespace

// The map never replaces the input or the results, nor anything but a regular file: the run is refused
// before anything is read or written.
TEST_F(BatchMap, TheMapIsNeverWrittenOverTheRunsFiles) {
    const QString input = write("in.csv", oneRow);
    const QString output = write("out.csv", "older results");
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    const struct {
        QString map;
        QString message;
    } cases[] = {
        {input, QStringLiteral("zarn: файл карты «%1» совпадает с входным файлом\n").arg(input)},
        {dir.filePath(QStringLiteral("./in.csv")),
         QStringLiteral("zarn: файл карты «%1» совпадает с входным файлом\n")
             .arg(dir.filePath(QStringLiteral("./in.csv")))},
        {output, QStringLiteral("zarn: файл карты «%1» совпадает с файлом результатов\n").arg(output)},
        {path("folder"), QStringLiteral("zarn: «%1» не является обычным файлом\n").arg(path("folder"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map.toStdString());
        const Result r = runProgram({QStringLiteral("--batch"), input, QStringLiteral("-o"), output,
                                     QStringLiteral("--geojson"), c.map});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(read(input), oneRow);
        EXPECT_EQ(read(output), "older results");
    }
}

// A run that fails part way leaves an older map as it was and makes no new one; a run that succeeds
// replaces it whole.
TEST_F(BatchMap, TheMapIsWrittenWholeOrNotAtAll) {
    const QString map = write("map.geojson", "older map");
    QByteArray broken = oneRow;
    for (int i = 2; i < 400; ++i)
        broken += QByteArray::number(i) + ",,Хлор,10,1,20,0.05,1,ночь,ясно,,,55.75,37.62,270\n";
    broken += "400,,Хлор,10,1,20,0.05,1,ночь,ясно,,,55.75,37.62\n"; // a field short
    Result r = runProgram({QStringLiteral("--batch"), write("broken.csv", broken), QStringLiteral("-o"),
                           path("out.csv"), QStringLiteral("--geojson"), map});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(read(map), "older map");
    r = runProgram({QStringLiteral("--batch"), write("broken.csv", broken), QStringLiteral("--geojson"),
                    path("new.geojson")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(QFile::exists(path("new.geojson")));
    // Nothing else left behind: no results, no temporary files.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("broken.csv"), QStringLiteral("map.geojson")}));

    r = runProgram({QStringLiteral("--batch"), write("in.csv", oneRow), QStringLiteral("--geojson"), map});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(read(map)).object().value(QStringLiteral("features")).toArray().size(),
              4 - 1);
}

// A row that cannot be placed says why and is left off the map; a depth of zero puts the accident alone.
TEST_F(BatchMap, RowsWithoutAPlaceSayWhy) {
    const QByteArray csv = header + "1,,Хлор,10,1,20,0.05,1,ночь,ясно,,,,37.62,270\n" +
                           "2,,Хлор,10,1,20,0.05,1,ночь,ясно,,,55.75,181,270\n" +
                           "3,,Хлор,10,1,20,0.05,1,ночь,ясно,,,55.75,37.62,СЗ\n" +
                           "4,,Хлор,0,1,20,0.05,1,ночь,ясно,,,55.75,37.62,270\n";
    const Result r = runProgram(
        {QStringLiteral("--batch"), write("in.csv", csv), QStringLiteral("--geojson"), path("map.geojson")});
    EXPECT_EQ(r.exitCode, 2);
    QList<QByteArray> lines = r.out.split('\n');
    for (QByteArray& line : lines)
        line = line.trimmed();
    ASSERT_GE(lines.size(), 5);
    EXPECT_TRUE(lines[1].endsWith("нет на карте: Широта должна быть числом от −90 до 90 градусов!"))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith("нет на карте: Долгота должна быть числом от −180 до 180 градусов!"));
    EXPECT_TRUE(
        lines[3].endsWith("нет на карте: Направление ветра должно быть числом от 0 до 360 градусов!"));
    EXPECT_TRUE(lines[4].endsWith(",")) << lines[4].toStdString();
    const QJsonArray features = QJsonDocument::fromJson(read(path("map.geojson")))
                                    .object()
                                    .value(QStringLiteral("features"))
                                    .toArray();
    ASSERT_EQ(features.size(), 1);
    const QJsonObject accident = features.at(0).toObject();
    EXPECT_EQ(accident[QStringLiteral("properties")][QStringLiteral("id")].toString(), QStringLiteral("4"));
    EXPECT_EQ(accident[QStringLiteral("properties")][QStringLiteral("depth_km")].toDouble(-1), 0.0);
    EXPECT_EQ(accident[QStringLiteral("geometry")][QStringLiteral("coordinates")].toArray(),
              (QJsonArray{37.62, 55.75}));
}
