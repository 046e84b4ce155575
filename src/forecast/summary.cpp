// The one-page summary of a forecast, from the roads or from the forecast window's forecast.
#include "forecast/summary.h"

#include "calc/forecast.h"
#include "forecast/forecast_document.h"
#include "forecast/zonemap.h"
#include "roads/FacilityRoad.h"
#include "roads/Refusals.h"
#include "roads/SingleRoad.h"
#include "text/Reading.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace summary {

namespace {

// Puts calculated results into words and lays them out as a page. One of two builders, for the
// roads or for the forecast window, fills a Summary with finished strings, and blocks then
// arranges that Summary into tables, a drawing and signature lines. Rounding, units and the
// phrases that replace a missing value are settled in the builders, so the layout sees only text
// and a stale flag. The functions keep nothing between calls; the constants here are shared
// wording.
const QString notComputed = QStringLiteral("не рассчитывалось");
const QString notKnown = QStringLiteral("не определено");
// The dash means this column has no such result to give. It differs from notComputed, a step not
// run yet, and from notKnown, a step that ran without giving a value.
const QString none = QStringLiteral("—");
const QString noPeople = QStringLiteral("число людей не задано");
const QString squareKm = QStringLiteral("км²");

// The most substances the page lists one a line; the rest are counted in one line.
constexpr std::size_t listedSubstances = 20;

// Every unit is set off by a space, the percent sign too: "12 %".
QString with(const QString& number, const QString& unit) {
    return number + u' ' + unit;
}

// Inputs are formatted by record::given, while results go through reading::rounded. Both roads
// share this sentence; ofForecast builds its own, because there any of the three numbers may be
// missing.
QString weatherText(float wind, float temperature, float hours) {
    return QStringLiteral("ветер ") + with(record::given(wind), QStringLiteral("м/с")) +
           QStringLiteral(", температура воздуха ") + with(record::given(temperature), QStringLiteral("°C")) +
           QStringLiteral(", время после аварии ") + with(record::given(hours), QStringLiteral("ч"));
}

// A hub's field for reading: empty until computed, a mark ("Error") when refused.
Result shownResult(const Shown& shown, const QString& unit, bool stale) {
    // Three outcomes: an empty field was not computed, a readable number is rounded and given its
    // unit, and whatever else the field holds becomes notKnown. Only the number takes the caller's
    // stale flag, since the two phrases carry no value that could have gone out of date.
    if (shown.isEmpty())
        return {notComputed, false};
    if (const std::optional<float> v = shown.reading())
        return {with(reading::rounded(*v), unit), stale};
    return {notKnown, false};
}

// The counterpart of shownResult for a forecast that brings its own reasons: when there is no
// value, v.why is printed in its place. The value must not be dereferenced before known() has been
// tested. The result is never marked stale here.
Result valueResult(const calc::ForecastValue& v, const QString& unit) {
    if (!v.known())
        return {QString::fromStdString(v.why), false};
    return {with(reading::rounded(*v.value), unit), false};
}

// Three views of the road are combined: the log tells which steps ran, the equivalent state gives
// the inputs, and the results hold the shown fields. Approach and duration are formatted from
// their own states instead, because they are written as times and not as a number with a unit.
Forecast singleForecast(const SingleRoad& road, bool losses) {
    Forecast out;
    out.title = QStringLiteral("Один АХОВ");
    const SingleRoad::Log& log = road.log();
    const calc::EquivalentState& s = road.equivalent();
    const SingleRoad::Results& r = road.results();
    // Until this step has run, the state's amount and weather are not printed. The substance list
    // then stays empty, and blocks decides what to write in its place.
    if (log.equivalent.run) {
        out.substances.emplace_back(substanceName(log.substancePosition), record::given(s.amount));
        out.weather = weatherText(s.windSpeed, s.temperature, s.hours);
        out.stability = s.quantities.weather.stabilityClass
                            ? record::className(*s.quantities.weather.stabilityClass)
                            : QStringLiteral("не определена");
    } else {
        out.weather = notComputed;
        out.stability = notComputed;
    }
    using Step = SingleRoad::Step;
    out.depth = shownResult(r.depth, QStringLiteral("км"), road.isStale(Step::Depth));
    out.possibleArea = shownResult(r.possibleArea, squareKm, road.isStale(Step::PossibleArea));
    out.actualArea = shownResult(r.actualArea, squareKm, road.isStale(Step::ActualArea));
    const bool approachStale = road.isStale(Step::Approach);
    // The run flag is tested before approachShown, which is looked at only for a step that ran.
    // "Not reached" is an answer drawn from the inputs and so can go stale like a time; notKnown
    // is not an answer and is never marked.
    if (!log.approach.run)
        out.approach = {notComputed, false};
    else if (log.approachShown == calc::ApproachOutcome::NotReached)
        out.approach = {reading::notReached, approachStale};
    else if (log.approachShown == calc::ApproachOutcome::NoTime)
        out.approach = {notKnown, false};
    else
        out.approach = {reading::approachTime(road.approach().hours), approachStale};
    // The same order as for the approach: first whether the step ran, then whether it was refused,
    // and only then the value. A refused duration is never read.
    if (!log.duration.run)
        out.duration = {notComputed, false};
    else if (!log.duration.refusals.empty())
        out.duration = {notKnown, false};
    else
        out.duration = {reading::duration(road.duration().duration), road.isStale(Step::Duration)};
    // Without the losses the column shows a dash whatever the road's field holds, so one set of
    // losses is not printed under both roads.
    out.lossPercent =
        losses ? shownResult(r.losses, QStringLiteral("%"), road.isStale(Step::Losses)) : Result{none, false};
    out.lossPersons = {losses ? noPeople : none, false};
    return out;
}

// Reads the inputs from the log's entries, not from one state, because each substance was entered
// with its own weather and stability class. The page has room for a single weather line per
// column, so one entry has to stand for them all.
Forecast facilityForecast(const FacilityRoad& road, bool losses) {
    Forecast out;
    out.title = QStringLiteral("Объект с несколькими АХОВ");
    const FacilityRoad::Log& log = road.log();
    // Each entry becomes its own line in the order entered. A substance entered twice is listed
    // twice and the amounts are not added up.
    for (const FacilityRoad::EntryLog& e : log.entries)
        out.substances.emplace_back(substanceName(e.input.substance), record::given(e.input.quantity));
    // The weather the substances were entered in, the last entry's; before any, the weather last read.
    const calc::FacilityWeatherState& w = road.weather();
    out.weather = log.entries.empty()
                      ? weatherText(w.windSpeed, w.temperature, w.hours)
                      : weatherText(log.entries.back().input.windSpeed, log.entries.back().input.temperature,
                                    log.entries.back().input.hours);
    // Once a depth has been shown, the class logged with it is printed, even if the last entry has
    // another. Before that the last entry's class stands in, and with no entries there is nothing
    // to name.
    out.stability = log.depthShown        ? record::className(log.depthClass)
                    : log.entries.empty() ? notComputed
                                          : record::className(log.entries.back().input.stability);
    using Step = FacilityRoad::Step;
    const FacilityRoad::Results& r = road.results();
    out.depth = shownResult(r.depth, QStringLiteral("км"), road.isStale(Step::Depth));
    // A depth that was shown but left the field empty would come out of shownResult as "not
    // computed". The log knows that the step ran, so the text is replaced.
    if (log.depthShown && r.depth.isEmpty())
        out.depth = {notKnown, false};
    out.possibleArea = shownResult(r.possibleArea, squareKm, road.isStale(Step::PossibleArea));
    out.actualArea = shownResult(r.actualArea, squareKm, road.isStale(Step::ActualArea));
    // The facility's road works out neither the approach nor the duration.
    out.approach = {none, false};
    out.duration = {none, false};
    out.lossPercent =
        losses ? shownResult(r.losses, QStringLiteral("%"), road.isStale(Step::Losses)) : Result{none, false};
    out.lossPersons = {losses ? noPeople : none, false};
    return out;
}

// The mark is added only here, at layout, so Result::text stays free of it and the flag alone
// decides.
QString resultText(const Result& r) {
    return r.stale ? r.text + u' ' + forecast::staleMark : r.text;
}

// Text of spaces alone counts as missing, and what was typed is trimmed: " 5 " prints as "5".
QString orNot(const QString& text, const QString& missing) {
    return text.trimmed().isEmpty() ? missing : text.trimmed();
}

// When both coordinates are blank, one phrase replaces the whole sentence. The coordinates are
// printed as typed; they are not parsed here.
QString placeText(const Particulars& p) {
    if (p.latitude.trimmed().isEmpty() && p.longitude.trimmed().isEmpty())
        return QStringLiteral("не указано");
    return QStringLiteral("широта ") + orNot(p.latitude, QStringLiteral("не указана")) +
           QStringLiteral("°, долгота ") + orNot(p.longitude, QStringLiteral("не указана")) + u'°';
}

} // namespace

