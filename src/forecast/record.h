// The calculation record: every step of both roads with its inputs, its table rows and its numbers, built
// from the roads' state for the record window and for documents.
#pragma once

#include "text/Reading.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class SingleRoad;
class FacilityRoad;

namespace calc {
enum class PeoplePlacement;
}

namespace record {

// One part of the record: a heading and its lines, in the order of the method.
struct Section {
    QString title;
    QStringList lines;
};

using Record = std::vector<Section>;

// The record of both roads: for each road that has anything computed its inputs and every step in order,
// a step not run as "не рассчитывалось" and a refused one with the refusal's text. With nothing computed on
// either road, one section says so.
Record calculationRecord(const SingleRoad& single, const FacilityRoad& facility);

// The record as plain text: each heading, then its lines indented, sections apart by a blank line.
QString toText(const Record& record);

// Values for reading, as every window beyond the roads' own shows them.
using reading::rounded;
using reading::value;

// Which band of the losses table holds `provision` (%) and what it gives for `placement`: "обеспеченность
// 12,3 % — в диапазоне от 0 до 20 %, на открытой местности: 75 + (20 − p)".
QString lossBandText(calc::PeoplePlacement placement, float provision);

// What the zone drawing needs of one road: the depth and angle of the zone, the actual area and the
// object when known; `why` says why no zone can be drawn (then the numbers are not used).
struct ZonePicture {
    // A place at risk where the zone puts it: km along the downwind axis and off it to the left of the wind.
    struct Place {
        QString name;
        double downwind = 0;
        double crosswind = 0;
        bool reached = false;
    };

    QString title;
    double depth = 0;                     // Г, km
    double sectorAngle = 0;               // φ, degrees
    std::optional<double> actualArea;     // Sф, km²
    std::optional<double> objectDistance; // R, km
    QString objectTime;                   // "0 ч 48 мин"
    // The direction the wind blows from, degrees clockwise from north: the drawing is then turned to the
    // map (north up, with a north arrow and the zones' legend). None: the wind blows to the right.
    std::optional<double> windFrom;
    std::vector<Place> places; // a mark and a name each, red where the cloud reaches
    QString why;
};

// The zone of each road that has a depth step run or refused, single road first; empty when neither.
std::vector<ZonePicture> zonePictures(const SingleRoad& single, const FacilityRoad& facility);

} // namespace record
