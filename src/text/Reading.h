// Values for reading: the short texts that the record, the document and the forecast window show, each with
// the program's full value kept for tooltips and copies.
//
// A value reads with three significant digits and the locale's decimal separator ("5,58"). Times are put on
// the safe side of the forecast: an approach time is rounded down to the minute (the cloud comes no later
// than it says) and a duration up (the danger lasts no shorter). Nothing here parses a text back.
#pragma once

#include <QString>

namespace reading {

// A value rounded to three significant digits with the locale's separator ("5,58"); no trailing zeros;
// "—" for a value that is not finite.
QString rounded(long double value);

// The program's full value, with the fifteen digits the hubs show ("5.57894706726074").
QString full(long double value);

// A value for reading with its unit, and the program's full value beside it where the two differ:
// "5,58 т (5,57894706726074)".
QString value(long double value, const QString& unit = QString());

// A whole number of minutes as "1 ч 30 мин".
QString clock(long long minutes);

// An approach time of `hours`, rounded down to the minute: "0 ч 48 мин", or "менее 1 мин" below one.
QString approachTime(long double hours);

// A duration of `hours`, rounded up to the minute: "1 ч 30 мин".
QString duration(long double hours);

// The cloud does not reach the object, as one phrase.
extern const QString notReached;

// A number of people, rounded up to a whole person: "83 чел.", and the number alone: "83".
QString persons(long double people);
QString wholePersons(long double people);

} // namespace reading
