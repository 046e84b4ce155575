// Tests of the approach-time window Forma.
#include "single/Vrpod.h"
#include "single/Kol_har.h"
#include "support/SingleRoadFixture.h"
#include "single/Zarn.h"
#include "support/Expected.h"

namespace {} // namespace

class ApproachTest : public SingleRoadFixture {
protected:
    TForma& f() { return app->Forma(); }

    // A depth of 40 km in the hub, then the class and the wind of the equivalent-quantity window. The depth
    // is the distance travelled in 8 h at 5 km/h (inversion, 1 m/s) by a cloud of 1500 t, deeper than that.
    void weather(const char* wind, const char* stability) {
        if (ui::edit(app->Form1(), "Edit3")->text() != QStringLiteral("40")) {
            enterDepthInputs("1500", "0", "1", "Инверсия", "8");
            click(ui::button(app->Form1(), "Button4"));
            ASSERT_EQ(ui::edit(app->Form1(), "Edit3")->text(), QStringLiteral("40"));
        }
        decideClass(stability);
        type(ui::edit(app->Form2(), "Edit2"), QString::fromUtf8(wind));
    }
    // Opens the window from the hub, types the distance and runs the calculation.
    void calculate(const char* distance) {
        click(ui::button(app->Form1(), "Button7"));
        ASSERT_TRUE(f().isVisible());
        type(ui::edit(f(), "Edit2"), QString::fromUtf8(distance));
        click(ui::button(f(), "Button1"));
    }
    QString hours() const { return ui::edit(app->Form1(), "Edit5")->text(); }
    QString minutes() const { return ui::edit(app->Form1(), "Edit9")->text(); }
};

TEST_F(ApproachTest, ControlsHaveTheirCaptions) {
    EXPECT_EQ(f().windowTitle(), QStringLiteral("Определение времени подхода"));
    EXPECT_EQ(ui::label(f(), "Label5")->text(), QStringLiteral("Расстояние до источника, км"));
    EXPECT_TRUE(ui::label(f(), "Label5")->font().bold());
    EXPECT_EQ(ui::label(f(), "Label5")->font().pixelSize(), 16);
    EXPECT_EQ(ui::caption(ui::button(f(), "Button1")), QStringLiteral("Рассчёт"));
    EXPECT_TRUE(ui::button(f(), "Button1")->font().bold());
    EXPECT_EQ(ui::button(f(), "Button1")->palette().color(QPalette::ButtonText), QColor(Qt::red));
    EXPECT_TRUE(ui::edit(f(), "Edit2")->isEnabled());
    EXPECT_EQ(ui::edit(f(), "Edit2")->text(), QString());
}

