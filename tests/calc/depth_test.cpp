// Tests of the depth of the contamination zone: wind index, table lookup, front speed, transfer limit and
// quantities outside the depth table.
#include "calc/depth.h"
#include "support/Expected.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace calc;

namespace {

const float rowQuantities[] = {0, 0.01f, 0.05f, 0.1f, 0.5f, 1, 3, 5, 10, 20, 30, 50, 70, 100, 300, 500, 1000};

} // namespace

TEST(WindIndex, TruncatesAndStaysWithinTheTable) {
    const struct {
        float windSpeed;
        int index;
    } cases[] = {
        {0.0f, 1}, {0.3f, 1},    {1.0f, 1},   {1.9f, 1},   {1.99f, 1},  {2.0f, 2},   {2.99f, 2},
        {3.7f, 3}, {14.99f, 14}, {15.0f, 15}, {15.5f, 15}, {25.0f, 15}, {40.0f, 15}, {-3.0f, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(windIndex(c.windSpeed), c.index) << c.windSpeed;
}

TEST(TabulatedDepth, RowQuantityGivesTheRowsDepthExactly) {
    const struct {
        float quantity;
        int index;
        float depth;
    } cases[] = {
        {0, 1, 0},         {0, 15, 0},    {0.01f, 1, 0.38f}, {1, 1, 4.75f},
        {100, 7, 16.17f},  {500, 1, 231}, {1000, 1, 363},    {1000, 15, 34.98f},
        {0.5f, 13, 0.74f}, {3, 2, 5.35f}, {70, 11, 9.61f},   {300, 4, 48.18f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tabulatedDepth(c.quantity, c.index), c.depth) << c.quantity << " t at " << c.index;
}

// Between two rows the depth is linear in the quantity: a wrong row pair or a reversed slope shows here.
TEST(TabulatedDepth, LinearBetweenEveryPairOfRows) {
    for (int index : {1, 3, 8, 15}) {
        for (size_t k = 0; k + 1 < std::size(rowQuantities); ++k) {
            const float lower = rowQuantities[k];
            const float upper = rowQuantities[k + 1];
            const double lowerDepth = tabulatedDepth(lower, index);
            const double upperDepth = tabulatedDepth(upper, index);
            ASSERT_LT(lowerDepth, upperDepth) << lower << " t at " << index;
            for (double share : {0.25, 0.5, 0.9}) {
                const float x = static_cast<float>(lower + share * (upper - lower));
                const double expected =
                    lowerDepth + (upperDepth - lowerDepth) * (x - lower) / (upper - lower);
                EXPECT_NEAR(tabulatedDepth(x, index), expected, 2e-7 * expected) << x << " t at " << index;
            }
        }
    }
}

TEST(TabulatedDepth, KnownDigitsBetweenRows) {
    EXPECT_EQ(tabulatedDepth(2, 3), 3.07999992370605f);
    EXPECT_EQ(tabulatedDepth(0.3f, 3), 1.10500001907349f);
}

TEST(FrontSpeed, InversionAndConvectionStopAtIndexFour) {
    const struct {
        StabilityClass stability;
        int index;
        float speed;
    } cases[] = {
        {StabilityClass::Inversion, 1, 5},    {StabilityClass::Inversion, 4, 21},
        {StabilityClass::Inversion, 7, 21},   {StabilityClass::Isothermy, 1, 6},
        {StabilityClass::Isothermy, 3, 18},   {StabilityClass::Isothermy, 7, 41},
        {StabilityClass::Isothermy, 15, 88},  {StabilityClass::Convection, 3, 21},
        {StabilityClass::Convection, 15, 28},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frontSpeed(c.stability, c.index), c.speed)
            << static_cast<int>(c.stability) << " at " << c.index;
}

TEST(ZoneDepth, TwoCloudsAtModerateWind) {
    const ZoneDepth zone = zoneDepth(2, 0.3f, 3, 18, 4);
    EXPECT_EQ(zone.refusal, DepthRefusal::None);
    EXPECT_EQ(zone.primary.km, 3.07999992370605f);
    EXPECT_EQ(zone.secondary.km, 1.10500001907349f);
    EXPECT_EQ(zone.depth, 3.6324999332428f);

    // The distance the front has travelled in 0.1 h limits the depth.
    EXPECT_EQ(zoneDepth(2, 0.3f, 3, 18, 0.1f).depth, 1.80000007152557f);
}

TEST(ZoneDepth, PartialDepthsFollowTheirCloudsWhicheverIsLarger) {
    const ZoneDepth zone = zoneDepth(0.3f, 2, 3, 18, 4);
    EXPECT_EQ(zone.primary.km, 1.10500001907349f);
    EXPECT_EQ(zone.secondary.km, 3.07999992370605f);
    EXPECT_EQ(zone.depth, 3.6324999332428f);
}

TEST(ZoneDepth, CombinesTheLargerWithHalfTheSmaller) {
    // Equal quantities: 1.5 times the one depth.
    EXPECT_EQ(zoneDepth(1, 1, 1, 6, 24).depth, 7.125f);
    // No primary cloud: the secondary cloud's depth alone.
    const ZoneDepth secondaryOnly = zoneDepth(0, 1000, 15, 88, 24);
    EXPECT_EQ(secondaryOnly.primary.km, 0);
    EXPECT_EQ(secondaryOnly.depth, 34.98f);
}

// Inversion at 7 m/s: the depths use column 7, the front speed column 4.
TEST(ZoneDepth, CappedSpeedLeavesTheDepthColumn) {
    const int index = windIndex(7);
    const ZoneDepth zone = zoneDepth(1, 0, index, frontSpeed(StabilityClass::Inversion, index), 0.01f);
    EXPECT_EQ(zone.primary.km, 1.42f);
    EXPECT_EQ(zone.depth, 0.209999993443489f); // 0.01 h x 21 km/h
}

TEST(ZoneDepth, TransferLimitEitherWayAndAtEquality) {
    // G = 4.75 + 0.5 x 4.75 = 7.125 at wind index 1, front speed 6 km/h.
    const struct {
        float hours;
        float depth;
    } cases[] = {
        {2, 7.125f},       // 12 km > G
        {1, 6},            // 6 km < G
        {1.1875f, 7.125f}, // exactly G
        {0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zoneDepth(1, 1, 1, 6, c.hours).depth, c.depth) << c.hours << " h";
}

TEST(ZoneDepth, AboveTheTableOnlyWhereTheTravelledDistanceDecides) {
    // 1500 t at wind index 1: the depth is at least 363 km, so a front that has travelled no farther
    // decides it; at equality too.
    const struct {
        float hours;
        DepthRefusal refusal;
        float depth;
    } cases[] = {
        {10, DepthRefusal::None, 60},
        {60.5f, DepthRefusal::None, 363},
        {60.6f, DepthRefusal::BeyondTable, 0},
    };
    for (const auto& c : cases) {
        const ZoneDepth zone = zoneDepth(1500, 0, 1, 6, c.hours);
        EXPECT_EQ(zone.refusal, c.refusal) << c.hours << " h";
        if (c.refusal == DepthRefusal::None) {
            EXPECT_EQ(zone.depth, c.depth);
            EXPECT_TRUE(zone.primary.beyondTable);
            EXPECT_EQ(zone.primary.km, 363);
            EXPECT_FALSE(zone.secondary.beyondTable);
        }
    }
    // The smaller cloud above the table too: the bound is 363 + 0.5 x 363.
    EXPECT_EQ(zoneDepth(2000, 1500, 1, 6, 90.75f).refusal, DepthRefusal::None);
    EXPECT_EQ(zoneDepth(2000, 1500, 1, 6, 90.8f).refusal, DepthRefusal::BeyondTable);
    // The secondary cloud above the table, at another wind.
    const ZoneDepth secondary = zoneDepth(10, 1001, 15, 88, 0.1f);
    EXPECT_EQ(secondary.refusal, DepthRefusal::None);
    EXPECT_TRUE(secondary.secondary.beyondTable);
    EXPECT_EQ(secondary.secondary.km, 34.98f);
    EXPECT_EQ(secondary.primary.km, 3.07f);
}

// A message as its box shows it.
static QString shownText(Message message) {
    const std::string_view t = text(message);
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

TEST(ZoneDepth, NegativeQuantityIsRefused) {
    EXPECT_EQ(zoneDepth(-1, 2, 3, 18, 4).refusal, DepthRefusal::NegativeQuantity);
    EXPECT_EQ(zoneDepth(2, -0.01f, 3, 18, 4).refusal, DepthRefusal::NegativeQuantity);
    EXPECT_EQ(shownText(*refusalMessage(DepthRefusal::NegativeQuantity)), expected::negativeEquivalent);
    EXPECT_EQ(shownText(*refusalMessage(DepthRefusal::BeyondTable)), expected::beyondTable);
    EXPECT_EQ(refusalMessage(DepthRefusal::None), std::nullopt);
}
