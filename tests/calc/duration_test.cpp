// Tests of the duration of the hazardous effect.
#include "calc/duration.h"
#include "calc/hours.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace calc;

namespace {

constexpr int acrolein = 1;
constexpr int acetoneCyanohydrin = 5;
constexpr int chlorine = 30;

FaultKind faultOf(const EvaporationData& data, float u, float t, float h) {
    try {
        evaporationTime(data, u, t, h);
    } catch (const CalcFault& fault) {
        return fault.kind();
    }
    ADD_FAILURE() << "no fault";
    return FaultKind::Overflow;
}

EvaporationData catalogueData(int position) {
    return evaporationData(substanceAtPosition(position), std::nullopt).value();
}

} // namespace

TEST(Duration, HoursAndMinutesOfTypicalSpills) {
    const struct {
        int position;
        float t, h, u;
        float duration;
        int hours;
        long double minutes;
    } cases[] = {
        {chlorine, 20, 0.05f, 1, 1.49807691574097f, 1, 29.884614944458L},
        {acrolein, 0, 0.05f, 1, 8.067307472229f, 8, 4.03844833374023L},
        {acrolein, 5, 0.05f, 1, 5.86713266372681f, 5, 52.0279598236084L},
        {acrolein, 5.9f, 0.05f, 1, 5.86713266372681f, 5, 52.0279598236084L},
        {acrolein, -20, 0.05f, 1, 16.134614944458f, 16, 8.07689666748047L},
        {chlorine, 20, 0.1f, 5, 1.28040766716003f, 1, 16.8244600296021L},
    };
    for (const auto& c : cases) {
        const float T = evaporationTime(catalogueData(c.position), c.u, c.t, c.h);
        EXPECT_EQ(T, c.duration) << substanceListText(c.position) << " at " << c.t;
        const HoursAndMinutes shown = splitHours(T);
        EXPECT_EQ(shown.hours, c.hours);
        // The minutes come from the extended difference, to the 15 digits they are shown with.
        EXPECT_NEAR(static_cast<double>(shown.minutes), static_cast<double>(c.minutes), 1e-12L * c.minutes);
    }
}

TEST(Duration, NoLayerLastsNoTime) {
    const float T = evaporationTime(catalogueData(chlorine), 1, 20, 0);
    EXPECT_EQ(T, 0);
    EXPECT_EQ(splitHours(T).hours, 0);
    EXPECT_EQ(splitHours(T).minutes, 0);
}

TEST(Duration, ZeroTemperatureCoefficientIsADivisionFault) {
    EXPECT_EQ(faultOf(catalogueData(acetoneCyanohydrin), 1, -20, 0.05f), FaultKind::DivisionByZero);
    EXPECT_EQ(faultOf(catalogueData(acetoneCyanohydrin), 1, -20, 0), FaultKind::InvalidOperation);
}

TEST(Duration, OtherSubstanceUsesItsRowWithK7One) {
    SubstanceRow row{};
    row.K2 = row.evaporationK2 = 0.25f;
    row.d = 1.5f;
    row.K7 = row.evaporationK7 = {1, 1, 1, 1, 1};
    const EvaporationData data = evaporationData(substanceAtPosition(otherSubstance), row).value();
    EXPECT_EQ(data.K2, 0.25f);
    EXPECT_EQ(data.d, 1.5f);
    // K7 = 1 whatever the temperature: 0.5 x 1.5 / 0.25.
    EXPECT_EQ(evaporationTime(data, 1, -40, 0.5f), 3);
    EXPECT_EQ(evaporationTime(data, 1, 35, 0.5f), 3);
}

TEST(Duration, OtherSubstanceBeforeItsRowIsAFault) {
    const EvaporationData data = evaporationData(substanceAtPosition(otherSubstance), std::nullopt).value();
    EXPECT_EQ(faultOf(data, 1, 20, 0.05f), FaultKind::InvalidOperation);
}

TEST(Duration, NoSubstanceHasNoData) {
    for (int position : {-1, emptySubstance, otherSubstance + 1})
        EXPECT_EQ(evaporationData(substanceAtPosition(position), std::nullopt).has_value(), false)
            << position;
    EXPECT_EQ(catalogueData(chlorine).K2, 0.052f);
    EXPECT_EQ(catalogueData(chlorine).d, 1.558f);
}
