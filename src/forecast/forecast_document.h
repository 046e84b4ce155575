// The forecast as one document made from the roads as they stand, for the printer and the PDF file alike.
#pragma once

#include "forecast/document.h"
#include "forecast/record.h"
#include "forecast/report.h"
#include "forecast/summary.h"
#include "forecast/zonedrawing.h"
#include "roads/Refusals.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QPainter;
class QRectF;

namespace forecast {

// Follows a result that was computed from inputs changed since.
using ::staleMark;

// The report's lines with the stale mark after each result its step shows as stale.
QStringList markedReport(const std::vector<report::Line>& reportLines, const SingleRoad& single,
                         const FacilityRoad& facility);

// The zone of `picture` painted into `rect` of a page as the record window paints it.
void paintPicture(QPainter& painter, const QRectF& rect, const record::ZonePicture& picture,
                  const zonedrawing::Frame& frame = {});

// The record's sections as document blocks: each heading, its notes as paragraphs and the rows between them
// as a table of name, value, unit and full value.
std::vector<document::Block> recordBlocks(const record::Record& record);

// The document as of now: the summary page; then for each road its results, its calculation record and
// its zone drawn to scale (turned to the typed wind direction, over the map of `frame`); the report's lines
// (stale results marked) as an appendix.
document::Document forecastDocument(const std::vector<report::Line>& reportLines, const SingleRoad& single,
                                    const FacilityRoad& facility, const summary::Particulars& particulars,
                                    const zonedrawing::Frame& frame = {});

} // namespace forecast
