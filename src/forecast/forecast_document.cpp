// The forecast as one document made from the roads as they stand, printed or saved as PDF.
#include "forecast/forecast_document.h"

#include "forecast/summary.h"
#include "forecast/zonedrawing.h"
#include "forecast/zonemap.h"
#include "roads/FacilityRoad.h"
#include "roads/SingleRoad.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>

#include <iterator>
#include <optional>
#include <utility>

namespace forecast {

namespace {

const QStringList valueHeader = {QStringLiteral("Величина"), QStringLiteral("Значение"),
                                 QStringLiteral("Единица"), QStringLiteral("Полное значение")};
// Widths in millimetres of the page's 175: the full value keeps its fifteen digits on one line.
const std::vector<double> valueWeights = {90, 20, 20, 45};

// A row of the record as the cells of its table: what it is and how it was found, with the remark below
// (without the punctuation that joined it to a line), the value for reading, its unit, the full digits.
QStringList cells(const record::Row& row) {
    QString name = row.lead + row.name;
    QString value = row.value;
    if (!row.how.isEmpty())
        name += QStringLiteral(" = ") + row.how + u' ' + row.relation.trimmed();
    else if (row.relation != QStringLiteral(" = "))
        value = row.relation.trimmed() + u' ' + value;
    QString remark = row.after;
    while (!remark.isEmpty() && (remark.front() == u' ' || remark.front() == u';' || remark.front() == u','))
        remark.remove(0, 1);
    if (!remark.isEmpty())
        name += u'\n' + remark;
    return {name, value, row.unit, row.full};
}

} // namespace

// The zone painted as in the record window: its sizes are in screen pixels, so the page is scaled to
// 96 pixels per inch, and the text comes out at 12 such pixels. Its font is drawn from outlines and so
// kept apart from the screen's fonts of the same size: glyphs the page loads at its scale must not land in
// the cache the menus draw from, where they came out as dashes in place of Cyrillic.
void paintPicture(QPainter& painter, const QRectF& rect, const record::ZonePicture& picture,
                  const zonedrawing::Frame& frame) {
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96.0;
    const double scale = dpi / 96.0;
    painter.translate(rect.topLeft());
    painter.scale(scale, scale);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(12 * 72.0 / dpi);
    font.setStyleStrategy(QFont::ForceOutline);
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
        out.push_back(document::Paragraph{{record::headingText(section)}, true});
        // Notes are paragraphs; the rows between them make one table, the section's first with the header.
        bool header = true;
        for (const record::Line& line : section.lines) {
            if (const auto* note = std::get_if<record::Note>(&line)) {
                if (out.empty() || !std::holds_alternative<document::Paragraph>(out.back()) ||
                    std::get<document::Paragraph>(out.back()).heading)
                    out.push_back(document::Paragraph{});
                std::get<document::Paragraph>(out.back()).lines << note->text;
                continue;
            }
            if (!std::holds_alternative<document::Table>(out.back()))
                out.push_back(document::Table{
                    std::exchange(header, false) ? valueHeader : QStringList(), {}, valueWeights});
            std::get<document::Table>(out.back()).rows.push_back(cells(std::get<record::Row>(line)));
        }
    }
    return out;
}

