// Seeded random texts against number text: nothing crashes, nothing that is not a number is accepted,
// what is accepted is the nearest float, and what is shown reads back as the same float.
#include "support/Printers.h"
#include "text/Errors.h"
#include "text/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <regex>
#include <sstream>

namespace {

// An independent description of a number: blanks, sign, digits with at most one separator, exponent.
bool looksLikeNumber(const std::string& text, char separator) {
    const std::string sep = separator == '.' ? "\\." : ",";
    // Blanks are the characters from 0x01 to the space, tabs included, and only at the ends.
    // Digits are needed on at least one side of the separator, so "5." and ".5" match and "." does
    // not; an exponent needs digits too. Being static, each expression is compiled once for all
    // the iterations.
    static std::regex point("^[\\x01- ]*[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?[\\x01- ]*$");
    static std::regex comma("^[\\x01- ]*[+-]?([0-9]+(,[0-9]*)?|,[0-9]+)([eE][+-]?[0-9]+)?[\\x01- ]*$");
    // regex_match must cover the whole text, so a stray character anywhere makes it no number.
    return std::regex_match(text, separator == '.' ? point : comma);
}

// Takes the text by value because it rewrites the separator to a point, the one the classic locale
// reads.
long double referenceValue(std::string text, char separator) {
    for (char& c : text)
        if (c == separator)
            c = '.';
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    long double value = 0;
    in >> value;
    return value;
}

std::string randomText(std::mt19937& rng) {
    // Digits fill 40 of the 53 places, so that some of the texts come out as numbers by chance;
    // "x" and ";" can never be part of one.
    static const std::string alphabet = "0123456789012345678901234567890123456789.,.,+-eE  \tx;";
    // Length 0 is included: the empty text must be refused.
    std::uniform_int_distribution<int> length(0, 24);
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::string text;
    const int n = length(rng);
    for (int i = 0; i < n; ++i)
        text += alphabet[pick(rng)];
    return text;
}

// A well-formed number, long or short, with or without an exponent.
std::string randomNumber(std::mt19937& rng, char separator) {
    std::uniform_int_distribution<int> digits(1, 30);
    std::uniform_int_distribution<int> digit(0, 9);
    // Gives 0 to 3, so a test for 0 holds one time in four.
    std::uniform_int_distribution<int> coin(0, 3);
    std::uniform_int_distribution<int> exponent(-60, 60);
    std::string text;
    if (coin(rng) == 0)
        text += coin(rng) % 2 ? '-' : '+';
    // `digits(rng)` is drawn once, in the loop's first clause, and counted down. Leading zeros can
    // occur.
    for (int i = digits(rng); i > 0; --i)
        text += static_cast<char>('0' + digit(rng));
    // Three in four get a separator, with at least one digit after it; the bare "5." form is not
    // made here.
    if (coin(rng) != 0) {
        text += separator;
        for (int i = digits(rng); i > 0; --i)
            text += static_cast<char>('0' + digit(rng));
    }
    // Exponents up to 60 either way pass both ends of the float range, so overflow to infinity and
    // underflow to zero both come up.
    if (coin(rng) == 0)
        text += "e" + std::to_string(exponent(rng));
    return text;
}

} // namespace

