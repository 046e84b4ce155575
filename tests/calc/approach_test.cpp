// Tests of the approach time: reach, front speed by wind and class, hours and minutes.
#include "calc/approach.h"
#include "calc/depth.h"
#include "calc/messages.h"
#include "calc/single_road.h"

#include <gtest/gtest.h>

using namespace calc;

TEST(ApproachReach, AnObjectAtTheDepthIsReached) {
    EXPECT_TRUE(reachesObject(40, 40));
    EXPECT_TRUE(reachesObject(0, 0));
    EXPECT_TRUE(reachesObject(39.9f, 40));
    EXPECT_FALSE(reachesObject(40.001f, 40));
    EXPECT_FALSE(reachesObject(50, 40));
}

TEST(ApproachSpeed, WindIndexIsTruncatedAndCappedPerClass) {
    struct Case {
        float wind;
        StabilityClass stability;
        float speed;
    };
    const Case cases[] = {
        {0.5f, StabilityClass::Isothermy, 6},   {1.0f, StabilityClass::Isothermy, 6},
        {1.99f, StabilityClass::Isothermy, 6},  {3.7f, StabilityClass::Isothermy, 18},
        {20.0f, StabilityClass::Isothermy, 88}, {15.5f, StabilityClass::Isothermy, 88},
        {7.0f, StabilityClass::Convection, 28}, {7.0f, StabilityClass::Inversion, 21},
        {4.9f, StabilityClass::Inversion, 21},  {0.0f, StabilityClass::Convection, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frontSpeed(c.stability, windIndex(c.wind)), c.speed)
            << c.wind << " m/s, class " << static_cast<int>(c.stability);
}

TEST(ApproachTime, HoursAndMinutes) {
    // Distances for 59.9 s and 60.5 s at 6 km/h: 6 x 59.9 / 3600 and 6 x 60.5 / 3600 km.
    struct Case {
        const char* name;
        float distance;
        float speed;
        long double hours;
        long double minutes;
        bool belowOneMinute;
    };
    const Case cases[] = {
        {"10 km at 18 km/h", 10, 18, 0, 33, false},
        {"40 km at 21 km/h", 40, 21, 1, 54, false},
        {"3 km at 12 km/h", 3, 12, 0, 15, false},
        {"0.1 km at 18 km/h", 0.1f, 18, 0, 0, true},
        {"at the source", 0, 18, 0, 0, true},
        {"exactly one hour", 6, 6, 1, 0, false},
        {"59.9 seconds", 0.0998333f, 6, 0, 0, true},
        {"60.5 seconds", 0.1008333f, 6, 0, 1, false},
        {"a whole day and a half", 36, 1, 36, 0, false},
    };
    for (const Case& c : cases) {
        const HoursAndMinutes split = approachClock(approachHours(c.distance, c.speed));
        EXPECT_EQ(split.hours, c.hours) << c.name;
        EXPECT_EQ(split.minutes, c.minutes) << c.name;
        EXPECT_EQ(belowOneMinute(split), c.belowOneMinute) << c.name;
    }
}

TEST(ApproachTime, MinutesComeFromTheStoredTime) {
    // 1.75 / 5 is 0.35 h, 21 minutes exactly, but stored it is 0.34999999..., which gives 20; 0.7f / 6
    // stored lies just above 0.11666... h and gives 7.
    EXPECT_EQ(approachClock(approachHours(1.75f, 5)).minutes, 20);
    EXPECT_EQ(approachClock(approachHours(0.7f, 6)).minutes, 7);
}

TEST(ApproachTime, ZeroSpeedCountsAsTheSlowestFront) {
    EXPECT_EQ(approachHours(0.1f, 0), approachHours(0.1f, slowestFrontSpeed));
    const HoursAndMinutes split = approachClock(approachHours(0.1f, 0));
    EXPECT_EQ(split.hours, 2);
    EXPECT_EQ(split.minutes, 0);
}

TEST(ApproachTime, ATimeBeyondTheFloatRangeIsAFault) {
    EXPECT_THROW(approachHours(3e38f, 0), CalcFault);
}

// The windows open the approach only after a depth, which needs a class; the step itself refuses without one.
TEST(ApproachStep, WithoutAClassTheTimeIsAnInputError) {
    const struct {
        const char* name;
        std::optional<float> depth;
        Refusals refusals;
    } cases[] = {
        {"depth unreadable", std::nullopt, {Message::BadInput, Message::NoClassDecided}},
        {"depth of 40 km", 40.0f, {Message::NoClassDecided}},
    };
    for (const auto& c : cases) {
        ApproachState state;
        ApproachReading in;
        in.windSpeed = 1.0f;
        in.depth = c.depth;
        in.distance = 10.0f;
        const ApproachOutcome out = approachStep(state, in, std::nullopt);
        EXPECT_EQ(out.refusals, c.refusals) << c.name;
        EXPECT_EQ(out.shown, ApproachOutcome::NoTime) << c.name;
    }
}
