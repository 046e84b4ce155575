// The calculation record: every step of both roads with its inputs, its table rows and its numbers.
#include "forecast/record.h"

#include "calc/approach.h"
#include "calc/area.h"
#include "calc/catalogue.h"
#include "calc/depth.h"
#include "calc/duration.h"
#include "calc/equivalent.h"
#include "calc/losses.h"
#include "calc/numeric.h"
#include "roads/FacilityRoad.h"
#include "roads/Refusals.h"
#include "roads/SingleRoad.h"
#include "text/NumberText.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace record {

// Up to seven significant digits, enough for any 32-bit input.
QString given(long double v) {
    if (!std::isfinite(static_cast<double>(v)))
        return QStringLiteral("—");
    QString text = QString::number(static_cast<double>(v), 'g', 7);
    text.replace(u'.', text::decimalSeparator());
    return text;
}

QString className(calc::StabilityClass c) {
    return calcText(calc::displayText(c));
}

namespace {

const QString notRun = QStringLiteral("не рассчитывалось");
const QString tonnes = QStringLiteral("т");
const QString km = QStringLiteral("км");
const QString squareKm = QStringLiteral("км²");
const QString hoursUnit = QStringLiteral("ч");
const QString metresPerSecond = QStringLiteral("м/с");
const QString indent = QStringLiteral("    ");

using Lines = std::vector<Line>;

QString localised(QString text) {
    text.replace(u'.', text::decimalSeparator());
    return text;
}

// A degree of angle stands close to its number, every other unit a blank apart.
QString with(const QString& number, const QString& unit) {
    if (unit.isEmpty())
        return number;
    return unit == QStringLiteral("°") ? number + unit : number + u' ' + unit;
}

QString r(long double v) {
    return rounded(v);
}

// A value the program computed: rounded for reading, with its full digits where the two differ.
Row result(const QString& name, const QString& how, long double v, const QString& unit = QString(),
           const QString& after = QString()) {
    Row row;
    row.name = name;
    row.how = how;
    row.value = rounded(v);
    row.unit = unit;
    const QString full = reading::full(v);
    if (full != row.value)
        row.full = full;
    row.after = after;
    return row;
}

// A value as it was typed or as a table holds it, or a word.
Row stated(const QString& name, const QString& value, const QString& unit = QString(),
           const QString& after = QString()) {
    Row row;
    row.name = name;
    row.value = value;
    row.unit = unit;
    row.after = after;
    return row;
}

Row listed(const QString& name, const QString& value, const QString& unit = QString()) {
    Row row = stated(name, value, unit);
    row.listed = true;
    row.level = 1;
    return row;
}

Row withLead(Row row, const QString& lead) {
    row.lead = lead;
    return row;
}

Row atLevel(Row row, int level) {
    row.level = level;
    return row;
}

QString heading(const QString& title, bool stale) {
    return stale ? title + u' ' + staleMark : title;
}

Note note(const QString& text, int level = 0) {
    return Note{text, level};
}

Note refusalNote(const calc::Refusals& refusals, const QString& prefix = QString()) {
    QStringList texts;
    for (calc::Message message : refusals)
        texts << messageText(message);
    return note(prefix + QStringLiteral("отказано: ") + texts.join(QStringLiteral(" ")));
}

QString faultText(calc::FaultKind fault) {
    switch (fault) {
    case calc::FaultKind::DivisionByZero:
        return QStringLiteral("деление на ноль");
    case calc::FaultKind::InvalidOperation:
        return QStringLiteral("недопустимая операция");
    case calc::FaultKind::Overflow:
        return QStringLiteral("переполнение");
    }
    return {};
}

QString nodeText(int node) {
    const int t = -40 + 20 * node;
    return (t > 0 ? QStringLiteral("+") : QString()) + QString::number(t) + QStringLiteral(" °C");
}

QString nodesText(const calc::K7Nodes& nodes) {
    QStringList parts;
    for (int k = 0; k < 5; ++k)
        parts << nodeText(k) + QStringLiteral(": ") + given(nodes[k]);
    return parts.join(QStringLiteral("; "));
}

// How K7 was read at temperature t from its nodes.
Row k7Row(const calc::K7Nodes& nodes, const calc::K7Reading& reading, float t) {
    const QString head = QStringLiteral("K7 при t = ") + given(t) + QStringLiteral(" °C (узлы ") +
                         nodesText(nodes) + QStringLiteral("): ");
    const QString name = QStringLiteral("K7");
    if (reading.atNode) {
        const bool beyond = (t < -40 && reading.node == 0) || (t > 40 && reading.node == 4);
        return withLead(result(name, QString(), reading.value),
                        head +
                            (beyond ? QStringLiteral("за пределами таблицы, взят крайний узел ")
                                    : QStringLiteral("узел ")) +
                            nodeText(reading.node) + QStringLiteral(", "));
    }
    const float a = nodes[reading.node];
    const float b = nodes[reading.otherNode];
    return withLead(result(name,
                           given(a) + QStringLiteral(" + ") + given(reading.wholeDegrees) +
                               QStringLiteral("·(") + given(b) + QStringLiteral(" − ") + given(a) +
                               localised(QStringLiteral(")·0.05")),
                           reading.value),
                    head + QStringLiteral("от узла ") + nodeText(reading.node) + QStringLiteral(" на ") +
                        given(reading.wholeDegrees) + QStringLiteral(" целых градусов к узлу ") +
                        nodeText(reading.otherNode) + QStringLiteral(": "));
}

QString timeOfDayText(std::optional<calc::TimeOfDay> t) {
    if (!t)
        return QStringLiteral("не выбрано");
    switch (*t) {
    case calc::TimeOfDay::Night:
        return QStringLiteral("ночь");
    case calc::TimeOfDay::Morning:
        return QStringLiteral("утро");
    case calc::TimeOfDay::Day:
        return QStringLiteral("день");
    case calc::TimeOfDay::Evening:
        return QStringLiteral("вечер");
    }
    return {};
}

QString cloudinessText(std::optional<calc::Cloudiness> c) {
    if (!c)
        return QStringLiteral("не выбрано");
    switch (*c) {
    case calc::Cloudiness::Clear:
        return QStringLiteral("ясно");
    case calc::Cloudiness::Variable:
        return QStringLiteral("переменная");
    case calc::Cloudiness::Overcast:
        return QStringLiteral("сплошная");
    }
    return {};
}

QString classWindText(float wind) {
    switch (calc::classWindBand(wind)) {
    case 0:
        return QStringLiteral("v < 2 м/с");
    case 1:
        return QStringLiteral("2 ≤ v < 4 м/с");
    default:
        return QStringLiteral("v ≥ 4 м/с");
    }
}

QString angleBandText(float wind) {
    if (wind <= 0.5f)
        return localised(QStringLiteral("v ≤ 0.5 м/с"));
    if (wind <= 1)
        return localised(QStringLiteral("0.5 < v ≤ 1 м/с"));
    if (wind <= 2)
        return QStringLiteral("1 < v ≤ 2 м/с");
    return QStringLiteral("v > 2 м/с");
}

QString clockText(const calc::HoursAndMinutes& time) {
    return given(time.hours) + QStringLiteral(" ч ") + value(time.minutes, QStringLiteral("мин"));
}

// The wind's column of the depth table, with the words where the speed lies outside the columns.
Row windColumnRow(float wind, int index) {
    QString after = QStringLiteral(" → столбец таблицы глубин ") + QString::number(index) +
                    QStringLiteral(" м/с (целая часть скорости)");
    if (std::trunc(wind) > 15)
        after += QStringLiteral("; за пределами таблицы (последний столбец 15 м/с)");
    else if (!(std::trunc(wind) >= 1))
        after += QStringLiteral("; меньше 1 м/с: первый столбец");
    return stated(QStringLiteral("Ветер v"), given(wind), metresPerSecond, after);
}

// The depth of one cloud from its equivalent quantity: the table rows around it and the interpolation.
Row partialDepthRow(const QString& depthName, const QString& quantityName, float q, int index,
                    const calc::PartialDepth& depth) {
    const calc::DepthTableSpan span = calc::depthTableSpan(q, index);
    const QString head = depthName + QStringLiteral(" по ") + quantityName + QStringLiteral(" = ") +
                         with(given(q), tonnes) + QStringLiteral(": ");
    if (depth.beyondTable || span.beyondTable) {
        Row row = withLead(stated(depthName, given(depth.km), km),
                           head + QStringLiteral("за пределами таблицы (последняя строка ") +
                               with(given(span.lowerQuantity), tonnes) + QStringLiteral("): "));
        row.relation = QStringLiteral(" не меньше ");
        return row;
    }
    if (span.lowerQuantity == span.upperQuantity)
        return withLead(result(depthName, QString(), depth.km, km),
                        head + QStringLiteral("строка таблицы ") + with(given(span.lowerQuantity), tonnes) +
                            QStringLiteral(": "));
    return withLead(result(depthName,
                           given(span.lowerDepth) + QStringLiteral(" + (") + given(span.upperDepth) +
                               QStringLiteral(" − ") + given(span.lowerDepth) + QStringLiteral(")·(") +
                               given(q) + QStringLiteral(" − ") + given(span.lowerQuantity) +
                               QStringLiteral(")/(") + given(span.upperQuantity) + QStringLiteral(" − ") +
                               given(span.lowerQuantity) + u')',
                           depth.km, km),
                    head + QStringLiteral("между строками ") + with(given(span.lowerQuantity), tonnes) +
                        QStringLiteral(" (") + with(given(span.lowerDepth), km) + QStringLiteral(") и ") +
                        with(given(span.upperQuantity), tonnes) + QStringLiteral(" (") +
                        with(given(span.upperDepth), km) + QStringLiteral("): "));
}

// The depth of the zone from two quantities (the facility's second is 0), its combination and the
// transfer limit.
void depthLines(Lines& out, float qe1, float qe2, float wind, float hours, calc::StabilityClass stability,
                const calc::ZoneDepth& depth, bool single) {
    const int index = calc::windIndex(wind);
    out.push_back(windColumnRow(wind, index));
    if (depth.refusal == calc::DepthRefusal::NegativeQuantity) {
        out.push_back(note(QStringLiteral("Эквивалентное количество меньше нуля: глубина не определена")));
        return;
    }
    if (single) {
        out.push_back(
            partialDepthRow(QStringLiteral("Г1"), QStringLiteral("Qэ1"), qe1, index, depth.primary));
        out.push_back(
            partialDepthRow(QStringLiteral("Г2"), QStringLiteral("Qэ2"), qe2, index, depth.secondary));
        const bool firstLarger = qe1 > qe2;
        const calc::PartialDepth& larger = firstLarger ? depth.primary : depth.secondary;
        const calc::PartialDepth& smaller = firstLarger ? depth.secondary : depth.primary;
        out.push_back(result(QStringLiteral("Г"),
                             QStringLiteral("Г") + (firstLarger ? QStringLiteral("1") : QStringLiteral("2")) +
                                 localised(QStringLiteral(" + 0.5·Г")) +
                                 (firstLarger ? QStringLiteral("2") : QStringLiteral("1")) +
                                 QStringLiteral(" = ") + r(larger.km) + localised(QStringLiteral(" + 0.5·")) +
                                 r(smaller.km),
                             depth.combined, km));
    } else {
        out.push_back(partialDepthRow(QStringLiteral("Г"), QStringLiteral("Qэ"), qe1, index, depth.primary));
    }
    const float speed = calc::frontSpeed(stability, index);
    QString speedNote = QStringLiteral(" (") + className(stability) + QStringLiteral(", столбец ") +
                        QString::number(index) + QStringLiteral(" м/с");
    if (stability != calc::StabilityClass::Isothermy && index > 4)
        speedNote += QStringLiteral("; для этого класса таблица кончается на 4 м/с, взят столбец 4");
    out.push_back(stated(QStringLiteral("Скорость переноса переднего фронта облака v"), given(speed),
                         QStringLiteral("км/ч"), speedNote + u')'));
    const long double transfer = static_cast<long double>(hours) * speed;
    out.push_back(result(QStringLiteral("Предел переноса Гп"),
                         QStringLiteral("N·v = ") + given(hours) + QStringLiteral("·") + given(speed),
                         transfer, km));
    if (depth.refusal == calc::DepthRefusal::BeyondTable) {
        out.push_back(
            note(QStringLiteral("Гп больше Г, а Г за пределами таблицы известна лишь снизу: глубина "
                                "за пределами таблицы, не определена")));
        return;
    }
    if (transfer > depth.combined)
        out.push_back(withLead(result(QStringLiteral("Г"), QString(), depth.depth, km),
                               QStringLiteral("Гп > Г: глубину определяет таблица, ")));
    else
        out.push_back(withLead(result(QStringLiteral("Г"), QStringLiteral("Гп"), depth.depth, km),
                               QStringLiteral("Гп ≤ Г: глубина ограничена переносом, ")));
}

void possibleAreaLines(Lines& out, float depth, float wind, float angle, float area) {
    out.push_back(stated(QStringLiteral("Угол сектора φ"), given(angle), QStringLiteral("°"),
                         QStringLiteral(" (ветер ") + angleBandText(wind) + QStringLiteral(", v = ") +
                             with(given(wind), metresPerSecond) + u')'));
    out.push_back(result(QStringLiteral("Sв"),
                         localised(QStringLiteral("8.72·10⁻³·Г²·φ = 0.00872·")) + r(depth) +
                             QStringLiteral("²·") + given(angle),
                         area, squareKm));
}

void actualAreaLines(Lines& out, calc::StabilityClass stability, float depth, float hours, float area) {
    const float k8 = calc::actualAreaCoefficient(stability);
    const double power = calc::power(hours, 0.2);
    out.push_back(stated(QStringLiteral("K8"), given(k8), QString(),
                         QStringLiteral(" (") + className(stability) +
                             localised(QStringLiteral("); N^0.2 = ")) + given(hours) +
                             localised(QStringLiteral("^0.2 = ")) + value(power)));
    out.push_back(result(QStringLiteral("Sф"),
                         localised(QStringLiteral("K8·Г²·N^0.2 = ")) + given(k8) + QStringLiteral("·") +
                             r(depth) + QStringLiteral("²·") + r(power),
                         area, squareKm));
}

void lossesLines(Lines& out, const calc::LossesState& losses, const QString& shown) {
    if (shown.isEmpty()) {
        out.push_back(note(notRun));
        return;
    }
    const QString placement = !losses.placement ? QStringLiteral("не выбрано")
                              : *losses.placement == calc::PeoplePlacement::Open
                                  ? QStringLiteral("в открытой местности")
                                  : QStringLiteral("в простейших укрытиях, зданиях");
    out.push_back(note(QStringLiteral("Исходные данные:")));
    out.push_back(listed(QStringLiteral("люди"), placement));
    out.push_back(listed(QStringLiteral("обеспеченность противогазами p"), given(losses.provision),
                         QStringLiteral("%")));
    if (shown == calcText(calc::marks::error)) {
        out.push_back(note(QStringLiteral("Отказано: потери не определены (поле «Error»)")));
        return;
    }
    if (losses.placement)
        out.push_back(
            note(QStringLiteral("Таблица потерь: ") + lossBandText(*losses.placement, losses.provision)));
    out.push_back(result(QStringLiteral("Потери L"), QString(), losses.loss, QStringLiteral("%")));
}

// --- The single-substance road.

const calc::SubstanceRow* rowOf(const SingleRoad& road, int position) {
    const calc::SubstanceChoice choice = calc::substanceAtPosition(position);
    if (choice.kind == calc::SubstanceChoice::Catalogue)
        return &calc::catalogueRow(choice.number);
    if (choice.kind == calc::SubstanceChoice::Other && road.equivalent().otherRow)
        return &*road.equivalent().otherRow;
    return nullptr;
}

// What the operator gave: the substance, the amount and the weather.
void equivalentInputLines(Lines& out, const SingleRoad::Log& log, const calc::EquivalentState& s) {
    out.push_back(note(QStringLiteral("Исходные данные:")));
    for (Row input :
         {listed(QStringLiteral("вещество"), substanceName(log.substancePosition)),
          listed(QStringLiteral("количество Q0"), given(s.amount), tonnes),
          listed(QStringLiteral("скорость ветра v"), given(s.windSpeed), metresPerSecond),
          listed(QStringLiteral("температура воздуха t"), given(s.temperature), QStringLiteral("°C")),
          listed(QStringLiteral("толщина слоя h"), given(s.layer), QStringLiteral("м")),
          listed(QStringLiteral("время после аварии N"), given(s.hours), hoursUnit),
          listed(QStringLiteral("время суток"), timeOfDayText(s.timeOfDay)),
          listed(QStringLiteral("облачность"), cloudinessText(s.cloudiness)),
          listed(QStringLiteral("снежный покров"),
                 log.snow ? QStringLiteral("есть") : QStringLiteral("нет"))})
        out.push_back(std::move(input));
}

// The stability class with the weather it is read from.
void stabilityClassLine(Lines& out, const SingleRoad::Log& log, const calc::EquivalentState& s) {
    if (const std::optional<calc::StabilityClass> c = s.quantities.weather.stabilityClass)
        out.push_back(
            note(QStringLiteral("Степень вертикальной устойчивости: ") + timeOfDayText(s.timeOfDay) +
                 QStringLiteral(", ") + cloudinessText(s.cloudiness) + QStringLiteral(", ") +
                 (log.snow ? QStringLiteral("снег") : QStringLiteral("без снега")) + QStringLiteral(", ") +
                 classWindText(s.windSpeed) + QStringLiteral(" → ") + className(*c)));
    else
        out.push_back(note(QStringLiteral("Степень вертикальной устойчивости: не определена")));
}

// The substance's row and the coefficients K1 to K7 taken from it and from the weather.
void coefficientLines(Lines& out, const SingleRoad::Log& log, const calc::EquivalentState& s,
                      const calc::SubstanceRow& row) {
    const calc::EquivalentQuantities& q = s.quantities;
    out.push_back(note(QStringLiteral("Строка вещества «") + substanceName(log.substancePosition) +
                       QStringLiteral("»: K1 = ") + given(row.K1) + QStringLiteral(", K2 = ") +
                       given(row.K2) + QStringLiteral(" т/(м²·ч), K3 = ") + given(row.K3) +
                       QStringLiteral(", d = ") + given(row.d) + QStringLiteral(" т/м³")));
    out.push_back(note(QStringLiteral("K1 = ") + given(q.K1) + QStringLiteral(", K2 = ") + given(row.K2) +
                       QStringLiteral(", K3 = ") + given(q.K3)));
    out.push_back(
        stated(QStringLiteral("K4"), given(q.weather.K4), QString(),
               QStringLiteral(" (ветер ") + with(given(s.windSpeed), metresPerSecond) + QStringLiteral(")")));
    out.push_back(stated(QStringLiteral("K5"), given(q.weather.K5), QString(),
                         q.weather.stabilityClass
                             ? QStringLiteral(" (") + className(*q.weather.stabilityClass) + u')'
                             : QString()));
    out.push_back(k7Row(row.K7, q.K7Read, s.temperature));
    if (!q.secondaryCloud)
        out.push_back(note(localised(QStringLiteral("K7 = 0: вторичное облако не образуется (Qэ2 = 0); время "
                                                    "испарения считается с K7 = 0.01"))));
}

void primaryCloudLine(Lines& out, const calc::EquivalentState& s) {
    const calc::EquivalentQuantities& q = s.quantities;
    out.push_back(result(QStringLiteral("Qэ1"),
                         QStringLiteral("K1·K3·K5·K7·Q0 = ") + given(q.K1) + QStringLiteral("·") +
                             given(q.K3) + QStringLiteral("·") + given(q.weather.K5) + QStringLiteral("·") +
                             r(q.K7Read.value) + QStringLiteral("·") + given(s.amount),
                         q.Qe1, tonnes));
}

// The evaporation time and the coefficient K6 of the time it gives.
void evaporationLines(Lines& out, const calc::EquivalentState& s, const calc::SubstanceRow& row) {
    const calc::EquivalentQuantities& q = s.quantities;
    out.push_back(
        result(QStringLiteral("Время испарения T"),
               QStringLiteral("h·d/(K2·K4·K7) = ") + given(s.layer) + QStringLiteral("·") + given(row.d) +
                   QStringLiteral("/(") + given(row.K2) + QStringLiteral("·") + given(q.weather.K4) +
                   QStringLiteral("·") + r(q.K7) + u')',
               q.evaporationTime, hoursUnit,
               q.evaporationTime < 1 ? QStringLiteral("; меньше 1 ч, принято T = 1 ч") : QString()));
    out.push_back(result(QStringLiteral("K6"),
                         localised(QStringLiteral("min(N, T)^0.8 = min(")) + given(s.hours) +
                             QStringLiteral("; ") + r(q.T) + localised(QStringLiteral(")^0.8")),
                         q.K6));
}

void secondaryCloudLine(Lines& out, const calc::EquivalentState& s, const calc::SubstanceRow& row) {
    const calc::EquivalentQuantities& q = s.quantities;
    out.push_back(result(QStringLiteral("Qэ2"),
                         QStringLiteral("(1 − K1)·K2·K3·K4·K5·K6·K7·Q0/(h·d) = (1 − ") + given(q.K1) +
                             QStringLiteral(")·") + given(row.K2) + QStringLiteral("·") + given(q.K3) +
                             QStringLiteral("·") + given(q.weather.K4) + QStringLiteral("·") +
                             given(q.weather.K5) + QStringLiteral("·") + r(q.K6) + QStringLiteral("·") +
                             r(q.K7) + QStringLiteral("·") + given(s.amount) + QStringLiteral("/(") +
                             given(s.layer) + QStringLiteral("·") + given(row.d) + u')',
                         q.Qe2, tonnes));
}

// Where the duration table reads another K7 at this temperature: what Qэ2 would be with it, for information.
void durationTableNote(Lines& out, const calc::EquivalentState& s) {
    const calc::EquivalentQuantities& q = s.quantities;
    if (const std::optional<calc::DurationTableCloud>& other = q.durationTableCloud)
        out.push_back(
            note(QStringLiteral("Примечание: таблица продолжительности поражающего действия даёт при t = ") +
                 given(s.temperature) + QStringLiteral(" °C K7 = ") + given(other->K7) +
                 QStringLiteral(", а эквивалентное количество считается с K7 = ") + given(q.K7Read.value) +
                 QStringLiteral("; с K7 = ") + given(other->K7) + QStringLiteral(" было бы Qэ2 = ") +
                 (other->fault ? faultText(*other->fault) : value(other->Qe2, tonnes)) +
                 QStringLiteral(" (для сведения, результаты не меняются)")));
}

void equivalentLines(Lines& out, const SingleRoad& road) {
    const SingleRoad::Log& log = road.log();
    const calc::EquivalentState& s = road.equivalent();
    if (!log.equivalent.refusals.empty())
        out.push_back(refusalNote(log.equivalent.refusals));
    if (!log.equivalent.run) {
        // The other substance's row itself could not be made.
        if (log.equivalentFault)
            out.push_back(note(QStringLiteral("Расчёт прерван: ") + faultText(*log.equivalentFault)));
        else if (log.equivalent.refusals.empty())
            out.push_back(note(notRun));
        return;
    }
    const calc::SubstanceRow* row = rowOf(road, log.substancePosition);
    if (row == nullptr)
        return;
    if (!log.equivalent.refusals.empty())
        out.push_back(note(QStringLiteral("Расчёт сделан с заменёнными значениями; поля Qэ1 и Qэ2 очищены")));
    equivalentInputLines(out, log, s);
    stabilityClassLine(out, log, s);
    coefficientLines(out, log, s, *row);
    if (log.equivalentFault) {
        out.push_back(note(QStringLiteral("Расчёт прерван: ") + faultText(*log.equivalentFault)));
        return;
    }
    primaryCloudLine(out, s);
    evaporationLines(out, s, *row);
    secondaryCloudLine(out, s, *row);
    durationTableNote(out, s);
}

void singleDepthLines(Lines& out, const SingleRoad& road) {
    const SingleRoad::Log& log = road.log();
    if (!log.depth.refusals.empty()) {
        out.push_back(refusalNote(log.depth.refusals));
        if (log.depthClass && log.depthHours >= 0)
            depthLines(out, log.depthQe1, log.depthQe2, log.depthWind, log.depthHours, *log.depthClass,
                       log.depthTried, true);
        return;
    }
    if (!log.depth.run || !log.depthClass) {
        out.push_back(note(notRun));
        return;
    }
    depthLines(out, log.depthQe1, log.depthQe2, log.depthWind, log.depthHours, *log.depthClass, road.depth(),
               true);
}

void singleApproachLines(Lines& out, const SingleRoad& road) {
    const SingleRoad::Log& log = road.log();
    if (!log.approach.run) {
        out.push_back(note(notRun));
        return;
    }
    if (!log.approach.refusals.empty())
        out.push_back(refusalNote(log.approach.refusals));
    const calc::ApproachState& a = road.approach();
    switch (log.approachShown) {
    case calc::ApproachOutcome::NotReached:
        out.push_back(note(QStringLiteral("R = ") + with(given(a.distance), km) + QStringLiteral(" > Г = ") +
                           with(given(a.depth), km) + QStringLiteral(": облако до объекта не дойдёт")));
        return;
    case calc::ApproachOutcome::NoTime:
        out.push_back(note(QStringLiteral("Время подхода не определено")));
        return;
    case calc::ApproachOutcome::BelowOneMinute:
    case calc::ApproachOutcome::Time:
        break;
    }
    out.push_back(stated(QStringLiteral("Расстояние до объекта R"), given(a.distance), km,
                         QStringLiteral(", ветер ") + with(given(a.windSpeed), metresPerSecond) +
                             QStringLiteral(" → столбец ") + QString::number(a.windIndex) +
                             QStringLiteral(", скорость переноса v = ") +
                             with(given(a.frontSpeed), QStringLiteral("км/ч"))));
    out.push_back(
        result(QStringLiteral("t"),
               QStringLiteral("R/v = ") + given(a.distance) + QStringLiteral("/") + given(a.frontSpeed),
               a.hours, hoursUnit,
               QStringLiteral(" → ") + (log.approachShown == calc::ApproachOutcome::BelowOneMinute
                                            ? QStringLiteral("меньше 1 мин")
                                            : clockText(calc::approachClock(a.hours)))));
}

void singleDurationLines(Lines& out, const SingleRoad& road) {
    const SingleRoad::Log& log = road.log();
    if (!log.duration.run) {
        out.push_back(note(notRun));
        return;
    }
    if (!log.duration.refusals.empty()) {
        out.push_back(refusalNote(log.duration.refusals));
        return;
    }
    const calc::DurationState& d = road.duration();
    const std::optional<calc::EvaporationData> data = calc::evaporationData(
        calc::substanceAtPosition(log.durationSubstancePosition), road.equivalent().otherRow);
    if (!data)
        return;
    const calc::K7Reading k7 = calc::k7ColderReading(data->K7, d.temperature);
    const float k4 = calc::k4(d.windSpeed).value_or(0);
    out.push_back(note(QStringLiteral("Вещество: ") + substanceName(log.durationSubstancePosition) +
                       QStringLiteral("; по таблице испарения K2 = ") + given(data->K2) +
                       QStringLiteral(", d = ") + given(data->d) + QStringLiteral(" т/м³; K4 = ") +
                       given(k4) + QStringLiteral(" (ветер ") + with(given(d.windSpeed), metresPerSecond) +
                       u')'));
    Row k7Read = k7Row(data->K7, k7, d.temperature);
    k7Read.after = QStringLiteral(" (от более холодного узла)");
    out.push_back(std::move(k7Read));
    out.push_back(result(QStringLiteral("T"),
                         QStringLiteral("h·d/(K2·K4·K7) = ") + given(d.layer) + QStringLiteral("·") +
                             given(data->d) + QStringLiteral("/(") + given(data->K2) + QStringLiteral("·") +
                             given(k4) + QStringLiteral("·") + r(k7.value) + u')',
                         d.duration, hoursUnit,
                         QStringLiteral(" → ") + clockText(calc::splitHours(d.duration))));
}

bool anythingSingle(const SingleRoad& road) {
    const SingleRoad::Log& l = road.log();
    for (const SingleRoad::StepLog* step :
         {&l.equivalent, &l.depth, &l.actualArea, &l.possibleArea, &l.approach, &l.duration})
        if (step->run || !step->refusals.empty())
            return true;
    return l.equivalentFault.has_value();
}

Section section(const QString& title, bool stale = false) {
    Section out;
    out.title = title;
    out.stale = stale;
    return out;
}

// The two areas, as both roads log them.
template <class Road> void areaSections(Record& out, const QString& prefix, const Road& road) {
    using Step = typename Road::Step;
    const auto& log = road.log();
    Section possible = section(prefix + QStringLiteral("Площадь зоны возможного заражения"),
                               road.isStale(Step::PossibleArea));
    if (!log.possibleArea.refusals.empty())
        possible.lines.push_back(refusalNote(log.possibleArea.refusals));
    else if (!log.possibleArea.run)
        possible.lines.push_back(note(notRun));
    else
        possibleAreaLines(possible.lines, log.sectorDepth, log.sectorWind, road.sectorAngle(),
                          road.possibleAreaValue());
    out.push_back(std::move(possible));

    Section actual = section(prefix + QStringLiteral("Площадь зоны фактического заражения"),
                             road.isStale(Step::ActualArea));
    if (!log.actualArea.refusals.empty())
        actual.lines.push_back(refusalNote(log.actualArea.refusals));
    else if (!log.actualArea.run || !log.areaClass)
        actual.lines.push_back(note(notRun));
    else
        actualAreaLines(actual.lines, *log.areaClass, log.areaDepth, log.areaHours, road.actualAreaValue());
    out.push_back(std::move(actual));
}

void singleSections(Record& out, const SingleRoad& road) {
    const QString prefix = QStringLiteral("Один АХОВ. ");
    Section equivalent = section(prefix + QStringLiteral("Эквивалентные количества Qэ1 и Qэ2"),
                                 road.isStale(SingleRoad::Step::Equivalent));
    equivalentLines(equivalent.lines, road);
    out.push_back(std::move(equivalent));

    Section depth =
        section(prefix + QStringLiteral("Глубина зоны заражения"), road.isStale(SingleRoad::Step::Depth));
    singleDepthLines(depth.lines, road);
    out.push_back(std::move(depth));

    areaSections(out, prefix, road);

    Section approach = section(prefix + QStringLiteral("Время подхода заражённого воздуха к объекту"),
                               road.isStale(SingleRoad::Step::Approach));
    singleApproachLines(approach.lines, road);
    out.push_back(std::move(approach));

    Section duration = section(prefix + QStringLiteral("Продолжительность поражающего действия"),
                               road.isStale(SingleRoad::Step::Duration));
    singleDurationLines(duration.lines, road);
    out.push_back(std::move(duration));

    Section losses = section(prefix + QStringLiteral("Потери людей"), road.isStale(SingleRoad::Step::Losses));
    lossesLines(losses.lines, road.lossesState(), road.results().losses.text());
    out.push_back(std::move(losses));
}

// --- The facility road.

QString weatherText(float wind, float temperature, float hours,
                    std::optional<calc::StabilityClass> stability) {
    return QStringLiteral("v = ") + with(given(wind), metresPerSecond) + QStringLiteral(", t = ") +
           with(given(temperature), QStringLiteral("°C")) + QStringLiteral(", N = ") +
           with(given(hours), hoursUnit) +
           (stability ? QStringLiteral(", ") + className(*stability) : QString());
}

void entryLines(Lines& out, int number, const FacilityRoad::EntryLog& e) {
    const calc::EntryInput& in = e.input;
    const calc::EntryTerm& t = e.term;
    out.push_back(note(QString::number(number) + QStringLiteral(". ") + substanceName(in.substance) +
                       QStringLiteral(": Q = ") + with(given(in.quantity), tonnes) +
                       QStringLiteral(", h = ") + with(given(in.layer), QStringLiteral("м")) +
                       QStringLiteral("; погода при вводе: ") +
                       weatherText(in.windSpeed, in.temperature, in.hours, in.stability)));
    const calc::SubstanceRow& row = calc::catalogueRow(in.substance);
    out.push_back(note(QStringLiteral("по таблице испарения K2 = ") + given(t.K2) +
                           QStringLiteral(", K3 = ") + given(t.K3) + QStringLiteral(", d = ") + given(t.d) +
                           QStringLiteral(" т/м³; K4 = ") + given(t.K4) + QStringLiteral(", K5 = ") +
                           given(t.K5),
                       1));
    out.push_back(atLevel(
        k7Row(row.evaporationK7, calc::k7WarmerReading(row.evaporationK7, in.temperature), in.temperature),
        1));
    if (t.K7 == 0) {
        out.push_back(note(QStringLiteral("K7 = 0: вещество не испаряется, слагаемое 0"), 1));
    } else {
        Row time = result(QStringLiteral("T"),
                          QStringLiteral("h·d/(K2·K4·K7) = ") + given(in.layer) + QStringLiteral("·") +
                              given(t.d) + QStringLiteral("/(") + given(t.K2) + QStringLiteral("·") +
                              given(t.K4) + QStringLiteral("·") + r(t.K7) + u')',
                          t.T, hoursUnit,
                          localised(QStringLiteral(" (не меньше 1 ч); K6 = min(N, T)^0.8 = ")) + value(t.K6));
        time.relation = QStringLiteral(" → ");
        out.push_back(atLevel(std::move(time), 1));
        out.push_back(atLevel(
            result(QStringLiteral("слагаемое"),
                   QStringLiteral("20·K5·K4·K2·K3·K6·K7·Q/d = 20·") + given(t.K5) + QStringLiteral("·") +
                       given(t.K4) + QStringLiteral("·") + given(t.K2) + QStringLiteral("·") + given(t.K3) +
                       QStringLiteral("·") + r(t.K6) + QStringLiteral("·") + r(t.K7) + QStringLiteral("·") +
                       given(in.quantity) + QStringLiteral("/") + given(t.d),
                   t.term, tonnes),
            1));
    }
    out.push_back(atLevel(result(QStringLiteral("сумма Qэ"), QString(), e.total, tonnes), 1));
}

bool anythingFacility(const FacilityRoad& road) {
    const FacilityRoad::Log& l = road.log();
    for (const FacilityRoad::StepLog* step : {&l.weather, &l.entry, &l.actualArea, &l.possibleArea})
        if (step->run || !step->refusals.empty())
            return true;
    // The losses window tells both hubs; losses alone compute nothing of this road.
    return false;
}

// With `entriesFrom`, the entries before it are left out of the section of entries; `headLines` takes the
// number of that section's lines before its entries.
void facilitySections(Record& out, const FacilityRoad& road, std::size_t entriesFrom = 0,
                      std::size_t* headLines = nullptr) {
    const FacilityRoad::Log& log = road.log();
    const QString prefix = QStringLiteral("Объект с несколькими АХОВ. ");
    Section entries = section(prefix + QStringLiteral("Погода и вещества"));
    entries.lines.push_back(note(QStringLiteral("Погода (последняя прочитанная): ") +
                                 weatherText(road.weather().windSpeed, road.weather().temperature,
                                             road.weather().hours, std::nullopt)));
    if (!log.weather.refusals.empty())
        entries.lines.push_back(refusalNote(log.weather.refusals, QStringLiteral("Расчёт погоды: ")));
    if (!log.entry.refusals.empty())
        entries.lines.push_back(refusalNote(log.entry.refusals, QStringLiteral("Последний ввод вещества: ")));
    if (log.entries.empty())
        entries.lines.push_back(note(QStringLiteral("Вещества: ") + notRun));
    if (headLines != nullptr)
        *headLines = entries.lines.size();
    entriesFrom = std::min(entriesFrom, log.entries.size());
    entries.lines.reserve(entries.lines.size() + 6 * (log.entries.size() - entriesFrom));
    for (std::size_t i = entriesFrom; i < log.entries.size(); ++i)
        entryLines(entries.lines, static_cast<int>(i) + 1, log.entries[i]);
    out.push_back(std::move(entries));

    Section depth =
        section(prefix + QStringLiteral("Глубина зоны заражения"), road.isStale(FacilityRoad::Step::Depth));
    if (!log.depthShown) {
        depth.lines.push_back(note(notRun));
    } else {
        if (!log.depth.refusals.empty())
            depth.lines.push_back(refusalNote(log.depth.refusals));
        if (log.depth.shown == calc::FacilityDepthOutcome::Empty && log.depth.refusals.empty())
            depth.lines.push_back(note(QStringLiteral("Поле глубины очищено")));
        else if (log.depth.refusals.empty() || log.depth.depth.refusal != calc::DepthRefusal::None) {
            depth.lines.push_back(
                result(QStringLiteral("Qэ"), QString(), log.depthTotal, tonnes,
                       QStringLiteral("; погода: ") + weatherText(log.depthWind, road.weather().temperature,
                                                                  log.depthHours, log.depthClass)));
            depthLines(depth.lines, log.depthTotal, 0, log.depthWind, log.depthHours, log.depthClass,
                       log.depth.depth, false);
        }
    }
    out.push_back(std::move(depth));

    areaSections(out, prefix, road);
}

} // namespace

