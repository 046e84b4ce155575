// Tests of the facility road object: entries kept without a cap on their names, whatever their number, an
// entry taken back, and the stale results of the hub.
#include "facility/NewGlub.h"
#include "facility/NewGlub1.h"
#include "facility/vozm.h"
#include "forecast/report.h"
#include "platform/WindowLayout.h"
#include "roads/FacilityRoad.h"
#include "support/AppFixture.h"
#include "support/Expected.h"
#include "support/Find.h"

#include <QStringList>

namespace {

constexpr int chlorine = 30;
constexpr int ammonia = 2;
constexpr int fluorine = 27;

} // namespace

class ManyEntriesTest : public AppFixture, public ::testing::WithParamInterface<int> {};

// A facility of thousands of entries, made through the windows: the report's line of names lists every one,
// in order, and ends with the last name (no name is dropped and no separator dangles).
TEST_P(ManyEntriesTest, TheReportNamesEveryEntry) {
    const int entries = GetParam();
    type(ui::edit(app->Formi(), "Edit1"), QStringLiteral("20"));
    type(ui::edit(app->Formi(), "Edit2"), QStringLiteral("1"));
    type(ui::edit(app->Formi(), "Edit3"), QStringLiteral("1"));
    ui::listBox(app->Formi(), "ListBox1")->choose(0);
    type(ui::edit(app->Formi1(), "Edit1"), QStringLiteral("0.01"));
    type(ui::edit(app->Formi1(), "Edit2"), QStringLiteral("0.05"));
    platform::ListBox* substances = ui::listBox(app->Formi1(), "ListBox1");
    QAbstractButton* ok = ui::button(app->Formi1(), "Button1");
    QStringList names;
    for (int i = 0; i < entries; ++i) {
        const bool first = i % 2 == 0;
        substances->choose(first ? chlorine : ammonia);
        click(ok);
        names << (first ? QStringLiteral("Хлор ") : QStringLiteral("Аммиак под давл."));
    }
    ASSERT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    ASSERT_EQ(app->facilityRoad().entries().size(), static_cast<std::size_t>(entries));
    EXPECT_EQ(ui::listBox(app->Formi(), "ListBox2")->count(), entries);

    const QStringList report = report::lines(app->reportFields());
    ASSERT_EQ(report.size(), 5);
    EXPECT_EQ(report[1], QStringLiteral("разлившиеся вещества   ") + names.join(QStringLiteral(", ")));
}

INSTANTIATE_TEST_SUITE_P(Entries, ManyEntriesTest, ::testing::Values(1430, 10000));

class FacilityRoadTest : public AppFixture {
protected:
    QWidget& weather() { return app->Formi(); }
    QWidget& hub() { return app->Form01(); }
    QLineEdit* hubDepth() { return ui::edit(hub(), "Edit1"); }
    platform::Button* removeButton() { return ui::button(weather(), "RemoveButton"); }

    void setWeather(const char* temperature, const char* wind, const char* hours, int stability) {
        type(ui::edit(weather(), "Edit1"), QString::fromUtf8(temperature));
        type(ui::edit(weather(), "Edit2"), QString::fromUtf8(wind));
        type(ui::edit(weather(), "Edit3"), QString::fromUtf8(hours));
        ui::listBox(weather(), "ListBox1")->choose(stability);
    }
    void enter(int substance, const char* quantity, const char* layer) {
        QWidget& entry = app->Formi1();
        ui::listBox(entry, "ListBox1")->choose(substance);
        type(ui::edit(entry, "Edit1"), QString::fromUtf8(quantity));
        type(ui::edit(entry, "Edit2"), QString::fromUtf8(layer));
        click(ui::button(entry, "Button1"));
    }
    void remove(int index) {
        ui::listBox(weather(), "ListBox2")->choose(index);
        click(removeButton());
    }
    QString namesLine() {
        for (const QString& line : app->buildReport())
            if (line.startsWith(QStringLiteral("разлившиеся вещества")))
                return line;
        return QString();
    }
};

