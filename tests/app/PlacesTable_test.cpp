// Window tests of the places table and the zone plot: places typed and imported as an operator does it,
// the results and the total row, the red frames with their reasons, and the values under the pointer.
#include "app/PlacesTable.h"
#include "app/TimePlot.h"

#include "calc/single_road.h"
#include "text/NumberText.h"
#include "calc/zone_over_time.h"
#include "support/Printers.h"
#include "support/RecordingDialogs.h"

#include <GeographicLib/Geodesic.hpp>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int chlorine = 30;

struct Chlorine {
    calc::PlacesZone zone;
    std::vector<calc::ZoneAtTime> overTime;
};

// The chlorine example (10 t, wind 1 m/s, 20 °C, a 0.05 m layer, 1 h, night, clear) by the road steps,
// placed at 55.75° N, 37.62° E with the wind from 270°.
Chlorine chlorineExample() {
    calc::EquivalentState state;
    calc::EquivalentReading in;
    in.substance = {calc::SubstanceChoice::Catalogue, chlorine};
    in.amount = 10;
    in.windSpeed = 1;
    in.temperature = 20;
    in.layer = 0.05f;
    in.hours = 1;
    in.timeOfDay = calc::TimeOfDay::Night;
    in.cloudiness = calc::Cloudiness::Clear;
    calc::equivalentStep(state, in, std::nullopt);
    const auto stability = state.weather.stabilityClass;
    const calc::DepthOutcome depth =
        calc::depthStep(state.quantities.Qe1, state.quantities.Qe2, 1, stability, 1);
    calc::DurationState duration;
    calc::durationStep(duration, {1.0f, 20.0f, 0.05f, in.substance}, std::nullopt);

    Chlorine out;
    out.zone.depth = depth.depth.depth;
    out.zone.sectorAngle = calc::possibleAreaStep(out.zone.depth, 1).angle;
    out.zone.actualArea = calc::actualAreaStep(stability, 1, out.zone.depth).area;
    out.zone.windSpeed = 1;
    out.zone.stability = *stability;
    out.zone.duration = duration.duration;
    out.zone.accident = calc::LatLon{55.75, 37.62};
    out.zone.windFrom = 270;
    calc::ForecastInput typed;
    typed.substance = chlorine;
    typed.amount = calc::Typed::number(10);
    typed.layer = calc::Typed::number(0.05f);
    typed.wind = calc::Typed::number(1);
    typed.temperature = calc::Typed::number(20);
    typed.hours = calc::Typed::number(1);
    typed.timeOfDay = calc::TimeOfDay::Night;
    typed.cloudiness = calc::Cloudiness::Clear;
    out.overTime = calc::zoneOverTime(duration.duration,
                                      [&](float hours) { return calc::forecastZoneAt(typed, hours); });
    return out;
}

// The coordinates `km` east of the accident along the geodesic, with seven decimals.
std::pair<QString, QString> eastOfTheAccident(double km) {
    double latitude = 0;
    double longitude = 0;
    GeographicLib::Geodesic::WGS84().Direct(55.75, 37.62, 90, km * 1000, latitude, longitude);
    return {QString::number(latitude, 'f', 7), QString::number(longitude, 'f', 7)};
}

class PlacesTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        separator = text::decimalSeparator();
        text::setDecimalSeparator(u',');
        panel = std::make_unique<PlacesTable>(dialogs);
        panel->resize(1300, 400);
        panel->show();
        table = panel->findChild<QTableWidget*>(QStringLiteral("PlacesTable"));
        add = panel->findChild<QPushButton*>(QStringLiteral("AddPlaceButton"));
        remove = panel->findChild<QPushButton*>(QStringLiteral("RemovePlaceButton"));
        import = panel->findChild<QPushButton*>(QStringLiteral("ImportPlacesButton"));
        note = panel->findChild<QLabel*>(QStringLiteral("PlacesNote"));
        ASSERT_TRUE(table && add && remove && import && note);
    }

    // Types `text` into a cell as the operator does: the editor opened, the old text replaced, Enter.
    void type(int row, int column, const QString& text) {
        table->setCurrentCell(row, column);
        table->editItem(table->item(row, column));
        QWidget* editor = table->indexWidget(table->model()->index(row, column));
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        // Character by character with its text, as a keyboard of any layout sends it.
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits the text on its next turn of the event loop.
        QCoreApplication::processEvents();
    }

    // Chooses the placement from the cell's list by the keyboard.
    void choosePlacement(int row, int index) {
        table->setCurrentCell(row, PlacesTable::PlacementColumn);
        table->editItem(table->item(row, PlacesTable::PlacementColumn));
        auto* box = qobject_cast<QComboBox*>(
            table->indexWidget(table->model()->index(row, PlacesTable::PlacementColumn)));
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, index == 1 ? Qt::Key_Down : Qt::Key_Up);
        QCoreApplication::processEvents();
    }

    void addPlace(const QString& name, std::pair<QString, QString> where, const QString& people) {
        QTest::mouseClick(add, Qt::LeftButton);
        const int row = table->rowCount() - 2;
        type(row, PlacesTable::NameColumn, name);
        type(row, PlacesTable::LatitudeColumn, where.first);
        type(row, PlacesTable::LongitudeColumn, where.second);
        type(row, PlacesTable::PeopleColumn, people);
    }

    void TearDown() override { text::setDecimalSeparator(separator); }

    QString text(int row, int column) const { return table->item(row, column)->text(); }
    QString fault(int row, int column) const {
        return table->item(row, column)->data(PlacesTable::faultRole).toString();
    }
    int totalRow() const { return table->rowCount() - 1; }

    QChar separator;
    RecordingDialogs dialogs;
    std::unique_ptr<PlacesTable> panel;
    QTableWidget* table = nullptr;
    QPushButton* add = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* import = nullptr;
    QLabel* note = nullptr;
};

} // namespace

TEST_F(PlacesTableTest, TheChlorineExample) {
    const Chlorine example = chlorineExample();
    panel->setZone(example.zone, 1);
    addPlace(QStringLiteral("Посёлок"), eastOfTheAccident(2), QStringLiteral("500"));
    addPlace(QStringLiteral("Школа"), eastOfTheAccident(4), QStringLiteral("1000"));
    choosePlacement(1, 1);
    type(1, PlacesTable::ProvisionColumn, QStringLiteral("50"));
    addPlace(QStringLiteral("Станция"), eastOfTheAccident(8), QStringLiteral("300"));

    ASSERT_EQ(table->rowCount(), 4);
    const QStringList where = {QStringLiteral("2 км, 90°"), QStringLiteral("4 км, 90°"),
                               QStringLiteral("8 км, 90°")};
    const QStringList possible = {QStringLiteral("да"), QStringLiteral("да"), QStringLiteral("нет")};
    const QStringList approach = {QStringLiteral("0 ч 24 мин"), QStringLiteral("0 ч 48 мин"),
                                  QStringLiteral("не дойдёт")};
    const QStringList duration = {QStringLiteral("1 ч 30 мин"), QStringLiteral("1 ч 30 мин"),
                                  QStringLiteral("—")};
    const QStringList losses = {QStringLiteral("500 чел."), QStringLiteral("270 чел."),
                                QStringLiteral("0 чел.")};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(text(row, PlacesTable::WhereColumn), where[row]) << row;
        EXPECT_EQ(text(row, PlacesTable::PossibleColumn), possible[row]) << row;
        EXPECT_EQ(text(row, PlacesTable::ApproachColumn), approach[row]) << row;
        EXPECT_EQ(text(row, PlacesTable::DurationColumn), duration[row]) << row;
        EXPECT_EQ(text(row, PlacesTable::LossesColumn), losses[row]) << row;
        for (int column = PlacesTable::NameColumn; column <= PlacesTable::ProvisionColumn; ++column)
            if (column != PlacesTable::PlacementColumn) {
                EXPECT_EQ(fault(row, column), QString()) << row << ", " << column;
            }
    }
    EXPECT_EQ(text(totalRow(), PlacesTable::NameColumn), QStringLiteral("Итого"));
    EXPECT_EQ(text(totalRow(), PlacesTable::PeopleColumn), QStringLiteral("1800"));
    EXPECT_EQ(text(totalRow(), PlacesTable::PossibleColumn), QStringLiteral("2 из 3"));
    EXPECT_EQ(text(totalRow(), PlacesTable::LossesColumn), QStringLiteral("770 чел."));
    EXPECT_EQ(panel->total().losses, 770);
    EXPECT_TRUE(note->text().contains(QStringLiteral("на введённое время после аварии: 1 ч")));
    EXPECT_TRUE(
        note->text().contains(QStringLiteral("заданное только расстоянием, считается лежащим на оси ветра")));
    EXPECT_TRUE(dialogs.boxes().empty());

    // The kept texts are what was typed; reopened, they give the same results.
    const std::vector<places::PlaceTexts> kept = panel->places();
    EXPECT_EQ(kept[1].placement, places::shelteredText);
    EXPECT_EQ(kept[1].provision, QStringLiteral("50"));
    PlacesTable reopened(dialogs);
    reopened.setZone(example.zone, 1);
    reopened.setPlaces(kept);
    EXPECT_EQ(reopened.places(), kept);
    EXPECT_EQ(reopened.total().losses, 770);
}

