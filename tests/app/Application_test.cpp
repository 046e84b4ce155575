// Tests of the window registry and the start-up.
#include "app/About.h"
#include "app/pr.h"
#include "app/rez.h"
#include "shared/Potery.h"
#include "single/Vrem_podh.h"
#include "single/Vrpod.h"
#include "facility/NewGlub.h"
#include "facility/NewGlub1.h"
#include "facility/vozm.h"
#include "single/Kol_har.h"
#include "single/veshestvo.h"
#include "support/AppFixture.h"
#include "single/Zarn.h"
#include "shared/graf.h"

#include <QApplication>

#include <stdexcept>

namespace {

std::vector<QWidget*> registry(const Application& app) {
    return {&app.Form0(),  &app.Form1(),  &app.Form2(),  &app.Form7(),  &app.Forma(),
            &app.Fo(),     &app.Formi(),  &app.Formi1(), &app.FormAb(), &app.Form31(),
            &app.Form01(), &app.Form21(), &app.Formrez()};
}

} // namespace

using ApplicationTest = AppFixture;

TEST_F(ApplicationTest, CreatesThirteenWindowsWithTheirNamesAndCaptions) {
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
    };
    const auto windows = registry(*app);
    ASSERT_EQ(windows.size(), std::size(expected));
    for (size_t i = 0; i < windows.size(); ++i) {
        EXPECT_EQ(windows[i]->objectName(), QString::fromLatin1(expected[i].first));
        EXPECT_EQ(windows[i]->windowTitle(), QString::fromUtf8(expected[i].second));
        EXPECT_TRUE(windows[i]->isWindow());
        EXPECT_FALSE(windows[i]->isVisible());
    }
    // The main caption has one Latin letter: the third letter of "авaрии".
    const QString caption = app->Form0().windowTitle();
    EXPECT_EQ(caption.count(QLatin1Char('a')), 1);
    EXPECT_EQ(caption.indexOf(QLatin1Char('a')), QStringLiteral("Программа расчета ав").size());
}

TEST_F(ApplicationTest, OnlyTheMainWindowIsVisibleAfterStart) {
    app->run(false);
    const auto windows = registry(*app);
    EXPECT_TRUE(windows[0]->isVisible());
    for (size_t i = 1; i < windows.size(); ++i)
        EXPECT_FALSE(windows[i]->isVisible()) << windows[i]->objectName().toStdString();
    // Windows never shown can still be read.
    EXPECT_EQ(ui::edit(app->Form2(), "Edit1")->text(), QString());
    EXPECT_FALSE(app->ended());
}

TEST_F(ApplicationTest, ClosingAnyOtherWindowHidesIt) {
    app->run(false);
    for (QWidget* window : registry(*app)) {
        if (window == &app->Form0())
            continue;
        static_cast<platform::Form*>(window)->Show();
        EXPECT_TRUE(window->isVisible());
        window->close();
        EXPECT_FALSE(window->isVisible());
    }
    EXPECT_FALSE(app->ended());
    EXPECT_TRUE(app->Form0().isVisible());
}

TEST(StartUp, AnErrorWhileCreatingTheWindowsIsShownAndEndsWithZero) {
    RecordingDialogs dialogs;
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
        QMetaObject::invokeMethod(
            &app.Form0(), [&] { app.Form0().close(); }, Qt::QueuedConnection);
        return app.run();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(dialogs.boxes().empty());
}
