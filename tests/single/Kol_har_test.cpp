// Tests of the equivalent-quantity window Form2.
#include "single/Kol_har.h"
#include "roads/SingleRoad.h"
#include "forecast/record.h"

#include "single/veshestvo.h"
#include "single/Zarn.h"
#include "support/AppFixture.h"
#include "support/Expected.h"
#include "text/NumberText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <tuple>

namespace {

constexpr int ammoniaUnderPressure = 2;
constexpr int chlorine = 30;
constexpr int otherSubstance = 36;

// The conditions as the operator enters them; list positions for the substance, time of day and
// cloudiness.
struct Conditions {
    int substance;
    const char* Q0;
    const char* v;
    const char* t;
    const char* h;
    const char* N;
    int timeOfDay;
    int cloudiness;
    bool snow;
};

// Chlorine, 10 t, wind 1 m/s, 20 °C, a 0.05 m layer, 1 h after the accident, night, clear, no snow.
constexpr Conditions chlorineAtNight{chlorine, "10", "1", "20", "0.05", "1", 1, 1, false};

class Form2Test : public AppFixture {
protected:
    TForm2& f() { return app->Form2(); }
    TForm1& hub() { return app->Form1(); }
    TForm21& other() { return app->Form21(); }

    void enter(const Conditions& c) {
        ui::listBox(f(), "ListBox1")->choose(c.substance);
        type(ui::edit(f(), "Edit1"), QString::fromUtf8(c.Q0));
        type(ui::edit(f(), "Edit2"), QString::fromUtf8(c.v));
        type(ui::edit(f(), "Edit4"), QString::fromUtf8(c.t));
        type(ui::edit(f(), "Edit6"), QString::fromUtf8(c.h));
        type(ui::edit(f(), "Edit7"), QString::fromUtf8(c.N));
        ui::comboBox(f(), "ComboBox1")->choose(c.timeOfDay);
        ui::comboBox(f(), "ComboBox2")->choose(c.cloudiness);
        tick(ui::checkBox(f(), "CheckBox1"), c.snow);
    }

    void calculate() { click(ui::button(f(), "Button1")); }

    // Edit3, Edit8, then the hub's Edit1 and Edit2: the four fields a calculation writes.
    QStringList results() {
        return {ui::edit(f(), "Edit3")->text(), ui::edit(f(), "Edit8")->text(),
                ui::edit(hub(), "Edit1")->text(), ui::edit(hub(), "Edit2")->text()};
    }

    QList<platform::Edit*> otherFields() {
        return {ui::edit(other(), "Edit1"), ui::edit(other(), "Edit2"), ui::edit(other(), "Edit3"),
                ui::edit(other(), "Edit4"), ui::edit(other(), "Edit5"), ui::edit(other(), "Edit6"),
                ui::edit(other(), "Edit7")};
    }

