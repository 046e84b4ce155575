// The roads' kept state in a scenario file: each road's State as a JSON object with keys named by meaning.
#include "forecast/scenario_roads.h"

#include "calc/catalogue.h"
#include "calc/single_road.h"
#include "roads/Refusals.h"

#include <QJsonArray>
#include <QStringList>

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace scenario {
namespace {

template <class E> struct Named {
    E value;
    const char* name;
};

constexpr Named<calc::StabilityClass> classNames[] = {{calc::StabilityClass::Inversion, "inversion"},
                                                      {calc::StabilityClass::Isothermy, "isothermy"},
                                                      {calc::StabilityClass::Convection, "convection"}};
constexpr Named<calc::TimeOfDay> timeOfDayNames[] = {{calc::TimeOfDay::Night, "night"},
                                                     {calc::TimeOfDay::Morning, "morning"},
                                                     {calc::TimeOfDay::Day, "day"},
                                                     {calc::TimeOfDay::Evening, "evening"}};
constexpr Named<calc::Cloudiness> cloudinessNames[] = {{calc::Cloudiness::Clear, "clear"},
                                                       {calc::Cloudiness::Variable, "variable"},
                                                       {calc::Cloudiness::Overcast, "overcast"}};
constexpr Named<calc::DepthRefusal> depthRefusalNames[] = {
    {calc::DepthRefusal::None, "none"},
    {calc::DepthRefusal::NegativeQuantity, "negativeQuantity"},
    {calc::DepthRefusal::BeyondTable, "beyondTable"}};
constexpr Named<calc::FaultKind> faultNames[] = {{calc::FaultKind::DivisionByZero, "divisionByZero"},
                                                 {calc::FaultKind::InvalidOperation, "invalidOperation"},
                                                 {calc::FaultKind::Overflow, "overflow"}};
constexpr Named<calc::PeoplePlacement> placementNames[] = {{calc::PeoplePlacement::Open, "open"},
                                                           {calc::PeoplePlacement::Sheltered, "sheltered"}};
constexpr Named<calc::ApproachOutcome::Shown> approachShownNames[] = {
    {calc::ApproachOutcome::NotReached, "notReached"},
    {calc::ApproachOutcome::NoTime, "noTime"},
    {calc::ApproachOutcome::BelowOneMinute, "belowOneMinute"},
    {calc::ApproachOutcome::Time, "time"}};
constexpr Named<calc::FacilityDepthOutcome::Shown> facilityDepthShownNames[] = {
    {calc::FacilityDepthOutcome::Kept, "kept"},
    {calc::FacilityDepthOutcome::Empty, "empty"},
    {calc::FacilityDepthOutcome::Depth, "depth"}};
constexpr Named<calc::Message> messageNames[] = {
    {calc::Message::BadInput, "badInput"},
    {calc::Message::NoSubstance, "noSubstance"},
    {calc::Message::NoStabilityClass, "noStabilityClass"},
    {calc::Message::NoClassDecided, "noClassDecided"},
    {calc::Message::WrongTimeOfDay, "wrongTimeOfDay"},
    {calc::Message::WrongCloudiness, "wrongCloudiness"},
    {calc::Message::NegativeQuantity, "negativeQuantity"},
    {calc::Message::NegativeWind, "negativeWind"},
    {calc::Message::NegativeLayer, "negativeLayer"},
    {calc::Message::NegativeTimeSinceAccident, "negativeTimeSinceAccident"},
    {calc::Message::NegativeTime, "negativeTime"},
    {calc::Message::NegativeTimeSinceRelease, "negativeTimeSinceRelease"},
    {calc::Message::NegativeDepth, "negativeDepth"},
    {calc::Message::NegativeDistance, "negativeDistance"},
    {calc::Message::ProvisionAboveHundred, "provisionAboveHundred"},
    {calc::Message::NegativeProvision, "negativeProvision"},
    {calc::Message::NoPlacement, "noPlacement"},
    {calc::Message::DepthOfNegativeQuantity, "depthOfNegativeQuantity"},
    {calc::Message::DepthBeyondTable, "depthBeyondTable"},
    {calc::Message::NoHeatCapacity, "noHeatCapacity"},
    {calc::Message::NoTemperatureDifference, "noTemperatureDifference"},
    {calc::Message::NoHeatOfEvaporation, "noHeatOfEvaporation"},
    {calc::Message::NoVapourPressure, "noVapourPressure"},
    {calc::Message::NoMolecularWeight, "noMolecularWeight"},
    {calc::Message::NoToxodoseRatio, "noToxodoseRatio"},
    {calc::Message::NoDensity, "noDensity"}};

// The steps of each road in the order of its Step enum, by the names their last readings are kept under.
constexpr const char* singleSteps[] = {"equivalent", "depth",    "actualArea", "possibleArea",
                                       "approach",   "duration", "areaWindow", "losses"};
static_assert(std::size(singleSteps) == SingleRoad::stepCount);
constexpr const char* facilitySteps[] = {"depth", "actualArea", "possibleArea", "losses"};
static_assert(std::size(facilitySteps) == FacilityRoad::stepCount);

template <std::size_t N> using Readings = std::array<StepReading, N>;

constexpr int k7Count = std::tuple_size<calc::K7Nodes>::value;
// The floats JSON has no number for are written as texts: negative zero and what a step's arithmetic may
// leave not finite, so that a state the program holds is saved and opened again as it was.
const QString negativeZero = QStringLiteral("-0");
const QString notANumber = QStringLiteral("NaN");
const QString infinity = QStringLiteral("Infinity");
const QString negativeInfinity = QStringLiteral("-Infinity");

std::optional<QString> specialFloatText(float value) {
    if (std::isnan(value))
        return notANumber;
    if (std::isinf(value))
        return value > 0 ? infinity : negativeInfinity;
    if (value == 0 && std::signbit(value))
        return negativeZero;
    return std::nullopt;
}

std::optional<float> specialFloatOf(const QString& text) {
    if (text == negativeZero)
        return -0.0f;
    if (text == notANumber)
        return std::numeric_limits<float>::quiet_NaN();
    if (text == infinity)
        return std::numeric_limits<float>::infinity();
    if (text == negativeInfinity)
        return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}
// Doubles from here on round to no float: half a unit in the last place above the largest float, where a
// tie rounds to infinity.
constexpr double floatLimit = static_cast<double>(FLT_MAX) + 0x1p103;

QString key(const char* name) {
    return QString::fromLatin1(name);
}

template <class E, std::size_t N> const char* nameOf(E value, const Named<E> (&names)[N]) {
    for (const Named<E>& named : names)
        if (named.value == value)
            return named.name;
    return "";
}

template <class E, std::size_t N> QString nameList(const Named<E> (&names)[N]) {
    QStringList list;
    for (const Named<E>& named : names)
        list << key(named.name);
    return list.join(QStringLiteral(", "));
}

QJsonValue floatValue(float value) {
    if (const std::optional<QString> special = specialFloatText(value))
        return *special;
    // Qt writes a double as the shortest decimal that reads back to it, so the double nearest the float's
    // shortest decimal is written as that decimal. Where that double would not round back to the float,
    // the float's exact value is written.
    char buffer[32];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double nearest = 0;
    std::from_chars(buffer, written.ptr, nearest);
    return static_cast<float>(nearest) == value ? nearest : static_cast<double>(value);
}

// "0x1.4p+3" or "-0x1.4p+3", ASCII.
QByteArray extendedBytes(long double value) {
    char buffer[64] = {'-', '0', 'x'};
    char* const digits = buffer + 3;
    const std::to_chars_result written =
        std::to_chars(digits, buffer + sizeof buffer, std::fabs(value), std::chars_format::hex);
    const char* const first = std::signbit(value) ? buffer : buffer + 1;
    return QByteArray(first, static_cast<qsizetype>(written.ptr - first));
}

QString extendedText(long double value) {
    return QString::fromLatin1(extendedBytes(value));
}

// "0x1.4p+3" or "-0x1.4p+3", finite; none otherwise. from_chars, unlike strtold, ignores the locale.
std::optional<long double> extendedOf(const QString& text) {
    // The text's characters as bytes, on the stack for a text of a usual length; anything not ASCII is
    // no hex float, and from_chars refuses it as such.
    char buffer[64];
    std::string longer;
    char* bytes = buffer;
    if (text.size() > qsizetype(sizeof buffer)) {
        longer.resize(static_cast<std::size_t>(text.size()));
        bytes = longer.data();
    }
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = text[i].unicode() < 0x80 ? static_cast<char>(text[i].unicode()) : '?';
    const char* last = bytes + text.size();
    const bool negative = text.startsWith(u'-');
    const char* first = bytes + (negative ? 1 : 0);
    if (last - first < 2 || first[0] != '0' || first[1] != 'x')
        return std::nullopt;
    first += 2;
    long double value = 0;
    const std::from_chars_result read = std::from_chars(first, last, value, std::chars_format::hex);
    if (read.ec != std::errc() || read.ptr != last || first == last || *first == '-' || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

const QStringList& substanceNames() {
    static const QStringList names = [] {
        QStringList out;
        for (int position = 1; position <= 35; ++position)
            out << calcText(*calc::reportSubstanceName(position));
        return out;
    }();
    return names;
}

// --- The same field lists write and read a state: `visit` names every kept value of a struct.

class Writer {
public:
    QJsonObject object;

    // Keys as Latin-1 views: no string is made for a key, and the object keeps it as it is.
    void put(const char* name, const QJsonValue& value) { object.insert(QLatin1StringView(name), value); }

    void number(const char* name, float& value) { put(name, floatValue(value)); }
    void integer(const char* name, int& value, int, int) { put(name, value); }
    void flag(const char* name, bool& value) { put(name, value); }
    void text(const char* name, QString& value) { put(name, value); }
    void text(const char* name, Shown& value) { put(name, value.text()); }
    void substance(const char* name, QString& value) { text(name, value); }
    void extended(const char* name, long double& value) { put(name, extendedText(value)); }
    void numbers(const char* name, calc::K7Nodes& values) {
        QJsonArray array;
        for (float value : values)
            array.append(floatValue(value));
        put(name, array);
    }
    template <class E, std::size_t N> void choice(const char* name, E& value, const Named<E> (&names)[N]) {
        put(name, key(nameOf(value, names)));
    }
    template <class E, std::size_t N>
    void choice(const char* name, std::optional<E>& value, const Named<E> (&names)[N]) {
        put(name, value ? QJsonValue(key(nameOf(*value, names))) : QJsonValue(QJsonValue::Null));
    }
    void refusals(const char* name, calc::Refusals& values) {
        QJsonArray array;
        for (calc::Message message : values)
            array.append(key(nameOf(message, messageNames)));
        put(name, array);
    }
    template <class T> void nested(const char* name, T& value) {
        Writer inner;
        visit(inner, value);
        put(name, inner.object);
    }
    template <class T> void nested(const char* name, std::optional<T>& value) {
        if (value)
            nested(name, *value);
        else
            put(name, QJsonValue(QJsonValue::Null));
    }
    template <std::size_t N>
    void readings(const char* name, Readings<N>& values, const char* const (&steps)[N]) {
        QJsonObject object;
        for (std::size_t i = 0; i < N; ++i)
            object.insert(QLatin1StringView(steps[i]),
                          values[i] ? QJsonValue(QJsonArray::fromStringList(*values[i]))
                                    : QJsonValue(QJsonValue::Null));
        put(name, object);
    }
    template <class T> void list(const char* name, std::vector<T>& values) {
        QJsonArray array;
        for (T& value : values) {
            Writer inner;
            visit(inner, value);
            array.append(inner.object);
        }
        put(name, array);
    }
};

// The same as Writer, written straight as compact JSON text, member by member in the order `visit` names
// them: a facility of thousands of entries is many times quicker so than built as JSON objects first.
class TextWriter {
public:
    QByteArray out;

    void number(const char* name, float& value) {
        key(name);
        put(value);
    }
    void integer(const char* name, int& value, int, int) {
        key(name);
        char buffer[16];
        out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer);
    }
    void flag(const char* name, bool& value) {
        key(name);
        out += value ? "true" : "false";
    }
    void text(const char* name, QString& value) {
        key(name);
        put(value);
    }
    void text(const char* name, Shown& value) {
        key(name);
        put(value.text());
    }
    void substance(const char* name, QString& value) { text(name, value); }
    void extended(const char* name, long double& value) {
        key(name);
        out += '"';
        out += extendedBytes(value);
        out += '"';
    }
    void numbers(const char* name, calc::K7Nodes& values) {
        key(name);
        out += '[';
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0)
                out += ',';
            put(values[i]);
        }
        out += ']';
    }
    template <class E, std::size_t N> void choice(const char* name, E& value, const Named<E> (&names)[N]) {
        key(name);
        putName(nameOf(value, names));
    }
    template <class E, std::size_t N>
    void choice(const char* name, std::optional<E>& value, const Named<E> (&names)[N]) {
        key(name);
        if (value)
            putName(nameOf(*value, names));
        else
            out += "null";
    }
    void refusals(const char* name, calc::Refusals& values) {
        key(name);
        out += '[';
        bool first = true;
        for (calc::Message message : values) {
            if (!first)
                out += ',';
            first = false;
            putName(nameOf(message, messageNames));
        }
        out += ']';
    }
    template <class T> void nested(const char* name, T& value) {
        key(name);
        object(value);
    }
    template <class T> void nested(const char* name, std::optional<T>& value) {
        if (value)
            return nested(name, *value);
        key(name);
        out += "null";
    }
    template <std::size_t N>
    void readings(const char* name, Readings<N>& values, const char* const (&steps)[N]) {
        key(name);
        out += '{';
        for (std::size_t i = 0; i < N; ++i) {
            if (i > 0)
                out += ',';
            putName(steps[i]);
            out += ':';
            if (!values[i]) {
                out += "null";
                continue;
            }
            out += '[';
            for (qsizetype k = 0; k < values[i]->size(); ++k) {
                if (k > 0)
                    out += ',';
                put(values[i]->at(k));
            }
            out += ']';
        }
        out += '}';
    }
    template <class T> void list(const char* name, std::vector<T>& values) {
        key(name);
        out += '[';
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0)
                out += ',';
            object(values[i]);
        }
        out += ']';
    }

    template <class T> void object(T& value) {
        out += '{';
        m_first = true;
        visit(*this, value);
        out += '}';
        m_first = false;
    }

