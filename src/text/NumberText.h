// Number text: reading numbers typed by the operator and showing computed values.
//
// Reading accepts optional blanks around the number, an optional sign, digits with at most one decimal
// separator (the locale's) and an optional exponent; the value is rounded to its 32-bit float. Showing
// uses the general format with 15 significant digits: trailing zeros dropped, scientific form ("8.1E-6",
// "1E15") when the decimal exponent is below -5 or at least 15, and negative zero shown as "0".
#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace text {

// The decimal separator used for reading and showing; the user's locale unless set.
QChar decimalSeparator();
void setDecimalSeparator(QChar separator);

// The 32-bit value of `text`; throws ConversionError naming the text when it is not a number, or when the
// number lies outside the float range.
float parseNumber(const QString& text);

// The value of `text`, or none where parseNumber would refuse it.
std::optional<float> readNumber(const QString& text);

// The text of a value: general format, 15 significant digits. A float or a double, most values, takes
// the double's overload, which spares the long double's arithmetic: both give a value the same text.
QString showNumber(long double value);
QString showNumber(double value);

// Room for the longest text of a value: a sign, 15 digits, the separator, "E" and a long double's
// exponent; or a zero, the separator and five zeros before the digits.
inline constexpr int numberLengthMax = 32;
// The characters of showNumber's text of `value`, with `separator` for the decimal one, at `out`, which
// has room for numberLengthMax of them; their count. For a writer that makes the text where it writes it.
int numberChars(long double value, char16_t separator, char16_t* out);
int numberChars(double value, char16_t separator, char16_t* out);
// The same as bytes, for a separator within ASCII: the text is all ASCII then.
int numberChars(long double value, char separator, char* out);
int numberChars(double value, char separator, char* out);

// Whether `text` has the shape of a number with this machine's separator, whatever its size.
bool hasNumberShape(const QString& text);
// A text as a file keeps it whatever the machine's separator: a text of a number's shape (also after a
// mark such as ">") with the separator written as "."; any other text as it is.
QString portableNumberText(const QString& text);
// A text kept by portableNumberText as this machine shows it: a number's "." written as this machine's
// separator; any other text as it is.
QString localNumberText(const QString& text);

} // namespace text
