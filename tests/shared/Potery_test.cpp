// Tests of the losses window Fo.
#include "shared/Potery.h"
#include "app/pr.h"
#include "facility/vozm.h"
#include "platform/WindowLayout.h"
#include "roads/FacilityRoad.h"
#include "roads/SingleRoad.h"
#include "single/Zarn.h"
#include "support/AppFixture.h"
#include "support/Expected.h"

#include <QTest>

#include <functional>

namespace {} // namespace

class LossesTest : public AppFixture {
protected:
    TFo& f() { return app->Fo(); }

    // Opens the window, chooses where the people are (-1: leaves the list as it is), types the provision
    // and runs the calculation.
    void calculate(int position, const char* provision) {
        f().Show();
        if (position >= 0)
            ui::listBox(f(), "ListBox1")->choose(position);
        type(ui::edit(f(), "Edit1"), QString::fromUtf8(provision));
        click(ui::button(f(), "Button1"));
    }
    // The losses field of the single-substance hub, after checking that the other hub shows the same.
    QString loss() {
        EXPECT_EQ(ui::edit(app->Form01(), "Edit3")->text(), ui::edit(app->Form1(), "Edit11")->text());
        return ui::edit(app->Form1(), "Edit11")->text();
    }
};

TEST_F(LossesTest, ControlsHaveTheirCaptions) {
    EXPECT_EQ(f().windowTitle(), QStringLiteral("Определение возможных потерь людей"));
    EXPECT_EQ(ui::label(f(), "Label1")->text(), QStringLiteral("Условия нахождения людей"));
    EXPECT_EQ(ui::listBox(f(), "ListBox1")->lines(),
              (QStringList{QStringLiteral("Открыто"), QStringLiteral("В простейших укрытиях, зданиях")}));
    EXPECT_EQ(ui::listBox(f(), "ListBox1")->itemIndex(), -1);
    EXPECT_EQ(ui::label(f(), "Label2")->text(), QStringLiteral("Обеспеченность противогазами, %"));
    EXPECT_EQ(ui::edit(f(), "Edit1")->text(), QString());
    EXPECT_EQ(ui::caption(ui::button(f(), "Button1")), QStringLiteral("Рассчёт"));
    EXPECT_TRUE(ui::button(f(), "Button1")->font().bold());
    EXPECT_TRUE(ui::button(f(), "Button1")->isEnabled());
}

TEST_F(LossesTest, LossIntoBothHubs) {
    struct Case {
        int position;
        const char* provision;
        const char* loss;
    };
    const Case cases[] = {
        {0, "0", "100"},
        {0, "10", "85"},
        {0, "12.3", "82.6999969482422"},
        {0, "65", "35"},
        {1, "0", "50"},
        {1, "100", "4"},
        {0, "100", "10"},
        {0, "20", "75"},
        {0, "20.5", "74.5"},
        {0, "0.1", "94.9000015258789"},
        {0, "30.5", "67.5"},
        {0, "40", "58"},
        {0, "45", "50"},
        {1, "20", "40"},
        {1, "20.5", "35"},
        {1, " 90.5 ", "4"},
    };
    for (const Case& c : cases) {
        calculate(c.position, c.provision);
        EXPECT_EQ(loss(), QString::fromUtf8(c.loss)) << "position " << c.position << ", p = " << c.provision;
        EXPECT_FALSE(f().isVisible());
    }
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(LossesTest, WritesTheMultiSubstanceHubFirst) {
    QStringList writes;
    QObject::connect(ui::edit(app->Form01(), "Edit3"), &QLineEdit::textChanged,
                     [&](const QString& t) { writes << QStringLiteral("Form01 ") + t; });
    QObject::connect(ui::edit(app->Form1(), "Edit11"), &QLineEdit::textChanged,
                     [&](const QString& t) { writes << QStringLiteral("Form1 ") + t; });
    calculate(0, "65");
    calculate(0, "abc");
    EXPECT_EQ(writes, (QStringList{QStringLiteral("Form01 35"), QStringLiteral("Form1 35"),
                                   QStringLiteral("Form01 Error"), QStringLiteral("Form1 Error")}));
}

TEST_F(LossesTest, ProvisionOutsideTheTableOrNotANumberGivesError) {
    struct Case {
        int position;
        const char* provision;
        const QString& message;
    };
    const Case cases[] = {
        {0, "120", expected::provisionAboveHundred},
        {1, "120", expected::provisionAboveHundred},
        {0, "100.5", expected::provisionAboveHundred},
        {1, "-0.5", expected::negativeProvision},
        {0, "-30", expected::negativeProvision},
        {0, "abc", expected::badInput},
        {1, "", expected::badInput},
        {0, "12,3", expected::badInput},
    };
    for (const Case& c : cases) {
        calculate(c.position, "65");
        ASSERT_NE(loss(), QStringLiteral("Error"));
        dialogs.clear();
        calculate(c.position, c.provision);
        EXPECT_EQ(dialogs.errors(), QStringList{c.message}) << c.provision;
        EXPECT_EQ(loss(), QStringLiteral("Error")) << c.provision;
        EXPECT_FALSE(f().isVisible());
    }
    // The mark belongs to one calculation.
    dialogs.clear();
    calculate(0, "12.3");
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(loss(), QStringLiteral("82.6999969482422"));
}

TEST_F(LossesTest, NoPlacementChosenGivesErrorAfterTheProvisionChecks) {
    // A loss in the hubs first; then the operator takes the placement back with Ctrl held.
    calculate(1, "55");
    ASSERT_EQ(loss(), QStringLiteral("22"));
    platform::ListBox* list = ui::listBox(f(), "ListBox1");
    f().Show();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(1)).center());
    ASSERT_EQ(list->itemIndex(), -1);
    calculate(-1, "10");
    EXPECT_EQ(dialogs.errors(), QStringList{expected::noPlacement});
    EXPECT_EQ(loss(), QStringLiteral("Error"));
    EXPECT_FALSE(f().isVisible());
    dialogs.clear();
    calculate(-1, "abc");
    EXPECT_EQ(dialogs.errors(), (QStringList{expected::badInput, expected::noPlacement}));
    dialogs.clear();
    calculate(-1, "120");
    EXPECT_EQ(dialogs.errors(), (QStringList{expected::provisionAboveHundred, expected::noPlacement}));
    EXPECT_EQ(loss(), QStringLiteral("Error"));
}

