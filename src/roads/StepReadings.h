// What the steps of a road last read and last did, one piece for both roads: a step's results are stale
// when what it would read now differs from what it read when it wrote them.
#pragma once

#include "calc/single_road.h"

#include <QStringList>

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

// What a step did last, for the calculation record: whether it ran, and the refusals it showed.
struct StepLog {
    bool run = false;
    calc::Refusals refusals;
};

// What a step read when it last wrote its results, one text per input; none before it did, or once its
// results were emptied.
using StepReading = std::optional<QStringList>;

// What each step of a road read last.
template <class Step, std::size_t N> class StepReadings {
public:
    using Array = std::array<StepReading, N>;

    StepReadings() = default;
    explicit StepReadings(Array readings) : m_last(std::move(readings)) {}

    const Array& all() const { return m_last; }
    const StepReading& last(Step step) const { return m_last[index(step)]; }
    void remember(Step step, StepReading reading) { m_last[index(step)] = std::move(reading); }

    // Whether the results of `step` are stale: it wrote some, and `now()`, what it would read now, differs
    // from what it read then. `now` is asked only for a step that wrote results.
    template <class Now> bool stale(Step step, const Now& now) const {
        const StepReading& then = last(step);
        return then && now() != *then;
    }

private:
    static std::size_t index(Step step) { return static_cast<std::size_t>(step); }

    Array m_last{};
};
