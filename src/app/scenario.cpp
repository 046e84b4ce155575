// Scenario files: the whole visible and kept state of the program as a JSON document.
#include "app/scenario.h"

#include "app/ProgramParts.h"
#include "forecast/scenario_roads.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/PictureCache.h"
#include "roads/FacilityRoad.h"
#include "roads/SingleRoad.h"
#include "text/Errors.h"
#include "text/Files.h"
#include "text/NumberText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTableWidget>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSignalBlocker>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <utility>
#include <vector>

namespace scenario {
namespace {

const QString windowsKey = QStringLiteral("windows");
const QString shownKey = QStringLiteral("shown");
const QString controlsKey = QStringLiteral("controls");
const QString enabledKey = QStringLiteral("enabled");
const QString visibleKey = QStringLiteral("visible");
const QString textKey = QStringLiteral("text");
const QString selectedKey = QStringLiteral("selected");
const QString linesKey = QStringLiteral("lines");
const QString positionKey = QStringLiteral("position");
const QString checkedKey = QStringLiteral("checked");
const QString pictureKey = QStringLiteral("picture");
const QString captionKey = QStringLiteral("caption");
const QString singleKey = QStringLiteral("single");
const QString facilityKey = QStringLiteral("facility");
// A field's text of a number's shape, kept with "." as its separator (from version 2 on).
const QString numberKey = QStringLiteral("number");
// The texts the roads keep of what they showed and read, numbers among them.
const QString resultsKey = QStringLiteral("results");
const QString lastReadingKey = QStringLiteral("lastReading");
constexpr int firstPortableVersion = 2;

// Every string in `value`, however deep, made over by `convert`.
QJsonValue convertTexts(const QJsonValue& value, QString (*convert)(const QString&)) {
    if (value.isString())
        return convert(value.toString());
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue& item : value.toArray())
            array.append(convertTexts(item, convert));
        return array;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            *it = convertTexts(it.value(), convert);
        return object;
    }
    return value;
}

// The same of the facility road's kept state.
void convertRoadTexts(FacilityRoad::State& road, QString (*convert)(const QString&)) {
    FacilityRoad::Results& results = road.results;
    for (Shown* shown : {&results.depth, &results.actualArea, &results.possibleArea, &results.losses})
        *shown = Shown::ofText(convert(shown->text()));
    for (StepReading& reading : road.lastReading)
        if (reading)
            for (QString& text : *reading)
                text = convert(text);
}

// The numbers a road section keeps as texts (its results and what each step read), made over by `convert`.
QJsonValue convertRoadTexts(const QJsonValue& road, QString (*convert)(const QString&)) {
    if (!road.isObject())
        return road;
    QJsonObject object = road.toObject();
    for (const QString& key : {resultsKey, lastReadingKey})
        if (object.contains(key))
            object[key] = convertTexts(object.value(key), convert);
    return object;
}

// A document of a version that keeps numbers with "." as this machine reads it: each field's number as
// its text with this machine's separator, the roads' texts likewise. `problem` tells of a field's number
// that is no text.
QJsonObject localTexts(QJsonObject document, QString& problem) {
    QJsonObject windows = document.value(windowsKey).toObject();
    for (auto window = windows.begin(); window != windows.end(); ++window) {
        QJsonObject entry = window.value().toObject();
        QJsonObject controls = entry.value(controlsKey).toObject();
        for (auto control = controls.begin(); control != controls.end(); ++control) {
            QJsonObject values = control.value().toObject();
            if (!values.contains(numberKey))
                continue;
            const QJsonValue number = values.take(numberKey);
            if (!number.isString() && problem.isEmpty())
                problem = QStringLiteral("«%1.%2», значение «number» должно быть строкой")
                              .arg(window.key(), control.key());
            values[textKey] = text::localNumberText(number.toString());
            *control = values;
        }
        // Only what is an object is taken back: the checks refuse anything else as the file has it.
        if (window.value().isObject() && entry.value(controlsKey).isObject()) {
            entry[controlsKey] = controls;
            *window = entry;
        }
    }
    if (document.value(windowsKey).isObject())
        document[windowsKey] = windows;
    for (const QString& road : {singleKey, facilityKey})
        if (document.contains(road))
            document[road] = convertRoadTexts(document.value(road), text::localNumberText);
    return document;
}

} // namespace

