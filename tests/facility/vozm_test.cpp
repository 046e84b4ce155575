// Tests of the multi-substance hub Form01: its steps, the two areas and the shared sector window.
#include "shared/Potery.h"
#include "facility/NewGlub.h"
#include "facility/NewGlub1.h"
#include "facility/vozm.h"
#include "support/AppFixture.h"
#include "shared/graf.h"
#include "support/Expected.h"

#include <QFile>
#include <QTest>
#include <QFileInfo>

class MultiHubTest : public AppFixture {
protected:
    TForm01& f() { return app->Form01(); }
    TFormi& weather() { return app->Formi(); }
    TForm31& sector() { return app->Form31(); }

    // The hub's depth as the substance entries leave it, and the weather of the destruction window
    // (stability -1: the class list is left without a choice).
    void prepare(const char* depth, const char* wind, const char* hours, int stability) {
        reachDepth(depth);
        type(ui::edit(weather(), "Edit2"), QString::fromUtf8(wind));
        type(ui::edit(weather(), "Edit3"), QString::fromUtf8(hours));
        if (stability >= 0)
            ui::listBox(weather(), "ListBox1")->choose(stability);
        else
            unchooseClass();
    }

    // An entry of 100 t of chlorine at night under inversion, 1 m/s: the front moves 5 km/h, so the depth
    // is the distance travelled, 5 km an hour, well within the table's depth of that total.
    void reachDepth(const char* depth) {
        const QString wanted = QString::fromUtf8(depth);
        if (ui::edit(f(), "Edit1")->text() == wanted)
            return;
        const QString hours = QString::number(wanted.toDouble() / 5);
        type(ui::edit(weather(), "Edit1"), QStringLiteral("20"));
        type(ui::edit(weather(), "Edit2"), QStringLiteral("1"));
        type(ui::edit(weather(), "Edit3"), hours);
        ui::listBox(weather(), "ListBox1")->choose(0);
        click(ui::button(weather(), "Button1"));
        ui::listBox(app->Formi1(), "ListBox1")->choose(30);
        type(ui::edit(app->Formi1(), "Edit1"), QStringLiteral("100"));
        type(ui::edit(app->Formi1(), "Edit2"), QStringLiteral("0.05"));
        click(ui::button(app->Formi1(), "Button1"));
        ASSERT_TRUE(dialogs.boxes().empty());
        ASSERT_EQ(ui::edit(f(), "Edit1")->text(), wanted);
    }

    // The operator takes the choice back by clicking the chosen class with Ctrl held.
    void unchooseClass() {
        platform::ListBox* list = ui::listBox(weather(), "ListBox1");
        const int chosen = list->itemIndex();
        if (chosen < 0)
            return;
        weather().Show();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualItemRect(list->item(chosen)).center());
        ASSERT_EQ(list->itemIndex(), -1);
    }
};

TEST_F(MultiHubTest, StartsWithItsStepsAndEmptyResults) {
    EXPECT_EQ(f().windowTitle(), QStringLiteral("Расчёт параметров для нескольких веществ"));
    EXPECT_EQ(ui::caption(ui::button(f(), "Button1")),
              QStringLiteral("Расчет глубины зоны заражения при разрушении ХОО"));
    EXPECT_EQ(ui::caption(ui::button(f(), "Button5")),
              QStringLiteral("Определение площади зоны фактического заражения АХОВ"));
    EXPECT_EQ(ui::caption(ui::button(f(), "Button2")),
              QStringLiteral("Определение площади зоны возможного заражения АХОВ"));
    EXPECT_EQ(ui::caption(ui::button(f(), "Button3")), QStringLiteral("Определение возможных потерь людей"));
    EXPECT_EQ(ui::caption(ui::button(f(), "Button4")), QStringLiteral("Закрыть"));
    for (auto* b : {ui::button(f(), "Button1"), ui::button(f(), "Button3"), ui::button(f(), "Button4")})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    for (auto* b : {ui::button(f(), "Button5"), ui::button(f(), "Button2")})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (auto* e :
         {ui::edit(f(), "Edit1"), ui::edit(f(), "Edit4"), ui::edit(f(), "Edit2"), ui::edit(f(), "Edit3")}) {
        EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
        EXPECT_EQ(e->text(), QString());
    }
    for (auto* unit : {ui::label(f(), "Label1"), ui::label(f(), "Label2"), ui::label(f(), "Label3")}) {
        EXPECT_EQ(unit->text(), QStringLiteral("км"));
        EXPECT_TRUE(unit->font().bold());
    }
    EXPECT_EQ(ui::label(f(), "Label4")->text(), QStringLiteral("2"));
    EXPECT_EQ(ui::label(f(), "Label5")->text(), QStringLiteral("2"));
    EXPECT_EQ(ui::label(f(), "Label6")->text(), QStringLiteral("%"));
    EXPECT_TRUE(ui::label(f(), "Label6")->font().bold());
}

