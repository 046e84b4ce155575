// The batch mode against the windows: each row's results and messages are what the real windows show for
// the same inputs, typed into a freshly started program and every step of the road run in order.
#include "batch/batch.h"
#include "app/pr.h"
#include "facility/NewGlub.h"
#include "facility/NewGlub1.h"
#include "facility/vozm.h"
#include "shared/graf.h"
#include "shared/Potery.h"
#include "single/Kol_har.h"
#include "single/veshestvo.h"
#include "single/Vrpod.h"
#include "single/Zarn.h"
#include "support/AppFixture.h"

#include <tuple>
#include <vector>

// A result shown as the file shows it when a comparison fails.
namespace csv {
void PrintTo(const Field& field, std::ostream* out) {
    *out << '"' << field.shown().toStdString() << '"';
}
} // namespace csv

namespace {

struct Row {
    const char* name;
    std::vector<std::pair<const char*, const char*>> fields;
};

batch::Scenario scenario(const std::vector<std::pair<const char*, const char*>>& fields) {
    QStringList names{QStringLiteral("substance"),     QStringLiteral("amount_t"), QStringLiteral("wind_ms"),
                      QStringLiteral("temperature_c"), QStringLiteral("layer_m"),  QStringLiteral("hours")};
    for (const auto& field : fields)
        if (!names.contains(QString::fromUtf8(field.first)))
            names << QString::fromUtf8(field.first);
    QStringList record;
    for (int i = 0; i < names.size(); ++i)
        record << QString();
    for (const auto& field : fields)
        record[names.indexOf(QString::fromUtf8(field.first))] = QString::fromUtf8(field.second);
    return batch::readScenario(batch::Header(names), record);
}

} // namespace

class BatchAgainstWindows : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->run(false);
    }

    // A message box as the row's error column gives it: an escaped error without the full stop its box adds.
    QStringList shownMessages() {
        QStringList texts;
        for (const RecordedBox& box : dialogs.boxes()) {
            // The batch writes the field a box names under its text on the same line.
            texts << (box.detail.isEmpty() ? box.text : box.text + u' ' + box.detail);
        }
        dialogs.clear();
        return texts;
    }

    static void pressIfEnabled(QAbstractButton* button) {
        if (button->isEnabled() && button->window()->isVisible())
            click(button);
    }

    // The single road walked through the windows; the results as the hub shows them.
    std::array<QString, batch::ResultCount> throughWindows(const batch::Scenario& s, QStringList& messages) {
        std::array<QString, batch::ResultCount> r;
        TForm1& hub = app->Form1();
        TForm2& form2 = app->Form2();
        click(ui::button(app->Form0(), "Button1"));
        click(ui::button(hub, "Button2"));
        ui::listBox(form2, "ListBox1")->choose(s.substance);
        if (s.substance == 36) {
            const char* const fields[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7"};
            for (int i = 0; i < 7; ++i)
                type(ui::edit(app->Form21(), fields[i]), s.other[size_t(i)]);
        }
        type(ui::edit(form2, "Edit1"), s.amount);
        type(ui::edit(form2, "Edit2"), s.wind);
        type(ui::edit(form2, "Edit4"), s.temperature);
        type(ui::edit(form2, "Edit6"), s.layer);
        type(ui::edit(form2, "Edit7"), s.hours);
        // A text that is no item of a combo box is typed into it.
        if (s.timeOfDay >= 0)
            ui::comboBox(form2, "ComboBox1")->choose(s.timeOfDay);
        else
            ui::comboBox(form2, "ComboBox1")->type(s.timeOfDayText);
        if (s.cloud >= 0)
            ui::comboBox(form2, "ComboBox2")->choose(s.cloud);
        else
            ui::comboBox(form2, "ComboBox2")->type(s.cloudText);
        tick(ui::checkBox(form2, "CheckBox1"), s.snow);
        pressIfEnabled(ui::button(form2, "Button1"));
        const QString label = ui::label(form2, "Label17")->text();
        if (label != QStringLiteral("Степень вертикальной устойчивости"))
            r[batch::ClassResult] = label;
        for (const char* button : {"Button4", "Button6", "Button5"})
            pressIfEnabled(ui::button(hub, button));
        if (!s.distance.isEmpty() && ui::button(hub, "Button7")->isEnabled()) {
            click(ui::button(hub, "Button7"));
            type(ui::edit(app->Forma(), "Edit2"), s.distance);
            click(ui::button(app->Forma(), "Button1"));
        }
        pressIfEnabled(ui::button(hub, "Button3"));
        if (!s.provision.isEmpty()) {
            click(ui::button(hub, "Button8"));
            if (s.place >= 0)
                ui::listBox(app->Fo(), "ListBox1")->choose(s.place);
            type(ui::edit(app->Fo(), "Edit1"), s.provision);
            click(ui::button(app->Fo(), "Button1"));
        }
        r[batch::Qe1] = ui::edit(hub, "Edit1")->text();
        r[batch::Qe2] = ui::edit(hub, "Edit2")->text();
        r[batch::Depth] = ui::edit(hub, "Edit3")->text();
        r[batch::ActualArea] = ui::edit(hub, "Edit4")->text();
        r[batch::PossibleArea] = ui::edit(hub, "Edit8")->text();
        if (!r[batch::PossibleArea].isEmpty())
            r[batch::Angle] = ui::edit(app->Form31(), "Edit1")->text();
        r[batch::ApproachHours] = ui::edit(hub, "Edit5")->text();
        r[batch::ApproachMinutes] = ui::edit(hub, "Edit9")->text();
        r[batch::DurationHours] = ui::edit(hub, "Edit6")->text();
        r[batch::DurationMinutes] = ui::edit(hub, "Edit10")->text();
        r[batch::Losses] = ui::edit(hub, "Edit11")->text();
        messages = shownMessages();
        return r;
    }
};

