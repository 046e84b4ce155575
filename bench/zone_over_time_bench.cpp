// Benchmarks of the zone over time: the whole forecast at every time of the plot, for one substance and
// for a facility of 100 substances (the plot is redrawn on every change while it is shown).
#include "calc/zone_over_time.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int chlorine = 30;

calc::ForecastInput chlorineAtNight() {
    calc::ForecastInput in;
    in.substance = chlorine;
    in.amount = calc::Typed::number(10);
    in.layer = calc::Typed::number(0.05f);
    in.wind = calc::Typed::number(1);
    in.temperature = calc::Typed::number(20);
    in.hours = calc::Typed::number(1);
    in.timeOfDay = calc::TimeOfDay::Night;
    in.cloudiness = calc::Cloudiness::Clear;
    return in;
}

void zoneOverTime(benchmark::State& state, const calc::ForecastInput& in, float duration) {
    for (auto _ : state) {
        const auto zone = calc::zoneOverTime(duration, [&](float h) { return calc::forecastZoneAt(in, h); });
        benchmark::DoNotOptimize(zone.data());
    }
}

void ZoneOverTimeOneSubstance(benchmark::State& state) {
    zoneOverTime(state, chlorineAtNight(), 1.5f);
}
BENCHMARK(ZoneOverTimeOneSubstance)->Unit(benchmark::kMillisecond);

void ZoneOverTimeFacilityOf100(benchmark::State& state) {
    calc::ForecastInput in = chlorineAtNight();
    in.mode = calc::ForecastMode::Facility;
    for (int i = 0; i < 100; ++i)
        in.substances.push_back({1 + i % 35, calc::Typed::number(1), calc::Typed::number(0.05f)});
    zoneOverTime(state, in, 4);
}
BENCHMARK(ZoneOverTimeFacilityOf100)->Unit(benchmark::kMillisecond);

} // namespace
