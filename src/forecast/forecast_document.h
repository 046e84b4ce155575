// The forecast as one document made from the roads as they stand, for the printer and the PDF file alike.
#pragma once

#include "forecast/document.h"
#include "forecast/record.h"
#include "forecast/zonedrawing.h"

#include <QString>
#include <QStringList>

#include <vector>

class FacilityRoad;
class SingleRoad;

namespace forecast {

// Follows a result that was computed from inputs changed since.
extern const QString staleMark;

// The report's lines with the stale mark after each result the windows show as stale.
QStringList markedReport(const QStringList& reportLines, const SingleRoad& single,
                         const FacilityRoad& facility);

// The record's sections as document blocks: each heading, then its lines, where a run of lines of the form
// "name = number unit" becomes a table of name, value and unit.
std::vector<document::Block> recordBlocks(const record::Record& record);

// The document as of now: the report's lines (stale results marked), the calculation record and each
// road's zone drawn to scale.
document::Document forecastDocument(const QStringList& reportLines, const SingleRoad& single,
                                    const FacilityRoad& facility, const zonedrawing::Frame& frame = {});

} // namespace forecast
