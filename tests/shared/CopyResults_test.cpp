// Tests of copying results: the hubs' and the results window's "name = value unit" lines on the clipboard.
#include "shared/CopyResults.h"
#include "app/rez.h"
#include "facility/NewGlub.h"
#include "facility/NewGlub1.h"
#include "facility/vozm.h"
#include "forecast/report.h"
#include "single/Kol_har.h"
#include "single/Zarn.h"
#include "support/AppFixture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

class CopyResultsTest : public AppFixture {
protected:
    static QString clipboard() { return QGuiApplication::clipboard()->text(); }
    static QAction* copyAction(QWidget& window) { return ui::action(window, "CopyAction"); }
};

TEST(ResultLine, NamesTheValueAndItsUnit) {
    const struct {
        QString line;
        const char* expected;
    } cases[] = {
        {resultLine(QStringLiteral("глубина зоны заражения"), {{QStringLiteral("3.26063394546509"), "км"}}),
         "глубина зоны заражения = 3.26063394546509 км"},
        {resultLine(QStringLiteral("время"), {{QStringLiteral("1"), "ч."}, {QStringLiteral("5"), "мин."}}),
         "время = 1 ч. 5 мин."},
        {resultLine(QStringLiteral("время"),
                    {{QStringLiteral("Не"), "ч."}, {QStringLiteral("дойдёт"), "мин."}}),
         "время = Не дойдёт"},
        {resultLine(QStringLiteral("время"), {{QString(), "ч."}, {QStringLiteral("<1"), "мин."}}),
         "время = <1 мин."},
        {resultLine(QStringLiteral("потери"), {{QStringLiteral("Error"), "%"}}), "потери = Error"},
        {resultLine(QStringLiteral("потери"), {{QString(), "%"}}), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.line, QString::fromUtf8(c.expected));
}

TEST_F(CopyResultsTest, TheHubsCopyTheirResults) {
    QWidget& form2 = app->Form2();
    ui::listBox(form2, "ListBox1")->choose(1);
    type(ui::edit(form2, "Edit1"), QStringLiteral("5"));
    type(ui::edit(form2, "Edit2"), QStringLiteral("3"));
    type(ui::edit(form2, "Edit4"), QStringLiteral("20"));
    type(ui::edit(form2, "Edit6"), QStringLiteral("0.05"));
    type(ui::edit(form2, "Edit7"), QStringLiteral("1"));
    ui::comboBox(form2, "ComboBox1")->choose(1);
    ui::comboBox(form2, "ComboBox2")->choose(1);
    click(ui::button(form2, "Button1"));
    QWidget& hub = app->Form1();
    click(ui::button(hub, "Button4"));
    click(ui::button(hub, "CopyButton"));
    const auto field = [&hub](const char* name) { return ui::edit(hub, name)->text(); };
    EXPECT_EQ(clipboard(),
              QStringLiteral("эквивалентное кол-во в-ва, первичное = %1 т\n"
                             "эквивалентное кол-во в-ва, вторичное = %2 т\n"
                             "глубина зоны заражения = %3 км\n"
                             "глубина зоны заражения Г 1 = %4 км\n"
                             "глубина зоны заражения Г 2 = %5 км")
                  .arg(field("Edit1"), field("Edit2"), field("Edit3"), field("Edit12"), field("Edit13")));
    EXPECT_FALSE(ui::edit(hub, "Edit3")->isEnabled());

    QWidget& destruction = app->Formi();
    type(ui::edit(destruction, "Edit1"), QStringLiteral("20"));
    type(ui::edit(destruction, "Edit2"), QStringLiteral("1"));
    type(ui::edit(destruction, "Edit3"), QStringLiteral("1"));
    ui::listBox(destruction, "ListBox1")->choose(0);
    ui::listBox(app->Formi1(), "ListBox1")->choose(30);
    type(ui::edit(app->Formi1(), "Edit1"), QStringLiteral("10"));
    type(ui::edit(app->Formi1(), "Edit2"), QStringLiteral("0.05"));
    click(ui::button(app->Formi1(), "Button1"));
    QWidget& facility = app->Form01();
    QAction* copy = copyAction(facility);
    EXPECT_EQ(copy->text(), QStringLiteral("Копировать результаты"));
    EXPECT_EQ(copy->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    copy->trigger();
    EXPECT_EQ(clipboard(), QStringLiteral("глубина зоны заражения = 5 км")); // one hour at 5 km/h
}

TEST_F(CopyResultsTest, TheResultsWindowCopiesTheReportsResultLines) {
    QWidget& destruction = app->Formi();
    type(ui::edit(destruction, "Edit1"), QStringLiteral("20"));
    type(ui::edit(destruction, "Edit2"), QStringLiteral("1"));
    type(ui::edit(destruction, "Edit3"), QStringLiteral("1"));
    ui::listBox(destruction, "ListBox1")->choose(0);
    ui::listBox(app->Formi1(), "ListBox1")->choose(30);
    type(ui::edit(app->Formi1(), "Edit1"), QStringLiteral("10"));
    type(ui::edit(app->Formi1(), "Edit2"), QStringLiteral("0.05"));
    click(ui::button(app->Formi1(), "Button1"));
    app->buildReport();
    click(ui::button(app->Formrez(), "CopyButton"));
    EXPECT_EQ(clipboard(), QStringLiteral("глубина заражения = 5 км\n"
                                          "площадь зоны фактического заражения =  км*км\n"
                                          "площадь зоны возможного заражения =  км*км"));
}
