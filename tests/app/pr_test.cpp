// Tests of the main window Form0 and the About window.
#include "app/About.h"
#include "app/pr.h"
#include "app/rec.h"
#include "facility/NewGlub.h"
#include "facility/NewGlub1.h"
#include "facility/vozm.h"
#include "shared/Potery.h"
#include "single/Kol_har.h"
#include "support/AppFixture.h"
#include "support/Find.h"
#include "support/RecordingDialogs.h"
#include "single/Zarn.h"

#include <QCloseEvent>
#include <QTest>

// Drives the main window by its buttons, menu and keys in a program started anew for each test,
// and checks what the other windows then show. The fixture runs the program, and the tests find
// widgets by object name. `dialogs` stands in for the boxes: it records each one shown and gives
// the answers queued for it, so an answer must be queued before the click or key that asks. The
// road tests fill a calculation, reopen its hub from the main window and compare what was kept
// with what was emptied. The keyboard tests put the menu back to rest after each opening, since
// the next check starts from a closed menu.
class MainWindowTest : public AppFixture {
protected:
    // The base goes first, as the next line already needs `app`. The closing test repeats these
    // two steps by hand for each of its rounds.
    void SetUp() override {
        AppFixture::SetUp();
        app->run(false);
    }
    // Asked of `app` at each call and not stored: the closing test starts the program again
    // between rounds, and a kept reference would name the former window.
    TForm0& f() { return app->Form0(); }

    // The losses of people in the open, 12.3 % of them with gas masks, from `hub`'s `button`.
    void enterLosses(const QWidget& hub, const char* button) {
        // Both roads enter their losses through the one window Fo. Only the way in differs:
        // Button8 of Form1 or Button3 of Form01.
        click(ui::button(hub, button));
        ui::listBox(app->Fo(), "ListBox1")->choose(0);
        type(ui::edit(app->Fo(), "Edit1"), QStringLiteral("12.3"));
        click(ui::button(app->Fo(), "Button1"));
    }
};

