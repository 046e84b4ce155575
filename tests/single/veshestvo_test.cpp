// Tests of the other-substance window Form21.
#include "single/veshestvo.h"

#include "support/AppFixture.h"
#include "support/Expected.h"
#include "text/NumberText.h"

namespace {

// Drives the window as an operator would: a test shows it, fills the seven edit fields, clicks
// Button1, then checks whether the window hid itself and what the recording dialogs caught. The
// fixture builds a new Application for each test, so the fields start empty. Loops inside a test
// reuse one window, and therefore show it again, clear the recorded dialogs and refill all seven
// fields on each pass.
class Form21Test : public AppFixture {
protected:
    TForm21& f() { return app->Form21(); }

    QList<platform::Edit*> fields() {
        return {ui::edit(f(), "Edit1"), ui::edit(f(), "Edit2"), ui::edit(f(), "Edit3"),
                ui::edit(f(), "Edit4"), ui::edit(f(), "Edit5"), ui::edit(f(), "Edit6"),
                ui::edit(f(), "Edit7")};
    }

    // Texts go to Edit1 to Edit7 by position, so `texts` must hold at least seven entries.
    void fill(const QStringList& texts) {
        const auto all = fields();
        for (int i = 0; i < all.size(); ++i)
            type(all[i], texts[i]);
    }
};

TEST_F(Form21Test, CaptionsInARegularFont) {
    EXPECT_EQ(f().windowTitle(), QStringLiteral("Ввод параметров вещества"));
    EXPECT_FALSE(f().font().bold());
    EXPECT_EQ(ui::label(f(), "Label1")->text(),
              QStringLiteral("Удельная теплоёмкость жидкого АХОВ   ,кДж/кг*  С"));
    EXPECT_EQ(ui::label(f(), "Label7")->text(), QStringLiteral("ёмкости   , С"));
    EXPECT_EQ(ui::label(f(), "Label13")->text(), QStringLiteral("Плотность АХОВ ,    т/м"));
    // The expected text is the Cyrillic letter; the digit 3 would not match.
    EXPECT_EQ(ui::label(f(), "Label14")->text(), QStringLiteral("з"));
    EXPECT_EQ(ui::caption(ui::button(f(), "Button1")), QStringLiteral("Закрыть"));
    for (auto* field : fields())
        EXPECT_EQ(field->text(), QString());
}

TEST_F(Form21Test, ClosesOnlyWhenAllSevenAreNumbers) {
    f().Show();
    // Zero and negative values pass: the window checks no range.
    fill({"2", "30", "-600", "100", "-64", "0", "1.2"});
    click(ui::button(f(), "Button1"));
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_FALSE(f().isVisible());
    EXPECT_EQ(ui::edit(f(), "Edit3")->text(), QStringLiteral("-600"));

    for (int empty = 0; empty < 7; ++empty) {
        f().Show();
        dialogs.clear();
        QStringList texts{"2", "30", "600", "100", "64", "0.5", "1.2"};
        // Indexes 0, 2, 4 and 6 are left empty while 1, 3 and 5 get letters, so both kinds of bad
        // input occur, each beside six valid fields.
        texts[empty] = (empty % 2 == 0) ? QString() : QStringLiteral("abc");
        fill(texts);
        click(ui::button(f(), "Button1"));
        EXPECT_EQ(dialogs.errors(), QStringList{expected::badInput}) << empty;
        EXPECT_EQ(dialogs.boxes().front().caption, expected::errorCaption);
        EXPECT_TRUE(f().isVisible()) << empty;
        EXPECT_EQ(fields()[empty]->text(), texts[empty]); // the operator's texts stay
    }
}

TEST_F(Form21Test, ReadsTheUsersDecimalSeparator) {
    struct Case {
        QChar separator;
        const char* text;
        bool closes;
    };
    const Case cases[] = {
        {u'.', "1.5", true}, {u'.', "1,5", false}, {u',', "1,5", true}, {u',', "1.5", false}};
    for (const Case& c : cases) {
        text::setDecimalSeparator(c.separator);
        f().Show();
        dialogs.clear();
        // Edit7 alone holds a separator, so it decides the outcome: under ',' the text "1,5"
        // closes the window and "1.5" leaves it open with one message.
        fill({"2", "30", "600", "100", "64", "0", QString::fromUtf8(c.text)});
        click(ui::button(f(), "Button1"));
        EXPECT_EQ(f().isVisible(), !c.closes) << c.text << " with " << c.separator.toLatin1();
        EXPECT_EQ(dialogs.texts().size(), c.closes ? 0 : 1);
    }
}

} // namespace