TEST_F(PlacesTableTest, ABadCellIsFramedWithItsReasonAndTheOthersStillCompute) {
    panel->setZone(chlorineExample().zone, 1);
    QSignalSpy changed(panel.get(), &PlacesTable::placesChanged);
    QTest::mouseClick(add, Qt::LeftButton);
    // A new place says what it lacks.
    EXPECT_EQ(fault(0, PlacesTable::NameColumn), QStringLiteral("Не указано название места"));
    EXPECT_EQ(fault(0, PlacesTable::DistanceColumn),
              QStringLiteral("Укажите расстояние до места или его широту и долготу"));
    EXPECT_EQ(text(0, PlacesTable::LossesColumn), QStringLiteral("—"));
    type(0, PlacesTable::NameColumn, QStringLiteral("Цех"));
    type(0, PlacesTable::DistanceColumn, QStringLiteral("1,5"));
    type(0, PlacesTable::PeopleColumn, QStringLiteral("40"));
    EXPECT_EQ(text(0, PlacesTable::LossesColumn), QStringLiteral("40 чел."));
    EXPECT_EQ(text(0, PlacesTable::WhereColumn), QStringLiteral("1,5 км"));

    addPlace(QStringLiteral("Хутор"), {QStringLiteral("91"), QStringLiteral("37.68")}, QStringLiteral("-3"));
    type(1, PlacesTable::ProvisionColumn, QStringLiteral("120"));
    const struct {
        int column;
        const char* reason;
    } faults[] = {
        {PlacesTable::NameColumn, ""},
        {PlacesTable::LatitudeColumn, "Широта должна быть от −90 до 90°"},
        {PlacesTable::LongitudeColumn, ""},
        {PlacesTable::PeopleColumn, "Число людей не может быть меньше нуля"},
        {PlacesTable::ProvisionColumn, "Обеспеченность противогазами должна быть от 0 до 100 %"},
    };
    for (const auto& f : faults) {
        EXPECT_EQ(fault(1, f.column), QString::fromUtf8(f.reason)) << f.column;
        EXPECT_EQ(table->item(1, f.column)->toolTip(), QString::fromUtf8(f.reason)) << f.column;
    }
    EXPECT_EQ(text(1, PlacesTable::PossibleColumn), QStringLiteral("—"));
    EXPECT_EQ(table->item(1, PlacesTable::PossibleColumn)->toolTip(),
              QStringLiteral("Исправьте поля, обведённые красным"));
    EXPECT_EQ(text(0, PlacesTable::LossesColumn), QStringLiteral("40 чел."));
    EXPECT_EQ(text(totalRow(), PlacesTable::LossesColumn), QStringLiteral("40 чел."));

    // Put right, the frames go and the place counts.
    type(1, PlacesTable::LatitudeColumn, QStringLiteral("55,75"));
    type(1, PlacesTable::PeopleColumn, QStringLiteral("3"));
    type(1, PlacesTable::ProvisionColumn, QStringLiteral("0"));
    EXPECT_EQ(fault(1, PlacesTable::LatitudeColumn), QString());
    EXPECT_EQ(text(1, PlacesTable::PossibleColumn), QStringLiteral("да"));
    EXPECT_EQ(text(totalRow(), PlacesTable::LossesColumn), QStringLiteral("43 чел."));
    EXPECT_GE(changed.count(), 10);
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(PlacesTableTest, WithoutAZoneOrAnAccidentPositionNothingIsAssessed) {
    panel->setPlaces({{QStringLiteral("А"),
                       QStringLiteral("2"),
                       {},
                       {},
                       QStringLiteral("5"),
                       places::openText,
                       QStringLiteral("0")},
                      {QStringLiteral("Б"),
                       {},
                       QStringLiteral("55.76"),
                       QStringLiteral("37.63"),
                       QStringLiteral("5"),
                       places::openText,
                       QStringLiteral("0")}});
    panel->setNoZone(QStringLiteral("введите скорость ветра"));
    EXPECT_EQ(text(0, PlacesTable::PossibleColumn), QStringLiteral("—"));
    EXPECT_EQ(table->item(0, PlacesTable::PossibleColumn)->toolTip(),
              QStringLiteral("Места не оценены: введите скорость ветра"));
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("Места не оценены: введите скорость ветра.")));

    calc::PlacesZone zone = chlorineExample().zone;
    zone.accident.reset();
    panel->setZone(zone, 1);
    EXPECT_EQ(text(0, PlacesTable::PossibleColumn), QStringLiteral("да"));
    EXPECT_EQ(text(1, PlacesTable::PossibleColumn), QStringLiteral("—"));
    EXPECT_EQ(table->item(1, PlacesTable::PossibleColumn)->toolTip(),
              QStringLiteral("Укажите широту и долготу места аварии"));
    EXPECT_EQ(text(totalRow(), PlacesTable::PossibleColumn), QStringLiteral("1 из 1"));
}