private:
    void key(const char* name) {
        if (!m_first)
            out += ',';
        m_first = false;
        putName(name);
        out += ':';
    }
    void putName(const char* name) {
        out += '"';
        out += name;
        out += '"';
    }
    // As floatValue makes it and the JSON writer writes that: the float's shortest decimal where the double
    // it reads as rounds back to the float, else the float's exact value; not finite or negative zero, its
    // text.
    void put(float value) {
        if (const std::optional<QString> special = specialFloatText(value)) {
            out += '"';
            out += special->toLatin1();
            out += '"';
            return;
        }
        char buffer[32];
        const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
        double nearest = 0;
        std::from_chars(buffer, written.ptr, nearest);
        if (static_cast<float>(nearest) == value) {
            out.append(buffer, written.ptr - buffer);
            return;
        }
        out.append(buffer,
                   std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value)).ptr - buffer);
    }
    void put(const QString& text) {
        out += '"';
        for (const char c : text.toUtf8()) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[(c >> 4) & 0xF];
                out += hex[c & 0xF];
            } else {
                out += c;
            }
        }
        out += '"';
    }

    bool m_first = true;
};

// Where a reader is in a section ("facility.log.entries[3].term"), made a text only for a message: a
// section of thousands of entries is read without one.
struct Place {
    const Place* parent = nullptr;
    const QString* section = nullptr; // for the section itself
    const char* name = nullptr;
    qsizetype index = -1; // in a list

