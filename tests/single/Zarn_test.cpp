// Tests of the single-substance hub Form1.
#include "shared/Potery.h"
#include "single/Vrem_podh.h"
#include "calc/catalogue.h"
#include "single/Kol_har.h"
#include "single/veshestvo.h"
#include "support/SingleRoadFixture.h"
#include "single/Zarn.h"
#include "shared/graf.h"
#include "support/Expected.h"

#include <string_view>
#include <vector>

namespace {

constexpr int acrolein = 1;
constexpr int acetoneCyanohydrin = 5;
constexpr int chlorine = 30;

} // namespace

class HubTest : public SingleRoadFixture {
protected:
    TForm1& f() { return app->Form1(); }

    // The inputs of the duration in Form2. Button3 opens with the first calculation of the equivalent
    // quantities, so a chlorine spill is calculated first; position -1 leaves the list as it is.
    void enterDurationInputs(int position, const char* wind, const char* temperature, const char* layer) {
        if (!ui::button(f(), "Button3")->isEnabled()) {
            ui::listBox(form2(), "ListBox1")->choose(chlorine);
            type(ui::edit(form2(), "Edit1"), QStringLiteral("10"));
            type(ui::edit(form2(), "Edit2"), QStringLiteral("1"));
            type(ui::edit(form2(), "Edit4"), QStringLiteral("20"));
            type(ui::edit(form2(), "Edit6"), QStringLiteral("0.05"));
            type(ui::edit(form2(), "Edit7"), QStringLiteral("1"));
            ui::comboBox(form2(), "ComboBox1")->choose(1);
            ui::comboBox(form2(), "ComboBox2")->choose(1);
            dialogs.clear();
            click(ui::button(form2(), "Button1"));
            ASSERT_TRUE(dialogs.boxes().empty());
            ASSERT_TRUE(ui::button(f(), "Button3")->isEnabled());
        }
        if (position >= 0)
            ui::listBox(form2(), "ListBox1")->choose(position);
        type(ui::edit(form2(), "Edit2"), text(wind));
        type(ui::edit(form2(), "Edit4"), text(temperature));
        type(ui::edit(form2(), "Edit6"), text(layer));
    }
};

TEST_F(HubTest, StartsWithOnlyTheAlwaysEnabledButtons) {
    for (auto* b : {ui::button(f(), "Button2"), ui::button(f(), "Button8"), ui::button(f(), "Button10"),
                    ui::button(f(), "Button1")})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    for (auto* b : {ui::button(f(), "Button4"), ui::button(f(), "Button6"), ui::button(f(), "Button5"),
                    ui::button(f(), "Button7"), ui::button(f(), "Button3")})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (auto* e :
         {ui::edit(f(), "Edit1"), ui::edit(f(), "Edit2"), ui::edit(f(), "Edit3"), ui::edit(f(), "Edit12"),
          ui::edit(f(), "Edit13"), ui::edit(f(), "Edit4"), ui::edit(f(), "Edit8"), ui::edit(f(), "Edit5"),
          ui::edit(f(), "Edit9"), ui::edit(f(), "Edit6"), ui::edit(f(), "Edit10"), ui::edit(f(), "Edit11"),
          ui::edit(f(), "Edit7")}) {
        EXPECT_FALSE(e->isEnabled());
        EXPECT_EQ(e->text(), QString());
    }
    EXPECT_EQ(ui::caption(ui::button(f(), "Button2")),
              QStringLiteral("Определение эквивалентного кол-ва в-ва "));
    EXPECT_EQ(ui::label(f(), "Label21")->text(), QStringLiteral("Г 1"));
}

// Form2's calculation writes Edit1 before Edit2, so the rule is seen at each write: with only Edit1 written,
// with both, and as a refused input empties them again.
TEST_F(HubTest, RuleAEnablesTheDepthStepWhenBothQuantitiesArePresent) {
    QStringList seen;
    for (QLineEdit* field : {ui::edit(f(), "Edit1"), ui::edit(f(), "Edit2")})
        QObject::connect(field, &QLineEdit::textChanged, [&seen, field, this] {
            seen << field->objectName() + "=" + field->text() +
                        (ui::button(f(), "Button4")->isEnabled() ? "+" : "-");
        });
    enterDepthInputs("2", "0.3", "3.7", "Изотермия", "4");
    enterDepthInputs("1500", "0", "3.7", "Изотермия", "4");
    // A negative wind empties both quantities.
    type(ui::edit(form2(), "Edit6"), QStringLiteral("0.05"));
    type(ui::edit(form2(), "Edit2"), QStringLiteral("-1"));
    click(ui::button(form2(), "Button1"));
    EXPECT_EQ(dialogs.errors(), QStringList{expected::negativeWind});
    enterDepthInputs("0", "0", "3.7", "Изотермия", "4");
    EXPECT_EQ(seen, QStringList({
                        "Edit1=2-",                 // Edit2 still empty
                        "Edit2=0.300000011920929+", // both present
                        "Edit1=1500+",              // both already hold text: stays enabled
                        "Edit2=0+",                 // "0" counts as present
                        "Edit1=-",                  // emptied
                        "Edit2=-",                  // Edit1 empty while Edit2 still held "0", then both empty
                        "Edit1=0-",                 // Edit2 still empty
                        "Edit2=0+",
                    }));
}

