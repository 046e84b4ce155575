// The forecast as one document made from the roads as they stand, printed or saved as PDF from the results
// and the record window alike.
#pragma once

#include "app/document.h"
#include "app/record.h"
#include "app/zonedrawing.h"

#include <QString>
#include <QStringList>

#include <vector>

class Application;

namespace forecast {

// Follows a result that was computed from inputs changed since.
extern const QString staleMark;

// The report's lines with the stale mark after each result the windows show as stale.
QStringList markedReport(const QStringList& reportLines, const Application& app);

// The record's sections as document blocks: each heading, then its lines, where a run of lines of the form
// "name = number unit" becomes a table of name, value and unit.
std::vector<document::Block> recordBlocks(const record::Record& record);

// The document as of now: the report as it would be written now (stale results marked), the calculation
// record and each road's zone drawn to scale, placed by `frame` as in the record window.
document::Document forecastDocument(const Application& app, const zonedrawing::Frame& frame = {});

// The print dialog, then the document on the chosen printer; nothing when the operator cancels.
void printForecast(const Application& app, const zonedrawing::Frame& frame = {});

// The save dialog of "Документы PDF (*.pdf)" starting at `lastName`, then the document as a PDF under the
// chosen name, ".pdf" added to a name without an extension; `lastName` becomes that name. Nothing when the
// operator cancels. Throws platform::FileError when the file cannot be written.
void saveForecastPdf(const Application& app, QString& lastName, const zonedrawing::Frame& frame = {});

} // namespace forecast
