// Tests of the stability class and the weather coefficients.
#include "calc/weather.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace calc;

namespace {

constexpr auto I = StabilityClass::Inversion;
constexpr auto S = StabilityClass::Isothermy;
constexpr auto C = StabilityClass::Convection;

constexpr auto Night = TimeOfDay::Night;
constexpr auto Morning = TimeOfDay::Morning;
constexpr auto Day = TimeOfDay::Day;
constexpr auto Evening = TimeOfDay::Evening;
constexpr auto Clear = Cloudiness::Clear;
constexpr auto Variable = Cloudiness::Variable;
constexpr auto Overcast = Cloudiness::Overcast;
constexpr std::optional<Cloudiness> noCloudiness;

TEST(StabilityClassText, InTheOrderOfTheLists) {
    EXPECT_EQ(displayText(stabilityClasses[0]), "Инверсия");
    EXPECT_EQ(displayText(stabilityClasses[1]), "Изотермия");
    EXPECT_EQ(displayText(stabilityClasses[2]), "Конвекция");
}

struct ClassCase {
    const char* what;
    std::optional<TimeOfDay> timeOfDay;
    std::optional<Cloudiness> cloudiness;
    bool snow;
    float v;
    StabilityClass expected;
};

void PrintTo(const ClassCase& c, std::ostream* os) {
    *os << c.what;
}

class ClassDecision : public ::testing::TestWithParam<ClassCase> {};

TEST_P(ClassDecision, FromTimeCloudSnowAndWind) {
    const ClassCase& c = GetParam();
    EXPECT_EQ(decideClass(c.timeOfDay, c.cloudiness, c.snow, c.v), c.expected);
}

// The caller merges "переменная" into "ясно" before the decision; the decision itself only knows clear
// as clear.
INSTANTIATE_TEST_SUITE_P(
    Weather, ClassDecision,
    ::testing::Values(
        ClassCase{"night, variable (merged), v 1", Night, Clear, false, 1.0f, I},
        ClassCase{"night, variable unmerged counts as overcast", Night, Variable, false, 1.0f, S},
        ClassCase{"day, clear, v 1.9", Day, Clear, false, 1.9f, C},
        ClassCase{"day, clear, v 2", Day, Clear, false, 2.0f, S},
        ClassCase{"day, clear, snow, v 1", Day, Clear, true, 1.0f, S},
        ClassCase{"morning, clear, snow, v 3.9", Morning, Clear, true, 3.9f, I},
        ClassCase{"morning, clear, snow, v 4", Morning, Clear, true, 4.0f, S},
        ClassCase{"morning, clear, snow, v 1", Morning, Clear, true, 1.0f, I},
        ClassCase{"morning, clear, v 1", Morning, Clear, false, 1.0f, S},
        ClassCase{"evening, clear, v 3", Evening, Clear, false, 3.0f, S},
        ClassCase{"evening, clear, snow, v 3", Evening, Clear, true, 3.0f, I},
        ClassCase{"day, overcast, v 0", Day, Overcast, false, 0.0f, S},
        ClassCase{"night, overcast, snow, v 3", Night, Overcast, true, 3.0f, S},
        ClassCase{"evening, overcast, v 1", Evening, Overcast, false, 1.0f, S},
        ClassCase{"morning, overcast, snow, v 2", Morning, Overcast, true, 2.0f, S},
        ClassCase{"night, the empty cloudiness counts as overcast", Night, noCloudiness, false, 1.0f, S},
        ClassCase{"night, a typed cloudiness counts as overcast", Night, noCloudiness, false, 1.0f, S},
        // Corners of both tables: first and last time of day, calmest and strongest wind.
        ClassCase{"no snow: night, clear, v 0", Night, Clear, false, 0.0f, I},
        ClassCase{"no snow: night, clear, v 4", Night, Clear, false, 4.0f, S},
        ClassCase{"no snow: evening, clear, v 0", Evening, Clear, false, 0.0f, I},
        ClassCase{"no snow: evening, clear, v 30", Evening, Clear, false, 30.0f, S},
        ClassCase{"snow: night, clear, v 0", Night, Clear, true, 0.0f, I},
        ClassCase{"snow: night, clear, v 4", Night, Clear, true, 4.0f, S},
        ClassCase{"snow: evening, clear, v 0", Evening, Clear, true, 0.0f, I},
        ClassCase{"snow: evening, clear, v 30", Evening, Clear, true, 30.0f, S},
        ClassCase{"no snow: night, clear, v 3.99", Night, Clear, false, 3.99f, I},
        ClassCase{"no snow: evening, clear, v 2", Evening, Clear, false, 2.0f, S}));

TEST(ClassDecisionRange, TimeOfDayOutsideTheListDecidesNothing) {
    EXPECT_EQ(decideClass(std::nullopt, Clear, false, 1.0f), std::nullopt);
}

TEST(K5, ByClass) {
    EXPECT_EQ(k5(I), 1.0f);
    EXPECT_EQ(k5(S), 0.23f);
    EXPECT_EQ(k5(C), 0.08f);
}

// Each band includes its upper bound: the bound gives the band's K4, the next float above it the next one.
TEST(K4, AtEveryBandEdge) {
    struct Edge {
        float bound;
        float atBound;
        float above;
    };
    const Edge edges[] = {
        {1, 1.0f, 1.33f},  {2, 1.33f, 1.67f}, {3, 1.67f, 2.0f},  {4, 2.0f, 2.34f},
        {5, 2.34f, 2.67f}, {6, 2.67f, 3.0f},  {7, 3.0f, 3.34f},  {8, 3.34f, 3.67f},
        {9, 3.67f, 4.0f},  {10, 4.0f, 5.68f}, {15, 5.68f, 6.0f},
    };
    for (const Edge& e : edges) {
        EXPECT_EQ(k4(e.bound), e.atBound) << e.bound;
        EXPECT_EQ(k4(std::nextafter(e.bound, 100.0f)), e.above) << e.bound;
    }
    EXPECT_EQ(k4(0.0f), 1.0f);
    EXPECT_EQ(k4(1.01f), 1.33f);
    EXPECT_EQ(k4(12.0f), 5.68f);
    EXPECT_EQ(k4(15.5f), 6.0f);
    EXPECT_EQ(k4(1000.0f), 6.0f);
    EXPECT_EQ(k4(-0.001f), std::nullopt);
}

} // namespace