// The depth field is written only by the depth step and never emptied after it.
TEST_F(HubTest, RuleBFollowsTheDepthField) {
    enterDepthInputs("2", "0.3", "3.7", "Изотермия", "4");
    type(ui::edit(form2(), "Edit7"), QStringLiteral("-1"));
    click(ui::button(f(), "Button4"));
    ASSERT_EQ(ui::edit(f(), "Edit3")->text(), QString());
    EXPECT_FALSE(ui::button(f(), "Button5")->isEnabled());
    EXPECT_FALSE(ui::button(f(), "Button6")->isEnabled());
    type(ui::edit(form2(), "Edit7"), QStringLiteral("4"));
    click(ui::button(f(), "Button4"));
    ASSERT_EQ(ui::edit(f(), "Edit3")->text(), QStringLiteral("3.6324999332428"));
    EXPECT_TRUE(ui::button(f(), "Button5")->isEnabled());
    EXPECT_TRUE(ui::button(f(), "Button6")->isEnabled());
}

TEST_F(HubTest, NavigationButtonsShowTheirWindows) {
    click(ui::button(f(), "Button2"));
    EXPECT_TRUE(app->Form2().isVisible());
    click(ui::button(f(), "Button8"));
    EXPECT_TRUE(app->Fo().isVisible());
    click(ui::button(f(), "Button10"));
    EXPECT_TRUE(app->Form7().isVisible());
    f().Show();
    click(ui::button(f(), "Button1"));
    EXPECT_FALSE(f().isVisible());
}

TEST_F(HubTest, DepthFromBothCloudsAndTheTravelledDistance) {
    enterDepthInputs("2", "0.3", "3.7", "Изотермия", "4");
    QStringList writes;
    for (QLineEdit* field : {ui::edit(f(), "Edit3"), ui::edit(f(), "Edit12"), ui::edit(f(), "Edit13")})
        QObject::connect(field, &QLineEdit::textChanged, [&writes, field, this] {
            writes << field->objectName() + (ui::button(f(), "Button7")->isEnabled() ? "+" : "-");
        });
    click(ui::button(f(), "Button4"));
    EXPECT_EQ(dialogs.boxes().size(), 0u);
    EXPECT_EQ(ui::edit(f(), "Edit3")->text(), "3.6324999332428");
    EXPECT_EQ(ui::edit(f(), "Edit12")->text(), "3.07999992370605");
    EXPECT_EQ(ui::edit(f(), "Edit13")->text(), "1.10500001907349");
    // Button7 first, then the depth and the two partial depths.
    EXPECT_EQ(writes, QStringList({"Edit3+", "Edit12+", "Edit13+"}));
    EXPECT_TRUE(ui::button(f(), "Button5")->isEnabled());
    EXPECT_TRUE(ui::button(f(), "Button6")->isEnabled());

    // In 0.1 h the front has travelled 1.8 km.
    type(ui::edit(form2(), "Edit7"), "0.1");
    click(ui::button(f(), "Button4"));
    EXPECT_EQ(ui::edit(f(), "Edit3")->text(), "1.80000007152557");

    // "Г 1" stays the depth of Qe1 when Qe2 is the larger.
    enterDepthInputs("0.3", "2", "3.7", "Изотермия", "4");
    click(ui::button(f(), "Button4"));
    EXPECT_EQ(ui::edit(f(), "Edit3")->text(), "3.6324999332428");
    EXPECT_EQ(ui::edit(f(), "Edit12")->text(), "1.10500001907349");
    EXPECT_EQ(ui::edit(f(), "Edit13")->text(), "3.07999992370605");
}

