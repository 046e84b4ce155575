// Tests of the window order: child windows of the main window, their places, their icon, message boxes.
#include "app/Application.h"
#include "app/Help.h"
#include "app/pr.h"
#include "app/rez.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/Mnemonics.h"
#include "platform/WindowLayout.h"
#include "support/AppFixture.h"
#include "single/Zarn.h"
#include "support/Find.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <QWindow>

#include <vector>

using WindowsTest = AppFixture;

TEST_F(WindowsTest, OnlyTheMainWindowIsMadeAtStartTheOthersOnFirstUse) {
    app->run(false);
    const auto made = [] {
        QStringList names;
        for (const QWidget* window : QApplication::topLevelWidgets())
            if (dynamic_cast<const platform::Form*>(window) != nullptr)
                names << window->objectName();
        names.sort();
        return names;
    };
    EXPECT_EQ(made(), QStringList{QStringLiteral("Form0")});
    // The windows of both roads are made together, the guide alone.
    click(ui::button(app->Form0(), "Button1"));
    EXPECT_EQ(made().size(), 11);
    EXPECT_FALSE(made().contains(QStringLiteral("Formhelp")));
    app->Formhelp();
    EXPECT_EQ(made().size(), 12);
}

TEST_F(WindowsTest, ReportOfAFreshProgramNeedsNoWindowOpened) {
    Application eager(dialogs, app->folders());
    eager.windows();
    app->run(false);
    ui::action(app->Form0(), "N5")->trigger();
    const QFile::OpenMode read = QIODevice::ReadOnly;
    QFile file(app->folders().reportFile());
    ASSERT_TRUE(file.open(read));
    const QByteArray lazyBytes = file.readAll();
    file.close();
    ui::action(eager.Form0(), "N5")->trigger();
    ASSERT_TRUE(file.open(read));
    EXPECT_EQ(file.readAll(), lazyBytes);
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(WindowsTest, EveryOtherWindowIsTransientForTheMainOneWithTheProgramIcon) {
    app->run(false);
    ASSERT_FALSE(QApplication::windowIcon().isNull());
    for (platform::Form* window : app->windows()) {
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_TRUE(window->isWindow());
        EXPECT_FALSE(window->windowIcon().isNull());
        EXPECT_EQ(window->parentWidget(), nullptr);
        if (window == &app->Form0())
            continue;
        window->Show();
        ASSERT_NE(window->windowHandle(), nullptr);
        EXPECT_EQ(window->windowHandle()->transientParent(), app->Form0().windowHandle());
        window->hide();
    }
}

TEST_F(WindowsTest, FixedWindowsCannotBeMaximisedTextWindowsCan) {
    app->run(false);
    for (platform::Form* window : app->windows()) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->Show();
        const bool stretches = window == static_cast<QWidget*>(&app->Formrez()) ||
                               window == static_cast<QWidget*>(&app->Formhelp());
        EXPECT_EQ(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint), stretches);
        EXPECT_EQ(window->maximumSize() == window->size(), !stretches);
    }
}

TEST_F(WindowsTest, AWindowOpensBesideItsOpenerAndWhereItWasLastTime) {
    app->run(false);
    click(ui::button(app->Form0(), "Button1"));
    QWidget& hub = app->Form1();
    EXPECT_FALSE(hub.frameGeometry().intersects(app->Form0().frameGeometry()));
    hub.move(hub.pos() + QPoint(37, 23));
    const QPoint moved = hub.pos();
    hub.close();

    // The next run with the same settings file opens it where it was left.
    const ProgramFolders folders = app->folders();
    app.reset();
    app = std::make_unique<Application>(dialogs, folders);
    app->run(false);
    click(ui::button(app->Form0(), "Button1"));
    EXPECT_EQ(app->Form1().pos(), moved);
}

