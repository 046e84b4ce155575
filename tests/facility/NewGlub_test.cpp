// Tests of the destruction window Formi: its controls, the check of the weather, the hub's depth.
#include "facility/NewGlub.h"
#include "facility/NewGlub1.h"
#include "facility/vozm.h"
#include "roads/FacilityRoad.h"
#include "support/AppFixture.h"
#include "support/Expected.h"

class DestructionTest : public AppFixture {
protected:
    TFormi& f() { return app->Formi(); }
    TFormi1& entry() { return app->Formi1(); }
    QLineEdit* hubDepth() { return ui::edit(app->Form01(), "Edit1"); }

    void weather(const char* temperature, const char* wind, const char* hours) {
        type(ui::edit(f(), "Edit1"), QString::fromUtf8(temperature));
        type(ui::edit(f(), "Edit2"), QString::fromUtf8(wind));
        type(ui::edit(f(), "Edit3"), QString::fromUtf8(hours));
    }
    void enter(int substance, const char* quantity, const char* layer) {
        ui::listBox(entry(), "ListBox1")->choose(substance);
        type(ui::edit(entry(), "Edit1"), QString::fromUtf8(quantity));
        type(ui::edit(entry(), "Edit2"), QString::fromUtf8(layer));
        click(ui::button(entry(), "Button1"));
    }
};

TEST_F(DestructionTest, HasItsControlsAndTexts) {
    EXPECT_EQ(f().windowTitle(), QStringLiteral("Глубина зоны заражения при разрушении ХОО"));
    const struct {
        QLabel* label;
        const char* text;
    } labels[] = {
        {ui::label(f(), "Label1"), "Введите температуру"},
        {ui::label(f(), "Label2"), "Введите скорость ветра ,м/с"},
        {ui::label(f(), "Label3"), "Введите время после"},
        {ui::label(f(), "Label4"), "начала аварии  ,ч"},
        {ui::label(f(), "Label5"), "Выбрать степень"},
        {ui::label(f(), "Label6"), "вертикальной устойчивости"},
        {ui::label(f(), "Label7"), "воздуха"},
        {ui::label(f(), "Label8"), "Введенные АХОВ"},
        {ui::label(f(), "Label9"), "тонн"},
    };
    for (const auto& l : labels)
        EXPECT_EQ(l.label->text(), QString::fromUtf8(l.text)) << l.label->objectName().toStdString();
    EXPECT_EQ(
        ui::listBox(f(), "ListBox1")->lines(),
        (QStringList{QStringLiteral("Инверсия"), QStringLiteral("Изотермия"), QStringLiteral("Конвекция")}));
    EXPECT_EQ(ui::listBox(f(), "ListBox1")->itemIndex(), -1);
    EXPECT_TRUE(ui::listBox(f(), "ListBox2")->lines().isEmpty());
    EXPECT_TRUE(ui::listBox(f(), "ListBox3")->lines().isEmpty());
    EXPECT_EQ(ui::caption(ui::button(f(), "Button1")), QStringLiteral("Ввод следующего  АХОВ"));
    EXPECT_EQ(ui::caption(ui::button(f(), "Button2")), QStringLiteral("Расчёт"));
    EXPECT_TRUE(ui::button(f(), "Button2")->font().bold());
    f().Show();
    EXPECT_EQ(app->facilityRoad().names(), QString());
    click(ui::button(f(), "Button1"));
    EXPECT_TRUE(entry().isVisible());
}

TEST_F(DestructionTest, CalculationChecksTheWeatherAndCloses) {
    const struct {
        const char* name;
        const char* temperature;
        const char* wind;
        const char* hours;
        QStringList messages;
    } cases[] = {
        {"no wind, no time", "20", "0", "0", {}},
        {"negative wind", "20", "-1", "4", {expected::negativeWind}},
        {"both negative, wind first", "20", "-1", "-1", {expected::negativeWind, expected::negativeTime}},
        // The time after an unreadable temperature is neither read nor tested.
        {"empty temperature", "", "1", "-1", {expected::badInput}},
        {"letters in the time", "20", "1", "abc", {expected::badInput}},
    };
    for (const auto& c : cases) {
        // An entry of 10 t of chlorine at one hour, 1 m/s, inversion: 5 km in the hub.
        TearDown();
        SetUp();
        weather("20", "1", "1");
        ui::listBox(f(), "ListBox1")->choose(0);
        enter(30, "10", "0.05");
        ASSERT_EQ(hubDepth()->text(), QStringLiteral("5"));
        dialogs.clear();
        click(ui::button(app->Form01(), "Button1"));
        weather(c.temperature, c.wind, c.hours);
        click(ui::button(f(), "Button2"));
        EXPECT_EQ(dialogs.errors(), c.messages) << c.name;
        // No time after the accident: the front has not moved.
        EXPECT_EQ(hubDepth()->text(), c.messages.isEmpty() ? QStringLiteral("0") : QString()) << c.name;
        EXPECT_FALSE(f().isVisible()) << c.name;
    }
}

