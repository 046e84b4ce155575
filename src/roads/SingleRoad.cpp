// SingleRoad: the state of the single-substance road and the steps an operator runs on it.
#include "roads/SingleRoad.h"

#include "roads/OtherSubstance.h"

#include "calc/numeric.h"
#include "text/NumberText.h"

using text::parseNumber;
using text::readNumber;
using text::showNumber;

namespace {

// A depth beyond the depth table is only known to exceed the 1000 t row: ">363".
Shown partialDepthText(const calc::PartialDepth& depth) {
    if (!depth.beyondTable)
        return Shown::number(depth.km);
    return Shown::ofText(calcText(calc::marks::beyondTable) + showNumber(depth.km));
}

// One of the approach time's fields: its mark, its number, or empty.
Shown shownField(const calc::ApproachField& field) {
    if (field.number)
        return Shown::number(*field.number);
    return field.mark.empty() ? Shown() : Shown::ofText(calcText(field.mark));
}

QString classText(std::optional<calc::StabilityClass> stability) {
    return stability ? QString::number(static_cast<int>(*stability)) : QString();
}

// A list's item is known by its position; a typed text that matches no item by the text itself.
QString listReading(int position, const QString& text) {
    return position >= 0 ? QString::number(position) : QStringLiteral("-1 ") + text;
}

// The other substance's row as the duration step reads it from the last equivalent calculation.
QStringList rowReading(const calc::SubstanceRow& row) {
    QStringList out;
    const auto add = [&out](float value) { out << QString::number(static_cast<double>(value), 'g', 9); };
    add(row.evaporationK2);
    add(row.d);
    for (float node : row.evaporationK7)
        add(node);
    return out;
}

} // namespace

SingleRoad::State SingleRoad::state() const {
    return {m_results,         m_equivalent,      m_depth,          m_sectorAngle, m_possibleArea,
            m_actualArea,      m_approach,        m_duration,       m_areaWindow,  m_losses,
            m_durationEnabled, m_approachEnabled, m_readings.all(), m_log};
}

void SingleRoad::restore(const State& state) {
    m_results = state.results;
    m_equivalent = state.equivalent;
    m_depth = state.depth;
    m_sectorAngle = state.sectorAngle;
    m_possibleArea = state.possibleArea;
    m_actualArea = state.actualArea;
    m_approach = state.approach;
    m_duration = state.duration;
    m_areaWindow = state.areaWindow;
    m_losses = state.losses;
    m_durationEnabled = state.durationEnabled;
    m_approachEnabled = state.approachEnabled;
    m_readings = StepReadings<Step, stepCount>(state.lastReading);
    m_log = state.log;
    emit staleChanged();
}

QStringList SingleRoad::readingOf(Step step, const EquivalentTexts& c, const QString& distance,
                                  const AreaWindowTexts& a) const {
    const QString stability = classText(stabilityClass());
    switch (step) {
    case Step::Equivalent:
        return QStringList{QString::number(c.substancePosition),
                           c.amount,
                           c.windSpeed,
                           c.temperature,
                           c.layer,
                           c.hours,
                           listReading(c.timeOfDayPosition, c.timeOfDayText),
                           listReading(c.cloudinessPosition, c.cloudinessText),
                           QString::number(c.snow)} +
               (c.substancePosition == calc::otherSubstance ? c.otherSubstance : QStringList());
    case Step::Depth:
        return {c.windSpeed, c.hours, m_results.qe1.text(), m_results.qe2.text(), stability};
    case Step::ActualArea:
        return {c.hours, m_results.depth.text(), stability};
    case Step::PossibleArea:
        return {c.windSpeed, m_results.depth.text()};
    case Step::Approach:
        return {c.windSpeed, m_results.depth.text(), distance, stability};
    case Step::Duration:
        return QStringList{QString::number(c.substancePosition), c.windSpeed, c.temperature, c.layer} +
               (c.substancePosition == calc::otherSubstance && m_equivalent.otherRow
                    ? rowReading(*m_equivalent.otherRow)
                    : QStringList());
    case Step::AreaWindow:
        return {a.windSpeed, a.hours, a.depth, QString::number(a.classPosition)};
    case Step::Losses:
        // Read from the losses window alone; see showLosses.
        return {};
    }
    return {};
}

void SingleRoad::ran(Step step, const EquivalentTexts& conditions, const QString& distance,
                     const AreaWindowTexts& areaWindow) {
    if (m_tracking == Tracking::Off)
        return;
    m_readings.remember(step, readingOf(step, conditions, distance, areaWindow));
    emit staleChanged();
}

// A result is stale when what its step read changed, and also when a result it read is stale: the class
// and the quantities of a changed wind make another depth, and another area of that depth.
bool SingleRoad::isStale(Step step) const {
    if (!m_readings.last(step))
        return false;
    switch (step) {
    case Step::Depth:
        return readingChanged(step) || isStale(Step::Equivalent);
    case Step::ActualArea:
    case Step::Approach:
        return readingChanged(step) || isStale(Step::Depth) || isStale(Step::Equivalent);
    case Step::PossibleArea:
        return readingChanged(step) || isStale(Step::Depth);
    default:
        return readingChanged(step);
    }
}