// The entries write the hub's depth; "Расчёт" writes it anew or, refusing the weather, empties it.
TEST_F(MultiHubTest, AreaStepsFollowTheDepthField) {
    const struct {
        const char* wind;
        const char* hours;
        const char* depth;
        bool enabled;
    } steps[] = {
        {"1", "4", "20", true}, {"-1", "4", "", false}, {"1", "0", "0", true}, {"-1", "0", "", false}};
    reachDepth("5");
    ASSERT_TRUE(ui::button(f(), "Button2")->isEnabled());
    for (const auto& s : steps) {
        type(ui::edit(weather(), "Edit2"), QString::fromUtf8(s.wind));
        type(ui::edit(weather(), "Edit3"), QString::fromUtf8(s.hours));
        click(ui::button(weather(), "Button2"));
        ASSERT_EQ(ui::edit(f(), "Edit1")->text(), QString::fromUtf8(s.depth)) << s.wind << " " << s.hours;
        EXPECT_EQ(ui::button(f(), "Button2")->isEnabled(), s.enabled) << s.depth;
        EXPECT_EQ(ui::button(f(), "Button5")->isEnabled(), s.enabled) << s.depth;
    }
}

TEST_F(MultiHubTest, PossibleAreaFillsTheSharedSectorWindow) {
    prepare("10", "3", "4", 1);
    click(ui::button(f(), "Button2"));
    EXPECT_EQ(ui::edit(f(), "Edit2")->text(), QStringLiteral("39.2400016784668"));
    EXPECT_TRUE(sector().isVisible());
    EXPECT_EQ(ui::edit(sector(), "Edit1")->text(), QStringLiteral("45"));
    EXPECT_EQ(ui::edit(sector(), "Edit2")->text(), QStringLiteral("39.2400016784668"));
    EXPECT_EQ(QFileInfo(ui::image(sector(), "Image1")->fileName()).fileName(), QStringLiteral("45.bmp"));
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(MultiHubTest, SectorAngleBandsIncludeTheirUpperBound) {
    const struct {
        const char* wind;
        int angle;
    } cases[] = {{"0", 360}, {"0.5", 360}, {"0.51", 180}, {"1", 180}, {"2", 90}, {"2.01", 45}};
    for (const auto& c : cases) {
        prepare("1", c.wind, "1", -1);
        click(ui::button(f(), "Button2"));
        EXPECT_EQ(ui::edit(sector(), "Edit1")->text(), QString::number(c.angle)) << c.wind;
        EXPECT_EQ(ui::image(sector(), "Image1")->pixmap().width(), c.angle)
            << c.wind; // the test picture of that angle
        EXPECT_EQ(ui::edit(f(), "Edit2")->text(), ui::edit(sector(), "Edit2")->text()) << c.wind;
    }
}

TEST_F(MultiHubTest, ActualArea) {
    const struct {
        const char* hours;
        int stability;
        const char* area;
    } cases[] = {
        {"4", 1, "17.5494556427002"},
        {"1", 0, "8.10000038146973"}, // N^0.2 = 1: k × G² alone
        {"0", 2, "0"},
    };
    for (const auto& c : cases) {
        prepare("10", "3", c.hours, c.stability);
        click(ui::button(f(), "Button5"));
        EXPECT_EQ(ui::edit(f(), "Edit4")->text(), QString::fromUtf8(c.area)) << c.hours;
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(MultiHubTest, RefusedWeatherWritesNoArea) {
    // Without a class there is no coefficient, and a negative time has no power.
    prepare("10", "3", "-4", -1);
    click(ui::button(f(), "Button5"));
    EXPECT_EQ(dialogs.errors(), (QStringList{expected::noClass, expected::negativeTime}));
    EXPECT_EQ(ui::edit(f(), "Edit4")->text(), QString());

    // A negative wind has no sector; the angle of an earlier press is not reused.
    click(ui::button(f(), "Button2"));
    sector().close();
    const QString possible = ui::edit(f(), "Edit2")->text();
    dialogs.clear();
    type(ui::edit(weather(), "Edit2"), QStringLiteral("-1"));
    click(ui::button(f(), "Button2"));
    EXPECT_EQ(dialogs.errors(), QStringList{expected::negativeWind});
    EXPECT_FALSE(sector().isVisible());
    EXPECT_EQ(ui::edit(sector(), "Edit1")->text(), QStringLiteral("45"));
    EXPECT_EQ(ui::edit(f(), "Edit2")->text(), possible);
    EXPECT_TRUE(dialogs.escapedErrors().isEmpty());
}

TEST_F(MultiHubTest, UnreadableWeatherIsAnEscapedErrorWithNothingWritten) {
    prepare("10", "3", "4", 1);
    click(ui::button(f(), "Button2"));
    click(ui::button(f(), "Button5"));
    sector().close();
    dialogs.clear();

    type(ui::edit(weather(), "Edit2"), QStringLiteral("abc"));
    click(ui::button(f(), "Button2"));
    type(ui::edit(weather(), "Edit3"), QString());
    click(ui::button(f(), "Button5"));
    ASSERT_EQ(dialogs.escapedErrors().size(), 2);
    EXPECT_TRUE(dialogs.escapedErrors()[0].contains(QStringLiteral("abc")));
    EXPECT_TRUE(dialogs.errors().isEmpty());
    EXPECT_EQ(ui::edit(f(), "Edit2")->text(), QStringLiteral("39.2400016784668"));
    EXPECT_EQ(ui::edit(f(), "Edit4")->text(), QStringLiteral("17.5494556427002"));
    EXPECT_FALSE(sector().isVisible());
}

TEST_F(MultiHubTest, MissingPictureLeavesTheSectorWindowAndTheHubAsTheyWere) {
    prepare("10", "0.3", "4", 1);
    click(ui::button(f(), "Button2"));
    sector().close();
    dialogs.clear();

    ASSERT_TRUE(QFile::remove(app->folders().sectorPicture(45)));
    type(ui::edit(weather(), "Edit2"), QStringLiteral("3"));
    click(ui::button(f(), "Button2"));
    ASSERT_EQ(dialogs.escapedErrors().size(), 1);
    EXPECT_TRUE(dialogs.escapedErrors()[0].contains(QStringLiteral("45.bmp")));
    EXPECT_FALSE(sector().isVisible());
    EXPECT_EQ(ui::edit(sector(), "Edit1")->text(), QStringLiteral("360"));
    EXPECT_EQ(ui::edit(f(), "Edit2")->text(), ui::edit(sector(), "Edit2")->text());
}

TEST_F(MultiHubTest, NavigationButtonsShowTheirWindows) {
    f().Show();
    click(ui::button(f(), "Button1"));
    EXPECT_TRUE(weather().isVisible());
    click(ui::button(f(), "Button3"));
    EXPECT_TRUE(app->Fo().isVisible());
    click(ui::button(f(), "Button4"));
    EXPECT_FALSE(f().isVisible());
    EXPECT_TRUE(dialogs.boxes().empty());
}
