// The calculation record: every step of both roads with its inputs, its table rows and its numbers.
#include "forecast/record.h"

#include "calc/approach.h"
#include "calc/area.h"
#include "calc/catalogue.h"
#include "calc/depth.h"
#include "calc/duration.h"
#include "calc/equivalent.h"
#include "calc/evaporation.h"
#include "calc/losses.h"
#include "calc/numeric.h"
#include "roads/FacilityRoad.h"
#include "roads/Refusals.h"
#include "roads/SingleRoad.h"
#include "text/NumberText.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace record {

namespace {

const QString notRun = QStringLiteral("не рассчитывалось");
const QString tonnes = QStringLiteral("т");
const QString km = QStringLiteral("км");
const QString squareKm = QStringLiteral("км²");
const QString hoursUnit = QStringLiteral("ч");
const QString metresPerSecond = QStringLiteral("м/с");
const QString indent = QStringLiteral("    ");

QString localised(QString text) {
    text.replace(u'.', text::decimalSeparator());
    return text;
}

// A value as typed or as a table holds it: up to seven significant digits, enough for any 32-bit input.
QString given(long double v) {
    if (!std::isfinite(static_cast<double>(v)))
        return QStringLiteral("—");
    return localised(QString::number(static_cast<double>(v), 'g', 7));
}

QString with(const QString& number, const QString& unit) {
    return unit.isEmpty() ? number : number + u' ' + unit;
}

QString r(long double v) {
    return rounded(v);
}

// A list of values, one "name = value unit" a line, indented, the signs one under another.
void alignedLines(QStringList& out, const std::vector<std::pair<QString, QString>>& rows) {
    qsizetype width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.first.size());
    for (const auto& row : rows)
        out << indent + row.first.leftJustified(width) + QStringLiteral(" = ") + row.second;
}

QString heading(const QString& title, bool stale) {
    return stale ? title + u' ' + staleMark : title;
}

