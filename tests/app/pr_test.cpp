// Tests of the main window Form0 and the About window.
#include "app/About.h"
#include "app/pr.h"
#include "facility/vozm.h"
#include "support/AppFixture.h"
#include "single/Zarn.h"

#include <QCloseEvent>

class MainWindowTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->run(false);
    }
    TForm0& f() { return app->Form0(); }
};

TEST_F(MainWindowTest, ButtonsAndMenuHaveTheirTexts) {
    EXPECT_EQ(ui::button(f(), "Button1")->text(),
              QStringLiteral("Расчёт параметров при проливе одного АХОВ"));
    EXPECT_EQ(ui::button(f(), "Button2")->text(),
              QStringLiteral("Расчёт параметров при проливе нескольких АХОВ"));
    EXPECT_EQ(ui::button(f(), "Button3")->text(), QStringLiteral("Закрыть"));
    EXPECT_EQ(ui::menu(f(), "N1")->title(), QStringLiteral("Файл"));
    const auto items = ui::menu(f(), "N1")->actions();
    ASSERT_EQ(items.size(), 11);
    const struct {
        const char* name;
        const char* caption;
        const char* shortcut;
    } scenarioItems[] = {
        {"N11", "Новый сценарий", "Ctrl+N"},
        {"N7", "Открыть сценарий…", "Ctrl+O"},
        {"N8", "Сохранить сценарий", "Ctrl+S"},
        {"N9", "Сохранить сценарий как…", "Ctrl+Shift+S"},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i], ui::action(f(), scenarioItems[i].name));
        EXPECT_EQ(items[i]->text(), QString::fromUtf8(scenarioItems[i].caption));
        EXPECT_EQ(items[i]->shortcut().toString(), QString::fromUtf8(scenarioItems[i].shortcut));
    }
    EXPECT_EQ(items[4], ui::menu(f(), "N10")->menuAction());
    EXPECT_EQ(items[4]->text(), QStringLiteral("Недавние сценарии"));
    EXPECT_TRUE(items[5]->isSeparator());
    // The items of the results and of the program follow unchanged.
    EXPECT_EQ(items[6], ui::action(f(), "N5"));
    EXPECT_EQ(items[6]->text(), QStringLiteral("Просмотреть результаты"));
    EXPECT_EQ(items[7]->text(), QStringLiteral("Сохранить результаты как"));
    EXPECT_EQ(items[8]->text(), QStringLiteral("О программе"));
    EXPECT_TRUE(items[9]->isSeparator());
    EXPECT_EQ(items[9]->objectName(), QStringLiteral("N3"));
    EXPECT_EQ(items[10]->text(), QStringLiteral("Выход"));
    for (int i = 6; i < 11; ++i)
        EXPECT_TRUE(items[i]->shortcut().isEmpty());
}

TEST_F(MainWindowTest, OpeningTheSingleRoadKeepsItsFieldsButEmptiesLosses) {
    click(ui::button(f(), "Button1"));
    EXPECT_TRUE(app->Form1().isVisible());
    ui::edit(app->Form1(), "Edit3")->setText(QStringLiteral("4.75"));
    ui::edit(app->Form1(), "Edit11")->setText(QStringLiteral("35"));
    app->Form1().close();
    EXPECT_FALSE(app->Form1().isVisible());
    click(ui::button(f(), "Button1"));
    EXPECT_TRUE(app->Form1().isVisible());
    EXPECT_EQ(ui::edit(app->Form1(), "Edit3")->text(), QStringLiteral("4.75"));
    EXPECT_EQ(ui::edit(app->Form1(), "Edit11")->text(), QString());
    EXPECT_TRUE(ui::button(app->Form1(), "Button6")->isEnabled());
}

TEST_F(MainWindowTest, OpeningTheMultiRoadEmptiesItsLosses) {
    ui::edit(app->Form01(), "Edit3")->setText(QStringLiteral("35"));
    ui::edit(app->Form01(), "Edit1")->setText(QStringLiteral("10"));
    click(ui::button(f(), "Button2"));
    EXPECT_TRUE(app->Form01().isVisible());
    EXPECT_EQ(ui::edit(app->Form01(), "Edit3")->text(), QString());
    EXPECT_EQ(ui::edit(app->Form01(), "Edit1")->text(), QStringLiteral("10"));
}

TEST_F(MainWindowTest, AboutOpensOnceAndCloses) {
    ui::action(f(), "N2")->trigger();
    EXPECT_TRUE(app->FormAb().isVisible());
    ui::action(f(), "N2")->trigger();
    EXPECT_TRUE(app->FormAb().isVisible());
    EXPECT_EQ(ui::label(app->FormAb(), "Label1")->text(), QStringLiteral("Программа расчета аварии на ХОО"));
    EXPECT_EQ(ui::label(app->FormAb(), "Label2")->text(), QStringLiteral("с проливом АХОВ"));
    EXPECT_FALSE(ui::find<QLabel>(app->FormAb(), "Image1")->pixmap().isNull());
    click(ui::button(app->FormAb(), "Button1"));
    EXPECT_FALSE(app->FormAb().isVisible());
    EXPECT_FALSE(app->ended());
}

TEST_F(MainWindowTest, EveryWayOfClosingTheMainWindowEndsTheProgram) {
    for (int way = 0; way < 3; ++way) {
        TearDown();
        AppFixture::SetUp();
        app->run(false);
        click(ui::button(f(), "Button1"));
        ui::action(f(), "N2")->trigger();
        switch (way) {
        case 0:
            click(ui::button(f(), "Button3"));
            break;
        case 1:
            ui::action(f(), "N4")->trigger();
            break;
        case 2: {
            f().close(); // the title-bar close box sends the same close event
            break;
        }
        }
        EXPECT_TRUE(app->ended()) << way;
        EXPECT_FALSE(app->Form1().isVisible()) << way;
        EXPECT_FALSE(app->FormAb().isVisible()) << way;
        EXPECT_TRUE(dialogs.boxes().empty());
    }
}
