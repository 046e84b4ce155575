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

const QString staleMark = QStringLiteral("(исходные данные изменены после расчёта)");

namespace {

// The headings of the report's two sections, as report::lines writes them.
const QString singleHeading = QStringLiteral("Рассчёт параметров для аварии с одним АХОВ");
const QString facilityHeading = QStringLiteral("Расчёт параметров для нескольких веществ");

struct ReportResult {
    QString prefix;
    std::optional<SingleRoad::Step> single;
    std::optional<FacilityRoad::Step> facility;
};

const ReportResult reportResults[] = {
    {QStringLiteral("глубина заражения = "), SingleRoad::Step::Depth, FacilityRoad::Step::Depth},
    {QStringLiteral("площадь зоны фактического заражения = "), SingleRoad::Step::ActualArea,
     FacilityRoad::Step::ActualArea},
    {QStringLiteral("площадь зоны возможного заражения = "), SingleRoad::Step::PossibleArea,
     FacilityRoad::Step::PossibleArea},
    {QStringLiteral("время подхода зараженного воздуха к объекту = "), SingleRoad::Step::Approach,
     std::nullopt},
    {QStringLiteral("продолжительность заражения = "), SingleRoad::Step::Duration, std::nullopt},
};

// "name = value unit", the value a number (the program's full digits may follow in brackets), one "=" only.
const QRegularExpression valueRow(QStringLiteral(
    "^\\s*((?:(?! = )[^=:;])+) = (-?\\d[\\d.,]*(?:e[-+]?\\d+)?(?: \\(-?\\d[\\d.,]*(?:e[-+]?\\d+)?\\))?)"
    "(?: ([^\\s\\d(][^\\s(]*))?(?: (\\(-?\\d[\\d.,]*(?:e[-+]?\\d+)?\\)))?$"));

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

} // namespace

QStringList markedReport(const QStringList& reportLines, const SingleRoad& single,
                         const FacilityRoad& facility) {
    QStringList out;
    enum { None, Single, Facility } section = None;
    for (QString line : reportLines) {
        const QString trimmed = line.trimmed();
        if (trimmed == singleHeading)
            section = Single;
        else if (trimmed == facilityHeading)
            section = Facility;
        for (const ReportResult& result : reportResults) {
            if (!line.startsWith(result.prefix))
                continue;
            const bool stale = (section == Single && result.single && single.isStale(*result.single)) ||
                               (section == Facility && result.facility && facility.isStale(*result.facility));
            if (stale)
                line += u' ' + staleMark;
            break;
        }
        out << line;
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

document::Document forecastDocument(const QStringList& reportLines, const SingleRoad& single,
                                    const FacilityRoad& facility, const zonedrawing::Frame& frame) {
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
    for (const record::ZonePicture& picture : record::zonePictures(single, facility))
        doc.blocks.push_back(document::Drawing{QStringLiteral("Зона заражения в масштабе: ") + picture.title,
                                               120, [picture, frame](QPainter& painter, const QRectF& rect) {
                                                   paintPicture(painter, rect, picture, frame);
                                               }});
    return doc;
}

} // namespace forecast