QString lossBandText(calc::PeoplePlacement placement, float provision) {
    const QString p = QStringLiteral("обеспеченность ") + with(given(provision), QStringLiteral("%"));
    const std::optional<calc::LossBand> band = calc::lossBand(provision);
    if (!band)
        return p + QStringLiteral(" — вне таблицы (от 0 до 100 %)");
    const QString range = band->upper == 0
                              ? QStringLiteral(" — в диапазоне p = 0")
                              : QStringLiteral(" — в диапазоне от ") + given(band->lower) +
                                    QStringLiteral(" до ") + with(given(band->upper), QStringLiteral("%"));
    if (placement == calc::PeoplePlacement::Sheltered)
        return p + range + QStringLiteral(", в простейших укрытиях, зданиях: ") + given(band->sheltered);
    if (!band->openFalls)
        return p + range + QStringLiteral(", на открытой местности: ") + given(band->open);
    return p + range + QStringLiteral(", на открытой местности: ") + given(band->open) +
           QStringLiteral(" + (") + given(band->upper) + QStringLiteral(" − p)");
}

Record singleRecord(const SingleRoad& single) {
    Record out;
    if (anythingSingle(single))
        singleSections(out, single);
    return out;
}

Record facilityRecord(const FacilityRoad& facility) {
    Record out;
    if (anythingFacility(facility))
        facilitySections(out, facility);
    return out;
}

