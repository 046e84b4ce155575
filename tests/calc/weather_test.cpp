// Tests of the stability class and the weather coefficients.
#include "calc/weather.h"

#include <gtest/gtest.h>

using namespace calc;

TEST(StabilityClassText, RoundTrip) {
    for (auto c : {StabilityClass::Inversion, StabilityClass::Isothermy, StabilityClass::Convection})
        EXPECT_EQ(classFromText(displayText(c)), c);
    EXPECT_EQ(classFromText("Степень вертикальной устойчивости"), std::nullopt);
    EXPECT_EQ(classFromText("Инверсия "), std::nullopt);
    EXPECT_EQ(classFromPosition(1), StabilityClass::Isothermy);
    EXPECT_EQ(classFromPosition(-1), std::nullopt);
    EXPECT_EQ(classFromPosition(3), std::nullopt);
}
