// Main window Form0: opens the two roads, keeps scenarios, views and saves the results report, ends the
// program.
#pragma once

#include "platform/Controls.h"
#include "platform/Form.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

class Application;

class TForm0 : public platform::Form {
public:
    explicit TForm0(Application& app);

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
    QAction* N15;
    QAction* N5;
    QAction* N6;
    QAction* N12;
    QAction* N13;
    QAction* N14;
    QAction* N2;
    QAction* N3;
    QAction* N4;

    // Fills "Недавние сценарии" with the recent scenarios of the document, the most recent first.
    void fillRecent();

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

    QAction* addItem(const char* name, const QString& caption);

    Application& m_app;
    // The name last chosen in the save dialog of N6; the next dialog starts with it.
    QString m_saveName;
};
