// The open scenario: its file, its modified mark in the main window's title, the recent scenarios, the
// scenario commands of the "Файл" menu, the question before unsaved work is dropped, and the autosave that
// brings the forecast back after a crash.
//
// Each running program keeps its autosave in the data folder under a name of its own, held by a lock file
// for as long as it runs; at start only an autosave whose lock is stale (its program is gone) is offered.
#pragma once

#include "app/ProgramParts.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

class QLockFile;

namespace platform {
class Form;
}

class ScenarioDocument : public QObject {
    Q_OBJECT
public:
    // Captures the start state of the windows of `app` made so far and of its roads, and follows the
    // windows' changes.
    explicit ScenarioDocument(ProgramParts program);
    // Removes the autosave: the program ends normally.
    ~ScenarioDocument() override;
    // The program's event loop has returned: the autosave is removed and no more are written.
    void endSession();

    // Captures the start state of `windows`, just made, follows their changes from now on and brings each to
    // what the open scenario holds for it.
    void windowsMade(const std::vector<platform::Form*>& windows);

    // "Новый сценарий": every window back to its start state, no file, once the changes are settled.
    void newScenario();
    // "Открыть сценарий…": once the changes are settled, asks for a file and opens it.
    void openChosen();
    // Opens the scenario at `path`; a file that cannot be opened is told in one message and nothing changes.
    // Returns whether it was opened.
    bool openFile(const QString& path);
    // An entry of "Недавние сценарии": opens it once the changes are settled; a file that is gone is told
    // and leaves the list.
    void openRecent(const QString& path);
    // Before the forecast is dropped: when it changed since it was last saved or opened, asks whether to save
    // it ("Сохранить", "Не сохранять", "Отмена"). Returns false when the operator cancels or the save fails:
    // the forecast is then kept.
    bool settleChanges();

    // At start: offers back each forecast that a program ended by a crash left in its autosave, and takes
    // the one accepted as the current forecast, not saved. Every crashed program's autosave is gone after.
    void offerRecovery();
    // Writes the autosave now when the forecast changed since it was last saved or opened; the minute's timer
    // and each calculation run it.
    void autosave();
    // The file of this program's autosave; empty when there is no data folder.
    QString autosaveFile() const { return m_autosavePath; }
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
    const QJsonObject& startState();
    // Reads the scenario at `path` into every window and road; the reason when it cannot, nothing changed.
    std::optional<QString> readIn(const QString& path);
    bool saveTo(const QString& path);
    void setFile(const QString& path);
    void markModified();
    void updateTitle();
    void remember(const QString& path);
    void dropRecent(const QString& path);
    void storeRecent();
    void followChanges(const std::vector<platform::Form*>& windows);
    void startAutosave();
    bool holdAutosave();
    void removeAutosave();

    ProgramParts m_program;
    QJsonObject m_start;
    // The open scenario's parts of the windows not made yet, restored as each is made.
    QJsonObject m_pending;
    bool m_startHasRoads = false;
    QString m_fileName;
    bool m_modified = false;
    bool m_restoring = false;
    QStringList m_recent;
    QString m_caption;

    QString m_autosavePath;
    std::unique_ptr<QLockFile> m_autosaveLock;
    QTimer m_autosaveTimer;
    bool m_autosaveQueued = false;
    // Since the last autosave written.
    QElapsedTimer m_autosaved;
    bool m_ended = false;
};