struct RoadStates {
    SingleRoad::State single;
    FacilityRoad::State facility;
};

namespace {

// The roads' kept states of a checked state; the reason when a section cannot be read.
std::optional<QString> readRoads(const QJsonObject& state, RoadStates& roads) {
    if (state.contains(singleKey))
        if (std::optional<QString> problem = readSingleRoad(state.value(singleKey), singleKey, roads.single))
            return problem;
    if (state.contains(facilityKey))
        return readFacilityRoad(state.value(facilityKey), facilityKey, roads.facility);
    return std::nullopt;
}

// The controls a scenario keeps: the program's own, named; Qt's inner widgets (named "qt_...") are not.
std::vector<std::pair<QString, QWidget*>> controlsOf(QWidget* window) {
    std::vector<std::pair<QString, QWidget*>> out;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QListWidget*>(widget) ||
            qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
            qobject_cast<QLabel*>(widget) || qobject_cast<QFrame*>(widget))
            out.emplace_back(name, widget);
    }
    return out;
}

QJsonArray toArray(const QStringList& lines) {
    QJsonArray array;
    for (const QString& line : lines)
        array.append(line);
    return array;
}

QStringList toLines(const QJsonArray& array) {
    QStringList lines;
    for (const QJsonValue& value : array)
        lines << value.toString();
    return lines;
}

// A table's rows, one line each, its cells apart by a tab (a tab typed in a cell is kept as a blank).
QStringList tableRows(const QTableWidget* table) {
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c) {
            const QTableWidgetItem* item = table->item(r, c);
            cells << (item ? item->text().replace(u'\t', u' ') : QString());
        }
        rows << cells.join(u'\t');
    }
    return rows;
}

void setTableRows(QTableWidget* table, const QStringList& rows) {
    table->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < table->rowCount(); ++r) {
        const QStringList cells = rows[r].split(u'\t');
        for (int c = 0; c < table->columnCount(); ++c)
            table->setItem(r, c, new QTableWidgetItem(c < cells.size() ? cells[c] : QString()));
    }
}

bool explicitlyHidden(const QWidget* widget) {
    return widget->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
           widget->testAttribute(Qt::WA_WState_Hidden);
}

QJsonObject captureControl(QWidget* widget, const QJsonObject& start) {
    QJsonObject entry;
    entry[enabledKey] = !widget->testAttribute(Qt::WA_ForceDisabled);
    entry[visibleKey] = !explicitlyHidden(widget);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        entry[textKey] = edit->text();
    } else if (auto* list = dynamic_cast<platform::ListBox*>(widget)) {
        entry[selectedKey] = list->itemIndex();
        // Lists that start empty are filled by the program; the others are fixed lists of the windows.
        const bool filled = start.isEmpty() ? list->count() == 0 : start.contains(linesKey);
        if (filled)
            entry[linesKey] = toArray(list->lines());
    } else if (auto* combo = dynamic_cast<platform::ComboBox*>(widget)) {
        entry[textKey] = combo->text();
        entry[positionKey] = combo->itemIndex();
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        entry[checkedKey] = check->isChecked();
    } else if (auto* image = dynamic_cast<platform::Image*>(widget)) {
        entry[pictureKey] = image->fileName().isEmpty() ? QString() : QFileInfo(image->fileName()).fileName();
    } else if (auto* memo = dynamic_cast<platform::Memo*>(widget)) {
        entry[linesKey] = toArray(memo->lines());
    } else if (auto* table = qobject_cast<QTableWidget*>(widget)) {
        entry[linesKey] = toArray(tableRows(table));
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        entry[captionKey] = label->text();
    }
    return entry;
}

QJsonObject captureWindow(platform::Form* window, const QJsonObject& startControls) {
    QJsonObject controls;
    for (const auto& [name, widget] : controlsOf(window))
        controls[name] = captureControl(widget, startControls.value(name).toObject());
    QJsonObject entry;
    entry[shownKey] = window->isVisible();
    entry[controlsKey] = controls;
    return entry;
}

