// Main window Form0: opens the two roads, keeps scenarios, views and saves the results report, ends the
// program.
#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

#include <functional>

class ScenarioDocument;

class TForm0 : public platform::Form {
public:
    // What the main window's buttons and menu items do in the rest of the program; the registry fills it in.
    struct Commands {
        std::function<void()> openSingleHub;   // the single-substance hub, its losses emptied
        std::function<void()> openFacilityHub; // the facility hub, its losses emptied
        // Builds the report afresh and returns its lines; throws the file error when it cannot be written.
        std::function<QStringList()> writeReport;
        std::function<void()> viewResults;
        std::function<void()> viewRecord;
        std::function<void()> viewForecast; // the whole forecast in one window
        std::function<void()> mapSettings;  // the map under the zone drawings
        std::function<void()> viewCheck;
        std::function<void()> viewGuide;
        std::function<void()> viewAbout;
        std::function<void()> quit; // every window hidden, the event loop ended
        std::function<ScenarioDocument&()> scenarios;
    };

    TForm0(platform::Dialogs& dialogs, Commands commands);

    // Fills "Недавние сценарии" with the recent scenarios of the document, the most recent first.
    void fillRecent();
    // Gives `window` the main window's keys: Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+Shift+S, Ctrl+R run the menu's
    // items and F10 opens the menu, as in the main window; a key the window has for itself stays its own.
    void lendShortcutsTo(QWidget& window);

protected:
    // Closing the main window, by its button, its menu or its close box, ends the program.
    void closeEvent(QCloseEvent* event) override;

private:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void N5Click();
    void N6Click();
    void N12Click();
    void N13Click();
    void N14Click();
    void N2Click();
    void N4Click();

    QAction* addMenuItem(const char* name, const QString& caption);
    void openMenu();

    Commands m_commands;
    platform::Button* Button1;
    platform::Button* Button2;
    platform::Button* Button3;
    QMenuBar* MainMenu1;
    QMenu* N1;
    QAction* N11;
    QAction* N7;
    QAction* N8;
    QAction* N9;
    QMenu* N10;
    QAction* ScenarioSeparator;
    QAction* N15;
    QMenu* N17;
    QAction* N16;
    QAction* N5;
    QAction* N6;
    QAction* N12;
    QAction* N13;
    QAction* N14;
    QAction* N2;
    QAction* N3;
    QAction* N4;

    // The name last chosen in the save dialog of N6; the next dialog starts with it.
    QString m_saveName;
};