namespace {

// The record of both roads, with the facility's entries before `entriesFrom` left out; where its section of
// entries stands and how many of its lines come before the entries.
struct Built {
    Record record;
    int entriesSection = -1;
    std::size_t headLines = 0;
};

Built buildRecord(const SingleRoad& single, const FacilityRoad& facility, std::size_t entriesFrom) {
    Built out;
    out.record = singleRecord(single);
    if (anythingFacility(facility)) {
        out.entriesSection = static_cast<int>(out.record.size());
        facilitySections(out.record, facility, entriesFrom, &out.headLines);
    }
    if (out.record.empty()) {
        out.record.push_back(section(QStringLiteral("Ход расчёта")));
        out.record.back().lines.push_back(note(QStringLiteral("Расчётов ещё не было: ") + notRun));
    }
    return out;
}

} // namespace

Record calculationRecord(const SingleRoad& single, const FacilityRoad& facility) {
    return buildRecord(single, facility, 0).record;
}

QString headingText(const Section& section) {
    return heading(section.title, section.stale);
}

QString valueText(const Row& row) {
    const QString shown = with(row.value, row.unit);
    return row.full.isEmpty() ? shown : shown + QStringLiteral(" (") + row.full + u')';
}

QString rowText(const Row& row) {
    return row.lead + row.name + (row.how.isEmpty() ? QString() : QStringLiteral(" = ") + row.how) +
           row.relation + valueText(row) + row.after;
}