namespace {

// Every single-road reference case and the refusals, each a row of the batch.
std::vector<Row> singleRoadRows() {
    const std::vector<std::pair<const char*, const char*>> night = {
        {"substance", "Хлор"}, {"amount_t", "10"}, {"wind_ms", "1"},        {"temperature_c", "20"},
        {"layer_m", "0.05"},   {"hours", "1"},     {"time_of_day", "ночь"}, {"cloud", "ясно"}};
    const auto with = [&](std::vector<std::pair<const char*, const char*>> changes) {
        auto fields = night;
        for (const auto& change : changes) {
            bool replaced = false;
            for (auto& field : fields)
                if (QString::fromUtf8(field.first) == QString::fromUtf8(change.first)) {
                    field.second = change.second;
                    replaced = true;
                }
            if (!replaced)
                fields.push_back(change);
        }
        return fields;
    };
    return {
        {"EveryStep", with({{"distance_km", "4"}, {"provision_pct", "12.3"}, {"place", "Открыто"}})},
        {"FourHours", with({{"hours", "4"}})},
        {"Day", with({{"time_of_day", "день"}})},
        {"EveningWithSnow", with({{"amount_t", "100"},
                                  {"wind_ms", "3"},
                                  {"temperature_c", "0"},
                                  {"hours", "2"},
                                  {"time_of_day", "вечер"},
                                  {"snow", "да"}})},
        {"AmmoniaColdest", with({{"substance", "Аммиак под давл."}, {"temperature_c", "-40"}})},
        {"OtherSubstance", with({{"substance", "Другое вещество"},
                                 {"cp", "2"},
                                 {"dt", "30"},
                                 {"dh", "600"},
                                 {"p", "100"},
                                 {"m", "64"},
                                 {"r", "0.5"},
                                 {"rho", "1.2"}})},
        {"Acrolein", with({{"substance", "Акролеин"}, {"temperature_c", "5"}})},
        {"BeyondTheZone", with({{"distance_km", "7.5"}})},
        {"NegativeWind", with({{"wind_ms", "-1"}, {"distance_km", "4"}})},
        {"WindNotANumber", with({{"wind_ms", "abc"}})},
        {"HoursNotANumber", with({{"hours", "час"}})},
        {"LayerMissing", with({{"layer_m", ""}})},
        {"LayerZero", with({{"layer_m", "0"}})},
        {"OtherSubstanceHeatOfEvaporationZero", with({{"substance", "Другое вещество"},
                                                      {"cp", "2"},
                                                      {"dt", "30"},
                                                      {"dh", "0"},
                                                      {"p", "100"},
                                                      {"m", "64"},
                                                      {"r", "0.5"},
                                                      {"rho", "1.2"}})},
        {"DistanceNotANumber", with({{"distance_km", "далеко"}})},
        {"TypedTimeOfDay", with({{"time_of_day", "полдень"}})},
        {"NegativeDistance", with({{"distance_km", "-2"}})},
        {"TooMuchProvisionNoPlace", with({{"provision_pct", "120"}})},
    };
}

} // namespace

// Every single-road reference case and the refusals: the row's texts equal the windows' texts.
TEST_F(BatchAgainstWindows, SingleRoadRowsShowWhatTheWindowsShow) {
    const std::vector<Row> rows = singleRoadRows();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const batch::Scenario s = scenario(row.fields);
        const batch::Outcome outcome = batch::runSingle(s);
        // A fresh program for each row, as the batch gives each row a fresh road.
        app.reset();
        dialogs.clear();
        SetUp();
        QStringList messages;
        const std::array<QString, batch::ResultCount> shown = throughWindows(s, messages);
        for (int c = 0; c < batch::Error; ++c)
            if (c != batch::Qe) {
                EXPECT_EQ(outcome.results[size_t(c)], shown[size_t(c)])
                    << batch::resultNames()[c].toStdString();
            }
        EXPECT_EQ(outcome.errors, messages);
    }
}

