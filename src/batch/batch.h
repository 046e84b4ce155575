// The batch mode: every row of a CSV file run through fresh road objects, one result row per single-road
// row and per facility, streamed from the input to the output.
//
// A row gives what a freshly started program shows after its inputs are typed into the windows and every
// step of its road is run in order: a step the windows refuse leaves its results empty and puts its
// messages, in the windows' order, into the error column; a step whose button that refusal leaves disabled
// is skipped without a message, as an operator could not run it.
#pragma once

#include "batch/batch_row.h"
#include "batch/command_line.h"
#include "batch/csv.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace batch {

struct Outcome {
    // A number is kept as its value: the writer makes its text where it writes it.
    std::array<csv::Field, ResultCount> results;
    QStringList errors;
    // When a map is asked for: the row's features as GeoJSON, separated by ",\n" (empty when the row
    // has nothing to map).
    QByteArray map;
};

// One single-road row through a fresh SingleRoad; with `mapMade`, its zones and accident placed on the
// map at the row's position as made at that time, a position that does not read being an error of the
// row.
Outcome runSingle(const Scenario& row, const std::optional<QDateTime>& mapMade = std::nullopt);
// The same into `out`, the outcome of the row before, whose map's room is used again; nothing of that row
// is kept.
void runSingle(const Scenario& row, Outcome& out, const std::optional<QDateTime>& mapMade = std::nullopt);
// One facility's entries, in file order, through a fresh FacilityRoad; the weather is the first entry's,
// and so are the id and the position on the map.
Outcome runFacility(const std::vector<Scenario>& entries, const std::vector<qint64>& lines,
                    const std::optional<QDateTime>& mapMade = std::nullopt);

// The same one entry at a time, so that no entry is kept once it is entered.
class FacilityRun {
public:
    // With `mapMade`, the facility is placed on the map at its first entry's position.
    explicit FacilityRun(const Scenario& first, const std::optional<QDateTime>& mapMade = std::nullopt);
    ~FacilityRun();
    FacilityRun(const FacilityRun&) = delete;
    FacilityRun& operator=(const FacilityRun&) = delete;

    // The next entry, read from line `line` of the file.
    void add(const Scenario& entry, qint64 line);
    // The facility's results after its last entry.
    Outcome finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Called in the worker for every row read, with the row and its line, before it is computed; none unless
// set. A fault of the program itself (no refusal of the row's inputs) thrown while a row is computed ends
// the batch as a fault of the run: exit code 1, the row's line named, nothing written. Tests make the hook
// throw to stand for one.
using RowHook = void (*)(const Scenario& row, qint64 line);
void setRowHook(RowHook hook);

// Runs the batch described by `line`; returns the exit code: 0 every row computed, 2 a row has an error,
// 1 a usage or file fault (its message already written to standard error).
int run(const CommandLine& line);

} // namespace batch
