// Tests of the substance entry Formi1: the running total, the lists, the names text, refused entries.
#include "facility/NewGlub.h"
#include "facility/NewGlub1.h"
#include "facility/vozm.h"
#include "roads/FacilityRoad.h"
#include "support/AppFixture.h"
#include "support/Expected.h"

#include <QTest>

namespace {

constexpr int ammonia = 2;
constexpr int acetoneCyanohydrin = 5;
constexpr int fluorine = 27;
constexpr int chlorine = 30;

} // namespace

class EntryTest : public AppFixture {
protected:
    TFormi1& f() { return app->Formi1(); }
    TFormi& weather() { return app->Formi(); }
    TForm01& hub() { return app->Form01(); }

    void setWeather(const char* temperature, const char* wind, const char* hours, int stability) {
        type(ui::edit(weather(), "Edit1"), QString::fromUtf8(temperature));
        type(ui::edit(weather(), "Edit2"), QString::fromUtf8(wind));
        type(ui::edit(weather(), "Edit3"), QString::fromUtf8(hours));
        if (stability >= 0)
            ui::listBox(weather(), "ListBox1")->choose(stability);
        else
            unchoose(ui::listBox(weather(), "ListBox1"));
    }
    // The operator takes a choice back by clicking the chosen line with Ctrl held.
    static void unchoose(platform::ListBox* list) {
        const int chosen = list->itemIndex();
        if (chosen < 0)
            return;
        list->window()->show();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualItemRect(list->item(chosen)).center());
        ASSERT_EQ(list->itemIndex(), -1);
    }
    void enter(int substance, const char* quantity, const char* layer) {
        f().Show();
        if (substance >= 0)
            ui::listBox(f(), "ListBox1")->choose(substance);
        else
            unchoose(ui::listBox(f(), "ListBox1"));
        type(ui::edit(f(), "Edit1"), QString::fromUtf8(quantity));
        type(ui::edit(f(), "Edit2"), QString::fromUtf8(layer));
        click(ui::button(f(), "Button1"));
    }
};

TEST_F(EntryTest, OffersTheCatalogueWithoutAnotherSubstance) {
    EXPECT_EQ(f().windowTitle(), QStringLiteral("АХОВ"));
    const QStringList items = ui::listBox(f(), "ListBox1")->lines();
    ASSERT_EQ(items.size(), 36);
    EXPECT_EQ(items[0], QString());
    EXPECT_EQ(items[1], QStringLiteral("Акролеин"));
    EXPECT_EQ(items[30], QStringLiteral("Хлор"));
    EXPECT_EQ(items[35], QStringLiteral("Этилмеркаптан"));
    EXPECT_EQ(ui::listBox(f(), "ListBox1")->itemIndex(), -1);
    EXPECT_EQ(ui::label(f(), "Label1")->text(), QStringLiteral("Выберите АХОВ"));
    EXPECT_EQ(ui::label(f(), "Label2")->text(), QStringLiteral("Введите количество разливше-"));
    EXPECT_EQ(ui::label(f(), "Label3")->text(), QStringLiteral("гося при аварии вещества ,т"));
    EXPECT_EQ(ui::label(f(), "Label4")->text(), QStringLiteral("Введите толщину слоя АХОВ"));
    EXPECT_EQ(ui::label(f(), "Label5")->text(), QStringLiteral("вылившегося на поверхность  ,м"));
    EXPECT_EQ(ui::caption(ui::button(f(), "Button1")), QStringLiteral("Ok."));
    EXPECT_TRUE(ui::button(f(), "Button1")->font().bold());
}

