// The dialogs glue of the forecast's files: the print and save dialogs, then the document or the map file.
#pragma once

#include "forecast/document.h"
#include "forecast/zonemap.h"

#include <QString>

#include <functional>

class FacilityRoad;
class SingleRoad;

namespace platform {
class Button;
class Dialogs;
class Form;
} // namespace platform

namespace forecast {

// Before a print, a PDF or a map file: when a result of either road is stale, asks "Исходные данные
// изменены после расчёта. Продолжить?". False when the operator answers no: nothing is to be made then.
bool goOnWithStaleResults(platform::Dialogs& dialogs, const SingleRoad& single, const FacilityRoad& facility);

// The print dialog, then the document `make` gives on the chosen printer; nothing when the operator
// cancels.
void printForecast(platform::Dialogs& dialogs, const std::function<document::Document()>& make);

// The save dialog of "Документы PDF (*.pdf)" starting at `lastName`, then the document as a PDF under the
// chosen name, ".pdf" added to a name without an extension; `lastName` becomes that name. Nothing when the
// operator cancels. Throws text::FileError when the file cannot be written.
void saveForecastPdf(platform::Dialogs& dialogs, const std::function<document::Document()>& make,
                     QString& lastName);

// The same as an OpenDocument text: "Документы OpenDocument (*.odt)", ".odt" added.
void saveForecastOdt(platform::Dialogs& dialogs, const std::function<document::Document()>& make,
                     QString& lastName);

// "Сводка…" of `window`: its button SummaryButton (returned, for the window to lay out) opens a menu that
// prints the summary `make` gives (SummaryPrintAction) or saves it as PDF (SummaryPdfAction) or as
// OpenDocument text (SummaryOdtAction), each through the window's handler guard.
platform::Button* addSummaryButton(platform::Form& window, std::function<document::Document()> make);

} // namespace forecast

namespace zoneexport {

enum class Format { GeoJson, Kml };

// Reads the typed position, maps the forecast, asks for the file name (starting at `lastName`, the suffix
// added when the name has none) and writes the file whole. A refusal is shown in the program's error box
// and nothing is asked or written; `lastName` becomes the name written. Throws text::FileError when the
// file cannot be written.
// Asks for the file name (starting at `lastName`, the suffix added when the name has none) and writes the
// zones of `forecast` whole; `lastName` becomes the name written. Nothing when the operator cancels.
void saveZones(platform::Dialogs& dialogs, Format format, const zonemap::Forecast& forecast,
               QString& lastName);

void exportZones(platform::Dialogs& dialogs, const SingleRoad& single, const FacilityRoad& facility,
                 Format format, const QString& latitude, const QString& longitude, const QString& windFrom,
                 QString& lastName);

} // namespace zoneexport