TEST(PlaceBeside, TakesTheFirstSideThatFitsElseTheOneCoveringLeast) {
    const QRect screen(0, 0, 1366, 768);
    struct Case {
        QRect opener;
        QSize frame;
        QPoint expected;
    };
    const Case cases[] = {
        {QRect(0, 0, 400, 300), QSize(300, 200), QPoint(408, 0)},        // right
        {QRect(1000, 0, 366, 300), QSize(300, 200), QPoint(692, 0)},     // left
        {QRect(100, 0, 1200, 300), QSize(300, 200), QPoint(100, 308)},   // below
        {QRect(100, 500, 1200, 268), QSize(300, 200), QPoint(100, 292)}, // above
        // Nothing fits: kept on the screen, covering the least of the opener.
        {QRect(300, 100, 700, 500), QSize(600, 700), QPoint(766, 68)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::placeBeside(c.opener, c.frame, screen), c.expected) << c.opener.x();
}

// Where no side has room (a large font on a small screen), the window goes where it covers none of the
// opener's buttons: over its result fields, not over its "Закрыть" at the bottom.
TEST(PlaceBeside, WithNoRoomBesideTheOpenersButtonsStayInSight) {
    const QRect screen(0, 0, 1366, 768);
    const QRect hub(0, 0, 1258, 538);
    const QSize frame(1198, 481);
    const QRect close(1100, 500, 100, 30);
    // Told nothing of the buttons, the least of the hub is its bottom, where "Закрыть" is.
    ASSERT_TRUE(QRect(platform::placeBeside(hub, frame, screen), frame).intersects(close));
    QList<QRect> buttons{close};
    for (int y = 40; y < 520; y += 60)
        buttons << QRect(8, y, 140, 30);
    const QPoint place = platform::placeBeside(hub, frame, screen, {}, buttons);
    EXPECT_EQ(place, QPoint(168, 0));
    for (const QRect& button : buttons)
        EXPECT_FALSE(QRect(place, frame).intersects(button)) << button.x() << "," << button.y();
}

// The losses window opened from the hub beside the main window goes below the hub, not over the main
// window on its left.
TEST(PlaceBeside, PrefersASideThatCoversNoOtherWindowOfTheProgram) {
    const QRect screen(0, 0, 1366, 768);
    const QRect main(0, 0, 414, 325);
    const QRect hub(422, 0, 863, 441);
    EXPECT_EQ(platform::placeBeside(hub, QSize(296, 216), screen), QPoint(118, 0));
    EXPECT_EQ(platform::placeBeside(hub, QSize(296, 216), screen, {main}), QPoint(422, 449));
    // When every side that fits covers another window, the first that fits.
    EXPECT_EQ(platform::placeBeside(hub, QSize(296, 216), screen, {main, QRect(0, 400, 1366, 368)}),
              QPoint(118, 0));
}

// The real message box opens over the window in use.
TEST_F(WindowsTest, MessageBoxOpensOverTheActiveWindow) {
    app->run(false);
    click(ui::button(app->Form0(), "Button1"));
    QWidget& hub = app->Form1();
    QApplication::setActiveWindow(&hub);
    ASSERT_EQ(platform::dialogParent(), &hub);
    QWidget* parent = nullptr;
    QTimer::singleShot(0, [&parent] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr)
            return;
        parent = box->parentWidget();
        box->close();
    });
    platform::QtDialogs real;
    real.showError(QStringLiteral("проверка"));
    EXPECT_EQ(parent, &hub);
}

// Places from a settings file far beyond any screen are no places: the window opens where it would the
// first time, and nothing overflows on the way.
TEST_F(WindowsTest, PlacesBeyondAnyScreenAreForgotten) {
    app->run(false);
    click(ui::button(app->Form0(), "Button1"));
    const QPoint first = app->Form1().pos();
    app->Form1().close();
    const ProgramFolders folders = app->folders();
    app.reset();
    for (const QPoint far :
         {QPoint(2147483647, 2147483647), QPoint(-2147483647 - 1, 0), QPoint(0, 1 << 21)}) {
        SCOPED_TRACE(far.y());
        {
            QSettings settings(folders.settingsFile, QSettings::IniFormat);
            settings.setValue(QStringLiteral("places/Form1"), far);
            platform::WindowPlaces places(settings);
            EXPECT_EQ(places.place(QStringLiteral("Form1")), std::nullopt);
        }
        app = std::make_unique<Application>(dialogs, folders);
        app->run(false);
        click(ui::button(app->Form0(), "Button1"));
        EXPECT_EQ(app->Form1().pos(), first);
        app.reset();
    }
}

// Every button and menu item of every window has a letter of its own in its window or menu, and the caption
// read stays the one given.
TEST_F(WindowsTest, EveryButtonAndMenuItemHasItsOwnMnemonic) {
    app->run(false);
    for (platform::Form* window : app->windows()) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->Show();
        QString taken;
        for (const QMenuBar* bar : window->findChildren<QMenuBar*>())
            for (const QAction* title : bar->actions())
                taken += platform::mnemonicOf(title->text());
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (button->window() != window || button->text().isEmpty())
                continue;
            const QChar letter = platform::mnemonicOf(button->text());
            EXPECT_FALSE(letter.isNull()) << button->text().toStdString();
            EXPECT_FALSE(taken.contains(letter)) << button->text().toStdString();
            taken += letter;
        }
        for (const QMenu* menu : window->findChildren<QMenu*>()) {
            if (menu->parentWidget() == nullptr || menu->parentWidget()->window() != window)
                continue;
            QString inMenu;
            for (const QAction* item : menu->actions()) {
                if (item->isSeparator() || item->text().isEmpty())
                    continue;
                const QChar letter = platform::mnemonicOf(item->text());
                EXPECT_FALSE(letter.isNull()) << item->text().toStdString();
                EXPECT_FALSE(inMenu.contains(letter)) << item->text().toStdString();
                inMenu += letter;
            }
        }
        window->hide();
    }
}
