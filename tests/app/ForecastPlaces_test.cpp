// Window tests of the places at risk in the forecast window: the chlorine example typed in, three places
// imported east of the accident, and the same places and losses in the zone drawing, the map file, the PDF
// and a scenario opened again.
#include "app/Forecast.h"
#include "app/PlacesTable.h"
#include "app/TimePlot.h"
#include "app/pr.h"
#include "app/scenario_document.h"
#include "app/zonedrawing_widget.h"

#include "support/AppFixture.h"
#include "support/PdfTools.h"

#include <GeographicLib/Geodesic.hpp>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTabWidget>
#include <QTableWidget>

namespace {

class ForecastPlacesTest : public AppFixture {
protected:
    TFormforecast& window() { return app->Formforecast(); }

    // The chlorine example: 10 t, a 0.05 m layer, wind 1 m/s, 20 °C, 1 h after the accident, night, clear,
    // at 55.75° N, 37.62° E with the wind from 270°.
    void typeChlorine(TFormforecast& w) {
        ui::comboBox(w, "SubstanceBox")->type(QStringLiteral("Хлор"));
        type(ui::edit(w, "AmountEdit"), QStringLiteral("10"));
        type(ui::edit(w, "LayerEdit"), QStringLiteral("0.05"));
        type(ui::edit(w, "WindEdit"), QStringLiteral("1"));
        type(ui::edit(w, "TemperatureEdit"), QStringLiteral("20"));
        type(ui::edit(w, "HoursEdit"), QStringLiteral("1"));
        ui::comboBox(w, "TimeOfDayBox")->choose(1);
        ui::comboBox(w, "CloudBox")->choose(1);
        type(ui::edit(w, "LatitudeEdit"), QStringLiteral("55.75"));
        type(ui::edit(w, "LongitudeEdit"), QStringLiteral("37.62"));
        type(ui::edit(w, "WindFromEdit"), QStringLiteral("270"));
    }

