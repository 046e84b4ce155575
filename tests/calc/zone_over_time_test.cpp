// Tests of the zone over time: the times sampled, and the zone at each time equal to what the road steps
// give with that time typed as the time since the accident.
#include "calc/zone_over_time.h"

#include "calc/facility_road.h"
#include "calc/single_road.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace calc;

namespace {

constexpr int chlorine = 30;
constexpr int ammoniaUnderPressure = 2;

// Chlorine, 10 t, wind 1 m/s, 20 °C, night, clear, with the layer given: 0.5 m lasts some 15 hours.
EquivalentReading chlorineReading(float layer, float hours) {
    EquivalentReading in;
    in.substance = {SubstanceChoice::Catalogue, chlorine};
    in.amount = 10;
    in.windSpeed = 1;
    in.temperature = 20;
    in.layer = layer;
    in.hours = hours;
    in.timeOfDay = TimeOfDay::Night;
    in.cloudiness = Cloudiness::Clear;
    return in;
}

// The same typed into the forecast.
ForecastInput chlorineForecast(float layer) {
    ForecastInput in;
    in.substance = chlorine;
    in.amount = Typed::number(10);
    in.layer = Typed::number(layer);
    in.wind = Typed::number(1);
    in.temperature = Typed::number(20);
    in.hours = Typed::number(1);
    in.timeOfDay = TimeOfDay::Night;
    in.cloudiness = Cloudiness::Clear;
    return in;
}

} // namespace

TEST(ZoneTimes, StepsThatHoldEveryHour) {
    struct Case {
        float duration;
        std::size_t count;
        float second; // the first step, h
    };
    const Case cases[] = {
        {1.5f, 91, 1.0f / 60},   // 90 one-minute steps and the end
        {4.0f, 121, 2.0f / 60},  // 240 minutes: 120 two-minute steps and the end
        {4.1f, 51, 5.0f / 60},   // 246 minutes: 5-minute steps
        {14.9f, 91, 10.0f / 60}, // 894 minutes: 10-minute steps
        {200.0f, 101, 2.0f},     // 12,000 minutes: every 2 hours
        {1000.0f, 113, 9.0f},    // 60,000 minutes: every 9 hours
        {0.01f, 2, 0.01f},       // less than a minute: the start and the end
    };
    for (const Case& c : cases) {
        const std::vector<float> t = zoneTimes(c.duration);
        ASSERT_EQ(t.size(), c.count) << c.duration;
        EXPECT_EQ(t.front(), 0.0f);
        EXPECT_FLOAT_EQ(t[1], c.second) << c.duration;
        EXPECT_EQ(t.back(), c.duration);
        for (std::size_t i = 1; i < t.size(); ++i)
            EXPECT_LT(t[i - 1], t[i]) << c.duration << " at " << i;
    }
    for (float hour = 0; hour <= 14; ++hour) {
        const std::vector<float> t = zoneTimes(14.9f);
        EXPECT_NE(std::find(t.begin(), t.end(), hour), t.end()) << hour;
    }
    EXPECT_TRUE(zoneTimes(0).empty());
    EXPECT_TRUE(zoneTimes(-1).empty());
    EXPECT_TRUE(zoneTimes(std::nanf("")).empty());
    EXPECT_TRUE(zoneTimes(HUGE_VALF).empty());
}

