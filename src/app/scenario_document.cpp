// The open scenario: its file, its modified mark, the recent scenarios and the scenario commands.
#include "app/scenario_document.h"

#include "app/scenario.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "roads/SingleRoad.h"
#include "roads/FacilityRoad.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QTableWidget>
#include <QUuid>

#include <algorithm>

#include <utility>

namespace {

const QString recentKey = QStringLiteral("recentScenarios");
constexpr int recentCount = 8;
// The longest file name kept among the recent scenarios, the longest path the system takes.
constexpr qsizetype longestPath = 4096;

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

const QString autosavePrefix = QStringLiteral("autosave-");
const QString lockSuffix = QStringLiteral(".lock");
constexpr int autosaveMinutes = 1;
// The least time between two autosaves that calculations ask for.
constexpr qint64 autosaveGapMs = 2000;

// The lock of an autosave, stale only when its program no longer runs, however long ago it was taken.
std::unique_ptr<QLockFile> autosaveLock(const QString& autosave) {
    auto lock = std::make_unique<QLockFile>(autosave + lockSuffix);
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

ScenarioDocument::ScenarioDocument(ProgramParts program)
    : m_program(std::move(program)), m_caption(m_program.mainWindow->windowTitle()) {
    scenario::addStart(m_start, m_program.windowsSoFar());
    if (!m_program.folders->settingsFile.isEmpty()) {
        const QSettings settings(m_program.folders->settingsFile, QSettings::IniFormat);
        // Only names a file could have: a settings file may hold anything.
        for (const QString& name : settings.value(recentKey).toStringList())
            if (!name.isEmpty() && name.size() <= longestPath && !name.contains(QChar(0)) &&
                m_recent.size() < recentCount)
                m_recent << name;
    }
    followChanges(m_program.windowsSoFar());
    startAutosave();
}

ScenarioDocument::~ScenarioDocument() {
    endSession();
}

void ScenarioDocument::endSession() {
    m_ended = true;
    m_autosaveTimer.stop();
    removeAutosave();
    m_autosavePath.clear();
    m_autosaveLock.reset();
}

void ScenarioDocument::startAutosave() {
    if (m_program.folders->reportFolder.isEmpty())
        return;
    m_autosaveTimer.setInterval(autosaveMinutes * 60 * 1000);
    connect(&m_autosaveTimer, &QTimer::timeout, this, &ScenarioDocument::autosave);
    m_autosaveTimer.start();
    // After each calculation, once its handler has shown everything it shows; but a few seconds apart at
    // the most, so that a facility entered row after row writes its autosave once a pause, not once a row
    // (each writes the whole forecast).
    const auto queue = [this] {
        if (m_autosaveQueued)
            return;
        m_autosaveQueued = true;
        const qint64 wait =
            m_autosaved.isValid() ? std::max<qint64>(0, autosaveGapMs - m_autosaved.elapsed()) : 0;
        QTimer::singleShot(static_cast<int>(wait), this, [this] {
            m_autosaveQueued = false;
            autosave();
        });
    };
    connect(m_program.single, &SingleRoad::stepLogged, this, queue);
    connect(m_program.facility, &FacilityRoad::stepLogged, this, queue);
}

// The data folder and the program's own autosave name are taken at the first autosave, so that a program
// that changes nothing leaves no trace.
bool ScenarioDocument::holdAutosave() {
    if (m_autosaveLock != nullptr)
        return true;
    const QString folder = m_program.folders->reportFolder;
    if (m_ended || folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    const QString name = autosavePrefix + QUuid::createUuid().toString(QUuid::WithoutBraces) +
                         QLatin1Char('.') + scenario::fileSuffix;
    std::unique_ptr<QLockFile> lock = autosaveLock(QDir(folder).filePath(name));
    if (!lock->tryLock(0))
        return false;
    m_autosavePath = QDir(folder).filePath(name);
    m_autosaveLock = std::move(lock);
    return true;
}

void ScenarioDocument::autosave() {
    if (!m_modified || !holdAutosave())
        return;
    // Only the windows made so far and what the others will show: one never made reads back as the start
    // state it is in.
    scenario::Saved state = scenario::capture(m_program, startState());
    scenario::addPending(state.json, m_pending);
    const scenario::Saved document = scenario::toDocument(std::move(state), startState());
    // A failed autosave leaves the one before it; the operator's own save still reports its failure.
    scenario::write(m_autosavePath, document);
    m_autosaved.start();
}

void ScenarioDocument::removeAutosave() {
    if (!m_autosavePath.isEmpty())
        QFile::remove(m_autosavePath);
}

void ScenarioDocument::offerRecovery() {
    const QString folder = m_program.folders->reportFolder;
    if (folder.isEmpty())
        return;
    // Each autosave and each lock left without its autosave; an autosave whose lock is gone is as stale.
    const QString pattern = autosavePrefix + QStringLiteral("*.") + scenario::fileSuffix;
    QStringList files;
    for (const QFileInfo& found : QDir(folder).entryInfoList({pattern, pattern + lockSuffix}, QDir::Files)) {
        const QString path = found.filePath();
        const QString file = path.endsWith(lockSuffix) ? path.chopped(lockSuffix.size()) : path;
        if (file != m_autosavePath && !files.contains(file))
            files << file;
    }
    // The most recent forecast first.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return QFileInfo(a).lastModified() > QFileInfo(b).lastModified();
    });
    bool recovered = false;
    for (const QString& file : files) {
        // Held by a program that runs: its own, not offered.
        const std::unique_ptr<QLockFile> lock = autosaveLock(file);
        if (!lock->tryLock(0))
            continue;
        if (!recovered && QFileInfo::exists(file) &&
            m_program.dialogs->askYesNo(
                QStringLiteral("Восстановить прогноз, не сохранённый при аварийном завершении?"))) {
            const std::optional<QString> problem = readIn(file);
            if (problem) {
                m_program.dialogs->showError(
                    QStringLiteral("Не удаётся восстановить прогноз: %1.").arg(*problem));
            } else {
                recovered = true;
                // Not saved in any file: kept as changed, and in this program's own autosave at once.
                setFile(QString());
                m_modified = true;
                updateTitle();
                autosave();
            }
        }
        QFile::remove(file);
    }
}

// A window is made in its start state: taken now, it is what "Новый сценарий" brings it back to and what a
// file that leaves the window out reads as. Then it shows what the open scenario holds for it.
void ScenarioDocument::windowsMade(const std::vector<platform::Form*>& windows) {
    scenario::addStart(m_start, windows);
    followChanges(windows);
    for (platform::Form* window : windows) {
        const QJsonValue part = m_pending.take(window->objectName());
        if (part.isUndefined())
            continue;
        const bool restoring = std::exchange(m_restoring, true);
        const std::optional<QString> problem = scenario::restoreMade(m_program, *window, part, m_start);
        m_restoring = restoring;
        if (problem)
            m_program.dialogs->showError(QStringLiteral("Окно «%1» показано без данных сценария: %2.")
                                             .arg(window->windowTitle(), *problem));
    }
}

// The roads' start is put in when first needed, not at start-up: it is the roads made anew, as they are
// until a window of theirs is made.
const QJsonObject& ScenarioDocument::startState() {
    if (!m_startHasRoads) {
        scenario::addStartRoads(m_start);
        m_startHasRoads = true;
    }
    return m_start;
}

// Any change of a control, by the operator or by a handler, marks the scenario modified.
void ScenarioDocument::followChanges(const std::vector<platform::Form*>& windows) {
    const auto mark = [this] { markModified(); };
    for (platform::Form* window : windows) {
        for (auto* edit : window->findChildren<platform::Edit*>())
            connect(edit, &QLineEdit::textChanged, this, mark);
        for (auto* list : window->findChildren<platform::ListBox*>()) {
            connect(list, &QListWidget::itemSelectionChanged, this, mark);
            connect(list->model(), &QAbstractItemModel::rowsInserted, this, mark);
            connect(list->model(), &QAbstractItemModel::rowsRemoved, this, mark);
        }
        for (auto* combo : window->findChildren<platform::ComboBox*>())
            connect(combo, &QComboBox::editTextChanged, this, mark);
        for (auto* check : window->findChildren<platform::CheckBox*>())
            connect(check, &QCheckBox::toggled, this, mark);
        // A table the operator types in; a table the program fills follows its inputs.
        for (auto* table : window->findChildren<QTableWidget*>()) {
            if (table->editTriggers() == QAbstractItemView::NoEditTriggers)
                continue;
            connect(table, &QTableWidget::itemChanged, this, mark);
            connect(table->model(), &QAbstractItemModel::rowsInserted, this, mark);
            connect(table->model(), &QAbstractItemModel::rowsRemoved, this, mark);
        }
    }
}

void ScenarioDocument::markModified() {
    if (m_restoring || m_modified)
        return;
    m_modified = true;
    updateTitle();
}

void ScenarioDocument::updateTitle() {
    QWidget& main = *m_program.mainWindow;
    if (m_fileName.isEmpty()) {
        // A forecast not yet saved shows its modified mark after the program's caption.
        main.setWindowTitle(m_modified ? m_caption + QStringLiteral("[*]") : m_caption);
        main.setWindowModified(m_modified);
        return;
    }
    // The "[*]" placeholder shows the modified mark; a window without a file keeps its plain caption.
    main.setWindowTitle(QFileInfo(m_fileName).fileName() + QStringLiteral("[*] — ") + m_caption);
    main.setWindowModified(m_modified);
}

void ScenarioDocument::setFile(const QString& path) {
    m_fileName = path;
    m_modified = false;
    m_program.mainWindow->setWindowModified(false);
    updateTitle();
    // Saved or opened, the forecast is in its file; new, there is nothing to bring back.
    removeAutosave();
}

bool ScenarioDocument::settleChanges() {
    if (!m_modified)
        return true;
    switch (m_program.dialogs->askSaveChanges(QStringLiteral("Сохранить изменения в сценарии?"))) {
    case platform::SaveChoice::Save:
        return saveScenario();
    case platform::SaveChoice::Discard:
        return true;
    case platform::SaveChoice::Cancel:
        return false;
    }
    return false;
}

void ScenarioDocument::newScenario() {
    if (!settleChanges())
        return;
    m_restoring = true;
    scenario::apply(m_program, startState());
    m_restoring = false;
    m_pending = QJsonObject();
    setFile(QString());
}

void ScenarioDocument::openChosen() {
    if (!settleChanges())
        return;
    const std::optional<QString> path = m_program.dialogs->askOpenFileName(scenario::fileFilter, m_fileName);
    if (path)
        openFile(*path);
}

// The file is checked whole before any window or road changes.
std::optional<QString> ScenarioDocument::readIn(const QString& path) {
    const scenario::Loaded loaded = scenario::load(path);
    scenario::Checked checked{std::nullopt, loaded.problem};
    if (loaded.document) {
        // The windows the file shows are made first, so that it is checked against them; the others are
        // made when first opened and show the file's part then, which is checked now as far as it can be.
        for (const QString& name : scenario::windowsShown(*loaded.document))
            m_program.windowByName(name);
        checked = scenario::check(*loaded.document, m_program, startState());
    }
    if (!checked.state)
        return checked.problem;
    m_restoring = true;
    const std::optional<QString> problem = scenario::apply(m_program, checked);
    m_restoring = false;
    if (!problem)
        m_pending = checked.pending;
    return problem;
}

bool ScenarioDocument::openFile(const QString& path) {
    if (const std::optional<QString> problem = readIn(path)) {
        m_program.dialogs->showError(
            QStringLiteral("Не удаётся открыть сценарий «%1»: %2.").arg(shown(path), *problem));
        return false;
    }
    const QString absolute = QFileInfo(path).absoluteFilePath();
    setFile(absolute);
    remember(absolute);
    return true;
}

void ScenarioDocument::openRecent(const QString& path) {
    if (!QFileInfo::exists(path)) {
        m_program.dialogs->showError(
            QStringLiteral("Сценария «%1» больше нет; он убран из списка недавних сценариев.")
                .arg(shown(path)));
        dropRecent(path);
        return;
    }
    if (settleChanges())
        openFile(path);
}

bool ScenarioDocument::saveScenario() {
    if (m_fileName.isEmpty())
        return saveScenarioAs();
    return saveTo(m_fileName);
}

bool ScenarioDocument::saveScenarioAs() {
    const std::optional<QString> path =
        m_program.dialogs->askSaveDocumentName(scenario::fileFilter, m_fileName, scenario::fileSuffix);
    if (!path)
        return false;
    return saveTo(*path);
}

bool ScenarioDocument::saveTo(const QString& path) {
    // A file names every window, also those never opened, which are made now in their start state.
    m_program.everyWindow();
    const scenario::Saved document =
        scenario::toDocument(scenario::capture(m_program, startState()), startState());
    if (const std::optional<QString> problem = scenario::write(path, document)) {
        m_program.dialogs->showError(
            QStringLiteral("Не удаётся сохранить сценарий «%1»: %2.").arg(shown(path), *problem));
        return false;
    }
    const QString absolute = QFileInfo(path).absoluteFilePath();
    setFile(absolute);
    remember(absolute);
    return true;
}

void ScenarioDocument::remember(const QString& path) {
    m_recent.removeAll(path);
    m_recent.prepend(path);
    m_recent = m_recent.mid(0, recentCount);
    storeRecent();
}

void ScenarioDocument::dropRecent(const QString& path) {
    m_recent.removeAll(path);
    storeRecent();
}

void ScenarioDocument::storeRecent() {
    if (!m_program.folders->settingsFile.isEmpty()) {
        QSettings settings(m_program.folders->settingsFile, QSettings::IniFormat);
        settings.setValue(recentKey, m_recent);
    }
    emit recentFilesChanged();
}