// The single road is pushed first, and that order becomes the order of the result columns. Places
// are left at their defaults, which blocks reports as not given. The two losses flags passed below
// are opposites, so at most one column shows losses.
Summary ofRoads(const SingleRoad& single, const FacilityRoad& facility, const Particulars& particulars) {
    Summary out;
    out.particulars = particulars;
    // The losses window tells both hubs; the losses belong to the road whose hub opened it, and to the
    // single road when neither did (as the record shows them).
    const bool facilityLosses = facility.log().lossesHere;
    // A road whose record is empty gets no column. Both may be left out, so callers and blocks
    // must accept a Summary with no forecasts.
    if (!record::singleRecord(single).empty())
        out.forecasts.push_back(singleForecast(single, !facilityLosses));
    if (!record::facilityRecord(facility).empty())
        out.forecasts.push_back(facilityForecast(facility, facilityLosses));
    // The results table marks what is stale; the drawing names the roads alone.
    // Where the position is typed in full, the zone is turned to the map as the wind blows.
    out.zones = record::zonePictures(single, facility);
    // The typed position is read once and applied to every picture.
    const zonemap::PlacementReading placement =
        zonemap::readPlacement(particulars.latitude, particulars.longitude, particulars.windFrom);
    for (record::ZonePicture& zone : out.zones) {
        zone.title = zone.road;
        // Without a usable placement each picture keeps the windFrom that zonePictures gave it.
        if (placement.placement)
            zone.windFrom = placement.placement->windFrom;
    }
    return out;
}