// Each text is judged twice, by `parseNumber` and by the independent pattern and reference above,
// and the two must agree on acceptance and on value. Whatever is accepted is then shown and read
// again.
TEST(NumberTextFuzz, RandomTextsAreReadOnlyWhenTheyAreNumbers) {
    // The fixed seed gives the same texts on every run with one standard library, so a failure can
    // be repeated.
    std::mt19937 rng(20261222);
    for (char separator : {'.', ','}) {
        // The separator is state shared by `parseNumber` and `showNumber`, so it has to be set
        // before either is called.
        text::setDecimalSeparator(QLatin1Char(separator));
        for (int i = 0; i < 100000; ++i) {
            // Odd rounds take arbitrary characters, even rounds well-formed numbers.
            const std::string text = i % 2 ? randomText(rng) : randomNumber(rng, separator);
            const QString qtext = QString::fromLatin1(text.data(), static_cast<int>(text.size()));
            bool accepted = false;
            float value = 0;
            try {
                // Only a ConversionError counts as a refusal; an exception of another type fails
                // the test.
                value = text::parseNumber(qtext);
                accepted = true;
            } catch (const text::ConversionError&) {
            }
            const bool number = looksLikeNumber(text, separator);
            if (!number) {
                EXPECT_FALSE(accepted) << "accepted «" << text << "»";
                continue;
            }
            const long double reference = referenceValue(text, separator);
            // Too large means refused: 1e39 becomes infinity as a float. Too small does not: 1e-50
            // becomes 0, which is finite, and must be accepted.
            const bool inRange = std::isfinite(static_cast<float>(reference)) && std::isfinite(reference);
            EXPECT_EQ(accepted, inRange) << "«" << text << "»";
            if (!accepted)
                continue;
            EXPECT_EQ(value, static_cast<float>(reference)) << "«" << text << "»";
            const QString shown = text::showNumber(value);
            EXPECT_FALSE(shown.contains(QLatin1String("NAN")) || shown.contains(QLatin1String("INF")));
            // A float needs at most 9 significant digits to be read back exactly, and up to 15 are
            // shown.
            EXPECT_EQ(text::parseNumber(shown), value) << "«" << text << "» shown as " << shown.toStdString();
        }
    }
}

namespace {

// The general format from printf's correctly rounded long double digits, laid out independently.
std::string printfGeneral(long double value) {
    // Negative zero compares equal to 0, so it loses its sign here as well.
    if (value == 0)
        return "0";
    char buffer[64];
    // One digit before the point and 14 after it make the 15 significant digits.
    std::snprintf(buffer, sizeof buffer, "%.14Le", value);
    std::string text(buffer);
    const size_t e = text.find('e');
    const int exponent = std::stoi(text.substr(e + 1));
    std::string sign = text[0] == '-' ? "-" : "";
    std::string digits;
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9')
            digits += c;
    // Trailing zeros go; a non-zero value keeps at least its first digit, so `digits` is never
    // empty below.
    digits.erase(digits.find_last_not_of('0') + 1);
    // Outside exponents -5 to 14 the E form is used, with no plus sign or padding: 1.25e-6 gives
    // "1.25E-6" and 1e15 gives "1E15".
    if (exponent < -5 || exponent >= 15)
        return sign + digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "") + "E" +
               std::to_string(exponent);
    // Exponent -5 puts four zeros after the point, so 1e-5 becomes "0.00001".
    if (exponent < 0)
        return sign + "0." + std::string(size_t(-exponent - 1), '0') + digits;
    // Restores the zeros stripped from a whole number: 360 has digits "36" and exponent 2, so one
    // zero is added.
    if (digits.size() <= size_t(exponent) + 1)
        return sign + digits + std::string(size_t(exponent) + 1 - digits.size(), '0');
    return sign + digits.substr(0, size_t(exponent) + 1) + "." + digits.substr(size_t(exponent) + 1);
}

} // namespace