bool SingleRoad::readingChanged(Step step) const {
    if (step == Step::Losses)
        return lossesStale(m_readings.last(step), m_lossesSource);
    const bool readsConditions = step != Step::AreaWindow;
    if ((readsConditions && !m_conditionsSource) || (step == Step::Approach && !m_distanceSource) ||
        (step == Step::AreaWindow && !m_areaWindowSource))
        return false;
    return m_readings.stale(step, [&] {
        const EquivalentTexts conditions = readsConditions ? m_conditionsSource() : EquivalentTexts{};
        const QString distance = step == Step::Approach ? m_distanceSource() : QString();
        const AreaWindowTexts areaWindow =
            step == Step::AreaWindow ? m_areaWindowSource() : AreaWindowTexts{};
        return readingOf(step, conditions, distance, areaWindow);
    });
}

void SingleRoad::calculateEquivalent(const EquivalentTexts& texts, const Refuse& refuse) {
    std::optional<calc::SubstanceRow> otherRow;
    if (texts.substancePosition == calc::otherSubstance) {
        if (const std::optional<calc::Message> missing = missingOtherProperty(texts.otherSubstance)) {
            m_log.equivalent = {false, {*missing}};
            m_log.equivalentFault.reset();
            emit stepLogged();
            refuse(messageText(*missing));
            clearQuantities(texts);
            return;
        }
        try {
            otherRow = otherSubstanceRow(texts.otherSubstance);
        } catch (const calc::CalcFault& fault) {
            // The row itself is undefined (a heat of evaporation of 0): nothing is computed from it.
            m_log.equivalent = {false, {}};
            m_log.equivalentFault = fault.kind();
            emit stepLogged();
            clearQuantities(texts);
            throw;
        }
    }
    calc::EquivalentReading in;
    in.substance = calc::substanceAtPosition(texts.substancePosition);
    in.amount = readNumber(texts.amount);
    in.windSpeed = readNumber(texts.windSpeed);
    in.temperature = readNumber(texts.temperature);
    in.layer = readNumber(texts.layer);
    in.hours = readNumber(texts.hours);
    in.timeOfDay = timeOfDayAtPosition(texts.timeOfDayPosition);
    in.cloudiness = cloudinessAtPosition(texts.cloudinessPosition);
    in.snow = texts.snow;

    const calc::EquivalentOutcome out = calc::equivalentStep(m_equivalent, in, otherRow);
    m_log.equivalent = {out.computed, out.refusals};
    m_log.equivalentFault = out.fault;
    if (out.computed) {
        m_log.substancePosition = texts.substancePosition;
        m_log.snow = texts.snow;
    }
    emit stepLogged();
    refuseAll(refuse, out.refusals);
    if (!out.computed)
        return;
    if (m_equivalent.weather.stabilityClass)
        emit stabilityClassDecided();
    // An arithmetic fault ends the calculation here: the class is shown, and the quantities of other
    // inputs are emptied as after a refused input.
    if (out.fault) {
        clearQuantities(texts);
        throw calc::CalcFault(*out.fault);
    }

    // After a refused input the results are emptied and the duration step keeps its state.
    if (out.inputError) {
        clearQuantities(texts);
        return;
    }
    m_results.qe1 = Shown::number(m_equivalent.quantities.Qe1);
    m_results.qe2 = Shown::number(m_equivalent.quantities.Qe2);
    m_durationEnabled = true;
    emit equivalentShown(true);
    ran(Step::Equivalent, texts, {}, {});
}

void SingleRoad::clearQuantities(const EquivalentTexts& texts) {
    m_results.qe1.clear();
    m_results.qe2.clear();
    emit equivalentShown(false);
    ran(Step::Equivalent, texts, {}, {});
}

// Every read and check comes before the first write, so a refused or unreadable input leaves the hub as it
// was, the approach step included. The quantities are read as the hub shows them.
void SingleRoad::calculateDepth(const QString& windSpeed, const QString& hours, const Refuse& refuse) {
    const float qe1 = m_results.qe1.value();
    const float qe2 = m_results.qe2.value();
    const float wind = parseNumber(windSpeed);
    const float time = parseNumber(hours);
    const calc::DepthOutcome out = calc::depthStep(qe1, qe2, wind, stabilityClass(), time);
    m_log.depth.refusals = out.refusals;
    m_log.depthQe1 = qe1;
    m_log.depthQe2 = qe2;
    m_log.depthWind = wind;
    m_log.depthHours = time;
    m_log.depthClass = stabilityClass();
    m_log.depthTried = out.depth;
    emit stepLogged();
    refuseAll(refuse, out.refusals);
    if (!out.refusals.empty())
        return;
    m_log.depth.run = true;
    m_depth = out.depth;
    m_approachEnabled = true;
    m_results.depth = Shown::number(m_depth.depth);
    m_results.depth1 = partialDepthText(m_depth.primary);
    m_results.depth2 = partialDepthText(m_depth.secondary);
    emit depthShown();
    EquivalentTexts read;
    read.windSpeed = windSpeed;
    read.hours = hours;
    ran(Step::Depth, read, {}, {});
}