    void describeOther(const QStringList& texts) {
        const auto fields = otherFields();
        for (int i = 0; i < fields.size(); ++i)
            type(fields[i], texts[i]);
    }
};

TEST_F(Form2Test, StartsEmptyWithTheCatalogueAndTheListsOfTheWeather) {
    EXPECT_EQ(f().windowTitle(), QStringLiteral("Определение эквивалентного количества вещества"));
    EXPECT_TRUE(f().font().bold());
    const QStringList substances = ui::listBox(f(), "ListBox1")->lines();
    ASSERT_EQ(substances.size(), 37);
    EXPECT_EQ(substances[0], QString());
    EXPECT_EQ(substances[1], QStringLiteral("Акролеин"));
    EXPECT_EQ(substances[chlorine], QStringLiteral("Хлор"));
    EXPECT_EQ(substances[35], QStringLiteral("Этилмеркаптан"));
    EXPECT_EQ(substances[otherSubstance], QStringLiteral("Другое вещество"));
    EXPECT_EQ(ui::listBox(f(), "ListBox1")->itemIndex(), -1);

    const auto items = [](QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    };
    EXPECT_EQ(items(ui::comboBox(f(), "ComboBox1")),
              (QStringList{QString(), QStringLiteral("ночь"), QStringLiteral("утро"), QStringLiteral("день"),
                           QStringLiteral("вечер")}));
    EXPECT_EQ(items(ui::comboBox(f(), "ComboBox2")),
              (QStringList{QString(), QStringLiteral("ясно"), QStringLiteral("переменная"),
                           QStringLiteral("сплошная")}));
    EXPECT_EQ(ui::comboBox(f(), "ComboBox1")->itemIndex(), -1);
    EXPECT_EQ(ui::comboBox(f(), "ComboBox1")->text(), QString());
    EXPECT_FALSE(ui::checkBox(f(), "CheckBox1")->isChecked());

    EXPECT_EQ(ui::label(f(), "Label17")->text(), QStringLiteral("Степень вертикальной устойчивости"));
    EXPECT_EQ(ui::label(f(), "Label21")->text(), QStringLiteral("начала аварии  ,ч"));
    EXPECT_EQ(ui::label(f(), "Label12")->text(), QStringLiteral("\"День\"-светлое время исключая \"утро\""));
    EXPECT_FALSE(ui::button(f(), "Button1")->isEnabled());
    EXPECT_TRUE(ui::button(f(), "Button2")->isEnabled());
    // The result fields are ordinary fields the operator can type into.
    EXPECT_TRUE(ui::edit(f(), "Edit3")->isEnabled());
    EXPECT_TRUE(ui::edit(f(), "Edit8")->isEnabled());
    EXPECT_EQ(ui::label(f(), "Label8")->parentWidget(), ui::panel(f(), "Panel1"));
    EXPECT_EQ(ui::label(f(), "Label12")->parentWidget(), ui::panel(f(), "Panel1"));
}

struct Example {
    const char* what;
    Conditions conditions;
    const char* stabilityClass;
    const char* Qe1;
    const char* Qe2; // nullptr: not checked
};

void PrintTo(const Example& e, std::ostream* os) {
    *os << e.what;
}

class Form2Examples : public Form2Test, public ::testing::WithParamInterface<Example> {};

// The results show the digits of their 32-bit values: a different order of the products or a
// different precision shows in the last digits.
TEST_P(Form2Examples, ShowsTheQuantitiesAndHandsThemToTheHub) {
    const Example& e = GetParam();
    enter(e.conditions);
    ASSERT_TRUE(ui::button(f(), "Button1")->isEnabled());
    calculate();
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_EQ(ui::label(f(), "Label17")->text(), QString::fromUtf8(e.stabilityClass));
    EXPECT_EQ(ui::edit(f(), "Edit3")->text(), QString::fromUtf8(e.Qe1));
    EXPECT_EQ(ui::edit(hub(), "Edit1")->text(), QString::fromUtf8(e.Qe1));
    if (e.Qe2 != nullptr) {
        EXPECT_EQ(ui::edit(f(), "Edit8")->text(), QString::fromUtf8(e.Qe2));
        EXPECT_EQ(ui::edit(hub(), "Edit2")->text(), QString::fromUtf8(e.Qe2));
    }
    EXPECT_TRUE(ui::button(hub(), "Button3")->isEnabled());
    EXPECT_TRUE(ui::button(hub(), "Button4")->isEnabled()); // the hub's own rule, fired by the writes
}

INSTANTIATE_TEST_SUITE_P(
    Quantities, Form2Examples,
    ::testing::Values(
        Example{"chlorine at night", chlorineAtNight, "Инверсия", "1.80000007152557", "5.57894706726074"},
        Example{"4 h after: the layer has evaporated",
                {chlorine, "10", "1", "20", "0.05", "4", 1, 1, false},
                "Инверсия",
                "1.80000007152557",
                "7.59209299087524"},
        Example{"by day",
                {chlorine, "10", "1", "20", "0.05", "1", 3, 1, false},
                "Конвекция",
                "0.144000008702278",
                "0.446315765380859"},
        Example{"evening with snow",
                {chlorine, "100", "3", "0", "0.05", "2", 4, 1, true},
                "Инверсия",
                "10.8000011444092",
                "75.9512786865234"},
        Example{"variable cloudiness counts as clear",
                {chlorine, "10", "1", "20", "0.05", "1", 1, 2, false},
                "Инверсия",
                "1.80000007152557",
                "5.57894706726074"},
        Example{"ammonia not evaporating at -40",
                {ammoniaUnderPressure, "10", "1", "-40", "0.05", "1", 1, 1, false},
                "Инверсия",
                "0",
                "0"},
        Example{"ammonia at -30",
                {ammoniaUnderPressure, "10", "1", "-30", "0.05", "1", 1, 1, false},
                "Инверсия",
                "0.0108000002801418",
                nullptr},
        Example{
            "nothing spilled", {chlorine, "0", "1", "20", "0.05", "1", 1, 1, false}, "Инверсия", "0", "0"}));

TEST_F(Form2Test, CalculationNeedsSubstanceAmountWindTemperatureAndBothLists) {
    enter(chlorineAtNight);
    ASSERT_TRUE(ui::button(f(), "Button1")->isEnabled());
    struct Step {
        const char* what;
        void (*act)(TForm2&);
        bool enabled;
    };
    const Step steps[] = {
        {"empty first line", [](TForm2& w) { ui::listBox(w, "ListBox1")->choose(0); }, false},
        {"a substance again", [](TForm2& w) { ui::listBox(w, "ListBox1")->choose(1); }, true},
        {"no amount", [](TForm2& w) { type(ui::edit(w, "Edit1"), QString()); }, false},
        {"any amount text, not parsed", [](TForm2& w) { type(ui::edit(w, "Edit1"), QStringLiteral("x")); },
         true},
        {"no wind", [](TForm2& w) { type(ui::edit(w, "Edit2"), QString()); }, false},
        {"wind", [](TForm2& w) { type(ui::edit(w, "Edit2"), QStringLiteral("2")); }, true},
        {"no temperature", [](TForm2& w) { type(ui::edit(w, "Edit4"), QString()); }, false},
        {"temperature", [](TForm2& w) { type(ui::edit(w, "Edit4"), QStringLiteral("5")); }, true},
        {"layer and time are not needed",
         [](TForm2& w) {
             type(ui::edit(w, "Edit6"), QString());
             type(ui::edit(w, "Edit7"), QString());
         },
         true},
        {"empty item of the time of day", [](TForm2& w) { ui::comboBox(w, "ComboBox1")->choose(0); }, false},
        {"a typed time of day that is no item",
         [](TForm2& w) { ui::comboBox(w, "ComboBox1")->type(QStringLiteral("полдень")); }, true},
        {"typed text erased", [](TForm2& w) { ui::comboBox(w, "ComboBox1")->type(QString()); }, false},
        {"morning", [](TForm2& w) { ui::comboBox(w, "ComboBox1")->choose(2); }, true},
        {"empty item of the cloudiness", [](TForm2& w) { ui::comboBox(w, "ComboBox2")->choose(0); }, false},
        {"a typed cloudiness that is no item",
         [](TForm2& w) { ui::comboBox(w, "ComboBox2")->type(QStringLiteral("туман")); }, true},
        {"snow is not needed", [](TForm2& w) { tick(ui::checkBox(w, "CheckBox1"), true); }, true},
    };
    for (const Step& s : steps) {
        s.act(f());
        EXPECT_EQ(ui::button(f(), "Button1")->isEnabled(), s.enabled) << s.what;
    }
}

TEST_F(Form2Test, EveryRefusedValueHasItsMessageInOrderAndEmptiesTheResults) {
    enter(chlorineAtNight);
    calculate();
    ASSERT_EQ(ui::edit(hub(), "Edit1")->text(), QStringLiteral("1.80000007152557"));
    // By day the class shown is another, so that the refused values below must write it anew.
    ui::comboBox(f(), "ComboBox1")->choose(3);
    calculate();
    ASSERT_EQ(ui::label(f(), "Label17")->text(), QStringLiteral("Конвекция"));

    ui::comboBox(f(), "ComboBox1")->type(QStringLiteral("полдень"));
    ui::comboBox(f(), "ComboBox2")->type(QStringLiteral("туман"));
    for (auto* field :
         {ui::edit(f(), "Edit1"), ui::edit(f(), "Edit2"), ui::edit(f(), "Edit6"), ui::edit(f(), "Edit7")})
        type(field, QStringLiteral("-3"));
    ASSERT_TRUE(ui::button(f(), "Button1")->isEnabled());
    dialogs.clear();
    calculate();
    EXPECT_EQ(dialogs.errors(), (QStringList{
                                    expected::wrongTimeOfDay,
                                    expected::wrongCloudiness,
                                    expected::negativeQuantity,
                                    expected::negativeWind,
                                    expected::negativeLayer,
                                    expected::negativeTimeAfterAccident,
                                }));
    for (const RecordedBox& box : dialogs.boxes())
        EXPECT_EQ(box.caption, expected::errorCaption);
    // The class of the values put in their place: night, clear, 1 m/s.
    EXPECT_EQ(ui::label(f(), "Label17")->text(), QStringLiteral("Инверсия"));
    EXPECT_EQ(results(), QStringList(4, QString()));
    EXPECT_TRUE(ui::button(hub(), "Button3")->isEnabled());          // as the calculation before left it
    EXPECT_EQ(ui::edit(f(), "Edit1")->text(), QStringLiteral("-3")); // the operator's text stays
}

TEST_F(Form2Test, ANegativeAmountLeavesTheDurationStepAsItWas) {
    Conditions byDay = chlorineAtNight;
    byDay.Q0 = "-5";
    byDay.timeOfDay = 3;
    enter(byDay);
    type(ui::edit(f(), "Edit3"), QStringLiteral("typed"));
    calculate();
    EXPECT_EQ(dialogs.errors(), QStringList{expected::negativeQuantity});
    EXPECT_EQ(ui::label(f(), "Label17")->text(), QStringLiteral("Конвекция"));
    EXPECT_EQ(results(), QStringList(4, QString()));
    EXPECT_FALSE(ui::button(hub(), "Button3")->isEnabled());
}

// A text that is not a number ends the reading; what comes after it is taken from the calculation before,
// unchecked.
TEST_F(Form2Test, AParseFailureGoesOnWithTheValuesKeptFromBefore) {
    Conditions byDay = chlorineAtNight;
    byDay.timeOfDay = 3;
    enter(byDay);
    calculate();
    ASSERT_EQ(ui::label(f(), "Label17")->text(), QStringLiteral("Конвекция"));

    // The temperature fails: the overcast sky chosen after it is not read, the class stays convection.
    ui::comboBox(f(), "ComboBox2")->choose(3);
    type(ui::edit(f(), "Edit4"), QStringLiteral("тепло"));
    calculate();
    EXPECT_EQ(dialogs.errors(), QStringList{expected::badInput});
    EXPECT_EQ(ui::label(f(), "Label17")->text(), QStringLiteral("Конвекция"));
    EXPECT_EQ(results(), QStringList(4, QString()));
    EXPECT_EQ(dialogs.escapedErrors(), QStringList());

    type(ui::edit(f(), "Edit4"), QStringLiteral("20"));
    calculate();
    EXPECT_EQ(ui::label(f(), "Label17")->text(), QStringLiteral("Изотермия"));
    EXPECT_NE(ui::edit(f(), "Edit3")->text(), QString());

    // The time fails after the cloudiness is read: "переменная" is not merged into "ясно" then.
    ui::comboBox(f(), "ComboBox1")->choose(1);
    ui::comboBox(f(), "ComboBox2")->choose(2);
    type(ui::edit(f(), "Edit7"), QString());
    dialogs.clear();
    calculate();
    EXPECT_EQ(dialogs.texts(), QStringList{expected::badInput});
    EXPECT_EQ(ui::label(f(), "Label17")->text(), QStringLiteral("Изотермия"));
    EXPECT_EQ(results(), QStringList(4, QString()));
}

// In the first calculation of a run the layer not read is still 0: the quantities are undefined.
TEST_F(Form2Test, AnUnreadLayerInTheFirstCalculationIsAFault) {
    Conditions noLayer = chlorineAtNight;
    noLayer.h = "";
    enter(noLayer);
    type(ui::edit(f(), "Edit3"), QStringLiteral("typed"));
    calculate();
    EXPECT_EQ(dialogs.errors(), QStringList{expected::badInput});
    EXPECT_EQ(dialogs.escapedErrors(), QStringList{expected::invalidOperation});
    EXPECT_EQ(dialogs.boxes().back().kind, RecordedBox::EscapedError);
    EXPECT_EQ(ui::label(f(), "Label17")->text(), QStringLiteral("Инверсия"));
    EXPECT_EQ(results(), QStringList(4, QString()));
    EXPECT_FALSE(ui::button(hub(), "Button3")->isEnabled());
}

// A fault ends the calculation as a refused input does: the quantities of the inputs before are emptied in
// both windows and in the road, and what the hub computed from them is left marked as stale.
TEST_F(Form2Test, ALayerOf0IsAFaultAndEmptiesTheResults) {
    using Step = SingleRoad::Step;
    enter(chlorineAtNight);
    calculate();
    click(ui::button(hub(), "Button4"));
    ASSERT_EQ(ui::edit(hub(), "Edit3")->text(), QStringLiteral("5"));
    ui::comboBox(f(), "ComboBox1")->choose(3);
    type(ui::edit(f(), "Edit6"), QStringLiteral("0"));
    calculate();
    EXPECT_EQ(dialogs.errors(), QStringList());
    EXPECT_EQ(dialogs.escapedErrors(), QStringList{expected::divisionByZero});
    EXPECT_EQ(ui::label(f(), "Label17")->text(), QStringLiteral("Конвекция")); // decided before the fault
    EXPECT_EQ(results(), QStringList(4, QString()));
    const SingleRoad& road = app->singleRoad();
    EXPECT_EQ(road.results().qe1.text(), QString());
    EXPECT_EQ(road.results().qe2.text(), QString());
    EXPECT_FALSE(road.isStale(Step::Equivalent)); // empty for what it read
    EXPECT_TRUE(road.isStale(Step::Depth));
    EXPECT_FALSE(ui::button(hub(), "Button4")->isEnabled());
    EXPECT_TRUE(ui::button(hub(), "Button3")->isEnabled()); // as the calculation before left it
}

TEST_F(Form2Test, AQuantityBeyondTheFloatRangeIsAFault) {
    Conditions huge = chlorineAtNight;
    huge.Q0 = "3e38";
    huge.substance = 27; // fluorine: K1 · K3 = 2.85
    enter(huge);
    calculate();
    EXPECT_EQ(dialogs.escapedErrors(), QStringList{expected::overflow});
    EXPECT_EQ(results(), QStringList(4, QString()));
}

TEST_F(Form2Test, ChoosingTheOtherSubstanceEmptiesAndShowsItsWindowEachTime) {
    ui::listBox(f(), "ListBox1")->choose(otherSubstance);
    EXPECT_TRUE(other().isVisible());
    describeOther({"2", "30", "600", "100", "64", "0.5", "1.2"});
    other().close();

    ui::listBox(f(), "ListBox1")->choose(chlorine);
    EXPECT_FALSE(other().isVisible());
    EXPECT_EQ(ui::edit(other(), "Edit1")->text(), QStringLiteral("2"));

    ui::listBox(f(), "ListBox1")->choose(otherSubstance);
    EXPECT_TRUE(other().isVisible());
    for (auto* field : otherFields())
        EXPECT_EQ(field->text(), QString()) << field->objectName().toStdString();
}

TEST_F(Form2Test, TheOtherSubstanceIsComputedFromItsProperties) {
    Conditions c = chlorineAtNight;
    c.substance = otherSubstance;
    enter(c);
    describeOther({"2", "30", "600", "100", "64", "0.5", "1.2"});
    calculate();
    EXPECT_EQ(dialogs.texts(), QStringList());
    ASSERT_TRUE(app->singleRoad().equivalent().otherRow.has_value());
    const calc::SubstanceRow& row = *app->singleRoad().equivalent().otherRow;
    EXPECT_FLOAT_EQ(row.K1, 0.1f);
    EXPECT_FLOAT_EQ(row.K2, 0.00648f);
    EXPECT_EQ(row.K3, 0.5f);
    EXPECT_EQ(row.d, 1.2f);
    // Qe1 = 0.1 · 0.5 · 10; T = 0.06 / 0.00648 > N, so Qe2 = 0.9 · 0.00648 · 0.5 · 10 / 0.06.
    EXPECT_EQ(ui::edit(f(), "Edit3")->text(), QStringLiteral("0.5"));
    EXPECT_NEAR(text::parseNumber(ui::edit(f(), "Edit8")->text()), 0.486, 1e-6);
}

// A property left empty is never taken as 1 (that made Qe1 = 10 t of any 10 t): the calculation is refused
// naming the first empty property, which takes the focus in its window, and the results are emptied.
TEST_F(Form2Test, AnEmptyOtherSubstancePropertyRefusesTheCalculation) {
    struct Case {
        int empty; // the first empty field, 0 to 6
        QString message;
    };
    Case cases[7];
    for (int i = 0; i < 7; ++i)
        cases[i] = {i, expected::missingOtherProperty[i]};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.empty);
        enter(chlorineAtNight);
        calculate();
        ASSERT_EQ(ui::edit(f(), "Edit3")->text(), QStringLiteral("1.80000007152557"));
        Conditions o = chlorineAtNight;
        o.substance = otherSubstance;
        enter(o);
        QStringList texts{"2", "30", "600", "100", "64", "0.5", "1.2"};
        // The first empty one is named; the later ones are empty too, or blanks only.
        texts[c.empty] = QString();
        for (int later = c.empty + 1; later < 7; later += 2)
            texts[later] = QStringLiteral("  ");
        describeOther(texts);
        other().close();
        dialogs.clear();
        calculate();
        EXPECT_EQ(dialogs.errors(), QStringList{c.message});
        EXPECT_EQ(dialogs.escapedErrors(), QStringList());
        EXPECT_EQ(results(), (QStringList{QString(), QString(), QString(), QString()}));
        for (auto* field : otherFields())
            EXPECT_NE(field->text(), QStringLiteral("1"));
        EXPECT_TRUE(other().isVisible());
        EXPECT_EQ(other().focusWidget(), otherFields()[c.empty]);
    }
}

