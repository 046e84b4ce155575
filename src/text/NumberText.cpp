// Number text: reading numbers typed by the operator and showing computed values.
#include "text/NumberText.h"

#include "text/Errors.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <optional>
#include <string>

namespace text {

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

__extension__ typedef unsigned __int128 Wide;

// The two digits of each number below 100.
constexpr char digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The two digits of `pair`, below 100, at `out`.
inline void putPair(std::uint32_t pair, char* out) {
    std::memcpy(out, digitPairs + 2 * pair, 2);
}

// The 15 digits of `value`, below 10^15, at `out`: seven and eight, each split in halves by constant
// divisions, which compile to multiplications.
void putFifteenDigits(std::uint64_t value, char* out) {
    const auto high = static_cast<std::uint32_t>(value / 100000000); // 7 digits
    const auto low = static_cast<std::uint32_t>(value % 100000000);  // 8 digits
    const std::uint32_t a = high / 10000, b = high % 10000;
    out[0] = static_cast<char>('0' + a / 100);
    putPair(a % 100, out + 1);
    putPair(b / 100, out + 3);
    putPair(b % 100, out + 5);
    const std::uint32_t c = low / 10000, d = low % 10000;
    putPair(c / 100, out + 7);
    putPair(c % 100, out + 9);
    putPair(d / 100, out + 11);
    putPair(d % 100, out + 13);
}

// The 15 significant digits of `magnitude`, correctly rounded with ties to even as printf rounds, and the
// decimal exponent of the first, by integer arithmetic: the value is mantissa / 2^shift exactly, and
// mantissa * 10^k fits in 128 bits for the values shown in the windows, from 1e-6 to 1e15. False outside
// them.
bool fifteenDigits(double magnitude, char* digits, int& exponent) {
    if (!(magnitude >= 1e-6 && magnitude < 1e15))
        return false;
    // 10^0 to 10^19 fit in 64 bits, so that the product is one multiplication; 10^20 does not.
    static constexpr std::array<std::uint64_t, 20> powers = [] {
        std::array<std::uint64_t, 20> p{};
        p[0] = 1;
        for (size_t i = 1; i < p.size(); ++i)
            p[i] = p[i - 1] * 10;
        return p;
    }();
    // The double's own bits: every value of the range is normal, its 53-bit mantissa times 2^(e - 1075).
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t mantissa = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    const int shift = 1075 - biased; // from 3 to 72 over the range
    constexpr std::uint64_t low = 100000000000000ULL;
    constexpr std::uint64_t high = low * 10;
    // The value lies in [2^(b - 1), 2^b): its decimal exponent is that of 2^(b - 1) or one more
    // (78913 / 2^18 is log10 2 closely enough for these exponents). Scaled for the first, the value has 15
    // whole digits or 16, of which the last is then rounded away with the rest.
    const int below = biased - 1023;
    int decimal = below >= 0 ? (below * 78913) >> 18 : -((-below * 78913 + (1 << 18) - 1) >> 18);
    const int k = 14 - decimal; // from 0 to 21 over the range
    // Below 2^53 * 100, mantissa * 10^(k - 19) fits in 64 bits as well.
    const Wide scaled = k < 20 ? static_cast<Wide>(mantissa) * powers[size_t(k)]
                               : static_cast<Wide>(mantissa * powers[size_t(k - 19)]) * powers[19];
    auto whole = static_cast<std::uint64_t>(scaled >> shift);
    if (whole < low || whole >= 2 * high)
        return false; // not met: the estimate is the exponent or one below it
    // The bits below the last whole digit, moved to the top: a half is the top bit alone.
    const Wide fraction = scaled << (128 - shift);
    constexpr Wide half = static_cast<Wide>(1) << 127;
    bool up;
    if (whole >= high) {
        // Below 2 * 10^15: the 16th digit is rounded away with the bits below it.
        const auto last = static_cast<unsigned>(whole % 10);
        whole /= 10;
        ++decimal;
        up = last > 5 || (last == 5 && (fraction != 0 || (whole & 1) != 0));
    } else {
        up = fraction > half || (fraction == half && (whole & 1) != 0);
    }
    if (up)
        ++whole;
    if (whole == high) {
        whole = low;
        ++decimal;
    }
    putFifteenDigits(whole, digits);
    exponent = decimal;
    return true;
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

namespace {

// The text of a number in the general format from its significant digits (`count` of them, the first with
// decimal exponent `exponent`) into `out`, of characters `Char` with `separator`; returns its length.
template <typename Char>
int layOut(bool negative, const char* digits, int count, int exponent, Char separator, Char* out) {
    while (count > 1 && digits[count - 1] == '0')
        --count;
    int n = 0;
    // The digits are copied sixteen at a time, whatever their count, without a call: `digits` holds 32,
    // and `out` has room for 32 characters, of which a text leaves at least 16 after the start of its
    // digits; what lies beyond the text's length is left over.
    const auto put = [&](const char* from, int length) {
        for (int i = 0; i < 16; ++i)
            out[n + i] = Char(from[i]);
        n += length;
    };
    if (negative)
        out[n++] = Char('-');
    if (exponent < -5 || exponent >= 15) {
        out[n++] = Char(digits[0]);
        if (count > 1) {
            out[n++] = separator;
            put(digits + 1, count - 1);
        }
        out[n++] = Char('E');
        char power[8];
        const std::to_chars_result written = std::to_chars(power, power + sizeof power, exponent);
        for (const char* c = power; c < written.ptr; ++c)
            out[n++] = Char(*c);
    } else if (exponent < 0) {
        out[n++] = Char('0');
        out[n++] = separator;
        for (int i = 0; i < -exponent - 1; ++i)
            out[n++] = Char('0');
        put(digits, count);
    } else {
        const int whole = exponent + 1;
        put(digits, std::min(count, whole));
        for (int i = count; i < whole; ++i)
            out[n++] = Char('0');
        if (count > whole) {
            out[n++] = separator;
            put(digits + whole, count - whole);
        }
    }
    return n;
}

// The digits of "d.dddddddddddddde±x", as to_chars writes a value with 15 significant digits, without
// their point, into `digits`; their count, the exponent into `exponent`.
int scientificDigits(const char* text, const char* end, char* digits, int& exponent) {
    int count = 0;
    const char* p = text;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.')
            digits[count++] = *p;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    return count;
}

// The text of a value in the general format with 15 significant digits into `out`, of characters `Char`
// with `separator`; returns its length. A NaN or an infinity is "NAN".
template <typename Char> int charsOf(double value, Char separator, Char* out) {
    if (!std::isfinite(value)) {
        out[0] = Char('N');
        out[1] = Char('A');
        out[2] = Char('N');
        return 3;
    }
    if (value == 0) {
        out[0] = Char('0');
        return 1;
    }
    const bool negative = value < 0;
    const double magnitude = negative ? -value : value;
    char digits[32];
    int count = 0;
    int exponent = 0;
    // Below 1e15 a double is whole when its integer part is itself, told without a call to floor; the
    // conversions are the signed ones, which the processor makes in one instruction each.
    if (magnitude < 1e15 && magnitude == static_cast<double>(static_cast<std::int64_t>(magnitude))) {
        // A whole number of at most 15 digits is its own digits.
        const std::to_chars_result result =
            std::to_chars(digits, digits + sizeof digits, std::uint64_t(magnitude));
        count = int(result.ptr - digits);
        exponent = count - 1;
    } else if (fifteenDigits(magnitude, digits, exponent)) {
        // Written straight into `digits`, as the other two ways write theirs.
        count = 15;
    } else {
        char buffer[64];
        const std::to_chars_result result =
            std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14);
        count = scientificDigits(buffer, result.ptr, digits, exponent);
    }
    return layOut(negative, digits, count, exponent, separator, out);
}

// The same for a long double. Almost every value is a float or a double widened: its double's digits are
// the long double's, made by integer arithmetic or by the double's conversion, both many times quicker than
// the long double's, which goes through printf.
template <typename Char> int charsOf(long double value, Char separator, Char* out) {
    const double narrow = static_cast<double>(value);
    if (std::isnan(value) || static_cast<long double>(narrow) == value)
        return charsOf(narrow, separator, out);
    const bool negative = value < 0;
    char buffer[64];
    const std::to_chars_result result = std::to_chars(
        buffer, buffer + sizeof buffer, negative ? -value : value, std::chars_format::scientific, 14);
    char digits[32];
    int exponent = 0;
    const int count = scientificDigits(buffer, result.ptr, digits, exponent);
    return layOut(negative, digits, count, exponent, separator, out);
}

template <typename Value> QString numberText(Value value) {
    char16_t text[numberLengthMax];
    const int length = charsOf(value, decimalSeparator().unicode(), text);
    return QString(reinterpret_cast<const QChar*>(text), length);
}

} // namespace

QString showNumber(long double value) {
    return numberText(value);
}

QString showNumber(double value) {
    return numberText(value);
}

int numberChars(long double value, char16_t separator, char16_t* out) {
    return charsOf(value, separator, out);
}

int numberChars(long double value, char separator, char* out) {
    return charsOf(value, separator, out);
}

int numberChars(double value, char16_t separator, char16_t* out) {
    return charsOf(value, separator, out);
}

int numberChars(double value, char separator, char* out) {
    return charsOf(value, separator, out);
}

namespace {

// A mark before a number that a result field shows (">363", "<1").
int markLength(const QString& text) {
    return text.startsWith(u'>') || text.startsWith(u'<') ? 1 : 0;
}

// `text` with the separator `from` of a number of its shape written as `to`; other texts as they are.
QString withSeparator(const QString& text, QChar from, QChar to) {
    if (from == to)
        return text;
    const int mark = markLength(text);
    const QString number = text.mid(mark);
    if (!normalise(number, from))
        return text;
    QString out = number;
    out.replace(from, to);
    return text.left(mark) + out;
}

} // namespace

bool hasNumberShape(const QString& text) {
    return normalise(text, decimalSeparator()).has_value();
}

QString portableNumberText(const QString& text) {
    return withSeparator(text, decimalSeparator(), u'.');
}

QString localNumberText(const QString& text) {
    return withSeparator(text, u'.', decimalSeparator());
}

} // namespace text
