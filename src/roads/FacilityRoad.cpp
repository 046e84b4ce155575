// FacilityRoad: the state of the facility road and its steps.
#include "roads/FacilityRoad.h"

#include "calc/catalogue.h"
#include "text/NumberText.h"

using text::parseNumber;
using text::readNumber;
using text::showNumber;

namespace {

// Weather, entry and removal steps all read the texts through here, so they judge the same fields
// alike. A value may come back absent, and whoever dereferences one must first know from the
// step's outcome that it was read.
calc::FacilityWeatherReading reading(const FacilityRoad::WeatherTexts& texts) {
    return {readNumber(texts.windSpeed), readNumber(texts.temperature), readNumber(texts.hours),
            classAtPosition(texts.classPosition)};
}

} // namespace

// The values are matched to the fields of State by position, so this list must follow the order of
// its declaration.
FacilityRoad::State FacilityRoad::state() const {
    return {m_results,     m_total,        m_weather,    m_entries,        m_lastTerm,
            m_sectorAngle, m_possibleArea, m_actualArea, m_readings.all(), m_log};
}

// Of the signals, only staleChanged is emitted here: depthShown, the area signals and entryAdded
// are not, so whoever displays the results must read them again after a restore.
void FacilityRoad::restore(const State& state) {
    m_results = state.results;
    m_total = state.total;
    m_weather = state.weather;
    m_entries = state.entries;
    m_lastTerm = state.lastTerm;
    m_sectorAngle = state.sectorAngle;
    m_possibleArea = state.possibleArea;
    m_actualArea = state.actualArea;
    m_readings = StepReadings<Step, stepCount>(state.lastReading);
    m_log = state.log;
    // Counts the changes to the entry list other than an append: a restore and a removal raise it,
    // enter does not.
    ++m_entryRewrites;
    emit staleChanged();
}

// A list that is not empty starts with a space: entries A and B give " A, B".
QString FacilityRoad::names() const {
    if (m_entries.empty())
        return QString();
    QString names = QStringLiteral(" ");
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (i > 0)
            names += QStringLiteral(", ");
        names += m_entries[i].name;
    }
    return names;
}

// The inputs a step depends on, as texts. The same function supplies the reading remembered after
// a run and the one compared with it later, so a step that gains an input needs it added here, or
// a change of that input would not mark its result stale. The areas include the depth's text, so a
// different depth makes them stale as well.
QStringList FacilityRoad::readingOf(Step step, const WeatherTexts& w) const {
    const QString stability = QString::number(w.classPosition);
    switch (step) {
    case Step::Depth:
        return {w.windSpeed, w.temperature, w.hours, stability};
    case Step::ActualArea:
        return {stability, w.hours, m_results.depth.text()};
    case Step::PossibleArea:
        return {w.windSpeed, m_results.depth.text()};
    case Step::Losses:
        // Read from the losses window alone; see showLosses.
        return {};
    }
    return {};
}

// Call this after the step's result is stored, so that handlers of staleChanged find the new
// result together with its reading.
void FacilityRoad::ran(Step step, const WeatherTexts& weather) {
    m_readings.remember(step, readingOf(step, weather));
    emit staleChanged();
}

// An area read the depth: a stale depth leaves it stale too.
bool FacilityRoad::isStale(Step step) const {
    if (step == Step::Losses)
        return lossesStale(m_readings.last(step), m_lossesSource);
    // Without a source of the current weather there is nothing to compare with, and the result
    // counts as current.
    if (!m_weatherSource)
        return false;
    if (m_readings.stale(step, [&] { return readingOf(step, m_weatherSource()); }))
        return true;
    // Temperature is not among the possible area's inputs, yet editing it makes the depth stale,
    // and through this line the area too. An area that has not been run has no reading and is not
    // marked. The recursion ends after one level, since Depth is neither of the two areas.
    return (step == Step::ActualArea || step == Step::PossibleArea) && m_readings.last(step) &&
           isStale(Step::Depth);
}

