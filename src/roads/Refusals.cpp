// What both roads share at the edge between the windows and the steps.
#include "roads/Refusals.h"

#include "calc/catalogue.h"

#include "text/NumberText.h"

QString messageText(calc::Message message) {
    const std::string_view text = calc::text(message);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<calc::Message> messageOfText(const QString& text) {
    for (int i = 0; i <= static_cast<int>(calc::lastMessage); ++i) {
        const auto message = static_cast<calc::Message>(i);
        if (messageText(message) == text)
            return message;
    }
    return std::nullopt;
}

void refuseAll(const Refuse& refuse, const std::vector<calc::Message>& refusals) {
    for (calc::Message message : refusals)
        refuse(messageText(message));
}

QString calcText(std::string_view mark) {
    return QString::fromUtf8(mark.data(), static_cast<qsizetype>(mark.size()));
}

QString substanceName(int position) {
    return calcText(calc::substanceListText(position));
}

const QString staleMark = QStringLiteral("(исходные данные изменены после расчёта)");

std::optional<calc::PossibleAreaOutcome>
runPossibleArea(const Shown& depth, const QString& windSpeed, const Refuse& refuse,
                const std::function<void(float angle, float area)>& showSector, calc::Refusals* refused) {
    const float km = depth.value();
    const float wind = text::parseNumber(windSpeed);
    // A negative wind has no sector; the angle of an earlier click must not stand in for it.
    const calc::PossibleAreaOutcome out = calc::possibleAreaStep(km, wind);
    if (refused != nullptr)
        *refused = out.refusals;
    refuseAll(refuse, out.refusals);
    if (!out.refusals.empty())
        return std::nullopt;
    showSector(out.angle, out.area);
    return out;
}

QStringList classListTexts() {
    QStringList texts;
    for (calc::StabilityClass c : calc::stabilityClasses)
        texts << calcText(calc::displayText(c));
    return texts;
}

std::optional<calc::StabilityClass> classAtPosition(int position) {
    if (position < 0 || position >= static_cast<int>(std::size(calc::stabilityClasses)))
        return std::nullopt;
    return calc::stabilityClasses[position];
}

QStringList placementListTexts() {
    return {QStringLiteral("Открыто"), QStringLiteral("В простейших укрытиях, зданиях")};
}

std::optional<calc::PeoplePlacement> placementAtPosition(int position) {
    switch (position) {
    case 0:
        return calc::PeoplePlacement::Open;
    case 1:
        return calc::PeoplePlacement::Sheltered;
    default:
        return std::nullopt;
    }
}

std::optional<calc::TimeOfDay> timeOfDayAtPosition(int position) {
    using calc::TimeOfDay;
    switch (position) {
    case 1:
        return TimeOfDay::Night;
    case 2:
        return TimeOfDay::Morning;
    case 3:
        return TimeOfDay::Day;
    case 4:
        return TimeOfDay::Evening;
    default:
        return std::nullopt;
    }
}

std::optional<calc::Cloudiness> cloudinessAtPosition(int position) {
    using calc::Cloudiness;
    switch (position) {
    case 1:
        return Cloudiness::Clear;
    case 2:
        return Cloudiness::Variable;
    case 3:
        return Cloudiness::Overcast;
    default:
        return std::nullopt;
    }
}
