// The other substance: its seven fields as the other-substance window lists them, and the row they make.
#pragma once

#include "calc/catalogue.h"
#include "calc/messages.h"

#include <QString>
#include <QStringList>

#include <optional>

// The fields in the window's order: c_p, ΔT, ΔH, P, M, R, ρ (Edit1 to Edit7).
inline constexpr int otherSubstanceFieldCount = 7;

// The first property left empty (or blanks only), in the window's order; none when all seven are typed. A
// property taken as 1 in silence gives a plainly wrong quantity, so the calculation is refused instead.
std::optional<calc::Message> missingOtherProperty(const QStringList& fields);

// The row of the other substance from its fields, all typed, in the window's order. Throws
// text::ConversionError for the first text that is not a number, R first, then the others in order; a
// fault of the row's arithmetic is the catalogue's (calc::CalcFault).
calc::SubstanceRow otherSubstanceRow(const QStringList& fields);
