// Tests of the single-substance road's stale results: each step's results greyed once an input it read
// changes, and current again when the step runs anew.
#include "roads/SingleRoad.h"
#include "app/rec.h"
#include "app/rez.h"
#include "forecast/record.h"
#include "platform/WindowLayout.h"
#include "roads/Refusals.h"
#include "shared/Potery.h"
#include "single/Kol_har.h"
#include "single/veshestvo.h"
#include "single/Vrem_podh.h"
#include "single/Vrpod.h"
#include "single/Zarn.h"
#include "support/AppFixture.h"

#include <functional>

class StaleTest : public AppFixture {
protected:
    QWidget& form2() { return app->Form2(); }
    QWidget& hub() { return app->Form1(); }

    // Chlorine at night under a clear sky, then every step of the road, each through its window.
    void runEveryStep() {
        ui::listBox(form2(), "ListBox1")->choose(1);
        type(ui::edit(form2(), "Edit1"), QStringLiteral("5"));
        type(ui::edit(form2(), "Edit2"), QStringLiteral("3"));
        type(ui::edit(form2(), "Edit4"), QStringLiteral("20"));
        type(ui::edit(form2(), "Edit6"), QStringLiteral("0.05"));
        type(ui::edit(form2(), "Edit7"), QStringLiteral("1"));
        ui::comboBox(form2(), "ComboBox1")->choose(1);
        ui::comboBox(form2(), "ComboBox2")->choose(1);
        click(ui::button(form2(), "Button1"));
        for (const char* step : {"Button4", "Button6", "Button5", "Button3"})
            click(ui::button(hub(), step));
        type(ui::edit(app->Forma(), "Edit2"), QStringLiteral("2"));
        click(ui::button(app->Forma(), "Button1"));
        type(ui::edit(app->Form7(), "Edit1"), QStringLiteral("3"));
        type(ui::edit(app->Form7(), "Edit2"), QStringLiteral("1"));
        type(ui::edit(app->Form7(), "Edit3"), QStringLiteral("2"));
        ui::listBox(app->Form7(), "ListBox1")->choose(0);
        click(ui::button(app->Form7(), "Button1"));
        app->Fo().Show();
        ui::listBox(app->Fo(), "ListBox1")->choose(0);
        type(ui::edit(app->Fo(), "Edit1"), QStringLiteral("50"));
        click(ui::button(app->Fo(), "Button1"));
        ASSERT_TRUE(dialogs.boxes().empty());
    }

    static bool looksStale(const QLineEdit* field) {
        const QPalette& palette = field->palette();
        return field->font().italic() && field->toolTip() == platform::staleToolTip() &&
               palette.color(QPalette::Disabled, QPalette::Text) ==
                   palette.color(QPalette::Disabled, QPalette::WindowText);
    }
};