// Refusals are told first, whatever the outcome. Kept then leaves before ran, so the standing
// depth keeps the reading it was computed from and still shows as stale if the weather has changed
// since. Empty does count as a run: the cleared field belongs to the present weather.
void FacilityRoad::showDepth(const calc::FacilityDepthOutcome& out, const Refuse& refuse,
                             const WeatherTexts& weather) {
    refuseAll(refuse, out.refusals);
    switch (out.shown) {
    case calc::FacilityDepthOutcome::Kept:
        return;
    case calc::FacilityDepthOutcome::Empty:
        // No depth of a smaller total, or of refused weather, may stand as the current one.
        m_results.depth.clear();
        break;
    case calc::FacilityDepthOutcome::Depth:
        m_results.depth = Shown::number(out.depth.depth);
        break;
    }
    emit depthShown();
    ran(Step::Depth, weather);
}

void FacilityRoad::calculateWeather(const WeatherTexts& weather, const Refuse& refuse) {
    const calc::FacilityDepthOutcome out = calc::facilityWeatherStep(m_weather, reading(weather), m_total);
    m_log.weather = {true, out.refusals};
    emit stepLogged();
    if (out.shown != calc::FacilityDepthOutcome::Kept) {
        m_log.depthShown = true;
        m_log.depth = out;
        m_log.depthTotal = m_total.total;
        m_log.depthWind = m_weather.windSpeed;
        m_log.depthHours = m_weather.hours;
        // A position that names no class leaves the class logged earlier in place.
        if (const std::optional<calc::StabilityClass> stability = classAtPosition(weather.classPosition))
            m_log.depthClass = *stability;
    }
    showDepth(out, refuse, weather);
}

// An index outside the list changes nothing and returns false. Otherwise the entry is removed for
// good, even if the weather is then refused: the result is true and only the depth depends on the
// refusals.
bool FacilityRoad::remove(int index, const WeatherTexts& weather, const Refuse& refuse) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size())
        return false;
    m_entries.erase(m_entries.begin() + index);
    ++m_entryRewrites;
    // Handlers run with the entry already gone from m_entries but with the earlier depth still in
    // m_results; depthShown follows later if the depth changes.
    emit entryRemoved(index);
    std::vector<calc::Extended> remaining;
    remaining.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
        remaining.push_back(entry.term);
    const calc::FacilityWeatherReading now = reading(weather);
    const calc::FacilityDepthOutcome out = calc::removalStep(m_total, remaining, now);
    // The record lists the entries that remain, each with the total after it as if the removed one had
    // never been entered.
    if (static_cast<std::size_t>(index) < m_log.entries.size()) {
        m_log.entries.erase(m_log.entries.begin() + index);
        float total = 0;
        // If terms 2, 3 and 4 had totals 2, 5 and 9, removing the middle one leaves totals 2 and
        // 6.
        for (EntryLog& entry : m_log.entries)
            entry.total = total = calc::addToTotal(total, entry.term.term);
    }
    // The dereferences below rely on removalStep giving Depth only when wind speed, hours and
    // class were all read.
    if (out.shown == calc::FacilityDepthOutcome::Depth) {
        m_log.depthShown = true;
        m_log.depth = out;
        m_log.depthTotal = m_total.total;
        m_log.depthWind = *now.windSpeed;
        m_log.depthHours = *now.hours;
        m_log.depthClass = *now.stability;
    } else {
        m_log.depthShown = false;
    }
    emit stepLogged();
    showDepth(out, refuse, weather);
    return true;
}