TEST_F(PlacesTableTest, RemovingTheSelectedPlace) {
    panel->setZone(chlorineExample().zone, 1);
    panel->setPlaces({{QStringLiteral("А"),
                       QStringLiteral("2"),
                       {},
                       {},
                       QStringLiteral("5"),
                       places::openText,
                       QStringLiteral("0")},
                      {QStringLiteral("Б"),
                       QStringLiteral("3"),
                       {},
                       {},
                       QStringLiteral("7"),
                       places::openText,
                       QStringLiteral("0")}});
    EXPECT_FALSE(remove->isEnabled());
    table->setCurrentCell(totalRow(), 0);
    EXPECT_FALSE(remove->isEnabled());
    table->setCurrentCell(0, 0);
    ASSERT_TRUE(remove->isEnabled());
    QTest::mouseClick(remove, Qt::LeftButton);
    ASSERT_EQ(panel->places().size(), 1u);
    EXPECT_EQ(panel->places()[0].name, QStringLiteral("Б"));
    EXPECT_EQ(text(totalRow(), PlacesTable::LossesColumn), QStringLiteral("7 чел."));
}

TEST_F(PlacesTableTest, ImportTakesAWholeFileOrNothing) {
    QTemporaryDir dir;
    const auto write = [&](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    };
    const QString bad = write("плохой.csv", "name;distance_km;people\nА;1;2\nБ;2;-4\n");
    const auto [latitude, longitude] = eastOfTheAccident(2);
    const QString good = write("места.geojson", QStringLiteral(R"({"type":"FeatureCollection","features":[
        {"type":"Feature","geometry":{"type":"Point","coordinates":[%1,%2]},
         "properties":{"name":"Посёлок","people":500}}]})")
                                                    .arg(longitude, latitude)
                                                    .toUtf8());
    panel->setZone(chlorineExample().zone, 1);
    panel->setPlaces({{QStringLiteral("Набрано"),
                       QStringLiteral("1"),
                       {},
                       {},
                       QStringLiteral("1"),
                       places::openText,
                       QStringLiteral("0")}});

    dialogs.answerOpen(bad);
    QTest::mouseClick(import, Qt::LeftButton);
    ASSERT_EQ(dialogs.boxes().size(), 2u);
    EXPECT_EQ(dialogs.boxes()[0].kind, RecordedBox::OpenDialog);
    EXPECT_EQ(dialogs.lastFilter, QStringLiteral("Места (*.csv *.geojson *.json)"));
    EXPECT_EQ(dialogs.errors(),
              QStringList{QStringLiteral("Места из файла «плохой.csv» не загружены:\n"
                                         "Строка 3: Число людей не может быть меньше нуля")});
    EXPECT_EQ(panel->places().size(), 1u);

    dialogs.clear();
    dialogs.answerOpen(std::nullopt);
    QTest::mouseClick(import, Qt::LeftButton);
    EXPECT_EQ(dialogs.errors(), QStringList());
    EXPECT_EQ(panel->places().size(), 1u);

    dialogs.clear();
    dialogs.answerOpen(dir.path());
    QTest::mouseClick(import, Qt::LeftButton);
    ASSERT_EQ(dialogs.errors().size(), 1);
    EXPECT_TRUE(dialogs.errors()[0].startsWith(QStringLiteral("Не удаётся открыть файл")))
        << dialogs.errors()[0].toStdString();

    dialogs.clear();
    dialogs.answerOpen(good);
    QSignalSpy changed(panel.get(), &PlacesTable::placesChanged);
    QTest::mouseClick(import, Qt::LeftButton);
    EXPECT_EQ(dialogs.errors(), QStringList());
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(panel->places().size(), 2u);
    EXPECT_EQ(panel->places()[0].name, QStringLiteral("Набрано"));
    EXPECT_EQ(panel->places()[1].name, QStringLiteral("Посёлок"));
    EXPECT_EQ(text(1, PlacesTable::WhereColumn), QStringLiteral("2 км, 90°"));
    EXPECT_EQ(text(1, PlacesTable::ApproachColumn), QStringLiteral("0 ч 24 мин"));
}