    QString text() const {
        if (parent == nullptr)
            return *section;
        return parent->text() + u'.' + nameText(name, index);
    }
    // A key, or a list's key with the position in it: "K7[2]".
    static QString nameText(const char* name, qsizetype index) {
        return index < 0 ? key(name) : QStringLiteral("%1[%2]").arg(key(name)).arg(index);
    }
};

// Reads what a section holds over the values of a fresh road; the first problem stops it.
class Reader {
public:
    Reader(QJsonObject object, Place place, std::optional<QString>& problem)
        : m_object(std::move(object)), m_place(place), m_problem(problem) {}

    void number(const char* name, float& value) {
        QJsonValue item;
        if (take(name, item))
            numberOf(item, name, -1, value);
    }
    void integer(const char* name, int& value, int lowest, int highest) {
        QJsonValue item;
        // A value missing from the file keeps the road's own only where that lies in the range: an entry's
        // substance has none to keep.
        if (!take(name, item) && (value >= lowest && value <= highest))
            return;
        const double number = item.toDouble(0.5);
        if (!item.isDouble() || std::floor(number) != number || number < lowest || number > highest)
            return fail(key(name),
                        QStringLiteral(" должно быть целым числом от %1 до %2").arg(lowest).arg(highest));
        value = static_cast<int>(number);
    }
    void flag(const char* name, bool& value) {
        QJsonValue item;
        if (!take(name, item))
            return;
        if (!item.isBool())
            return fail(key(name), QStringLiteral(" должно быть true или false"));
        value = item.toBool();
    }
    void text(const char* name, QString& value) {
        QJsonValue item;
        if (!take(name, item))
            return;
        if (!item.isString())
            return fail(key(name), QStringLiteral(" должно быть строкой"));
        value = item.toString();
    }
    // A result as the file kept its text, read by a following step as the window's text would be.
    void text(const char* name, Shown& value) {
        QString kept = value.text();
        text(name, kept);
        value = Shown::ofText(kept);
    }
    void substance(const char* name, QString& value) {
        text(name, value);
        if (!m_problem && !substanceNames().contains(value))
            fail(key(name), QStringLiteral(": неизвестное вещество «%1»").arg(value));
    }
    void extended(const char* name, long double& value) {
        QJsonValue item;
        if (!take(name, item))
            return;
        const std::optional<long double> read = item.isString() ? extendedOf(item.toString()) : std::nullopt;
        if (!read)
            return fail(key(name), QStringLiteral(" должно быть конечным шестнадцатеричным числом в строке "
                                                  "(как «0x1.4p+3»)"));
        value = *read;
    }
    void numbers(const char* name, calc::K7Nodes& values) {
        QJsonValue item;
        if (!take(name, item))
            return;
        if (!item.isArray() || item.toArray().size() != k7Count)
            return fail(key(name), QStringLiteral(" должно быть списком из %1 чисел").arg(k7Count));
        const QJsonArray array = item.toArray();
        for (int i = 0; i < k7Count && !m_problem; ++i)
            numberOf(array[i], name, i, values[static_cast<std::size_t>(i)]);
    }
    template <class E, std::size_t N> void choice(const char* name, E& value, const Named<E> (&names)[N]) {
        QJsonValue item;
        if (take(name, item))
            choiceOf(item, name, -1, value, names);
    }
    template <class E, std::size_t N>
    void choice(const char* name, std::optional<E>& value, const Named<E> (&names)[N]) {
        QJsonValue item;
        if (!take(name, item))
            return;
        if (item.isNull()) {
            value.reset();
            return;
        }
        E read{};
        if (choiceOf(item, name, -1, read, names))
            value = read;
    }
    void refusals(const char* name, calc::Refusals& values) {
        QJsonValue item;
        if (!take(name, item))
            return;
        if (!item.isArray())
            return fail(key(name), QStringLiteral(" должно быть списком"));
        const QJsonArray array = item.toArray();
        calc::Refusals read;
        for (qsizetype i = 0; i < array.size(); ++i) {
            calc::Message message{};
            if (!choiceOf(array[i], name, i, message, messageNames))
                return;
            read.push_back(message);
        }
        values = std::move(read);
    }
    template <class T> void nested(const char* name, T& value) {
        QJsonValue item;
        if (!take(name, item)) {
            // A part missing is read as a part of missing values, which keep the road's own where they
            // may: a value that must be in the file is asked for all the same.
            if (m_problem)
                return;
            item = QJsonObject();
        }
        const Place place{&m_place, nullptr, name};
        if (!item.isObject())
            return problem(QStringLiteral("«%1» — не объект JSON").arg(place.text()));
        Reader inner(item.toObject(), place, m_problem);
        visit(inner, value);
    }
    template <class T> void nested(const char* name, std::optional<T>& value) {
        QJsonValue item;
        if (!take(name, item))
            return;
        if (item.isNull()) {
            value.reset();
            return;
        }
        T read = value.value_or(T{});
        nested(name, read);
        value = read;
    }
    template <std::size_t N>
    void readings(const char* name, Readings<N>& values, const char* const (&steps)[N]) {
        QJsonValue item;
        if (!take(name, item))
            return;
        const Place place{&m_place, nullptr, name};
        if (!item.isObject())
            return problem(QStringLiteral("«%1» — не объект JSON").arg(place.text()));
        for (std::size_t i = 0; i < N && !m_problem; ++i) {
            const QJsonValue reading = item.toObject().value(key(steps[i]));
            if (reading.isUndefined())
                continue;
            if (reading.isNull()) {
                values[i].reset();
                continue;
            }
            bool texts = reading.isArray();
            QStringList read;
            for (const QJsonValue& text : reading.toArray()) {
                texts = texts && text.isString();
                read << text.toString();
            }
            if (!texts)
                return problem(QStringLiteral("«%1», значение «%2» должно быть списком строк или null")
                                   .arg(place.text(), key(steps[i])));
            values[i] = read;
        }
    }
    template <class T> void list(const char* name, std::vector<T>& values) {
        QJsonValue item;
        if (!take(name, item))
            return;
        if (!item.isArray())
            return fail(key(name), QStringLiteral(" должно быть списком"));
        const QJsonArray array = item.toArray();
        std::vector<T> read;
        read.reserve(static_cast<std::size_t>(array.size()));
        for (qsizetype i = 0; i < array.size() && !m_problem; ++i) {
            const Place place{&m_place, nullptr, name, i};
            if (!array[i].isObject())
                return problem(QStringLiteral("«%1» — не объект JSON").arg(place.text()));
            T value{};
            Reader inner(array[i].toObject(), place, m_problem);
            visit(inner, value);
            read.push_back(std::move(value));
        }
        values = std::move(read);
    }

private:
    bool take(const char* name, QJsonValue& item) {
        if (m_problem)
            return false;
        item = m_object.value(QLatin1StringView(name));
        return !item.isUndefined();
    }
    void problem(const QString& text) {
        if (!m_problem)
            m_problem = text;
    }
    void fail(const QString& name, const QString& text) {
        problem(QStringLiteral("«%1», значение «%2»%3").arg(m_place.text(), name, text));
    }
    // `name` and `index` (in a list; -1 for none) name the value in a message.
    void numberOf(const QJsonValue& item, const char* name, qsizetype index, float& value) {
        if (item.isString()) {
            if (const std::optional<float> special = specialFloatOf(item.toString())) {
                value = *special;
                return;
            }
        }
        if (!item.isDouble())
            return fail(Place::nameText(name, index), QStringLiteral(" должно быть числом"));
        const double number = item.toDouble();
        if (!std::isfinite(number) || std::fabs(number) >= floatLimit)
            return fail(
                Place::nameText(name, index),
                QStringLiteral(": %1 — за пределами чисел, с которыми считает программа").arg(number));
        value = static_cast<float>(number);
    }
    template <class E, std::size_t N>
    bool choiceOf(const QJsonValue& item, const char* name, qsizetype index, E& value,
                  const Named<E> (&names)[N]) {
        if (!item.isString()) {
            fail(Place::nameText(name, index), QStringLiteral(" должно быть строкой"));
            return false;
        }
        const QString text = item.toString();
        for (const Named<E>& named : names) {
            if (text == QLatin1StringView(named.name)) {
                value = named.value;
                return true;
            }
        }
        fail(Place::nameText(name, index),
             QStringLiteral(": неизвестное значение «%1» (возможны %2)").arg(text, nameList(names)));
        return false;
    }