// A refused entry returns false with only its refusals logged, and the list and the last term stay
// as they were. A made one goes through a fixed order: log, last term, whenMade, depth, and only
// then the entry list and entryAdded.
bool FacilityRoad::enter(const WeatherTexts& weather, int substancePosition, const QString& amount,
                         const QString& layer, const Refuse& refuse, const std::function<void()>& whenMade) {
    calc::EntryReading in;
    in.weather = reading(weather);
    in.amount = readNumber(amount);
    in.layer = readNumber(layer);
    in.substance = calc::substanceAtPosition(substancePosition);
    const calc::EntryOutcome out = calc::entryStep(m_total, in);
    m_log.entry = {true, out.refusals};
    emit stepLogged();
    refuseAll(refuse, out.refusals);
    if (!out.made)
        return false;
    // A made entry read every value: none of them is missing here.
    const calc::EntryInput input{
        in.substance.number, *in.amount,           *in.layer, *in.weather.temperature, *in.weather.windSpeed,
        *in.weather.hours,   *in.weather.stability};
    m_log.entries.push_back({input, out.term, out.total});
    m_log.depthShown = true;
    m_log.depth = out.depthShown;
    m_log.depthTotal = out.total;
    m_log.depthWind = input.windSpeed;
    m_log.depthHours = input.hours;
    m_log.depthClass = input.stability;
    m_lastTerm = out.term;
    // The callback can already use m_lastTerm, but names() does not yet include the new entry.
    whenMade();
    showDepth(out.depthShown, refuse, weather);
    // The amount is kept as typed, while the term keeps its calculated value for a later removal
    // to sum again.
    m_entries.push_back({calcText(*calc::reportSubstanceName(in.substance.number)), amount, out.term.term});
    emit entryAdded(static_cast<int>(m_entries.size()) - 1);
    return true;
}

// A refusal replaces the logged refusals and stops there: the earlier area, its reading and the
// logged inputs stay.
void FacilityRoad::calculateActualArea(const WeatherTexts& weather, const Refuse& refuse) {
    const std::optional<calc::StabilityClass> stability = classAtPosition(weather.classPosition);
    const float hours = parseNumber(weather.hours);
    const float depth = m_results.depth.value();
    const calc::AreaOutcome out = calc::facilityActualAreaStep(stability, hours, depth);
    m_log.actualArea.refusals = out.refusals;
    emit stepLogged();
    refuseAll(refuse, out.refusals);
    if (!out.refusals.empty())
        return;
    m_log.actualArea.run = true;
    m_log.areaHours = hours;
    m_log.areaDepth = depth;
    m_log.areaClass = stability;
    m_actualArea = out.area;
    m_results.actualArea = Shown::number(m_actualArea);
    emit actualAreaShown();
    ran(Step::ActualArea, weather);
}

void FacilityRoad::calculatePossibleArea(const WeatherTexts& weather, const Refuse& refuse,
                                         const std::function<void(float angle, float area)>& showSector) {
    calc::Refusals refusals;
    const std::optional<calc::PossibleAreaOutcome> out =
        runPossibleArea(m_results.depth, weather.windSpeed, refuse, showSector, &refusals);
    m_log.possibleArea.refusals = refusals;
    // No outcome means the step was refused, so the earlier angle, area and reading are kept.
    if (!out) {
        emit stepLogged();
        return;
    }
    m_log.possibleArea.run = true;
    m_log.sectorDepth = m_results.depth.value();
    m_log.sectorWind = parseNumber(weather.windSpeed);
    m_sectorAngle = out->angle;
    m_possibleArea = out->area;
    emit stepLogged();
    m_results.possibleArea = Shown::number(m_possibleArea);
    emit possibleAreaShown();
    ran(Step::PossibleArea, weather);
}

// The text is stored as it was given, without calculation. The reading is remembered directly
// rather than through ran, because readingOf has no inputs for this step; isStale compares it with
// m_lossesSource instead of the weather.
void FacilityRoad::showLosses(const QString& text) {
    m_results.losses = Shown::ofText(text);
    emit lossesShown();
    m_readings.remember(Step::Losses, lossesReading(text, m_lossesSource));
    emit staleChanged();
}