// The batch and the window refuse alike.
TEST_F(Form2Test, TheOtherSubstanceComputesOnceAllSevenAreTyped) {
    Conditions o = chlorineAtNight;
    o.substance = otherSubstance;
    enter(o);
    describeOther({"2", "30", "600", "100", "64", "0.5", ""});
    calculate();
    ASSERT_EQ(dialogs.errors(), QStringList{QStringLiteral("Не введена плотность АХОВ!")});
    type(otherFields()[6], QStringLiteral("1.2"));
    dialogs.clear();
    calculate();
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_EQ(ui::edit(f(), "Edit3")->text(), QStringLiteral("0.5"));
}

// Arrow keys, End and Home pass over "Другое вещество" without opening its window or emptying what it holds;
// picking the line (Enter, a click) does both.
TEST_F(Form2Test, OnlyPickingTheOtherSubstanceOpensItsWindow) {
    auto* list = ui::listBox(f(), "ListBox1");
    f().Show();
    list->setFocus();
    list->choose(otherSubstance);
    describeOther({"2", "30", "600", "100", "64", "0.5", "1.2"});
    other().close();
    list->choose(chlorine);
    for (Qt::Key key : {Qt::Key_End, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End}) {
        QTest::keyClick(list, key);
        EXPECT_FALSE(other().isVisible()) << key;
    }
    ASSERT_EQ(list->itemIndex(), otherSubstance);
    EXPECT_EQ(otherFields()[0]->text(), QStringLiteral("2"));
    EXPECT_EQ(otherFields()[6]->text(), QStringLiteral("1.2"));

    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(other().isVisible());
    EXPECT_EQ(otherFields()[0]->text(), QString());
    // Enter opened the window; it did not also run the calculation.
    EXPECT_EQ(dialogs.texts(), QStringList());
}

