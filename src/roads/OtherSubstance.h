// The other substance: its seven fields as the other-substance window lists them, and the row they make.
#pragma once

#include "calc/catalogue.h"

#include <QString>
#include <QStringList>

// The fields in the window's order: c_p, ΔT, ΔH, P, M, R, ρ (Edit1 to Edit7).
inline constexpr int otherSubstanceFieldCount = 7;

// The text a field is read as: an empty field counts as 1.
QString otherSubstanceFieldText(const QString& typed);

// The row of the other substance from its fields as typed, in the window's order. Throws
// text::ConversionError for the first text that is not a number, R first, then the others in order; a
// fault of the row's arithmetic is the catalogue's (calc::CalcFault).
calc::SubstanceRow otherSubstanceRow(const QStringList& fields);
