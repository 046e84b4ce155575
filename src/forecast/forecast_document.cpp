// The forecast as one document made from the roads as they stand, printed or saved as PDF.
#include "forecast/forecast_document.h"

#include "forecast/zonedrawing.h"
#include "roads/FacilityRoad.h"
#include "roads/SingleRoad.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QRegularExpression>

#include <optional>
#include <utility>

namespace forecast {

namespace {

// "name = value unit", the value a number (the program's full digits may follow in brackets), one "=" only.
const QRegularExpression valueRow(QStringLiteral(
    "^\\s*((?:(?! = )[^=:;])+) = (-?\\d[\\d.,]*(?:e[-+]?\\d+)?(?: \\(-?\\d[\\d.,]*(?:e[-+]?\\d+)?\\))?)"
    "(?: ([^\\s\\d(][^\\s(]*))?(?: (\\(-?\\d[\\d.,]*(?:e[-+]?\\d+)?\\)))?$"));

} // namespace

// The zone painted as in the record window: its sizes are in screen pixels, so the page is scaled to
// 96 pixels per inch and the text set in pixels of that scale.
void paintPicture(QPainter& painter, const QRectF& rect, const record::ZonePicture& picture,
                  const zonedrawing::Frame& frame) {
    const double scale = painter.device() ? painter.device()->logicalDpiX() / 96.0 : 1.0;
    painter.translate(rect.topLeft());
    painter.scale(scale, scale);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    painter.setFont(font);
    zonedrawing::paintZone(painter, QRectF(0, 0, rect.width() / scale, rect.height() / scale), picture,
                           frame);
}

QStringList markedReport(const std::vector<report::Line>& reportLines, const SingleRoad& single,
                         const FacilityRoad& facility) {
    QStringList out;
    for (const report::Line& line : reportLines) {
        const bool stale = (line.single && single.isStale(*line.single)) ||
                           (line.facility && facility.isStale(*line.facility));
        out << (stale ? line.text + u' ' + staleMark : line.text);
    }
    return out;
}

std::vector<document::Block> recordBlocks(const record::Record& record) {
    std::vector<document::Block> out;
    for (const record::Section& section : record) {
        out.push_back(document::Paragraph{{section.title}, true});
        document::Paragraph text;
        document::Table values{
            {QStringLiteral("Величина"), QStringLiteral("Значение"), QStringLiteral("Единица")},
            {},
            {5, 3, 1.2}};
        const auto flush = [&] {
            if (!text.lines.isEmpty())
                out.push_back(std::exchange(text, {}));
            if (!values.rows.empty())
                out.push_back(std::exchange(values, document::Table{values.header, {}, values.weights}));
        };
        for (const QString& line : section.lines) {
            const QRegularExpressionMatch row = valueRow.match(line);
            if (row.hasMatch()) {
                if (!text.lines.isEmpty())
                    flush();
                QString value = row.captured(2);
                if (!row.captured(4).isEmpty())
                    value += u' ' + row.captured(4);
                values.rows.push_back({row.captured(1).trimmed(), value, row.captured(3)});
            } else {
                if (!values.rows.empty())
                    flush();
                text.lines << line;
            }
        }
        flush();
    }
    return out;
}

document::Document forecastDocument(const std::vector<report::Line>& reportLines, const SingleRoad& single,
                                    const FacilityRoad& facility, std::optional<double> windFrom,
                                    const zonedrawing::Frame& frame) {
    document::Document doc;
    doc.made = QDateTime::currentDateTime();
    const QStringList report = markedReport(reportLines, single, facility);
    if (!report.isEmpty()) {
        doc.blocks.push_back(document::Paragraph{{QStringLiteral("Результаты")}, true});
        doc.blocks.push_back(document::Paragraph{report, false});
    }
    doc.blocks.push_back(document::Paragraph{{QStringLiteral("Ход расчёта")}, true});
    for (document::Block& block : recordBlocks(record::calculationRecord(single, facility)))
        doc.blocks.push_back(std::move(block));
    for (record::ZonePicture picture : record::zonePictures(single, facility)) {
        picture.windFrom = windFrom;
        doc.blocks.push_back(document::Drawing{QStringLiteral("Зона заражения в масштабе: ") + picture.title,
                                               120, [picture, frame](QPainter& painter, const QRectF& rect) {
                                                   paintPicture(painter, rect, picture, frame);
                                               }});
    }
    return doc;
}

} // namespace forecast