TEST(TimePlotTest, TheValuesUnderThePointer) {
    const QChar separator = text::decimalSeparator();
    text::setDecimalSeparator(u',');
    const Chlorine example = chlorineExample();
    timeplot::Series series{example.overTime, {{QStringLiteral("Школа"), 4, true}}};
    EXPECT_EQ(timeplot::readout(series, 1.0),
              QStringLiteral("1 ч 0 мин: глубина 5 км, фронт 5 км, площадь 2,03 км²"));
    EXPECT_EQ(timeplot::readout(series, 0.0),
              QStringLiteral("0 ч 0 мин: глубина 0 км, фронт 0 км, площадь 0 км²"));

    TimePlot plot;
    plot.resize(600, 300);
    plot.show();
    EXPECT_EQ(plot.readout(), QString());
    plot.setSeries(series);
    // The right edge is the end of the hazardous effect; beyond the plot the pointer holds to it.
    QTest::mouseMove(&plot, QPoint(599, 150));
    EXPECT_EQ(plot.readout(), timeplot::readout(series, example.overTime.back().hours));
    QTest::mouseMove(&plot, QPoint(1, 150));
    EXPECT_EQ(plot.readout(), timeplot::readout(series, 0));
    plot.setNoSeries(QStringLiteral("введите скорость ветра"));
    EXPECT_EQ(plot.readout(), QString());
    text::setDecimalSeparator(separator);
}
