// The forecast as one document made from the roads as they stand, printed or saved as PDF from the results
// and the record window alike.
#pragma once

#include "app/document.h"
#include "app/record.h"

#include <QString>
#include <QStringList>

#include <vector>

class Application;

namespace forecast {

// Follows a result that was computed from inputs changed since.
using record::staleMark;

// The report's lines with the stale mark after each result the windows show as stale.
QStringList markedReport(const QStringList& reportLines, const Application& app);

// The record's sections as document blocks: each heading, its notes as paragraphs and the rows between them
// as a table of name, value, unit, full value and remark.
std::vector<document::Block> recordBlocks(const record::Record& record);

// The document as of now: the report as it would be written now (stale results marked), the calculation
// record and each road's zone drawn to scale.
document::Document forecastDocument(const Application& app);

// The print dialog, then the document on the chosen printer; nothing when the operator cancels.
void printForecast(const Application& app);

// The save dialog of "Документы PDF (*.pdf)" starting at `lastName`, then the document as a PDF under the
// chosen name, ".pdf" added to a name without an extension; `lastName` becomes that name. Nothing when the
// operator cancels. Throws platform::FileError when the file cannot be written.
void saveForecastPdf(const Application& app, QString& lastName);

} // namespace forecast
