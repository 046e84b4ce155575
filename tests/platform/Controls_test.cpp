// Tests of the controls' behaviours that the windows rely on.
#include "platform/Controls.h"
#include "text/Errors.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace platform;

// Drives the list, combo box, button, edit, image and memo controls from code, mouse and keys, and
// checks what a window would see of them. A QSignalSpy is attached before the input, so its count
// is a running total over the test. Lists that get mouse or key events are shown first, because
// the events are aimed by the geometry of laid out lines. The list and the combo box both report
// position -1 when no item applies, and the image and the memo both report a file they cannot use
// as text::FileError.
TEST(ListBoxTest, SelectedPositionIsMinusOneUntilChosen) {
    ListBox list({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    QSignalSpy clicks(&list, &ListBox::operatorClick);
    EXPECT_EQ(list.itemIndex(), -1);
    list.setCurrentRow(1, QItemSelectionModel::NoUpdate); // a current row alone is no selection
    EXPECT_EQ(list.itemIndex(), -1);
    list.choose(2);
    EXPECT_EQ(list.itemIndex(), 2);
    EXPECT_EQ(clicks.count(), 1);
    list.choose(2); // clicking the selected item again is a click too
    EXPECT_EQ(clicks.count(), 2);
}

TEST(ListBoxTest, MouseAndKeyboardFireTheClick) {
    ListBox list({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    list.show();
    QSignalSpy clicks(&list, &ListBox::operatorClick);
    const QRect second = list.visualItemRect(list.item(1));
    // visualItemRect() answers in viewport coordinates, so the mouse event goes to the viewport;
    // sent to the list itself, it would be off by the frame.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(list.itemIndex(), 1);
    EXPECT_EQ(clicks.count(), 1);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.itemIndex(), 2);
    EXPECT_EQ(clicks.count(), 2);
    QTest::keyClick(&list, Qt::Key_Down); // at the end: nothing changes, no click
    EXPECT_EQ(clicks.count(), 2);
}

// Qt makes the first item current, unselected, when the list gets the focus; Down must not skip it.
TEST(ListBoxTest, FirstArrowInAnUnselectedListChoosesTheFirstItem) {
    // Both keys must land on row 0. Stepping from the current row, Down would go on to row 1 and
    // Up would find no row above, so neither would choose the first item.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
        ListBox list({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        list.show();
        list.setCurrentRow(0, QItemSelectionModel::NoUpdate);
        QSignalSpy clicks(&list, &ListBox::operatorClick);
        QTest::keyClick(&list, key);
        EXPECT_EQ(list.itemIndex(), 0);
        EXPECT_EQ(clicks.count(), 1);
        // Row 0 is now selected, so Down steps as usual: to row 1, with a second click.
        QTest::keyClick(&list, Qt::Key_Down);
        EXPECT_EQ(list.itemIndex(), 1);
        EXPECT_EQ(clicks.count(), 2);
    }
    // With no first item to choose, the key must leave the position at -1 and fire nothing.
    ListBox empty;
    empty.show();
    QSignalSpy clicks(&empty, &ListBox::operatorClick);
    QTest::keyClick(&empty, Qt::Key_Down);
    EXPECT_EQ(empty.itemIndex(), -1);
    EXPECT_EQ(clicks.count(), 0);
}

// Drawn with the focus on an unselected current item, the list looks as with no focus at all.
TEST(ListBoxTest, NoFocusFrameWhileNothingIsSelected) {
    const QStringList items{QStringLiteral("a"), QStringLiteral("b")};
    ListBox plain(items);
    // Both lists have the same items and size, so that their pictures can differ only by the
    // focus.
    plain.resize(120, 60);
    plain.show();
    ListBox focused(items);
    focused.resize(120, 60);
    focused.show();
    // A widget has the focus only while its window is active, so the activation is waited for
    // before the focus is asked for.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&focused));
    focused.setFocus();
    focused.setCurrentRow(0, QItemSelectionModel::NoUpdate);
    // Without these two conditions the pictures could match simply because the focus never
    // arrived.
    ASSERT_TRUE(focused.hasFocus());
    ASSERT_EQ(focused.itemIndex(), -1);
    // The frame of the list itself shows the focus; the items must not.
    const QImage withFocus = focused.viewport()->grab().toImage();
    const QImage without = plain.viewport()->grab().toImage();
    EXPECT_EQ(withFocus, without);
}

// addLine() puts each line after the last one, keeps the trailing space of a text and selects
// nothing.
TEST(ListBoxTest, AppendsLines) {
    ListBox list;
    list.addLine(QStringLiteral("Хлор "));
    list.addLine(QStringLiteral("10"));
    EXPECT_EQ(list.lines(), (QStringList{QStringLiteral("Хлор "), QStringLiteral("10")}));
    EXPECT_EQ(list.itemIndex(), -1);
}

// The width fitted to the lines follows the widest line as lines are added, changed and removed.
TEST(ListBoxTest, FittedWidthFollowsTheWidestLine) {
    ListBox list;
    // The sample text sets the least width: "0" is narrower than "00" and changes nothing, and the
    // hint returns to this width whenever no wider line is left.
    list.fitWidthTo({QStringLiteral("00")});
    const int narrow = list.sizeHint().width();
    list.addLine(QStringLiteral("0"));
    EXPECT_EQ(list.sizeHint().width(), narrow);
    list.addLine(QStringLiteral("Мышьяковистый водород"));
    const int wide = list.sizeHint().width();
    EXPECT_GT(wide, narrow);
    list.addLine(QStringLiteral("1"));
    EXPECT_EQ(list.sizeHint().width(), wide);
    // takeItem() gives the item up to the caller, hence the delete. The widest line goes, and "0"
    // and "1" are both narrower than the sample, so the hint falls back to it.
    delete list.takeItem(1);
    EXPECT_EQ(list.sizeHint().width(), narrow);
    // A text changed in place must widen the list just as an added line does.
    list.item(0)->setText(QStringLiteral("Мышьяковистый водород"));
    EXPECT_EQ(list.sizeHint().width(), wide);
    list.clear();
    EXPECT_EQ(list.sizeHint().width(), narrow);
    // The same long text comes back after clear(): its width must be counted again, not taken as
    // already included.
    list.addLine(QStringLiteral("Мышьяковистый водород"));
    EXPECT_EQ(list.sizeHint().width(), wide);
}

// A line's width is measured anew in a new font, however often its text was measured before.
TEST(ListBoxTest, FittedWidthFollowsTheFont) {
    ListBox list;
    list.fitWidthTo({QStringLiteral("0")});
    // The same text is added three times, so that a width remembered for it would be in use when
    // the font changes.
    for (int i = 0; i < 3; ++i)
        list.addLine(QStringLiteral("Мышьяковистый водород"));
    const int before = list.sizeHint().width();
    QFont larger = list.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    list.setFont(larger);
    // Twice the font size should give nearly twice the width. The bound of one and a half leaves
    // room for parts that do not grow with the font, such as the frame: a hint of 200 must pass
    // 300.
    EXPECT_GT(list.sizeHint().width(), before + before / 2);
}

// The list places its lines itself: a long list scrolls by lines, lines added below the shown ones leave
// the view where it is, and the mouse and the keys reach the line drawn where they point.
TEST(ListBoxTest, LongListScrollsAndPointsAtTheLineShown) {
    ListBox list;
    list.resize(160, 100);
    list.show();
    for (int i = 0; i < 1000; ++i)
        list.addLine(QString::number(i));
    // Lets pending layout and resize events run before any geometry is read.
    QApplication::processEvents();
    const int row = list.visualItemRect(list.item(0)).height();
    ASSERT_GT(row, 0);
    const int shown = list.viewport()->height() / row;
    EXPECT_EQ(list.verticalScrollBar()->value(), 0);
    // The scroll bar counts in lines, not pixels: its last value is the line at the top when the
    // final line is fully in view.
    EXPECT_EQ(list.verticalScrollBar()->maximum(), 1000 - shown);
    EXPECT_EQ(list.visualItemRect(list.item(3)).top(), 3 * row);

    list.scrollToItem(list.item(999));
    const QRect last = list.visualItemRect(list.item(999));
    EXPECT_TRUE(list.viewport()->rect().contains(last)) << last.y();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, last.center());
    EXPECT_EQ(list.itemIndex(), 999);
    QTest::keyClick(&list, Qt::Key_Home);
    EXPECT_EQ(list.itemIndex(), 0);
    EXPECT_EQ(list.verticalScrollBar()->value(), 0);
    // A page is as many lines as are wholly shown, so from row 0 the selection moves to row 6 in
    // the example above.
    QTest::keyClick(&list, Qt::Key_PageDown);
    EXPECT_EQ(list.itemIndex(), shown);
    QTest::keyClick(&list, Qt::Key_End);
    EXPECT_EQ(list.itemIndex(), 999);
    EXPECT_EQ(list.verticalScrollBar()->value(), list.verticalScrollBar()->maximum());

    // A line taken away: the lines after it move up.
    delete list.takeItem(0);
    // The view is still scrolled to the end, so the rectangle of the new first line lies above the
    // viewport. visualItemRect() and itemAt() must agree there too.
    EXPECT_EQ(list.itemAt(list.visualItemRect(list.item(0)).center())->text(), QStringLiteral("1"));
}

// A short list shows no scroll bars, and a click below its last line chooses nothing.
TEST(ListBoxTest, ShortListHasNoScrollBarsAndNoLineBelowTheLast) {
    ListBox list({QStringLiteral("Инверсия"), QStringLiteral("Изотермия"), QStringLiteral("Конвекция")});
    list.fitContents(3);
    // The list gets exactly its hinted size, so the hint must cover all three lines and the widest
    // text; if it were too small, a scroll bar would appear.
    list.resize(list.sizeHint());
    list.show();
    QApplication::processEvents();
    EXPECT_FALSE(list.verticalScrollBar()->isVisible());
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
    QSignalSpy clicks(&list, &ListBox::operatorClick);
    // The point is on the bottom pixel row of the viewport, and must not be taken for the nearest
    // line.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, {5, list.viewport()->height() - 1});
    EXPECT_EQ(list.itemIndex(), -1);
    EXPECT_EQ(clicks.count(), 0);
}

TEST(ComboBoxTest, PositionFollowsChoiceAndTypedText) {
    ComboBox box({QString(), QStringLiteral("ночь"), QStringLiteral("утро")});
    QSignalSpy changes(&box, &QComboBox::editTextChanged);
    // The first item is empty, as is the text of a new box, yet the position is -1 and not 0:
    // nothing has been chosen.
    EXPECT_EQ(box.itemIndex(), -1);
    EXPECT_EQ(box.text(), QString());
    box.choose(2);
    EXPECT_EQ(box.itemIndex(), 2);
    EXPECT_EQ(box.text(), QStringLiteral("утро"));
    EXPECT_EQ(changes.count(), 1);
    box.type(QStringLiteral("полдень"));
    EXPECT_EQ(box.itemIndex(), -1);
    EXPECT_EQ(changes.count(), 2);
    // A typed text equal to an item takes that item's position, here 1; "полдень" above equals
    // none and gives -1.
    box.type(QStringLiteral("ночь"));
    EXPECT_EQ(box.itemIndex(), 1);
    // Choosing the empty item gives position 0 with an empty text, a state that only the position
    // tells apart from the initial one.
    box.choose(0);
    EXPECT_EQ(box.itemIndex(), 0);
    EXPECT_EQ(box.text(), QString());
    EXPECT_EQ(box.count(), 3); // typing never adds items
}

TEST(ComboBoxTest, TypingByKeyboardDoesNotComplete) {
    ComboBox box({QString(), QStringLiteral("night"), QStringLiteral("noon")});
    box.show();
    // Both words begin with this letter, so inline completion would turn the text into "night".
    QTest::keyClicks(box.lineEdit(), QStringLiteral("n"));
    EXPECT_EQ(box.text(), QStringLiteral("n"));
    EXPECT_EQ(box.itemIndex(), -1);
    // An editable QComboBox by default inserts its text as a new item on Return; the count must
    // stay at 3.
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(box.count(), 3);
}

// click() called from code obeys the enabled state just as the mouse does, so only the second call
// is counted.
TEST(ButtonTest, DisabledButtonCannotBeClicked) {
    Button button(QStringLiteral("Расчет"));
    QSignalSpy clicks(&button, &QPushButton::clicked);
    button.setEnabled(false);
    button.click();
    EXPECT_EQ(clicks.count(), 0);
    button.setEnabled(true);
    button.click();
    EXPECT_EQ(clicks.count(), 1);
}

// Writing from code fires the change even in a disabled field, but only when the text differs:
// "1.8" fires, "1.8" again does not, and the empty text does, so three writes give two changes.
TEST(EditTest, ChangeFiresAlsoWhenAHandlerWrites) {
    Edit edit;
    QSignalSpy changes(&edit, &QLineEdit::textChanged);
    edit.setEnabled(false);
    edit.setText(QStringLiteral("1.8"));
    edit.setText(QStringLiteral("1.8"));
    edit.setText(QString());
    EXPECT_EQ(changes.count(), 2);
}

TEST(ImageTest, LoadsABitmapOrThrowsAFileError) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("45.bmp"));
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path, "BMP"));
    Image image;
    image.loadFromFile(path);
    EXPECT_EQ(image.fileName(), path);
    EXPECT_EQ(image.pixmap().size(), QSize(20, 10));

    QFile junk(dir.filePath(QStringLiteral("90.bmp")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a bitmap");
    // Closing writes the buffered bytes out, so that the load below finds them on disk.
    junk.close();
    // Three kinds of failure: a file that is no picture, a file that does not exist, and a folder.
    for (const QString& bad :
         {dir.filePath(QStringLiteral("90.bmp")), dir.filePath(QStringLiteral("none.bmp")), dir.path()}) {
        try {
            image.loadFromFile(bad);
            ADD_FAILURE() << bad.toStdString();
        } catch (const text::FileError& e) {
            // The message must name the path, so that the operator can tell which file failed.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(bad));
        }
    }
    EXPECT_EQ(image.fileName(), path); // the old picture stays
}

TEST(MemoTest, LoadsAndSavesWindows1251Lines) {
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.txt"));
    QFile file(in);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The Cyrillic word takes one byte a letter. The second line is empty, and the last line break
    // ends the third line without starting a fourth, so three lines are expected.
    file.write("\xD5\xEB\xEE\xF0 \r\n\r\nb\r\n");
    file.close();
    Memo memo;
    memo.loadFromFile(in);
    EXPECT_EQ(memo.lines(), (QStringList{QStringLiteral("Хлор "), QString(), QStringLiteral("b")}));
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    memo.saveToFile(out);
    QFile saved(out);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file is opened without text translation, so the line breaks, the trailing space and the
    // encoding are compared byte for byte.
    EXPECT_EQ(saved.readAll(), QByteArray("\xD5\xEB\xEE\xF0 \r\n\r\nb\r\n"));
    EXPECT_THROW(memo.loadFromFile(dir.filePath(QStringLiteral("missing.txt"))), text::FileError);
    EXPECT_THROW(memo.saveToFile(dir.path()), text::FileError);
}