// The file names a picture may have: the sector pictures.
QStringList pictureNames(const ProgramParts& program) {
    QStringList names;
    for (int angle : {360, 180, 90, 45})
        names << QFileInfo(program.folders->sectorPicture(angle)).fileName();
    return names;
}

// Checks one part of a document against its start and merges it in; the first problem found stops it.
class Checker {
public:
    explicit Checker(const ProgramParts& program) : m_pictures(pictureNames(program)) {}

    QString problem;

    bool object(const QJsonValue& value, const QString& what) {
        if (value.isObject())
            return true;
        problem = QStringLiteral("%1 — не объект JSON").arg(what);
        return false;
    }

    // The values of one control of a made window, against its start `entry`, merged into it.
    bool control(const QString& where, QWidget* widget, const QJsonObject& file, QJsonObject& entry) {
        // A memo's lines are its own text; the other texts fit an edit field.
        if (!values(where, file, entry, dynamic_cast<platform::Memo*>(widget) != nullptr))
            return false;
        if (auto* list = dynamic_cast<platform::ListBox*>(widget)) {
            const int count =
                entry.contains(linesKey) ? entry.value(linesKey).toArray().size() : list->count();
            return position(where, entry, selectedKey, count);
        }
        if (auto* combo = dynamic_cast<platform::ComboBox*>(widget))
            return position(where, entry, positionKey, combo->count());
        if (dynamic_cast<platform::Image*>(widget))
            return knownPicture(where, entry);
        return true;
    }

    // The values of one control of a window not made yet, as far as they can be checked without it: every
    // value of the type that value has in every control, a picture's name, a position in the lines the file
    // itself gives. The rest is checked when the window is made.
    bool unmadeControl(const QString& where, const QJsonObject& file) {
        // Made once: a JSON object built key by key costs more than checking a control's values.
        static const QJsonObject every{
            {enabledKey, true},   {visibleKey, true},      {checkedKey, false},
            {textKey, QString()}, {captionKey, QString()}, {pictureKey, QString()},
            {selectedKey, -1},    {positionKey, -1},       {linesKey, QJsonArray()}};
        QJsonObject entry = every;
        if (!values(where, file, entry, true) || !knownPicture(where, entry))
            return false;
        if (file.contains(linesKey) && file.contains(selectedKey))
            return position(where, entry, selectedKey,
                            static_cast<int>(entry.value(linesKey).toArray().size()));
        return true;
    }

private:
    bool fail(const QString& text) {
        problem = text;
        return false;
    }
    // Each value `file` gives of a key `entry` has, of the type it has there, merged into `entry`; a key
    // `entry` lacks is one of another version, left alone. Lines of any length where `anyLength`.
    bool values(const QString& where, const QJsonObject& file, QJsonObject& entry, bool anyLength) {
        for (auto it = file.begin(); it != file.end(); ++it) {
            if (!entry.contains(it.key()))
                continue;
            // Named only when it fails: most values pass.
            const auto what = [&] { return QStringLiteral("«%1», значение «%2»").arg(where, it.key()); };
            const QJsonValue value = it.value();
            const QJsonValue::Type expected = entry.value(it.key()).type();
            if (expected == QJsonValue::Bool && !value.isBool())
                return fail(QStringLiteral("%1 должно быть true или false").arg(what()));
            if (expected == QJsonValue::String && !value.isString())
                return fail(QStringLiteral("%1 должно быть строкой").arg(what()));
            if (expected == QJsonValue::Array && !stringArray(value))
                return fail(QStringLiteral("%1 должно быть списком строк").arg(what()));
            if (expected == QJsonValue::Double && !integer(value))
                return fail(QStringLiteral("%1 должно быть целым числом").arg(what()));
            if (!(anyLength && value.isArray()) && !shortTexts(value))
                return fail(QStringLiteral("%1: текст длиннее %2 знаков").arg(what()).arg(maxTextLength));
            entry[it.key()] = value;
        }
        return true;
    }
    bool position(const QString& where, const QJsonObject& entry, const QString& key, int count) {
        const int at = entry.value(key).toInt();
        if (at >= -1 && at < count)
            return true;
        return fail(QStringLiteral("«%1»: позиция %2 за пределами списка (в нём строк: %3)")
                        .arg(where)
                        .arg(at)
                        .arg(count));
    }
    bool knownPicture(const QString& where, const QJsonObject& entry) {
        const QString picture = entry.value(pictureKey).toString();
        if (!picture.isEmpty() && !m_pictures.contains(picture))
            return fail(QStringLiteral("«%1»: неизвестный рисунок «%2»").arg(where, picture));
        return true;
    }
    static bool stringArray(const QJsonValue& value) {
        if (!value.isArray())
            return false;
        for (const QJsonValue& item : value.toArray())
            if (!item.isString())
                return false;
        return true;
    }
    static bool shortTexts(const QJsonValue& value) {
        if (value.isString())
            return value.toString().size() <= maxTextLength;
        for (const QJsonValue& item : value.toArray())
            if (item.toString().size() > maxTextLength)
                return false;
        return true;
    }
    static bool integer(const QJsonValue& value) {
        if (!value.isDouble())
            return false;
        const double number = value.toDouble();
        return std::floor(number) == number && number >= -2147483648.0 && number <= 2147483647.0;
    }