// Floats, doubles and long doubles over the whole range, ties of the 15th digit among them, are shown with
// the digits printf rounds them to.
TEST(NumberTextFuzz, ShownValuesHavePrintfsDigits) {
    // `printfGeneral` writes a point whatever the setting, so the shown text must use one too.
    text::setDecimalSeparator(u'.');
    std::mt19937_64 rng(20261222);
    std::uniform_int_distribution<uint32_t> floatBits;
    std::uniform_int_distribution<uint64_t> doubleBits;
    std::uniform_int_distribution<int> small(-2000000, 2000000);
    // Random bits also form infinities and NaNs, which are passed over. ASSERT_EQ leaves only this
    // lambda, so the loops go on after a mismatch.
    const auto check = [](long double value) {
        if (!std::isfinite(value))
            return;
        ASSERT_EQ(text::showNumber(value).toStdString(), printfGeneral(value)) << static_cast<double>(value);
    };
    for (int i = 0; i < 200000; ++i) {
        // Drawing the bits instead of the value spreads the floats over all exponents, tiny and
        // huge alike.
        const uint32_t f = floatBits(rng);
        float asFloat;
        std::memcpy(&asFloat, &f, sizeof asFloat);
        check(asFloat);
        const uint64_t d = doubleBits(rng);
        double asDouble;
        std::memcpy(&asDouble, &d, sizeof asDouble);
        check(asDouble);
        // Short decimals and their ties: 0.5 steps of the 15th digit.
        check(static_cast<double>(small(rng)) / 8.0);
        check(static_cast<long double>(small(rng)) / 3.0L);
        // From 1e14 up there are 15 whole digits, so the added 0.5 lies midway between two
        // results: 100000000000000.5 is between ...000 and ...001.
        check(1e14 + static_cast<double>(small(rng)) + 0.5);
        // The windows' range, evenly over its decades.
        check(std::pow(10.0, std::uniform_real_distribution<double>(-7, 16)(rng)));
        check(static_cast<float>(std::pow(10.0, std::uniform_real_distribution<double>(-7, 16)(rng))));
    }
    // 999999999999999.5 can carry through all its nines to 1e15, which also moves it from the
    // plain layout to the E form. 1e15 and 1e-5 stand on either side's limit of the plain form.
    for (long double tie : {0.5L, 2.5L, 999999999999999.5L, 100000000000000.5L, 1e15L, 1e-5L, 1.25e-6L})
        check(tie);
    // The double just below 1e15 is 999999999999999.875, which rounds to 1E15 at 15 digits.
    for (double near :
         {1e-6, 9.999999999999995, 99999999999999.95, 0.1, 1e14, 999999.9999999995, 1e15 - 0.125,
          std::nextafter(1e-6, 0.0), std::nextafter(1e15, 0.0), 0.30000000000000004})
        check(near);
}

// Short numbers, as typed: up to 20 digits around the separator and exponents up to 30 either way, read as
// the nearest float of their exact value, float ties among them.
TEST(NumberTextFuzz, ShortNumbersAreReadAsTheNearestFloat) {
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> length(1, 20);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> coin(0, 3);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (char separator : {'.', ','}) {
        text::setDecimalSeparator(QLatin1Char(separator));
        for (int i = 0; i < 200000; ++i) {
            std::string text = coin(rng) == 0 ? "-" : "";
            const int whole = length(rng);
            // Whole and fraction together stay within 20 digits; with 20 whole digits the range is
            // 0 to 0.
            const int fraction = coin(rng) == 0 ? 0 : std::uniform_int_distribution<int>(0, 20 - whole)(rng);
            for (int d = 0; d < whole; ++d)
                text += static_cast<char>('0' + digit(rng));
            // With no fraction the separator is still added one time in four, which gives texts
            // such as "12.".
            if (fraction > 0 || coin(rng) == 0)
                text += separator;
            for (int d = 0; d < fraction; ++d)
                text += static_cast<char>('0' + digit(rng));
            if (coin(rng) == 0)
                text += "e" + std::to_string(exponent(rng));
            const float reference = static_cast<float>(referenceValue(text, separator));
            // Values past the float range are left out here; their refusal is checked by the
            // random texts test.
            if (!std::isfinite(reference))
                continue;
            ASSERT_EQ(text::parseNumber(QString::fromLatin1(text.c_str())), reference) << text;
        }
    }
    // The loop above ended with a comma, while the texts below have points.
    text::setDecimalSeparator(u'.');
    // 16777217 lies midway between the floats 16777216 and 16777218 and goes to the even one,
    // 16777216; 16777219 goes up to 16777220. 1e-45 rounds to the smallest subnormal, while 7e-46
    // is just under half of it and gives 0.
    for (const char* text : {"16777217", "16777219", "0.1", "3.4028235e38", "1e-45", "7e-46", "1e27", "1e-27",
                             "9999999999999999999", "0.0000000000000000000000000001", "-0"})
        EXPECT_EQ(text::parseNumber(QString::fromLatin1(text)), static_cast<float>(referenceValue(text, '.')))
            << text;
}
