// Tests of the 32-bit store and the fault checks.
#include "calc/numeric.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

using namespace calc;

namespace {

FaultKind faultOf(void (*f)()) {
    try {
        f();
    } catch (const CalcFault& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no fault";
    return FaultKind::Overflow;
}

} // namespace

TEST(Numeric, StoreRoundsToFloat) {
    EXPECT_EQ(store(0.18f * 10.0L), 1.8000000715255737f);
    EXPECT_EQ(store(0.1L), 0.1f);
    EXPECT_EQ(store(-0.0L), 0.0f);
}

TEST(Numeric, StoreDetectsFaults) {
    EXPECT_EQ(faultOf([] { store(std::numeric_limits<Extended>::quiet_NaN()); }),
              FaultKind::InvalidOperation);
    EXPECT_EQ(faultOf([] { store(static_cast<Extended>(FLT_MAX) * 2); }), FaultKind::Overflow);
    EXPECT_EQ(faultOf([] { storeDouble(static_cast<Extended>(DBL_MAX) * 2); }), FaultKind::Overflow);
    EXPECT_EQ(store(static_cast<Extended>(FLT_MAX)), FLT_MAX);
}

TEST(Numeric, DivideDetectsFaults) {
    EXPECT_EQ(divide(1, 4), 0.25L);
    EXPECT_EQ(faultOf([] { divide(1, 0); }), FaultKind::DivisionByZero);
    EXPECT_EQ(faultOf([] { divide(-1, 0); }), FaultKind::DivisionByZero);
    EXPECT_EQ(faultOf([] { divide(0, 0); }), FaultKind::InvalidOperation);
}

TEST(Numeric, RootsAndPowers) {
    EXPECT_EQ(squareRoot(64), 8);
    EXPECT_EQ(faultOf([] { squareRoot(-1); }), FaultKind::InvalidOperation);
    EXPECT_DOUBLE_EQ(power(4, 0.5), 2);
    EXPECT_EQ(power(0, 0.2), 0);
    EXPECT_EQ(power(-2, 2), 4);
    EXPECT_EQ(faultOf([] { power(-1, 0.2); }), FaultKind::InvalidOperation);
    EXPECT_EQ(faultOf([] { power(0, -1); }), FaultKind::DivisionByZero);
    EXPECT_EQ(faultOf([] { power(1e300, 2); }), FaultKind::Overflow);
}

// The truncation by arithmetic against the library's, bit for bit (the sign of a zero too): whole numbers
// and halves either side of zero, the last fractions below a whole one, the edge where every value is
// whole, and the values that are no numbers.
TEST(Numeric, TruncatesAsTheLibraryDoes) {
    const Extended wholeFrom = std::ldexp(Extended(1), std::numeric_limits<Extended>::digits - 1);
    const Extended below = std::nextafter(Extended(1), Extended(0));
    const Extended cases[] = {0,
                              -0.0L,
                              0.5L,
                              1.5L,
                              2.5L,
                              below,
                              1,
                              std::nextafter(Extended(1), Extended(2)),
                              7.999999999L,
                              59.99999999999999999L,
                              12345.678L,
                              std::nextafter(wholeFrom / 2, Extended(0)) + 0.5L,
                              wholeFrom / 2 + 0.5L,
                              std::nextafter(wholeFrom, Extended(0)),
                              wholeFrom,
                              wholeFrom * 3,
                              std::numeric_limits<Extended>::denorm_min(),
                              std::numeric_limits<Extended>::min(),
                              std::numeric_limits<Extended>::max(),
                              std::numeric_limits<Extended>::infinity()};
    for (const Extended magnitude : cases)
        for (const Extended x : {magnitude, -magnitude}) {
            const Extended expected = std::trunc(x);
            EXPECT_EQ(truncate(x), expected) << static_cast<double>(x);
            EXPECT_EQ(std::signbit(truncate(x)), std::signbit(expected)) << static_cast<double>(x);
        }
    EXPECT_TRUE(std::isnan(truncate(std::numeric_limits<Extended>::quiet_NaN())));
}

TEST(Numeric, FaultTexts) {
    EXPECT_STREQ(CalcFault(FaultKind::DivisionByZero).what(), "Деление на ноль");
    EXPECT_STREQ(CalcFault(FaultKind::InvalidOperation).what(), "Недопустимая операция с плавающей точкой");
    EXPECT_STREQ(CalcFault(FaultKind::Overflow).what(), "Переполнение при операции с плавающей точкой");
}
