// Tests of the program's style: a focused button looks as the platform's own style draws it, with the
// focus shown or not.
#include "platform/ProgramStyle.h"

#include <QApplication>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// Two buttons of one size, one in the program's style and one in Fusion's own, each drawn with the focus
// on it: before a key has moved the focus (not shown) and after (shown).
TEST(ProgramStyleTest, AFocusedButtonLooksAsFusionDrawsItWithTheFocusShownOrNot) {
    platform::installProgramStyle();
    ASSERT_EQ(qobject_cast<QProxyStyle*>(QApplication::style())->baseStyle()->name(),
              QStringLiteral("fusion"));
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
    QWidget window;
    auto* program = new QPushButton(QStringLiteral("Расчёт"), &window);
    auto* own = new QPushButton(QStringLiteral("Расчёт"), &window);
    own->setStyle(fusion.get());
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(program);
    layout->addWidget(own);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_EQ(program->size(), own->size());
    const auto focused = [](QPushButton* button) {
        button->setFocus();
        EXPECT_TRUE(button->hasFocus());
        return button->grab().toImage();
    };

    const QImage hidden = focused(program);
    EXPECT_EQ(hidden, focused(own));
    window.setAttribute(Qt::WA_KeyboardFocusChange);
    const QImage shown = focused(program);
    EXPECT_EQ(shown, focused(own));
    EXPECT_NE(shown, hidden);
}