    QStringList m_pictures;
};

// The lists of the facility's entries show its road's entries, a name and an amount a line: a file whose
// lists say otherwise would show substances the facility's total does not hold. `controls` are the facility
// window's as opening gives them; a list they leave out is empty, as at the start.
std::optional<QString> entryListsProblem(const QJsonObject& controls, const FacilityRoad::State& road) {
    const struct {
        const char* list;
        QString FacilityRoad::Entry::*text;
    } lists[] = {{"ListBox2", &FacilityRoad::Entry::name}, {"ListBox3", &FacilityRoad::Entry::amount}};
    for (const auto& [list, text] : lists) {
        const QJsonArray array = controls.value(QString::fromUtf8(list)).toObject().value(linesKey).toArray();
        bool same = size_t(array.size()) == road.entries.size();
        for (qsizetype i = 0; same && i < array.size(); ++i)
            same = array[i].toString() == road.entries[size_t(i)].*text;
        if (!same)
            return QStringLiteral(
                       "«Formi.%1» не совпадает с веществами объекта (строк в списке: %2, веществ: %3)")
                .arg(QString::fromUtf8(list))
                .arg(array.size())
                .arg(road.entries.size());
    }
    return std::nullopt;
}

// The bound of a file as its messages name it.
QString largestText() {
    return QStringLiteral("%1 МБ").arg(maxFileSize >> 20);
}

QString parseProblem(const QJsonParseError& error, qsizetype size) {
    switch (error.error) {
    case QJsonParseError::UnterminatedObject:
    case QJsonParseError::UnterminatedArray:
    case QJsonParseError::UnterminatedString:
    case QJsonParseError::TerminationByNumber:
        return QStringLiteral("файл оборван: данные кончаются раньше, чем сценарий");
    default:
        if (error.offset >= size)
            return QStringLiteral("файл оборван: данные кончаются раньше, чем сценарий");
        return QStringLiteral("это не файл сценария: ошибка в записи JSON (позиция %1)").arg(error.offset);
    }
}

// The window's object and its "shown" and "controls" as a file gives them; false with the checker's
// problem when they are no JSON objects or "shown" is no flag.
bool windowShape(Checker& checker, const QString& windowName, const QJsonValue& fileWindow) {
    if (!checker.object(fileWindow, QStringLiteral("окно «%1»").arg(windowName)))
        return false;
    const QJsonValue shown = fileWindow.toObject().value(shownKey);
    if (!shown.isUndefined() && !shown.isBool()) {
        checker.problem =
            QStringLiteral("окно «%1», значение «shown» должно быть true или false").arg(windowName);
        return false;
    }
    const QJsonValue fileControls = fileWindow.toObject().value(controlsKey);
    return fileControls.isUndefined() ||
           checker.object(fileControls, QStringLiteral("элементы окна «%1»").arg(windowName));
}