TEST_F(EntryTest, EntriesBuildTheTotalTheListsAndTheNames) {
    setWeather("20", "1", "1", 0);
    enter(chlorine, "10", "0.05");
    EXPECT_EQ(app->facilityRoad().total().total, 6.67522478103638f);
    EXPECT_FALSE(f().isVisible());
    EXPECT_EQ(ui::edit(hub(), "Edit1")->text(), QStringLiteral("5")); // one hour at 5 km/h
    EXPECT_EQ(app->facilityRoad().names(), QStringLiteral(" Хлор "));

    enter(ammonia, " 50", "0.05");
    EXPECT_EQ(app->facilityRoad().total().total, 8.14365386962891f);
    EXPECT_EQ(ui::edit(hub(), "Edit1")->text(), QStringLiteral("5"));

    enter(fluorine, "1", "0.05");
    EXPECT_EQ(
        ui::listBox(weather(), "ListBox2")->lines(),
        (QStringList{QStringLiteral("Хлор "), QStringLiteral("Аммиак под давл."), QStringLiteral("Фтор  ")}));
    EXPECT_EQ(ui::listBox(weather(), "ListBox3")->lines(),
              (QStringList{QStringLiteral("10"), QStringLiteral(" 50"), QStringLiteral("1")})); // as typed
    EXPECT_EQ(app->facilityRoad().names(), QStringLiteral(" Хлор , Аммиак под давл., Фтор  "));
    // The window keeps the last entry for the next one.
    EXPECT_EQ(ui::listBox(f(), "ListBox1")->itemIndex(), fluorine);
    EXPECT_EQ(ui::edit(f(), "Edit1")->text(), QStringLiteral("1"));
    EXPECT_EQ(ui::edit(f(), "Edit2")->text(), QStringLiteral("0.05"));
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(EntryTest, HubShowsTheTabulatedDepthOfTheTotalWithinTheTravelledDistance) {
    // After four hours chlorine's evaporation time (1.498 h) limits K6; the front may be 20 km out.
    setWeather("20", "1", "4", 0);
    enter(chlorine, "10", "0.05");
    EXPECT_NEAR(app->facilityRoad().total().total, 9.2234453f, 1e-5f);
    EXPECT_EQ(ui::edit(hub(), "Edit1")->text(), QStringLiteral("18.1640777587891"));

    // At -30 °C acetone cyanohydrin does not evaporate: its entry adds nothing but is listed.
    // A refused "Расчёт" empties the hub's depth first, so the entry is seen to write it.
    type(ui::edit(weather(), "Edit2"), QStringLiteral("-1"));
    click(ui::button(weather(), "Button2"));
    ASSERT_EQ(ui::edit(hub(), "Edit1")->text(), QString());
    dialogs.clear();
    type(ui::edit(weather(), "Edit2"), QStringLiteral("1"));
    type(ui::edit(weather(), "Edit1"), QStringLiteral("-30"));
    enter(acetoneCyanohydrin, "100", "0.05");
    EXPECT_NEAR(app->facilityRoad().total().total, 9.2234453f, 1e-5f);
    EXPECT_EQ(ui::edit(hub(), "Edit1")->text(), QStringLiteral("18.1640777587891"));
    EXPECT_EQ(ui::listBox(weather(), "ListBox2")->lines().size(), 2);
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(EntryTest, AnotherEntryLeavesTheAreasAsTheyWere) {
    setWeather("20", "1", "4", 0);
    enter(chlorine, "10", "0.05");
    click(ui::button(hub(), "Button5"));
    click(ui::button(hub(), "Button2"));
    const QString actual = ui::edit(hub(), "Edit4")->text();
    const QString possible = ui::edit(hub(), "Edit2")->text();
    ASSERT_FALSE(actual.isEmpty());
    ASSERT_FALSE(possible.isEmpty());
    enter(ammonia, "50", "0.05");
    EXPECT_NE(ui::edit(hub(), "Edit1")->text(), QStringLiteral("18.1640777587891"));
    EXPECT_EQ(ui::edit(hub(), "Edit4")->text(), actual);
    EXPECT_EQ(ui::edit(hub(), "Edit2")->text(), possible);
}

TEST_F(EntryTest, DepthBeyondTheTableStillMakesTheEntry) {
    // A first entry puts 5 km into the hub, which the refused depth then empties.
    setWeather("20", "1", "1", 0);
    enter(chlorine, "10", "0.05");
    ASSERT_EQ(ui::edit(hub(), "Edit1")->text(), QStringLiteral("5"));
    type(ui::edit(weather(), "Edit3"), QStringLiteral("100"));
    enter(chlorine, "1500", "0.05"); // about 1380 t more; after 100 h the front could be 500 km out
    EXPECT_EQ(dialogs.errors(), QStringList{expected::beyondTable});
    EXPECT_EQ(ui::edit(hub(), "Edit1")->text(), QString());
    EXPECT_FALSE(ui::button(hub(), "Button2")->isEnabled());
    EXPECT_FALSE(f().isVisible());
    EXPECT_EQ(ui::listBox(weather(), "ListBox2")->lines(),
              (QStringList{QStringLiteral("Хлор "), QStringLiteral("Хлор ")}));
    const float total = app->facilityRoad().total().total;
    EXPECT_GT(total, 1000.0f);

    // One hour later the front is 5 km out, which the whole total reaches.
    dialogs.clear();
    type(ui::edit(weather(), "Edit3"), QStringLiteral("1"));
    enter(ammonia, "0", "0.05");
    EXPECT_EQ(app->facilityRoad().total().total, total);
    EXPECT_EQ(ui::edit(hub(), "Edit1")->text(), QStringLiteral("5"));
    EXPECT_TRUE(dialogs.boxes().empty());
}

// A refused entry adds nothing anywhere and leaves the window open; the next valid entry is the first, and
// the same refused entry after it leaves the hub's depth and the lists as that entry made them.
TEST_F(EntryTest, RefusedEntriesAddNothing) {
    struct Case {
        const char* name;
        const char* temperature;
        const char* wind;
        const char* hours;
        int stability;
        int substance;
        const char* quantity;
        const char* layer;
        QStringList messages;
    };
    const Case cases[] = {
        {"nothing selected", "20", "1", "1", 0, -1, "10", "0.05", {expected::noSubstance}},
        {"the empty line", "20", "1", "1", 0, 0, "10", "0.05", {expected::noSubstance}},
        {"no class", "20", "1", "1", -1, chlorine, "10", "0.05", {expected::noClass}},
        {"negative quantity", "20", "1", "1", 0, chlorine, "-10", "0.05", {expected::negativeQuantity}},
        {"negative layer", "20", "1", "1", 0, chlorine, "10", "-1", {expected::negativeLayer}},
        // The layer after unreadable letters is neither read nor tested.
        {"letters for the quantity", "20", "1", "1", 0, chlorine, "abc", "-1", {expected::badInput}},
        {"negative wind and time",
         "20",
         "-1",
         "-1",
         0,
         chlorine,
         "10",
         "0.05",
         {expected::negativeWind, expected::negativeTime}},
        // Reading stops at the empty temperature, before the wind is tested.
        {"empty temperature", "", "-1", "1", 0, chlorine, "10", "0.05", {expected::badInput}},
        {"everything missing",
         "20",
         "-1",
         "1",
         -1,
         -1,
         "10",
         "0.05",
         {expected::negativeWind, expected::noSubstance, expected::noClass}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        dialogs.clear();
        setWeather(c.temperature, c.wind, c.hours, c.stability);
        enter(c.substance, c.quantity, c.layer);
        EXPECT_EQ(dialogs.errors(), c.messages) << c.name;
        EXPECT_TRUE(f().isVisible()) << c.name;
        EXPECT_FALSE(app->facilityRoad().total().hasEntries) << c.name;
        EXPECT_EQ(app->facilityRoad().total().total, 0.0f) << c.name;
        EXPECT_EQ(ui::edit(hub(), "Edit1")->text(), QString()) << c.name;
        EXPECT_TRUE(ui::listBox(weather(), "ListBox2")->lines().isEmpty()) << c.name;
        EXPECT_TRUE(ui::listBox(weather(), "ListBox3")->lines().isEmpty()) << c.name;
        EXPECT_EQ(app->facilityRoad().names(), QString()) << c.name;

        dialogs.clear();
        setWeather("20", "1", "1", 0);
        enter(chlorine, "10", "0.05");
        EXPECT_TRUE(dialogs.boxes().empty()) << c.name;
        EXPECT_EQ(app->facilityRoad().total().total, 6.67522478103638f) << c.name;
        EXPECT_EQ(ui::edit(hub(), "Edit1")->text(), QStringLiteral("5")) << c.name;
        EXPECT_EQ(ui::listBox(weather(), "ListBox2")->lines(), QStringList{QStringLiteral("Хлор ")})
            << c.name;
        EXPECT_EQ(ui::listBox(weather(), "ListBox3")->lines(), QStringList{QStringLiteral("10")}) << c.name;
        EXPECT_EQ(app->facilityRoad().names(), QStringLiteral(" Хлор ")) << c.name;
        EXPECT_FALSE(f().isVisible()) << c.name;

        dialogs.clear();
        setWeather(c.temperature, c.wind, c.hours, c.stability);
        enter(c.substance, c.quantity, c.layer);
        EXPECT_EQ(dialogs.errors(), c.messages) << c.name;
        EXPECT_TRUE(f().isVisible()) << c.name;
        EXPECT_EQ(app->facilityRoad().total().total, 6.67522478103638f) << c.name;
        EXPECT_EQ(ui::edit(hub(), "Edit1")->text(), QStringLiteral("5")) << c.name;
        EXPECT_EQ(ui::listBox(weather(), "ListBox2")->lines(), QStringList{QStringLiteral("Хлор ")})
            << c.name;
        EXPECT_EQ(ui::listBox(weather(), "ListBox3")->lines(), QStringList{QStringLiteral("10")}) << c.name;
        EXPECT_EQ(app->facilityRoad().names(), QStringLiteral(" Хлор ")) << c.name;
    }
}