    QJsonObject m_object;
    Place m_place;
    std::optional<QString>& m_problem;
};

template <class V> void visit(V& v, calc::EquivalentWeather& s) {
    v.choice("class", s.stabilityClass, classNames);
    v.number("K5", s.K5);
    v.number("K4", s.K4);
}

template <class V> void visit(V& v, calc::K7Reading& s) {
    v.integer("node", s.node, 0, 4);
    v.integer("otherNode", s.otherNode, 0, 4);
    v.number("wholeDegrees", s.wholeDegrees);
    v.flag("atNode", s.atNode);
    v.number("value", s.value);
}

template <class V> void visit(V& v, calc::DurationTableCloud& s) {
    v.number("K7", s.K7);
    v.number("Qe2", s.Qe2);
    v.choice("fault", s.fault, faultNames);
}

template <class V> void visit(V& v, calc::EquivalentQuantities& s) {
    v.nested("weather", s.weather);
    v.number("K1", s.K1);
    v.number("K3", s.K3);
    v.nested("K7Read", s.K7Read);
    v.number("K7", s.K7);
    v.number("evaporationTime", s.evaporationTime);
    v.number("T", s.T);
    v.number("K6", s.K6);
    v.flag("secondaryCloud", s.secondaryCloud);
    v.number("Qe1", s.Qe1);
    v.number("Qe2", s.Qe2);
    v.nested("durationTableCloud", s.durationTableCloud);
    v.choice("fault", s.fault, faultNames);
}