TEST_F(DestructionTest, CorrectedWeatherWithoutEntriesLeavesTheHubEmpty) {
    weather("20", "-1", "4");
    ui::listBox(f(), "ListBox1")->choose(0);
    click(ui::button(f(), "Button2"));
    EXPECT_EQ(hubDepth()->text(), QString());
    dialogs.clear();
    type(ui::edit(f(), "Edit2"), QStringLiteral("1"));
    click(ui::button(f(), "Button2"));
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(hubDepth()->text(), QString());
}

TEST_F(DestructionTest, WeatherAndListsAreKeptBetweenShowings) {
    f().Show();
    weather("20", "1", "1");
    ui::listBox(f(), "ListBox1")->choose(2);
    enter(30, "10", "0.05");
    click(ui::button(f(), "Button2"));
    EXPECT_FALSE(f().isVisible());
    click(ui::button(app->Form01(), "Button1"));
    EXPECT_TRUE(f().isVisible());
    EXPECT_EQ(ui::edit(f(), "Edit1")->text(), QStringLiteral("20"));
    EXPECT_EQ(ui::edit(f(), "Edit2")->text(), QStringLiteral("1"));
    EXPECT_EQ(ui::edit(f(), "Edit3")->text(), QStringLiteral("1"));
    EXPECT_EQ(ui::listBox(f(), "ListBox1")->itemIndex(), 2);
    EXPECT_EQ(ui::listBox(f(), "ListBox2")->lines(), QStringList{QStringLiteral("Хлор ")});
    EXPECT_EQ(ui::listBox(f(), "ListBox3")->lines(), QStringList{QStringLiteral("10")});
    EXPECT_EQ(app->facilityRoad().names(), QStringLiteral(" Хлор "));
}

// The hub's depth is made from the running total with the weather standing when "Расчёт" is pressed.
TEST_F(DestructionTest, CalculationMakesTheDepthAnewFromTheTotal) {
    weather("20", "1", "1");
    ui::listBox(f(), "ListBox1")->choose(0);
    enter(30, "10", "0.05");
    EXPECT_EQ(hubDepth()->text(), QStringLiteral("5")); // one hour at 5 km/h

    // Four hours later the front could be 20 km out; the table's depth of the same total is shorter.
    type(ui::edit(f(), "Edit3"), QStringLiteral("4"));
    click(ui::button(f(), "Button2"));
    EXPECT_EQ(hubDepth()->text(), QStringLiteral("14.7647495269775"));
    EXPECT_EQ(app->facilityRoad().total().total, 6.67522478103638f); // "Расчёт" adds nothing to the total

    // Convection at wind index 1 moves the front at 7 km/h.
    type(ui::edit(f(), "Edit3"), QStringLiteral("1"));
    ui::listBox(f(), "ListBox1")->choose(2);
    click(ui::button(f(), "Button2"));
    EXPECT_EQ(hubDepth()->text(), QStringLiteral("7"));
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(DestructionTest, CalculationRefusedBeyondTheTableEmptiesTheDepth) {
    weather("20", "1", "1");
    ui::listBox(f(), "ListBox1")->choose(0);
    enter(30, "2000", "0.05"); // a total of about 1335 t, capped at 5 km after one hour
    EXPECT_EQ(hubDepth()->text(), QStringLiteral("5"));

    type(ui::edit(f(), "Edit3"), QStringLiteral("100"));
    click(ui::button(f(), "Button2"));
    EXPECT_EQ(dialogs.errors(), QStringList{expected::beyondTable});
    EXPECT_EQ(hubDepth()->text(), QString());
    EXPECT_FALSE(f().isVisible());
}
