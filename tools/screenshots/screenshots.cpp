// Renders every window of the program to PNG, for looking at the layouts without a display.
#include "app/Application.h"
#include "app/Forecast.h"
#include "app/MapSettings.h"
#include "app/maptiles.h"
#include "app/ProgramFolders.h"
#include "app/rec.h"
#include "facility/NewGlub.h"
#include "facility/NewGlub1.h"
#include "facility/vozm.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "roads/FacilityRoad.h"
#include "roads/SingleRoad.h"
#include "single/Kol_har.h"
#include "single/Vrpod.h"
#include "single/Zarn.h"
#include "text/NumberText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVariant>

#include <cmath>
#include <cstdio>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The screenshots run unattended: a message the windows would show is written to standard error and the
// run fails, and no dialog waits for an answer.
class LoggingDialogs : public platform::Dialogs {
public:
    void showError(const QString& text) override { log(text); }
    void showEscapedError(const QString& text) override { log(text); }
    // An empty optional stands for no file chosen, so nothing is written or opened through a
    // dialog.
    std::optional<QString> askSaveFileName(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> askOpenFileName(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> askSaveDocumentName(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    bool askPrint(QPrinter&) override { return false; }
    // Discarding lets the caller go on without saving, but the question itself still marks the run
    // as failed.
    platform::SaveChoice askSaveChanges(const QString& text) override {
        log(text);
        return platform::SaveChoice::Discard;
    }
    bool askYesNo(const QString& text) override {
        log(text);
        return true;
    }
    // Set by the first message and not reset; main reads it at the very end, so the pictures are
    // still written after a message but the exit code tells of it.
    bool failed = false;

private:
    void log(const QString& text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        failed = true;
    }
};

// A made-up town for the map under the zones, drawn into web Mercator tiles of zoom 10 to 13 around
// 55.75° N, 37.62° E: a river, a ring road, radial streets and parks. No real map is shipped or fetched.
constexpr double pi = 3.14159265358979323846;

// Gives the position of a point in pixels from the top left corner of tile (x, y). The world is n
// = 2^zoom tiles wide, and y grows southward. At zoom 10, longitude 37.62 is 619.008 tiles from
// the western edge, so in column 619 it falls at pixel 2. Points outside the tile give values
// below 0 or above 256, which lets shapes run over tile borders. With x and y both 0 the result is
// counted from the corner of the world.
QPointF tilePixel(double latitude, double longitude, int zoom, int x, int y) {
    const double n = std::ldexp(1.0, zoom);
    const double phi = latitude * pi / 180;
    return {((longitude + 180) / 360 * n - x) * 256,
            ((1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / pi) / 2 * n - y) * 256};
}

// Draws the whole town for every tile and lets the image clip it. As the shapes depend on
// coordinates alone, neighbouring tiles join without seams. Later shapes cover earlier ones:
// parks, river, ring, then streets.
QImage demoTile(int zoom, int x, int y) {
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(QColor(242, 239, 233));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const auto at = [&](double lat, double lon) { return tilePixel(lat, lon, zoom, x, y); };
    // Metres to pixels at this zoom and latitude.
    const double perMetre = 256 * std::ldexp(1.0, zoom) / (40075016.7 * std::cos(55.75 * pi / 180));
    const auto line = [&](const std::vector<std::pair<double, double>>& points, const QColor& colour,
                          double metres) {
        QPainterPath path;
        for (std::size_t i = 0; i < points.size(); ++i)
            i == 0 ? path.moveTo(at(points[i].first, points[i].second))
                   : path.lineTo(at(points[i].first, points[i].second));
        // The floor of one pixel keeps narrow roads visible when zoomed out: 40 m would be 0.46
        // pixels at zoom 10, while at zoom 13 it is 3.7.
        p.strokePath(path, QPen(colour, std::max(1.0, metres * perMetre), Qt::SolidLine, Qt::RoundCap));
    };
    const std::pair<double, double> centre{55.752, 37.617};
    for (const auto& [lat, lon, rLat, rLon] :
         {std::tuple{55.78, 37.55, 0.012, 0.025}, {55.715, 37.56, 0.01, 0.03}, {55.77, 37.70, 0.008, 0.02}}) {
        QPainterPath park;
        // Step 48 returns to the starting angle and so closes the outline. The sine of 3t pushes
        // the longitude radius in and out by up to a fifth, so the park is no plain ellipse.
        for (int i = 0; i <= 48; ++i) {
            const double t = 2 * pi * i / 48;
            const QPointF q =
                at(lat + rLat * std::sin(t), lon + rLon * std::cos(t) * (1 + 0.2 * std::sin(3 * t)));
            i == 0 ? park.moveTo(q) : park.lineTo(q);
        }
        p.fillPath(park, QColor(200, 240, 190));
    }
    std::vector<std::pair<double, double>> river;
    // The river reaches beyond the tiles on both sides: the two columns at zoom 10 span about
    // 37.27 to 37.97 degrees.
    for (double lon = 37.25; lon <= 38.0; lon += 0.002)
        river.push_back(
            {55.745 + 0.022 * std::sin((lon - 37.4) * 14) + 0.008 * std::sin((lon - 37.4) * 41), lon});
    line(river, QColor(170, 211, 223), 180);
    std::vector<std::pair<double, double>> ring;
    for (int i = 0; i <= 120; ++i) {
        const double t = 2 * pi * i / 120;
        // A degree of longitude is only about 0.56 of a degree of latitude here, so 0.095 against
        // 0.055 gives a ring that is nearly round on the map, some 6 km in radius.
        ring.push_back({centre.first + 0.055 * std::sin(t), centre.second + 0.095 * std::cos(t)});
    }
    // The wide dark stroke must come first: the lighter one on top leaves 10 m of it showing as an
    // edge on either side. The streets below are built the same way with 6 m edges.
    line(ring, QColor(190, 170, 120), 60);
    line(ring, QColor(252, 214, 164), 40);
    for (int k = 0; k < 10; ++k) {
        // The angle runs clockwise from north, as its cosine goes to the latitude. The streets
        // stand 36 degrees apart, and the 0.3 turns the first one to 10.8 degrees.
        const double b = 2 * pi * (k + 0.3) / 10;
        const std::vector<std::pair<double, double>> road{
            centre, {centre.first + 0.2 * std::cos(b), centre.second + 0.34 * std::sin(b)}};
        line(road, QColor(200, 200, 200), 40);
        line(road, Qt::white, 28);
    }
    return image;
}

// The made-up town as an MBTiles file.
bool writeDemoMap(const QString& path) {
    // Stays false if the database cannot be opened, and turns false at the first statement that
    // fails.
    bool ok = false;
    {
        // The connection and the query live in this inner block so that both are gone before
        // removeDatabase, which needs the connection to be out of use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("demo-map"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("CREATE TABLE metadata (name TEXT, value TEXT)")) &&
                 q.exec(QStringLiteral("CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, "
                                       "tile_row INTEGER, tile_data BLOB)")) &&
                 q.exec(QStringLiteral("INSERT INTO metadata VALUES ('maxzoom', '13'), "
                                       "('attribution', 'Демонстрационная подложка')"));
            // One transaction spares SQLite a separate commit for every tile.
            db.transaction();
            // The upper zoom has to agree with the maxzoom written into the metadata above.
            for (int zoom = 10; zoom <= 13; ++zoom) {
                // Dividing pixels counted from the corner of the world by 256 gives fractional
                // tile numbers. The first corner is the north-west one and the second the
                // south-east one, so both loops count upward. At zoom 10 the columns run from 618
                // to 619 and the rows from 319 to 321, six tiles in all.
                const QPointF from = tilePixel(55.95, 37.30, zoom, 0, 0) / 256;
                const QPointF to = tilePixel(55.55, 37.95, zoom, 0, 0) / 256;
                for (int x = int(from.x()); x <= int(to.x()); ++x)
                    for (int y = int(from.y()); y <= int(to.y()); ++y) {
                        QByteArray png;
                        QBuffer buffer(&png);
                        buffer.open(QIODevice::WriteOnly);
                        demoTile(zoom, x, y).save(&buffer, "PNG");
                        q.prepare(QStringLiteral("INSERT INTO tiles VALUES (?, ?, ?, ?)"));
                        q.addBindValue(zoom);
                        q.addBindValue(x);
                        // MBTiles counts rows from the south, while tilePixel counts them from the
                        // north: row 319 at zoom 10 is stored as 704.
                        q.addBindValue((1 << zoom) - 1 - y);
                        q.addBindValue(png);
                        // After a failure the short circuit skips the remaining inserts and keeps
                        // the result false.
                        ok = ok && q.exec();
                    }
            }
            db.commit();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("demo-map"));
    return ok;
}

} // namespace

// Photographs the windows first as they open, then filled with worked examples. The examples share
// one running application, so each picture shows what the steps before it have left in the
// windows. Returns 1 as soon as a picture cannot be saved, and also at the end if any window
// showed a message.
int main(int argc, char* argv[]) {
    // Qt reads this variable when the application object is made, so it must be set before that. A
    // platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    setUpProgram();
    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(outDir);

    // Declared before the application, and so destroyed after it.
    LoggingDialogs dialogs;
    // The pictures the build drew, whatever folder this tool runs from; settings of its own, so that the
    // map chosen below stays out of the user's.
    ProgramFolders folders = ProgramFolders::standard();
    folders.sectorFolder = QStringLiteral(ZARN_SECTOR_DIR);
    // Removed with its contents at the end of main; being declared before the application, it
    // outlasts it. The demo map goes here too.
    const QTemporaryDir own;
    folders.settingsFile = own.filePath(QStringLiteral("zarn.conf"));
    folders.tileCacheFolder.clear();
    Application app(dialogs, folders);
    app.run(false);
    // Every window, made now: the program makes them on first use.
    const std::vector<platform::Form*> windows = app.windows();
    int saved = 0;
    for (platform::Form* form : windows) {
        form->Show();
        // Lets pending layout and paint events run, so that the picture shows the finished window.
        QApplication::processEvents();
        const QString path = QDir(outDir).filePath(form->objectName() + QStringLiteral(".png"));
        if (!form->grab().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        QTextStream(stdout) << path << " " << form->width() << "x" << form->height() << "\n";
        ++saved;
    }
    if (saved != static_cast<int>(windows.size()))
        return 1;
    // The map settings window, which is no window of the forecast.
    app.Formmap().Show();
    QApplication::processEvents();
    if (!app.Formmap().grab().save(QDir(outDir).filePath(QStringLiteral("Formmap.png"))))
        return 1;
    app.Formmap().close();

    // The record window with the chlorine example on the single road, then with a facility of two
    // substances as well.
    const auto grab = [&](const char* name) {
        // Shows the record window anew for each picture, after the steps in other windows have
        // changed what it reports.
        app.Formrec().Show();
        QApplication::processEvents();
        const QString path = QDir(outDir).filePath(QString::fromLatin1(name));
        QTextStream(stdout) << path << "\n";
        return app.Formrec().grab().save(path);
    };
    // Both roads are walked through their windows, as an operator types and clicks.
    const auto number = [](const char* text) {
        // The values are written with a point in this code and typed with whatever separator the
        // program uses.
        return QString::fromLatin1(text).replace(u'.', text::decimalSeparator());
    };
    const auto type = [&](QWidget& window, const char* name, const char* text) {
        // The name must be the object name of a line edit inside the window, since that is how
        // findChild looks it up.
        window.findChild<QLineEdit*>(QString::fromLatin1(name))->setText(number(text));
    };
    const auto choose = [](QWidget& window, const char* name, int position) {
        window.findChild<platform::ListBox*>(QString::fromLatin1(name))->choose(position);
    };
    const auto click = [](QWidget& window, const char* name) {
        // A click on a disabled button does nothing, so the order of the steps below matters: a
        // button has to be enabled by the earlier ones.
        window.findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
    };
    QWidget& conditions = app.Form2();
    choose(conditions, "ListBox1", 30);
    for (const auto& [name, text] :
         {std::pair{"Edit1", "10"}, {"Edit2", "1"}, {"Edit4", "20"}, {"Edit6", "0.05"}, {"Edit7", "1"}})
        type(conditions, name, text);
    for (const char* list : {"ComboBox1", "ComboBox2"})
        conditions.findChild<platform::ComboBox*>(QString::fromLatin1(list))->choose(1);
    // The conditions are confirmed only after the list, the fields and both boxes are filled.
    click(conditions, "Button1");
    QWidget& hub = app.Form1();
    // The hub tests show why Button4 leads: it waits for Edit1 and Edit2, while Button6 and
    // Button5 wait for Edit3.
    for (const char* step : {"Button4", "Button6", "Button5"})
        click(hub, step);
    click(hub, "Button7");
    // Forma is filled and confirmed between two hub steps, Button7 before it and Button3 after it.
    type(app.Forma(), "Edit2", "4");
    click(app.Forma(), "Button1");
    click(hub, "Button3");
    // Taken before anything is entered for the facility, so this picture holds the single road
    // alone.
    if (!grab("Formrec-single.png"))
        return 1;

    QWidget& weather = app.Formi();
    type(weather, "Edit1", "20");
    type(weather, "Edit2", "1");
    type(weather, "Edit3", "1");
    choose(weather, "ListBox1", 0);
    QWidget& entry = app.Formi1();
    // One entry window serves both substances: every round picks a list position, overwrites both
    // fields and confirms with Button1. The first round repeats position 30 and the amount 10 of
    // the single road.
    for (const auto& [position, amount] : {std::pair{30, "10"}, {2, "50"}}) {
        choose(entry, "ListBox1", position);
        type(entry, "Edit1", amount);
        type(entry, "Edit2", "0.05");
        click(entry, "Button1");
    }
    click(app.Form01(), "Button5");
    click(app.Form01(), "Button2");
    if (!grab("Formrec-both.png"))
        return 1;

    // The forecast window with the chlorine example typed in, the wind from the north-west, then a facility
    // of three substances in the same weather.
    TFormforecast& forecast = app.Formforecast();
    forecast.Show();
    const auto comboBox = [&](const char* name) {
        return forecast.findChild<platform::ComboBox*>(QString::fromLatin1(name));
    };
    comboBox("SubstanceBox")->type(QStringLiteral("Хлор"));
    // The wind direction is where it blows from, clockwise from north, so 315 is north-west.
    for (const auto& [name, text] : {std::pair{"AmountEdit", "10"},
                                     {"LayerEdit", "0.05"},
                                     {"WindEdit", "1"},
                                     {"TemperatureEdit", "20"},
                                     {"HoursEdit", "1"},
                                     {"DistanceEdit", "4"},
                                     {"PeopleEdit", "1000"},
                                     {"ProvisionEdit", "60"},
                                     {"LatitudeEdit", "55.75"},
                                     {"LongitudeEdit", "37.62"},
                                     {"WindFromEdit", "315"}})
        type(forecast, name, text);
    comboBox("TimeOfDayBox")->choose(1);
    comboBox("CloudBox")->choose(1);
    comboBox("PlaceBox")->choose(1);
    // Unlike grab above, this does not show the window; the caller must have done so.
    const auto grabForecast = [&](const char* name) {
        QApplication::processEvents();
        const QString path = QDir(outDir).filePath(QString::fromLatin1(name));
        QTextStream(stdout) << path << " " << forecast.width() << "x" << forecast.height() << "\n";
        return forecast.grab().save(path);
    };
    if (!grabForecast("Formforecast-single.png"))
        return 1;
    // The same over a map, in the forecast and the record window.
    const QString demoMap = own.filePath(QStringLiteral("demo.mbtiles"));
    if (!writeDemoMap(demoMap))
        return 1;
    maptiles::Settings map;
    map.kind = maptiles::Settings::MbTiles;
    map.file = demoMap;
    // The map is set once for the application, and both the forecast and the record window are
    // then pictured over it.
    app.mapTiles().apply(map);
    if (!grabForecast("Formforecast-map.png"))
        return 1;
    // The record window has place and wind fields of its own; they get the same values as the
    // forecast, so that both maps show the same spot.
    type(app.Formrec(), "LatitudeEdit", "55.75");
    type(app.Formrec(), "LongitudeEdit", "37.62");
    type(app.Formrec(), "WindFromEdit", "315");
    if (!grab("Formrec-map.png"))
        return 1;
    forecast.Show();
    // Switched only now, after both pictures of the single substance are taken.
    comboBox("ModeBox")->choose(1);
    auto* table = forecast.findChild<QTableWidget*>(QStringLiteral("SubstancesTable"));
    for (const auto& [name, amount, layer] :
         {std::tuple{"Хлор", "10", "0.05"}, {"Аммиак под давл.", "50", ""}, {"Сероводород", "3", "0.1"}}) {
        click(forecast, "AddSubstanceButton");
        // The click appends a row at the end of the table, so the last index is the one to fill.
        const int row = table->rowCount() - 1;
        table->item(row, 0)->setText(QString::fromUtf8(name));
        table->item(row, 1)->setText(number(amount));
        table->item(row, 2)->setText(number(layer));
    }
    // Success needs both the last picture saved and no message during the whole run.
    return grabForecast("Formforecast-facility.png") && !dialogs.failed ? 0 : 1;
}
