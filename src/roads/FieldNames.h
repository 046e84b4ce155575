// The input fields as messages name them, the same in a window's message box and in the batch mode's error
// column, and the field whose value alone makes the equivalent-quantity arithmetic fail.
#pragma once

#include "roads/SingleRoad.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace field_names {

enum class Field {
    Amount,
    WindSpeed,
    Temperature,
    Layer,
    Hours,
    // The other substance's properties, in its window's order.
    HeatCapacity,
    TemperatureDifference,
    HeatOfEvaporation,
    VapourPressure,
    MolecularWeight,
    ToxodoseRatio,
    Density,
    Distance,
    Provision,
};

QString name(Field field);

// The other substance's property at `index` of its window's order (c_p, ΔT, ΔH, P, M, R, ρ).
Field otherProperty(int index);

// The line under a message that names its field: "Поле «Толщина слоя АХОВ, м»: …"; without a name, `what`
// alone, capitalised.
QString detail(const QString& name, const QString& what);
// What a text that is not a number should be: "ожидается число, например 0,05", with the separator in use.
QString expectedNumber();
// What a value that makes the arithmetic fail is told.
QString impossibleValue();

// The input whose value alone makes the equivalent-quantity calculation fail: of the other substance a heat
// of evaporation of 0 or a negative molecular weight (its row is undefined), then a layer of 0 (nothing to
// evaporate from), then of the other substance a density or a vapour pressure of 0 (no evaporation).
std::optional<Field> equivalentFaultCause(const SingleRoad::EquivalentTexts& texts);

// The first of the fields, in the order a step reads them, whose text is not a number.
std::optional<Field> firstNotNumber(const std::vector<std::pair<Field, QString>>& readingOrder);

// The fields of the equivalent-quantity calculation in the order it reads them.
std::vector<std::pair<Field, QString>> equivalentReadingOrder(const SingleRoad::EquivalentTexts& texts);

} // namespace field_names
