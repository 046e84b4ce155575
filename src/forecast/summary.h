// The one-page summary of a forecast ("Сводка прогноза"), the page a chief signs: what happened where and
// when, the substances and the weather, the key results rounded for reading, the zone drawn to scale, and
// the lines for who computed and who checked it. Made from the roads or from the forecast window's
// forecast, and laid out as document blocks.
#pragma once

#include "forecast/document.h"
#include "forecast/record.h"

#include <QString>
#include <QStringList>

#include <vector>

class FacilityRoad;
class SingleRoad;

namespace calc {
struct Forecast;
struct ForecastInput;
} // namespace calc

namespace summary {

// What the operator typed about the accident beside the calculation, as typed.
struct Particulars {
    QString facility;     // the facility or object
    QString accidentTime; // the date and time of the accident
    QString latitude, longitude, windFrom;
};

// One result for reading: the value with its unit, or the words in its place ("не дойдёт",
// "не рассчитывалось"); stale when computed from inputs changed since.
struct Result {
    QString text;
    bool stale = false;
};

// The forecast of one road (or of the forecast window): one column of the results.
struct Forecast {
    QString title; // "Один АХОВ", "Объект с несколькими АХОВ"
    // Each substance with its amount in tonnes.
    std::vector<std::pair<QString, QString>> substances;
    QString weather; // "ветер 1 м/с, температура воздуха 20 °C, время после аварии 1 ч"
    QString stability; // the class, or why there is none
    Result depth, possibleArea, actualArea, approach, duration, lossPercent, lossPersons;
};

struct Summary {
    Particulars particulars;
    std::vector<Forecast> forecasts;
    // The places the zone reaches, of `placesGiven` places at risk.
    QStringList places;
    int placesGiven = 0;
    std::vector<record::ZonePicture> zones;
};

// The summary of each road that has anything computed, single road first. The losses belong to the road
// whose hub opened the losses window; the roads know no number of people.
Summary ofRoads(const SingleRoad& single, const FacilityRoad& facility, const Particulars& particulars);

// The summary of the forecast window's forecast of `input`; `zone` is its drawing.
Summary ofForecast(const calc::ForecastInput& input, const calc::Forecast& forecast,
                   const record::ZonePicture& zone, const Particulars& particulars);

// The summary's page: its heading, the particulars, the substances and weather, the results table, the
// drawing and the signature lines, sized to stay on one A4 page.
std::vector<document::Block> blocks(const Summary& summary);

// The summary as a document of its own.
document::Document document(const Summary& summary);

} // namespace summary