TEST_F(HubTest, DepthAboveTheTableWhereTheTravelledDistanceDecides) {
    // 1500 t at wind index 1: at least 363 km deep, and the front has travelled 60 km.
    enterDepthInputs("1500", "0", "1", "Изотермия", "10");
    click(ui::button(f(), "Button4"));
    EXPECT_EQ(dialogs.boxes().size(), 0u);
    EXPECT_EQ(ui::edit(f(), "Edit3")->text(), "60");
    EXPECT_EQ(ui::edit(f(), "Edit12")->text(), ">363");
    EXPECT_EQ(ui::edit(f(), "Edit13")->text(), "0");

    // 600 km travelled: the depth lies beyond the table.
    type(ui::edit(form2(), "Edit7"), "100");
    click(ui::button(f(), "Button4"));
    EXPECT_EQ(dialogs.errors(), QStringList({expected::beyondTable}));
    EXPECT_EQ(ui::edit(f(), "Edit3")->text(), "60");
    EXPECT_EQ(ui::edit(f(), "Edit12")->text(), ">363");
}

// Every read and check comes before the first write: a refused depth leaves the hub as it was.
TEST_F(HubTest, RefusedDepthWritesNothing) {
    struct Change {
        QLineEdit* field;
        const char* text;
    };
    // Qe1 "abc" and the class caption before any calculation cannot reach the hub through the windows; their
    // messages come from the number text and from the class of a caption, tested where those are.
    const struct {
        const char* name;
        const char* qe1;
        const char* qe2;
        std::vector<Change> changes;
        const char* stability;
        RecordedBox::Kind kind;
        QString message;
    } cases[] = {
        {"wind not a number",
         "2",
         "0.3",
         {{ui::edit(form2(), "Edit2"), "3,7"}},
         "Изотермия",
         RecordedBox::EscapedError,
         expected::notANumber(QStringLiteral("3,7"))},
        {"time empty",
         "2",
         "0.3",
         {{ui::edit(form2(), "Edit7"), ""}},
         "Изотермия",
         RecordedBox::EscapedError,
         expected::notANumber(QStringLiteral(""))},
        {"negative time",
         "2",
         "0.3",
         {{ui::edit(form2(), "Edit7"), "-1"}},
         "Изотермия",
         RecordedBox::Error,
         expected::negativeTimeAfterAccident},
        {"negative quantity", "2", "-0.5", {}, "Изотермия", RecordedBox::Error, expected::negativeEquivalent},
        {"beyond the table",
         "1500",
         "0.3",
         {{ui::edit(form2(), "Edit7"), "10"}},
         "Изотермия",
         RecordedBox::Error,
         expected::beyondTable},
    };
    for (const auto& c : cases) {
        enterDepthInputs(c.qe1, c.qe2, "3.7", c.stability, "4");
        for (const Change& change : c.changes)
            type(change.field, text(change.text));
        dialogs.clear();
        click(ui::button(f(), "Button4"));
        ASSERT_EQ(dialogs.boxes().size(), 1u) << c.name;
        EXPECT_EQ(dialogs.boxes()[0].kind, c.kind) << c.name;
        EXPECT_EQ(dialogs.boxes()[0].text, c.message) << c.name;
        for (QLineEdit* field : {ui::edit(f(), "Edit3"), ui::edit(f(), "Edit12"), ui::edit(f(), "Edit13")})
            EXPECT_EQ(field->text(), QString()) << c.name;
        EXPECT_FALSE(ui::button(f(), "Button7")->isEnabled()) << c.name;
    }
}

TEST_F(HubTest, AreasFromTheComputedDepth) {
    enterDepthInputs("2", "0.3", "3.7", "Изотермия", "4");
    click(ui::button(f(), "Button4"));
    click(ui::button(f(), "Button5"));
    EXPECT_EQ(ui::edit(f(), "Edit8")->text(), "5.1777400970459");
    EXPECT_EQ(ui::edit(app->Form31(), "Edit1")->text(), "45");
    EXPECT_EQ(ui::edit(app->Form31(), "Edit2")->text(), "5.1777400970459");
    EXPECT_TRUE(app->Form31().isVisible());

    const struct {
        const char* stability;
        const char* area;
    } cases[] = {
        {"Изотермия", "2.31566047668457"},
        {"Инверсия", "1.41028940677643"},
        {"Конвекция", "4.09158039093018"},
    };
    for (const auto& c : cases) {
        decideClass(c.stability);
        type(ui::edit(form2(), "Edit2"), QStringLiteral("3.7"));
        type(ui::edit(form2(), "Edit7"), QStringLiteral("4"));
        click(ui::button(f(), "Button6"));
        EXPECT_EQ(ui::edit(f(), "Edit4")->text(), text(c.area)) << c.stability;
    }
    EXPECT_EQ(dialogs.boxes().size(), 0u);
}

