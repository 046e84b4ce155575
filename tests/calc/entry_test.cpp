// Tests of the substance entries of a destroyed facility: one entry's term, the running total, the depth.
#include "calc/entry.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace calc;

namespace {

constexpr int acrolein = 1;
constexpr int ammonia = 2;
constexpr int acetoneCyanohydrin = 5;
constexpr int chlorine = 30;

// The weather of the usual case: 20 °C, 1 m/s, one hour, inversion.
EntryInput entry(int substance, float quantity) {
    EntryInput in;
    in.substance = substance;
    in.quantity = quantity;
    in.layer = 0.05f;
    in.temperature = 20;
    in.windSpeed = 1;
    in.hours = 1;
    in.stability = StabilityClass::Inversion;
    return in;
}

} // namespace

TEST(Entry, ChlorineThenAmmoniaBuildTheTotal) {
    const EntryTerm first = entryTerm(entry(chlorine, 10));
    EXPECT_EQ(first.K2, 0.052f); // not the catalogue's 0.053
    EXPECT_EQ(first.K4, 1.0f);
    EXPECT_EQ(first.K5, 1.0f);
    EXPECT_EQ(first.K7, 1.0f);
    EXPECT_EQ(first.T, 1.49807691574097f);
    EXPECT_EQ(first.K6, 1.0f);
    const float afterChlorine = addToTotal(0, first.term);
    EXPECT_EQ(afterChlorine, 6.67522478103638f);

    const EntryTerm second = entryTerm(entry(ammonia, 50));
    EXPECT_NEAR(second.T, 1.362f, 1e-6f);
    EXPECT_EQ(second.K6, 1.0f);
    EXPECT_EQ(addToTotal(afterChlorine, second.term), 8.14365386962891f);
}

TEST(Entry, LongerTimeThanEvaporationUsesTheEvaporationTime) {
    EntryInput in = entry(chlorine, 10);
    in.hours = 4;
    const EntryTerm e = entryTerm(in);
    EXPECT_EQ(e.T, 1.49807691574097f);
    EXPECT_NEAR(e.K6, 1.38174306f, 1e-6f); // T^0.8, not 4^0.8
    EXPECT_NEAR(addToTotal(0, e.term), 9.2234453f, 1e-5f);
}

TEST(Entry, ThinLayerStillEvaporatesForAtLeastAnHour) {
    EntryInput in = entry(chlorine, 10);
    in.layer = 0;
    in.hours = 4;
    const EntryTerm e = entryTerm(in);
    EXPECT_EQ(e.T, 1.0f);
    EXPECT_EQ(e.K6, 1.0f);
    EXPECT_EQ(addToTotal(0, e.term), 6.67522478103638f);
}

TEST(Entry, NoTimeSinceTheAccidentAddsNothing) {
    EntryInput in = entry(chlorine, 10);
    in.hours = 0;
    const EntryTerm e = entryTerm(in);
    EXPECT_EQ(e.K6, 0.0f);
    EXPECT_EQ(addToTotal(6.5f, e.term), 6.5f);
}

TEST(Entry, NoEvaporationAtThisTemperatureAddsNothingWithoutDividingByZero) {
    EntryInput in = entry(acetoneCyanohydrin, 10);
    in.temperature = -30;
    EntryTerm e;
    ASSERT_NO_THROW(e = entryTerm(in));
    EXPECT_EQ(e.K7, 0.0f);
    EXPECT_EQ(addToTotal(1.25f, e.term), 1.25f);
}

// K7 comes from the evaporation table (chlorine 0.9 at -40 °C, the catalogue has 0) by the catalogue's
// rule: whole degrees counted down from the warmer node.
TEST(Entry, TemperatureCoefficient) {
    struct Case {
        int substance;
        float t;
        float K7;
    };
    const Case cases[] = {
        {acrolein, 10.5f, 0.73f},  // n = 9 from 20 °C; counting up from 0 °C would give 0.7
        {acrolein, -30.5f, 0.15f}, // n = 10 from -20 °C
        {acrolein, -20, 0.2f},     {acrolein, -45, 0.1f},  {acrolein, 45, 2.2f},
        {chlorine, -45, 0.9f},     {chlorine, -30, 0.95f},
    };
    for (const Case& c : cases) {
        EntryInput in = entry(c.substance, 10);
        in.temperature = c.t;
        EXPECT_NEAR(entryTerm(in).K7, c.K7, 1e-6f) << c.substance << " at " << c.t;
    }
}