// A row placed on the map goes through a road, which the map reads its zones from; every other row through
// the road's steps alone. Both give the same columns and messages.
TEST(BatchOnMap, RowsOnTheMapGiveTheColumnsOfRowsWithout) {
    const QDateTime made(QDate(2026, 3, 1), QTime(12, 0));
    for (Row row : singleRoadRows()) {
        SCOPED_TRACE(row.name);
        row.fields.insert(row.fields.end(), {{"lat", "55.75"}, {"lon", "37.62"}, {"wind_from_deg", "90"}});
        const batch::Scenario s = scenario(row.fields);
        const batch::Outcome plain = batch::runSingle(s);
        const batch::Outcome mapped = batch::runSingle(s, made);
        EXPECT_EQ(mapped.results, plain.results);
        EXPECT_EQ(mapped.errors, plain.errors);
        if (QByteArray(row.name) == "EveryStep") {
            EXPECT_FALSE(mapped.map.isEmpty());
        }
        EXPECT_TRUE(plain.map.isEmpty());
    }
}

// A worker computes row after row into one outcome: each row's columns, messages and features are those
// of the row alone, whatever the row before it left, refused or computed, placed on the map or not.
TEST(BatchOnMap, AnOutcomeUsedAgainKeepsNothingOfTheRowBefore) {
    const QDateTime made(QDate(2026, 3, 1), QTime(12, 0));
    const std::vector<Row> rows = singleRoadRows();
    const auto placed = [](Row row) {
        row.fields.insert(row.fields.end(), {{"lat", "55.75"}, {"lon", "37.62"}, {"wind_from_deg", "90"}});
        return scenario(row.fields);
    };
    for (const Row& before : rows)
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(before.name) + " then " + row.name);
            const batch::Outcome alone = batch::runSingle(scenario(row.fields));
            batch::Outcome out;
            batch::runSingle(placed(before), out, made);
            batch::runSingle(scenario(row.fields), out);
            EXPECT_EQ(out.results, alone.results);
            EXPECT_EQ(out.errors, alone.errors);
            EXPECT_TRUE(out.map.isEmpty());
            batch::runSingle(scenario(before.fields), out);
            batch::runSingle(scenario(row.fields), out);
            EXPECT_EQ(out.results, alone.results);
            EXPECT_EQ(out.errors, alone.errors);
        }
}

