// Tests of the field at fault: after a refusal's boxes the field it names has the focus, its text selected,
// and the red frame until its text changes.
#include "shared/FieldAtFault.h"
#include "platform/WindowLayout.h"
#include "app/rez.h"
#include "facility/NewGlub.h"
#include "facility/NewGlub1.h"
#include "facility/vozm.h"
#include "single/Kol_har.h"
#include "single/Zarn.h"
#include "support/AppFixture.h"

#include <functional>

class FieldAtFaultTest : public AppFixture {
protected:
    QWidget& form2() { return app->Form2(); }

    // Chlorine at night under a clear sky; every text is a number.
    void fillConditions() {
        ui::listBox(form2(), "ListBox1")->choose(1);
        type(ui::edit(form2(), "Edit1"), QStringLiteral("5"));
        type(ui::edit(form2(), "Edit2"), QStringLiteral("3"));
        type(ui::edit(form2(), "Edit4"), QStringLiteral("20"));
        type(ui::edit(form2(), "Edit6"), QStringLiteral("0.05"));
        type(ui::edit(form2(), "Edit7"), QStringLiteral("1"));
        ui::comboBox(form2(), "ComboBox1")->choose(1);
        ui::comboBox(form2(), "ComboBox2")->choose(1);
    }
    void setWeather(const char* temperature, const char* wind, const char* hours) {
        type(ui::edit(app->Formi(), "Edit1"), QString::fromUtf8(temperature));
        type(ui::edit(app->Formi(), "Edit2"), QString::fromUtf8(wind));
        type(ui::edit(app->Formi(), "Edit3"), QString::fromUtf8(hours));
        ui::listBox(app->Formi(), "ListBox1")->choose(0);
    }

    static void expectAtFault(QLineEdit* field) {
        EXPECT_EQ(field->window()->focusWidget(), field);
        EXPECT_EQ(field->selectedText(), field->text());
        EXPECT_TRUE(platform::isFramedAtFault(field));
    }
};

TEST_F(FieldAtFaultTest, FocusAndFrameGoToTheFirstFieldTheRefusalNames) {
    struct Case {
        const char* name;
        std::function<void()> run; // sets the fault and runs the step
        std::function<QLineEdit*()> field;
        int boxes;
    };
    const Case cases[] = {
        {"negative wind in the equivalent quantities",
         [this] {
             fillConditions();
             type(ui::edit(form2(), "Edit2"), QStringLiteral("-3"));
             form2().show();
             click(ui::button(form2(), "Button1"));
         },
         [this] { return ui::edit(form2(), "Edit2"); }, 1},
        {"negative amount and layer: the amount is read first",
         [this] {
             fillConditions();
             type(ui::edit(form2(), "Edit1"), QStringLiteral("-5"));
             type(ui::edit(form2(), "Edit6"), QStringLiteral("-1"));
             click(ui::button(form2(), "Button1"));
         },
         [this] { return ui::edit(form2(), "Edit1"); }, 2},
        {"a time that is not a number",
         [this] {
             fillConditions();
             type(ui::edit(form2(), "Edit7"), QStringLiteral("час"));
             click(ui::button(form2(), "Button1"));
         },
         [this] { return ui::edit(form2(), "Edit7"); }, 1},
        {"the hub's depth with a time that is not a number",
         [this] {
             fillConditions();
             click(ui::button(form2(), "Button1"));
             type(ui::edit(form2(), "Edit7"), QStringLiteral("x"));
             click(ui::button(app->Form1(), "Button4"));
         },
         [this] { return ui::edit(form2(), "Edit7"); }, 1},
        {"the facility's negative time",
         [this] {
             setWeather("20", "2", "-1");
             click(ui::button(app->Formi(), "Button2"));
         },
         [this] { return ui::edit(app->Formi(), "Edit3"); }, 1},
        {"a facility entry with a negative layer",
         [this] {
             setWeather("20", "2", "1");
             ui::listBox(app->Formi1(), "ListBox1")->choose(30);
             type(ui::edit(app->Formi1(), "Edit1"), QStringLiteral("10"));
             type(ui::edit(app->Formi1(), "Edit2"), QStringLiteral("-0.05"));
             click(ui::button(app->Formi1(), "Button1"));
         },
         [this] { return ui::edit(app->Formi1(), "Edit2"); }, 1},
        {"a facility entry in a wind that is not a number",
         [this] {
             setWeather("20", "ветер", "1");
             ui::listBox(app->Formi1(), "ListBox1")->choose(30);
             type(ui::edit(app->Formi1(), "Edit1"), QStringLiteral("10"));
             type(ui::edit(app->Formi1(), "Edit2"), QStringLiteral("0.05"));
             click(ui::button(app->Formi1(), "Button1"));
         },
         [this] { return ui::edit(app->Formi(), "Edit2"); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        dialogs.clear();
        c.run();
        EXPECT_EQ(static_cast<int>(dialogs.boxes().size()), c.boxes);
        QLineEdit* field = c.field();
        expectAtFault(field);
        // The frame goes with the first change of the text; the next refusal frames it again.
        type(field, field->text() + QStringLiteral("0"));
        EXPECT_FALSE(platform::isFramedAtFault(field));
    }
}

// A step without refusals, or whose refusal names no field, leaves every field as it was.
TEST_F(FieldAtFaultTest, NoFieldIsFramedWithoutAFieldAtFault) {
    fillConditions();
    click(ui::button(form2(), "Button1"));
    ASSERT_TRUE(dialogs.boxes().empty());
    ui::listBox(form2(), "ListBox1")->choose(0);
    click(ui::button(app->Form1(), "Button3")); // no substance: no field named
    EXPECT_EQ(dialogs.boxes().size(), 1u);
    for (const char* name : {"Edit1", "Edit2", "Edit4", "Edit6", "Edit7"})
        EXPECT_FALSE(platform::isFramedAtFault(ui::edit(form2(), name))) << name;
}
