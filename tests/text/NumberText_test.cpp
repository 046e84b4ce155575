// Tests of number text: reading typed numbers and showing 32-bit values.
#include "text/Errors.h"
#include "text/NumberText.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using text::parseNumber;
using text::showNumber;

namespace {

// Checks fixed examples of number text in both directions: values against the exact text shown,
// typed texts against the float read, and texts that must be refused. The decimal separator is
// state shared between `showNumber`, `parseNumber` and the tests, so the fixture puts it back to a
// point before each test and the loops set it again for each case. The character-writing functions
// take the separator as an argument instead and are compared with what `showNumber` gives.
struct ShowCase {
    // Long double holds a float or double unchanged, so a float's rounding error stays visible in
    // the text: 8.1e-6f and 8.1e-6L show differently.
    long double value;
    const char* point;
    const char* comma;
};

class NumberTextTest : public ::testing::Test {
protected:
    // Tests here leave the separator as a comma or whatever their last case used, so each one
    // needs this fresh start.
    void SetUp() override { text::setDecimalSeparator(u'.'); }
};

} // namespace

TEST_F(NumberTextTest, ShowsGeneralFormatWithFifteenDigits) {
    // The cases stand on both sides of the layout's limits: 123456789012345 has 15 digits and
    // stays plain while 1e15 turns to E form, and 1e-5 stays plain while 8.1e-6 does not. Negative
    // zero is shown without a sign.
    const ShowCase cases[] = {
        {0.38f, "0.379999995231628", "0,379999995231628"},
        {1.8f, "1.79999995231628", "1,79999995231628"},
        {0.18f * 10.0L, "1.80000007152557", "1,80000007152557"},
        {static_cast<float>(0.18f * 10.0L), "1.80000007152557", "1,80000007152557"},
        {45, "45", "45"},
        {360, "360", "360"},
        {4.75f, "4.75", "4,75"},
        {-2.5f, "-2.5", "-2,5"},
        {8.1e-6f, "8.09999983175658E-6", "8,09999983175658E-6"},
        {8.1e-6L, "8.1E-6", "8,1E-6"},
        {1e15L, "1E15", "1E15"},
        {1e-5L, "0.00001", "0,00001"},
        {123456789012345.0L, "123456789012345", "123456789012345"},
        {0.0L, "0", "0"},
        {-0.0L, "0", "0"},
        {0.105000004172325L, "0.105000004172325", "0,105000004172325"},
        {100, "100", "100"},
        {-1e20L, "-1E20", "-1E20"},
    };
    for (const auto& c : cases) {
        text::setDecimalSeparator(u'.');
        EXPECT_EQ(showNumber(c.value), QString::fromUtf8(c.point)) << c.point;
        text::setDecimalSeparator(u',');
        EXPECT_EQ(showNumber(c.value), QString::fromUtf8(c.comma)) << c.comma;
    }
}

// The characters a writer makes a number's text of where it writes it are showNumber's, as UTF-16 and, with
// a separator within ASCII, as bytes, from a long double or a double; the longest values fit the room given.
TEST_F(NumberTextTest, GivesTheCharactersOfTheText) {
    // LDBL_MAX and -LDBL_TRUE_MIN have exponents of the most digits, and the second adds two minus
    // signs, so they try the room that `numberLengthMax` gives. NaN is here because it must come
    // out the same by every route.
    const long double values[] = {0.38L,   0.38f,    1e15L,          -2.5L,
                                  0.0L,    -0.0L,    8.1e-6L,        45.0L,
                                  -1e20L,  LDBL_MAX, -LDBL_TRUE_MIN, 123456789012345.0L,
                                  DBL_MAX, FLT_MIN,  std::nanl("")};
    for (const long double value : values)
        for (const char separator : {'.', ','}) {
            text::setDecimalSeparator(QChar(separator));
            // `showNumber` follows the separator set just above, and this text is the measure for
            // all the buffers below.
            const QString shown = showNumber(value);
            char16_t units[text::numberLengthMax];
            // The view is bounded by what `numberChars` returns, so the buffer needs no
            // terminating zero.
            EXPECT_EQ(QStringView(units, text::numberChars(value, char16_t(separator), units)), shown);
            char bytes[text::numberLengthMax];
            EXPECT_EQ(QLatin1String(bytes, text::numberChars(value, separator, bytes)), shown);
            // A value that is a double gives the same text through the double's overloads.
            const double narrow = static_cast<double>(value);
            // Values that change when narrowed are skipped, since their text may differ. NaN never
            // equals itself and has to be let in by name.
            if (static_cast<long double>(narrow) == value || std::isnan(value)) {
                EXPECT_EQ(QStringView(units, text::numberChars(narrow, char16_t(separator), units)), shown);
                EXPECT_EQ(QLatin1String(bytes, text::numberChars(narrow, separator, bytes)), shown);
            }
        }
}

