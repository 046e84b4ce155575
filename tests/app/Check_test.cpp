// Tests of the self-check window Formcheck, opened from the main window's menu.
#include "app/Check.h"
#include "app/pr.h"
#include "batch/self_check.h"
#include "support/AppFixture.h"
#include "support/Find.h"
#include "text/NumberText.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

// Opens the self-check window through the main window's menu and compares its table with a
// separate run of the same control examples. Further tests check that the operator's decimal
// separator survives the check and that the texts and columns fit. The helpers look the widgets up
// anew on each call, and the main window is started before each test.
class CheckWindowTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->run(false);
    }
    TFormcheck& check() { return app->Formcheck(); }
    QTableWidget* table() { return ui::find<QTableWidget>(check(), "CheckTable"); }
    // item() gives null for a cell that does not exist, so the row and column counts need
    // asserting before this is used in a loop.
    QString cell(int row, int column) { return table()->item(row, column)->text(); }
};

TEST_F(CheckWindowTest, MenuItemShowsEveryCheckedValueAndTheCount) {
    EXPECT_FALSE(check().isVisible());
    ui::action(app->Form0(), "N13")->trigger();
    ASSERT_TRUE(check().isVisible());
    EXPECT_EQ(check().windowTitle(), QStringLiteral("Проверка расчётов"));

    const QStringList headers = {QStringLiteral("Пример"), QStringLiteral("Величина"),
                                 QStringLiteral("Ожидается"), QStringLiteral("Получено"),
                                 QStringLiteral("Верно")};
    ASSERT_EQ(table()->columnCount(), headers.size());
    for (int c = 0; c < headers.size(); ++c)
        EXPECT_EQ(table()->horizontalHeaderItem(c)->text(), headers[c]);

    // The expected rows are calculated here and not listed, so a new control example needs no
    // change in this test. The verdict column is still compared with a fixed "да", so a failing
    // example cannot pass by matching itself.
    const std::vector<selfcheck::CheckLine> lines = selfcheck::run(selfcheck::controlExamples());
    ASSERT_EQ(table()->rowCount(), int(lines.size()));
    for (int r = 0; r < table()->rowCount(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(cell(r, 0), lines[size_t(r)].example);
        EXPECT_EQ(cell(r, 1), lines[size_t(r)].value);
        EXPECT_EQ(cell(r, 2), lines[size_t(r)].expected);
        EXPECT_EQ(cell(r, 3), lines[size_t(r)].obtained);
        EXPECT_EQ(cell(r, 4), QStringLiteral("да"));
    }
    // The first example's chlorine quantity, as the equivalent-quantity window shows it.
    EXPECT_EQ(cell(1, 3), QStringLiteral("1.80000007152557"));
    EXPECT_EQ(ui::label(check(), "Label1")->text(),
              QStringLiteral("Пройдено: %1, не пройдено: 0").arg(lines.size()));
    EXPECT_TRUE(dialogs.boxes().empty());

    // The table is read-only, and its button closes the window.
    table()->setCurrentCell(1, 3);
    QTest::keyClick(table(), Qt::Key_5);
    // The figure is a float shown with 15 significant digits, one step above the float nearest to
    // 1.8, which would read 1.79999995231628.
    EXPECT_EQ(cell(1, 3), QStringLiteral("1.80000007152557"));
    click(ui::button(check(), "Button1"));
    EXPECT_FALSE(check().isVisible());
}

// The examples are written with a decimal point; the operator's decimal comma is kept for the windows.
TEST_F(CheckWindowTest, KeepsTheDecimalCommaOfTheWindows) {
    // Set before the window opens, so the examples are read while the comma is in force.
    text::setDecimalSeparator(u',');
    ui::action(app->Form0(), "N13")->trigger();
    EXPECT_TRUE(ui::label(check(), "Label1")->text().endsWith(QStringLiteral(", не пройдено: 0")));
    // The comma must still be set afterwards: 1.5 is written as "1,5".
    EXPECT_EQ(text::decimalSeparator(), QChar(u','));
    EXPECT_EQ(text::showNumber(1.5), QStringLiteral("1,5"));
}

TEST_F(CheckWindowTest, FitsItsTexts) {
    ui::action(app->Form0(), "N13")->trigger();
    // Lets pending events run so that the layout is settled before widths are measured.
    QTest::qWait(0);
    for (int c = 0; c < table()->columnCount() - 1; ++c)
        EXPECT_GE(table()->columnWidth(c), table()->horizontalHeader()->sectionSizeHint(c)) << c;
    const QLabel* label = ui::label(check(), "Label1");
    EXPECT_GE(label->width(), label->sizeHint().width());
}

// Every column fits the window: nothing to scroll sideways, each number shown whole.
TEST_F(CheckWindowTest, EveryColumnFitsTheWindow) {
    ui::action(app->Form0(), "N13")->trigger();
    QApplication::processEvents();
    int widths = 0;
    for (int c = 0; c < table()->columnCount(); ++c) {
        // A column squeezed to nothing would help the sum below to fit, so each must keep some
        // width.
        EXPECT_GT(table()->columnWidth(c), 0) << c;
        widths += table()->columnWidth(c);
    }
    // The viewport is the area left for cells, without frame or scroll bar, so a larger sum would
    // mean scrolling sideways.
    EXPECT_LE(widths, table()->viewport()->width());
    const QFontMetrics metrics(table()->font());
    for (int r = 0; r < table()->rowCount(); ++r)
        for (int c : {2, 3})
            EXPECT_LE(metrics.horizontalAdvance(cell(r, c)), table()->columnWidth(c)) << r << " " << c;
}
