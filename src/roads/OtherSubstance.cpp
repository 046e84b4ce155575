// The other substance: its seven fields as the other-substance window lists them, and the row they make.
#include "roads/OtherSubstance.h"

#include "text/NumberText.h"

QString otherSubstanceFieldText(const QString& typed) {
    return typed.isEmpty() ? QStringLiteral("1") : typed;
}

calc::SubstanceRow otherSubstanceRow(const QStringList& fields) {
    const auto field = [&fields](int i) {
        return text::parseNumber(otherSubstanceFieldText(i < fields.size() ? fields[i] : QString()));
    };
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