// One made window's part of a file checked against its start `entry` and merged into it.
bool checkWindow(Checker& checker, platform::Form* window, const QJsonValue& fileWindow, QJsonObject& entry) {
    const QString windowName = window->objectName();
    if (!windowShape(checker, windowName, fileWindow))
        return false;
    const QJsonValue shown = fileWindow.toObject().value(shownKey);
    if (shown.isBool())
        entry[shownKey] = shown;
    const QJsonObject fileControls = fileWindow.toObject().value(controlsKey).toObject();
    QJsonObject controls = entry.value(controlsKey).toObject();
    for (const auto& [name, widget] : controlsOf(window)) {
        const QJsonValue fileControl = fileControls.value(name);
        if (fileControl.isUndefined())
            continue;
        const QString where = windowName + u'.' + name;
        if (!checker.object(fileControl, QStringLiteral("«%1»").arg(where)))
            return false;
        QJsonObject values = controls.value(name).toObject();
        if (!checker.control(where, widget, fileControl.toObject(), values))
            return false;
        controls[name] = values;
    }
    entry[controlsKey] = controls;
    return true;
}

// The part of a window not made yet, checked as far as it can be without the window.
bool checkUnmadeWindow(Checker& checker, const QString& windowName, const QJsonValue& fileWindow) {
    if (!windowShape(checker, windowName, fileWindow))
        return false;
    const QJsonObject fileControls = fileWindow.toObject().value(controlsKey).toObject();
    for (auto control = fileControls.begin(); control != fileControls.end(); ++control) {
        const QString where = windowName + u'.' + control.key();
        if (!checker.object(control.value(), QStringLiteral("«%1»").arg(where)) ||
            !checker.unmadeControl(where, control.value().toObject()))
            return false;
    }
    return true;
}

// The windows and roads of a document whose texts read as this machine reads them, merged into `start`;
// the parts of the windows not made yet are kept apart, for each to be restored when it is made.
Checked checkState(const QJsonObject& document, const ProgramParts& program, const QJsonObject& start) {
    Checker checker(program);
    QJsonObject state = start;
    QJsonObject windows = state.value(windowsKey).toObject();
    const QJsonValue fileWindows = document.value(windowsKey);
    if (!fileWindows.isUndefined() && !checker.object(fileWindows, QStringLiteral("«windows»")))
        return {std::nullopt, checker.problem};
    const std::vector<platform::Form*> made = program.windowsSoFar();
    for (platform::Form* window : made) {
        const QString windowName = window->objectName();
        const QJsonValue fileWindow = fileWindows.toObject().value(windowName);
        if (fileWindow.isUndefined())
            continue;
        QJsonObject entry = windows.value(windowName).toObject();
        if (!checkWindow(checker, window, fileWindow, entry))
            return {std::nullopt, checker.problem};
        windows[windowName] = entry;
    }
    state[windowsKey] = windows;
    QJsonObject pending;
    for (const QString& windowName : program.windowNames) {
        const QJsonValue fileWindow = fileWindows.toObject().value(windowName);
        const auto isMade = [&](const platform::Form* w) { return w->objectName() == windowName; };
        if (fileWindow.isUndefined() || std::any_of(made.begin(), made.end(), isMade))
            continue;
        if (!checkUnmadeWindow(checker, windowName, fileWindow))
            return {std::nullopt, checker.problem};
        pending[windowName] = fileWindow;
    }

    // A road section the file leaves out (a file of an earlier program) reads as the road made anew, as
    // the start state has it; a section it has is read over a road made anew.
    auto roads = std::make_shared<RoadStates>();
    for (const QString& road : {singleKey, facilityKey})
        if (document.contains(road))
            state[road] = document.value(road);
    if (std::optional<QString> problem = readRoads(state, *roads))
        return {std::nullopt, *problem};
    // A file of an earlier program keeps no road: its lists show what the road made anew does not hold, and
    // so does the file it is saved as. Lists beside a road of no entries are therefore left as they are,
    // until the road's first entry starts them afresh.
    const QString facilityWindow = QStringLiteral("Formi");
    const QJsonValue facilityPart =
        windows.contains(facilityWindow) ? windows.value(facilityWindow) : pending.value(facilityWindow);
    if (document.contains(facilityKey) && !roads->facility.entries.empty() && !facilityPart.isUndefined())
        if (std::optional<QString> problem =
                entryListsProblem(facilityPart.toObject().value(controlsKey).toObject(), roads->facility))
            return {std::nullopt, *problem};
    return {state, QString(), pending, std::move(roads)};
}

} // namespace