namespace {

// The lines of a section after its heading, indented by their level, a list of given values aligned.
void appendLineTexts(QStringList& out, const std::vector<Line>& sectionLines) {
    for (std::size_t i = 0; i < sectionLines.size(); ++i) {
        const QString margin =
            indent.repeated(1 + std::visit([](const auto& line) { return line.level; }, sectionLines[i]));
        if (const Note* n = std::get_if<Note>(&sectionLines[i])) {
            out << margin + n->text;
            continue;
        }
        const Row& row = std::get<Row>(sectionLines[i]);
        if (!row.listed) {
            out << margin + rowText(row);
            continue;
        }
        // A list of given values, the signs one under another.
        std::size_t end = i;
        qsizetype width = 0;
        for (; end < sectionLines.size(); ++end) {
            const Row* next = std::get_if<Row>(&sectionLines[end]);
            if (next == nullptr || !next->listed)
                break;
            width = std::max(width, next->name.size());
        }
        for (; i < end; ++i) {
            const Row& item = std::get<Row>(sectionLines[i]);
            out << margin + item.name.leftJustified(width) + QStringLiteral(" = ") + valueText(item);
        }
        --i;
    }
}

} // namespace

QStringList sectionText(const Section& section) {
    QStringList out{headingText(section)};
    appendLineTexts(out, section.lines);
    return out;
}

