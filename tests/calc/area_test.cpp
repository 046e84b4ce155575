// Tests of the areas of the zones and the sector angle.
#include "calc/area.h"

#include "calc/numeric.h"

#include <gtest/gtest.h>

using namespace calc;

namespace {

constexpr float typicalDepth = 3.6324999332428f;

} // namespace

TEST(ActualArea, TypicalDepthForEachClass) {
    const struct {
        StabilityClass stability;
        float area;
    } cases[] = {
        {StabilityClass::Isothermy, 2.31566047668457f},
        {StabilityClass::Inversion, 1.41028940677643f},
        {StabilityClass::Convection, 4.09158039093018f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(actualArea(actualAreaCoefficient(c.stability), typicalDepth, 4), c.area)
            << static_cast<int>(c.stability);
}

TEST(ActualArea, ZeroDepthOrTimeGivesZero) {
    EXPECT_EQ(actualArea(0.133f, 0, 4), 0);
    EXPECT_EQ(actualArea(0.133f, typicalDepth, 0), 0);
}

TEST(ActualArea, NegativeTimeIsAnUndefinedOperation) {
    try {
        actualArea(0.133f, typicalDepth, -1);
        FAIL() << "no fault";
    } catch (const CalcFault& fault) {
        EXPECT_EQ(fault.kind(), FaultKind::InvalidOperation);
    }
}

TEST(SectorAngle, EachBandIncludesItsUpperBound) {
    const struct {
        float windSpeed;
        float angle;
    } cases[] = {
        {0, 360}, {0.5f, 360}, {0.51f, 180}, {1, 180}, {1.01f, 90}, {2, 90}, {2.01f, 45}, {40, 45},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sectorAngle(c.windSpeed), c.angle) << c.windSpeed;
    EXPECT_EQ(sectorAngle(-0.01f), std::nullopt);
}

TEST(PossibleArea, KnownDigits) {
    EXPECT_EQ(possibleArea(typicalDepth, 45), 5.1777400970459f);
    EXPECT_EQ(possibleArea(10, 45), 39.2400016784668f);
    EXPECT_EQ(possibleArea(0, 360), 0);
}
