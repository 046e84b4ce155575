// The open scenario: its file, its modified mark in the main window's title, the recent scenarios, and the
// scenario commands of the "Файл" menu.
#pragma once

#include "app/ProgramParts.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

namespace platform {
class Form;
}

class ScenarioDocument : public QObject {
    Q_OBJECT
public:
    // Captures the start state of the windows of `app` made so far and of its roads, and follows the
    // windows' changes.
    explicit ScenarioDocument(ProgramParts program);

    // Captures the start state of `windows`, just made, and follows their changes from now on.
    void windowsMade(const std::vector<platform::Form*>& windows);

    // "Новый сценарий": every window back to its start state, no file.
    void newScenario();
    // "Открыть сценарий…": asks for a file and opens it.
    void openChosen();
    // Opens the scenario at `path`; a file that cannot be opened is told in one message and nothing changes.
    // Returns whether it was opened.
    bool openFile(const QString& path);
    // An entry of "Недавние сценарии": opens it; a file that is gone is told and leaves the list.
    void openRecent(const QString& path);
    // "Сохранить сценарий": into its file, or as a new one when it has none. Returns whether it was saved.
    bool saveScenario();
    // "Сохранить сценарий как…": asks for a file and saves into it. Returns whether it was saved.
    bool saveScenarioAs();

    QString fileName() const { return m_fileName; }
    bool modified() const { return m_modified; }
    // The last eight scenarios opened or saved, the most recent first.
    QStringList recentFiles() const { return m_recent; }

signals:
    void recentFilesChanged();

private:
    // The start state of the windows made so far and of the roads.
    const QJsonObject& start();
    bool saveTo(const QString& path);
    void setFile(const QString& path);
    void markModified();
    void updateTitle();
    void remember(const QString& path);
    void forget(const QString& path);
    void storeRecent();
    void followChanges(const std::vector<platform::Form*>& windows);

    ProgramParts m_program;
    QJsonObject m_start;
    bool m_startHasRoads = false;
    QString m_fileName;
    bool m_modified = false;
    bool m_restoring = false;
    QStringList m_recent;
    QString m_caption;
};