TEST_F(LossesTest, TheHubButtonOpensTheWindowWithItsInputsKept) {
    click(ui::button(app->Form1(), "Button8"));
    EXPECT_TRUE(f().isVisible());
    calculate(1, "55");
    EXPECT_EQ(loss(), QStringLiteral("22"));
    app->Fo().Show();
    EXPECT_EQ(ui::listBox(f(), "ListBox1")->itemIndex(), 1);
    EXPECT_EQ(ui::edit(f(), "Edit1")->text(), QStringLiteral("55"));
}

// Both hubs' losses read the window's provision and placement: a change of either marks both stale until
// the loss is computed again; the main window's clearing of one hub's losses clears its mark alone.
TEST_F(LossesTest, ALossGoesStaleInBothHubsWithTheInputsItRead) {
    QLineEdit* single = ui::edit(app->Form1(), "Edit11");
    QLineEdit* facility = ui::edit(app->Form01(), "Edit3");
    const auto marked = [](const QLineEdit* field) {
        return field->font().italic() && field->toolTip() == platform::staleToolTip();
    };
    struct Case {
        const char* name;
        std::function<void()> change, back;
    };
    const Case cases[] = {
        {"provision", [this] { type(ui::edit(f(), "Edit1"), QStringLiteral("20")); },
         [this] { type(ui::edit(f(), "Edit1"), QStringLiteral("65")); }},
        {"placement", [this] { ui::listBox(f(), "ListBox1")->choose(1); },
         [this] { ui::listBox(f(), "ListBox1")->choose(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calculate(0, "65");
        ASSERT_EQ(loss(), QStringLiteral("35"));
        EXPECT_FALSE(marked(single) || marked(facility));

        c.change();
        EXPECT_TRUE(app->singleRoad().isStale(SingleRoad::Step::Losses));
        EXPECT_TRUE(app->facilityRoad().isStale(FacilityRoad::Step::Losses));
        EXPECT_TRUE(marked(single));
        EXPECT_TRUE(marked(facility));
        EXPECT_EQ(loss(), QStringLiteral("35"));
        c.back();
        EXPECT_FALSE(marked(single) || marked(facility));

        c.change();
        click(ui::button(f(), "Button1"));
        EXPECT_FALSE(marked(single) || marked(facility));
    }

    // A refused loss ("Error") read the inputs too.
    calculate(0, "abc");
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    type(ui::edit(f(), "Edit1"), QStringLiteral("abcd"));
    EXPECT_TRUE(marked(single) && marked(facility));

    // Opening a hub from the main window clears its losses and their mark; the other hub keeps both.
    click(ui::button(app->Form0(), "Button1"));
    EXPECT_TRUE(single->text().isEmpty());
    EXPECT_FALSE(marked(single));
    EXPECT_TRUE(marked(facility));
    click(ui::button(app->Form0(), "Button2"));
    EXPECT_TRUE(facility->text().isEmpty());
    EXPECT_FALSE(marked(facility));
    type(ui::edit(f(), "Edit1"), QStringLiteral("10"));
    EXPECT_FALSE(marked(single) || marked(facility));
}