Saved capture(const ProgramParts& program, const QJsonObject& start) {
    const QJsonObject startWindows = start.value(windowsKey).toObject();
    QJsonObject windows;
    for (platform::Form* window : program.windowsSoFar())
        windows[window->objectName()] = captureWindow(
            window, startWindows.value(window->objectName()).toObject().value(controlsKey).toObject());
    QJsonObject state;
    state[windowsKey] = windows;
    state[singleKey] = singleRoadToJson((*program.single).state());
    return {state, (*program.facility).state()};
}

QJsonObject startOf(platform::Form& window) {
    return captureWindow(&window, QJsonObject());
}

void addStart(QJsonObject& start, const std::vector<platform::Form*>& windows) {
    QJsonObject startWindows = start.value(windowsKey).toObject();
    for (platform::Form* window : windows)
        startWindows[window->objectName()] = startOf(*window);
    start[windowsKey] = startWindows;
}

void addStartRoads(QJsonObject& start) {
    start[singleKey] = singleRoadToJson(SingleRoad().state());
    start[facilityKey] = facilityRoadToJson(FacilityRoad().state());
}

QStringList windowsShown(const QJsonObject& document) {
    QStringList names;
    const QJsonObject windows = document.value(windowsKey).toObject();
    for (auto window = windows.begin(); window != windows.end(); ++window)
        if (window.value().toObject().value(shownKey).toBool())
            names << window.key();
    return names;
}

Saved toDocument(Saved state, const QJsonObject& start) {
    const QJsonObject startWindows = start.value(windowsKey).toObject();
    QJsonObject windows = state.json.value(windowsKey).toObject();
    for (auto window = windows.begin(); window != windows.end(); ++window) {
        const QJsonObject startControls =
            startWindows.value(window.key()).toObject().value(controlsKey).toObject();
        QJsonObject entry = window.value().toObject();
        QJsonObject controls = entry.value(controlsKey).toObject();
        for (auto control = controls.begin(); control != controls.end(); ++control) {
            QJsonObject values = control.value().toObject();
            const QJsonObject startValues = startControls.value(control.key()).toObject();
            if (values.value(captionKey) == startValues.value(captionKey))
                values.remove(captionKey);
            // A number typed with either separator reads the same on a machine of the other.
            if (values.value(textKey).isString() && text::hasNumberShape(values.value(textKey).toString()))
                values[numberKey] = text::portableNumberText(values.take(textKey).toString());
            *control = values;
        }
        entry[controlsKey] = controls;
        *window = entry;
    }
    QJsonObject document;
    document[QStringLiteral("format")] = formatName;
    document[QStringLiteral("version")] = formatVersion;
    document[windowsKey] = windows;
    document[singleKey] = convertRoadTexts(state.json.value(singleKey), text::portableNumberText);
    convertRoadTexts(state.facility, text::portableNumberText);
    return {document, std::move(state.facility)};
}

Checked check(const QJsonObject& document, const ProgramParts& program, const QJsonObject& start) {
    if (document.value(QStringLiteral("format")).toString() != formatName)
        return {std::nullopt,
                QStringLiteral("это не файл сценария (нет отметки формата «%1»)").arg(formatName)};
    const QJsonValue versionValue = document.value(QStringLiteral("version"));
    const double version = versionValue.toDouble(-1);
    if (!versionValue.isDouble() || std::floor(version) != version || version < 1)
        return {std::nullopt, QStringLiteral("неверный номер версии формата")};
    if (version > formatVersion)
        return {std::nullopt, QStringLiteral("файл создан более новой версией программы (версия формата %1, "
                                             "эта программа читает версии до %2)")
                                  .arg(version)
                                  .arg(formatVersion)};
    if (version < firstPortableVersion)
        return checkState(document, program, start);
    QString problem;
    const QJsonObject local = localTexts(document, problem);
    if (!problem.isEmpty())
        return {std::nullopt, problem};
    return checkState(local, program, start);
}