TEST(ZoneOverTimeTest, TheSingleRoadAtEachTimeAsTyped) {
    const float layer = 0.5f;
    DurationState durationState;
    durationStep(durationState, {1.0f, 20.0f, layer, {SubstanceChoice::Catalogue, chlorine}}, std::nullopt);
    const float duration = durationState.duration;
    ASSERT_GT(duration, 14);

    const ForecastInput typed = chlorineForecast(layer);
    const std::vector<ZoneAtTime> zone =
        zoneOverTime(duration, [&](float hours) { return forecastZoneAt(typed, hours); });
    ASSERT_EQ(zone.size(), zoneTimes(duration).size());
    int hoursSeen = 0;
    for (const ZoneAtTime& z : zone) {
        // The equivalent-quantity window and the hub with this time typed.
        EquivalentState state;
        equivalentStep(state, chlorineReading(layer, z.hours), std::nullopt);
        const auto stability = state.weather.stabilityClass;
        const DepthOutcome depth =
            depthStep(state.quantities.Qe1, state.quantities.Qe2, 1, stability, z.hours);
        ASSERT_TRUE(depth.refusals.empty());
        EXPECT_EQ(z.depth, depth.depth.depth) << z.hours << " h";
        EXPECT_EQ(z.actualArea, actualAreaStep(stability, z.hours, depth.depth.depth).area)
            << z.hours << " h";
        EXPECT_EQ(z.front, static_cast<float>(z.hours * 5.0L)) << z.hours << " h";
        hoursSeen += z.hours == std::trunc(z.hours);
    }
    EXPECT_EQ(hoursSeen, 15);
    // The depth follows the front at first, then the growing secondary cloud.
    EXPECT_EQ(zone.front().depth, 0.0f);
    EXPECT_EQ(zone.front().actualArea, 0.0f);
    const auto oneHour =
        std::find_if(zone.begin(), zone.end(), [](const ZoneAtTime& z) { return z.hours == 1; });
    ASSERT_NE(oneHour, zone.end());
    EXPECT_EQ(oneHour->depth, 5.0f);
    EXPECT_LT(*oneHour->depth, *zone.back().depth);
    EXPECT_LT(*zone.back().depth, *zone.back().front);
}

TEST(ZoneOverTimeTest, TheFacilityRoadAtEachTimeAsTyped) {
    const std::vector<EntryInput> entries = {
        {chlorine, 10, 0.05f, 20, 1, 0, StabilityClass::Inversion},
        {ammoniaUnderPressure, 30, 0.05f, 20, 1, 0, StabilityClass::Inversion},
    };
    ForecastInput typed = chlorineForecast(0.05f);
    typed.mode = ForecastMode::Facility;
    for (const EntryInput& e : entries)
        typed.substances.push_back({e.substance, Typed::number(e.quantity), Typed::number(e.layer)});
    const std::vector<ZoneAtTime> zone =
        zoneOverTime(2, [&](float hours) { return forecastZoneAt(typed, hours); });
    ASSERT_EQ(zone.size(), 121u);
    for (const ZoneAtTime& z : zone) {
        // Both entries made in the destruction window with this time typed.
        FacilityTotal total;
        EntryOutcome last;
        for (const EntryInput& e : entries) {
            EntryReading in;
            in.weather = {e.windSpeed, e.temperature, z.hours, e.stability};
            in.amount = e.quantity;
            in.layer = e.layer;
            in.substance = {SubstanceChoice::Catalogue, e.substance};
            last = entryStep(total, in);
            ASSERT_TRUE(last.made);
        }
        ASSERT_EQ(last.depthShown.shown, FacilityDepthOutcome::Depth);
        EXPECT_EQ(z.depth, last.depthShown.depth.depth) << z.hours << " h";
        EXPECT_EQ(
            z.actualArea,
            facilityActualAreaStep(StabilityClass::Inversion, z.hours, last.depthShown.depth.depth).area);
    }
}

TEST(ZoneOverTimeTest, ATimeWithoutAZoneLeavesTheOthers) {
    // Past 1.5 h the zone is refused: its depth would be beyond the table.
    const std::vector<ZoneAtTime> zone = zoneOverTime(3, [](float hours) {
        ZoneAtTime z;
        z.hours = hours;
        if (hours > 1.5f)
            throw CalcFault(FaultKind::Overflow);
        z.depth = hours;
        return z;
    });
    ASSERT_EQ(zone.size(), 91u);
    EXPECT_EQ(zone[45].depth, 1.5f);
    EXPECT_EQ(zone[46].depth, std::nullopt);
    EXPECT_FLOAT_EQ(zone[46].hours, 92.0f / 60);
    EXPECT_EQ(zone.back().hours, 3.0f);
}
