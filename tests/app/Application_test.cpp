// Tests of the window registry and the start-up.
#include "app/About.h"
#include "app/Check.h"
#include "app/Forecast.h"
#include "app/Help.h"
#include "app/pr.h"
#include "app/rec.h"
#include "app/rez.h"
#include "facility/NewGlub.h"
#include "facility/NewGlub1.h"
#include "facility/vozm.h"
#include "roads/Refusals.h"
#include "shared/graf.h"
#include "shared/Potery.h"
#include "single/Kol_har.h"
#include "single/veshestvo.h"
#include "single/Vrem_podh.h"
#include "single/Vrpod.h"
#include "single/Zarn.h"
#include "support/AppFixture.h"
#include "support/Find.h"

#include <QApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <functional>

#include <stdexcept>

namespace {

// Exercises the application's windows from creation to shutdown: their order and captions, how
// they show, hide and answer Enter and Escape, and how guardedStart turns an exception or a normal
// close into an exit code. The registry list is written by hand in the order the application must
// keep, with the main window first, and the tests rely on that position. Tests on the fixture use
// its ready application and recorded dialogs, while the start-up tests that need an application or
// dialogs build their own.
std::vector<QWidget*> registry(const Application& app) {
    return {&app.Form0(),   &app.Form1(),       &app.Form2(),   &app.Form7(),    &app.Forma(),
            &app.Fo(),      &app.Formi(),       &app.Formi1(),  &app.FormAb(),   &app.Form31(),
            &app.Form01(),  &app.Form21(),      &app.Formrez(), &app.Formhelp(), &app.Formcheck(),
            &app.Formrec(), &app.Formforecast()};
}

} // namespace

using ApplicationTest = AppFixture;

// Ties each accessor to its position in windows(), its object name and its caption. A window added
// to the application must be added to registry and to this table at the same index.
TEST_F(ApplicationTest, CreatesFifteenWindowsWithTheirNamesAndCaptions) {
    const std::pair<const char*, const char*> expected[] = {
        {"Form0", "Программа расчета авaрии на ХОО"},
        {"Form1", "Рассчёт параметров для аварии с одним АХОВ"},
        {"Form2", "Определение эквивалентного количества вещества"},
        {"Form7", "Определение площади химического заражения"},
        {"Forma", "Определение времени подхода"},
        {"Fo", "Определение возможных потерь людей"},
        {"Formi", "Глубина зоны заражения при разрушении ХОО"},
        {"Formi1", "АХОВ"},
        {"FormAb", "О программе"},
        {"Form31", "Сектор распространения АХОВ"},
        {"Form01", "Расчёт параметров для нескольких веществ"},
        {"Form21", "Ввод параметров вещества"},
        {"Formrez", "Результаты вычислений"},
        {"Formhelp", "Справка"},
        {"Formcheck", "Проверка расчётов"},
        {"Formrec", "Ход расчёта"},
        {"Formforecast", "Прогноз последствий аварии"},
    };
    const auto windows = registry(*app);
    // Both sizes are asserted before the loop because it uses one index for three lists, and a
    // shorter one would be read past its end.
    ASSERT_EQ(windows.size(), std::size(expected));
    ASSERT_EQ(app->windows().size(), windows.size());
    for (size_t i = 0; i < windows.size(); ++i) {
        EXPECT_EQ(windows[i], app->windows()[i]);
        EXPECT_EQ(windows[i]->objectName(), QString::fromLatin1(expected[i].first));
        EXPECT_EQ(windows[i]->windowTitle(), QString::fromUtf8(expected[i].second));
        EXPECT_TRUE(windows[i]->isWindow());
        EXPECT_FALSE(windows[i]->isVisible());
    }
    // The main caption has one Latin letter: the third letter of "авaрии".
    const QString caption = app->Form0().windowTitle();
    // The caption mixes alphabets on purpose here, so the count catches a retyped caption that
    // looks the same on screen. The position is zero-based: 9 letters, a space, 7 letters, a space
    // and 2 letters come before it, which gives 20.
    EXPECT_EQ(caption.count(QLatin1Char('a')), 1);
    EXPECT_EQ(caption.indexOf(QLatin1Char('a')), QStringLiteral("Программа расчета ав").size());
}

TEST_F(ApplicationTest, OnlyTheMainWindowIsVisibleAfterStart) {
    // With false, run returns while the main window is still open, so the test can go on to
    // inspect the windows.
    app->run(false);
    const auto windows = registry(*app);
    EXPECT_TRUE(windows[0]->isVisible());
    // Starts at 1 because registry puts Form0 at index 0.
    for (size_t i = 1; i < windows.size(); ++i)
        EXPECT_FALSE(windows[i]->isVisible()) << windows[i]->objectName().toStdString();
    // Windows never shown can still be read.
    EXPECT_EQ(ui::edit(app->Form2(), "Edit1")->text(), QString());
    EXPECT_FALSE(app->ended());
}

