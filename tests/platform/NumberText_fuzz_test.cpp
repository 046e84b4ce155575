// Seeded random texts against number text: nothing crashes, nothing that is not a number is accepted,
// what is accepted is the nearest float, and what is shown reads back as the same float.
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <regex>
#include <sstream>

namespace {

// An independent description of a number: blanks, sign, digits with at most one separator, exponent.
bool looksLikeNumber(const std::string& text, char separator) {
    const std::string sep = separator == '.' ? "\\." : ",";
    // Characters 1 to 32 count as blanks at either end. At least one digit is required: "5." and
    // ".5" match, "." and "e5" do not.
    static std::regex point("^[\\x01- ]*[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?[\\x01- ]*$");
    static std::regex comma("^[\\x01- ]*[+-]?([0-9]+(,[0-9]*)?|,[0-9]+)([eE][+-]?[0-9]+)?[\\x01- ]*$");
    // Only the current separator is accepted, so "1.5" is no number while the comma is set.
    return std::regex_match(text, separator == '.' ? point : comma);
}

// Meant for texts that looksLikeNumber accepts: extraction stops quietly at the first character it
// cannot use and reports no error.
long double referenceValue(std::string text, char separator) {
    for (char& c : text)
        if (c == separator)
            c = '.';
    std::istringstream in(text);
    // The classic locale reads a point whatever the global locale is, which is why the separator
    // was replaced above.
    in.imbue(std::locale::classic());
    long double value = 0;
    in >> value;
    return value;
}

std::string randomText(std::mt19937& rng) {
    // 40 of the 53 characters are digits, so some texts come out as numbers by chance. Both
    // separators are present, so the wrong one is tried too.
    static const std::string alphabet = "0123456789012345678901234567890123456789.,.,+-eE  \tx;";
    // Length 0 gives the empty text, which must be refused.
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
    std::uniform_int_distribution<int> coin(0, 3);
    std::uniform_int_distribution<int> exponent(-60, 60);
    std::string text;
    // One draw in four gives a sign; a second draw chooses which.
    if (coin(rng) == 0)
        text += coin(rng) % 2 ? '-' : '+';
    for (int i = digits(rng); i > 0; --i)
        text += static_cast<char>('0' + digit(rng));
    // Three in four get a fraction, with at least one digit after the separator; forms such as
    // "5." come only from randomText.
    if (coin(rng) != 0) {
        text += separator;
        for (int i = digits(rng); i > 0; --i)
            text += static_cast<char>('0' + digit(rng));
    }
    // With up to 30 digits before it, an exponent within ±60 reaches past both ends of float's
    // range.
    if (coin(rng) == 0)
        text += "e" + std::to_string(exponent(rng));
    return text;
}

} // namespace

TEST(NumberTextFuzz, RandomTextsAreReadOnlyWhenTheyAreNumbers) {
    // The fixed seed makes a failure repeatable. The generator runs on from one separator to the
    // next, so the comma gets different draws.
    std::mt19937 rng(20261222);
    for (char separator : {'.', ','}) {
        // The parser, randomNumber and looksLikeNumber must all use the same separator, or the
        // expectations below would not hold.
        platform::setDecimalSeparator(QLatin1Char(separator));
        for (int i = 0; i < 100000; ++i) {
            // Even turns take well-formed numbers and odd ones random texts, 50000 of each per
            // separator.
            const std::string text = i % 2 ? randomText(rng) : randomNumber(rng, separator);
            const QString qtext = QString::fromLatin1(text.data(), static_cast<int>(text.size()));
            bool accepted = false;
            float value = 0;
            // Refusal may come only as ConversionError; another exception would escape and fail
            // the test.
            try {
                value = platform::parseNumber(qtext);
                accepted = true;
            } catch (const platform::ConversionError&) {
            }
            const bool number = looksLikeNumber(text, separator);
            if (!number) {
                EXPECT_FALSE(accepted) << "accepted «" << text << "»";
                continue;
            }
            const long double reference = referenceValue(text, separator);
            // Too large is refused, too small is not: 1e39 is beyond the largest float, about
            // 3.4e38, while 1e-60 becomes 0 and must be accepted.
            const bool inRange = std::isfinite(static_cast<float>(reference)) && std::isfinite(reference);
            EXPECT_EQ(accepted, inRange) << "«" << text << "»";
            if (!accepted)
                continue;
            // Exact equality, with no tolerance: a neighbouring float fails.
            EXPECT_EQ(value, static_cast<float>(reference)) << "«" << text << "»";
            const QString shown = platform::showNumber(value);
            EXPECT_FALSE(shown.contains(QLatin1String("NAN")) || shown.contains(QLatin1String("INF")));
            // The shown text uses the separator set above, so it must read back without
            // conversion.
            EXPECT_EQ(platform::parseNumber(shown), value)
                << "«" << text << "» shown as " << shown.toStdString();
        }
    }
}
