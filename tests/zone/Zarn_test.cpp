// Tests of the single-substance hub Form1.
#include "auxiliary/Potery.h"
#include "auxiliary/Vrem_podh.h"
#include "substance/Kol_har.h"
#include "support/AppFixture.h"
#include "zone/Zarn.h"

// Drives the hub window through its real widgets and checks which steps it offers. Filling or
// clearing a result field enables or disables the buttons that depend on it, at once and without a
// click. The tests set the fields directly, standing in for the windows that would normally
// deliver the values.
class HubTest : public AppFixture {
protected:
    TForm1& f() { return app->Form1(); }
};

TEST_F(HubTest, StartsWithOnlyTheAlwaysEnabledButtons) {
    for (auto* b : {f().Button2, f().Button8, f().Button10, f().Button1})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    for (auto* b : {f().Button4, f().Button6, f().Button5, f().Button7, f().Button3})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // These fields start disabled as well as empty; setText still works on a disabled field, which
    // the tests below rely on.
    for (auto* e : {f().Edit1, f().Edit2, f().Edit3, f().Edit12, f().Edit13, f().Edit4, f().Edit8, f().Edit5,
                    f().Edit9, f().Edit6, f().Edit10, f().Edit11, f().Edit7}) {
        EXPECT_FALSE(e->isEnabled());
        EXPECT_EQ(e->text(), QString());
    }
    EXPECT_EQ(f().Button2->text(), QStringLiteral("Определение эквивалентного кол-ва в-ва "));
    EXPECT_EQ(f().Label21->text(), QStringLiteral("Г 1"));
}

TEST_F(HubTest, RuleAEnablesTheDepthStepWhenBothQuantitiesArePresent) {
    struct Step {
        QLineEdit* field;
        const char* text;
        bool depthEnabled;
    };
    const Step steps[] = {
        {f().Edit1, "1.8", false}, // Edit2 still empty
        {f().Edit2, "0", true},    // "0" counts as present
        {f().Edit1, "2", true},    // both already hold text: stays enabled
        {f().Edit1, "", false},    {f().Edit2, "", false}, {f().Edit2, "5", false}, // Edit1 empty
        {f().Edit1, "0", true},
    };
    // The rows build on each other, since the fields keep their text from step to step; reordering
    // them changes the expected states. After the fourth row Edit1 is empty, so "5" in Edit2 is
    // not enough until Edit1 gets its "0".
    for (const auto& s : steps) {
        s.field->setText(QString::fromUtf8(s.text));
        EXPECT_EQ(f().Button4->isEnabled(), s.depthEnabled)
            << s.field->objectName().toStdString() << "=" << s.text;
    }
}

TEST_F(HubTest, RuleBFollowsTheDepthField) {
    // Edit1 and Edit2 are left alone here: Edit3 by itself governs both buttons.
    f().Edit3->setText(QStringLiteral("3.6"));
    EXPECT_TRUE(f().Button5->isEnabled());
    EXPECT_TRUE(f().Button6->isEnabled());
    f().Edit3->setText(QString());
    EXPECT_FALSE(f().Button5->isEnabled());
    EXPECT_FALSE(f().Button6->isEnabled());
}

TEST_F(HubTest, NavigationButtonsShowTheirWindows) {
    click(f().Button2);
    EXPECT_TRUE(app->Form2().isVisible());
    click(f().Button8);
    EXPECT_TRUE(app->Fo().isVisible());
    click(f().Button10);
    EXPECT_TRUE(app->Form7().isVisible());
    // The hub has to be on screen first, otherwise the last check would hold even if Button1 did
    // nothing.
    f().Show();
    click(f().Button1);
    EXPECT_FALSE(f().isVisible());
}