QString toText(const Record& record) {
    QStringList lines;
    for (const Section& section : record) {
        if (!lines.isEmpty())
            lines << QString();
        lines << sectionText(section);
    }
    return lines.join(u'\n');
}

bool operator==(const Row& a, const Row& b) {
    return a.lead == b.lead && a.name == b.name && a.how == b.how && a.relation == b.relation &&
           a.value == b.value && a.unit == b.unit && a.full == b.full && a.after == b.after &&
           a.listed == b.listed && a.level == b.level;
}

bool operator==(const Note& a, const Note& b) {
    return a.text == b.text && a.level == b.level;
}

bool operator==(const Section& a, const Section& b) {
    return a.title == b.title && a.stale == b.stale && a.lines == b.lines;
}

int FollowedRecord::lineCount() const {
    int lines = 0;
    for (const QStringList& text : m_texts)
        lines += static_cast<int>(text.size()) + (lines > 0 ? 1 : 0);
    return lines;
}

std::vector<FollowedRecord::Change> FollowedRecord::update(const SingleRoad& single,
                                                           const FacilityRoad& facility) {
    const std::size_t entries = facility.log().entries.size();
    // The entries held stay as they are while the road only added to them.
    const bool kept = m_entriesSection >= 0 && m_road == &facility &&
                      m_rewrites == facility.entryRewrites() && entries >= m_entries;
    Built fresh = buildRecord(single, facility, kept ? m_entries : 0);
    const bool sameSections = fresh.record.size() == m_record.size() &&
                              fresh.entriesSection == m_entriesSection && (m_entriesSection < 0 || kept);
    std::vector<Change> changes;
    if (!sameSections) {
        if (kept)
            fresh = buildRecord(single, facility, 0);
        Change whole{0, lineCount(), {}};
        m_texts.clear();
        for (const Section& section : fresh.record) {
            m_texts.push_back(sectionText(section));
            if (!whole.added.isEmpty())
                whole.added << QString();
            whole.added << m_texts.back();
        }
        changes.push_back(std::move(whole));
        m_record = std::move(fresh.record);
    } else {
        int at = 0;
        for (std::size_t i = 0; i < fresh.record.size(); ++i) {
            if (i > 0)
                ++at; // the blank line between sections
            Section& now = fresh.record[i];
            QStringList& text = m_texts[i];
            if (static_cast<int>(i) != m_entriesSection) {
                QStringList nowText = sectionText(now);
                if (nowText != text) {
                    changes.push_back({at, static_cast<int>(text.size()), nowText});
                    text = std::move(nowText);
                }
                m_record[i] = std::move(now);
                at += static_cast<int>(text.size());
                continue;
            }
            // The section of entries: its heading and the lines before the entries made anew, the new
            // entries' lines added after those held.
            Section& held = m_record[i];
            const auto firstEntry = now.lines.begin() + static_cast<std::ptrdiff_t>(fresh.headLines);
            std::vector<Line> added(std::make_move_iterator(firstEntry),
                                    std::make_move_iterator(now.lines.end()));
            now.lines.erase(firstEntry, now.lines.end());
            const QStringList head = sectionText(now);
            const qsizetype heldHead = 1 + static_cast<qsizetype>(m_headLines);
            if (head != text.mid(0, heldHead)) {
                changes.push_back({at, static_cast<int>(heldHead), head});
                text = head + text.mid(heldHead);
                held.title = now.title;
                held.stale = now.stale;
                held.lines.erase(held.lines.begin(),
                                 held.lines.begin() + static_cast<std::ptrdiff_t>(m_headLines));
                held.lines.insert(held.lines.begin(), std::make_move_iterator(now.lines.begin()),
                                  std::make_move_iterator(now.lines.end()));
            }
            if (!added.empty()) {
                Change tail{at + static_cast<int>(text.size()), 0, {}};
                appendLineTexts(tail.added, added);
                text << tail.added;
                held.lines.insert(held.lines.end(), std::make_move_iterator(added.begin()),
                                  std::make_move_iterator(added.end()));
                changes.push_back(std::move(tail));
            }
            at += static_cast<int>(text.size());
        }
    }
    m_entriesSection = fresh.entriesSection;
    m_headLines = fresh.headLines;
    m_entries = entries;
    m_road = &facility;
    m_rewrites = facility.entryRewrites();
    return changes;
}