void SingleRoad::calculateActualArea(const QString& hours, const Refuse& refuse) {
    const float time = parseNumber(hours);
    const float depth = m_results.depth.value();
    const calc::AreaOutcome out = calc::actualAreaStep(stabilityClass(), time, depth);
    m_log.actualArea.refusals = out.refusals;
    emit stepLogged();
    refuseAll(refuse, out.refusals);
    if (!out.refusals.empty())
        return;
    m_log.actualArea.run = true;
    m_log.areaHours = time;
    m_log.areaDepth = depth;
    m_log.areaClass = stabilityClass();
    m_actualArea = out.area;
    m_results.actualArea = Shown::number(m_actualArea);
    emit actualAreaShown();
    EquivalentTexts read;
    read.hours = hours;
    ran(Step::ActualArea, read, {}, {});
}

void SingleRoad::calculatePossibleArea(const QString& windSpeed, const Refuse& refuse,
                                       const std::function<void(float angle, float area)>& showSector) {
    calc::Refusals refusals;
    const std::optional<calc::PossibleAreaOutcome> out =
        runPossibleArea(m_results.depth, windSpeed, refuse, showSector, &refusals);
    m_log.possibleArea.refusals = refusals;
    if (!out) {
        emit stepLogged();
        return;
    }
    m_log.possibleArea.run = true;
    m_log.sectorDepth = m_results.depth.value();
    m_log.sectorWind = parseNumber(windSpeed);
    m_sectorAngle = out->angle;
    m_possibleArea = out->area;
    emit stepLogged();
    m_results.possibleArea = Shown::number(m_possibleArea);
    emit possibleAreaShown();
    EquivalentTexts read;
    read.windSpeed = windSpeed;
    ran(Step::PossibleArea, read, {}, {});
}

void SingleRoad::calculateDuration(int substancePosition, const QString& windSpeed,
                                   const QString& temperature, const QString& layer, const Refuse& refuse) {
    calc::DurationReading in;
    in.windSpeed = readNumber(windSpeed);
    in.temperature = readNumber(temperature);
    in.layer = readNumber(layer);
    in.substance = calc::substanceAtPosition(substancePosition);
    const calc::DurationOutcome out = calc::durationStep(m_duration, in, m_equivalent.otherRow);
    m_log.duration = {true, out.refusals};
    m_log.durationSubstancePosition = substancePosition;
    emit stepLogged();
    refuseAll(refuse, out.refusals);
    // A refused input shows "Error" in place of the hours and leaves the minutes as they were.
    if (out.error) {
        m_results.durationHours = Shown::ofText(calcText(calc::marks::error));
    } else {
        m_results.durationHours = Shown::number(out.time.hours);
        m_results.durationMinutes = Shown::number(out.time.minutes);
    }
    emit durationShown();
    EquivalentTexts read;
    read.substancePosition = substancePosition;
    read.windSpeed = windSpeed;
    read.temperature = temperature;
    read.layer = layer;
    ran(Step::Duration, read, {}, {});
}

void SingleRoad::calculateApproach(const QString& windSpeed, const QString& distance, const Refuse& refuse) {
    calc::ApproachReading in;
    in.windSpeed = readNumber(windSpeed);
    in.depth = m_results.depth.reading();
    in.distance = readNumber(distance);
    const calc::ApproachOutcome out = calc::approachStep(m_approach, in, stabilityClass());
    m_log.approach = {true, out.refusals};
    m_log.approachShown = out.shown;
    emit stepLogged();
    refuseAll(refuse, out.refusals);
    const calc::ApproachFields fields = calc::approachFields(out);
    m_results.approachHours = shownField(fields.hours);
    m_results.approachMinutes = shownField(fields.minutes);
    emit approachShown();
    EquivalentTexts read;
    read.windSpeed = windSpeed;
    ran(Step::Approach, read, distance, {});
}

void SingleRoad::calculateAreaWindow(const QString& windSpeed, const QString& hours, const QString& depth,
                                     int classPosition, const Refuse& refuse) {
    calc::ActualAreaReading in;
    in.windSpeed = readNumber(windSpeed);
    in.hours = readNumber(hours);
    in.depth = readNumber(depth);
    in.stability = classAtPosition(classPosition);
    const calc::ActualAreaOutcome out = calc::actualAreaWindowStep(m_areaWindow, in);
    refuseAll(refuse, out.refusals);
    m_results.areaWindowArea = out.area ? Shown::number(*out.area) : Shown();
    emit areaWindowShown();
    ran(Step::AreaWindow, {}, {}, {windSpeed, hours, depth, classPosition});
}

void SingleRoad::showLosses(const QString& text) {
    m_results.losses = Shown::ofText(text);
    emit lossesShown();
    m_readings.remember(Step::Losses, lossesReading(text, m_lossesSource));
    emit staleChanged();
}