template <class V> void visit(V& v, calc::SubstanceRow& s) {
    v.number("K1", s.K1);
    v.number("K2", s.K2);
    v.number("K3", s.K3);
    v.number("d", s.d);
    v.numbers("K7", s.K7);
    v.number("evaporationK2", s.evaporationK2);
    v.numbers("evaporationK7", s.evaporationK7);
}

template <class V> void visit(V& v, calc::EquivalentState& s) {
    v.number("amount", s.amount);
    v.number("windSpeed", s.windSpeed);
    v.number("temperature", s.temperature);
    v.number("layer", s.layer);
    v.number("hours", s.hours);
    v.choice("timeOfDay", s.timeOfDay, timeOfDayNames);
    v.choice("cloudiness", s.cloudiness, cloudinessNames);
    v.nested("weather", s.weather);
    v.nested("quantities", s.quantities);
    v.nested("otherRow", s.otherRow);
}

template <class V> void visit(V& v, calc::PartialDepth& s) {
    v.number("km", s.km);
    v.flag("beyondTable", s.beyondTable);
}

template <class V> void visit(V& v, calc::ZoneDepth& s) {
    v.choice("refusal", s.refusal, depthRefusalNames);
    v.nested("primary", s.primary);
    v.nested("secondary", s.secondary);
    v.number("combined", s.combined);
    v.number("depth", s.depth);
}