// The first Down in the time of day and the cloudiness chooses their first item, not the empty line.
TEST_F(Form2Test, TheFirstDownChoosesTheFirstItem) {
    f().Show();
    for (const auto& [name, first, second] :
         {std::tuple{"ComboBox1", "ночь", "утро"}, std::tuple{"ComboBox2", "ясно", "переменная"}}) {
        SCOPED_TRACE(name);
        platform::ComboBox* combo = ui::comboBox(f(), name);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        EXPECT_EQ(combo->itemIndex(), 1);
        EXPECT_EQ(combo->text(), QString::fromUtf8(first));
        QTest::keyClick(combo, Qt::Key_Down);
        EXPECT_EQ(combo->itemIndex(), 2);
        EXPECT_EQ(combo->text(), QString::fromUtf8(second));
    }
}

// A typed name selects its own line before a longer one that begins with it.
TEST_F(Form2Test, ATypedNameSelectsItsOwnLine) {
    auto* list = ui::listBox(f(), "ListBox1");
    f().Show();
    list->setFocus();
    struct Case {
        QString typed;
        int position;
    };
    for (const Case& c : {Case{QStringLiteral("Хлор"), chlorine}, Case{QStringLiteral("хлор"), chlorine},
                          Case{QStringLiteral("Хлорп"), chlorine + 1}, Case{QStringLiteral("Хлори"), 8},
                          Case{QStringLiteral("Акр"), 1}}) {
        SCOPED_TRACE(c.typed.toStdString());
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        for (const QChar letter : c.typed) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
            QApplication::sendEvent(list, &press);
        }
        EXPECT_EQ(list->itemIndex(), c.position);
        EXPECT_FALSE(other().isVisible());
    }
}

