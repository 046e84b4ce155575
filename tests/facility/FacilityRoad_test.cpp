// Tests of the facility road object: entries kept without a cap on their names, whatever their number.
#include "app/report.h"
#include "facility/FacilityRoad.h"
#include "facility/NewGlub.h"
#include "facility/NewGlub1.h"
#include "support/AppFixture.h"
#include "support/Find.h"

#include <QStringList>

namespace {

constexpr int chlorine = 30;
constexpr int ammonia = 2;

} // namespace

class ManyEntriesTest : public AppFixture, public ::testing::WithParamInterface<int> {};

// A facility of thousands of entries, made through the windows: the report's line of names lists every one,
// in order, and ends with the last name (no name is dropped and no separator dangles).
TEST_P(ManyEntriesTest, TheReportNamesEveryEntry) {
    const int entries = GetParam();
    type(ui::edit(app->Formi(), "Edit1"), QStringLiteral("20"));
    type(ui::edit(app->Formi(), "Edit2"), QStringLiteral("1"));
    type(ui::edit(app->Formi(), "Edit3"), QStringLiteral("1"));
    ui::listBox(app->Formi(), "ListBox1")->choose(0);
    type(ui::edit(app->Formi1(), "Edit1"), QStringLiteral("0.01"));
    type(ui::edit(app->Formi1(), "Edit2"), QStringLiteral("0.05"));
    platform::ListBox* substances = ui::listBox(app->Formi1(), "ListBox1");
    QAbstractButton* ok = ui::button(app->Formi1(), "Button1");
    QStringList names;
    for (int i = 0; i < entries; ++i) {
        const bool first = i % 2 == 0;
        substances->choose(first ? chlorine : ammonia);
        click(ok);
        names << (first ? QStringLiteral("Хлор ") : QStringLiteral("Аммиак под давл."));
    }
    ASSERT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    ASSERT_EQ(app->facilityRoad().entries().size(), static_cast<std::size_t>(entries));
    EXPECT_EQ(ui::listBox(app->Formi(), "ListBox2")->count(), entries);

    const QStringList report = report::lines(report::currentFields(*app));
    ASSERT_EQ(report.size(), 5);
    EXPECT_EQ(report[1], QStringLiteral("разлившиеся вещества   ") + names.join(QStringLiteral(", ")));
}

INSTANTIATE_TEST_SUITE_P(Entries, ManyEntriesTest, ::testing::Values(1430, 10000));