Loaded load(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir())
        return {std::nullopt, QStringLiteral("это папка, а не файл")};
    if (!info.exists())
        return {std::nullopt, QStringLiteral("файла нет")};
    if (!info.isFile())
        return {std::nullopt, QStringLiteral("это не обычный файл")};
    if (info.size() > maxFileSize)
        return {std::nullopt, QStringLiteral("файл слишком велик (%1 байт, сценарий занимает не больше %2)")
                                  .arg(info.size())
                                  .arg(largestText())};
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("файл не читается: %1").arg(text::systemErrorReason(errno))};
    // Read one byte past the limit, so that a file that grew since it was measured is refused as well.
    errno = 0;
    const QByteArray bytes = file.read(maxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, QStringLiteral("ошибка чтения файла: %1").arg(text::systemErrorReason(errno))};
    if (bytes.size() > maxFileSize)
        return {std::nullopt,
                QStringLiteral("файл слишком велик (сценарий занимает не больше %1)").arg(largestText())};
    if (bytes.trimmed().isEmpty())
        return {std::nullopt, QStringLiteral("файл пуст")};
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return {std::nullopt, parseProblem(error, bytes.size())};
    if (!json.isObject())
        return {std::nullopt, QStringLiteral("это не файл сценария (в нём нет объекта JSON)")};
    return {json.object(), QString()};
}

namespace {

// The sector pictures `window` is to show by its `controls`, each path checked: a picture that cannot be
// loaded is the problem, before anything has changed.
std::optional<QString> picturesToShow(const ProgramParts& program, platform::Form* window,
                                      const QJsonObject& controls,
                                      std::vector<std::pair<platform::Image*, QString>>& pictures) {
    for (const auto& [name, widget] : controlsOf(window)) {
        auto* image = dynamic_cast<platform::Image*>(widget);
        if (image == nullptr)
            continue;
        const QString picture = controls.value(name).toObject().value(pictureKey).toString();
        const QString path =
            picture.isEmpty() ? QString() : QDir(program.folders->sectorFolder).filePath(picture);
        if (!path.isEmpty()) {
            try {
                program.pictures->picture(path);
            } catch (const text::FileError&) {
                return QStringLiteral("не удаётся открыть рисунок «%1»").arg(path);
            }
        }
        pictures.emplace_back(image, path);
    }
    return std::nullopt;
}

// Shows the pictures picturesToShow checked, which are decoded by then.
void showPictures(const ProgramParts& program,
                  const std::vector<std::pair<platform::Image*, QString>>& pictures) {
    for (const auto& [image, path] : pictures) {
        if (path.isEmpty())
            image->clearPicture();
        else
            image->showPicture(program.pictures->picture(path), path);
    }
}

// One control as `values` describe it, without a signal.
void restoreControl(QWidget* widget, const QJsonObject& values) {
    const QSignalBlocker blocker(widget);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(values.value(textKey).toString());
    } else if (auto* list = dynamic_cast<platform::ListBox*>(widget)) {
        if (values.contains(linesKey)) {
            list->clear();
            list->addItems(toLines(values.value(linesKey).toArray()));
        }
        const int selected = values.value(selectedKey).toInt();
        list->clearSelection();
        if (selected >= 0)
            list->setCurrentRow(selected, QItemSelectionModel::ClearAndSelect);
        else
            list->setCurrentRow(-1);
    } else if (auto* combo = dynamic_cast<platform::ComboBox*>(widget)) {
        combo->restore(values.value(textKey).toString(), values.value(positionKey).toInt());
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        check->setChecked(values.value(checkedKey).toBool());
    } else if (auto* memo = dynamic_cast<platform::Memo*>(widget)) {
        memo->setPlainText(toLines(values.value(linesKey).toArray()).join(u'\n'));
    } else if (auto* table = qobject_cast<QTableWidget*>(widget)) {
        setTableRows(table, toLines(values.value(linesKey).toArray()));
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        // Shown as it is: markup from a file could lay out without end or read other files.
        label->setTextFormat(Qt::PlainText);
        label->setText(values.value(captionKey).toString());
    }
    widget->setEnabled(values.value(enabledKey).toBool(true));
    widget->setVisible(values.value(visibleKey).toBool(true));
}

