// One row of a batch file read as the texts an operator would type and the list items he would pick.
#pragma once

#include "text/TextView.h"

#include <QString>
#include <QStringList>

#include <array>

namespace batch {

// The input columns the batch mode knows, by name; every other column is copied through.
enum Column {
    Id,
    Facility,
    Substance,
    Amount,
    Wind,
    Temperature,
    Layer,
    Hours,
    TimeOfDay,
    Cloud,
    Snow,
    Class,
    Distance,
    Provision,
    Place,
    HeatCapacity,
    TemperatureDifference,
    HeatOfEvaporation,
    VapourPressure,
    MolecularWeight,
    ToxodoseRatio,
    Density,
    Latitude,
    Longitude,
    WindFrom,
    ColumnCount
};

QString columnName(Column column);

// A view of `kept`, a text made once that lasts as long as the program. Its copies count no references:
// the workers copy such texts into every row, and one count shared by every core would be contended.
inline QString lastingView(const QString& kept) {
    return text::viewOf(kept);
}

// A list position that the row's text names no item of: the operator could not have picked it.
constexpr int unknownItem = -2;

// Where each known column stands in the header row.
class Header {
public:
    // Throws HeaderError when a required column is missing or a known one is given twice.
    explicit Header(const QStringList& names);

    int size() const { return m_size; }
    const QStringList& names() const { return m_names; }
    bool has(Column column) const { return m_index[column] >= 0; }
    // Where `column` stands, -1 when the header has no such column.
    int indexOf(Column column) const { return m_index[column]; }
    // The field of `record` in `column`, empty when the header has no such column. Inline: every row takes
    // each of its fields so, and a text handed back by a call is read back from memory at once.
    QString field(const QStringList& record, Column column) const {
        const int i = m_index[column];
        return i >= 0 && i < record.size() ? record[i] : QString();
    }
    // The header's name of the 1-based field `field`, or empty.
    QString nameOf(int field) const;

private:
    QStringList m_names;
    int m_size = 0;
    std::array<int, ColumnCount> m_index{};
};

class HeaderError {
public:
    explicit HeaderError(QString text) : m_text(std::move(text)) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// The texts of one row as the windows would hold them.
struct Scenario {
    QString id;
    QString facility;
    QString substanceText;
    int substance = -1; // list position 1 to 36; -1 none; unknownItem
    QString amount, wind, temperature, layer, hours;
    QString timeOfDayText; // as typed into the combo box
    int timeOfDay = 0;     // 0 the empty item, 1 to 4, -1 a text that is no item
    QString cloudText;
    int cloud = 0;
    QString snowText;
    bool snow = false;
    bool snowKnown = true;
    QString classText;
    int stabilityClass = -1; // list position 0 to 2; -1 none; unknownItem
    // The seven properties of a substance outside the catalogue, in the order of its window's fields:
    // c_p, ΔT, ΔH, P, M, R, ρ.
    std::array<QString, 7> other;
    QString distance;  // empty: no approach time is asked for
    QString provision; // empty: no losses are asked for
    QString placeText;
    int place = -1; // list position 0 or 1; -1 none; unknownItem
    // Where the accident is and where the wind blows from, for the map.
    QString latitude, longitude, windFrom;
};

Scenario readScenario(const Header& header, const QStringList& record);
// The same into `row`, every member set whatever it held, so that a block reads each row into the scenario
// of the one before instead of making one for each.
void readScenario(const Header& header, const QStringList& record, Scenario& row);

// The list text of a substance position, as its list shows it.
QString substanceText(int position);
// A substance named with other letter case or other blanks than the list has is written with the list's
// spelling in `record`, as it was computed.
void spellSubstance(const Header& header, QStringList& record, const Scenario& row);
// The list's substances nearest to a name that is none of them, the nearest first (at most three); none
// when no name comes near.
QStringList nearestSubstances(const QString& text);

// The columns the batch mode appends to the input's, in order.
enum Result {
    ClassResult,
    Qe1,
    Qe2,
    Qe,
    Depth,
    ActualArea,
    PossibleArea,
    Angle,
    ApproachHours,
    ApproachMinutes,
    DurationHours,
    DurationMinutes,
    Losses,
    Error,
    ResultCount
};
QStringList resultNames();
// The result columns appended to the input's: the class goes into the input's own column when it has one.
QStringList resultNames(const Header& header);

} // namespace batch