TEST_F(ApplicationTest, ClosingAnyOtherWindowHidesIt) {
    app->run(false);
    for (QWidget* window : registry(*app)) {
        // The main window is skipped because closing it ends the program, as the last test of this
        // file shows.
        if (window == &app->Form0())
            continue;
        // The list holds plain QWidget pointers, and Show belongs to platform::Form. The cast
        // holds because each entry is also in windows(), which the first test compares pointer by
        // pointer.
        static_cast<platform::Form*>(window)->Show();
        EXPECT_TRUE(window->isVisible());
        window->close();
        EXPECT_FALSE(window->isVisible());
    }
    EXPECT_FALSE(app->ended());
    EXPECT_TRUE(app->Form0().isVisible());
}

// The windows with a calculation: Enter in their first field runs the default button while it is enabled.
// With the fields left unreadable ("x" or empty) every calculation answers with the bad-input message.
struct DefaultButtonCase {
    const char* window;
    // Accessors are stored as functions of the application, not as pointers, because the test
    // builds a new Application for each case and pointers from the old one would dangle.
    std::function<platform::Form&(Application&)> form;
    std::function<QPushButton*(Application&)> button;
    std::function<QLineEdit*(Application&)> field;
    // What the operator does to enable the button; nothing where it is enabled from the start.
    std::function<void(Application&)> enable;
};

// Runs each case on a fresh application. Where the button starts disabled, Enter must first do
// nothing; once enabled, Enter must reach the calculation, and its bad-input message is the proof
// that it ran.
TEST_F(ApplicationTest, EnterRunsTheEnabledDefaultButtonOfEachWindow) {
    const DefaultButtonCase cases[] = {
        {"Form2", [](Application& a) -> platform::Form& { return a.Form2(); },
         [](Application& a) { return ui::button(a.Form2(), "Button1"); },
         [](Application& a) { return ui::edit(a.Form2(), "Edit1"); },
         [](Application& a) {
             // The text "x" is enough to count as filled in, so the button becomes enabled, yet it
             // is no number, so the calculation still refuses it.
             for (QLineEdit* field :
                  {ui::edit(a.Form2(), "Edit1"), ui::edit(a.Form2(), "Edit2"), ui::edit(a.Form2(), "Edit4")})
                 type(field, QStringLiteral("x"));
             ui::comboBox(a.Form2(), "ComboBox1")->choose(1);
             ui::comboBox(a.Form2(), "ComboBox2")->choose(1);
             ui::listBox(a.Form2(), "ListBox1")->choose(1);
         }},
        {"Form7", [](Application& a) -> platform::Form& { return a.Form7(); },
         [](Application& a) { return ui::button(a.Form7(), "Button1"); },
         [](Application& a) { return ui::edit(a.Form7(), "Edit1"); },
         [](Application& a) {
             for (QLineEdit* field :
                  {ui::edit(a.Form7(), "Edit1"), ui::edit(a.Form7(), "Edit2"), ui::edit(a.Form7(), "Edit3")})
                 type(field, QStringLiteral("x"));
             ui::listBox(a.Form7(), "ListBox1")->choose(0);
         }},
        {"Forma",
         [](Application& a) -> platform::Form& { return a.Forma(); },
         [](Application& a) { return ui::button(a.Forma(), "Button1"); },
         [](Application& a) { return ui::edit(a.Forma(), "Edit2"); },
         {}},
        {"Fo",
         [](Application& a) -> platform::Form& { return a.Fo(); },
         [](Application& a) { return ui::button(a.Fo(), "Button1"); },
         [](Application& a) { return ui::edit(a.Fo(), "Edit1"); },
         {}},
        {"Formi",
         [](Application& a) -> platform::Form& { return a.Formi(); },
         [](Application& a) { return ui::button(a.Formi(), "Button2"); },
         [](Application& a) { return ui::edit(a.Formi(), "Edit1"); },
         {}},
        {"Formi1",
         [](Application& a) -> platform::Form& { return a.Formi1(); },
         [](Application& a) { return ui::button(a.Formi1(), "Button1"); },
         [](Application& a) { return ui::edit(a.Formi1(), "Edit1"); },
         {}},
        {"Form21",
         [](Application& a) -> platform::Form& { return a.Form21(); },
         [](Application& a) { return ui::button(a.Form21(), "Button1"); },
         [](Application& a) { return ui::edit(a.Form21(), "Edit1"); },
         {}},
    };
    // A copy, because the application that supplied the folders is destroyed in the loop before
    // the next one is built from them.
    const ProgramFolders folders = app->folders();
    for (const DefaultButtonCase& c : cases) {
        SCOPED_TRACE(c.window);
        // Destroying the old application first keeps two from existing at once: assigning the new
        // one directly would construct it while the old one was still alive.
        app.reset();
        // Messages left by the previous case would otherwise be taken for this one's, since the
        // check below reads the first recorded error.
        dialogs.clear();
        app = std::make_unique<Application>(dialogs, folders);
        app->run(false);
        platform::Form& form = c.form(*app);
        QPushButton* button = c.button(*app);
        QLineEdit* field = c.field(*app);
        form.Show();
        EXPECT_EQ(form.defaultButton(), button);
        // An empty std::function converts to false, so cases given {} skip the disabled-button
        // part and must find the button enabled at once.
        if (c.enable) {
            ASSERT_FALSE(button->isEnabled());
            QTest::keyClick(field, Qt::Key_Return);
            EXPECT_TRUE(dialogs.boxes().empty());
            EXPECT_TRUE(form.isVisible());
            c.enable(*app);
            // Drops whatever filling the fields may have recorded, so the first error below comes
            // from the Enter key.
            dialogs.clear();
        }
        ASSERT_TRUE(button->isEnabled());
        // The key goes to the field and not to the button, so the press has to travel through the
        // form to its default button.
        QTest::keyClick(field, Qt::Key_Return);
        // Asserted because first() must not be called on an empty list.
        ASSERT_FALSE(dialogs.errors().isEmpty());
        EXPECT_EQ(dialogs.errors().first(), messageText(calc::Message::BadInput));
    }
}