QString refusalLine(const calc::Refusals& refusals) {
    QStringList texts;
    for (calc::Message message : refusals)
        texts << messageText(message);
    return QStringLiteral("отказано: ") + texts.join(QStringLiteral(" "));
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

QString className(calc::StabilityClass c) {
    return calcText(calc::displayText(c));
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
QString k7Text(const calc::K7Nodes& nodes, const calc::K7Reading& reading, float t) {
    const QString head = QStringLiteral("K7 при t = ") + given(t) + QStringLiteral(" °C (узлы ") +
                         nodesText(nodes) + QStringLiteral("): ");
    if (reading.atNode) {
        const bool beyond = (t < -40 && reading.node == 0) || (t > 40 && reading.node == 4);
        return head +
               (beyond ? QStringLiteral("за пределами таблицы, взят крайний узел ")
                       : QStringLiteral("узел ")) +
               nodeText(reading.node) + QStringLiteral(", K7 = ") + value(reading.value);
    }
    const float a = nodes[reading.node];
    const float b = nodes[reading.otherNode];
    return head + QStringLiteral("от узла ") + nodeText(reading.node) + QStringLiteral(" на ") +
           given(reading.wholeDegrees) + QStringLiteral(" целых градусов к узлу ") +
           nodeText(reading.otherNode) + QStringLiteral(": K7 = ") + given(a) + QStringLiteral(" + ") +
           given(reading.wholeDegrees) + QStringLiteral("·(") + given(b) + QStringLiteral(" − ") + given(a) +
           localised(QStringLiteral(")·0.05 = ")) + value(reading.value);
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
QString windColumnLine(float wind, int index) {
    QString line = QStringLiteral("Ветер v = ") + with(given(wind), metresPerSecond) +
                   QStringLiteral(" → столбец таблицы глубин ") + QString::number(index) +
                   QStringLiteral(" м/с (целая часть скорости)");
    if (std::trunc(wind) > 15)
        line += QStringLiteral("; за пределами таблицы (последний столбец 15 м/с)");
    else if (!(std::trunc(wind) >= 1))
        line += QStringLiteral("; меньше 1 м/с: первый столбец");
    return line;
}

// The depth of one cloud from its equivalent quantity: the table rows around it and the interpolation.
QString partialDepthLine(const QString& depthName, const QString& quantityName, float q, int index,
                         const calc::PartialDepth& depth) {
    const calc::DepthTableSpan span = calc::depthTableSpan(q, index);
    const QString head = depthName + QStringLiteral(" по ") + quantityName + QStringLiteral(" = ") +
                         with(given(q), tonnes) + QStringLiteral(": ");
    if (depth.beyondTable || span.beyondTable)
        return head + QStringLiteral("за пределами таблицы (последняя строка ") +
               with(given(span.lowerQuantity), tonnes) + QStringLiteral("): ") + depthName +
               QStringLiteral(" не меньше ") + with(given(depth.km), km);
    if (span.lowerQuantity == span.upperQuantity)
        return head + QStringLiteral("строка таблицы ") + with(given(span.lowerQuantity), tonnes) +
               QStringLiteral(": ") + depthName + QStringLiteral(" = ") + value(depth.km, km);
    return head + QStringLiteral("между строками ") + with(given(span.lowerQuantity), tonnes) +
           QStringLiteral(" (") + with(given(span.lowerDepth), km) + QStringLiteral(") и ") +
           with(given(span.upperQuantity), tonnes) + QStringLiteral(" (") + with(given(span.upperDepth), km) +
           QStringLiteral("): ") + depthName + QStringLiteral(" = ") + given(span.lowerDepth) +
           QStringLiteral(" + (") + given(span.upperDepth) + QStringLiteral(" − ") + given(span.lowerDepth) +
           QStringLiteral(")·(") + given(q) + QStringLiteral(" − ") + given(span.lowerQuantity) +
           QStringLiteral(")/(") + given(span.upperQuantity) + QStringLiteral(" − ") +
           given(span.lowerQuantity) + QStringLiteral(") = ") + value(depth.km, km);
}

// The depth of the zone from two quantities (the facility's second is 0), its combination and the
// transfer limit.
void depthLines(QStringList& out, float qe1, float qe2, float wind, float hours,
                calc::StabilityClass stability, const calc::ZoneDepth& depth, bool single) {
    const int index = calc::windIndex(wind);
    out << windColumnLine(wind, index);
    if (depth.refusal == calc::DepthRefusal::NegativeQuantity) {
        out << QStringLiteral("Эквивалентное количество меньше нуля: глубина не определена");
        return;
    }
    if (single) {
        out << partialDepthLine(QStringLiteral("Г1"), QStringLiteral("Qэ1"), qe1, index, depth.primary);
        out << partialDepthLine(QStringLiteral("Г2"), QStringLiteral("Qэ2"), qe2, index, depth.secondary);
        const bool firstLarger = qe1 > qe2;
        const calc::PartialDepth& larger = firstLarger ? depth.primary : depth.secondary;
        const calc::PartialDepth& smaller = firstLarger ? depth.secondary : depth.primary;
        out << QStringLiteral("Г = Г") + (firstLarger ? QStringLiteral("1") : QStringLiteral("2")) +
                   localised(QStringLiteral(" + 0.5·Г")) +
                   (firstLarger ? QStringLiteral("2") : QStringLiteral("1")) + QStringLiteral(" = ") +
                   r(larger.km) + localised(QStringLiteral(" + 0.5·")) + r(smaller.km) +
                   QStringLiteral(" = ") + value(depth.combined, km);
    } else {
        out << partialDepthLine(QStringLiteral("Г"), QStringLiteral("Qэ"), qe1, index, depth.primary);
    }
    const float speed = calc::frontSpeed(stability, index);
    QString speedLine = QStringLiteral("Скорость переноса переднего фронта облака v = ") +
                        with(given(speed), QStringLiteral("км/ч")) + QStringLiteral(" (") +
                        className(stability) + QStringLiteral(", столбец ") + QString::number(index) +
                        QStringLiteral(" м/с");
    if (stability != calc::StabilityClass::Isothermy && index > 4)
        speedLine += QStringLiteral("; для этого класса таблица кончается на 4 м/с, взят столбец 4");
    out << speedLine + u')';
    const long double transfer = static_cast<long double>(hours) * speed;
    out << QStringLiteral("Предел переноса Гп = N·v = ") + given(hours) + QStringLiteral("·") + given(speed) +
               QStringLiteral(" = ") + value(transfer, km);
    if (depth.refusal == calc::DepthRefusal::BeyondTable) {
        out << QStringLiteral("Гп больше Г, а Г за пределами таблицы известна лишь снизу: глубина за "
                              "пределами таблицы, не определена");
        return;
    }
    if (transfer > depth.combined)
        out << QStringLiteral("Гп > Г: глубину определяет таблица, Г = ") + value(depth.depth, km);
    else
        out << QStringLiteral("Гп ≤ Г: глубина ограничена переносом, Г = Гп = ") + value(depth.depth, km);
}

void possibleAreaLines(QStringList& out, float depth, float wind, float angle, float area) {
    out << QStringLiteral("Угол сектора φ = ") + given(angle) + QStringLiteral("° (ветер ") +
               angleBandText(wind) + QStringLiteral(", v = ") + with(given(wind), metresPerSecond) + u')';
    out << localised(QStringLiteral("Sв = 8.72·10⁻³·Г²·φ = 0.00872·")) + r(depth) + QStringLiteral("²·") +
               given(angle) + QStringLiteral(" = ") + value(area, squareKm);
}

void actualAreaLines(QStringList& out, calc::StabilityClass stability, float depth, float hours, float area) {
    const float k8 = calc::actualAreaCoefficient(stability);
    const double power = calc::power(hours, 0.2);
    out << QStringLiteral("K8 = ") + given(k8) + QStringLiteral(" (") + className(stability) +
               localised(QStringLiteral("); N^0.2 = ")) + given(hours) +
               localised(QStringLiteral("^0.2 = ")) + value(power);
    out << localised(QStringLiteral("Sф = K8·Г²·N^0.2 = ")) + given(k8) + QStringLiteral("·") + r(depth) +
               QStringLiteral("²·") + r(power) + QStringLiteral(" = ") + value(area, squareKm);
}

void lossesLines(QStringList& out, const calc::LossesState& losses, const QString& shown) {
    if (shown.isEmpty()) {
        out << notRun;
        return;
    }
    const QString placement = !losses.placement ? QStringLiteral("не выбрано")
                              : *losses.placement == calc::PeoplePlacement::Open
                                  ? QStringLiteral("в открытой местности")
                                  : QStringLiteral("в простейших укрытиях, зданиях");
    out << QStringLiteral("Исходные данные:");
    alignedLines(out, {{QStringLiteral("люди"), placement},
                       {QStringLiteral("обеспеченность противогазами p"),
                        with(given(losses.provision), QStringLiteral("%"))}});
    if (shown == calcText(calc::marks::error)) {
        out << QStringLiteral("Отказано: потери не определены (поле «Error»)");
        return;
    }
    if (losses.placement)
        out << QStringLiteral("Таблица потерь: ") + lossBandText(*losses.placement, losses.provision);
    out << QStringLiteral("Потери L = ") + value(losses.loss, QStringLiteral("%"));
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

void equivalentLines(QStringList& out, const SingleRoad& road) {
    const SingleRoad::Log& log = road.log();
    const calc::EquivalentState& s = road.equivalent();
    if (!log.equivalent.refusals.empty())
        out << refusalLine(log.equivalent.refusals);
    if (!log.equivalent.run) {
        if (log.equivalent.refusals.empty())
            out << notRun;
        return;
    }
    const calc::SubstanceRow* row = rowOf(road, log.substancePosition);
    if (row == nullptr)
        return;
    if (!log.equivalent.refusals.empty())
        out << QStringLiteral("Расчёт сделан с заменёнными значениями; поля Qэ1 и Qэ2 очищены");

    out << QStringLiteral("Исходные данные:");
    alignedLines(
        out, {{QStringLiteral("вещество"), substanceName(log.substancePosition)},
              {QStringLiteral("количество Q0"), with(given(s.amount), tonnes)},
              {QStringLiteral("скорость ветра v"), with(given(s.windSpeed), metresPerSecond)},
              {QStringLiteral("температура воздуха t"), with(given(s.temperature), QStringLiteral("°C"))},
              {QStringLiteral("толщина слоя h"), with(given(s.layer), QStringLiteral("м"))},
              {QStringLiteral("время после аварии N"), with(given(s.hours), hoursUnit)},
              {QStringLiteral("время суток"), timeOfDayText(s.timeOfDay)},
              {QStringLiteral("облачность"), cloudinessText(s.cloudiness)},
              {QStringLiteral("снежный покров"), log.snow ? QStringLiteral("есть") : QStringLiteral("нет")}});

    const calc::EquivalentQuantities& q = s.quantities;
    if (const std::optional<calc::StabilityClass> c = q.weather.stabilityClass)
        out << QStringLiteral("Степень вертикальной устойчивости: ") + timeOfDayText(s.timeOfDay) +
                   QStringLiteral(", ") + cloudinessText(s.cloudiness) + QStringLiteral(", ") +
                   (log.snow ? QStringLiteral("снег") : QStringLiteral("без снега")) + QStringLiteral(", ") +
                   classWindText(s.windSpeed) + QStringLiteral(" → ") + className(*c);
    else
        out << QStringLiteral("Степень вертикальной устойчивости: не определена");

    out << QStringLiteral("Строка вещества «") + substanceName(log.substancePosition) +
               QStringLiteral("»: K1 = ") + given(row->K1) + QStringLiteral(", K2 = ") + given(row->K2) +
               QStringLiteral(" т/(м²·ч), K3 = ") + given(row->K3) + QStringLiteral(", d = ") +
               given(row->d) + QStringLiteral(" т/м³");
    out << QStringLiteral("K1 = ") + given(q.K1) + QStringLiteral(", K2 = ") + given(row->K2) +
               QStringLiteral(", K3 = ") + given(q.K3);
    out << QStringLiteral("K4 = ") + given(q.weather.K4) + QStringLiteral(" (ветер ") +
               with(given(s.windSpeed), metresPerSecond) + QStringLiteral(")");
    out << QStringLiteral("K5 = ") + given(q.weather.K5) +
               (q.weather.stabilityClass ? QStringLiteral(" (") + className(*q.weather.stabilityClass) + u')'
                                         : QString());
    const calc::K7Reading k7 = calc::k7WarmerReading(row->K7, s.temperature);
    out << k7Text(row->K7, k7, s.temperature);
    if (!q.secondaryCloud)
        out << localised(QStringLiteral("K7 = 0: вторичное облако не образуется (Qэ2 = 0); время испарения "
                                        "считается с K7 = 0.01"));
    if (log.equivalentFault) {
        out << QStringLiteral("Расчёт прерван: ") + faultText(*log.equivalentFault);
        return;
    }
    out << QStringLiteral("Qэ1 = K1·K3·K5·K7·Q0 = ") + given(q.K1) + QStringLiteral("·") + given(q.K3) +
               QStringLiteral("·") + given(q.weather.K5) + QStringLiteral("·") + r(k7.value) +
               QStringLiteral("·") + given(s.amount) + QStringLiteral(" = ") + value(q.Qe1, tonnes);

    const float rawT = calc::evaporationHours(s.layer, row->d, row->K2, q.weather.K4, q.K7);
    QString tLine = QStringLiteral("Время испарения T = h·d/(K2·K4·K7) = ") + given(s.layer) +
                    QStringLiteral("·") + given(row->d) + QStringLiteral("/(") + given(row->K2) +
                    QStringLiteral("·") + given(q.weather.K4) + QStringLiteral("·") + r(q.K7) +
                    QStringLiteral(") = ") + value(rawT, hoursUnit);
    if (rawT < 1)
        tLine += QStringLiteral("; меньше 1 ч, принято T = 1 ч");
    out << tLine;
    out << localised(QStringLiteral("K6 = min(N, T)^0.8 = min(")) + given(s.hours) + QStringLiteral("; ") +
               r(q.T) + localised(QStringLiteral(")^0.8 = ")) + value(q.K6);
    out << QStringLiteral("Qэ2 = (1 − K1)·K2·K3·K4·K5·K6·K7·Q0/(h·d) = (1 − ") + given(q.K1) +
               QStringLiteral(")·") + given(row->K2) + QStringLiteral("·") + given(q.K3) +
               QStringLiteral("·") + given(q.weather.K4) + QStringLiteral("·") + given(q.weather.K5) +
               QStringLiteral("·") + r(q.K6) + QStringLiteral("·") + r(q.K7) + QStringLiteral("·") +
               given(s.amount) + QStringLiteral("/(") + given(s.layer) + QStringLiteral("·") + given(row->d) +
               QStringLiteral(") = ") + value(q.Qe2, tonnes);

    // The duration table gives some substances another temperature coefficient than the catalogue.
    const float durationK7 = calc::k7ColderReading(row->evaporationK7, s.temperature).value;
    if (durationK7 != k7.value) {
        calc::SubstanceRow other = *row;
        other.K7 = {durationK7, durationK7, durationK7, durationK7, durationK7};
        const calc::EquivalentInputs inputs{s.amount, s.windSpeed, s.temperature, s.layer,
                                            s.hours,  s.timeOfDay, s.cloudiness,  log.snow};
        const calc::EquivalentQuantities alternative = calc::equivalentQuantities(inputs, other, s.weather);
        QString note =
            QStringLiteral("Примечание: таблица продолжительности поражающего действия даёт при t = ") +
            given(s.temperature) + QStringLiteral(" °C K7 = ") + given(durationK7) +
            QStringLiteral(", а эквивалентное количество считается с K7 = ") + given(k7.value) +
            QStringLiteral("; с K7 = ") + given(durationK7) + QStringLiteral(" было бы Qэ2 = ");
        note += alternative.fault ? faultText(*alternative.fault) : value(alternative.Qe2, tonnes);
        out << note + QStringLiteral(" (для сведения, результаты не меняются)");
    }
}

void singleDepthLines(QStringList& out, const SingleRoad& road) {
    const SingleRoad::Log& log = road.log();
    if (!log.depth.refusals.empty()) {
        out << refusalLine(log.depth.refusals);
        if (log.depthClass && log.depthHours >= 0)
            depthLines(out, log.depthQe1, log.depthQe2, log.depthWind, log.depthHours, *log.depthClass,
                       log.depthTried, true);
        return;
    }
    if (!log.depth.run || !log.depthClass) {
        out << notRun;
        return;
    }
    depthLines(out, log.depthQe1, log.depthQe2, log.depthWind, log.depthHours, *log.depthClass, road.depth(),
               true);
}

void singleApproachLines(QStringList& out, const SingleRoad& road) {
    const SingleRoad::Log& log = road.log();
    if (!log.approach.run) {
        out << notRun;
        return;
    }
    if (!log.approach.refusals.empty())
        out << refusalLine(log.approach.refusals);
    const calc::ApproachState& a = road.approach();
    switch (log.approachShown) {
    case calc::ApproachOutcome::NotReached:
        out << QStringLiteral("R = ") + with(given(a.distance), km) + QStringLiteral(" > Г = ") +
                   with(given(a.depth), km) + QStringLiteral(": облако до объекта не дойдёт");
        return;
    case calc::ApproachOutcome::NoTime:
        out << QStringLiteral("Время подхода не определено");
        return;
    case calc::ApproachOutcome::BelowOneMinute:
    case calc::ApproachOutcome::Time:
        break;
    }
    out << QStringLiteral("Расстояние до объекта R = ") + with(given(a.distance), km) +
               QStringLiteral(", ветер ") + with(given(a.windSpeed), metresPerSecond) +
               QStringLiteral(" → столбец ") + QString::number(a.windIndex) +
               QStringLiteral(", скорость переноса v = ") + with(given(a.frontSpeed), QStringLiteral("км/ч"));
    out << QStringLiteral("t = R/v = ") + given(a.distance) + QStringLiteral("/") + given(a.frontSpeed) +
               QStringLiteral(" = ") + value(a.hours, hoursUnit) + QStringLiteral(" → ") +
               (log.approachShown == calc::ApproachOutcome::BelowOneMinute
                    ? QStringLiteral("меньше 1 мин")
                    : clockText(calc::approachClock(a.hours)));
}

void singleDurationLines(QStringList& out, const SingleRoad& road) {
    const SingleRoad::Log& log = road.log();
    if (!log.duration.run) {
        out << notRun;
        return;
    }
    if (!log.duration.refusals.empty()) {
        out << refusalLine(log.duration.refusals);
        return;
    }
    const calc::DurationState& d = road.duration();
    const std::optional<calc::EvaporationData> data = calc::evaporationData(
        calc::substanceAtPosition(log.durationSubstancePosition), road.equivalent().otherRow);
    if (!data)
        return;
    const calc::K7Reading k7 = calc::k7ColderReading(data->K7, d.temperature);
    const float k4 = calc::k4(d.windSpeed).value_or(0);
    out << QStringLiteral("Вещество: ") + substanceName(log.durationSubstancePosition) +
               QStringLiteral("; по таблице испарения K2 = ") + given(data->K2) + QStringLiteral(", d = ") +
               given(data->d) + QStringLiteral(" т/м³; K4 = ") + given(k4) + QStringLiteral(" (ветер ") +
               with(given(d.windSpeed), metresPerSecond) + u')';
    out << k7Text(data->K7, k7, d.temperature) + QStringLiteral(" (от более холодного узла)");
    out << QStringLiteral("T = h·d/(K2·K4·K7) = ") + given(d.layer) + QStringLiteral("·") + given(data->d) +
               QStringLiteral("/(") + given(data->K2) + QStringLiteral("·") + given(k4) +
               QStringLiteral("·") + r(k7.value) + QStringLiteral(") = ") + value(d.duration, hoursUnit) +
               QStringLiteral(" → ") + clockText(calc::splitHours(d.duration));
}

bool anythingSingle(const SingleRoad& road) {
    const SingleRoad::Log& l = road.log();
    for (const SingleRoad::StepLog* step :
         {&l.equivalent, &l.depth, &l.actualArea, &l.possibleArea, &l.approach, &l.duration})
        if (step->run || !step->refusals.empty())
            return true;
    return false;
}

// The two areas, as both roads log them.
template <class Road> void areaSections(Record& out, const QString& prefix, const Road& road) {
    using Step = typename Road::Step;
    const auto& log = road.log();
    Section possible{heading(prefix + QStringLiteral("Площадь зоны возможного заражения"),
                             road.isStale(Step::PossibleArea)),
                     {}};
    if (!log.possibleArea.refusals.empty())
        possible.lines << refusalLine(log.possibleArea.refusals);
    else if (!log.possibleArea.run)
        possible.lines << notRun;
    else
        possibleAreaLines(possible.lines, log.sectorDepth, log.sectorWind, road.sectorAngle(),
                          road.possibleAreaValue());
    out.push_back(std::move(possible));

    Section actual{heading(prefix + QStringLiteral("Площадь зоны фактического заражения"),
                           road.isStale(Step::ActualArea)),
                   {}};
    if (!log.actualArea.refusals.empty())
        actual.lines << refusalLine(log.actualArea.refusals);
    else if (!log.actualArea.run || !log.areaClass)
        actual.lines << notRun;
    else
        actualAreaLines(actual.lines, *log.areaClass, log.areaDepth, log.areaHours, road.actualAreaValue());
    out.push_back(std::move(actual));
}

void singleSections(Record& out, const SingleRoad& road) {
    const QString prefix = QStringLiteral("Один АХОВ. ");
    Section equivalent{heading(prefix + QStringLiteral("Эквивалентные количества Qэ1 и Qэ2"),
                               road.isStale(SingleRoad::Step::Equivalent)),
                       {}};
    equivalentLines(equivalent.lines, road);
    out.push_back(std::move(equivalent));

    Section depth{
        heading(prefix + QStringLiteral("Глубина зоны заражения"), road.isStale(SingleRoad::Step::Depth)),
        {}};
    singleDepthLines(depth.lines, road);
    out.push_back(std::move(depth));

    areaSections(out, prefix, road);

    Section approach{heading(prefix + QStringLiteral("Время подхода заражённого воздуха к объекту"),
                             road.isStale(SingleRoad::Step::Approach)),
                     {}};
    singleApproachLines(approach.lines, road);
    out.push_back(std::move(approach));

    Section duration{heading(prefix + QStringLiteral("Продолжительность поражающего действия"),
                             road.isStale(SingleRoad::Step::Duration)),
                     {}};
    singleDurationLines(duration.lines, road);
    out.push_back(std::move(duration));

    Section losses{heading(prefix + QStringLiteral("Потери людей"), road.isStale(SingleRoad::Step::Losses)),
                   {}};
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

void entryLines(QStringList& out, int number, const FacilityRoad::EntryLog& e) {
    const calc::EntryInput& in = e.input;
    const calc::EntryTerm& t = e.term;
    out << QString::number(number) + QStringLiteral(". ") + substanceName(in.substance) +
               QStringLiteral(": Q = ") + with(given(in.quantity), tonnes) + QStringLiteral(", h = ") +
               with(given(in.layer), QStringLiteral("м")) + QStringLiteral("; погода при вводе: ") +
               weatherText(in.windSpeed, in.temperature, in.hours, in.stability);
    const calc::SubstanceRow& row = calc::catalogueRow(in.substance);
    out << indent + QStringLiteral("по таблице испарения K2 = ") + given(t.K2) + QStringLiteral(", K3 = ") +
               given(t.K3) + QStringLiteral(", d = ") + given(t.d) + QStringLiteral(" т/м³; K4 = ") +
               given(t.K4) + QStringLiteral(", K5 = ") + given(t.K5);
    out << indent + k7Text(row.evaporationK7, calc::k7WarmerReading(row.evaporationK7, in.temperature),
                           in.temperature);
    if (t.K7 == 0) {
        out << indent + QStringLiteral("K7 = 0: вещество не испаряется, слагаемое 0");
    } else {
        out << indent + QStringLiteral("T = h·d/(K2·K4·K7) = ") + given(in.layer) + QStringLiteral("·") +
                   given(t.d) + QStringLiteral("/(") + given(t.K2) + QStringLiteral("·") + given(t.K4) +
                   QStringLiteral("·") + r(t.K7) + QStringLiteral(") → ") + value(t.T, hoursUnit) +
                   localised(QStringLiteral(" (не меньше 1 ч); K6 = min(N, T)^0.8 = ")) + value(t.K6);
        out << indent + QStringLiteral("слагаемое = 20·K5·K4·K2·K3·K6·K7·Q/d = 20·") + given(t.K5) +
                   QStringLiteral("·") + given(t.K4) + QStringLiteral("·") + given(t.K2) +
                   QStringLiteral("·") + given(t.K3) + QStringLiteral("·") + r(t.K6) + QStringLiteral("·") +
                   r(t.K7) + QStringLiteral("·") + given(in.quantity) + QStringLiteral("/") + given(t.d) +
                   QStringLiteral(" = ") + value(t.term, tonnes);
    }
    out << indent + QStringLiteral("сумма Qэ = ") + value(e.total, tonnes);
}

bool anythingFacility(const FacilityRoad& road) {
    const FacilityRoad::Log& l = road.log();
    for (const FacilityRoad::StepLog* step : {&l.weather, &l.entry, &l.actualArea, &l.possibleArea})
        if (step->run || !step->refusals.empty())
            return true;
    // The losses window tells both hubs; losses alone compute nothing of this road.
    return false;
}

void facilitySections(Record& out, const FacilityRoad& road) {
    const FacilityRoad::Log& log = road.log();
    const QString prefix = QStringLiteral("Объект с несколькими АХОВ. ");
    Section entries{prefix + QStringLiteral("Погода и вещества"), {}};
    entries.lines << QStringLiteral("Погода (последняя прочитанная): ") +
                         weatherText(road.weather().windSpeed, road.weather().temperature,
                                     road.weather().hours, std::nullopt);
    if (!log.weather.refusals.empty())
        entries.lines << QStringLiteral("Расчёт погоды: ") + refusalLine(log.weather.refusals);
    if (!log.entry.refusals.empty())
        entries.lines << QStringLiteral("Последний ввод вещества: ") + refusalLine(log.entry.refusals);
    if (log.entries.empty())
        entries.lines << QStringLiteral("Вещества: ") + notRun;
    entries.lines.reserve(entries.lines.size() + 5 * static_cast<qsizetype>(log.entries.size()));
    for (std::size_t i = 0; i < log.entries.size(); ++i)
        entryLines(entries.lines, static_cast<int>(i) + 1, log.entries[i]);
    out.push_back(std::move(entries));

    Section depth{
        heading(prefix + QStringLiteral("Глубина зоны заражения"), road.isStale(FacilityRoad::Step::Depth)),
        {}};
    if (!log.depthShown) {
        depth.lines << notRun;
    } else {
        if (!log.depth.refusals.empty())
            depth.lines << refusalLine(log.depth.refusals);
        if (log.depth.shown == calc::FacilityDepthOutcome::Empty && log.depth.refusals.empty())
            depth.lines << QStringLiteral("Поле глубины очищено");
        else if (log.depth.refusals.empty() || log.depth.depth.refusal != calc::DepthRefusal::None) {
            depth.lines << QStringLiteral("Qэ = ") + value(log.depthTotal, tonnes) +
                               QStringLiteral("; погода: ") +
                               weatherText(log.depthWind, road.weather().temperature, log.depthHours,
                                           log.depthClass);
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

Record calculationRecord(const SingleRoad& single, const FacilityRoad& facility) {
    Record out;
    if (anythingSingle(single))
        singleSections(out, single);
    if (anythingFacility(facility))
        facilitySections(out, facility);
    if (out.empty())
        out.push_back({QStringLiteral("Ход расчёта"), {QStringLiteral("Расчётов ещё не было: ") + notRun}});
    return out;
}

QString toText(const Record& record) {
    QStringList lines;
    for (const Section& section : record) {
        if (!lines.isEmpty())
            lines << QString();
        lines << section.title;
        for (const QString& line : section.lines)
            lines << indent + line;
    }
    return lines.join(u'\n');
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
        if (!made && f.depth.refusals.empty())
            out.back().why = QStringLiteral("Глубина не рассчитана: погода отвергнута");
    }
    return out;
}

} // namespace record
