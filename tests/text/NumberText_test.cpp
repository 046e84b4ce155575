// Tests of number text: reading typed numbers and showing 32-bit values.
#include "text/Errors.h"
#include "text/NumberText.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

#include <cfloat>

using text::parseNumber;
using text::showNumber;

namespace {

struct ShowCase {
    long double value;
    const char* point;
    const char* comma;
};

class NumberTextTest : public ::testing::Test {
protected:
    void SetUp() override { text::setDecimalSeparator(u'.'); }
};

} // namespace

TEST_F(NumberTextTest, ShowsGeneralFormatWithFifteenDigits) {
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

// A text given for value after value takes each value's text; it is written in place only where it holds
// its room alone: a copy that shares it, and the text a view shows, keep theirs.
TEST_F(NumberTextTest, ShowsIntoAGivenText) {
    text::setDecimalSeparator(u'.');
    QString reused(40, u'x');
    const QChar* const room = reused.constData();
    for (const long double value : {0.38L, 1e15L, -2.5L, 0.0L, 8.1e-6L, 45.0L, 123456789012345.0L}) {
        text::showNumber(value, reused);
        EXPECT_EQ(reused, text::showNumber(value));
    }
    EXPECT_EQ(reused.constData(), room);

    QString shared(10, u'7');
    const QString copy = shared;
    text::showNumber(4.75L, shared);
    EXPECT_EQ(shared, QStringLiteral("4.75"));
    EXPECT_EQ(copy, QString(10, u'7'));

    const char16_t kept[] = u"0123456789";
    QString view = QString::fromRawData(reinterpret_cast<const QChar*>(kept), 10);
    text::showNumber(-1e20L, view);
    EXPECT_EQ(view, QStringLiteral("-1E20"));
    EXPECT_EQ(QStringView(kept, 10), QStringLiteral("0123456789"));

    QString none;
    text::showNumber(360.0L, none);
    EXPECT_EQ(none, QStringLiteral("360"));
}

TEST_F(NumberTextTest, ReadsNumbersWithTheLocaleSeparator) {
    struct Case {
        const char* text;
        QChar separator;
        float value;
    };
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
        FAIL();
    } catch (const text::ConversionError& e) {
        EXPECT_STREQ(e.what(), "«abc» не является допустимым числом");
    }
}

TEST_F(NumberTextTest, ShowsBackWhatItReads) {
    EXPECT_EQ(showNumber(parseNumber(QStringLiteral("1.8"))), QStringLiteral("1.79999995231628"));
    EXPECT_EQ(showNumber(parseNumber(QStringLiteral("10"))), QStringLiteral("10"));
    EXPECT_EQ(showNumber(parseNumber(QStringLiteral("3.7"))), QStringLiteral("3.70000004768372"));
    EXPECT_EQ(showNumber(FLT_MAX), QStringLiteral("3.40282346638529E38"));
}