// The refusals of the batch's own: what an operator could not type leaves the row with its reason.
TEST(BatchRefusals, TheErrorTexts) {
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> fields;
        QStringList errors;
    } cases[] = {
        {"NegativeWind",
         {{"substance", "Хлор"},
          {"amount_t", "10"},
          {"wind_ms", "-1"},
          {"temperature_c", "20"},
          {"layer_m", "0.05"},
          {"hours", "1"},
          {"time_of_day", "ночь"},
          {"cloud", "ясно"}},
         {QStringLiteral("Скорость ветра не может быть меньше нуля! Повторите ввод!")}},
        {"NotANumber",
         {{"substance", "Хлор"},
          {"amount_t", "десять"},
          {"wind_ms", "1"},
          {"temperature_c", "20"},
          {"layer_m", "0.05"},
          {"hours", "1"},
          {"time_of_day", "ночь"},
          {"cloud", "ясно"}},
         {QStringLiteral(
              "Неправильный ввод параметров, повторите ввод! Поле «Количество разлившегося вещества, "
              "т»: ожидается число, например 0.05"),
          QStringLiteral("Недопустимая операция с плавающей точкой.")}},
        {"LayerZero",
         {{"substance", "Хлор"},
          {"amount_t", "10"},
          {"wind_ms", "1"},
          {"temperature_c", "20"},
          {"layer_m", "0"},
          {"hours", "1"},
          {"time_of_day", "ночь"},
          {"cloud", "ясно"}},
         {QStringLiteral(
             "Деление на ноль. Поле «Толщина слоя АХОВ, м»: с этим значением расчёт невозможен")}},
        {"UnknownSubstance",
         {{"substance", "Хлорр"},
          {"amount_t", "10"},
          {"wind_ms", "1"},
          {"temperature_c", "20"},
          {"layer_m", "0.05"},
          {"hours", "1"},
          {"time_of_day", "ночь"},
          {"cloud", "ясно"}},
         {QStringLiteral("Нет такого вещества в списке: «Хлорр»; ближайшие: «Хлор»")}},
        {"OtherSubstanceWithAnEmptyProperty",
         {{"substance", "Другое вещество"},
          {"amount_t", "10"},
          {"wind_ms", "1"},
          {"temperature_c", "20"},
          {"layer_m", "0.05"},
          {"hours", "1"},
          {"time_of_day", "ночь"},
          {"cloud", "ясно"},
          {"cp", "2"},
          {"dt", "30"},
          {"dh", "600"},
          {"p", "100"},
          {"m", "64"},
          {"rho", "1.2"}},
         {QStringLiteral("Не введено отношение пороговой токсодозы хлора к пороговой токсодозе вводимого "
                         "вещества!")}},
        {"NoTimeOfDay",
         {{"substance", "Хлор"},
          {"amount_t", "10"},
          {"wind_ms", "1"},
          {"temperature_c", "20"},
          {"layer_m", "0.05"},
          {"hours", "1"},
          {"cloud", "ясно"}},
         {QStringLiteral("Не задано: time_of_day")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(batch::runSingle(scenario(c.fields)).errors, c.errors);
    }
    // A facility without a class: each entry is refused by the entry window.
    const batch::Scenario entry = scenario({{"facility", "A"},
                                            {"substance", "Хлор"},
                                            {"amount_t", "10"},
                                            {"wind_ms", "1"},
                                            {"temperature_c", "20"},
                                            {"layer_m", "0.05"},
                                            {"hours", "1"}});
    const batch::Outcome outcome = batch::runFacility({entry, entry}, {2, 3});
    EXPECT_EQ(outcome.errors,
              (QStringList{QStringLiteral("Не выбрана степень вертикальной устойчивости воздуха!"),
                           QStringLiteral("Не выбрана степень вертикальной устойчивости воздуха!")}));
    EXPECT_EQ(outcome.results[batch::Depth], QString());
}

// A facility of three substances: the batch's depth and areas are the facility hub's.
TEST_F(BatchAgainstWindows, FacilityOfThreeSubstances) {
    const batch::Scenario first = scenario({{"facility", "A"},
                                            {"substance", "Хлор"},
                                            {"amount_t", "10"},
                                            {"wind_ms", "1"},
                                            {"temperature_c", "20"},
                                            {"layer_m", "0.05"},
                                            {"hours", "4"},
                                            {"class", "Инверсия"}});
    const batch::Scenario second = scenario(
        {{"facility", "A"}, {"substance", "Аммиак под давл."}, {"amount_t", "50"}, {"layer_m", "0.05"}});
    const batch::Scenario third =
        scenario({{"facility", "A"}, {"substance", "27"}, {"amount_t", "0.5"}, {"layer_m", "0.05"}});
    const batch::Outcome outcome = batch::runFacility({first, second, third}, {2, 3, 4});
    EXPECT_EQ(outcome.errors, QStringList());

    TForm01& hub = app->Form01();
    TFormi& weather = app->Formi();
    click(ui::button(app->Form0(), "Button2"));
    click(ui::button(hub, "Button1"));
    type(ui::edit(weather, "Edit1"), QStringLiteral("20"));
    type(ui::edit(weather, "Edit2"), QStringLiteral("1"));
    type(ui::edit(weather, "Edit3"), QStringLiteral("4"));
    ui::listBox(weather, "ListBox1")->choose(0);
    for (const auto& [position, amount, layer] :
         {std::tuple{30, "10", "0.05"}, std::tuple{2, "50", "0.05"}, std::tuple{27, "0.5", "0.05"}}) {
        click(ui::button(weather, "Button1"));
        ui::listBox(app->Formi1(), "ListBox1")->choose(position);
        type(ui::edit(app->Formi1(), "Edit1"), QString::fromUtf8(amount));
        type(ui::edit(app->Formi1(), "Edit2"), QString::fromUtf8(layer));
        click(ui::button(app->Formi1(), "Button1"));
    }
    click(ui::button(hub, "Button5"));
    click(ui::button(hub, "Button2"));
    EXPECT_EQ(shownMessages(), outcome.errors);
    EXPECT_EQ(outcome.results[batch::Depth], ui::edit(hub, "Edit1")->text());
    EXPECT_FALSE(outcome.results[batch::Depth].shown().isEmpty());
    EXPECT_EQ(outcome.results[batch::ActualArea], ui::edit(hub, "Edit4")->text());
    EXPECT_EQ(outcome.results[batch::PossibleArea], ui::edit(hub, "Edit2")->text());
    EXPECT_EQ(outcome.results[batch::Angle], ui::edit(app->Form31(), "Edit1")->text());
}