namespace {

// One road's results: each as the summary reads it and as the hub shows it.
document::Table resultsTable(const summary::Forecast& f, const std::vector<QString>& shown) {
    document::Table out{{QStringLiteral("Результат"), QStringLiteral("Значение"), QStringLiteral("В окне")},
                        {},
                        {40, 30, 30}};
    const std::pair<QString, const summary::Result*> rows[] = {
        {QStringLiteral("Глубина зоны заражения"), &f.depth},
        {QStringLiteral("Площадь зоны возможного заражения"), &f.possibleArea},
        {QStringLiteral("Площадь зоны фактического заражения"), &f.actualArea},
        {QStringLiteral("Время подхода заражённого воздуха к объекту"), &f.approach},
        {QStringLiteral("Продолжительность поражающего действия"), &f.duration},
        {QStringLiteral("Потери людей, %"), &f.lossPercent},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const summary::Result& r = *rows[i].second;
        out.rows.push_back({rows[i].first, r.stale ? r.text + u' ' + staleMark : r.text,
                            i < shown.size() ? shown[i] : QString()});
    }
    return out;
}

QString clockShown(const Shown& hours, const Shown& minutes) {
    if (hours.isEmpty() && minutes.isEmpty())
        return {};
    return hours.text() + QStringLiteral(" ч ") + minutes.text() + QStringLiteral(" мин");
}

void addDrawing(std::vector<document::Block>& out, const record::ZonePicture& picture,
                const zonedrawing::Frame& frame) {
    out.push_back(document::Drawing{QStringLiteral("Зона заражения в масштабе: ") + picture.title, 120,
                                    [picture, frame](QPainter& painter, const QRectF& rect) {
                                        paintPicture(painter, rect, picture, frame);
                                    }});
}

} // namespace

document::Document forecastDocument(const std::vector<report::Line>& reportLines, const SingleRoad& single,
                                    const FacilityRoad& facility, const summary::Particulars& particulars,
                                    const zonedrawing::Frame& frame) {
    const summary::Summary brief = summary::ofRoads(single, facility, particulars);
    document::Document doc = summary::document(brief);
    doc.subject =
        QStringLiteral("Прогноз последствий аварии на химически опасном объекте: сводка, ход расчёта "
                       "и отчёт");
    doc.blocks.push_back(document::PageBreak{});
    doc.blocks.push_back(document::Paragraph{{QStringLiteral("Ход расчёта")}, true});
    // The zones turned to the typed wind direction, as the record window draws them.
    std::vector<record::ZonePicture> pictures = record::zonePictures(single, facility);
    for (record::ZonePicture& picture : pictures)
        picture.windFrom = zonemap::readWindFrom(particulars.windFrom);
    // Each road's results, its record and its zone in its own part; the summary lists them in the same order.
    std::size_t road = 0;
    const auto part = [&](const record::Record& sections, const std::vector<QString>& shown,
                          const QString& pictureTitle) {
        if (sections.empty())
            return;
        const summary::Forecast& f = brief.forecasts[road++];
        doc.blocks.push_back(document::Paragraph{{f.title + QStringLiteral(". Результаты")}, true});
        doc.blocks.push_back(resultsTable(f, shown));
        for (document::Block& block : recordBlocks(sections))
            doc.blocks.push_back(std::move(block));
        for (const record::ZonePicture& picture : pictures)
            if (picture.road == pictureTitle)
                addDrawing(doc.blocks, picture, frame);
    };
    const SingleRoad::Results& s = single.results();
    const bool facilityLosses = facility.log().lossesHere;
    part(record::singleRecord(single),
         {s.depth.text(), s.possibleArea.text(), s.actualArea.text(),
          clockShown(s.approachHours, s.approachMinutes), clockShown(s.durationHours, s.durationMinutes),
          facilityLosses ? QString() : s.losses.text()},
         QStringLiteral("Один АХОВ"));
    const FacilityRoad::Results& f = facility.results();
    part(record::facilityRecord(facility),
         {f.depth.text(), f.possibleArea.text(), f.actualArea.text(), QString(), QString(),
          facilityLosses ? f.losses.text() : QString()},
         QStringLiteral("Объект с несколькими АХОВ"));
    if (road == 0)
        for (document::Block& block : recordBlocks(record::calculationRecord(single, facility)))
            doc.blocks.push_back(std::move(block));

    // The report as the report file holds it, the stale results marked.
    const QStringList report = markedReport(reportLines, single, facility);
    if (!report.isEmpty()) {
        doc.blocks.push_back(document::PageBreak{});
        doc.blocks.push_back(document::Paragraph{{QStringLiteral("Приложение. Отчёт о результатах")}, true});
        doc.blocks.push_back(document::Paragraph{report, false});
    }
    return doc;
}

} // namespace forecast
