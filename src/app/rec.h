// Record window Formrec: the calculation record of both roads beside the zone drawn to scale, following
// the roads as they calculate.
#pragma once

#include "forecast/document.h"
#include "forecast/record.h"
#include "forecast/summary.h"
#include "platform/Form.h"

#include <array>
#include <functional>
#include <optional>

class FacilityRoad;
class SingleRoad;
class QLabel;
class QPlainTextEdit;
class QTimer;

namespace platform {
class Button;
class Edit;
} // namespace platform

namespace maptiles {
class MapTiles;
}

namespace zonedrawing {
class ZoneDrawing;
struct Frame;
} // namespace zonedrawing

class TFormrec : public platform::Form {
public:
    // The record of the two roads; `makeDocument` gives the forecast's document as of now.
    TFormrec(platform::Dialogs& dialogs, SingleRoad& single, FacilityRoad& facility,
             std::function<document::Document()> makeDocument);

    // Builds the record and the drawing afresh from the roads.
    void refresh();

    // The facility, the time and the place of the accident as typed here, for the documents.
    summary::Particulars particulars() const;
    // The drawing's placing from the typed position: turned when the direction reads, over the map when
    // the position reads too.
    zonedrawing::Frame frame() const;
    // The typed direction the wind blows from, when it reads: the drawings turn to it.
    std::optional<double> windFrom() const;
    // The map drawn under the turned drawings; none: white.
    void setMapTiles(maptiles::MapTiles* tiles);
    // Told, once a paint is over, why a zone could not be drawn where the library that cuts the zones
    // cannot be loaded.
    void setTellMissingLibrary(std::function<void(const QString& problem)> tell);

protected:
    // A hidden window builds nothing: it catches up when shown.
    void showEvent(QShowEvent* event) override;

private:
    // The drawing afresh from the roads and the typed position.
    void redraw();
    // The record beside the drawing, the accident's particulars and the buttons below; `placementLabels`
    // name the facility, the accident's time, the latitude, the longitude and the wind's direction.
    void layOut(const std::array<QLabel*, 5>& placementLabels);
    // Brings the record up to date once after each event-loop turn in which either road sent a signal.
    void followRoads();
    // The record's text changed where the record did (a new entry adds its lines), the drawing made anew.
    void catchUp();

    // The forecast's document on the printer chosen, or as a PDF or OpenDocument file.
    void PrintButtonClick();
    void PdfButtonClick();
    void OdtButtonClick();
    // The zones placed at the typed position, as a GeoJSON or KML file.
    void GeoJsonButtonClick();
    void KmlButtonClick();

    SingleRoad& m_single;
    FacilityRoad& m_facility;
    std::function<document::Document()> m_makeDocument;
    // Coalesces the roads' signals of one event-loop turn into one rebuild.
    QTimer* m_rebuild;
    // The record shown, as the roads last made it.
    record::FollowedRecord m_record;
    QPlainTextEdit* Record;
    zonedrawing::ZoneDrawing* ZoneDrawing;
    platform::Edit* FacilityEdit;
    platform::Edit* AccidentTimeEdit;
    platform::Edit* LatitudeEdit;
    platform::Edit* LongitudeEdit;
    platform::Edit* WindFromEdit;
    platform::Button* GeoJsonButton;
    platform::Button* KmlButton;
    platform::Button* PrintButton;
    platform::Button* PdfButton;
    platform::Button* OdtButton;
    platform::Button* SummaryButton;
    // The names written last, where the next save dialogs start.
    QString m_pdfName;
    QString m_odtName;
    QString m_geoJsonName;
    QString m_kmlName;
    maptiles::MapTiles* m_tiles = nullptr;
};
