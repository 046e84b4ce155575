// The places at risk of a forecast: a table the operator types places into (or imports them from a file),
// which shows for each whether the cloud reaches it, when, for how long and at what cost, with a total row.
//
// The table holds what was typed; every change reads the places again and measures them against the zone
// the window hands it, so the results always follow the inputs. A field that cannot be taken is framed red
// with its reason as the tooltip, and the other places still compute.
#pragma once

#include "forecast/place_texts.h"
#include "calc/places.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace platform {
class Dialogs;
}

// One place as the table last measured it.
struct PlaceResult {
    places::PlaceTexts texts;
    places::PlaceReading reading;
    calc::PlaceAssessment assessment; // not assessed while the place has faults or there is no zone
};

class PlacesTable : public QWidget {
    Q_OBJECT
public:
    // The columns of the table.
    enum Column {
        NameColumn,
        DistanceColumn,
        LatitudeColumn,
        LongitudeColumn,
        PeopleColumn,
        PlacementColumn,
        ProvisionColumn,
        WhereColumn,
        PossibleColumn,
        ActualColumn,
        ApproachColumn,
        DurationColumn,
        LossesColumn,
        ColumnCount
    };
    // The item data role that holds the reason a cell is framed red (empty when it is sound).
    static constexpr int faultRole = Qt::UserRole + 1;

    explicit PlacesTable(platform::Dialogs& dialogs, QWidget* parent = nullptr);

    // The zone to measure the places against, at the time since the accident that was typed (`hours`); or
    // none, with the reason the note shows.
    void setZone(const calc::PlacesZone& zone, float hours);
    void setNoZone(const QString& why);

    // The typed places, and replacing them all (a scenario opened); replacing emits no change.
    std::vector<places::PlaceTexts> places() const;
    void setPlaces(const std::vector<places::PlaceTexts>& places);
    // The table's rows were written back as texts (a scenario opened): they are made places again.
    void rowsRestored();

    const std::vector<PlaceResult>& results() const { return m_results; }
    const calc::PlacesTotal& total() const { return m_total; }

signals:
    // A place was typed, added, removed or imported.
    void placesChanged();

private:
    void addPlace();
    void removePlace();
    void importPlaces();
    void appendRow(const places::PlaceTexts& texts);
    void recompute();
    void showRow(int row, const PlaceResult& result);
    void showTotal();
    void updateButtons();
    QString cellText(int row, int column) const;
    void setResult(int row, int column, const QString& text, const QString& tip = QString(),
                   bool alarm = false);

    platform::Dialogs& m_dialogs;
    QTableWidget* m_table;
    QPushButton* m_add;
    QPushButton* m_remove;
    QPushButton* m_import;
    QLabel* m_note;
    std::optional<calc::PlacesZone> m_zone;
    float m_hours = 0;
    QString m_noZone;
    std::vector<PlaceResult> m_results;
    calc::PlacesTotal m_total;
    QString m_lastImport;
    bool m_filling = false;
};
