// Forecast window Formforecast: what it makes of the forecast shown: the summary and the document, their
// PDF, ODT and print, the map files and the copies.
#include "app/Forecast.h"

#include "app/forecast_window_text.h"
#include "app/PlacesTable.h"
#include "app/forecast_dialogs.h"
#include "forecast/forecast_document.h"
#include "forecast/zonemap.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "text/Reading.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QPainter>

#include <cmath>
#include <optional>

using forecastwindow::utf8;

// Turns the forecast shown in the window into things to take away: a summary, a longer document
// for PDF, ODT or print, map files and clipboard text. The save and print handlers pass a function
// that builds the document, which the dialog code calls only after the operator agrees. The map
// files take another path: the forecast is checked and converted first, and the file dialog comes
// only when that succeeds.
summary::Summary TFormforecast::forecastSummary() const {
    return summary::ofForecast(m_input, m_forecast, zonePicture(),
                               {FacilityEdit->text(), AccidentTimeEdit->text(), LatitudeEdit->text(),
                                LongitudeEdit->text(), WindFromEdit->text()});
}

// The summary page, then the window's own inputs and results and the zone.
document::Document TFormforecast::forecastDocument() const {
    // Starts from the finished summary page and appends to its blocks, so the order of the pushes
    // below is the order on paper.
    document::Document doc = summary::document(forecastSummary());
    doc.subject =
        QStringLiteral("Прогноз последствий аварии на химически опасном объекте: сводка и результаты");
    doc.blocks.push_back(document::PageBreak{});
    doc.blocks.push_back(document::Paragraph{{QStringLiteral("Исходные данные")}, true});
    doc.blocks.push_back(document::Paragraph{inputLines(), false});
    doc.blocks.push_back(document::Paragraph{{QStringLiteral("Результаты")}, true});
    document::Table values{
        {QStringLiteral("Величина"), QStringLiteral("Значение"), QStringLiteral("Единица")}, {}, {5, 3, 1.2}};
    for (const Row& row : resultRows()) {
        // The value for reading, and the full value beside it where the two differ.
        QString shown = row.shown;
        // The unit has a column of its own, so it is left out of the brackets unless the full
        // value is in another unit: with one unit, "1.24" and "1.2437" give "1.24 (1.2437)".
        if (row.known && row.full != row.shown)
            shown += QStringLiteral(" (") + (row.unit == row.fullUnit ? row.full : row.fullText()) + u')';
        values.rows.push_back({row.name, shown, row.unit});
    }
    doc.blocks.push_back(values);
    const record::ZonePicture picture = zonePicture();
    const zonedrawing::Frame frame = mapFrame();
    // The picture and the frame are captured by value: the painter function runs when the document
    // is rendered, after this function has returned, so references to these locals would dangle.
    doc.blocks.push_back(document::Drawing{QStringLiteral("Зоны заражения в масштабе"), 120,
                                           [picture, frame](QPainter& painter, const QRectF& rect) {
                                               forecast::paintPicture(painter, rect, picture, frame);
                                           }});
    if (!m_places->results().empty()) {
        doc.blocks.push_back(document::Paragraph{{QStringLiteral("Места, куда может дойти облако")}, true});
        doc.blocks.push_back(document::Paragraph{
            {QStringLiteral("На введённое время после аварии; место, заданное только расстоянием, считается "
                            "лежащим на оси ветра (худший случай).")},
            false});
        document::Table table{{QStringLiteral("Место"), QStringLiteral("От аварии"), QStringLiteral("Дойдёт"),
                               QStringLiteral("Подход"), QStringLiteral("Длительность"),
                               QStringLiteral("Людей"), QStringLiteral("Потери, чел.")},
                              {},
                              {2.6, 1.4, 1, 1.6, 2, 1.1, 1.2}};
        for (const PlaceResult& r : m_places->results()) {
            const calc::PlaceAssessment& a = r.assessment;
            // A place that could not be assessed stays in the table with its name and people as
            // typed, so that the reader sees it was not counted as out of reach.
            if (!a.assessed) {
                table.rows.push_back({r.texts.name,
                                      QStringLiteral("—"),
                                      QStringLiteral("не оценено"),
                                      {},
                                      {},
                                      r.texts.people,
                                      {}});
                continue;
            }
            // An assessed place the cloud cannot reach has no approach time or duration to show; a
            // reached one may still lack a duration, which is therefore tested by itself.
            table.rows.push_back(
                {r.texts.name, reading::rounded(a.where.distance) + QStringLiteral(" км"),
                 a.possible ? QStringLiteral("да") : QStringLiteral("нет"),
                 a.possible ? reading::approachTime(a.approachHours) : reading::notReached,
                 a.possible && a.duration ? reading::duration(*a.duration) : QStringLiteral("—"),
                 QString::number(r.reading.place.people), QString::number(a.losses)});
        }
        const calc::PlacesTotal& t = m_places->total();
        // The third cell is the number of places reached, standing under the column that says yes
        // or no for each place.
        table.rows.push_back({QStringLiteral("Итого"),
                              {},
                              QString::number(t.reached),
                              {},
                              {},
                              QString::number(t.people),
                              QString::number(t.losses)});
        doc.blocks.push_back(table);
    }
    const timeplot::Series series = timeSeries();
    // With no points the heading is left out as well, not printed over an empty plot.
    if (!series.zone.empty())
        doc.blocks.push_back(document::Drawing{QStringLiteral("Зона во времени"), 90,
                                               [series](QPainter& painter, const QRectF& rect) {
                                                   timeplot::paintOnPage(painter, rect, series);
                                               }});
    return doc;
}

