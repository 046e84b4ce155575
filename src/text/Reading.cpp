// Values for reading: three significant digits, times on the safe side.
#include "text/Reading.h"

#include "text/NumberText.h"

#include <algorithm>
#include <cmath>

namespace reading {

const QString notReached = QStringLiteral("не дойдёт");

namespace {

QString localised(QString text) {
    text.replace(u'.', text::decimalSeparator());
    return text;
}

// The minutes of `hours` with the noise of 32-bit storage taken off: 0.8 h stored as 0.79999995 is 48
// minutes, not 47.99999 that a floor would make 47.
long double noiselessMinutes(long double hours) {
    const long double minutes = hours * 60;
    const long double whole = std::round(minutes);
    return std::fabs(minutes - whole) <= std::max(1e-3L, 1e-6L * std::fabs(minutes)) ? whole : minutes;
}

bool usable(long double hours) {
    return std::isfinite(static_cast<double>(hours)) && hours >= 0 && hours < 1e12L;
}

} // namespace

QString rounded(long double v) {
    const double x = static_cast<double>(v);
    if (!std::isfinite(x))
        return QStringLiteral("—");
    if (x == 0)
        return QStringLiteral("0");
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(x))));
    const int decimals = 2 - exponent;
    QString text;
    if (decimals >= 0) {
        text = QString::number(x, 'f', decimals);
        if (text.contains(u'.')) {
            while (text.endsWith(u'0'))
                text.chop(1);
            if (text.endsWith(u'.'))
                text.chop(1);
        }
    } else {
        const double unit = std::pow(10.0, -decimals);
        text = QString::number(std::round(x / unit) * unit, 'f', 0);
    }
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    return localised(text);
}

QString full(long double v) {
    if (!std::isfinite(static_cast<double>(v)))
        return QStringLiteral("—");
    return text::showNumber(v);
}

QString value(long double v, const QString& unit) {
    const QString short_ = rounded(v);
    const QString whole = full(v);
    const QString shown = unit.isEmpty() ? short_ : short_ + u' ' + unit;
    return short_ == whole ? shown : shown + QStringLiteral(" (") + whole + u')';
}

QString clock(long long minutes) {
    return QString::number(minutes / 60) + QStringLiteral(" ч ") + QString::number(minutes % 60) +
           QStringLiteral(" мин");
}

QString approachTime(long double hours) {
    if (!usable(hours))
        return QStringLiteral("—");
    const long long minutes = static_cast<long long>(std::floor(noiselessMinutes(hours)));
    return minutes < 1 ? QStringLiteral("менее 1 мин") : clock(minutes);
}

QString duration(long double hours) {
    if (!usable(hours))
        return QStringLiteral("—");
    return clock(static_cast<long long>(std::ceil(noiselessMinutes(hours))));
}

QString wholePersons(long double people) {
    if (!std::isfinite(static_cast<double>(people)) || people < 0 || people > 1e15L)
        return QStringLiteral("—");
    // A count within storage noise of a whole number is that number (82.7 % of 1000 stored as 826.99997 is
    // 827); any other fraction of a person counts as one more.
    const long double whole = std::round(people);
    const long double counted = std::fabs(people - whole) <= 1e-6L * people ? whole : std::ceil(people);
    return QString::number(static_cast<long long>(counted));
}

QString persons(long double people) {
    return wholePersons(people) + QStringLiteral(" чел.");
}

} // namespace reading