// Taken back, an entry leaves the total, the depth, the lists and the report's names as a facility entered
// without it has them: the remaining terms are added again in order.
TEST_F(FacilityRoadTest, RemovedEntryIsAsIfNeverEntered) {
    setWeather("20", "2", "4", 1);
    enter(chlorine, "10", "0.05");
    enter(ammonia, "50", "0.05");
    enter(fluorine, "3", "0.05");
    const float withAll = app->facilityRoad().total().total;
    remove(1);
    EXPECT_TRUE(dialogs.boxes().empty());
    const float total = app->facilityRoad().total().total;
    const QString depth = hubDepth()->text();
    const QString names = namesLine();
    const QStringList names2 = ui::listBox(weather(), "ListBox2")->lines();
    const QStringList amounts = ui::listBox(weather(), "ListBox3")->lines();
    // The calculation record lists the remaining entries with the totals after each.
    std::vector<float> loggedTotals;
    for (const FacilityRoad::EntryLog& entry : app->facilityRoad().log().entries)
        loggedTotals.push_back(entry.total);
    EXPECT_NE(total, withAll);
    EXPECT_FALSE(removeButton()->isEnabled());

    TearDown();
    SetUp();
    setWeather("20", "2", "4", 1);
    enter(chlorine, "10", "0.05");
    enter(fluorine, "3", "0.05");
    EXPECT_EQ(total, app->facilityRoad().total().total);
    EXPECT_EQ(depth, hubDepth()->text());
    EXPECT_EQ(names, namesLine());
    EXPECT_EQ(names, QStringLiteral("разлившиеся вещества   Хлор , Фтор  "));
    EXPECT_EQ(names2, ui::listBox(weather(), "ListBox2")->lines());
    EXPECT_EQ(amounts, (QStringList{QStringLiteral("10"), QStringLiteral("3")}));
    std::vector<float> expectedTotals;
    for (const FacilityRoad::EntryLog& entry : app->facilityRoad().log().entries)
        expectedTotals.push_back(entry.total);
    EXPECT_EQ(loggedTotals, expectedTotals);
}

TEST_F(FacilityRoadTest, RemovingTheLastEntryEmptiesTheDepth) {
    EXPECT_FALSE(removeButton()->isEnabled());
    EXPECT_EQ(removeButton()->text(), QStringLiteral("Удалить вещество"));
    setWeather("20", "2", "4", 1);
    enter(chlorine, "10", "0.05");
    ASSERT_FALSE(hubDepth()->text().isEmpty());
    EXPECT_FALSE(removeButton()->isEnabled());
    ui::listBox(weather(), "ListBox2")->choose(0);
    EXPECT_TRUE(removeButton()->isEnabled());
    click(removeButton());
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_TRUE(hubDepth()->text().isEmpty());
    EXPECT_FALSE(app->facilityRoad().total().hasEntries);
    EXPECT_EQ(app->facilityRoad().total().total, 0.0f);
    EXPECT_TRUE(ui::listBox(weather(), "ListBox2")->lines().isEmpty());
    EXPECT_TRUE(ui::listBox(weather(), "ListBox3")->lines().isEmpty());
    EXPECT_EQ(app->facilityRoad().names(), QString());
}

// The depth of the remaining total cannot be known in weather that cannot be used: it is emptied with the
// weather's message, and the entry is taken back all the same.
TEST_F(FacilityRoadTest, RemovalInUnusableWeatherEmptiesTheDepthWithItsMessage) {
    setWeather("20", "2", "4", 1);
    enter(chlorine, "10", "0.05");
    enter(ammonia, "50", "0.05");
    type(ui::edit(weather(), "Edit2"), QStringLiteral("-1"));
    remove(0);
    EXPECT_EQ(dialogs.errors(), QStringList{expected::negativeWind});
    EXPECT_TRUE(hubDepth()->text().isEmpty());
    EXPECT_EQ(app->facilityRoad().names(), QStringLiteral(" Аммиак под давл."));
}

TEST_F(FacilityRoadTest, HubResultsGoStaleWithTheWeatherTheyRead) {
    using Step = FacilityRoad::Step;
    setWeather("20", "2", "4", 1);
    enter(chlorine, "10", "0.05");
    click(ui::button(hub(), "Button5"));
    click(ui::button(hub(), "Button2"));
    ASSERT_TRUE(dialogs.boxes().empty());
    const FacilityRoad& road = app->facilityRoad();
    EXPECT_FALSE(road.isStale(Step::Depth) || road.isStale(Step::ActualArea) ||
                 road.isStale(Step::PossibleArea));

    // The actual area does not read the wind, but it read the depth that the wind changes.
    type(ui::edit(weather(), "Edit2"), QStringLiteral("3"));
    EXPECT_TRUE(road.isStale(Step::Depth));
    EXPECT_TRUE(road.isStale(Step::ActualArea));
    EXPECT_TRUE(road.isStale(Step::PossibleArea));
    EXPECT_TRUE(hubDepth()->font().italic());
    EXPECT_EQ(hubDepth()->toolTip(), platform::staleToolTip());

    // "Расчёт" makes the depth anew; the areas read a depth that has changed since.
    click(ui::button(weather(), "Button2"));
    EXPECT_FALSE(road.isStale(Step::Depth));
    EXPECT_FALSE(hubDepth()->font().italic());
    EXPECT_TRUE(road.isStale(Step::ActualArea));
    click(ui::button(hub(), "Button5"));
    click(ui::button(hub(), "Button2"));
    EXPECT_FALSE(road.isStale(Step::ActualArea) || road.isStale(Step::PossibleArea));
    EXPECT_FALSE(ui::edit(hub(), "Edit4")->font().italic());
}