// Form21 belongs to "Другое вещество" alone: what stands in it does not touch a catalogue calculation.
TEST_F(Form2Test, ACatalogueSubstanceDoesNotReadTheOtherSubstance) {
    type(ui::edit(other(), "Edit1"), QStringLiteral("abc"));
    enter(chlorineAtNight);
    calculate();
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_EQ(ui::edit(f(), "Edit3")->text(), QStringLiteral("1.80000007152557"));
    EXPECT_EQ(ui::edit(other(), "Edit1")->text(), QStringLiteral("abc"));
    EXPECT_EQ(ui::edit(other(), "Edit2")->text(), QString());
    EXPECT_EQ(app->singleRoad().equivalent().otherRow, std::nullopt);
}

struct OtherFault {
    const char* what;
    int field; // 0 to 6: Edit1 to Edit7 of Form21
    const char* text;
    QString fault;
    bool classShown; // the row is made before the class is decided; the later faults come after it
    bool emptied;    // an arithmetic fault empties the quantities; a text that is no number ends it first
};

void PrintTo(const OtherFault& c, std::ostream* os) {
    *os << c.what;
}

class Form2OtherFaults : public Form2Test, public ::testing::WithParamInterface<OtherFault> {};

TEST_P(Form2OtherFaults, EndTheCalculation) {
    const OtherFault& c = GetParam();
    // By day first, so that a class decided at night shows.
    Conditions byDay = chlorineAtNight;
    byDay.timeOfDay = 3;
    enter(byDay);
    calculate();
    const QStringList before = results();
    const QString classBefore = ui::label(f(), "Label17")->text();
    ASSERT_EQ(classBefore, QStringLiteral("Конвекция"));
    ui::listBox(f(), "ListBox1")->choose(otherSubstance);
    ui::comboBox(f(), "ComboBox1")->choose(1);
    QStringList texts{"2", "30", "600", "100", "64", "0.5", "1.2"};
    texts[c.field] = QString::fromUtf8(c.text);
    describeOther(texts);
    dialogs.clear();
    calculate();
    EXPECT_EQ(dialogs.escapedErrors(), QStringList{c.fault});
    EXPECT_EQ(dialogs.errors(), QStringList());
    EXPECT_EQ(results(), c.emptied ? QStringList(4, QString()) : before);
    EXPECT_EQ(app->singleRoad().results().qe1.text(), c.emptied ? QString() : before[2]);
    // The record tells why no quantity stands.
    const QString record = record::toText(record::calculationRecord(app->singleRoad(), app->facilityRoad()));
    EXPECT_EQ(record.contains(QStringLiteral("Расчёт прерван: ")), c.emptied) << record.toStdString();
    EXPECT_EQ(ui::label(f(), "Label17")->text(), c.classShown ? QStringLiteral("Инверсия") : classBefore);
}