// Produces exactly one forecast and one zone, so blocks leaves the title out of the weather and
// substance lines. Nothing is marked stale, as the input and its forecast are handed over
// together.
Summary ofForecast(const calc::ForecastInput& input, const calc::Forecast& forecast,
                   const record::ZonePicture& zone, const Particulars& particulars) {
    Summary out;
    out.particulars = particulars;
    Forecast f;
    // Handles inputs that may not have been typed. An empty unit gives the bare number, as used
    // for amounts, whose unit stands in the table's header.
    const auto typed = [](const calc::Typed& t, const QString& unit) {
        return t.given() ? (unit.isEmpty() ? record::given(t.value) : with(record::given(t.value), unit))
                         : QStringLiteral("не задано");
    };
    if (input.mode == calc::ForecastMode::Single) {
        f.title = QStringLiteral("Один АХОВ");
        // A substance number of zero or less means that none was chosen, so substanceName is
        // called only for positive numbers.
        f.substances.emplace_back(input.substance > 0 ? substanceName(input.substance)
                                                      : QStringLiteral("не выбрано"),
                                  typed(input.amount, QString()));
    } else {
        f.title = QStringLiteral("Объект с несколькими АХОВ");
        for (const calc::FacilitySubstance& s : input.substances)
            f.substances.emplace_back(s.substance > 0 ? substanceName(s.substance)
                                                      : QStringLiteral("не выбрано"),
                                      typed(s.amount, QString()));
    }
    f.weather = QStringLiteral("ветер ") + typed(input.wind, QStringLiteral("м/с")) +
                QStringLiteral(", температура воздуха ") + typed(input.temperature, QStringLiteral("°C")) +
                QStringLiteral(", время после аварии ") + typed(input.hours, QStringLiteral("ч"));
    // The forecast gives either a class or the reason for having none, and the reason is printed
    // in the class's place.
    f.stability = forecast.stability ? record::className(*forecast.stability)
                                     : QString::fromStdString(forecast.stabilityWhy);
    f.depth = valueResult(forecast.depth, QStringLiteral("км"));
    f.possibleArea = valueResult(forecast.possibleArea, squareKm);
    f.actualArea = valueResult(forecast.actualArea, squareKm);
    // The notReached flag is tested first, so its wording wins over whatever the approach value or
    // its reason holds.
    if (forecast.notReached)
        f.approach = {reading::notReached, false};
    else if (forecast.approach.known())
        f.approach = {reading::approachTime(*forecast.approach.value), false};
    else
        f.approach = {QString::fromStdString(forecast.approach.why), false};
    f.duration = forecast.duration.known() ? Result{reading::duration(*forecast.duration.value), false}
                                           : Result{QString::fromStdString(forecast.duration.why), false};
    f.lossPercent = valueResult(forecast.loss, QStringLiteral("%"));
    f.lossPersons = forecast.lostPeople.known()
                        ? Result{reading::persons(*forecast.lostPeople.value), false}
                        : Result{QString::fromStdString(forecast.lostPeople.why), false};
    out.forecasts.push_back(std::move(f));
    out.zones.push_back(zone);
    // The total is kept beside the names reached, so that blocks can tell "no places given" from
    // "none reached". Three places with none reached print "ни одно из 3 не в зоне".
    out.placesGiven = static_cast<int>(zone.places.size());
    for (const record::ZonePicture::Place& place : zone.places)
        if (place.reached)
            out.places << place.name;
    return out;
}