TEST_F(HubTest, ZeroDepthOrTimeGivesZeroAreas) {
    enterDepthInputs("0", "0", "3.7", "Изотермия", "4");
    click(ui::button(f(), "Button4"));
    EXPECT_EQ(ui::edit(f(), "Edit3")->text(), "0");
    click(ui::button(f(), "Button5"));
    click(ui::button(f(), "Button6"));
    EXPECT_EQ(ui::edit(f(), "Edit8")->text(), "0");
    EXPECT_EQ(ui::edit(f(), "Edit4")->text(), "0");

    enterDepthInputs("2", "0.3", "3.7", "Изотермия", "4");
    click(ui::button(f(), "Button4"));
    ASSERT_EQ(ui::edit(f(), "Edit3")->text(), "3.6324999332428");
    type(ui::edit(form2(), "Edit7"), "0");
    click(ui::button(f(), "Button6"));
    EXPECT_EQ(ui::edit(f(), "Edit4")->text(), "0");
}

// A refused area keeps the earlier area, the sector window's fields and its hidden state. No class at all
// cannot stand in Form2 once it has computed the quantities; the class of a caption is tested in calc.
TEST_F(HubTest, RefusedAreasWriteNothing) {
    const struct {
        QPushButton* button;
        QLineEdit* field;
        const char* text;
        const char* stability;
        RecordedBox::Kind kind;
        QString message;
    } cases[] = {
        {ui::button(f(), "Button6"), ui::edit(form2(), "Edit7"), "-1", "Изотермия", RecordedBox::Error,
         expected::negativeTimeAfterAccident},
        {ui::button(f(), "Button6"), ui::edit(form2(), "Edit7"), "x", "Изотермия", RecordedBox::EscapedError,
         expected::notANumber(QStringLiteral("x"))},
        {ui::button(f(), "Button5"), ui::edit(form2(), "Edit2"), "-0.1", "Изотермия", RecordedBox::Error,
         expected::negativeWind},
        {ui::button(f(), "Button5"), ui::edit(form2(), "Edit2"), "", "Изотермия", RecordedBox::EscapedError,
         expected::notANumber(QStringLiteral(""))},
    };
    enterDepthInputs("2", "0.3", "3.7", "Изотермия", "4");
    click(ui::button(f(), "Button4"));
    click(ui::button(f(), "Button5"));
    click(ui::button(f(), "Button6"));
    app->Form31().close();
    for (const auto& c : cases) {
        enterDepthInputs("2", "0.3", "3.7", c.stability, "4");
        type(c.field, text(c.text));
        dialogs.clear();
        click(c.button);
        ASSERT_EQ(dialogs.boxes().size(), 1u) << c.text;
        EXPECT_EQ(dialogs.boxes()[0].kind, c.kind) << c.text;
        EXPECT_EQ(dialogs.boxes()[0].text, c.message) << c.text;
        EXPECT_EQ(ui::edit(f(), "Edit4")->text(), "2.31566047668457") << c.text;
        EXPECT_EQ(ui::edit(f(), "Edit8")->text(), "5.1777400970459") << c.text;
        EXPECT_EQ(ui::edit(app->Form31(), "Edit1")->text(), "45") << c.text;
        EXPECT_FALSE(app->Form31().isVisible()) << c.text;
    }
}

TEST_F(HubTest, DurationOfTypicalSpills) {
    const struct {
        int position;
        const char* temperature;
        const char* layer;
        const char* wind;
        const char* hours;
        const char* minutes;
    } cases[] = {
        {chlorine, "20", "0.05", "1", "1", "29.884614944458"},
        {acrolein, "0", "0.05", "1", "8", "4.03844833374023"},
        {acrolein, "5", "0.05", "1", "5", "52.0279598236084"},
        {acrolein, "5.9", "0.05", "1", "5", "52.0279598236084"},
        {acrolein, "-20", "0.05", "1", "16", "8.07689666748047"},
        {chlorine, "20", "0.1", "5", "1", "16.8244600296021"},
        {chlorine, "20", "0", "1", "0", "0"},
    };
    for (const auto& c : cases) {
        enterDurationInputs(c.position, c.wind, c.temperature, c.layer);
        click(ui::button(f(), "Button3"));
        EXPECT_EQ(ui::edit(f(), "Edit6")->text(), text(c.hours)) << c.position << " at " << c.temperature;
        EXPECT_EQ(ui::edit(f(), "Edit10")->text(), text(c.minutes)) << c.position << " at " << c.temperature;
    }
    EXPECT_EQ(dialogs.boxes().size(), 0u);
}

