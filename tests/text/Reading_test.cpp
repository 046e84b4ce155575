// Values for reading: three significant digits, times on the safe side, full values beside.
#include "text/NumberText.h"
#include "text/Reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Checks how computed numbers become text for people: rounded values, hours with minutes, and head
// counts. The tests compare whole strings, so units, spaces and separators count as much as
// digits. The decimal separator is one setting shared by all callers, so a test that changes it
// holds a SeparatorGuard, which sets it on construction and puts the point back on destruction,
// however the scope is left. It restores the point and not the earlier separator, so guards must
// not be nested.
struct SeparatorGuard {
    explicit SeparatorGuard(QChar c) { text::setDecimalSeparator(c); }
    ~SeparatorGuard() { text::setDecimalSeparator(u'.'); }
};

TEST(Reading, ThreeSignificantDigitsWithTheLocaleSeparator) {
    const struct {
        long double value;
        QChar separator;
        const char* expected;
    } cases[] = {
        {2.02500009536743L, u',', "2,03"},
        {5.57894706726074L, u',', "5,58"},
        {1.80000007152557L, u'.', "1.8"},
        {39.2437744140625L, u',', "39,2"},
        {5, u',', "5"},
        {0.000123456L, u'.', "0.000123"},
        {999.6L, u'.', "1000"},
        {-0.0L, u'.', "0"},
        {12345.678L, u'.', "12300"},
    };
    for (const auto& c : cases) {
        // The guard lives for one row, so the point is back before the next row sets its own
        // separator.
        SeparatorGuard guard(c.separator);
        EXPECT_EQ(reading::rounded(c.value), QString::fromUtf8(c.expected)) << c.expected;
    }
}

TEST(Reading, FullValueBesideTheShortOneOnlyWhereTheyDiffer) {
    SeparatorGuard guard(u',');
    // 5.57894706726074 loses digits when shortened to 5,58, which brings the full value in
    // brackets; 5 reads the same both ways and stands alone.
    EXPECT_EQ(reading::value(5.57894706726074L, QStringLiteral("т")),
              QStringLiteral("5,58 т (5,57894706726074)"));
    EXPECT_EQ(reading::value(5, QStringLiteral("км")), QStringLiteral("5 км"));
    EXPECT_EQ(reading::full(1.80000007152557L), QStringLiteral("1,80000007152557"));
}

TEST(Reading, ApproachRoundsDownAndDurationUpToTheMinute) {
    const struct {
        // Float keeps the storage rounding in the case: 0.8f is 48.0000007 minutes, which a bare
        // round-up would make 49, and the float below it is 47.999997, which a bare round-down
        // would make 47.
        float hours;
        const char* approach;
        const char* duration;
    } cases[] = {
        // 0.8 h as stored lies a hair either side of 48 minutes; both read as 48.
        {0.8f, "0 ч 48 мин", "0 ч 48 мин"},
        {std::nextafter(0.8f, 0.f), "0 ч 48 мин", "0 ч 48 мин"},
        {1.49807691574097f, "1 ч 29 мин", "1 ч 30 мин"},
        {1.5f, "1 ч 30 мин", "1 ч 30 мин"},
        {0.01f, "менее 1 мин", "0 ч 1 мин"},
        {0, "менее 1 мин", "0 ч 0 мин"},
        {25.25f, "25 ч 15 мин", "25 ч 15 мин"},
        {1000.99f, "1000 ч 59 мин", "1001 ч 0 мин"},
    };
    for (const auto& c : cases) {
        // 1.49807691574097 h is 89.88 minutes, so the approach reads 29 past the hour and the
        // duration 30. At 1000.99 h the duration's 59.4 minutes go up to 60 and carry into the
        // hour.
        EXPECT_EQ(reading::approachTime(c.hours), QString::fromUtf8(c.approach)) << c.hours;
        EXPECT_EQ(reading::duration(c.hours), QString::fromUtf8(c.duration)) << c.hours;
    }
}

TEST(Reading, NothingNotFiniteOrNegativeReadsAsANumber) {
    for (const long double v : {std::numeric_limits<long double>::infinity(), std::nanl(""), -1.0L}) {
        EXPECT_EQ(reading::approachTime(v), QStringLiteral("—"));
        EXPECT_EQ(reading::duration(v), QStringLiteral("—"));
        EXPECT_EQ(reading::wholePersons(v), QStringLiteral("—"));
    }
    EXPECT_EQ(reading::rounded(std::numeric_limits<long double>::infinity()), QStringLiteral("—"));
    EXPECT_EQ(reading::full(std::nanl("")), QStringLiteral("—"));
}

TEST(Reading, PeopleRoundUpToAWholePerson) {
    // The share comes to 826.99997 people, and the started person counts as a whole one.
    EXPECT_EQ(reading::persons(1000 * 82.6999969482422L / 100), QStringLiteral("827 чел."));
    EXPECT_EQ(reading::persons(85), QStringLiteral("85 чел."));
    EXPECT_EQ(reading::persons(0.2L), QStringLiteral("1 чел."));
    EXPECT_EQ(reading::persons(0), QStringLiteral("0 чел."));
    // Large counts are not shortened by the noise allowance.
    EXPECT_EQ(reading::persons(2000000.9L), QStringLiteral("2000001 чел."));
    EXPECT_EQ(reading::persons(1000000.5L), QStringLiteral("1000001 чел."));
    EXPECT_EQ(reading::persons(3000000), QStringLiteral("3000000 чел."));
    EXPECT_EQ(reading::notReached, QStringLiteral("не дойдёт"));
}

} // namespace
