// Tests of the mnemonics given to buttons and menu items: the letter chosen, the caption read, Alt+letter.
#include "platform/Controls.h"
#include "platform/Mnemonics.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QStringList texts(const std::vector<QPushButton*>& buttons) {
    QStringList out;
    for (const QPushButton* button : buttons)
        out << button->text();
    return out;
}

} // namespace

// A caption's first letter where it is free, else another word's, else any letter, and a letter given up
// where another caption has no other; a letter marked already stays, and a button of a window this one
// opens keeps its own.
TEST(Mnemonics, EachButtonTakesAFreeLetterOfItsCaption) {
    QWidget window;
    std::vector<QPushButton*> buttons;
    for (const char* caption : {"Расчет", "Расчет глубины", "Р", "&Закрыть", "Задать", "", "Р&&Д", "100"})
        buttons.push_back(new QPushButton(QString::fromUtf8(caption), &window));
    QWidget opened(&window, Qt::Window);
    auto* other = new QPushButton(QStringLiteral("Расчет"), &opened);
    platform::assignMnemonics(&window);
    // "Р" has no other letter than the first of "Расчет", which takes its second instead.
    EXPECT_EQ(texts(buttons),
              (QStringList{"Р&асчет", "Расчет &глубины", "&Р", "&Закрыть", "Зада&ть", "", "Р&&&Д", "&100"}));
    EXPECT_EQ(other->text(), QStringLiteral("Расчет"));
    // Given again, nothing changes.
    platform::assignMnemonics(&window);
    EXPECT_EQ(texts(buttons)[1], QStringLiteral("Расчет &глубины"));
}

TEST(Mnemonics, TheVisibleCaptionAndTheMarkedLetter) {
    const struct {
        const char* text;
        const char* visible;
        char16_t letter; // 0: none
    } cases[] = {
        {"&Файл", "Файл", u'ф'},
        {"Сохранить &в ODT…", "Сохранить в ODT…", u'в'},
        {"Р&&Д", "Р&Д", 0},
        {"Р&&&Д", "Р&Д", u'д'},
        {"Без метки", "Без метки", 0},
        {"&1 /tmp/a&&b.zarn", "1 /tmp/a&b.zarn", u'1'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(platform::visibleCaption(QString::fromUtf8(c.text)), QString::fromUtf8(c.visible));
        EXPECT_EQ(platform::mnemonicOf(QString::fromUtf8(c.text)), c.letter ? QChar(c.letter) : QChar());
    }
}

// Within one menu the items differ; a submenu is a menu of its own.
TEST(Mnemonics, MenuItemsDifferWithinTheirMenu) {
    QMenu menu;
    QAction* open = menu.addAction(QStringLiteral("Открыть сценарий…"));
    QAction* save = menu.addAction(QStringLiteral("Сохранить сценарий"));
    QAction* saveAs = menu.addAction(QStringLiteral("Сохранить сценарий как…"));
    menu.addSeparator();
    QMenu* recent = menu.addMenu(QStringLiteral("Недавние сценарии"));
    QAction* inner = recent->addAction(QStringLiteral("Открыть"));
    platform::assignMnemonics(&menu);
    EXPECT_EQ(open->text(), QStringLiteral("&Открыть сценарий…"));
    EXPECT_EQ(save->text(), QStringLiteral("&Сохранить сценарий"));
    EXPECT_EQ(saveAs->text(), QStringLiteral("Сохранить сценарий &как…"));
    EXPECT_EQ(recent->menuAction()->text(), QStringLiteral("&Недавние сценарии"));
    EXPECT_EQ(inner->text(), QStringLiteral("&Открыть"));
}

// Alt with the marked letter clicks the button, as the operator presses it.
TEST(Mnemonics, AltWithTheLetterClicksTheButton) {
    QWidget window;
    auto* calculate = new QPushButton(QStringLiteral("Расчет"), &window);
    auto* close = new QPushButton(QStringLiteral("Закрыть"), &window);
    platform::assignMnemonics(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy calculated(calculate, &QPushButton::clicked);
    QSignalSpy closed(close, &QPushButton::clicked);
    const auto key = static_cast<Qt::Key>(QChar(u'З').unicode());
    QTest::sendKeyEvent(QTest::Press, &window, key, QStringLiteral("з"), Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Release, &window, key, QStringLiteral("з"), Qt::AltModifier);
    // The button shows itself pressed for a moment before it clicks.
    EXPECT_TRUE(closed.wait(1000));
    EXPECT_EQ(calculated.count(), 0);
    EXPECT_EQ(closed.count(), 1);
}
