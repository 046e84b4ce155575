// Tests of the actual-area window Form7.
#include "single/Vrem_podh.h"
#include "platform/Dialogs.h"
#include "support/AppFixture.h"
#include "single/Zarn.h"
#include "support/Expected.h"

namespace {} // namespace

class ActualAreaTest : public AppFixture {
protected:
    TForm7& f() { return app->Form7(); }

    // Types the three inputs, then chooses the class, so that the calculation button is enabled.
    void enter(const char* wind, const char* hours, const char* depth, int position) {
        type(ui::edit(f(), "Edit1"), QString::fromUtf8(wind));
        type(ui::edit(f(), "Edit2"), QString::fromUtf8(hours));
        type(ui::edit(f(), "Edit3"), QString::fromUtf8(depth));
        ui::listBox(f(), "ListBox1")->choose(position);
    }
    void calculate(const char* wind, const char* hours, const char* depth, int position) {
        enter(wind, hours, depth, position);
        ASSERT_TRUE(ui::button(f(), "Button1")->isEnabled());
        click(ui::button(f(), "Button1"));
    }
    QString result() const { return ui::edit(app->Form7(), "Edit4")->text(); }
    QString hubResult() const { return ui::edit(app->Form1(), "Edit7")->text(); }
};

TEST_F(ActualAreaTest, StartsWithItsCaptionsAndTheButtonDisabled) {
    EXPECT_EQ(f().windowTitle(), QStringLiteral("Определение площади химического заражения"));
    EXPECT_EQ(ui::label(f(), "Label4")->text(), QStringLiteral("Скорость ветра"));
    EXPECT_EQ(ui::label(f(), "Label5")->text(), QStringLiteral("Время после выброса"));
    EXPECT_EQ(ui::label(f(), "Label6")->text(), QStringLiteral("Глубина зоны заражения"));
    EXPECT_EQ(ui::label(f(), "Label1")->text() + " " + ui::label(f(), "Label2")->text() + " " +
                  ui::label(f(), "Label3")->text(),
              QStringLiteral("Выбрать степень вертикальной устойчивости воздуха"));
    EXPECT_EQ(
        ui::label(f(), "Label7")->text() + " " + ui::label(f(), "Label8")->text() + " " +
            ui::label(f(), "Label9")->text(),
        QStringLiteral("Определение площади зоны фактического химического заражения независимо от вещества"));
    EXPECT_EQ(
        ui::listBox(f(), "ListBox1")->lines(),
        (QStringList{QStringLiteral("Инверсия"), QStringLiteral("Изотермия"), QStringLiteral("Конвекция")}));
    EXPECT_EQ(ui::listBox(f(), "ListBox1")->itemIndex(), -1);
    EXPECT_EQ(ui::caption(ui::button(f(), "Button1")), QStringLiteral("Расчет"));
    EXPECT_EQ(ui::caption(ui::button(f(), "Button2")), QStringLiteral("Закрыть"));
    EXPECT_FALSE(ui::button(f(), "Button1")->isEnabled());
    EXPECT_FALSE(ui::edit(f(), "Edit4")->isEnabled());
    for (auto* e : {ui::edit(f(), "Edit1"), ui::edit(f(), "Edit2"), ui::edit(f(), "Edit3")})
        EXPECT_TRUE(e->isEnabled());
    EXPECT_TRUE(ui::button(f(), "Button1")->font().bold());
    EXPECT_EQ(ui::label(f(), "Label8")->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(ui::edit(f(), "Edit4")->parentWidget(), ui::panel(f(), "Panel1"));
}

TEST_F(ActualAreaTest, AreaIntoTheWindowAndTheHub) {
    struct Case {
        const char* wind;
        const char* hours;
        const char* depth;
        int position;
        const char* area;
    };
    const Case cases[] = {
        {"3", "1", "2", 0, "0.324000000953674"},
        {"3", "4", "10", 1, "17.5494556427002"},
        {"3", "2", "3.5", 2, "3.30681538581848"},
        {"0", "2", "3.5", 2, "3.30681538581848"},  // the wind takes no part
        {"25", "2", "3.5", 2, "3.30681538581848"}, //
        {"3", "0", "10", 1, "0"},
        {"3", "4", "0", 1, "0"},
    };
    for (const Case& c : cases) {
        calculate(c.wind, c.hours, c.depth, c.position);
        EXPECT_EQ(result(), QString::fromUtf8(c.area)) << c.depth << " km, " << c.hours << " h";
        EXPECT_EQ(hubResult(), QString::fromUtf8(c.area)) << c.depth << " km, " << c.hours << " h";
    }
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_TRUE(ui::button(f(), "Button1")->isEnabled());
}

TEST_F(ActualAreaTest, FieldsFirstThenClassEnablesTheButton) {
    type(ui::edit(f(), "Edit1"), "3");
    type(ui::edit(f(), "Edit2"), "1");
    EXPECT_FALSE(ui::button(f(), "Button1")->isEnabled());
    ui::listBox(f(), "ListBox1")->choose(0);
    EXPECT_FALSE(ui::button(f(), "Button1")->isEnabled()); // the depth is still empty
    type(ui::edit(f(), "Edit3"), "2");
    EXPECT_FALSE(ui::button(f(), "Button1")->isEnabled()); // typing runs no rule
    ui::listBox(f(), "ListBox1")->choose(0);
    EXPECT_TRUE(ui::button(f(), "Button1")->isEnabled());
    // Emptying a field after that leaves the button as it is.
    type(ui::edit(f(), "Edit2"), "");
    EXPECT_TRUE(ui::button(f(), "Button1")->isEnabled());
    ui::listBox(f(), "ListBox1")->choose(1);
    EXPECT_FALSE(ui::button(f(), "Button1")->isEnabled());
}

TEST_F(ActualAreaTest, ClassFirstThenFieldsNeedsAnotherClickOnTheList) {
    ui::listBox(f(), "ListBox1")->choose(2);
    type(ui::edit(f(), "Edit1"), "3");
    type(ui::edit(f(), "Edit2"), "2");
    type(ui::edit(f(), "Edit3"), "3.5");
    EXPECT_FALSE(ui::button(f(), "Button1")->isEnabled());
    click(ui::button(f(), "Button1")); // a disabled button ignores the click
    EXPECT_EQ(result(), QString());
    ui::listBox(f(), "ListBox1")->choose(2);
    EXPECT_TRUE(ui::button(f(), "Button1")->isEnabled());
    click(ui::button(f(), "Button1"));
    EXPECT_EQ(result(), QStringLiteral("3.30681538581848"));
}

TEST_F(ActualAreaTest, NegativeInputsAreEachReportedAndEmptyBothResults) {
    struct Case {
        const char* wind;
        const char* hours;
        const char* depth;
        QStringList messages;
    };
    const Case cases[] = {
        {"-1", "4", "10", {expected::negativeWind}},
        {"3", "-4", "10", {expected::negativeTimeAfterRelease}},
        {"3", "4", "-10", {expected::negativeCloudDepth}},
        {"-1",
         "-4",
         "-10",
         {expected::negativeWind, expected::negativeTimeAfterRelease, expected::negativeCloudDepth}},
    };
    for (const Case& c : cases) {
        calculate("3", "4", "10", 1);
        ASSERT_EQ(hubResult(), QStringLiteral("17.5494556427002"));
        dialogs.clear();
        type(ui::edit(f(), "Edit1"), QString::fromUtf8(c.wind));
        type(ui::edit(f(), "Edit2"), QString::fromUtf8(c.hours));
        type(ui::edit(f(), "Edit3"), QString::fromUtf8(c.depth));
        click(ui::button(f(), "Button1"));
        EXPECT_EQ(dialogs.errors(), c.messages) << c.wind << " " << c.hours << " " << c.depth;
        EXPECT_EQ(dialogs.boxes().size(), std::size_t(c.messages.size()));
        EXPECT_EQ(result(), QString());
        EXPECT_EQ(hubResult(), QString());
    }
    // The mark belongs to one calculation.
    dialogs.clear();
    calculate("3", "4", "10", 1);
    EXPECT_EQ(result(), QStringLiteral("17.5494556427002"));
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(ActualAreaTest, TextThatIsNotANumberStopsTheReading) {
    const struct {
        const char* wind;
        const char* hours;
        const char* depth;
    } cases[] = {
        {"abc", "-4", "-10"}, // nothing after the wind is read or checked
        {"-1", "4 ч", "-10"}, // the wind was read but is not checked
        {"3", "4", "1,5"},    // the decimal separator is "."
    };
    for (const auto& c : cases) {
        calculate("3", "4", "10", 1);
        dialogs.clear();
        type(ui::edit(f(), "Edit1"), QString::fromUtf8(c.wind));
        type(ui::edit(f(), "Edit2"), QString::fromUtf8(c.hours));
        type(ui::edit(f(), "Edit3"), QString::fromUtf8(c.depth));
        click(ui::button(f(), "Button1"));
        EXPECT_EQ(dialogs.errors(), QStringList{expected::badInput})
            << c.wind << " " << c.hours << " " << c.depth;
        EXPECT_EQ(result(), QString());
        EXPECT_EQ(hubResult(), QString());
    }
    // A field emptied after the button was enabled cannot be read either.
    calculate("3", "4", "10", 1);
    dialogs.clear();
    type(ui::edit(f(), "Edit3"), "");
    click(ui::button(f(), "Button1"));
    EXPECT_EQ(dialogs.errors(), QStringList{expected::badInput});
    EXPECT_EQ(hubResult(), QString());
}

TEST_F(ActualAreaTest, ClosingKeepsEverything) {
    f().Show();
    calculate("3", "1", "2", 0);
    click(ui::button(f(), "Button2"));
    EXPECT_FALSE(f().isVisible());
    click(ui::button(app->Form1(), "Button10"));
    EXPECT_TRUE(f().isVisible());
    EXPECT_EQ(ui::edit(f(), "Edit3")->text(), QStringLiteral("2"));
    EXPECT_EQ(ui::listBox(f(), "ListBox1")->itemIndex(), 0);
    EXPECT_TRUE(ui::button(f(), "Button1")->isEnabled());
    EXPECT_EQ(result(), QStringLiteral("0.324000000953674"));
}

TEST_F(ActualAreaTest, AnAreaBeyondTheFloatRangeIsAFaultNotAResult) {
    calculate("3", "4", "1e30", 2);
    EXPECT_EQ(dialogs.escapedErrors(), QStringList{expected::overflow});
    EXPECT_EQ(result(), QString());
}
