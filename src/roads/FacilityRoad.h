// FacilityRoad: the state of the facility road (a destroyed facility with several substances) and its steps.
//
// The road owns the running total of every entry, the entries with their names and amounts as typed, the
// weather last read by the destruction window, and the results as the hub shows them. Each step takes the
// texts its window reads, runs the step of src/calc, reports the refusals in order through `refuse`, then
// sets its results and tells the windows through a signal.
#pragma once

#include "calc/facility_road.h"
#include "roads/LossesTexts.h"
#include "roads/Refusals.h"
#include "roads/Shown.h"
#include "roads/StepReadings.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class FacilityRoad : public QObject {
    Q_OBJECT

public:
    // The destruction window's weather as typed, and its class list's selection.
    struct WeatherTexts {
        QString windSpeed, temperature, hours;
        int classPosition = -1;
    };

    // The results as the hub shows them; empty until a step writes them.
    struct Results {
        Shown depth;                    // km; empty when the depth of the total cannot be known
        Shown actualArea, possibleArea; // km²
        Shown losses;                   // %
    };

    // One substance entered: the name the report prints, the amount as typed, and the term it added to the
    // total (kept so that the entry can be taken back).
    struct Entry {
        QString name;
        QString amount;
        calc::Extended term = 0;
    };

    // The steps whose results the hub shows, each of which may go stale.
    enum class Step { Depth, ActualArea, PossibleArea, Losses };
    static constexpr int stepCount = 4;

    // Where the road reads the destruction window's weather and the losses window's texts as typed now;
    // without them no result that reads them reads as stale.
    void setWeatherSource(std::function<WeatherTexts()> source) { m_weatherSource = std::move(source); }
    void setLossesSource(std::function<LossesTexts()> source) { m_lossesSource = std::move(source); }
    // The destruction window tells the road that its weather changed; the road tells the windows.
    void noteInputsChanged() { emit staleChanged(); }
    // Whether the results of `step` were computed from texts (or a depth) that have changed since; false
    // before the step wrote any.
    bool isStale(Step step) const;

    using StepLog = ::StepLog;
    // One entry made: what it read, its term and the total after it.
    struct EntryLog {
        calc::EntryInput input;
        calc::EntryTerm term;
        float total = 0;
    };
    struct Log {
        StepLog weather, entry, actualArea, possibleArea;
        std::vector<EntryLog> entries;
        // The depth last shown, with what it was made of; `depthShown` false until one was.
        bool depthShown = false;
        calc::FacilityDepthOutcome depth;
        float depthTotal = 0, depthWind = 0, depthHours = 0;
        calc::StabilityClass depthClass = calc::StabilityClass::Inversion;
        float areaHours = 0, areaDepth = 0;
        std::optional<calc::StabilityClass> areaClass;
        float sectorDepth = 0, sectorWind = 0;
        // The losses shown were computed with the losses window opened from this road's hub.
        bool lossesHere = false;
    };

    // Everything the road keeps between steps, as plain data. A road made anew has State{}.
    struct State {
        Results results;
        calc::FacilityTotal total;
        calc::FacilityWeatherState weather;
        std::vector<Entry> entries;
        calc::EntryTerm lastTerm;
        float sectorAngle = 0;
        float possibleArea = 0;
        float actualArea = 0;
        // What each step read when it last ran, which tells whether its results are stale.
        StepReadings<Step, stepCount>::Array lastReading;
        // What the steps last did, which the calculation record reads.
        Log log;
    };

    const Results& results() const { return m_results; }
    State state() const;
    // Takes `state` as the road's own without telling any window of a result: the windows' controls are
    // restored on their own; only the stale marks are asked for again.
    void restore(const State& state);
    const Log& log() const { return m_log; }
    // Counts the times the entries of the log were rewritten (an entry taken back, a state restored) rather
    // than added to: while it stays, the entries logged before stay as they were.
    unsigned long entryRewrites() const { return m_entryRewrites; }
    float sectorAngle() const { return m_sectorAngle; }
    float possibleAreaValue() const { return m_possibleArea; }
    float actualAreaValue() const { return m_actualArea; }
    const std::vector<Entry>& entries() const { return m_entries; }
    const calc::FacilityTotal& total() const { return m_total; }
    const calc::FacilityWeatherState& weather() const { return m_weather; }
    // The names of the substances entered, as the report prints them (" Хлор , Аммиак под давл."); empty
    // before the first entry.
    QString names() const;

    // "Расчёт" of the destruction window: checks the weather and, with a class chosen and substances entered,
    // makes the hub's depth anew from the running total.
    void calculateWeather(const WeatherTexts& weather, const Refuse& refuse);

    // A substance entry with the weather of the destruction window at this moment; `substancePosition` is of
    // the entry's list (0 the empty line, 1 to 35 the catalogue). When the entry is made, `whenMade` runs
    // (the entry window closes) before the depth is shown. Returns whether the entry was made.
    bool enter(const WeatherTexts& weather, int substancePosition, const QString& amount,
               const QString& layer, const Refuse& refuse, const std::function<void()>& whenMade);

    // Takes back the entry at `index` of entries(): the total becomes that of the remaining entries and the
    // hub's depth follows it in `weather` (calc::removalStep). Returns whether there was such an entry.
    bool remove(int index, const WeatherTexts& weather, const Refuse& refuse);

    // The hub's areas; `weather` is read at the moment of the click. A text that is not a number there is an
    // error of the step (text::ConversionError).
    void calculateActualArea(const WeatherTexts& weather, const Refuse& refuse);
    // `showSector` fills the sector window before the area is shown; when it throws, the area is not shown.
    void calculatePossibleArea(const WeatherTexts& weather, const Refuse& refuse,
                               const std::function<void(float angle, float area)>& showSector);
    // The losses as the losses window computed them, or their clearing; see SingleRoad::showLosses.
    void showLosses(const QString& text);
    // Whether the losses last computed belong to this road: its hub opened the losses window.
    void setLossesHere(bool here) { m_log.lossesHere = here; }

signals:
    // A step ran, refused or not; its log is written (the results may follow with their own signal).
    void stepLogged();
    void depthShown();
    // The entry at `index` of entries() was added.
    void entryAdded(int index);
    // The entry that stood at `index` of entries() was taken back.
    void entryRemoved(int index);
    // A step ran or the weather changed: whether each step's results are stale may have changed.
    void staleChanged();
    void actualAreaShown();
    void possibleAreaShown();
    void lossesShown();

private:
    void showDepth(const calc::FacilityDepthOutcome& outcome, const Refuse& refuse,
                   const WeatherTexts& weather);
    QStringList readingOf(Step step, const WeatherTexts& weather) const;
    void ran(Step step, const WeatherTexts& weather);

    std::function<WeatherTexts()> m_weatherSource;
    std::function<LossesTexts()> m_lossesSource;
    StepReadings<Step, stepCount> m_readings;

    Results m_results;
    Log m_log;
    calc::FacilityTotal m_total;
    calc::FacilityWeatherState m_weather;
    std::vector<Entry> m_entries;
    calc::EntryTerm m_lastTerm;
    float m_sectorAngle = 0;
    float m_possibleArea = 0;
    float m_actualArea = 0;
    unsigned long m_entryRewrites = 0;
};