TEST_F(NumberTextTest, ReadsNumbersWithTheLocaleSeparator) {
    struct Case {
        const char* text;
        QChar separator;
        float value;
    };
    // "1e-50" is too small for a float and reads as 0 instead of being refused. Blanks around a
    // number are accepted, as is a separator with digits on one side only.
    const Case cases[] = {
        {"1.8", u'.', 1.8f},       {"1,8", u',', 1.8f},    {"  10  ", u'.', 10.0f},  {"+3", u'.', 3.0f},
        {"-0.5", u'.', -0.5f},     {"1e3", u'.', 1000.0f}, {"1,5E-2", u',', 0.015f}, {"2.5e+1", u'.', 25.0f},
        {".5", u'.', 0.5f},        {"5.", u'.', 5.0f},     {"0", u'.', 0.0f},        {"1e-50", u'.', 0.0f},
        {"3.4e38", u'.', 3.4e38f},
    };
    for (const auto& c : cases) {
        text::setDecimalSeparator(c.separator);
        EXPECT_EQ(parseNumber(QString::fromUtf8(c.text)), c.value) << c.text;
    }
}

TEST_F(NumberTextTest, RefusesWhatIsNotANumber) {
    struct Case {
        const char* text;
        QChar separator;
    };
    // The refusals cover a separator other than the one set, blanks inside the number, digits
    // outside ASCII, and words such as "inf". "1e39" and "-4e38" are well formed but lie beyond
    // the largest float, about 3.4e38.
    const Case cases[] = {
        {"", u'.'},       {"   ", u'.'}, {"abc", u'.'}, {"1.2.3", u'.'}, {"1,5", u'.'},
        {"1.5", u','},    {"1e", u'.'},  {"e5", u'.'},  {"--1", u'.'},   {"1 000", u'.'},
        {"0x10", u'.'},   {"inf", u'.'}, {"nan", u'.'}, {"1e39", u'.'},  {"-4e38", u'.'},
        {"1e5000", u'.'}, {".", u'.'},   {"+", u'.'},   {"١٢", u'.'},    {"1,5,", u','},
    };
    for (const auto& c : cases) {
        text::setDecimalSeparator(c.separator);
        EXPECT_THROW(parseNumber(QString::fromUtf8(c.text)), text::ConversionError) << c.text;
    }
}

TEST_F(NumberTextTest, ConversionErrorNamesTheText) {
    try {
        parseNumber(QStringLiteral("abc"));
        // Reached only when nothing was thrown, which would otherwise let the test pass unnoticed.
        FAIL();
    } catch (const text::ConversionError& e) {
        // `what()` is compared byte for byte with the UTF-8 text, quotation marks included.
        EXPECT_STREQ(e.what(), "«abc» не является допустимым числом");
    }
}

TEST_F(NumberTextTest, ShowsBackWhatItReads) {
    // The float nearest to 1.8 is a little below it, and 15 digits are enough to show the
    // difference; 10 is exact and comes back as typed.
    EXPECT_EQ(showNumber(parseNumber(QStringLiteral("1.8"))), QStringLiteral("1.79999995231628"));
    EXPECT_EQ(showNumber(parseNumber(QStringLiteral("10"))), QStringLiteral("10"));
    EXPECT_EQ(showNumber(parseNumber(QStringLiteral("3.7"))), QStringLiteral("3.70000004768372"));
    EXPECT_EQ(showNumber(FLT_MAX), QStringLiteral("3.40282346638529E38"));
}
