// SingleRoad: the state of the single-substance road and the steps an operator runs on it.
//
// The road owns everything the single-substance windows used to keep: the working values of each step, the
// class decided by the equivalent-quantity calculation, the row of another substance, and the results as
// the hub shows them. Each step takes the texts its window reads, parses them, runs the step of src/calc,
// reports the refusals in order through `refuse`, then sets its results and tells the windows through a
// signal. The windows only show the road; the report, the command line and the scenario files read it.
#pragma once

#include "calc/single_road.h"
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

class SingleRoad : public QObject {
    Q_OBJECT

public:
    // Whether the road remembers what each step read, which tells a stale result. A road that only runs
    // its steps once each, as the batch mode does, has no use for it.
    enum class Tracking { On, Off };
    explicit SingleRoad(Tracking tracking = Tracking::On) : m_tracking(tracking) {}

    // The results as the hub shows them; empty until a step writes them.
    struct Results {
        Shown qe1, qe2;                 // t
        Shown depth, depth1, depth2;    // km; a partial depth beyond the table reads ">363"
        Shown actualArea, possibleArea; // km²
        Shown approachHours, approachMinutes;
        Shown durationHours, durationMinutes;
        Shown losses;         // %
        Shown areaWindowArea; // the area of the actual-area window, km²
    };

    // The texts of the equivalent-quantity window that a calculation reads.
    struct EquivalentTexts {
        int substancePosition = -1; // of the substance list: 0 the empty line, 36 "Другое вещество"
        QString amount, windSpeed, temperature, layer, hours;
        int timeOfDayPosition = -1; // of the list "", ночь, утро, день, вечер; -1 for a typed text
        int cloudinessPosition = -1; // of the list "", ясно, переменная, сплошная
        QString timeOfDayText, cloudinessText; // as the lists show them, typed or chosen
        bool snow = false;
        // The seven fields of the other-substance window, read only while "Другое вещество" is chosen.
        QStringList otherSubstance;
    };

    // The steps whose results the windows show, each of which may go stale.
    enum class Step { Equivalent, Depth, ActualArea, PossibleArea, Approach, Duration, AreaWindow, Losses };
    static constexpr int stepCount = 8;

    // The texts of the actual-area window that its calculation reads.
    struct AreaWindowTexts {
        QString windSpeed, hours, depth;
        int classPosition = -1;
    };

    // Where the road reads the current texts of the windows its steps read: the equivalent-quantity window's
    // conditions, the approach-time window's distance, the actual-area window's texts and the losses
    // window's texts. Without a source, a step's results never read as stale.
    void setConditionsSource(std::function<EquivalentTexts()> source) {
        m_conditionsSource = std::move(source);
    }
    void setDistanceSource(std::function<QString()> source) { m_distanceSource = std::move(source); }
    void setAreaWindowSource(std::function<AreaWindowTexts()> source) {
        m_areaWindowSource = std::move(source);
    }
    void setLossesSource(std::function<LossesTexts()> source) { m_lossesSource = std::move(source); }
    // An input window tells the road that one of its texts changed; the road tells the windows.
    void noteInputsChanged() { emit staleChanged(); }
    // Whether the results of `step` were computed from texts that have changed since, or from results of
    // another step that are stale; false before the step wrote any.
    bool isStale(Step step) const;

    using StepLog = ::StepLog;
    // What the steps read besides their own working values.
    struct Log {
        StepLog equivalent, depth, actualArea, possibleArea, approach, duration;
        int substancePosition = -1; // of the last equivalent calculation
        bool snow = false;          // its snow cover
        std::optional<calc::FaultKind> equivalentFault;
        // What the last depth step read, refused or not, and the depth it worked out.
        float depthQe1 = 0, depthQe2 = 0, depthWind = 0, depthHours = 0;
        std::optional<calc::StabilityClass> depthClass;
        calc::ZoneDepth depthTried;
        float areaHours = 0, areaDepth = 0; // of the last actual area made
        std::optional<calc::StabilityClass> areaClass;
        float sectorDepth = 0, sectorWind = 0; // of the last possible area made
        calc::ApproachOutcome::Shown approachShown = calc::ApproachOutcome::NoTime;
        int durationSubstancePosition = -1;
        // The losses shown were computed with the losses window opened from this road's hub.
        bool lossesHere = false;
    };

    // Everything the road keeps between steps, as plain data: what a following step reads and what the
    // windows and the report show. A road made anew has State{}.
    struct State {
        Results results;
        calc::EquivalentState equivalent;
        calc::ZoneDepth depth;
        float sectorAngle = 0;
        float possibleArea = 0;
        float actualArea = 0;
        calc::ApproachState approach;
        calc::DurationState duration;
        calc::ActualAreaState areaWindow;
        calc::LossesState losses;
        bool durationEnabled = false;
        bool approachEnabled = false;
        // What each step read when it last ran, which tells whether its results are stale.
        StepReadings<Step, stepCount>::Array lastReading;
        // What the steps last did, which the calculation record reads.
        Log log;
    };