    // Three places by the geodesic at 90° from the accident: 2 km, 500 people in the open, no gas masks;
    // 4 km, 1,000 in buildings with 50 %; 8 km.
    QString placesFile() {
        QByteArray csv = "name;lat;lon;people;place;provision_pct\n";
        const struct {
            const char* name;
            double km;
            const char* rest;
        } rows[] = {{"Посёлок", 2, "500;открыто;0"},
                    {"Школа", 4, "1000;в простейших укрытиях, зданиях;50"},
                    {"Станция", 8, "300;открыто;0"}};
        for (const auto& r : rows) {
            double latitude = 0;
            double longitude = 0;
            GeographicLib::Geodesic::WGS84().Direct(55.75, 37.62, 90, r.km * 1000, latitude, longitude);
            csv += QStringLiteral("%1;%2;%3;%4\n")
                       .arg(QString::fromUtf8(r.name), QString::number(latitude, 'f', 7),
                            QString::number(longitude, 'f', 7), QString::fromUtf8(r.rest))
                       .toUtf8();
        }
        const QString path = dataDir.filePath(QStringLiteral("места.csv"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(csv);
        return path;
    }

    void importPlaces(TFormforecast& w) {
        dialogs.answerOpen(placesFile());
        click(ui::find<QPushButton>(w, "ImportPlacesButton"));
    }

    QTableWidget* table(TFormforecast& w) { return ui::find<QTableWidget>(w, "PlacesTable"); }

    // The approach times and losses the table shows, row by row, and its total.
    QStringList shown(TFormforecast& w) {
        QTableWidget* t = table(w);
        QStringList out;
        for (int row = 0; row < t->rowCount(); ++row)
            out << t->item(row, PlacesTable::ApproachColumn)->text() + u'|' +
                       t->item(row, PlacesTable::LossesColumn)->text();
        return out;
    }

    const QStringList expected = {QStringLiteral("0 ч 24 мин|500 чел."),
                                  QStringLiteral("0 ч 48 мин|270 чел."), QStringLiteral("не дойдёт|0 чел."),
                                  QStringLiteral("|770 чел.")};
};

} // namespace

TEST_F(ForecastPlacesTest, TheChlorineExampleInTheWindowTheDrawingTheMapAndThePdf) {
    TFormforecast& w = window();
    w.Show();
    typeChlorine(w);
    importPlaces(w);
    ASSERT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join(u'\n').toStdString();
    EXPECT_EQ(shown(w), expected);
    EXPECT_EQ(table(w)->item(0, PlacesTable::DurationColumn)->text(), QStringLiteral("1 ч 30 мин"));

    // Drawn at their places, red where the cloud reaches.
    const record::ZonePicture& picture = ui::find<zonedrawing::ZoneView>(w, "ZoneView")->picture();
    ASSERT_EQ(picture.places.size(), 3u);
    EXPECT_TRUE(picture.places[0].reached);
    EXPECT_TRUE(picture.places[1].reached);
    EXPECT_FALSE(picture.places[2].reached);
    EXPECT_NEAR(picture.places[1].downwind, 4, 1e-6);

    // A change of the typed time follows through: at 0.5 h the zone reaches 2.5 km.
    type(ui::edit(w, "HoursEdit"), QStringLiteral("0.5"));
    EXPECT_EQ(table(w)->item(1, PlacesTable::ApproachColumn)->text(), QStringLiteral("не дойдёт"));
    type(ui::edit(w, "HoursEdit"), QStringLiteral("1"));
    EXPECT_EQ(shown(w), expected);

    // The plot is made when its page is shown; its depth at each hour is the forecast's for that hour.
    auto* tabs = ui::find<QTabWidget>(w, "ResultsTabs");
    auto* plot = ui::find<TimePlot>(w, "TimePlot");
    tabs->setCurrentWidget(plot);
    ASSERT_FALSE(plot->series().zone.empty());
    for (const calc::ZoneAtTime& z : plot->series().zone)
        if (z.hours == 1) {
            EXPECT_EQ(z.depth, 5.0f);
        }
    EXPECT_EQ(plot->series().places.size(), 3u);

    const QString geoJson = dataDir.filePath(QStringLiteral("зоны.geojson"));
    dialogs.answerSave(geoJson);
    click(ui::button(w, "GeoJsonButton"));
    QFile file(geoJson);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray features = QJsonDocument::fromJson(file.readAll()).object()["features"].toArray();
    QStringList points;
    for (const QJsonValue& f : features) {
        const QJsonObject p = f.toObject()["properties"].toObject();
        if (!p.contains(QStringLiteral("losses")))
            continue;
        points << QStringLiteral("%1 %2 %3 %4 %5")
                      .arg(p["name"].toString())
                      .arg(p["people"].toInteger())
                      .arg(p["reached"].toBool() ? QStringLiteral("true") : QStringLiteral("false"))
                      .arg(p["approach_min"].isNull() ? QStringLiteral("null")
                                                      : QString::number(p["approach_min"].toInteger()))
                      .arg(p["losses"].toInteger());
    }
    EXPECT_EQ(points, (QStringList{QStringLiteral("Посёлок 500 true 24 500"),
                                   QStringLiteral("Школа 1000 true 48 270"),
                                   QStringLiteral("Станция 300 false null 0")}));

    const QString pdf = dataDir.filePath(QStringLiteral("прогноз.pdf"));
    dialogs.answerSave(pdf);
    click(ui::button(w, "PdfButton"));
    ASSERT_TRUE(dialogs.errors().isEmpty()) << dialogs.errors().join(u'\n').toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Места, куда может дойти облако"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Посёлок 2 км да 0 ч 24 мин 1 ч 30 мин 500 500")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Школа 4 км да 0 ч 48 мин 1 ч 30 мин 1000 270")));
    EXPECT_TRUE(text.contains(QStringLiteral("Станция 8 км нет не дойдёт — 300 0")));
    // The total row: 2 places reached, 1800 people, 770 lost (the text tool reads its last cells apart).
    EXPECT_TRUE(text.contains(QStringLiteral("Итого 2")));
    EXPECT_TRUE(text.contains(QStringLiteral("1800 770")));
    EXPECT_TRUE(text.contains(QStringLiteral("Зона во времени")));
}

TEST_F(ForecastPlacesTest, AReopenedScenarioKeepsThePlaces) {
    TFormforecast& w = window();
    w.Show();
    typeChlorine(w);
    importPlaces(w);
    ASSERT_EQ(shown(w), expected);
    const QString path = dataDir.filePath(QStringLiteral("места.zarn"));
    dialogs.answerSave(path);
    ui::action(app->Form0(), "N9")->trigger();
    ASSERT_EQ(app->document().fileName(), QFileInfo(path).absoluteFilePath());

    RecordingDialogs otherDialogs;
    Application other(otherDialogs, testFolders());
    otherDialogs.answerOpen(path);
    ui::action(other.Form0(), "N7")->trigger();
    ASSERT_TRUE(otherDialogs.errors().isEmpty()) << otherDialogs.errors().join(u'\n').toStdString();
    TFormforecast& reopened = other.Formforecast();
    EXPECT_EQ(shown(reopened), expected);
    EXPECT_FALSE(other.document().modified());
    QTableWidget* t = table(reopened);
    EXPECT_EQ(t->item(1, PlacesTable::PlacementColumn)->text(),
              QStringLiteral("В простейших укрытиях, зданиях"));
    // The results are shown, not typed: they cannot be edited.
    EXPECT_FALSE(t->item(0, PlacesTable::LossesColumn)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(t->item(3, PlacesTable::NameColumn)->flags() & Qt::ItemIsEditable);

    // Taking a place away is a change to be saved.
    t->setCurrentCell(2, 0);
    click(ui::find<QPushButton>(reopened, "RemovePlaceButton"));
    EXPECT_TRUE(other.document().modified());
    EXPECT_EQ(t->rowCount(), 3);
}