void TFormforecast::PdfButtonClick() {
    // The name is passed by reference and kept in the window, so the next PDF dialog starts where
    // this one ended; ODT has its own.
    forecast::saveForecastPdf(
        dialogs(), [this] { return forecastDocument(); }, m_pdfName);
}

void TFormforecast::OdtButtonClick() {
    forecast::saveForecastOdt(
        dialogs(), [this] { return forecastDocument(); }, m_odtName);
}

void TFormforecast::PrintButtonClick() {
    forecast::printForecast(dialogs(), [this] { return forecastDocument(); });
}

// Gives either a forecast ready for the map or nothing with the reason in `why`, which is left
// untouched on success. The checks run from the typed position to the computed zones and end with
// the map's own refusal.
std::optional<zonemap::Forecast> TFormforecast::mapForecast(QString& why) const {
    const Position p = position();
    // An entry that was refused is reported before a missing one, so the operator reads what is
    // wrong with the typed text and not a request to type it.
    if (!p.refusal.isEmpty()) {
        why = p.refusal;
        return std::nullopt;
    }
    if (!p.latitude || !p.longitude || !p.windFrom) {
        why = QStringLiteral("Для карты введите широту, долготу и направление ветра.");
        return std::nullopt;
    }
    const calc::Forecast& f = m_forecast;
    // All four values are dereferenced below, so each must be known here.
    if (!f.depth.known() || !f.sectorAngle.known() || !f.possibleArea.known() || !f.actualArea.known()) {
        why = QStringLiteral("Зоны ещё не рассчитаны: ") +
              utf8(!f.depth.known()        ? f.depth.why
                   : !f.actualArea.known() ? f.actualArea.why
                                           : f.possibleArea.why) +
              u'.';
        return std::nullopt;
    }
    zonemap::Forecast out;
    out.accident = {*p.latitude, *p.longitude};
    out.windFrom = *p.windFrom;
    out.depth = static_cast<double>(*f.depth.value);
    out.sectorAngle = static_cast<double>(*f.sectorAngle.value);
    out.possibleArea = static_cast<double>(*f.possibleArea.value);
    out.actualArea = static_cast<double>(*f.actualArea.value);
    // The distance is optional for the map: when it is absent or negative, the field keeps its
    // initial state and the export goes on.
    if (m_input.distance.given() && m_input.distance.value >= 0)
        out.objectDistance = m_input.distance.value;
    // The substance box describes the accident only in the single mode; in other modes a general
    // wording takes its place.
    out.substance = m_input.mode == calc::ForecastMode::Single ? SubstanceBox->text().trimmed()
                                                               : QStringLiteral("несколько АХОВ");
    out.made = QDateTime::currentDateTime();
    // The wind is given by where it blows from, so half a turn gives where the cloud goes, in
    // radians. From 270 degrees this is 450, the same as 90: sine 1 and cosine 0, an offset due
    // east. No reduction to 360 is needed, as sine and cosine repeat.
    const double downwind = (out.windFrom + 180) * 3.14159265358979323846 / 180;
    for (const PlaceResult& r : m_places->results()) {
        const calc::PlaceAssessment& a = r.assessment;
        // Left off the map, unlike in the document's table, because it has no assessment to show.
        if (!a.assessed)
            continue;
        zonemap::MapPlace place;
        place.name = QString::fromStdString(r.reading.place.name);
        // Only the latitude is tested, so a place must have both coordinates or neither.
        if (r.reading.place.latitude)
            place.position = {*r.reading.place.latitude, *r.reading.place.longitude};
        else
            // By distance alone on the downwind axis, where the table takes it.
            place.position = zonemap::toGeographic(
                out.accident, {a.downwind * std::sin(downwind), a.downwind * std::cos(downwind)});
        place.people = r.reading.place.people;
        place.reached = a.possible;
        // Whole minutes from the accident, any fraction cut off: 1 hour 25 minutes gives 85. For a
        // place not reached the field stays unset by this code.
        if (a.possible)
            place.approachMinutes = static_cast<long long>(a.approach.hours * 60 + a.approach.minutes);
        place.losses = a.losses;
        out.places.push_back(place);
    }
    // Asked last, since it judges the complete forecast, places included.
    if (const std::optional<QString> refusal = zonemap::refusal(out)) {
        why = *refusal;
        return std::nullopt;
    }
    return out;
}

// Shared by both map buttons. The flag picks the format and, with it, the remembered file name, so
// each format's dialog starts at its own last file.
void TFormforecast::exportZones(bool geoJson) {
    QString why;
    const std::optional<zonemap::Forecast> forecast = mapForecast(why);
    if (!forecast) {
        dialogs().showError(why);
        return;
    }
    zoneexport::saveZones(dialogs(), geoJson ? zoneexport::Format::GeoJson : zoneexport::Format::Kml,
                          *forecast, geoJson ? m_geoJsonName : m_kmlName);
}

void TFormforecast::GeoJsonButtonClick() {
    exportZones(true);
}

void TFormforecast::KmlButtonClick() {
    exportZones(false);
}

void TFormforecast::CopyButtonClick() {
    QApplication::clipboard()->setText(resultsText());
}