    const Results& results() const { return m_results; }
    State state() const;
    // Takes `state` as the road's own without telling any window of a result: the windows' controls are
    // restored on their own; only the stale marks are asked for again. The losses state stays the same
    // object, which the losses window holds.
    void restore(const State& state);
    const Log& log() const { return m_log; }
    const calc::ApproachState& approach() const { return m_approach; }
    const calc::DurationState& duration() const { return m_duration; }
    float sectorAngle() const { return m_sectorAngle; }
    float possibleAreaValue() const { return m_possibleArea; }
    float actualAreaValue() const { return m_actualArea; }
    // The class the last equivalent-quantity calculation decided; none before one did.
    std::optional<calc::StabilityClass> stabilityClass() const { return m_equivalent.weather.stabilityClass; }
    const calc::EquivalentState& equivalent() const { return m_equivalent; }
    const calc::ZoneDepth& depth() const { return m_depth; }
    bool durationEnabled() const { return m_durationEnabled; }
    bool approachEnabled() const { return m_approachEnabled; }
    // The losses window's working values, shared by both roads' hubs.
    calc::LossesState& lossesState() { return m_losses; }
    const calc::LossesState& lossesState() const { return m_losses; }

    // Equivalent quantities. With "Другое вещество" its row is built from the seven properties of `texts`;
    // a property left empty refuses the calculation, a text there that is not a number ends it first
    // (text::ConversionError). A refused input and an arithmetic fault empty the quantities; a fault is
    // thrown after the class is shown.
    void calculateEquivalent(const EquivalentTexts& texts, const Refuse& refuse);

    // The hub's steps. `windSpeed` and `hours` are the texts of the equivalent-quantity window at the moment
    // of the click; a text that is not a number there is an error of the step (text::ConversionError).
    void calculateDepth(const QString& windSpeed, const QString& hours, const Refuse& refuse);
    void calculateActualArea(const QString& hours, const Refuse& refuse);
    // `showSector` fills the sector window before the area is shown; when it throws, the area is not shown.
    void calculatePossibleArea(const QString& windSpeed, const Refuse& refuse,
                               const std::function<void(float angle, float area)>& showSector);
    void calculateDuration(int substancePosition, const QString& windSpeed, const QString& temperature,
                           const QString& layer, const Refuse& refuse);
    // The approach time to an object at `distance` (km), with the wind of the equivalent-quantity window.
    void calculateApproach(const QString& windSpeed, const QString& distance, const Refuse& refuse);
    // The actual-area window's own calculation; `classPosition` is its list's selection.
    void calculateAreaWindow(const QString& windSpeed, const QString& hours, const QString& depth,
                             int classPosition, const Refuse& refuse);
    // The losses of people, as the losses window computed them ("Error" when refused), and their clearing
    // when the hub is opened from the main window. A loss shown read the losses window as it stands now; a
    // loss cleared has read nothing.
    void showLosses(const QString& text);
    // Whether the losses last computed belong to this road: its hub opened the losses window.
    void setLossesHere(bool here) { m_log.lossesHere = here; }

signals:
    // A step ran, refused or not; its log is written (the results may follow with their own signal).
    void stepLogged();
    // The class decided by an equivalent-quantity calculation.
    void stabilityClassDecided();
    // Qe1 and Qe2 were written (`computed`) or emptied after a refused input.
    void equivalentShown(bool computed);
    void depthShown();
    void actualAreaShown();
    void possibleAreaShown();
    void approachShown();
    void durationShown();
    void lossesShown();
    void areaWindowShown();
    // A step ran or an input changed: whether each step's results are stale may have changed.
    void staleChanged();

private:
    // Whether the texts and results `step` itself read have changed since it last ran.
    bool readingChanged(Step step) const;
    // What each step read, in one list per step, so that its last run and the current texts compare.
    QStringList readingOf(Step step, const EquivalentTexts& conditions, const QString& distance,
                          const AreaWindowTexts& areaWindow) const;
    // Empties Qe1 and Qe2 after a calculation that made none, which read `texts`.
    void clearQuantities(const EquivalentTexts& texts);
    // Remembers what `step` read for the results it has just written.
    void ran(Step step, const EquivalentTexts& conditions, const QString& distance,
             const AreaWindowTexts& areaWindow);

    std::function<EquivalentTexts()> m_conditionsSource;
    std::function<QString()> m_distanceSource;
    std::function<AreaWindowTexts()> m_areaWindowSource;
    std::function<LossesTexts()> m_lossesSource;
    Tracking m_tracking;
    StepReadings<Step, stepCount> m_readings;

    Results m_results;
    Log m_log;
    calc::EquivalentState m_equivalent;
    calc::ZoneDepth m_depth;
    float m_sectorAngle = 0;
    float m_possibleArea = 0;
    float m_actualArea = 0;
    calc::ApproachState m_approach;
    calc::DurationState m_duration;
    calc::ActualAreaState m_areaWindow;
    calc::LossesState m_losses;
    bool m_durationEnabled = false;
    bool m_approachEnabled = false;
};