namespace {

ZonePicture pictureOf(const QString& title, const calc::Refusals& depthRefusals, bool depthRun, float depth,
                      std::optional<float> angle, std::optional<float> actualArea) {
    ZonePicture p;
    p.title = title;
    if (!depthRefusals.empty()) {
        p.why = QStringLiteral("Глубина не рассчитана: ") + messageText(depthRefusals.front());
        return p;
    }
    if (!depthRun) {
        p.why = QStringLiteral("Глубина зоны не рассчитывалась");
        return p;
    }
    if (!(depth > 0)) {
        p.why = QStringLiteral("Глубина зоны равна нулю: зоны заражения нет");
        return p;
    }
    if (!angle) {
        p.why = QStringLiteral("Угол сектора не определён: скорость ветра меньше нуля");
        return p;
    }
    p.depth = depth;
    p.sectorAngle = *angle;
    if (actualArea)
        p.actualArea = *actualArea;
    return p;
}

} // namespace

std::vector<ZonePicture> zonePictures(const SingleRoad& single, const FacilityRoad& facility) {
    std::vector<ZonePicture> out;
    const SingleRoad::Log& s = single.log();
    if (s.depth.run || !s.depth.refusals.empty()) {
        const float wind = s.possibleArea.run ? s.sectorWind : single.equivalent().windSpeed;
        using Step = SingleRoad::Step;
        const bool stale = single.isStale(Step::Depth) || single.isStale(Step::PossibleArea) ||
                           single.isStale(Step::ActualArea);
        ZonePicture p = pictureOf(
            heading(QStringLiteral("Один АХОВ"), stale), s.depth.refusals, s.depth.run, single.depth().depth,
            s.possibleArea.run ? std::optional<float>(single.sectorAngle()) : calc::sectorAngle(wind),
            s.actualArea.run ? std::optional<float>(single.actualAreaValue()) : std::nullopt);
        p.road = QStringLiteral("Один АХОВ");
        if (p.why.isEmpty() && s.approach.run && s.approach.refusals.empty() &&
            (s.approachShown == calc::ApproachOutcome::Time ||
             s.approachShown == calc::ApproachOutcome::BelowOneMinute)) {
            p.objectDistance = single.approach().distance;
            p.objectTime = reading::approachTime(single.approach().hours);
        }
        // An object beyond the zone is drawn too, where it stands.
        if (p.why.isEmpty() && s.approach.run && s.approach.refusals.empty() &&
            s.approachShown == calc::ApproachOutcome::NotReached && single.approach().distance >= 0) {
            p.objectDistance = single.approach().distance;
            p.objectTime = reading::notReached;
        }
        out.push_back(p);
    }
    const FacilityRoad::Log& f = facility.log();
    if (f.depthShown) {
        const bool made = f.depth.shown == calc::FacilityDepthOutcome::Depth;
        const float wind = f.possibleArea.run ? f.sectorWind : f.depthWind;
        using Step = FacilityRoad::Step;
        const bool stale = facility.isStale(Step::Depth) || facility.isStale(Step::PossibleArea) ||
                           facility.isStale(Step::ActualArea);
        out.push_back(pictureOf(
            heading(QStringLiteral("Объект с несколькими АХОВ"), stale),
            made ? calc::Refusals{} : f.depth.refusals, made, f.depth.depth.depth,
            f.possibleArea.run ? std::optional<float>(facility.sectorAngle()) : calc::sectorAngle(wind),
            f.actualArea.run ? std::optional<float>(facility.actualAreaValue()) : std::nullopt));
        out.back().road = QStringLiteral("Объект с несколькими АХОВ");
        if (!made && f.depth.refusals.empty())
            out.back().why = QStringLiteral("Глубина не рассчитана: погода отвергнута");
    }
    return out;
}

} // namespace record