// A refused input shows "Error" in place of the hours and keeps the earlier minutes, and nothing is
// computed from it; the next valid input gives a result again.
TEST_F(HubTest, DurationRefusedInputs) {
    const struct {
        int position;
        const char* wind;
        const char* temperature;
        const char* layer;
        QStringList messages;
    } cases[] = {
        {chlorine, "-1", "20", "0.05", {expected::negativeWind}},
        {chlorine, "-1", "20", "-0.05", {expected::negativeWind, expected::negativeLayer}},
        {chlorine, "1", "20", "-0.05", {expected::negativeLayer}},
        // The reading stops at the text that is no number, and the checks are skipped.
        {chlorine, "-2", "тепло", "0.05", {expected::badInput}},
        {chlorine, "1", "20", "", {expected::badInput}},
        // K7 = 0 at -20 °C: no division fault behind the refused wind.
        {acetoneCyanohydrin, "-1", "-20", "0.05", {expected::negativeWind}},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.wind) + " " + c.temperature + " " + c.layer;
        enterDurationInputs(chlorine, "1", "20", "0.05");
        click(ui::button(f(), "Button3"));
        ASSERT_EQ(ui::edit(f(), "Edit10")->text(), "29.884614944458");
        enterDurationInputs(c.position, c.wind, c.temperature, c.layer);
        dialogs.clear();
        click(ui::button(f(), "Button3"));
        EXPECT_EQ(dialogs.texts(), c.messages) << name;
        EXPECT_EQ(dialogs.escapedErrors(), QStringList()) << name;
        EXPECT_EQ(ui::edit(f(), "Edit6")->text(), "Error") << name;
        EXPECT_EQ(ui::edit(f(), "Edit10")->text(), "29.884614944458") << name;
    }
    enterDurationInputs(chlorine, "1", "20", "0.05");
    click(ui::button(f(), "Button3"));
    EXPECT_EQ(ui::edit(f(), "Edit6")->text(), "1");
}

// No substance (the empty line) is refused after the wind, shows "Error" and keeps the minutes: none before
// any duration was computed, those of the last computed duration when the empty line is chosen after it.
TEST_F(HubTest, DurationWithoutSubstance) {
    const struct {
        int position;
        bool computedBefore;
        const char* minutes;
    } cases[] = {
        {0, false, ""},
        {0, true, "29.884614944458"},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        if (c.computedBefore) {
            enterDurationInputs(chlorine, "1", "20", "0.05");
            click(ui::button(f(), "Button3"));
        }
        enterDurationInputs(c.position, "-1", "20", "0.05");
        dialogs.clear();
        click(ui::button(f(), "Button3"));
        EXPECT_EQ(dialogs.errors(), QStringList({expected::negativeWind, expected::noSubstance}))
            << c.position;
        EXPECT_EQ(ui::edit(f(), "Edit6")->text(), "Error") << c.position;
        EXPECT_EQ(ui::edit(f(), "Edit10")->text(), text(c.minutes)) << c.position;
    }
}

// Faults of the division end the handler with neither field written.
TEST_F(HubTest, DurationFaultsWriteNothing) {
    const struct {
        int position;
        const char* temperature;
        QString fault;
    } cases[] = {
        {acetoneCyanohydrin, "-20", expected::divisionByZero},
        // "Другое вещество" chosen after the calculation of another substance: no row of its own.
        {calc::otherSubstance, "20", expected::invalidOperation},
    };
    for (const auto& c : cases) {
        enterDurationInputs(chlorine, "1", "20", "0.05");
        click(ui::button(f(), "Button3"));
        ASSERT_EQ(ui::edit(f(), "Edit6")->text(), "1");
        enterDurationInputs(c.position, "1", c.temperature, "0.05");
        dialogs.clear();
        click(ui::button(f(), "Button3"));
        EXPECT_EQ(dialogs.escapedErrors(), QStringList({c.fault})) << c.position;
        EXPECT_EQ(dialogs.errors(), QStringList()) << c.position;
        EXPECT_EQ(ui::edit(f(), "Edit6")->text(), "1") << c.position;
        EXPECT_EQ(ui::edit(f(), "Edit10")->text(), "29.884614944458") << c.position;
    }
}
