// One row of a batch file read as the texts an operator would type and the list items he would pick.
#include "batch/batch_row.h"

#include "calc/catalogue.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace batch {

namespace {

const char* const columnNames[ColumnCount] = {
    "id",
    "facility",
    "substance",
    "amount_t",
    "wind_ms",
    "temperature_c",
    "layer_m",
    "hours",
    "time_of_day",
    "cloud",
    "snow",
    "class",
    "distance_km",
    "provision_pct",
    "place",
    "cp",
    "dt",
    "dh",
    "p",
    "m",
    "r",
    "rho",
    "lat",
    "lon",
    "wind_from_deg",
};

const Column required[] = {Substance, Amount, Wind, Temperature, Layer, Hours};

const char* const resultColumnNames[ResultCount] = {
    "class",
    "qe1_t",
    "qe2_t",
    "qe_t",
    "depth_km",
    "actual_area_km2",
    "possible_area_km2",
    "angle_deg",
    "approach_h",
    "approach_min",
    "duration_h",
    "duration_min",
    "losses_pct",
    "error",
};

// Whether two texts are the same, character for character. Compared here: the texts a row is compared with
// are a few characters long, for which the test costs less than a call to Qt's.
bool same(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// The position of `text` among `items`: exact, as a list or a combo box compares.
template <size_t N> int position(QStringView text, const QString (&items)[N], int first) {
    for (size_t i = 0; i < N; ++i)
        if (same(text, items[i]))
            return first + int(i);
    return -1;
}

// A name as the list is searched for it: the letter case and the blanks around and between words aside.
QString nameKey(const QString& text) {
    return text.simplified().toCaseFolded();
}

// The names of the list, made once and handed out as views: every row copies one (see lastingView).
const std::vector<QString>& substanceNames() {
    static const std::vector<QString> kept = [] {
        std::vector<QString> list;
        for (int i = 1; i <= calc::otherSubstance; ++i)
            list.push_back(QString::fromUtf8(calc::substanceListText(i)));
        return list;
    }();
    static const std::vector<QString> names = [] {
        std::vector<QString> list;
        for (const QString& name : kept)
            list.push_back(lastingView(name));
        return list;
    }();
    return names;
}

// The list's names as they are searched, decoded once: every row looks its substance up.
const std::vector<QString>& substanceKeys() {
    static const std::vector<QString> keys = [] {
        std::vector<QString> list;
        for (int i = 1; i <= calc::otherSubstance; ++i)
            list.push_back(nameKey(substanceText(i)));
        return list;
    }();
    return keys;
}

int editDistance(const QString& a, const QString& b) {
    std::vector<int> row(size_t(b.size()) + 1);
    for (size_t j = 0; j < row.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[size_t(j)];
            row[size_t(j)] = std::min({above + 1, row[size_t(j - 1)] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row.back();
}

// The positions of the list's names by their length, so that a name is compared with those of its length
// alone: the list is long, and the names most used stand near its end.
const std::vector<std::vector<int>>& substancesByLength() {
    static const std::vector<std::vector<int>> byLength = [] {
        std::vector<std::vector<int>> lists;
        const std::vector<QString>& names = substanceNames();
        for (int i = 1; i <= calc::otherSubstance; ++i) {
            const auto length = size_t(names[size_t(i - 1)].size());
            if (lists.size() <= length)
                lists.resize(length + 1);
            lists[length].push_back(i);
        }
        return lists;
    }();
    return byLength;
}

int substancePosition(const QString& text) {
    // Most rows spell the name as the list does, which is neither blank nor a number: looked for first.
    const std::vector<QString>& names = substanceNames();
    const std::vector<std::vector<int>>& byLength = substancesByLength();
    if (size_t(text.size()) < byLength.size())
        for (const int i : byLength[size_t(text.size())])
            if (same(text, names[size_t(i - 1)]))
                return i;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return -1;
    bool number = false;
    const int n = trimmed.toInt(&number);
    if (number)
        return n >= 1 && n <= calc::otherSubstance ? n : unknownItem;
    // A name matches exactly, but for the letter case and the blanks: "хлор" is "Хлор", "Хлорпикр" nothing.
    const QString key = nameKey(text);
    const std::vector<QString>& keys = substanceKeys();
    for (int i = 1; i <= calc::otherSubstance; ++i)
        if (key == keys[size_t(i - 1)])
            return i;
    return unknownItem;
}

} // namespace

QString columnName(Column column) {
    return QString::fromUtf8(columnNames[column]);
}

QString substanceText(int position) {
    if (position >= 1 && position <= calc::otherSubstance)
        return substanceNames()[size_t(position - 1)];
    return QString::fromUtf8(calc::substanceListText(position));
}

void spellSubstance(const Header& header, QStringList& record, const Scenario& row) {
    const int at = header.indexOf(Substance);
    if (at < 0 || at >= record.size() || row.substance < 1)
        return;
    const QString name = substanceText(row.substance);
    // Left alone when spelled so, so that the record is not copied; a number stays as it was typed.
    if (same(record.at(at), name))
        return;
    bool number = false;
    row.substanceText.trimmed().toInt(&number);
    if (!number)
        record[at] = name;
}

QStringList nearestSubstances(const QString& text) {
    const QString key = nameKey(text);
    // Near enough to be a slip of the keyboard or a shortened name.
    const int limit = std::max(2, int(key.size()) / 3);
    std::vector<std::pair<int, int>> near; // distance, position
    const std::vector<QString>& keys = substanceKeys();
    for (int i = 1; i <= calc::otherSubstance; ++i) {
        const QString& name = keys[size_t(i - 1)];
        const int distance = name.startsWith(key) && key.size() >= 3 ? 1 : editDistance(key, name);
        if (distance <= limit)
            near.emplace_back(distance, i);
    }
    std::stable_sort(near.begin(), near.end());
    QStringList names;
    for (size_t i = 0; i < near.size() && i < 3; ++i)
        names << substanceText(near[i].second);
    return names;
}

QStringList resultNames(const Header& header) {
    QStringList names = resultNames();
    if (header.has(Class))
        names.removeAt(ClassResult);
    return names;
}

QStringList resultNames() {
    QStringList names;
    for (const char* name : resultColumnNames)
        names << QString::fromUtf8(name);
    return names;
}

Header::Header(const QStringList& names) : m_names(names), m_size(int(names.size())) {
    m_index.fill(-1);
    for (int i = 0; i < m_size; ++i)
        for (int c = 0; c < ColumnCount; ++c)
            if (names[i] == QString::fromUtf8(columnNames[c])) {
                if (m_index[c] >= 0)
                    throw HeaderError(QStringLiteral("столбец %1 указан дважды").arg(names[i]));
                m_index[c] = i;
            }
    QStringList missing;
    for (Column c : required)
        if (m_index[c] < 0)
            missing << columnName(c);
    if (!missing.isEmpty())
        throw HeaderError(
            missing.size() == 1
                ? QStringLiteral("нет обязательного столбца %1").arg(missing.first())
                : QStringLiteral("нет обязательных столбцов %1").arg(missing.join(QStringLiteral(", "))));
}

QString Header::nameOf(int field) const {
    return field >= 1 && field <= m_size ? m_names[field - 1] : QString();
}

namespace {

// A number field's text as the road reads it. The number reading of the windows takes a control character
// at either end for a blank, as nobody can type one there; in a file it is a fault, so it is shown as
// U+FFFD, which is no number and keeps the message free of control characters.
QString numberText(QString text) {
    // The control characters (category Cc) are exactly U+0000 to U+001F and U+007F to U+009F, which
    // Unicode keeps so: told without the category table.
    const auto control = [](QChar c) {
        return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F);
    };
    if (std::none_of(text.cbegin(), text.cend(), control))
        return text;
    for (QChar& c : text)
        if (control(c))
            c = QChar::ReplacementCharacter;
    return text;
}

} // namespace

void readScenario(const Header& header, const QStringList& record, Scenario& s) {
    static const QString timesOfDay[] = {QStringLiteral("ночь"), QStringLiteral("утро"),
                                         QStringLiteral("день"), QStringLiteral("вечер")};
    static const QString cloudiness[] = {QStringLiteral("ясно"), QStringLiteral("переменная"),
                                         QStringLiteral("сплошная")};
    static const QString classes[] = {QStringLiteral("Инверсия"), QStringLiteral("Изотермия"),
                                      QStringLiteral("Конвекция")};
    static const QString places[] = {QStringLiteral("Открыто"),
                                     QStringLiteral("В простейших укрытиях, зданиях")};
    const auto text = [&](Column c) { return header.field(record, c); };
    const auto number = [&](Column c) { return numberText(header.field(record, c)); };
    s.id = text(Id);
    s.facility = text(Facility);
    s.substanceText = text(Substance);
    s.substance = substancePosition(s.substanceText);
    s.amount = number(Amount);
    s.wind = number(Wind);
    s.temperature = number(Temperature);
    s.layer = number(Layer);
    s.hours = number(Hours);

    // A combo box takes any typed text: an empty one is its empty item, one that is no item gives -1.
    s.timeOfDayText = text(TimeOfDay);
    s.timeOfDay = s.timeOfDayText.isEmpty() ? 0 : position(s.timeOfDayText, timesOfDay, 1);
    s.cloudText = text(Cloud);
    s.cloud = s.cloudText.isEmpty() ? 0 : position(s.cloudText, cloudiness, 1);

    s.snowText = text(Snow);
    s.snow = s.snowText == QStringLiteral("да");
    s.snowKnown = s.snowText.isEmpty() || s.snow || s.snowText == QStringLiteral("нет");

    // Lists offer only their items; an empty text picks none.
    const auto item = [](const QString& text, int found) {
        return text.isEmpty() ? -1 : found < 0 ? unknownItem : found;
    };
    s.classText = text(Class);
    s.stabilityClass = item(s.classText, position(s.classText, classes, 0));
    s.placeText = text(Place);
    s.place = item(s.placeText, position(s.placeText, places, 0));

    const Column properties[7] = {HeatCapacity,   TemperatureDifference, HeatOfEvaporation,
                                  VapourPressure, MolecularWeight,       ToxodoseRatio,
                                  Density};
    for (int i = 0; i < 7; ++i)
        s.other[i] = number(properties[i]);
    s.distance = number(Distance);
    s.provision = number(Provision);
    s.latitude = text(Latitude);
    s.longitude = text(Longitude);
    s.windFrom = text(WindFrom);
}

Scenario readScenario(const Header& header, const QStringList& record) {
    Scenario s;
    readScenario(header, record, s);
    return s;
}

} // namespace batch
