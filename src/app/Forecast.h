// Forecast window Formforecast: the whole forecast of either road in one window, recomputed as the operator
// types, with the zones drawn to scale on the map's directions.
//
// The window only reads its controls into calc::ForecastInput and shows the calc::Forecast made of them:
// every value rounded for reading with its full digits in the tooltip, every value not yet known with its
// reason, every refused input framed with the refusal beside it. It keeps nothing of the roads' windows and
// changes none of them.
#pragma once

#include "forecast/document.h"
#include "forecast/record.h"
#include "forecast/summary.h"
#include "forecast/timeplot.h"
#include "calc/forecast.h"
#include "platform/Form.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class PlacesTable;
class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QTabWidget;
class TimePlot;
class QTableWidget;
class QWidget;

namespace platform {
class Button;
class CheckBox;
class ComboBox;
class Edit;
class Label;
} // namespace platform

namespace zonemap {
struct Forecast;
}

namespace zonedrawing {
class ZoneView;
struct Frame;
} // namespace zonedrawing

namespace maptiles {
class MapTiles;
}

class TFormforecast : public platform::Form {
public:
    // What the window's keys reach elsewhere in the program: the scenario commands of the main window.
    struct Commands {
        std::function<void()> openScenario;
        std::function<void()> saveScenario;
    };

    TFormforecast(platform::Dialogs& dialogs, Commands commands);

    // Reads every input anew and shows the forecast they give.
    void recompute();
    const calc::Forecast& forecast() const { return m_forecast; }
    // The forecast as the document, the map files and the copies take it.
    QString resultsText() const;
    // Where on the screen the results and the zone stand: the place another window may take over this one.
    QRect resultsArea() const;
    // The section of the guide on what the window shows now: the places and the zone over time have their
    // own.
    QString guideSection() const;
    // The map drawn under the zones once the position is typed; none: white.
    void setMapTiles(maptiles::MapTiles* tiles);
    // Told, once a paint is over, why a zone could not be drawn where the library that cuts the zones
    // cannot be loaded.
    void setTellMissingLibrary(std::function<void(const QString& problem)> tell);

protected:
    void controlsRestored() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    calc::ForecastInput readInputs();
    void showResults();
    void showRefusals();
    record::ZonePicture zonePicture() const;
    // The typed position of the accident: each field none while empty or refused; the first refused field
    // with its refusal.
    struct Position {
        std::optional<double> latitude, longitude, windFrom;
        QWidget* refused = nullptr;
        QString refusal;
    };
    Position position() const;
    // The map under the zones at the typed position.
    zonedrawing::Frame mapFrame() const;
    // The forecast placed on the map, or why it cannot be.
    std::optional<zonemap::Forecast> mapForecast(QString& why) const;
    document::Document forecastDocument() const;
    // The summary of the forecast with the accident's particulars as typed here.
    summary::Summary forecastSummary() const;
    // The places measured against the zone at the typed time, and the zone over time with the places'
    // distances; the plot is made while it is shown and for documents.
    void showPlaces();
    void showTimePlot();
    timeplot::Series timeSeries() const;
    QStringList placesLines() const;

    void AddSubstanceButtonClick();
    void RemoveSubstanceButtonClick();
    void RecordButtonClick();
    void PdfButtonClick();
    void OdtButtonClick();
    void PrintButtonClick();
    void GeoJsonButtonClick();
    void KmlButtonClick();
    void CopyButtonClick();
    void exportZones(bool geoJson);

    // One row of the results: what, the value for reading (or why it is unknown) and its unit, the program's
    // full value and its unit.
    struct Row {
        QString name, shown, unit, full, fullUnit;
        bool known = true;
        QString fullText() const;
    };
    // The inputs typed, a line for each group, the empty ones left out.
    QStringList inputLines() const;
    std::vector<Row> resultRows() const;

    Commands m_commands;
    calc::Forecast m_forecast;
    calc::ForecastInput m_input;
    maptiles::MapTiles* m_tiles = nullptr;

    platform::ComboBox* ModeBox;
    QStackedWidget* m_substancePages;
    platform::ComboBox* SubstanceBox;
    platform::Edit* AmountEdit;
    platform::Edit* LayerEdit;
    std::vector<platform::Edit*> m_otherEdits; // OtherEdit1 … OtherEdit7
    QWidget* m_otherPanel;
    QTableWidget* SubstancesTable;
    platform::Button* AddSubstanceButton;
    platform::Button* RemoveSubstanceButton;
    platform::Edit* WindEdit;
    platform::Edit* TemperatureEdit;
    platform::Edit* HoursEdit;
    platform::ComboBox* TimeOfDayBox;
    platform::ComboBox* CloudBox;
    platform::CheckBox* SnowBox;
    platform::Label* ClassLabel;
    platform::ComboBox* ClassBox;
    platform::Edit* DistanceEdit;
    platform::Edit* PeopleEdit;
    platform::Edit* ProvisionEdit;
    platform::ComboBox* PlaceBox;
    platform::Edit* FacilityEdit;
    platform::Edit* AccidentTimeEdit;
    platform::Edit* LatitudeEdit;
    platform::Edit* LongitudeEdit;
    platform::Edit* WindFromEdit;
    QTableWidget* ResultsTable;
    QPlainTextEdit* RecordText; // the forecast as text, in place of the table while RecordButton is down
    platform::Label* NoteLabel;
    zonedrawing::ZoneView* ZoneView;
    platform::Button* RecordButton;
    platform::Button* PdfButton;
    platform::Button* OdtButton;
    platform::Button* SummaryButton;
    platform::Button* PrintButton;
    platform::Button* GeoJsonButton;
    platform::Button* KmlButton;
    platform::Button* CopyButton;
    QTabWidget* ResultsTabs;
    PlacesTable* m_places;
    TimePlot* m_timePlot;

    // The refusal shown beside each field that can be refused; the field is framed while it shows one.
    struct Refusable {
        QWidget* field;
        QLabel* refusal;
    };
    std::vector<std::pair<calc::ForecastField, Refusable>> m_refusable;
    QLabel* m_positionRefusal;
    bool m_reading = false;
    QString m_pdfName, m_odtName, m_geoJsonName, m_kmlName;
};