// Blocks are pushed in the order they appear on the page. The function works from the Summary
// alone and never goes back to a road or forecast.
std::vector<document::Block> blocks(const Summary& s) {
    std::vector<document::Block> out;
    out.push_back(document::Paragraph{{QStringLiteral("Сводка прогноза")}, true});
    // With more than one forecast the weather and substance lines name their road; with one the
    // title would add nothing.
    const bool several = s.forecasts.size() > 1;

    // The three parts are header, rows and column weights. This table has no header, and its
    // weights share out 100.
    document::Table facts{{}, {}, {32, 68}};
    facts.rows.push_back(
        {QStringLiteral("Объект"), orNot(s.particulars.facility, QStringLiteral("не указан"))});
    facts.rows.push_back({QStringLiteral("Дата и время аварии"),
                          orNot(s.particulars.accidentTime, QStringLiteral("не указаны"))});
    facts.rows.push_back({QStringLiteral("Место аварии"), placeText(s.particulars)});
    facts.rows.push_back({QStringLiteral("Ветер дует с направления"),
                          s.particulars.windFrom.trimmed().isEmpty()
                              ? QStringLiteral("не указано")
                              : s.particulars.windFrom.trimmed() + QStringLiteral("° от севера")});
    for (const Forecast& f : s.forecasts)
        facts.rows.push_back(
            {several ? QStringLiteral("Погода (") + f.title + u')' : QStringLiteral("Погода"),
             f.weather + QStringLiteral("; степень вертикальной устойчивости воздуха: ") + f.stability});
    out.push_back(std::move(facts));

    // The substances one a line, or two a line when there are more than four; past twenty the rest are
    // counted in one line.
    std::vector<std::pair<QString, QString>> listed;
    // The limit applies to each forecast separately. Two roads of 25 substances each give 20 lines
    // and one "и ещё 5" line apiece, so 42 items in all.
    for (const Forecast& f : s.forecasts) {
        const std::size_t shown = std::min(f.substances.size(), listedSubstances);
        for (std::size_t i = 0; i < shown; ++i)
            listed.emplace_back(several ? f.substances[i].first + QStringLiteral(" (") + f.title + u')'
                                        : f.substances[i].first,
                                f.substances[i].second);
        if (f.substances.size() > shown)
            listed.emplace_back(QStringLiteral("и ещё %1 — в ходе расчёта").arg(f.substances.size() - shown),
                                QString());
    }
    // Keeps at least one row in the table, so it never stands as a bare header.
    if (listed.empty())
        listed.emplace_back(QStringLiteral("не заданы"), QString());
    // The count is of items, including the "и ещё" lines. Four items take four rows of one, while
    // five take three rows of two.
    const int perLine = listed.size() > 4 ? 2 : 1;
    document::Table substances{
        {}, {}, perLine == 2 ? std::vector<double>{34, 16, 34, 16} : std::vector<double>{68, 32}};
    for (int k = 0; k < perLine; ++k)
        substances.header << QStringLiteral("Вещество") << QStringLiteral("Количество, т");
    for (std::size_t i = 0; i < listed.size(); i += static_cast<std::size_t>(perLine)) {
        QStringList cells{listed[i].first, listed[i].second};
        // A row must have as many cells as the header, so an odd last item is padded. With five
        // items the last row starts at i = 4, finds no item 5 and gets two blank cells.
        if (perLine == 2)
            cells << (i + 1 < listed.size() ? QStringList{listed[i + 1].first, listed[i + 1].second}
                                            : QStringList{QString(), QString()});
        substances.rows.push_back(cells);
    }
    // Read before the table is moved from, as its rows cannot be relied on afterwards. The count
    // sets the drawing's height further down: 2 rows give 76 - 15 = 61, while 6 rows give 31,
    // which is raised to the floor of 38.
    const std::size_t substanceRows = substances.rows.size();
    out.push_back(std::move(substances));

    QStringList header{QStringLiteral("Результат")};
    // The name column takes 45 and the forecasts share the other 55: one gets 55, two get 27.5
    // each. With no forecasts the loop does not run, so nothing is divided by zero.
    std::vector<double> weights{45};
    for (const Forecast& f : s.forecasts) {
        header << f.title;
        weights.push_back(55.0 / static_cast<double>(s.forecasts.size()));
    }
    document::Table results{header, {}, weights};
    // Takes a pointer to a Result field and reads that field from each forecast in turn, which
    // keeps the cells in the same order as the header's titles.
    const auto row = [&](const QString& name, Result Forecast::*member) {
        QStringList cells{name};
        for (const Forecast& f : s.forecasts)
            cells << resultText(f.*member);
        results.rows.push_back(cells);
    };
    if (!s.forecasts.empty()) {
        row(QStringLiteral("Глубина зоны заражения"), &Forecast::depth);
        row(QStringLiteral("Площадь зоны возможного заражения"), &Forecast::possibleArea);
        row(QStringLiteral("Площадь зоны фактического заражения"), &Forecast::actualArea);
        row(QStringLiteral("Время подхода заражённого воздуха к объекту"), &Forecast::approach);
        row(QStringLiteral("Продолжительность поражающего действия"), &Forecast::duration);
        row(QStringLiteral("Потери людей, %"), &Forecast::lossPercent);
        row(QStringLiteral("Потери людей, чел."), &Forecast::lossPersons);
        QStringList places{QStringLiteral("Места в зоне заражения")};
        // The Summary holds one list of places, not one per forecast, so the same answer is
        // repeated under every column.
        const QString reached = s.placesGiven == 0 ? QStringLiteral("не заданы")
                                : s.places.isEmpty()
                                    ? QStringLiteral("ни одно из %1 не в зоне").arg(s.placesGiven)
                                    : s.places.join(QStringLiteral(", "));
        for (std::size_t i = 0; i < s.forecasts.size(); ++i)
            places << reached;
        results.rows.push_back(places);
        out.push_back(std::move(results));
    } else {
        out.push_back(document::Paragraph{{QStringLiteral("Расчётов ещё не было.")}, false});
    }

    // The drawing takes what the substances leave of the page.
    const double height = std::clamp(76.0 - 7.5 * static_cast<double>(substanceRows), 38.0, 72.0);
    // The drawing function outlives this call, so it captures its own copy of the pictures and not
    // a reference into s.
    const std::vector<record::ZonePicture> zones = s.zones;
    // With no pictures the block is left out, and the division by their number inside the function
    // relies on that.
    if (!zones.empty())
        out.push_back(document::Drawing{QStringLiteral("Зона заражения в масштабе"), height,
                                        [zones](QPainter& painter, const QRectF& rect) {
                                            // The pictures stand side by side in equal shares of
                                            // the width, so two get half each.
                                            const double w = rect.width() / static_cast<double>(zones.size());
                                            for (std::size_t i = 0; i < zones.size(); ++i) {
                                                // Each picture is painted between its own save and
                                                // restore, so pens, clips or transforms set for one
                                                // do not reach the next.
                                                painter.save();
                                                forecast::paintPicture(
                                                    painter,
                                                    QRectF(rect.left() + w * static_cast<double>(i),
                                                           rect.top(), w, rect.height()),
                                                    zones[i]);
                                                painter.restore();
                                            }
                                        }});

    document::Table signatures{{QString(), QStringLiteral("Должность, фамилия, инициалы"),
                                QStringLiteral("Подпись"), QStringLiteral("Дата")},
                               {},
                               {25, 40, 20, 15}};
    // The line break after the name makes the row two lines high.
    for (const QString& who : {QStringLiteral("Расчёт выполнил"), QStringLiteral("Проверил")})
        signatures.rows.push_back({who + u'\n', QString(), QString(), QString()});
    out.push_back(std::move(signatures));
    return out;
}

// The date is the moment this is called, not that of the accident, which stands in the particulars
// table. Two calls on the same summary therefore differ in their date.
document::Document document(const Summary& summary) {
    document::Document doc;
    doc.made = QDateTime::currentDateTime();
    doc.blocks = blocks(summary);
    doc.subject = QStringLiteral("Сводка прогноза последствий аварии на химически опасном объекте");
    doc.keywords = {QStringLiteral("АХОВ"), QStringLiteral("зона заражения"), QStringLiteral("прогноз"),
                    QStringLiteral("сводка")};
    return doc;
}

} // namespace summary