TEST(Entry, WindCoefficient) {
    const struct {
        float v;
        float K4;
    } cases[] = {{0, 1}, {1, 1}, {1.5f, 1.33f}, {15, 5.68f}, {15.5f, 6}};
    for (const auto& c : cases) {
        EntryInput in = entry(chlorine, 10);
        in.windSpeed = c.v;
        EXPECT_EQ(entryTerm(in).K4, c.K4) << c.v;
    }
}

TEST(Entry, StabilityCoefficientScalesTheTerm) {
    EntryInput in = entry(chlorine, 10);
    in.stability = StabilityClass::Isothermy;
    const EntryTerm e = entryTerm(in);
    EXPECT_EQ(e.K5, 0.23f);
    EXPECT_NEAR(addToTotal(0, e.term), 6.67522478f * 0.23f, 1e-5f);
}

TEST(Entry, RefusesWhatNoEntryCanHold) {
    for (int substance : {0, 36, -1}) {
        EXPECT_THROW(entryTerm(entry(substance, 10)), std::invalid_argument) << substance;
    }
    EntryInput wind = entry(chlorine, 10);
    wind.windSpeed = -1;
    EXPECT_THROW(entryTerm(wind), std::invalid_argument);
    EntryInput time = entry(chlorine, 10);
    time.hours = -1;
    EXPECT_THROW(entryTerm(time), std::invalid_argument);
}

TEST(Entry, TotalBeyondTheFloatRangeIsAFault) {
    const EntryTerm e = entryTerm(entry(chlorine, 3e38f));
    EXPECT_THROW(addToTotal(3e38f, e.term), CalcFault); // the term alone is about 2e38
}

TEST(TotalDepth, DepthOfTheRunningTotal) {
    struct Case {
        const char* name;
        float total;
        float wind;
        StabilityClass stability;
        float hours;
        float depth;
    };
    const Case cases[] = {
        // One hour at 5 km/h: the cloud front has gone 5 km, less than the tabulated depth.
        {"chlorine, one hour", 6.67522478f, 1, StabilityClass::Inversion, 1, 5.0f},
        {"chlorine and ammonia, one hour", 8.14365387f, 1, StabilityClass::Inversion, 1, 5.0f},
        {"chlorine, four hours", 6.67522478f, 1, StabilityClass::Inversion, 4, 14.7647499f},
        {"chlorine and ammonia, four hours", 8.14365387f, 1, StabilityClass::Inversion, 4, 16.7236343f},
        // Wind 3.7 m/s uses column 3; isothermy at index 3 is 18 km/h.
        {"row quantity, column 3", 10, 3.7f, StabilityClass::Isothermy, 4, 7.96f},
        {"nothing entered yet", 0, 1, StabilityClass::Inversion, 4, 0},
        {"no time since the accident", 6.67522478f, 1, StabilityClass::Inversion, 0, 0},
    };
    for (const Case& c : cases) {
        const ZoneDepth d = zoneDepthInWeather(c.total, 0, c.wind, c.stability, c.hours);
        EXPECT_EQ(d.refusal, DepthRefusal::None) << c.name;
        EXPECT_NEAR(d.depth, c.depth, 2e-5f) << c.name;
    }
}

TEST(TotalDepth, AboveTheTableOnlyTheTravelledDistanceIsKnown) {
    // 1200 t at wind index 1: at least 363 km; one hour at 5 km/h caps it at 5 km.
    const ZoneDepth capped = zoneDepthInWeather(1200, 0, 1, StabilityClass::Inversion, 1);
    EXPECT_EQ(capped.refusal, DepthRefusal::None);
    EXPECT_EQ(capped.depth, 5.0f);
    // After 100 h the front could have gone 500 km, past the last row: the depth is unknown.
    EXPECT_EQ(zoneDepthInWeather(1200, 0, 1, StabilityClass::Inversion, 100).refusal,
              DepthRefusal::BeyondTable);
}
