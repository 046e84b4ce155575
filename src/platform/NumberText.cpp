// Number text: reading numbers typed by the operator and showing computed values.
#include "platform/NumberText.h"

#include "platform/Errors.h"

#include <QLocale>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <string>

namespace platform {

namespace {

// Reading first rewrites a typed text in the C locale's notation, which checks its whole shape,
// and then converts that to a float; a failure is a ConversionError from parseNumber and an empty
// optional from readNumber. Showing rounds to 15 significant digits and lays them out by the size
// of the number. Both directions take the decimal separator from one setting held here; until it
// is set, the system locale's is used.
std::optional<QChar>& separatorSetting() {
    static std::optional<QChar> separator;
    return separator;
}

// Tabs, line breaks and other control characters count as blanks too; a no-break space (U+00A0)
// does not.
bool isBlank(QChar c) {
    return c.unicode() <= ' ';
}

// Checks the shape of the number and returns it in the C locale's notation, or nothing.
std::optional<std::string> normalise(const QString& text, QChar separator) {
    int begin = 0;
    int end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;

    std::string out;
    int i = begin;
    if (i < end && (text[i] == u'+' || text[i] == u'-'))
        out += static_cast<char>(text[i++].unicode());
    int digits = 0;
    bool separatorSeen = false;
    for (; i < end; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            out += static_cast<char>(c.unicode());
            ++digits;
        } else if (c == separator && !separatorSeen) {
            out += '.';
            separatorSeen = true;
        } else {
            break;
        }
    }
    // With a comma as separator ",5" and "5," pass, as ".5" and "5."; a lone sign or separator
    // fails, and so do "inf" and "nan".
    if (digits == 0)
        return std::nullopt;
    if (i < end && (text[i] == u'e' || text[i] == u'E')) {
        out += 'e';
        ++i;
        if (i < end && (text[i] == u'+' || text[i] == u'-'))
            out += static_cast<char>(text[i++].unicode());
        int exponentDigits = 0;
        for (; i < end && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            out += static_cast<char>(text[i].unicode());
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    // Anything left over fails the whole text: a second separator, a blank between digits, the x
    // of "0x10".
    if (i != end)
        return std::nullopt;
    return out;
}

// Keeps the conversion independent of the process locale: under one with a decimal comma, plain
// strtold would stop at the point normalise writes and read "1.5" as 1.
locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

[[noreturn]] void notANumber(const QString& text) {
    throw ConversionError(quotedForMessage(text) + QStringLiteral(" не является допустимым числом"));
}

} // namespace

QChar decimalSeparator() {
    if (separatorSetting())
        return *separatorSetting();
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point[0];
}

void setDecimalSeparator(QChar separator) {
    separatorSetting() = separator;
}

float parseNumber(const QString& text) {
    const auto normalised = normalise(text, decimalSeparator());
    if (!normalised)
        notANumber(text);
    // strtold_l returns HUGE_VALL on overflow and a zero or subnormal on underflow; only the former fails.
    const long double value = strtold_l(normalised->c_str(), nullptr, cLocale());
    // The narrowing decides the range: "1e39" becomes infinity and is refused, "1e-50" becomes 0
    // and is accepted.
    const float stored = static_cast<float>(value);
    if (std::isinf(stored) || std::isnan(stored))
        notANumber(text);
    return stored;
}

std::optional<float> readNumber(const QString& text) {
    try {
        return parseNumber(text);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

QString showNumber(long double value) {
    if (std::isnan(value) || std::isinf(value))
        return QStringLiteral("NAN");
    // Negative zero ends here as well, so it shows no sign.
    if (value == 0)
        return QStringLiteral("0");

    // 15 significant digits, correctly rounded, then laid out by the general format.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string scientific(buffer, result.ptr);
    const auto ePos = scientific.find('e');
    std::string mantissa = scientific.substr(0, ePos);
    // Read after the rounding, so a carry is already counted: 999999999999999.9 gives
    // 1.00000000000000e+15 and shows as 1E15.
    const int exponent = std::stoi(scientific.substr(ePos + 1));

    bool negative = false;
    if (mantissa[0] == '-') {
        negative = true;
        mantissa.erase(0, 1);
    }
    std::string digits;
    for (char c : mantissa)
        if (c != '.')
            digits += c;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    const QChar separator = decimalSeparator();
    QString out = negative ? QStringLiteral("-") : QString();
    // 1e14 and 0.00001 are still written out; 1e15 and 0.000001 become 1E15 and 1E-6.
    if (exponent < -5 || exponent >= 15) {
        out += QLatin1Char(digits[0]);
        if (digits.size() > 1) {
            out += separator;
            out += QString::fromLatin1(digits.data() + 1, static_cast<int>(digits.size() - 1));
        }
        out += QStringLiteral("E%1").arg(exponent);
    } else if (exponent < 0) {
        out += QLatin1Char('0');
        out += separator;
        // Digits 123 with exponent -3 get two zeros after the separator, which makes 0.00123.
        out += QString(-exponent - 1, QLatin1Char('0'));
        out += QString::fromLatin1(digits.data(), static_cast<int>(digits.size()));
    } else {
        // For 1234.5 the exponent 3 puts four of the digits 12345 before the separator; 1200,
        // stripped to 12, gets its two zeros back.
        const int whole = exponent + 1;
        while (static_cast<int>(digits.size()) < whole)
            digits += '0';
        out += QString::fromLatin1(digits.data(), whole);
        if (static_cast<int>(digits.size()) > whole) {
            out += separator;
            out += QString::fromLatin1(digits.data() + whole, static_cast<int>(digits.size()) - whole);
        }
    }
    return out;
}

} // namespace platform
