// Every window on a 1366 x 768 screen: within the screen with every button in reach, built three times: with
// fonts of 144 dpi (where km² stays written as one and the buttons of a window are of one height too), with
// the whole desktop scaled by 1.5 (ZARN_SCALED_DESKTOP), which leaves the windows a screen of 911 x 512, and
// at the normal size (ZARN_NORMAL_DESKTOP), where a window opened from another leaves its buttons in sight.
#include "app/pr.h"
#include "facility/NewGlub.h"
#include "facility/NewGlub1.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "support/AppFixture.h"
#include "single/Kol_har.h"
#include "single/Zarn.h"
#include "support/Find.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

#include <set>

#ifdef ZARN_SCALED_DESKTOP
#define LargeFontTest ScaledDesktopTest
#endif
#ifdef ZARN_NORMAL_DESKTOP
#define LargeFontTest NormalDesktopTest
#endif

namespace {

// Set before the QApplication is made, as an operator's desktop would set it, on a screen of 1366 x 768.
const bool largeFont = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZARN_TEST_DATA "/offscreen-1366x768.json");
#ifdef ZARN_SCALED_DESKTOP
    qputenv("QT_SCALE_FACTOR", "1.5");
#elif defined(ZARN_NORMAL_DESKTOP)
#else
    qputenv("QT_FONT_DPI", "144");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
#endif
    return true;
}();

QRect inWindow(const QWidget& window, const QWidget& widget) {
    return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
}

} // namespace

using LargeFontTest = AppFixture;

#if !defined(ZARN_SCALED_DESKTOP) && !defined(ZARN_NORMAL_DESKTOP)
TEST_F(LargeFontTest, EveryWindowFitsASmallScreenWithItsUnitsAndButtonsInOrder) {
    ASSERT_TRUE(largeFont);
    app->run(false);
    for (platform::Form* window : app->windows()) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->Show();
        QApplication::processEvents();
        EXPECT_LE(window->frameGeometry().width(), 1366);
        EXPECT_LE(window->frameGeometry().height(), 768);

        // Each raised "2" stands right beside the nearest "км" to its left, above its middle.
        const QList<platform::Label*> labels = window->findChildren<platform::Label*>();
        for (const platform::Label* exponent : labels) {
            if (exponent->text() != QStringLiteral("2") || !exponent->isVisibleTo(window))
                continue;
            const QRect e = inWindow(*window, *exponent);
            const platform::Label* unit = nullptr;
            for (const platform::Label* candidate : labels) {
                const QRect u = inWindow(*window, *candidate);
                if (candidate->text() == QStringLiteral("км") && u.right() < e.left() + 2 &&
                    u.bottom() > e.top() && u.top() < e.bottom() &&
                    (unit == nullptr || u.right() > inWindow(*window, *unit).right()))
                    unit = candidate;
            }
            ASSERT_NE(unit, nullptr) << exponent->objectName().toStdString();
            const QRect u = inWindow(*window, *unit);
            const int textRight =
                u.left() + unit->contentsRect().left() + unit->fontMetrics().horizontalAdvance(unit->text());
            EXPECT_LE(e.left() - textRight, 6) << exponent->objectName().toStdString();
            EXPECT_LT(e.top(), u.center().y()) << exponent->objectName().toStdString();
        }

        std::set<int> heights;
        for (const QPushButton* button : window->findChildren<QPushButton*>())
            if (button->isVisibleTo(window) && button->window() == window)
                heights.insert(button->height());
        EXPECT_LE(heights.size(), 1u);
        window->hide();
    }
}

#endif

// The window stays on the screen whole, and each of its buttons lies within it or in a part that scrolls,
// also with a facility of many substances in its lists and its record.
TEST_F(LargeFontTest, EveryWindowOpensWithinTheScreenWithItsButtonsInReach) {
    app->run(false);
    click(ui::button(app->Form0(), "Button2"));
    type(ui::edit(app->Formi(), "Edit1"), QStringLiteral("20"));
    type(ui::edit(app->Formi(), "Edit2"), QStringLiteral("1"));
    type(ui::edit(app->Formi(), "Edit3"), QStringLiteral("1"));
    ui::listBox(app->Formi(), "ListBox1")->choose(0);
    for (int entry = 0; entry < 30; ++entry) {
        ui::listBox(app->Formi1(), "ListBox1")->choose(1 + entry % 35);
        type(ui::edit(app->Formi1(), "Edit1"), QString::number(10 + entry));
        type(ui::edit(app->Formi1(), "Edit2"), QStringLiteral("0.05"));
        click(ui::button(app->Formi1(), "Button1"));
    }
    ASSERT_EQ(ui::listBox(app->Formi(), "ListBox2")->count(), 30);
    for (platform::Form* window : app->windows()) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->Show();
        QApplication::processEvents();
        const QRect screen = window->screen()->availableGeometry();
        EXPECT_LE(window->frameGeometry().width(), screen.width());
        EXPECT_LE(window->frameGeometry().height(), screen.height());
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (button->window() != window || !button->isVisibleTo(window))
                continue;
            bool scrolls = false;
            for (const QWidget* up = button->parentWidget(); up != window; up = up->parentWidget())
                scrolls = scrolls || qobject_cast<const QScrollArea*>(up) != nullptr;
            if (!scrolls) {
                EXPECT_TRUE(window->rect().contains(inWindow(*window, *button)))
                    << button->objectName().toStdString();
            }
        }
        window->hide();
    }
}

#ifdef ZARN_NORMAL_DESKTOP
// A window opened from another leaves the opener's buttons in sight where the screen has room: the hub
// beside the main window; the equivalent-quantity window, for which no side of the hub has room, over the
// hub's results and not over its steps (it cannot miss the hub's last row whole).
TEST_F(LargeFontTest, AWindowOpenedFromAnotherLeavesItsButtonsInSight) {
    app->run(false);
    const auto buttonsCovered = [](const QWidget& opener, const QWidget& opened) {
        QStringList covered;
        for (const QPushButton* button : opener.findChildren<QPushButton*>())
            if (button->window() == &opener && button->isVisible() &&
                opened.frameGeometry().intersects(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
                covered << button->objectName();
        return covered;
    };
    click(ui::button(app->Form0(), "Button1"));
    EXPECT_EQ(buttonsCovered(app->Form0(), app->Form1()), QStringList());
    QApplication::setActiveWindow(&app->Form1());
    click(ui::button(app->Form1(), "Button2"));
    for (const QString& covered : buttonsCovered(app->Form1(), app->Form2()))
        EXPECT_TRUE(covered == QStringLiteral("Button1") || covered == QStringLiteral("CopyButton"))
            << covered.toStdString();
}
#endif