template <class V> void visit(V& v, calc::ApproachState& s) {
    v.number("windSpeed", s.windSpeed);
    v.number("depth", s.depth);
    v.number("distance", s.distance);
    v.integer("windIndex", s.windIndex, 0, 15);
    v.number("frontSpeed", s.frontSpeed);
    v.number("hours", s.hours);
}

template <class V> void visit(V& v, calc::DurationState& s) {
    v.number("windSpeed", s.windSpeed);
    v.number("temperature", s.temperature);
    v.number("layer", s.layer);
    v.number("duration", s.duration);
}

template <class V> void visit(V& v, calc::ActualAreaState& s) {
    v.number("windSpeed", s.windSpeed);
    v.number("hours", s.hours);
    v.number("depth", s.depth);
    v.number("K", s.k);
    v.number("area", s.area);
    v.choice("class", s.stability, classNames);
}

template <class V> void visit(V& v, calc::LossesState& s) {
    v.number("provision", s.provision);
    v.number("loss", s.loss);
    v.choice("placement", s.placement, placementNames);
}

template <class V> void visit(V& v, SingleRoad::Results& s) {
    v.text("Qe1", s.qe1);
    v.text("Qe2", s.qe2);
    v.text("depth", s.depth);
    v.text("depth1", s.depth1);
    v.text("depth2", s.depth2);
    v.text("actualArea", s.actualArea);
    v.text("possibleArea", s.possibleArea);
    v.text("approachHours", s.approachHours);
    v.text("approachMinutes", s.approachMinutes);
    v.text("durationHours", s.durationHours);
    v.text("durationMinutes", s.durationMinutes);
    v.text("losses", s.losses);
    v.text("areaWindowArea", s.areaWindowArea);
}