INSTANTIATE_TEST_SUITE_P(
    OtherSubstance, Form2OtherFaults,
    ::testing::Values(
        OtherFault{"not a number", 4, "abc", expected::notANumber(QStringLiteral("abc")), false, false},
        OtherFault{"heat of evaporation 0", 2, "0", expected::divisionByZero, false, true},
        OtherFault{"negative molecular weight", 4, "-64", expected::invalidOperation, false, true},
        OtherFault{"density 0", 6, "0", expected::divisionByZero, true, true},
        OtherFault{"vapour pressure 0: no evaporation", 3, "0", expected::divisionByZero, true, true}));

// A text that is not a number is told with its field's name and the form of number expected, with the
// machine's own separator; the message itself stays as it is.
TEST_F(Form2Test, AnUnreadableTextNamesItsFieldAndTheSeparator) {
    for (const QChar separator : {u'.', u','}) {
        text::setDecimalSeparator(separator);
        Conditions c = chlorineAtNight;
        c.h = "0,05 м";
        enter(c);
        dialogs.clear();
        calculate();
        EXPECT_EQ(dialogs.errors(), QStringList{expected::badInput});
        // The layer not read leaves that of a fresh window, 0, whose fault follows as it always has.
        ASSERT_FALSE(dialogs.details().isEmpty());
        EXPECT_EQ(dialogs.details().first(),
                  QStringLiteral("Поле «Толщина слоя АХОВ, м»: ожидается число, например 0") + separator +
                      QStringLiteral("05"));
        EXPECT_EQ(f().focusWidget(), ui::edit(f(), "Edit6"));
    }
    text::setDecimalSeparator(u'.');
}