TEST_F(ApproachTest, TimeIntoTheHub) {
    struct Case {
        const char* distance;
        const char* stability;
        const char* wind;
        const char* hours;
        const char* minutes;
    };
    const Case cases[] = {
        {"10", "Изотермия", "3.7", "0", "33"},
        {"40", "Инверсия", "7", "1", "54"}, // 21 km/h: the index is capped at 4
        {"3", "Изотермия", "2", "0", "15"},
        {"0.1", "Изотермия", "3.7", "", "<1"},
        {"0", "Конвекция", "1", "", "<1"},
        {"0", "Инверсия", "12", "", "<1"},
        {"50", "Изотермия", "3.7", "Не", "дойдёт"},
        {"50", "Конвекция", "0.5", "Не", "дойдёт"},
        {"40.01", "Инверсия", "7", "Не", "дойдёт"},
        {"40", "Изотермия", "3.7", "2", "13"},        // at the depth the time is computed
        {"6", "Изотермия", "1", "1", "0"},            // exactly one hour at 6 km/h
        {"0.0998333", "Изотермия", "1.99", "", "<1"}, // 59.9 s
        {"0.1008333", "Изотермия", "0.5", "0", "1"},  // 60.5 s
        {"22", "Изотермия", "20", "0", "15"},         // 88 km/h: index 15
        {"14", "Конвекция", "7", "0", "30"},          // 28 km/h: index 4
        {"1.75", "Инверсия", "1", "0", "20"},         // 0.35 h stored is just below 21 minutes
    };
    for (const Case& c : cases) {
        weather(c.wind, c.stability);
        calculate(c.distance);
        EXPECT_EQ(hours(), QString::fromUtf8(c.hours))
            << c.distance << " km, " << c.stability << " " << c.wind;
        EXPECT_EQ(minutes(), QString::fromUtf8(c.minutes))
            << c.distance << " km, " << c.stability << " " << c.wind;
        EXPECT_FALSE(f().isVisible());
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(ApproachTest, TheHubButtonOpensTheWindowWithTheDistanceKept) {
    weather("3.7", "Изотермия");
    calculate("10");
    click(ui::button(app->Form1(), "Button7"));
    EXPECT_TRUE(f().isVisible());
    EXPECT_EQ(ui::edit(f(), "Edit2")->text(), QStringLiteral("10"));
}

TEST_F(ApproachTest, NegativeValuesGiveErrorAndTheMinutesOfTheReplacement) {
    struct Case {
        const char* distance;
        const char* wind;
        QStringList messages;
        const char* minutes;
    };
    const Case cases[] = {
        {"-5",
         "-2",
         {expected::negativeWind, expected::negativeDistance},
         "10"},                                           // 1 km at wind 1 m/s (6 km/h)
        {"-5", "3.7", {expected::negativeDistance}, "3"}, // 1 km at 18 km/h
        {"10",
         "-1",
         {expected::negativeWind},
         "39"}, // 10 km at 6 km/h: 1.6666666 h stored is just below 1 h 40
        {"0", "-1", {expected::negativeWind}, "0"}, // no "<1" after an input error
    };
    for (const Case& c : cases) {
        dialogs.clear();
        weather(c.wind, "Изотермия");
        calculate(c.distance);
        EXPECT_EQ(dialogs.errors(), c.messages) << c.distance << " km, " << c.wind << " m/s";
        EXPECT_EQ(hours(), QStringLiteral("Error"));
        EXPECT_EQ(minutes(), QString::fromUtf8(c.minutes)) << c.distance << " km, " << c.wind << " m/s";
        EXPECT_FALSE(f().isVisible());
    }
    // A correct entry after a faulty one gives a time again.
    dialogs.clear();
    weather("3.7", "Изотермия");
    calculate("10");
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(hours(), QStringLiteral("0"));
    EXPECT_EQ(minutes(), QStringLiteral("33"));
}

TEST_F(ApproachTest, OutOfReachStandsOverAnInputError) {
    weather("-1", "Изотермия");
    calculate("50");
    EXPECT_EQ(dialogs.errors(), QStringList{expected::negativeWind});
    EXPECT_EQ(hours(), QStringLiteral("Не"));
    EXPECT_EQ(minutes(), QStringLiteral("дойдёт"));
    // The mark was used up: the next object within the zone gets its time.
    dialogs.clear();
    weather("3.7", "Изотермия");
    calculate("10");
    EXPECT_EQ(hours(), QStringLiteral("0"));
    EXPECT_EQ(minutes(), QStringLiteral("33"));
}

TEST_F(ApproachTest, TextThatIsNotANumberGivesErrorAndNoMinutes) {
    struct Case {
        const char* wind;
        const char* distance;
    };
    const Case cases[] = {
        {"3.7", "abc"},
        {"3.7", ""},
        {"сильный", "-5"}, // nothing after the wind is read
        {"-1", "1e50"},
    };
    for (const Case& c : cases) {
        weather("3.7", "Изотермия");
        calculate("10");
        ASSERT_EQ(minutes(), QStringLiteral("33"));
        dialogs.clear();
        weather(c.wind, "Изотермия");
        calculate(c.distance);
        EXPECT_EQ(dialogs.errors(), QStringList{expected::badInput}) << c.wind << " " << c.distance;
        EXPECT_EQ(hours(), QStringLiteral("Error"));
        EXPECT_EQ(minutes(), QString());
        EXPECT_FALSE(f().isVisible());
    }
}

// No class is decided before the first equivalent-quantity calculation, and without it there is no depth
// either: both faults are reported, in order, wherever the object lies.
// No class cannot stand once the approach opens: its button opens with a depth, which needs a class. Until
// then the operator cannot reach the window; the step's refusal without a class is tested in calc.
TEST_F(ApproachTest, UnknownClassIsAnInputError) {
    EXPECT_FALSE(ui::button(app->Form1(), "Button7")->isEnabled());
    click(ui::button(app->Form1(), "Button7"));
    EXPECT_FALSE(f().isVisible());
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(hours(), QString());
    EXPECT_EQ(minutes(), QString());
}