TEST_F(MainWindowTest, ButtonsAndMenuHaveTheirTexts) {
    EXPECT_EQ(ui::caption(ui::button(f(), "Button1")),
              QStringLiteral("Расчёт параметров при проливе одного АХОВ"));
    EXPECT_EQ(ui::caption(ui::button(f(), "Button2")),
              QStringLiteral("Расчёт параметров при проливе нескольких АХОВ"));
    EXPECT_EQ(ui::caption(ui::button(f(), "Button3")), QStringLiteral("Закрыть"));
    // The menu shows "Файл"; the ampersand marks Ф as the menu's Alt key.
    EXPECT_EQ(ui::menu(f(), "N1")->title(), QStringLiteral("&Файл"));
    // Qt makes this text from the title with the ampersand taken out, so it is the word as the
    // operator reads it.
    EXPECT_EQ(ui::menu(f(), "N1")->menuAction()->iconText(), QStringLiteral("Файл"));
    const auto items = ui::menu(f(), "N1")->actions();
    // An assertion that stops the test: the indexes below go up to 14 and would run past the end
    // of a shorter list.
    ASSERT_EQ(items.size(), 15);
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
    // The row number is also the place in the menu, so the table's order is checked along with its
    // texts. The shortcuts are compared in Qt's portable form, "Ctrl+N", which does not change
    // with the language.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i], ui::action(f(), scenarioItems[i].name));
        EXPECT_EQ(ui::caption(items[i]), QString::fromUtf8(scenarioItems[i].caption));
        EXPECT_EQ(items[i]->shortcut().toString(), QString::fromUtf8(scenarioItems[i].shortcut));
    }
    // A submenu stands in its parent's list as its own menu action, so N10 is compared by that
    // action.
    EXPECT_EQ(items[4], ui::menu(f(), "N10")->menuAction());
    EXPECT_EQ(ui::caption(items[4]), QStringLiteral("Недавние сценарии"));
    EXPECT_TRUE(items[5]->isSeparator());
    // The forecast in one window opens the group of the results and of the program, the record right after
    // the saved copy.
    EXPECT_EQ(items[6], ui::action(f(), "N15"));
    EXPECT_EQ(ui::caption(items[6]), QStringLiteral("Прогноз в одном окне…"));
    EXPECT_EQ(items[6]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_EQ(items[7], ui::action(f(), "N5"));
    EXPECT_EQ(ui::caption(items[7]), QStringLiteral("Просмотреть результаты"));
    EXPECT_EQ(ui::caption(items[8]), QStringLiteral("Сохранить результаты как"));
    EXPECT_EQ(items[9], ui::action(f(), "N12"));
    EXPECT_EQ(ui::caption(items[9]), QStringLiteral("Ход расчёта…"));
    EXPECT_EQ(items[9]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    EXPECT_EQ(items[10], ui::action(f(), "N13"));
    EXPECT_EQ(ui::caption(items[10]), QStringLiteral("Проверка расчётов…"));
    EXPECT_EQ(items[11], ui::action(f(), "N14")); // the guide, whose F1 is that of every window
    EXPECT_EQ(ui::caption(items[12]), QStringLiteral("О программе"));
    EXPECT_TRUE(items[13]->isSeparator());
    EXPECT_EQ(items[13]->objectName(), QStringLiteral("N3"));
    EXPECT_EQ(ui::caption(items[14]), QStringLiteral("Выход"));
    // Starts after N15 at 6, whose Ctrl+F is checked above. From here on only N12 and N14 may have
    // a key; a shortcut given to another of these items fails here.
    for (int i = 7; i < 15; ++i) {
        if (items[i] != ui::action(f(), "N14") && items[i] != ui::action(f(), "N12")) {
            EXPECT_TRUE(items[i]->shortcut().isEmpty());
        }
    }
}

TEST_F(MainWindowTest, MenuIsReachableFromTheKeyboard) {
    // Qt matches shortcuts and mnemonics only in the active window, so keys sent earlier could be
    // lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f()));
    QTest::keyClick(&f(), Qt::Key_F10);
    EXPECT_EQ(ui::find<QMenuBar>(f(), "MainMenu1")->activeAction(), ui::menu(f(), "N1")->menuAction());
    EXPECT_TRUE(ui::menu(f(), "N1")->isVisible());
    QTest::keyClick(ui::menu(f(), "N1"), Qt::Key_Escape);
    EXPECT_FALSE(ui::menu(f(), "N1")->isVisible());
    // The first Escape closes the menu, this one clears the item still marked in the bar. Without
    // it the next way of opening would not start from rest.
    QTest::keyClick(ui::find<QMenuBar>(f(), "MainMenu1"), Qt::Key_Escape);

    // Alt+Ф opens the menu by its mnemonic.
    const auto ef = static_cast<Qt::Key>(QChar(u'Ф').unicode());
    // The key is the code of the capital letter, 0x424, while the text is the small one typed
    // without Shift. sendKeyEvent takes the two apart, which keyClick does not.
    QTest::sendKeyEvent(QTest::Press, &f(), ef, QStringLiteral("ф"), Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Release, &f(), ef, QStringLiteral("ф"), Qt::AltModifier);
    EXPECT_TRUE(ui::menu(f(), "N1")->isVisible());
    QTest::keyClick(ui::menu(f(), "N1"), Qt::Key_Escape);
    QTest::keyClick(ui::find<QMenuBar>(f(), "MainMenu1"), Qt::Key_Escape);
    EXPECT_FALSE(ui::menu(f(), "N1")->isVisible());
    // Alt alone moves the keyboard to the menu bar, Down then opens the menu.
    QTest::keyClick(ui::button(f(), "Button1"), Qt::Key_Alt);
    EXPECT_TRUE(ui::find<QMenuBar>(f(), "MainMenu1")->hasFocus());
    EXPECT_EQ(ui::find<QMenuBar>(f(), "MainMenu1")->activeAction(), ui::menu(f(), "N1")->menuAction());
    QTest::keyClick(ui::find<QMenuBar>(f(), "MainMenu1"), Qt::Key_Down);
    EXPECT_TRUE(ui::menu(f(), "N1")->isVisible());
    QTest::keyClick(ui::menu(f(), "N1"), Qt::Key_Escape);
    QTest::keyClick(ui::find<QMenuBar>(f(), "MainMenu1"), Qt::Key_Escape);
    EXPECT_FALSE(ui::menu(f(), "N1")->isVisible());
    // Escape never closes the main window: that would end the program.
    QTest::keyClick(&f(), Qt::Key_Escape);
    EXPECT_TRUE(f().isVisible());
    EXPECT_FALSE(app->ended());
}

// The main window's keys work in the other windows too: Ctrl+R opens the record, Ctrl+S saves, Ctrl+N and
// Ctrl+O settle the changes first, F10 opens the main window's menu.
TEST_F(MainWindowTest, TheMainKeysWorkInEveryWindow) {
    for (const char* name : {"Form2", "Form1", "Formi", "Fo", "Formrez"}) {
        SCOPED_TRACE(name);
        platform::Form& window = *app->windowNamed(QString::fromLatin1(name));
        window.Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Closed first, so that a record left open by the round before cannot pass for one opened
        // by this window's Ctrl+R.
        app->Formrec().close();
        QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
        EXPECT_TRUE(app->Formrec().isVisible());

        // The record has just opened and may have taken the activation, which the next keys need
        // here.
        window.Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        dialogs.clear();
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        // A forecast without a file asks for one. No name is answered, so every round meets this
        // dialog again.
        ASSERT_EQ(dialogs.boxes().size(), 1u);
        EXPECT_EQ(dialogs.boxes()[0].kind, RecordedBox::SaveDocumentDialog);

        // Makes the forecast a changed one, without which Ctrl+N and Ctrl+O would have nothing to
        // ask.
        type(ui::edit(app->Form2(), "Edit1"), QString::fromLatin1(name));
        dialogs.clear();
        // One answer for each of the two keys. Cancelling keeps the forecast changed, so Ctrl+O
        // asks as well; had Ctrl+N been answered with Discard, the new scenario would hold no
        // change and only one question would be recorded.
        dialogs.answerSaveChanges(platform::SaveChoice::Cancel);
        dialogs.answerSaveChanges(platform::SaveChoice::Cancel);
        QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
        QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(dialogs.questions(), QStringList(2, QStringLiteral("Сохранить изменения в сценарии?")));

        // The key goes to this window, but the menu that answers is Form0's.
        QTest::keyClick(&window, Qt::Key_F10);
        EXPECT_EQ(ui::find<QMenuBar>(f(), "MainMenu1")->activeAction(), ui::menu(f(), "N1")->menuAction());
        QTest::keyClick(ui::menu(f(), "N1"), Qt::Key_Escape);
        QTest::keyClick(ui::find<QMenuBar>(f(), "MainMenu1"), Qt::Key_Escape);
    }
}

TEST_F(MainWindowTest, OpeningTheSingleRoadKeepsItsFieldsButEmptiesLosses) {
    click(ui::button(f(), "Button1"));
    EXPECT_TRUE(app->Form1().isVisible());
    // Chlorine, 10 t, a clear night at 1 m/s: in 0.95 h the cloud goes 4.75 km.
    TForm2& q = app->Form2();
    click(ui::button(app->Form1(), "Button2"));
    ui::listBox(q, "ListBox1")->choose(30);
    type(ui::edit(q, "Edit1"), QStringLiteral("10"));
    type(ui::edit(q, "Edit2"), QStringLiteral("1"));
    type(ui::edit(q, "Edit4"), QStringLiteral("20"));
    type(ui::edit(q, "Edit6"), QStringLiteral("0.05"));
    type(ui::edit(q, "Edit7"), QStringLiteral("0.95"));
    ui::comboBox(q, "ComboBox1")->choose(1);
    ui::comboBox(q, "ComboBox2")->choose(1);
    click(ui::button(q, "Button1"));
    click(ui::button(q, "Button2"));
    click(ui::button(app->Form1(), "Button4"));
    enterLosses(app->Form1(), "Button8");
    // 4.75 km in 0.95 h is 5 km/h, the same speed as the multi road's 10 km in two hours.
    ASSERT_EQ(ui::edit(app->Form1(), "Edit3")->text(), QStringLiteral("4.75"));
    // Must be filled now, or the empty field after the reopening would prove nothing.
    ASSERT_FALSE(ui::edit(app->Form1(), "Edit11")->text().isEmpty());
    EXPECT_TRUE(dialogs.boxes().empty());
    app->Form1().close();
    EXPECT_FALSE(app->Form1().isVisible());
    click(ui::button(f(), "Button1"));
    EXPECT_TRUE(app->Form1().isVisible());
    EXPECT_EQ(ui::edit(app->Form1(), "Edit3")->text(), QStringLiteral("4.75"));
    EXPECT_EQ(ui::edit(app->Form1(), "Edit11")->text(), QString());
    // The kept road must also stay usable, not merely show its old numbers.
    EXPECT_TRUE(ui::button(app->Form1(), "Button6")->isEnabled());
}

TEST_F(MainWindowTest, OpeningTheMultiRoadEmptiesItsLosses) {
    // 10 t of chlorine at 20 °C, 1 m/s, inversion: in two hours the cloud goes 10 km.
    click(ui::button(f(), "Button2"));
    click(ui::button(app->Form01(), "Button1"));
    TFormi& w = app->Formi();
    type(ui::edit(w, "Edit1"), QStringLiteral("20"));
    type(ui::edit(w, "Edit2"), QStringLiteral("1"));
    type(ui::edit(w, "Edit3"), QStringLiteral("2"));
    ui::listBox(w, "ListBox1")->choose(0);
    click(ui::button(w, "Button1"));
    // Row 30 is chlorine here as in Form2's list.
    ui::listBox(app->Formi1(), "ListBox1")->choose(30);
    type(ui::edit(app->Formi1(), "Edit1"), QStringLiteral("10"));
    type(ui::edit(app->Formi1(), "Edit2"), QStringLiteral("0.05"));
    click(ui::button(app->Formi1(), "Button1"));
    w.close();
    enterLosses(app->Form01(), "Button3");
    // As on the single road, the losses must be there before their emptying can be tested.
    ASSERT_FALSE(ui::edit(app->Form01(), "Edit3")->text().isEmpty());
    EXPECT_TRUE(dialogs.boxes().empty());
    app->Form01().close();
    click(ui::button(f(), "Button2"));
    EXPECT_TRUE(app->Form01().isVisible());
    EXPECT_EQ(ui::edit(app->Form01(), "Edit3")->text(), QString());
    // The depth, 5 km/h over 2 h, stays: reopening empties the losses alone and not the whole hub.
    EXPECT_EQ(ui::edit(app->Form01(), "Edit1")->text(), QStringLiteral("10"));
}

TEST_F(MainWindowTest, AboutOpensOnceAndCloses) {
    ui::action(f(), "N2")->trigger();
    EXPECT_TRUE(app->FormAb().isVisible());
    // Triggered while the window is open, the item must leave it open and not switch it off.
    ui::action(f(), "N2")->trigger();
    EXPECT_TRUE(app->FormAb().isVisible());
    EXPECT_EQ(ui::label(app->FormAb(), "Label1")->text(), QStringLiteral("Программа расчета аварии на ХОО"));
    EXPECT_EQ(ui::label(app->FormAb(), "Label2")->text(), QStringLiteral("с проливом АХОВ"));
    // The version the package and `zarn --version` carry.
    EXPECT_EQ(ui::label(app->FormAb(), "VersionLabel")->text(), QStringLiteral("Версия 1.0"));
    // A picture that failed to load would leave a null pixmap.
    EXPECT_FALSE(ui::find<QLabel>(app->FormAb(), "Image1")->pixmap().isNull());
    click(ui::button(app->FormAb(), "Button1"));
    EXPECT_FALSE(app->FormAb().isVisible());
    EXPECT_FALSE(app->ended());
}

TEST_F(MainWindowTest, EveryWayOfClosingTheMainWindowEndsTheProgram) {
    for (int way = 0; way < 3; ++way) {
        // Each round needs a program that has not ended, so the one from SetUp, or from the round
        // before, is dropped first.
        TearDown();
        AppFixture::SetUp();
        app->run(false);
        // Two more windows are opened so that finding them hidden afterwards shows that the end of
        // the program closed them.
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
        // Opening windows is no change to the forecast, so no way of closing stops to ask about
        // saving.
        EXPECT_TRUE(dialogs.boxes().empty());
    }
}
