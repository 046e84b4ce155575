// The dialogs glue of the forecast's files: the print and save dialogs, then the document or the map file.
#include "app/forecast_dialogs.h"

#include "forecast/zoneexport.h"
#include "forecast/zonemap.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/Guard.h"
#include "platform/Printing.h"
#include "roads/FacilityRoad.h"
#include "roads/SingleRoad.h"
#include "text/Files.h"

#include <QFileInfo>
#include <QMenu>

#include <memory>
#include <optional>
#include <utility>

namespace {

// `name` with `suffix` added when it has no extension ("zone" and "zone." both become "zone.kml").
QString withSuffix(const QString& name, const QString& suffix) {
    // Any extension counts, not just the expected one: "zone.v2" is kept as it is and gets no
    // ".pdf".
    if (!QFileInfo(name).suffix().isEmpty())
        return name;
    return name + (name.endsWith(u'.') ? suffix : u'.' + suffix);
}

} // namespace

namespace forecast {

// Asks at most once, however many steps of the two roads are stale, and not at all when none is.
bool goOnWithStaleResults(platform::Dialogs& dialogs, const SingleRoad& single,
                          const FacilityRoad& facility) {
    bool stale = false;
    for (int i = 0; i < SingleRoad::stepCount; ++i)
        stale = stale || single.isStale(static_cast<SingleRoad::Step>(i));
    for (int i = 0; i < FacilityRoad::stepCount; ++i)
        stale = stale || facility.isStale(static_cast<FacilityRoad::Step>(i));
    return !stale || dialogs.askYesNo(QStringLiteral("Исходные данные изменены после расчёта. Продолжить?"));
}

void printForecast(platform::Dialogs& dialogs, const std::function<document::Document()>& make) {
    platform::Printer printer(document::title);
    // Checked before the dialog, since without the printing library there is no printer to hand to
    // it.
    if (!printer.valid()) {
        dialogs.showError(
            QStringLiteral("Печать недоступна: не удаётся загрузить библиотеку печати программы."));
        return;
    }
    if (!dialogs.askPrint(printer.printer()))
        return;
    // The document is made only after the operator agrees, so a cancelled dialog costs no work and
    // the pages show the state at that moment.
    document::render(make(), printer.device());
}

void saveForecastPdf(platform::Dialogs& dialogs, const std::function<document::Document()>& make,
                     QString& lastName) {
    const std::optional<QString> name =
        dialogs.askSaveFileName(QStringLiteral("Документы PDF (*.pdf)"), lastName);
    if (!name)
        return;
    const QString path = withSuffix(*name, QStringLiteral("pdf"));
    // Remembered before the file is written, with the suffix already added: when the write throws,
    // the next dialog still starts at this name.
    lastName = path;
    document::savePdf(make(), path);
}

void saveForecastOdt(platform::Dialogs& dialogs, const std::function<document::Document()>& make,
                     QString& lastName) {
    const std::optional<QString> name =
        dialogs.askSaveFileName(QStringLiteral("Документы OpenDocument (*.odt)"), lastName);
    if (!name)
        return;
    const QString path = withSuffix(*name, QStringLiteral("odt"));
    // The caller keeps this name apart from the PDF's, so that neither dialog starts at a file of
    // the other kind.
    lastName = path;
    document::saveOdt(make(), path);
}

// The button belongs to the window and the menu to the button, so neither needs deleting by the
// caller. Each action holds its own copy of `make` and calls it when chosen, not when the button
// is built; the window is held by reference and is also the context of the connections, which
// therefore end with it.
platform::Button* addSummaryButton(platform::Form& window, std::function<document::Document()> make) {
    auto* button = new platform::Button(QStringLiteral("Сводка…"), &window);
    button->setObjectName(QStringLiteral("SummaryButton"));
    button->setToolTip(QStringLiteral("Сводка прогноза на одной странице: печать, PDF или ODT"));
    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("SummaryMenu"));
    // The names the summary was saved under last, where the next save dialogs start.
    auto names = std::make_shared<std::pair<QString, QString>>();
    // Adds one menu entry. `run` is copied into the connection because the handler is called long
    // after this function has returned.
    const auto item = [&](const char* name, const QString& text, std::function<void()> run) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        QObject::connect(action, &QAction::triggered, &window,
                         [&window, run] { platform::runGuarded(window.dialogs(), run); });
    };
    item("SummaryPrintAction", QStringLiteral("Печать…"),
         [&window, make] { printForecast(window.dialogs(), make); });
    // The copies of the handler share one pair through the pointer, so the name chosen now is
    // there at the next save; the first half is for PDF and the second for ODT.
    item("SummaryPdfAction", QStringLiteral("Сохранить в PDF…"),
         [&window, make, names] { saveForecastPdf(window.dialogs(), make, names->first); });
    item("SummaryOdtAction", QStringLiteral("Сохранить в ODT…"),
         [&window, make, names] { saveForecastOdt(window.dialogs(), make, names->second); });
    // The menu pops up without a loop of its own, so that nothing waits on it.
    QObject::connect(button, &QPushButton::clicked, menu,
                     [button, menu] { menu->popup(button->mapToGlobal(QPoint(0, button->height()))); });
    return button;
}

} // namespace forecast

namespace zoneexport {

void exportZones(platform::Dialogs& dialogs, const SingleRoad& single, const FacilityRoad& facility,
                 Format format, const QString& latitude, const QString& longitude, const QString& windFrom,
                 QString& lastName) {
    // The position is read first and the forecast mapped second, both before any file dialog, so
    // the operator is not asked for a name when there is nothing to save.
    const zonemap::PlacementReading reading = zonemap::readPlacement(latitude, longitude, windFrom);
    if (!reading.placement) {
        dialogs.showError(reading.refusal);
        return;
    }
    const Mapping mapping = forecastOnMap(single, facility, *reading.placement, QDateTime::currentDateTime());
    if (!mapping.forecast) {
        dialogs.showError(mapping.refusal);
        return;
    }
    saveZones(dialogs, format, *mapping.forecast, lastName);
}

// Takes a forecast that is already mapped and makes no check of it; a caller must have dealt with
// refusals before, as exportZones() does.
void saveZones(platform::Dialogs& dialogs, Format format, const zonemap::Forecast& forecast,
               QString& lastName) {
    const bool geoJson = format == Format::GeoJson;
    const std::optional<QString> name = dialogs.askSaveFileName(
        geoJson ? QStringLiteral("GeoJSON (*.geojson)") : QStringLiteral("KML (*.kml)"), lastName);
    if (!name)
        return;
    const QString path = withSuffix(*name, geoJson ? QStringLiteral("geojson") : QStringLiteral("kml"));
    lastName = path;
    // The text is built in full before the write starts, and the atomic write leaves no
    // half-written map under the chosen name.
    text::writeFileAtomically(path, geoJson ? zonemap::toGeoJson(forecast) : zonemap::toKml(forecast));
}

} // namespace zoneexport