std::optional<QString> applyWithRoads(const ProgramParts& program, const QJsonObject& state,
                                      const RoadStates& roads) {
    const QJsonObject windows = state.value(windowsKey).toObject();
    // Pictures first: one that cannot be loaded stops the opening before anything has changed.
    const std::vector<platform::Form*> made = program.windowsSoFar();
    std::vector<std::pair<platform::Image*, QString>> pictures;
    for (platform::Form* window : made) {
        const QJsonObject controls =
            windows.value(window->objectName()).toObject().value(controlsKey).toObject();
        if (std::optional<QString> problem = picturesToShow(program, window, controls, pictures))
            return problem;
    }
    showPictures(program, pictures);

    for (platform::Form* window : made) {
        const QJsonObject entry = windows.value(window->objectName()).toObject();
        const QJsonObject controls = entry.value(controlsKey).toObject();
        for (const auto& [name, widget] : controlsOf(window))
            restoreControl(widget, controls.value(name).toObject());
        // The main window stays as it is: it is the program itself.
        if (window->objectName() != QLatin1String("Form0")) {
            if (entry.value(shownKey).toBool())
                window->show();
            else
                window->hide();
        }
    }
    // After the controls and without a signal: the windows already show what the roads held.
    (*program.single).restore(roads.single);
    (*program.facility).restore(roads.facility);
    for (platform::Form* window : made)
        window->controlsRestored();
    return std::nullopt;
}

} // namespace

std::optional<QString> apply(const ProgramParts& program, const QJsonObject& state) {
    RoadStates roads;
    if (std::optional<QString> problem = readRoads(state, roads))
        return problem;
    return applyWithRoads(program, state, roads);
}

std::optional<QString> apply(const ProgramParts& program, const Checked& checked) {
    return applyWithRoads(program, *checked.state, *checked.roads);
}

std::optional<QString> restoreMade(const ProgramParts& program, platform::Form& window,
                                   const QJsonValue& part, const QJsonObject& start) {
    Checker checker(program);
    QJsonObject entry = start.value(windowsKey).toObject().value(window.objectName()).toObject();
    if (!checkWindow(checker, &window, part, entry))
        return checker.problem;
    const QJsonObject controls = entry.value(controlsKey).toObject();
    std::vector<std::pair<platform::Image*, QString>> pictures;
    if (std::optional<QString> problem = picturesToShow(program, &window, controls, pictures))
        return problem;
    showPictures(program, pictures);
    for (const auto& [name, widget] : controlsOf(&window))
        restoreControl(widget, controls.value(name).toObject());
    window.controlsRestored();
    return std::nullopt;
}

void addPending(QJsonObject& state, const QJsonObject& pending) {
    QJsonObject windows = state.value(windowsKey).toObject();
    for (auto window = pending.begin(); window != pending.end(); ++window)
        windows[window.key()] = window.value();
    state[windowsKey] = windows;
}

std::optional<QString> write(const QString& path, const Saved& document) {
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("на месте файла стоит папка");
    if (!info.absoluteDir().exists())
        return QStringLiteral("папки «%1» нет").arg(QDir::toNativeSeparators(info.absolutePath()));
    // A scenario is refused only when even its compact form would be a file this program refuses to open.
    // A small one is written indented, for a person to read; a large one compact, which is a third of the
    // size and quicker to write and to read.
    const QByteArray facility = facilityRoadCompactJson(document.facility);
    QByteArray bytes = QJsonDocument(document.json).toJson(QJsonDocument::Compact);
    if (bytes.size() + facility.size() <= maxIndentedCompactSize) {
        QJsonObject whole = document.json;
        whole[facilityKey] = facilityRoadToJson(document.facility);
        bytes = QJsonDocument(whole).toJson(QJsonDocument::Indented);
    } else {
        // The facility's key sorts first among the document's keys, where the compact writer puts it too.
        bytes.insert(1, "\"" + facilityKey.toLatin1() + "\":" + facility + ',');
    }
    if (bytes.size() > maxFileSize)
        return QStringLiteral("сценарий слишком велик (%1 байт, сценарий занимает не больше %2)")
            .arg(bytes.size())
            .arg(largestText());
    try {
        text::writeFileAtomically(path, bytes);
    } catch (const text::FileError& error) {
        return error.reason().isEmpty() ? error.text() : error.reason();
    }
    return std::nullopt;
}

} // namespace scenario
