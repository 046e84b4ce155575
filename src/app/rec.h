// Record window Formrec: the calculation record of both roads beside the zone drawn to scale, following
// the roads as they calculate.
#pragma once

#include "platform/Form.h"

class Application;
class QPlainTextEdit;
class QTimer;

namespace platform {
class Button;
class Edit;
} // namespace platform

namespace zonedrawing {
class ZoneDrawing;
struct Frame;
} // namespace zonedrawing

class TFormrec : public platform::Form {
public:
    explicit TFormrec(Application& app);

    // Builds the record and the drawing afresh from the roads.
    void refresh();

protected:
    // A hidden window builds nothing: it catches up when shown.
    void showEvent(QShowEvent* event) override;

private:
    // The drawing's placing from the typed position: turned when the direction reads.
    zonedrawing::Frame frame() const;
    // The forecast's document on the printer chosen, or as a PDF file.
    void PrintButtonClick();
    void PdfButtonClick();
    // The zones placed at the typed position, as a GeoJSON or KML file.
    void GeoJsonButtonClick();
    void KmlButtonClick();

    Application& m_app;
    // Coalesces the roads' signals of one event-loop turn into one rebuild.
    QTimer* m_rebuild;
    QPlainTextEdit* Record;
    zonedrawing::ZoneDrawing* ZoneDrawing;
    platform::Edit* LatitudeEdit;
    platform::Edit* LongitudeEdit;
    platform::Edit* WindFromEdit;
    platform::Button* GeoJsonButton;
    platform::Button* KmlButton;
    platform::Button* PrintButton;
    platform::Button* PdfButton;
    // The names written last, where the next save dialogs start.
    QString m_pdfName;
    QString m_geoJsonName;
    QString m_kmlName;
};
