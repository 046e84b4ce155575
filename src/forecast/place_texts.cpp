// Reading the texts of a place at risk.
#include "forecast/place_texts.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace places {

const QString openText = QStringLiteral("Открыто");
const QString shelteredText = QStringLiteral("В простейших укрытиях, зданиях");

bool PlaceTexts::operator==(const PlaceTexts& o) const {
    return name == o.name && distance == o.distance && latitude == o.latitude && longitude == o.longitude &&
           people == o.people && placement == o.placement && provision == o.provision;
}

namespace {

using calc::PlaceField;

QString notANumber(const QString& text) {
    return QStringLiteral("«%1» не является числом").arg(text.trimmed());
}

std::optional<calc::PeoplePlacement> readPlacement(const QString& text) {
    const QString t = text.simplified().toLower();
    static const QStringList open = {openText.toLower(), QStringLiteral("открытая местность"),
                                     QStringLiteral("на открытой местности")};
    static const QStringList sheltered = {
        shelteredText.toLower(),      QStringLiteral("в простейших укрытиях"),
        QStringLiteral("укрытия"),    QStringLiteral("укрытие"),
        QStringLiteral("в укрытиях"), QStringLiteral("здания"),
        QStringLiteral("в зданиях")};
    if (open.contains(t))
        return calc::PeoplePlacement::Open;
    if (sheltered.contains(t))
        return calc::PeoplePlacement::Sheltered;
    return std::nullopt;
}

QString reason(calc::PlaceFault fault) {
    const std::string_view text = calc::text(fault);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A whole number of people; blanks between groups of digits are allowed ("1 000").
std::optional<long long> readPeople(const QString& text, QString& why) {
    QString t = text;
    t.remove(QRegularExpression(QStringLiteral("[\\s\\x{00A0}\\x{202F}]")));
    const std::optional<double> number = readDecimal(t);
    if (!number) {
        why = notANumber(text);
        return std::nullopt;
    }
    // Beyond the bound the count is refused as a count, before it could overflow.
    if (std::abs(*number) > calc::mostPeople) {
        why = reason(*number < 0 ? calc::PlaceFault::NegativePeople : calc::PlaceFault::TooManyPeople);
        return std::nullopt;
    }
    if (std::trunc(*number) != *number) {
        why = QStringLiteral("Число людей должно быть целым");
        return std::nullopt;
    }
    return static_cast<long long>(*number);
}

} // namespace

std::optional<double> readDecimal(const QString& text) {
    QString t = text.trimmed();
    t.replace(u',', u'.');
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!number.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

PlaceReading readPlace(const PlaceTexts& texts) {
    PlaceReading out;
    calc::Place& p = out.place;
    p.name = texts.name.trimmed().toStdString();

    // An empty position field is simply not given; a typed one must be a number.
    const auto position = [&](const QString& text, PlaceField field, std::optional<double>& to) {
        if (text.trimmed().isEmpty())
            return;
        to = readDecimal(text);
        if (!to)
            out.faults.push_back({field, notANumber(text)});
    };
    position(texts.distance, PlaceField::Distance, p.distance);
    position(texts.latitude, PlaceField::Latitude, p.latitude);
    position(texts.longitude, PlaceField::Longitude, p.longitude);

    if (texts.people.trimmed().isEmpty()) {
        out.faults.push_back({PlaceField::People, QStringLiteral("Не указано число людей")});
    } else {
        QString why;
        if (const std::optional<long long> people = readPeople(texts.people, why))
            p.people = *people;
        else
            out.faults.push_back({PlaceField::People, why});
    }

    if (const std::optional<calc::PeoplePlacement> placement = readPlacement(texts.placement))
        p.placement = *placement;
    else
        out.faults.push_back(
            {PlaceField::Placement,
             QStringLiteral("Укажите нахождение людей: «%1» или «%2»").arg(openText, shelteredText)});

    if (texts.provision.trimmed().isEmpty()) {
        out.faults.push_back(
            {PlaceField::Provision, QStringLiteral("Не указана обеспеченность противогазами")});
    } else if (const std::optional<double> provision = readDecimal(texts.provision)) {
        p.provision = static_cast<float>(*provision);
        // A value beyond the float range reads as infinite, which the range check refuses.
        if (std::abs(*provision) > 1e30)
            p.provision = -1;
    } else {
        out.faults.push_back({PlaceField::Provision, notANumber(texts.provision)});
    }

    // A field already refused is not refused again for what its missing value implies.
    const auto refused = [&](PlaceField field) {
        for (const FieldFault& f : out.faults)
            if (f.field == field)
                return true;
        return false;
    };
    const bool positionRefused =
        refused(PlaceField::Distance) || refused(PlaceField::Latitude) || refused(PlaceField::Longitude);
    for (calc::PlaceFault fault : calc::placeFaults(p)) {
        const PlaceField field = calc::faultField(fault);
        const bool positional =
            field == PlaceField::Distance || field == PlaceField::Latitude || field == PlaceField::Longitude;
        if (refused(field) || (positional && positionRefused && fault != calc::PlaceFault::TwoPositions))
            continue;
        out.faults.push_back({field, reason(fault)});
    }
    std::stable_sort(out.faults.begin(), out.faults.end(),
                     [](const FieldFault& a, const FieldFault& b) { return a.field < b.field; });
    return out;
}

} // namespace places