// What a step of either road did last.
template <class V> void visit(V& v, StepLog& s) {
    v.flag("run", s.run);
    v.refusals("refusals", s.refusals);
}

template <class V> void visit(V& v, SingleRoad::Log& s) {
    v.nested("equivalent", s.equivalent);
    v.nested("depth", s.depth);
    v.nested("actualArea", s.actualArea);
    v.nested("possibleArea", s.possibleArea);
    v.nested("approach", s.approach);
    v.nested("duration", s.duration);
    v.integer("substancePosition", s.substancePosition, -1, calc::otherSubstance);
    v.flag("snow", s.snow);
    v.choice("equivalentFault", s.equivalentFault, faultNames);
    v.number("depthQe1", s.depthQe1);
    v.number("depthQe2", s.depthQe2);
    v.number("depthWind", s.depthWind);
    v.number("depthHours", s.depthHours);
    v.choice("depthClass", s.depthClass, classNames);
    v.nested("depthTried", s.depthTried);
    v.number("areaHours", s.areaHours);
    v.number("areaDepth", s.areaDepth);
    v.choice("areaClass", s.areaClass, classNames);
    v.number("sectorDepth", s.sectorDepth);
    v.number("sectorWind", s.sectorWind);
    v.choice("approachShown", s.approachShown, approachShownNames);
    v.integer("durationSubstancePosition", s.durationSubstancePosition, -1, calc::otherSubstance);
    v.flag("lossesHere", s.lossesHere);
}

template <class V> void visit(V& v, SingleRoad::State& s) {
    v.nested("results", s.results);
    v.nested("equivalent", s.equivalent);
    v.nested("depth", s.depth);
    v.number("sectorAngle", s.sectorAngle);
    v.number("possibleArea", s.possibleArea);
    v.number("actualArea", s.actualArea);
    v.nested("approach", s.approach);
    v.nested("duration", s.duration);
    v.nested("areaWindow", s.areaWindow);
    v.nested("losses", s.losses);
    v.flag("durationEnabled", s.durationEnabled);
    v.flag("approachEnabled", s.approachEnabled);
    v.readings("lastReading", s.lastReading, singleSteps);
    v.nested("log", s.log);
}

template <class V> void visit(V& v, FacilityRoad::Results& s) {
    v.text("depth", s.depth);
    v.text("actualArea", s.actualArea);
    v.text("possibleArea", s.possibleArea);
    v.text("losses", s.losses);
}

template <class V> void visit(V& v, calc::FacilityTotal& s) {
    v.number("total", s.total);
    v.flag("hasEntries", s.hasEntries);
}

template <class V> void visit(V& v, calc::FacilityWeatherState& s) {
    v.number("windSpeed", s.windSpeed);
    v.number("temperature", s.temperature);
    v.number("hours", s.hours);
}

template <class V> void visit(V& v, FacilityRoad::Entry& s) {
    v.substance("name", s.name);
    v.text("amount", s.amount);
    v.extended("term", s.term);
}

template <class V> void visit(V& v, calc::EntryTerm& s) {
    v.number("K2", s.K2);
    v.number("K3", s.K3);
    v.number("d", s.d);
    v.number("K7", s.K7);
    v.number("K4", s.K4);
    v.number("K5", s.K5);
    v.number("T", s.T);
    v.number("K6", s.K6);
    v.extended("term", s.term);
}

template <class V> void visit(V& v, calc::EntryInput& s) {
    v.integer("substance", s.substance, 1, calc::lastCatalogueSubstance);
    v.number("quantity", s.quantity);
    v.number("layer", s.layer);
    v.number("temperature", s.temperature);
    v.number("windSpeed", s.windSpeed);
    v.number("hours", s.hours);
    v.choice("class", s.stability, classNames);
}