TEST_F(ApplicationTest, EscapeHidesEveryWindowButTheMainOne) {
    app->run(false);
    for (platform::Form* window : app->windows()) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->Show();
        // findChild gives null when a window has no line edit, and the key then goes to the window
        // itself. Where there is one, Escape has to pass through the field to take effect.
        QWidget* target = window->findChild<QLineEdit*>();
        QTest::keyClick(target != nullptr ? target : window, Qt::Key_Escape);
        // One comparison covers both outcomes: the main window must stay visible and the others
        // must be hidden.
        EXPECT_EQ(window->isVisible(), window == &app->Form0());
    }
    EXPECT_FALSE(app->ended());
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST(StartUp, QtTextsAreRussianAndEveryWindowHasTheIcon) {
    EXPECT_EQ(QApplication::applicationName(), QStringLiteral("zarn"));
    EXPECT_EQ(QApplication::applicationDisplayName(), QStringLiteral("Прогноз аварии на ХОО"));
    QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Ok | QMessageBox::Cancel);
    // The button's text comes from Qt's own translation, not from this program's strings, so it
    // shows that the Russian translation is installed.
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Отмена"));
    // The file dialogs' type column, which some of Qt's translations leave in English.
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("Папка"));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    // An icon made from a file name that does not exist is still not null, so a real pixmap is
    // requested as well.
    EXPECT_FALSE(QApplication::windowIcon().pixmap(32, 32).isNull());
    RecordingDialogs dialogs;
    Application app(dialogs, ProgramFolders{});
    // Equal cache keys mean the window uses the application's icon itself, not a separately loaded
    // one.
    for (platform::Form* window : app.windows())
        EXPECT_EQ(window->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey())
            << window->objectName().toStdString();
}

TEST(StartUp, AnErrorWhileCreatingTheWindowsIsShownAndEndsWithZero) {
    RecordingDialogs dialogs;
    // The return type is spelled out because a lambda that only throws would be deduced as void.
    // The message is expected with a full stop added, and the exit code is zero in spite of the
    // error.
    const int code = guardedStart(dialogs, []() -> int { throw std::runtime_error("Нет памяти"); });
    EXPECT_EQ(code, 0);
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].kind, RecordedBox::EscapedError);
    EXPECT_EQ(dialogs.boxes()[0].text, QStringLiteral("Нет памяти."));
}

TEST(StartUp, RunsAndEndsWithZeroWhenTheMainWindowCloses) {
    RecordingDialogs dialogs;
    const int code = guardedStart(dialogs, [&] {
        Application app(dialogs, ProgramFolders{});
        // The close is queued because run has not started yet: it is delivered once the event loop
        // turns, and run then returns. The captured reference stays valid, as app outlives that
        // call.
        QMetaObject::invokeMethod(
            &app.Form0(), [&] { app.Form0().close(); }, Qt::QueuedConnection);
        return app.run();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(dialogs.boxes().empty());
}