// An arithmetic fault that one value alone causes names that field and gives it the focus; the message is
// the fault's own.
TEST_F(Form2Test, AFaultOfOneValueNamesItsField) {
    struct Case {
        const char* what;
        int otherField; // -1: the layer of Form2
        const char* text;
        const char* name;
    };
    const Case cases[] = {
        {"layer 0", -1, "0", "Толщина слоя АХОВ, м"},
        {"heat of evaporation 0", 2, "0", "Удельная теплота испарения жидкого АХОВ, кДж/кг"},
        {"negative molecular weight", 4, "-64", "Молекулярный вес вещества"},
        {"density 0", 6, "0", "Плотность АХОВ, т/м³"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Conditions o = chlorineAtNight;
        o.substance = otherSubstance;
        if (c.otherField < 0)
            o.h = c.text;
        enter(o);
        QStringList texts{"2", "30", "600", "100", "64", "0.5", "1.2"};
        if (c.otherField >= 0)
            texts[c.otherField] = QString::fromUtf8(c.text);
        describeOther(texts);
        f().Show();
        dialogs.clear();
        calculate();
        ASSERT_EQ(dialogs.escapedErrors().size(), 1);
        EXPECT_EQ(dialogs.errors(), QStringList());
        EXPECT_EQ(dialogs.details(),
                  QStringList{QStringLiteral("Поле «%1»: с этим значением расчёт невозможен")
                                  .arg(QString::fromUtf8(c.name))});
        QWidget* field =
            c.otherField < 0 ? static_cast<QWidget*>(ui::edit(f(), "Edit6")) : otherFields()[c.otherField];
        EXPECT_EQ(field->window()->focusWidget(), field);
    }
}

TEST_F(Form2Test, ATypedTimeOfDayIsRefusedAndCountsAsNight) {
    Conditions byDay = chlorineAtNight;
    byDay.timeOfDay = 3;
    enter(byDay);
    ui::comboBox(f(), "ComboBox1")->type(QStringLiteral("полдень"));
    ASSERT_TRUE(ui::button(f(), "Button1")->isEnabled());
    calculate();
    EXPECT_EQ(dialogs.errors(), QStringList{expected::wrongTimeOfDay});
    EXPECT_EQ(ui::label(f(), "Label17")->text(), QStringLiteral("Инверсия"));
    EXPECT_EQ(results(), QStringList(4, QString()));
}

TEST_F(Form2Test, CloseHidesTheWindowAndKeepsItsTexts) {
    f().Show();
    enter(chlorineAtNight);
    click(ui::button(f(), "Button2"));
    EXPECT_FALSE(f().isVisible());
    EXPECT_EQ(ui::edit(f(), "Edit1")->text(), QStringLiteral("10"));
    EXPECT_EQ(ui::listBox(f(), "ListBox1")->itemIndex(), chlorine);
}

} // namespace
