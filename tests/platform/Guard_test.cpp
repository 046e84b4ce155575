// Tests of the handler guard and the escaped-error box.
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/Guard.h"
#include "support/Expected.h"
#include "support/RecordingDialogs.h"
#include "text/Errors.h"
#include "text/NumberText.h"

#include <gtest/gtest.h>

namespace {

// Checks how an error that escapes a click handler reaches the operator, and how a form keeps its
// state. TestForm's click handler writes to a field and then fails on a text that is no number, so
// a click shows what happens before, at and after the throw. RecordingDialogs takes the place of
// real boxes, and the tests read back what was recorded. Two tests need no form: one calls the
// text function directly, the other gives runGuarded a lambda.
class TestForm : public platform::Form {
public:
    explicit TestForm(platform::Dialogs& dialogs)
        : Form(dialogs, "TestForm", QStringLiteral("Тест"), QSize(200, 100)) {
        Button1 = make<platform::Button>("Button1", QStringLiteral("Расчет"));
        Edit1 = make<platform::Edit>("Edit1");
        // The click has to go through the form's own on: the guard test expects the throw in
        // Button1Click to end as a recorded box.
        on(Button1, &QPushButton::clicked, &TestForm::Button1Click);
    }
    platform::Button* Button1;
    platform::Edit* Edit1;
    int after = 0;

private:
    void Button1Click() {
        Edit1->setText(QStringLiteral("written"));
        // Throws on "abc", so the increment below is not reached and after stays 0.
        text::parseNumber(QStringLiteral("abc"));
        ++after;
    }
};

} // namespace

TEST(EscapedErrorText, AddsAFullStopOnce) {
    // Only a text without a closing mark gains a full stop; one ending in '.', '!' or '?' comes
    // back unchanged.
    EXPECT_EQ(platform::escapedErrorText(QStringLiteral("Деление на ноль")), expected::divisionByZero);
    EXPECT_EQ(platform::escapedErrorText(QStringLiteral("Готово.")), QStringLiteral("Готово."));
    EXPECT_EQ(platform::escapedErrorText(QStringLiteral("Стоп!")), QStringLiteral("Стоп!"));
    EXPECT_EQ(platform::escapedErrorText(QStringLiteral("Что?")), QStringLiteral("Что?"));
}

TEST(HandlerGuard, EscapedErrorEndsTheHandlerAndIsShown) {
    RecordingDialogs dialogs;
    TestForm form(dialogs);
    EXPECT_EQ(form.objectName(), QStringLiteral("TestForm"));
    EXPECT_EQ(form.Button1->objectName(), QStringLiteral("Button1"));
    form.Button1->click();
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("written")); // earlier writes stay
    EXPECT_EQ(form.after, 0);
    // An ASSERT, since the lines below index the first box.
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].kind, RecordedBox::EscapedError);
    EXPECT_EQ(dialogs.boxes()[0].text, expected::notANumber(QStringLiteral("abc")));
    EXPECT_EQ(dialogs.boxes()[0].caption, QStringLiteral("Прогноз аварии на ХОО"));
    // The handler throws again, so a second box proves that the first error left the connection
    // working.
    form.Button1->click(); // the program goes on
    EXPECT_EQ(dialogs.boxes().size(), 2u);
}

TEST(FormConventions, ShowRaisesAndCloseHides) {
    RecordingDialogs dialogs;
    TestForm form(dialogs);
    EXPECT_FALSE(form.isVisible());
    form.Edit1->setText(QStringLiteral("kept"));
    form.Show();
    EXPECT_TRUE(form.isVisible());
    // Closing must only hide the form: the field is read again below and must still hold its text.
    form.close();
    EXPECT_FALSE(form.isVisible());
    form.Show();
    // Show on a form already visible must leave it visible.
    form.Show();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("kept"));
}

// The escaped-error box shows the whole text, a NUL in it included; a long field text is quoted shortened.
TEST(HandlerGuard, ShowsTheWholeTextAndQuotesALongFieldShortened) {
    // The quoted field is cut after 40 characters: 40 sevens and an x make 41, so the x gives way
    // to "…", while 39 sevens and an x make exactly 40 and stay whole. The NUL case passes its
    // length 2, as a search for the terminator would stop at once.
    const struct {
        QString field;
        QString shown;
    } cases[] = {
        {QString::fromUtf16(u"\0x", 2),
         u'«' + QString(QChar(0)) + QStringLiteral("x» не является допустимым числом.")},
        {QString(40, u'7') + u'x',
         u'«' + QString(40, u'7') + QStringLiteral("…» не является допустимым числом.")},
        {QString(39, u'7') + u'x',
         u'«' + QString(39, u'7') + QStringLiteral("x» не является допустимым числом.")},
        {QString(32767, u'x'),
         u'«' + QString(40, u'x') + QStringLiteral("…» не является допустимым числом.")},
    };
    for (const auto& c : cases) {
        RecordingDialogs dialogs;
        platform::runGuarded(dialogs, [&] { text::parseNumber(c.field); });
        // Comparing the whole list also checks that there was exactly one box; the field's size
        // tells which case failed.
        EXPECT_EQ(dialogs.escapedErrors(), QStringList{c.shown}) << c.field.size();
    }
}
