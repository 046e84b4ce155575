// Tests of the results window Formrez.
#include "app/rez.h"
#include "support/AppFixture.h"
#include "support/Find.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QScrollBar>
#include <QTest>

TEST_F(AppFixture, ResultsWindowIsOneReadOnlyWrappingTextArea) {
    TFormrez& rez = app->Formrez();
    EXPECT_EQ(rez.windowTitle(), QStringLiteral("Результаты вычислений"));
    EXPECT_FALSE(rez.isVisible());
    EXPECT_TRUE(ui::memo(rez, "Memo1")->toPlainText().isEmpty());
    EXPECT_TRUE(ui::memo(rez, "Memo1")->isEnabled());
    EXPECT_TRUE(ui::memo(rez, "Memo1")->isReadOnly());
    EXPECT_TRUE(QFontInfo(ui::memo(rez, "Memo1")->font()).fixedPitch());
    EXPECT_EQ(ui::memo(rez, "Memo1")->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(ui::memo(rez, "Memo1")->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(ui::memo(rez, "Memo1")->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

    rez.Show();
    QCoreApplication::processEvents();
    EXPECT_EQ(ui::memo(rez, "Memo1")->geometry(), rez.rect());
    EXPECT_GE(ui::memo(rez, "Memo1")->width(), 441);
    EXPECT_GE(ui::memo(rez, "Memo1")->height(), 281);

    // A text taller than the window scrolls; typing changes nothing.
    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines << QStringLiteral("Строка %1").arg(i);
    ui::memo(rez, "Memo1")->setPlainText(lines.join(u'\n'));
    QCoreApplication::processEvents();
    EXPECT_TRUE(ui::memo(rez, "Memo1")->verticalScrollBar()->isVisible());
    EXPECT_GT(ui::memo(rez, "Memo1")->verticalScrollBar()->maximum(), 0);
    QTest::keyClicks(ui::memo(rez, "Memo1"), QStringLiteral("abc"));
    EXPECT_EQ(ui::memo(rez, "Memo1")->lines(), lines);

    // Closing only hides it.
    rez.close();
    EXPECT_FALSE(rez.isVisible());
    EXPECT_FALSE(app->ended());
}
