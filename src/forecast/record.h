// The calculation record: every step of both roads with its inputs, its table rows and its numbers, built
// from the roads' state for the record window and for documents.
#pragma once

#include "text/Reading.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

class SingleRoad;
class FacilityRoad;

namespace calc {
enum class PeoplePlacement;
enum class StabilityClass;
} // namespace calc

namespace record {

// One value of the record: where it comes from (`lead`, "Гп ≤ Г: глубина ограничена переносом, "), what
// it is (`name`, "Г"), how it was found with the numbers put in (`how`, "Гп"), then the value for reading
// (three significant digits, a typed value as typed, or a word), its unit, the program's full digits where
// they differ, and what the record adds after it (" → 0 ч 48 мин").
struct Row {
    QString lead;
    QString name;
    QString how;
    QString relation = QStringLiteral(" = "); // between the name or `how` and the value: " → ", " не меньше "
    QString value;
    QString unit;
    QString full;
    QString after;
    // One of a list of given values, whose names the text aligns.
    bool listed = false;
    int level = 0; // 1: a detail of the line above
};

// A line of words: a refusal, a table read, a remark.
struct Note {
    QString text;
    int level = 0;
};

using Line = std::variant<Row, Note>;

// One part of the record: a heading and its lines, in the order of the method; `stale` when the step's
// result was computed from inputs changed since.
struct Section {
    QString title;
    std::vector<Line> lines;
    bool stale = false;
};

using Record = std::vector<Section>;

// The record of both roads: for each road that has anything computed its inputs and every step in order,
// a step not run as "не рассчитывалось" and a refused one with the refusal's text. With nothing computed on
// either road, one section says so.
Record calculationRecord(const SingleRoad& single, const FacilityRoad& facility);

// The sections of one road, empty when it has nothing computed.
Record singleRecord(const SingleRoad& single);
Record facilityRecord(const FacilityRoad& facility);

// A value as typed or as a table holds it: up to seven significant digits, the locale's separator.
QString given(long double value);

// The stability class as the lists name it.
QString className(calc::StabilityClass stability);

// A section's heading with the stale mark where it is stale.
QString headingText(const Section& section);

// A row's value with its unit and, in brackets, the full digits: "5,58 т (5,57894706726074)".
QString valueText(const Row& row);

// A row as one line of text, without its level's indent.
QString rowText(const Row& row);

// The record as plain text: each heading, then its lines indented, sections apart by a blank line.
QString toText(const Record& record);

// One section's lines of that text: its heading, then its lines indented.
QStringList sectionText(const Section& section);

bool operator==(const Row& a, const Row& b);
bool operator==(const Note& a, const Note& b);
bool operator==(const Section& a, const Section& b);

// The record of both roads kept up to date as they calculate, for a window that shows it. Each update
// makes anew what is small (the single road, the facility's weather, depth and areas) and adds the
// facility's new entries to those it holds, so that an entry costs a long facility what it costs a short
// one; the record is always the one calculationRecord makes.
class FollowedRecord {
public:
    // A change of the record's text (toText's lines): from line `first` on, `removed` lines give way to
    // `added`.
    struct Change {
        int first = 0;
        int removed = 0;
        QStringList added;
    };

    // Brings the record up to date with the roads; returns the changes of its text, in order, each on the
    // text as the one before left it (before the first update the text is empty).
    std::vector<Change> update(const SingleRoad& single, const FacilityRoad& facility);
    const Record& record() const { return m_record; }
    // The number of lines of the text.
    int lineCount() const;

private:
    Record m_record;
    std::vector<QStringList> m_texts; // each section's sectionText
    // The facility's section of entries, its lines before the entries, and the entries it holds, made
    // when the road had rewritten its entries `m_rewrites` times; -1: none held.
    int m_entriesSection = -1;
    std::size_t m_headLines = 0;
    std::size_t m_entries = 0;
    const FacilityRoad* m_road = nullptr;
    unsigned long m_rewrites = 0;
};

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

    QString title;          // the road's name, the stale mark after it where a result drawn is stale
    QString road;           // the road's name alone
    double depth = 0;       // Г, km
    double sectorAngle = 0; // φ, degrees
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
