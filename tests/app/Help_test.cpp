// Tests of the help window Formhelp and the ways to open it.
#include "app/Help.h"
#include "app/pr.h"
#include "single/Kol_har.h"
#include "support/AppFixture.h"
#include "support/Find.h"

#include <QTest>

class HelpTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->run(false);
    }
    TFormhelp& help() { return app->Formhelp(); }

    // The guide as shown, compiled into the program.
    void expectTheGuide() {
        EXPECT_TRUE(help().isVisible());
        EXPECT_EQ(help().windowTitle(), QStringLiteral("Справка"));
        ASSERT_EQ(help().findChild<QTextBrowser*>(QStringLiteral("HelpText")), help().HelpText);
        const QString text = help().HelpText->toPlainText();
        for (const char* part : {"Эквивалентное количество", "1000 т", "15 м/с", "N·v", ".zarn",
                                 "zarn --batch IN.csv -o OUT.csv", "zarn --self-check"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
        EXPECT_TRUE(dialogs.boxes().empty());
    }
};

TEST_F(HelpTest, F1InAnyWindowOpensTheGuide) {
    EXPECT_FALSE(help().isVisible());
    app->Form2().Show();
    QTest::keyClick(ui::edit(app->Form2(), "Edit1"), Qt::Key_F1);
    expectTheGuide();
    EXPECT_TRUE(app->Form2().isVisible());
    // F1 again, in the guide itself, leaves it open.
    QTest::keyClick(help().HelpText, Qt::Key_F1);
    EXPECT_TRUE(help().isVisible());
}

TEST_F(HelpTest, MenuItemOpensTheGuide) {
    TForm0& main = app->Form0();
    QAction* guide = ui::action(main, "N14");
    const auto items = ui::menu(main, "N1")->actions();
    ASSERT_EQ(items.indexOf(guide) + 1, items.indexOf(ui::action(main, "N2")));
    EXPECT_EQ(guide->objectName(), QStringLiteral("N14"));
    EXPECT_EQ(ui::caption(guide), QStringLiteral("Справка"));
    EXPECT_EQ(guide->shortcut(), QKeySequence(Qt::Key_F1));
    guide->trigger();
    expectTheGuide();
}