TEST_F(StaleTest, AResultIsStaleFromAChangedInputUntilItsStepRunsAgain) {
    using Step = SingleRoad::Step;
    struct Case {
        const char* name;
        Step step;
        std::function<QLineEdit*()> result;
        std::function<QLineEdit*()> input;
        const char* changed;
        std::function<void()> rerun;
    };
    const Case cases[] = {
        {"equivalent from the amount", Step::Equivalent, [this] { return ui::edit(hub(), "Edit1"); },
         [this] { return ui::edit(form2(), "Edit1"); }, "6",
         [this] { click(ui::button(form2(), "Button1")); }},
        // A result that read the quantities or the depth is current once they are made anew too.
        {"depth from the time", Step::Depth, [this] { return ui::edit(hub(), "Edit3"); },
         [this] { return ui::edit(form2(), "Edit7"); }, "2",
         [this] {
             click(ui::button(form2(), "Button1"));
             click(ui::button(hub(), "Button4"));
         }},
        {"actual area from the time", Step::ActualArea, [this] { return ui::edit(hub(), "Edit4"); },
         [this] { return ui::edit(form2(), "Edit7"); }, "2",
         [this] {
             click(ui::button(form2(), "Button1"));
             click(ui::button(hub(), "Button4"));
             click(ui::button(hub(), "Button6"));
         }},
        {"possible area from the wind", Step::PossibleArea, [this] { return ui::edit(hub(), "Edit8"); },
         [this] { return ui::edit(form2(), "Edit2"); }, "4",
         [this] {
             click(ui::button(form2(), "Button1"));
             click(ui::button(hub(), "Button4"));
             click(ui::button(hub(), "Button5"));
         }},
        {"duration from the layer", Step::Duration, [this] { return ui::edit(hub(), "Edit6"); },
         [this] { return ui::edit(form2(), "Edit6"); }, "0.1",
         [this] { click(ui::button(hub(), "Button3")); }},
        {"approach from the distance", Step::Approach, [this] { return ui::edit(hub(), "Edit5"); },
         [this] { return ui::edit(app->Forma(), "Edit2"); }, "3",
         [this] { click(ui::button(app->Forma(), "Button1")); }},
        {"area window from its depth", Step::AreaWindow, [this] { return ui::edit(app->Form7(), "Edit4"); },
         [this] { return ui::edit(app->Form7(), "Edit3"); }, "3",
         [this] { click(ui::button(app->Form7(), "Button1")); }},
        {"losses from the provision", Step::Losses, [this] { return ui::edit(hub(), "Edit11"); },
         [this] { return ui::edit(app->Fo(), "Edit1"); }, "60",
         [this] { click(ui::button(app->Fo(), "Button1")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        runEveryStep();
        QLineEdit* result = c.result();
        const QString value = result->text();
        ASSERT_FALSE(value.isEmpty());
        EXPECT_FALSE(looksStale(result));
        EXPECT_FALSE(app->singleRoad().isStale(c.step));

        QLineEdit* input = c.input();
        const QString before = input->text();
        type(input, QString::fromUtf8(c.changed));
        EXPECT_TRUE(app->singleRoad().isStale(c.step));
        EXPECT_TRUE(looksStale(result));
        EXPECT_EQ(result->text(), value);

        // Typing the text back makes the result current again, as the step read it.
        type(input, before);
        EXPECT_FALSE(looksStale(result));
        type(input, QString::fromUtf8(c.changed));
        c.rerun();
        EXPECT_FALSE(app->singleRoad().isStale(c.step));
        EXPECT_FALSE(looksStale(result));
        EXPECT_TRUE(result->toolTip().isEmpty());
    }
}

// A result reads the results before it: new equivalent quantities leave the depth stale, not the
// equivalent quantities themselves.
TEST_F(StaleTest, NewQuantitiesLeaveTheDepthStale) {
    runEveryStep();
    type(ui::edit(form2(), "Edit1"), QStringLiteral("7"));
    click(ui::button(form2(), "Button1"));
    EXPECT_FALSE(looksStale(ui::edit(hub(), "Edit1")));
    EXPECT_FALSE(looksStale(ui::edit(form2(), "Edit3")));
    for (const char* depth : {"Edit3", "Edit12", "Edit13"})
        EXPECT_TRUE(looksStale(ui::edit(hub(), depth))) << depth;
    click(ui::button(hub(), "Button4"));
    EXPECT_FALSE(looksStale(ui::edit(hub(), "Edit3")));
    // The areas and the approach read the depth, which has changed.
    EXPECT_TRUE(looksStale(ui::edit(hub(), "Edit4")));
    EXPECT_TRUE(looksStale(ui::edit(hub(), "Edit5")));
}

// The equivalent step reads the other-substance window while that substance is chosen, and a time of day
// or cloudiness typed to match no item by its text: a change there leaves the quantities stale, and the
// duration, which reads the substance's row, once the quantities are made from the new row.
TEST_F(StaleTest, TheOtherSubstanceAndATypedListTextLeaveTheQuantitiesStale) {
    using Step = SingleRoad::Step;
    const SingleRoad& road = app->singleRoad();
    QWidget& other = app->Form21();
    runEveryStep();
    ui::listBox(form2(), "ListBox1")->choose(calc::otherSubstance);
    const char* properties[] = {"1.5", "20", "300", "760", "70", "1", "1"};
    for (int i = 0; i < 7; ++i)
        type(ui::edit(other, QStringLiteral("Edit%1").arg(i + 1).toLatin1().constData()),
             QString::fromUtf8(properties[i]));
    click(ui::button(form2(), "Button1"));
    click(ui::button(hub(), "Button3"));
    ASSERT_TRUE(dialogs.boxes().empty()) << dialogs.texts().join(u'|').toStdString();
    ASSERT_EQ(ui::edit(other, "Edit7")->text(), QStringLiteral("1"));
    EXPECT_FALSE(road.isStale(Step::Equivalent) || road.isStale(Step::Duration));

    type(ui::edit(other, "Edit7"), QStringLiteral("1.2"));
    EXPECT_TRUE(road.isStale(Step::Equivalent));
    EXPECT_TRUE(looksStale(ui::edit(hub(), "Edit1")));
    EXPECT_TRUE(looksStale(ui::edit(form2(), "Edit8")));
    EXPECT_FALSE(road.isStale(Step::Duration));
    click(ui::button(form2(), "Button1"));
    EXPECT_FALSE(looksStale(ui::edit(hub(), "Edit1")));
    EXPECT_TRUE(looksStale(ui::edit(hub(), "Edit6")));
    click(ui::button(hub(), "Button3"));
    EXPECT_FALSE(looksStale(ui::edit(hub(), "Edit6")));

    // A catalogue substance does not read the window.
    ui::listBox(form2(), "ListBox1")->choose(1);
    click(ui::button(form2(), "Button1"));
    type(ui::edit(other, "Edit7"), QStringLiteral("2"));
    EXPECT_FALSE(road.isStale(Step::Equivalent));

    // Typed texts: refused, but read, and each keystroke is a change.
    for (const char* list : {"ComboBox1", "ComboBox2"}) {
        SCOPED_TRACE(list);
        platform::ComboBox* combo = ui::comboBox(form2(), list);
        const int item = combo->itemIndex();
        dialogs.clear();
        combo->type(QStringLiteral("н"));
        click(ui::button(form2(), "Button1"));
        ASSERT_EQ(dialogs.boxes().size(), 1u);
        EXPECT_FALSE(road.isStale(Step::Equivalent));
        combo->type(QStringLiteral("нн"));
        EXPECT_TRUE(road.isStale(Step::Equivalent));
        EXPECT_TRUE(looksStale(ui::edit(form2(), "Edit3")));
        combo->type(QStringLiteral("н"));
        EXPECT_FALSE(road.isStale(Step::Equivalent));
        combo->choose(item);
        click(ui::button(form2(), "Button1"));
        EXPECT_FALSE(road.isStale(Step::Equivalent));
    }
}

// A changed wind leaves stale everything that read it, also through a result: the class it decided and its
// label, the depth, both areas and the approach time, the zone drawing and the record's sections; the
// duration reads the wind itself.
TEST_F(StaleTest, AChangedWindLeavesStaleEverythingThatReadIt) {
    using Step = SingleRoad::Step;
    runEveryStep();
    const SingleRoad& road = app->singleRoad();
    auto* classLabel = ui::label(form2(), "Label17");
    ASSERT_EQ(classLabel->text(), QStringLiteral("Инверсия"));
    EXPECT_FALSE(classLabel->font().italic());
    ASSERT_EQ(record::zonePictures(road, app->facilityRoad()).size(), 1u);
    EXPECT_EQ(record::zonePictures(road, app->facilityRoad())[0].title, QStringLiteral("Один АХОВ"));

    type(ui::edit(form2(), "Edit2"), QStringLiteral("1"));
    for (Step step : {Step::Equivalent, Step::Depth, Step::ActualArea, Step::PossibleArea, Step::Approach,
                      Step::Duration})
        EXPECT_TRUE(road.isStale(step)) << static_cast<int>(step);
    for (const char* field : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit8", "Edit5", "Edit6"})
        EXPECT_TRUE(looksStale(ui::edit(hub(), field))) << field;
    EXPECT_TRUE(classLabel->font().italic());
    EXPECT_EQ(classLabel->toolTip(), platform::staleToolTip());
    EXPECT_EQ(record::zonePictures(road, app->facilityRoad())[0].title,
              QStringLiteral("Один АХОВ ") + staleMark);
    const QString text = record::toText(record::calculationRecord(road, app->facilityRoad()));
    EXPECT_TRUE(text.contains(QStringLiteral("Площадь зоны фактического заражения ") + staleMark));
    // The losses and the area window read nothing of it.
    EXPECT_FALSE(road.isStale(Step::Losses) || road.isStale(Step::AreaWindow));

    // Made anew step by step, each is current again.
    click(ui::button(form2(), "Button1"));
    EXPECT_FALSE(classLabel->font().italic());
    EXPECT_TRUE(road.isStale(Step::ActualArea));
    for (const char* step : {"Button4", "Button6", "Button5", "Button3"})
        click(ui::button(hub(), step));
    click(ui::button(app->Forma(), "Button1"));
    for (Step step : {Step::Equivalent, Step::Depth, Step::ActualArea, Step::PossibleArea, Step::Approach,
                      Step::Duration})
        EXPECT_FALSE(road.isStale(step)) << static_cast<int>(step);
    EXPECT_EQ(record::zonePictures(road, app->facilityRoad())[0].title, QStringLiteral("Один АХОВ"));
}

// A document or a map file of stale results is made only when the operator says so; of current ones, without
// a question.
TEST_F(StaleTest, APrintOrAFileOfStaleResultsAsksFirst) {
    const QString question = QStringLiteral("Исходные данные изменены после расчёта. Продолжить?");
    runEveryStep();
    QWidget& rec = app->Formrec();
    QWidget& rez = app->Formrez();
    type(ui::edit(rec, "LatitudeEdit"), QStringLiteral("55.75"));
    type(ui::edit(rec, "LongitudeEdit"), QStringLiteral("37.62"));
    type(ui::edit(rec, "WindFromEdit"), QStringLiteral("270"));
    struct Case {
        QWidget* window;
        const char* button;
        RecordedBox::Kind dialog;
    };
    const Case cases[] = {
        {&rec, "PdfButton", RecordedBox::SaveDialog},     {&rec, "PrintButton", RecordedBox::PrintDialog},
        {&rec, "GeoJsonButton", RecordedBox::SaveDialog}, {&rec, "KmlButton", RecordedBox::SaveDialog},
        {&rez, "PdfButton", RecordedBox::SaveDialog},     {&rez, "PrintButton", RecordedBox::PrintDialog},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        type(ui::edit(form2(), "Edit7"), QStringLiteral("1"));
        dialogs.clear();
        click(ui::button(*c.window, c.button));
        ASSERT_EQ(dialogs.boxes().size(), 1u) << dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(dialogs.boxes()[0].kind, c.dialog);

        type(ui::edit(form2(), "Edit7"), QStringLiteral("2"));
        dialogs.clear();
        dialogs.answerYesNo(false);
        click(ui::button(*c.window, c.button));
        EXPECT_EQ(dialogs.texts(), QStringList{question});
        EXPECT_EQ(dialogs.boxes().size(), 1u);

        dialogs.clear();
        dialogs.answerYesNo(true);
        click(ui::button(*c.window, c.button));
        ASSERT_EQ(dialogs.boxes().size(), 2u);
        EXPECT_EQ(dialogs.boxes()[0].text, question);
        EXPECT_EQ(dialogs.boxes()[1].kind, c.dialog);
    }
}
