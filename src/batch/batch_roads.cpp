// The batch mode's rows through the road objects: the steps in the windows' order, with their enabling rules.
#include "batch/batch.h"

#include "calc/catalogue.h"
#include "calc/numeric.h"
#include "calc/weather.h"
#include "forecast/zoneexport.h"
#include "forecast/zonemap.h"
#include "roads/Enabling.h"
#include "roads/FacilityRoad.h"
#include "roads/FieldNames.h"
#include "roads/OtherSubstance.h"
#include "roads/Refusals.h"
#include "roads/SingleRoad.h"
#include "text/Errors.h"
#include "text/NumberText.h"
#include "text/TextView.h"

#include <array>
#include <cmath>
#include <exception>
#include <string_view>

namespace batch {

namespace {

using field_names::Field;
using ReadingOrder = std::vector<std::pair<Field, QString>>;

// A message with the field it names, as a window's box shows it under the message; here on the same line.
QString withField(const QString& message, Field field, const QString& what) {
    return message + u' ' + field_names::detail(field_names::name(field), what);
}

// A refusal of a step as a message of the row: a text that is not a number is told with the first field, in
// the step's reading order, whose text is not one. The order is made by `readingOrder` only then: most rows
// are refused nothing, and a refusal that holds only references is made without taking memory.
template <typename Order> void tell(QStringList& errors, const QString& message, const Order& readingOrder) {
    const std::optional<Field> unreadable = messageOfText(message) == calc::Message::BadInput
                                                ? field_names::firstNotNumber(readingOrder())
                                                : std::nullopt;
    errors << (unreadable ? withField(message, *unreadable, field_names::expectedNumber()) : message);
}

// The same for the refusals a road's step shows.
template <typename Order> Refuse naming(QStringList& errors, Order readingOrder) {
    return [&errors, readingOrder](const QString& message) { tell(errors, message, readingOrder); };
}

// Every refusal of a step, in order, each as `tell` gives it.
template <typename Order>
void tellAll(QStringList& errors, const calc::Refusals& refusals, const Order& readingOrder) {
    for (const calc::Message message : refusals)
        tell(errors, messageText(message), readingOrder);
}

// The refusals of a step that reads no typed text, which therefore names no field.
void tellAll(QStringList& errors, const calc::Refusals& refusals) {
    for (const calc::Message message : refusals)
        errors << messageText(message);
}

// Runs one step: its refusals and the error that would escape its handler become messages of the row; an
// arithmetic fault with the field whose value caused it, when `faultCause` knows one (asked only then: most
// rows meet no fault).
template <typename Step, typename Cause> void attempt(QStringList& errors, Step step, Cause faultCause) {
    try {
        step();
    } catch (const calc::CalcFault& fault) {
        const QString message = text::sentence(QString::fromUtf8(fault.what()));
        const std::optional<Field> cause = faultCause();
        errors << (cause ? withField(message, *cause, field_names::impossibleValue()) : message);
    } catch (const text::Error& error) {
        errors << QString::fromUtf8(error.what());
    }
}

template <typename Step> void attempt(QStringList& errors, Step step) {
    attempt(errors, step, [] { return std::optional<Field>(); });
}

// The texts of the equivalent-quantity window, as a row types them: views of the row's own, valid while
// the row is, for the steps of that row. Copies of them count no references, which every core would
// otherwise count up and down for each of them and each row.
SingleRoad::EquivalentTexts equivalentTexts(const Scenario& row) {
    SingleRoad::EquivalentTexts texts;
    texts.substancePosition = row.substance;
    texts.amount = text::viewOf(row.amount);
    texts.windSpeed = text::viewOf(row.wind);
    texts.temperature = text::viewOf(row.temperature);
    texts.layer = text::viewOf(row.layer);
    texts.hours = text::viewOf(row.hours);
    texts.timeOfDayPosition = row.timeOfDay;
    texts.cloudinessPosition = row.cloud;
    texts.timeOfDayText = text::viewOf(row.timeOfDayText);
    texts.cloudinessText = text::viewOf(row.cloudText);
    texts.snow = row.snow;
    if (row.substance == calc::otherSubstance)
        for (const QString& property : row.other)
            texts.otherSubstance << text::viewOf(property);
    return texts;
}

// A class's text, decoded once and handed out as a view: every computed row copies one (see lastingView).
QString classText(calc::StabilityClass stabilityClass) {
    static const std::array<QString, 3> kept = [] {
        std::array<QString, 3> list;
        for (size_t i = 0; i < list.size(); ++i)
            list[i] = calcText(calc::displayText(calc::stabilityClasses[i]));
        return list;
    }();
    for (size_t i = 0; i < kept.size(); ++i)
        if (calc::stabilityClasses[i] == stabilityClass)
            return lastingView(kept[i]);
    return calcText(calc::displayText(stabilityClass));
}

// What the batch mode says of a need of "Расчет" that a row leaves empty: the column to fill.
QString needText(enabling::EquivalentNeed need) {
    using enabling::EquivalentNeed;
    switch (need) {
    case EquivalentNeed::Substance:
        return messageText(calc::Message::NoSubstance);
    case EquivalentNeed::Amount:
        return QStringLiteral("Не задано: amount_t");
    case EquivalentNeed::WindSpeed:
        return QStringLiteral("Не задано: wind_ms");
    case EquivalentNeed::Temperature:
        return QStringLiteral("Не задано: temperature_c");
    case EquivalentNeed::TimeOfDay:
        return QStringLiteral("Не задано: time_of_day");
    case EquivalentNeed::Cloudiness:
        return QStringLiteral("Не задано: cloud");
    }
    return QString();
}

// What an operator could not even type into the equivalent-quantity window, so that its "Расчет" stays
// disabled: no substance or one the list does not hold, an empty amount, wind or temperature, no time of day
// or cloudiness.
QStringList untypable(const Scenario& row, const SingleRoad::EquivalentTexts& texts, bool facility) {
    QStringList problems;
    if (row.substance == unknownItem || (facility && row.substance == calc::otherSubstance)) {
        QString problem = QStringLiteral("Нет такого вещества в списке: «%1»").arg(row.substanceText);
        const QStringList near =
            row.substance == unknownItem ? nearestSubstances(row.substanceText) : QStringList();
        if (!near.isEmpty())
            problem += QStringLiteral("; ближайшие: «%1»").arg(near.join(QStringLiteral("», «")));
        problems << problem;
    }
    using enabling::EquivalentNeed;
    // A facility's entry is typed with its substance and amount only.
    for (const EquivalentNeed need : enabling::equivalentMissing(texts)) {
        if (facility && need != EquivalentNeed::Substance && need != EquivalentNeed::Amount)
            continue;
        problems << needText(need);
    }
    if (!facility && !row.snowKnown)
        problems << QStringLiteral("Наличие снега задаётся словами «да» или «нет»: «%1»").arg(row.snowText);
    return problems;
}

// A text of the calculations, decoded once: most rows show one.
QString markText(std::string_view mark) {
    static constexpr std::string_view marks[] = {calc::marks::error, calc::marks::notReached,
                                                 calc::marks::reached, calc::marks::belowOneMinute};
    static const std::array<QString, 4> kept = [] {
        std::array<QString, 4> list;
        for (size_t i = 0; i < list.size(); ++i)
            list[i] = calcText(marks[i]);
        return list;
    }();
    for (size_t i = 0; i < kept.size(); ++i)
        if (marks[i] == mark)
            return lastingView(kept[i]);
    return calcText(mark);
}

// One of the approach time's fields as its column shows it: its mark, its number, or empty.
void showField(const calc::ApproachField& field, csv::Field& shown) {
    if (field.number)
        shown.setNumber(*field.number);
    else
        shown = field.mark.empty() ? QString() : markText(field.mark);
}

// The losses window's step, as it writes both hubs: the text the losses show put into `shown`; false,
// `shown` as it was, when the step is skipped (no provision is given) or ends in an error of the row.
bool runLosses(calc::LossesState& state, const Scenario& row, Outcome& out, csv::Field& shown) {
    if (row.provision.isEmpty())
        return false;
    if (row.place == unknownItem) {
        out.errors << QStringLiteral("Нет таких условий нахождения людей: «%1»").arg(row.placeText);
        return false;
    }
    bool done = false;
    attempt(out.errors, [&] {
        const calc::LossesOutcome losses =
            calc::lossesStep(state, text::readNumber(row.provision), placementAtPosition(row.place));
        tellAll(out.errors, losses.refusals);
        if (losses.loss)
            shown.setNumber(*losses.loss);
        else
            shown = markText(calc::marks::error);
        done = true;
    });
    return done;
}

template <typename Road>
void runLosses(Road& road, calc::LossesState& state, const Scenario& row, Outcome& out) {
    if (csv::Field shown; runLosses(state, row, out, shown))
        road.showLosses(shown.shown());
    out.results[Losses] = road.results().losses.text();
}

// The approach time, with a distance and once the hub enables it, and the duration, once enabled.
void runTimes(SingleRoad& road, const Scenario& row, Outcome& out) {
    const SingleRoad::Results& r = road.results();
    if (!row.distance.isEmpty() && road.approachEnabled()) {
        const Refuse approachRefuse = naming(out.errors, [&row] {
            return ReadingOrder{{Field::WindSpeed, row.wind}, {Field::Distance, row.distance}};
        });
        attempt(out.errors, [&] { road.calculateApproach(row.wind, row.distance, approachRefuse); });
        out.results[ApproachHours] = r.approachHours.text();
        out.results[ApproachMinutes] = r.approachMinutes.text();
    }
    if (road.durationEnabled()) {
        const Refuse durationRefuse = naming(out.errors, [&row] {
            return ReadingOrder{{Field::WindSpeed, row.wind},
                                {Field::Temperature, row.temperature},
                                {Field::Layer, row.layer}};
        });
        attempt(out.errors, [&] {
            road.calculateDuration(row.substance, row.wind, row.temperature, row.layer, durationRefuse);
        });
        out.results[DurationHours] = r.durationHours.text();
        out.results[DurationMinutes] = r.durationMinutes.text();
    }
}

// The features of a computed row at its position: the zones and the accident, each with the row's id; the
// accident alone where the depth came out as zero; nothing where no depth was computed.
void placeOnMap(const SingleRoad& single, const FacilityRoad& facility, const Scenario& row,
                const QDateTime& made, Outcome& out) {
    const zonemap::PlacementReading reading =
        zonemap::readPlacement(row.latitude, row.longitude, row.windFrom);
    if (!reading.placement) {
        out.errors << QStringLiteral("нет на карте: ") + reading.refusal;
        return;
    }
    const zoneexport::Mapping mapping = zoneexport::forecastOnMap(single, facility, *reading.placement, made);
    std::vector<zonemap::Feature> features;
    if (mapping.forecast) {
        features = zonemap::mapFeatures(*mapping.forecast);
    } else if (mapping.refusal == zoneexport::zeroDepth) {
        zonemap::Forecast f;
        f.accident = {reading.placement->latitude, reading.placement->longitude};
        f.made = made;
        features = {zonemap::accidentFeature(f)};
        features.front().properties.emplace_back(QStringLiteral("depth_km"), 0.0);
    } else {
        return;
    }
    for (std::size_t i = 0; i < features.size(); ++i) {
        auto& properties = features[i].properties;
        properties.insert(properties.begin() + 1, {QStringLiteral("id"), row.id});
        if (i > 0)
            out.map += ",\n";
        out.map += zonemap::geoJsonFeature(features[i]);
    }
}

// One row through a SingleRoad, which the map reads its zones from.
void runSingleOnRoad(const Scenario& row, const SingleRoad::EquivalentTexts& texts, const QDateTime& mapMade,
                     Outcome& out) {
    SingleRoad road(SingleRoad::Tracking::Off);
    const Refuse refuse = [&](const QString& message) { out.errors << message; };
    const SingleRoad::Results& r = road.results();

    attempt(
        out.errors,
        [&] {
            road.calculateEquivalent(
                texts, naming(out.errors, [&texts] { return field_names::equivalentReadingOrder(texts); }));
        },
        [&texts] { return field_names::equivalentFaultCause(texts); });
    if (road.stabilityClass())
        out.results[ClassResult] = classText(*road.stabilityClass());
    out.results[Qe1] = r.qe1.text();
    out.results[Qe2] = r.qe2.text();

    // The hub enables the depth when both quantities are shown, the areas when the depth is shown.
    if (enabling::depthStep(r.qe1.text(), r.qe2.text()))
        attempt(out.errors, [&] { road.calculateDepth(row.wind, row.hours, refuse); });
    out.results[Depth] = r.depth.text();
    if (enabling::areaSteps(r.depth.text())) {
        attempt(out.errors, [&] { road.calculateActualArea(row.hours, refuse); });
        attempt(out.errors, [&] {
            road.calculatePossibleArea(
                row.wind, refuse, [&](float angle, float) { out.results[Angle] = text::showNumber(angle); });
        });
    }
    out.results[ActualArea] = r.actualArea.text();
    out.results[PossibleArea] = r.possibleArea.text();

    runTimes(road, row, out);
    runLosses(road, road.lossesState(), row, out);
    placeOnMap(road, FacilityRoad(), row, mapMade, out);
}

// A number as a step reads it from the result field that shows it: the value itself, a negative zero as
// zero; a value no field shows as a number (an infinity, a NaN, shown "NAN") is read as that text is, so
// that shownValue throws the error of reading it and shownReading gives none.
float shownValue(float value) {
    if (!std::isfinite(value))
        return text::parseNumber(text::showNumber(value));
    return value == 0 ? 0.0f : value;
}

std::optional<float> shownReading(float value) {
    if (!std::isfinite(value))
        return std::nullopt;
    return value == 0 ? 0.0f : value;
}

// A typed number a step reads with parseNumber: the value read once for the row, or the error of its text.
float typed(const std::optional<float>& value, const QString& text) {
    return value ? *value : text::parseNumber(text);
}

// One row through the single road's steps, in the hub's order and with its enabling rules, as SingleRoad
// runs them for a fresh road: every step reads the texts of the row and the results shown before it, here
// kept as the values those fields read, and only the columns the batch writes are made into text.
void runSingleSteps(const Scenario& row, const SingleRoad::EquivalentTexts& texts, Outcome& out) {
    QStringList& errors = out.errors;
    // Each typed number is read once; a step that takes it with parseNumber throws its error again.
    const std::optional<float> amount = text::readNumber(row.amount);
    const std::optional<float> wind = text::readNumber(row.wind);
    const std::optional<float> temperature = text::readNumber(row.temperature);
    const std::optional<float> layer = text::readNumber(row.layer);
    const std::optional<float> hours = text::readNumber(row.hours);

    calc::EquivalentState equivalent;
    bool quantitiesShown = false;
    const auto readingOrder = [&texts] { return field_names::equivalentReadingOrder(texts); };
    attempt(
        errors,
        [&] {
            std::optional<calc::SubstanceRow> otherRow;
            if (row.substance == calc::otherSubstance) {
                if (const std::optional<calc::Message> missing = missingOtherProperty(texts.otherSubstance)) {
                    tell(errors, messageText(*missing), readingOrder);
                    return;
                }
                otherRow = otherSubstanceRow(texts.otherSubstance);
            }
            calc::EquivalentReading in;
            in.substance = calc::substanceAtPosition(row.substance);
            in.amount = amount;
            in.windSpeed = wind;
            in.temperature = temperature;
            in.layer = layer;
            in.hours = hours;
            in.timeOfDay = timeOfDayAtPosition(row.timeOfDay);
            in.cloudiness = cloudinessAtPosition(row.cloud);
            in.snow = row.snow;
            const calc::EquivalentOutcome result = calc::equivalentStep(equivalent, in, otherRow);
            tellAll(errors, result.refusals, readingOrder);
            if (!result.computed)
                return;
            // The class is shown, the quantities are not.
            if (result.fault)
                throw calc::CalcFault(*result.fault);
            quantitiesShown = !result.inputError;
        },
        [&texts] { return field_names::equivalentFaultCause(texts); });
    const std::optional<calc::StabilityClass> stability = equivalent.weather.stabilityClass;
    if (stability)
        out.results[ClassResult] = classText(*stability);
    if (!quantitiesShown)
        return;
    const calc::EquivalentQuantities& q = equivalent.quantities;
    out.results[Qe1].setNumber(q.Qe1);
    out.results[Qe2].setNumber(q.Qe2);

    // The hub enables the depth when both quantities are shown, the areas and the approach when the depth is.
    std::optional<float> depth;
    attempt(errors, [&] {
        const float qe1 = shownValue(q.Qe1);
        const float qe2 = shownValue(q.Qe2);
        const float windSpeed = typed(wind, row.wind);
        const float time = typed(hours, row.hours);
        const calc::DepthOutcome result = calc::depthStep(qe1, qe2, windSpeed, stability, time);
        tellAll(errors, result.refusals);
        if (result.refusals.empty())
            depth = result.depth.depth;
    });
    if (depth) {
        out.results[Depth].setNumber(*depth);
        attempt(errors, [&] {
            const float time = typed(hours, row.hours);
            const calc::AreaOutcome result = calc::actualAreaStep(stability, time, shownValue(*depth));
            tellAll(errors, result.refusals);
            if (result.refusals.empty())
                out.results[ActualArea].setNumber(result.area);
        });
        attempt(errors, [&] {
            const float km = shownValue(*depth);
            const calc::PossibleAreaOutcome result = calc::possibleAreaStep(km, typed(wind, row.wind));
            tellAll(errors, result.refusals);
            if (!result.refusals.empty())
                return;
            out.results[Angle].setNumber(result.angle);
            out.results[PossibleArea].setNumber(result.area);
        });
    }

    if (!row.distance.isEmpty() && depth) {
        attempt(errors, [&] {
            calc::ApproachState state;
            const calc::ApproachOutcome result = calc::approachStep(
                state, {wind, shownReading(*depth), text::readNumber(row.distance)}, stability);
            tellAll(errors, result.refusals, [&row] {
                return ReadingOrder{{Field::WindSpeed, row.wind}, {Field::Distance, row.distance}};
            });
            const calc::ApproachFields fields = calc::approachFields(result);
            showField(fields.hours, out.results[ApproachHours]);
            showField(fields.minutes, out.results[ApproachMinutes]);
        });
    }
    // Enabled by the quantities shown.
    attempt(errors, [&] {
        calc::DurationState state;
        calc::DurationReading in;
        in.windSpeed = wind;
        in.temperature = temperature;
        in.layer = layer;
        in.substance = calc::substanceAtPosition(row.substance);
        const calc::DurationOutcome result = calc::durationStep(state, in, equivalent.otherRow);
        tellAll(errors, result.refusals, [&row] {
            return ReadingOrder{{Field::WindSpeed, row.wind},
                                {Field::Temperature, row.temperature},
                                {Field::Layer, row.layer}};
        });
        // A refused input shows "Error" in place of the hours and leaves the minutes empty.
        if (result.error) {
            out.results[DurationHours] = markText(calc::marks::error);
        } else {
            out.results[DurationHours].setNumber(result.time.hours);
            out.results[DurationMinutes].setNumber(result.time.minutes);
        }
    });
}

} // namespace

Outcome runSingle(const Scenario& row, const std::optional<QDateTime>& mapMade) {
    Outcome out;
    runSingle(row, out, mapMade);
    return out;
}

void runSingle(const Scenario& row, Outcome& out, const std::optional<QDateTime>& mapMade) {
    for (csv::Field& result : out.results)
        result.clear();
    out.map.clear();
    const SingleRoad::EquivalentTexts texts = equivalentTexts(row);
    out.errors = untypable(row, texts, false);
    if (!out.errors.isEmpty())
        return;
    if (mapMade) {
        runSingleOnRoad(row, texts, *mapMade, out);
        return;
    }
    runSingleSteps(row, texts, out);
    calc::LossesState losses;
    runLosses(losses, row, out, out.results[Losses]);
}

struct FacilityRun::State {
    Outcome out;
    // Kept for the checks of later entries and for the losses, which the first entry's columns give.
    QString wind, temperature, hours, classText, provision, placeText;
    int place = -1;
    bool refused = false; // the class is no item: no entry is entered
    FacilityRoad road;
    FacilityRoad::WeatherTexts weather;
    Refuse refuse;
    // The facility's place on the map: the first entry's id and position, when a map is made.
    Scenario onMap;
    std::optional<QDateTime> mapMade;
};

FacilityRun::FacilityRun(const Scenario& first, const std::optional<QDateTime>& mapMade)
    : m_state(std::make_unique<State>()) {
    State& s = *m_state;
    s.onMap.id = first.id;
    s.onMap.latitude = first.latitude;
    s.onMap.longitude = first.longitude;
    s.onMap.windFrom = first.windFrom;
    s.mapMade = mapMade;
    s.wind = first.wind;
    s.temperature = first.temperature;
    s.hours = first.hours;
    s.classText = first.classText;
    s.provision = first.provision;
    s.placeText = first.placeText;
    s.place = first.place;
    s.out.results[ClassResult] = first.classText;
    if (first.stabilityClass == unknownItem) {
        s.out.errors << QStringLiteral("Нет такой степени вертикальной устойчивости воздуха: «%1»")
                            .arg(first.classText);
        s.refused = true;
    }
    s.refuse = [&s](const QString& message) { s.out.errors << message; };
    s.weather.windSpeed = first.wind;
    s.weather.temperature = first.temperature;
    s.weather.hours = first.hours;
    s.weather.classPosition = first.stabilityClass;
}

FacilityRun::~FacilityRun() = default;

void FacilityRun::add(const Scenario& entry, qint64 line) {
    State& s = *m_state;
    if (s.refused)
        return;
    // The facility's weather is typed once: a later row may repeat it or leave it empty.
    QStringList differing;
    const auto same = [&](const QString& text, const QString& firstText, const char* column) {
        if (!text.isEmpty() && text != firstText)
            differing
                << QStringLiteral("%1 «%2» вместо «%3»").arg(QString::fromUtf8(column), text, firstText);
    };
    same(entry.wind, s.wind, "wind_ms");
    same(entry.temperature, s.temperature, "temperature_c");
    same(entry.hours, s.hours, "hours");
    same(entry.classText, s.classText, "class");
    if (!differing.isEmpty()) {
        s.out.errors << QStringLiteral("строка %1: погода объекта задаётся в первой его строке: %2")
                            .arg(line)
                            .arg(differing.join(QStringLiteral(", ")));
        return;
    }
    const QStringList problems = untypable(entry, equivalentTexts(entry), true);
    if (!problems.isEmpty()) {
        for (const QString& problem : problems)
            s.out.errors << QStringLiteral("строка %1: %2").arg(line).arg(problem);
        return;
    }
    // The entry reads the facility's weather, then its amount and layer.
    const Refuse refuse = naming(s.out.errors, [&s, &entry] {
        return ReadingOrder{{Field::WindSpeed, s.wind},
                            {Field::Temperature, s.temperature},
                            {Field::Hours, s.hours},
                            {Field::Amount, entry.amount},
                            {Field::Layer, entry.layer}};
    });
    attempt(s.out.errors,
            [&] { s.road.enter(s.weather, entry.substance, entry.amount, entry.layer, refuse, [] {}); });
}

Outcome FacilityRun::finish() {
    State& s = *m_state;
    Outcome& out = s.out;
    if (s.refused)
        return std::move(out);
    FacilityRoad& road = s.road;
    if (road.total().hasEntries)
        out.results[Qe] = text::showNumber(road.total().total);
    const FacilityRoad::Results& r = road.results();
    out.results[Depth] = r.depth.text();
    if (enabling::areaSteps(r.depth.text())) {
        attempt(out.errors, [&] { road.calculateActualArea(s.weather, s.refuse); });
        attempt(out.errors, [&] {
            road.calculatePossibleArea(s.weather, s.refuse, [&](float angle, float) {
                out.results[Angle] = text::showNumber(angle);
            });
        });
    }
    out.results[ActualArea] = r.actualArea.text();
    out.results[PossibleArea] = r.possibleArea.text();
    calc::LossesState losses;
    Scenario first;
    first.provision = s.provision;
    first.placeText = s.placeText;
    first.place = s.place;
    runLosses(road, losses, first, out);
    if (s.mapMade)
        placeOnMap(SingleRoad(), road, s.onMap, *s.mapMade, out);
    return std::move(out);
}

Outcome runFacility(const std::vector<Scenario>& entries, const std::vector<qint64>& lines,
                    const std::optional<QDateTime>& mapMade) {
    FacilityRun run(entries.front(), mapMade);
    for (size_t i = 0; i < entries.size(); ++i)
        run.add(entries[i], lines[i]);
    return run.finish();
}

} // namespace batch
