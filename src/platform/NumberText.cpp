// Number text: reading numbers typed by the operator and showing computed values.
#include "platform/NumberText.h"

#include "platform/Errors.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <optional>
#include <string>

namespace platform {

namespace {

std::optional<QChar>& separatorSetting() {
    static std::optional<QChar> separator;
    return separator;
}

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
    if (i != end)
        return std::nullopt;
    return out;
}

// The value of a text of the number's shape with at most 19 significant digits and a decimal exponent of
// at most 27 either way: an integer below 2^64 and a power of ten, both exact in the 64-bit mantissa of
// the long double, multiplied or divided once and so rounded once, to the nearest, as strtold rounds.
// Nothing when the text is not of that kind; the caller then takes the general way.
std::optional<long double> shortValue(const QString& text, QChar separator) {
    if constexpr (std::numeric_limits<long double>::digits < 64) {
        return std::nullopt;
    } else {
        const QChar* p = text.constData();
        const QChar* end = p + text.size();
        while (p < end && isBlank(*p))
            ++p;
        while (end > p && isBlank(end[-1]))
            --end;
        bool negative = false;
        if (p < end && (*p == u'+' || *p == u'-'))
            negative = *p++ == u'-';
        std::uint64_t mantissa = 0;
        int significant = 0;
        int exponent = 0;
        int digits = 0;
        bool separatorSeen = false;
        for (; p < end; ++p) {
            if (*p >= u'0' && *p <= u'9') {
                ++digits;
                if (mantissa != 0 || *p != u'0') {
                    if (++significant > 19)
                        return std::nullopt;
                    mantissa = mantissa * 10 + (p->unicode() - u'0');
                }
                if (separatorSeen)
                    --exponent;
            } else if (*p == separator && !separatorSeen) {
                separatorSeen = true;
            } else {
                break;
            }
        }
        if (digits == 0)
            return std::nullopt;
        if (p < end && (*p == u'e' || *p == u'E')) {
            ++p;
            bool negativeExponent = false;
            if (p < end && (*p == u'+' || *p == u'-'))
                negativeExponent = *p++ == u'-';
            int written = 0;
            int exponentDigits = 0;
            for (; p < end && *p >= u'0' && *p <= u'9'; ++p) {
                if (++exponentDigits > 4)
                    return std::nullopt;
                written = written * 10 + (p->unicode() - u'0');
            }
            if (exponentDigits == 0)
                return std::nullopt;
            exponent += negativeExponent ? -written : written;
        }
        if (p != end || exponent < -27 || exponent > 27)
            return std::nullopt;
        long double power = 1;
        for (int i = exponent < 0 ? -exponent : exponent; i > 0; --i)
            power *= 10;
        const long double magnitude = exponent < 0 ? static_cast<long double>(mantissa) / power
                                                   : static_cast<long double>(mantissa) * power;
        return negative ? -magnitude : magnitude;
    }
}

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
    const QChar separator = decimalSeparator();
    long double value;
    if (const std::optional<long double> quick = shortValue(text, separator)) {
        value = *quick;
    } else {
        const auto normalised = normalise(text, separator);
        if (!normalised)
            notANumber(text);
        // strtold_l returns HUGE_VALL on overflow and a zero or subnormal on underflow; only the former
        // fails.
        value = strtold_l(normalised->c_str(), nullptr, cLocale());
    }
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
    if (value == 0)
        return QStringLiteral("0");

    // 15 significant digits, correctly rounded, then laid out by the general format. Almost every value is
    // a float or a double widened: its double's conversion gives the same correctly rounded digits and is
    // many times quicker than the long double's, which goes through printf.
    char buffer[64];
    char* const bufferEnd = buffer + sizeof buffer;
    const double narrow = static_cast<double>(value);
    const std::to_chars_result result =
        static_cast<long double>(narrow) == value
            ? std::to_chars(buffer, bufferEnd, narrow, std::chars_format::scientific, 14)
            : std::to_chars(buffer, bufferEnd, value, std::chars_format::scientific, 14);

    // "-d.dddddddddddddde±x": the sign, the digits without their point, the exponent.
    const char* p = buffer;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    char digits[32];
    int count = 0;
    for (; p < result.ptr && *p != 'e'; ++p)
        if (*p != '.')
            digits[count++] = *p;
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), result.ptr, exponent);
    while (count > 1 && digits[count - 1] == '0')
        --count;

    const QChar separator = decimalSeparator();
    QString out;
    out.reserve(count + 24);
    if (negative)
        out += QLatin1Char('-');
    if (exponent < -5 || exponent >= 15) {
        out += QLatin1Char(digits[0]);
        if (count > 1) {
            out += separator;
            out += QLatin1String(digits + 1, count - 1);
        }
        out += QLatin1Char('E');
        out += QString::number(exponent);
    } else if (exponent < 0) {
        out += QLatin1Char('0');
        out += separator;
        out += QString(-exponent - 1, QLatin1Char('0'));
        out += QLatin1String(digits, count);
    } else {
        const int whole = exponent + 1;
        out += QLatin1String(digits, std::min(count, whole));
        for (int i = count; i < whole; ++i)
            out += QLatin1Char('0');
        if (count > whole) {
            out += separator;
            out += QLatin1String(digits + whole, count - whole);
        }
    }
    return out;
}

} // namespace platform
