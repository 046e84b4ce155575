// Tests of the windows' keys: Enter runs the default button, Escape closes, F1 opens the help.
#include "platform/Controls.h"
#include "platform/Form.h"
#include "support/RecordingDialogs.h"

#include <QTest>

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

// A window with a field, a default button "Расчет" and a button "Закрыть", counting their clicks.
class KeyForm : public platform::Form {
public:
    // Neither button is made the default here: each test calls setDefaultButton() itself, so the
    // same window serves the cases with and without one.
    explicit KeyForm(platform::Dialogs& dialogs)
        : Form(dialogs, "KeyForm", QStringLiteral("Тест"), QSize(200, 100)) {
        Edit1 = make<platform::Edit>("Edit1");
        Button1 = make<platform::Button>("Button1", QStringLiteral("Расчет"));
        Button2 = make<platform::Button>("Button2", QStringLiteral("Закрыть"));
        // The handlers only count, so a test can tell which button a key reached and how many
        // times.
        on(Button1, &QPushButton::clicked, [this] { ++runs; });
        on(Button2, &QPushButton::clicked, [this] { ++closes; });
    }
    // Escape closes the window unless this is called, so a test calls it before sending the key.
    void keepOpenOnEscape() { setClosesOnEscape(false); }

    platform::Edit* Edit1;
    platform::Button* Button1;
    platform::Button* Button2;
    int runs = 0;
    int closes = 0;
};

// One key press in the field and the number of runs it must cause. The button is enabled or
// disabled whether or not it is the default, so the two conditions can be tested apart.
struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool withDefault;
    bool defaultEnabled;
    int runs;
};

// Holds no state: each case builds its own dialogs and window, so no count carries over.
class FormEnterTest : public ::testing::TestWithParam<KeyCase> {};

} // namespace

TEST_P(FormEnterTest, EnterInAFieldRunsTheEnabledDefaultButton) {
    const KeyCase& c = GetParam();
    RecordingDialogs dialogs;
    KeyForm form(dialogs);
    if (c.withDefault)
        form.setDefaultButton(form.Button1);
    // In the "NoDefault" case the button is enabled but was never made the default, and Enter must
    // still not run it.
    form.Button1->setEnabled(c.defaultEnabled);
    form.Show();
    QTest::keyClick(form.Edit1, c.key, c.modifiers);
    EXPECT_EQ(form.runs, c.runs);
    // In every case Enter must neither reach the other button, nor close the window, nor bring up
    // a message.
    EXPECT_EQ(form.closes, 0);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(dialogs.boxes().empty());
}

// The keypad's Enter has its own key code and modifier and must count as Return does, while Return
// with Ctrl must not. The lambda makes each case's name part of the test's name, so names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, FormEnterTest,
    ::testing::Values(KeyCase{"Return", Qt::Key_Return, Qt::NoModifier, true, true, 1},
                      KeyCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, true, true, 1},
                      KeyCase{"Disabled", Qt::Key_Return, Qt::NoModifier, true, false, 0},
                      KeyCase{"NoDefault", Qt::Key_Return, Qt::NoModifier, false, true, 0},
                      KeyCase{"CtrlReturn", Qt::Key_Return, Qt::ControlModifier, true, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormKeys, EnterOnAFocusedButtonRunsThatButton) {
    RecordingDialogs dialogs;
    KeyForm form(dialogs);
    form.setDefaultButton(form.Button1);
    EXPECT_TRUE(form.Button1->isDefault());
    form.Show();
    // The focus outranks the default: Return now belongs to this button, and the default one must
    // not run as well.
    form.Button2->setFocus();
    QTest::keyClick(form.Button2, Qt::Key_Return);
    EXPECT_EQ(form.closes, 1);
    EXPECT_EQ(form.runs, 0);
}

TEST(FormKeys, EscapeClosesUnlessTheWindowKeepsOpen) {
    RecordingDialogs dialogs;
    KeyForm form(dialogs);
    form.Show();
    QTest::keyClick(form.Edit1, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());

    // A second window is needed, as the first is already closed.
    KeyForm main(dialogs);
    main.keepOpenOnEscape();
    main.Show();
    QTest::keyClick(main.Edit1, Qt::Key_Escape);
    EXPECT_TRUE(main.isVisible());
}

TEST(FormKeys, F1RunsTheHelpThroughTheGuard) {
    RecordingDialogs dialogs;
    KeyForm form(dialogs);
    form.Show();
    QTest::keyClick(form.Edit1, Qt::Key_F1); // no help yet: nothing
    int helps = 0;
    // Help can be set while the window is shown, and takes effect from the next key press.
    form.setHelp([&] { ++helps; });
    QTest::keyClick(form.Edit1, Qt::Key_F1);
    EXPECT_EQ(helps, 1);
    // Replaces the counting help. The exception must be caught before it leaves the key handler,
    // since Qt does not support exceptions passing through its event loop, and it must reach the
    // operator as a message.
    form.setHelp([] { throw std::runtime_error("Нет справки"); });
    QTest::keyClick(form.Edit1, Qt::Key_F1);
    // The text gains a closing full stop on its way to the dialog: "Нет справки" is shown as "Нет
    // справки."
    EXPECT_EQ(dialogs.escapedErrors(), QStringList{QStringLiteral("Нет справки.")});
}
