// The other substance: its seven fields as the other-substance window lists them, and the row they make.
#include "roads/OtherSubstance.h"

#include "text/NumberText.h"

std::optional<calc::Message> missingOtherProperty(const QStringList& fields) {
    using calc::Message;
    static constexpr Message missing[otherSubstanceFieldCount] = {
        Message::NoHeatCapacity,   Message::NoTemperatureDifference, Message::NoHeatOfEvaporation,
        Message::NoVapourPressure, Message::NoMolecularWeight,       Message::NoToxodoseRatio,
        Message::NoDensity};
    for (int i = 0; i < otherSubstanceFieldCount; ++i)
        if (fields.value(i).trimmed().isEmpty())
            return missing[i];
    return std::nullopt;
}

calc::SubstanceRow otherSubstanceRow(const QStringList& fields) {
    const auto field = [&fields](int i) { return text::parseNumber(fields.value(i)); };
    calc::OtherSubstance s{};
    s.toxodoseRatio = field(5);
    s.heatCapacity = field(0);
    s.temperatureDifference = field(1);
    s.heatOfEvaporation = field(2);
    s.vapourPressure = field(3);
    s.molecularWeight = field(4);
    s.density = field(6);
    return calc::otherSubstanceRow(s);
}
