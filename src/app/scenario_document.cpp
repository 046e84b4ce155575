// The open scenario: its file, its modified mark, the recent scenarios and the scenario commands.
#include "app/scenario_document.h"

#include "app/scenario.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"

#include <QDir>
#include <QFileInfo>
#include <QTableWidget>
#include <QSettings>

#include <utility>

namespace {

const QString recentKey = QStringLiteral("recentScenarios");
constexpr int recentCount = 8;

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

ScenarioDocument::ScenarioDocument(ProgramParts program)
    : m_program(std::move(program)), m_caption(m_program.mainWindow->windowTitle()) {
    scenario::addStart(m_start, m_program.windowsSoFar());
    if (!m_program.folders->settingsFile.isEmpty()) {
        const QSettings settings(m_program.folders->settingsFile, QSettings::IniFormat);
        m_recent = settings.value(recentKey).toStringList().mid(0, recentCount);
    }
    followChanges(m_program.windowsSoFar());
}

// A window is made in its start state: taken now, it is what "Новый сценарий" brings it back to and what a
// file that leaves the window out reads as.
void ScenarioDocument::windowsMade(const std::vector<platform::Form*>& windows) {
    scenario::addStart(m_start, windows);
    followChanges(windows);
}

// The roads' start is put in when first needed, not at start-up: it is the roads made anew, as they are
// until a window of theirs is made.
const QJsonObject& ScenarioDocument::start() {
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
        main.setWindowTitle(m_caption);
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
}

void ScenarioDocument::newScenario() {
    m_restoring = true;
    scenario::apply(m_program, start());
    m_restoring = false;
    setFile(QString());
}

void ScenarioDocument::openChosen() {
    const std::optional<QString> path = m_program.dialogs->askOpenFileName(scenario::fileFilter, m_fileName);
    if (path)
        openFile(*path);
}

bool ScenarioDocument::openFile(const QString& path) {
    const scenario::Loaded loaded = scenario::load(path);
    scenario::Checked checked{std::nullopt, loaded.problem};
    if (loaded.document) {
        // The windows the file speaks of are made first, so that it is checked against them.
        for (const QString& name : scenario::windowsNamed(*loaded.document))
            m_program.windowByName(name);
        checked = scenario::check(*loaded.document, m_program, start());
    }
    std::optional<QString> problem;
    if (checked.state) {
        m_restoring = true;
        problem = scenario::apply(m_program, *checked.state);
        m_restoring = false;
    } else {
        problem = checked.problem;
    }
    if (problem) {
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
        forget(path);
        return;
    }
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
    const QJsonObject document = scenario::toDocument(scenario::capture(m_program, start()), start());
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

void ScenarioDocument::forget(const QString& path) {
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
