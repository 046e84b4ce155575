// Tests of the deferred icons: nothing is read until the icon is drawn, then the real icon is.
#include "platform/DeferredIcons.h"
#include "platform/ProgramStyle.h"

#include <QApplication>
#include <QMenuBar>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyle>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Checks icons whose picture is made by a function that runs no earlier than the first drawing.
// The tests count the calls of that function or compare drawn pixels, with this plain red square
// as the picture. The last test installs the program's style for the whole application and
// compares its icon with that of the style it wraps.
QIcon redSquare() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

} // namespace

TEST(DeferredIconsTest, TheIconIsMadeOnceWhenFirstDrawnAndCopiesShareIt) {
    int made = 0;
    const QIcon icon = platform::deferredIcon([&made] {
        ++made;
        return redSquare();
    });
    // Copied before anything is drawn: drawing the copy must make the picture for the original
    // too, so the count stays at 1 to the end.
    const QIcon copy = icon;
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(made, 0);
    const QImage drawn = copy.pixmap(16, 16).toImage();
    EXPECT_EQ(made, 1);
    ASSERT_EQ(drawn.size(), QSize(16, 16));
    EXPECT_EQ(drawn.pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(icon.pixmap(16, 16).toImage().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(16, 16)});
    EXPECT_EQ(made, 1);
}

TEST(DeferredIconsTest, AnIconThatTurnsOutNullReadsAsNullOnceMade) {
    const QIcon icon = platform::deferredIcon([] { return QIcon(); });
    // Whether the picture is null is known only once it is made, so the icon answers "not null"
    // until pixmap() has run the function.
    EXPECT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.pixmap(16, 16).isNull());
    EXPECT_TRUE(icon.isNull());
}

// The menu bar's overflow button still gets the style's own picture, only later.
TEST(DeferredIconsTest, TheOverflowIconOfTheStyleIsTheBaseStylesPicture) {
    platform::installProgramStyle();
    const QIcon deferred = QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_NE(proxy, nullptr);
    // baseStyle() is asked directly, which bypasses the program's style and gives the picture to
    // compare with.
    const QIcon direct = proxy->baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    // Two null icons would also compare equal, and the test would then prove nothing.
    ASSERT_FALSE(direct.isNull());
    EXPECT_EQ(deferred.pixmap(16, 16).toImage(), direct.pixmap(16, 16).toImage());
    QMenuBar bar;
    const QToolButton* overflow = bar.findChild<QToolButton*>();
    ASSERT_NE(overflow, nullptr);
    EXPECT_EQ(overflow->icon().pixmap(16, 16).toImage(), direct.pixmap(16, 16).toImage());
}
