// Tests of the results window Formrez.
#include "app/rez.h"
#include "support/AppFixture.h"

#include <QCoreApplication>

TEST_F(AppFixture, ResultsWindowIsOneWrappingTextArea) {
    TFormrez& rez = app->Formrez();
    EXPECT_EQ(rez.windowTitle(), QStringLiteral("Результаты вычислений"));
    EXPECT_FALSE(rez.isVisible());
    EXPECT_TRUE(ui::memo(rez, "Memo1")->toPlainText().isEmpty());
    EXPECT_TRUE(ui::memo(rez, "Memo1")->isEnabled());
    EXPECT_FALSE(ui::memo(rez, "Memo1")->isReadOnly());
    EXPECT_EQ(ui::memo(rez, "Memo1")->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(ui::memo(rez, "Memo1")->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(ui::memo(rez, "Memo1")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    rez.Show();
    QCoreApplication::processEvents();
    EXPECT_EQ(ui::memo(rez, "Memo1")->geometry(), rez.rect());
    EXPECT_GE(ui::memo(rez, "Memo1")->width(), 441);
    EXPECT_GE(ui::memo(rez, "Memo1")->height(), 281);

    // Closing only hides it.
    rez.close();
    EXPECT_FALSE(rez.isVisible());
    EXPECT_FALSE(app->ended());
}