template <class V> void visit(V& v, FacilityRoad::EntryLog& s) {
    v.nested("input", s.input);
    v.nested("term", s.term);
    v.number("total", s.total);
}

template <class V> void visit(V& v, calc::FacilityDepthOutcome& s) {
    v.refusals("refusals", s.refusals);
    v.choice("shown", s.shown, facilityDepthShownNames);
    v.nested("depth", s.depth);
}

template <class V> void visit(V& v, FacilityRoad::Log& s) {
    v.nested("weather", s.weather);
    v.nested("entry", s.entry);
    v.nested("actualArea", s.actualArea);
    v.nested("possibleArea", s.possibleArea);
    v.list("entries", s.entries);
    v.flag("depthShown", s.depthShown);
    v.nested("depth", s.depth);
    v.number("depthTotal", s.depthTotal);
    v.number("depthWind", s.depthWind);
    v.number("depthHours", s.depthHours);
    v.choice("depthClass", s.depthClass, classNames);
    v.number("areaHours", s.areaHours);
    v.number("areaDepth", s.areaDepth);
    v.choice("areaClass", s.areaClass, classNames);
    v.number("sectorDepth", s.sectorDepth);
    v.number("sectorWind", s.sectorWind);
    v.flag("lossesHere", s.lossesHere);
}

template <class V> void visit(V& v, FacilityRoad::State& s) {
    v.nested("results", s.results);
    v.nested("total", s.total);
    v.nested("weather", s.weather);
    v.list("entries", s.entries);
    v.nested("lastTerm", s.lastTerm);
    v.number("sectorAngle", s.sectorAngle);
    v.number("possibleArea", s.possibleArea);
    v.number("actualArea", s.actualArea);
    v.readings("lastReading", s.lastReading, facilitySteps);
    v.nested("log", s.log);
}

template <class State> QJsonObject toJson(State state) {
    Writer writer;
    visit(writer, state);
    return writer.object;
}

template <class State>
std::optional<QString> fromJson(const QJsonValue& section, const QString& where, State& state) {
    if (!section.isObject())
        return QStringLiteral("«%1» — не объект JSON").arg(where);
    std::optional<QString> problem;
    Reader reader(section.toObject(), Place{nullptr, &where}, problem);
    visit(reader, state);
    return problem;
}

// A file written before the equivalent step kept how it read K7, the evaporation time before the one-hour
// minimum and the duration table's cloud has none of them; the step is run again on what it read then, so
// that the record explains the results the file holds instead of showing zeros. Only those three values are
// taken: everything else stays as the file has it.
void completeEquivalentRecord(calc::EquivalentState& s, const SingleRoad::Log& log) {
    if (!log.equivalent.run)
        return;
    const calc::SubstanceChoice substance = calc::substanceAtPosition(log.substancePosition);
    if (substance.kind == calc::SubstanceChoice::None ||
        (substance.kind == calc::SubstanceChoice::Other && !s.otherRow))
        return;
    // The weather the step ended with is what it kept of the one before wherever it decided nothing new.
    const calc::EquivalentQuantities again =
        calc::quantitiesOfState(s, substance, log.snow, s.quantities.weather);
    s.quantities.K7Read = again.K7Read;
    s.quantities.evaporationTime = again.evaporationTime;
    s.quantities.durationTableCloud = again.durationTableCloud;
}

} // namespace

QByteArray facilityRoadCompactJson(const FacilityRoad::State& state) {
    TextWriter writer;
    // About the size a facility's entry takes, so that the text grows seldom.
    writer.out.reserve(1024 + static_cast<qsizetype>(state.entries.size()) * 512);
    // `visit` names the values by reference, for the reader; this writer only reads them.
    writer.object(const_cast<FacilityRoad::State&>(state));
    return writer.out;
}

QJsonObject singleRoadToJson(const SingleRoad::State& state) {
    return toJson(state);
}

QJsonObject facilityRoadToJson(const FacilityRoad::State& state) {
    return toJson(state);
}

std::optional<QString> readSingleRoad(const QJsonValue& section, const QString& where,
                                      SingleRoad::State& state) {
    std::optional<QString> problem = fromJson(section, where, state);
    const QJsonObject quantities =
        section[QStringLiteral("equivalent")][QStringLiteral("quantities")].toObject();
    if (!problem && !quantities.contains(QStringLiteral("evaporationTime")))
        completeEquivalentRecord(state.equivalent, state.log);
    return problem;
}

std::optional<QString> readFacilityRoad(const QJsonValue& section, const QString& where,
                                        FacilityRoad::State& state) {
    return fromJson(section, where, state);
}

} // namespace scenario
