// Tests of the map under the zones: MBTiles files, a tile server with its disk cache, the settings window
// and the drawings of the record and the forecast window over the map.
#include "app/Forecast.h"
#include "app/MapSettings.h"
#include "app/maptiles.h"
#include "app/maptiles_sources.h"
#include "app/rec.h"
#include "app/zonedrawing_widget.h"
#include "support/ForecastFixture.h"
#include "support/TileFixtures.h"

#include <QComboBox>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

int pixelsOf(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

} // namespace

// Rows of an MBTiles file count from the south; a tile the file lacks is none; its attribution is drawn as
// text; a file that is no MBTiles map is not taken.
TEST(MbTiles, RowsFromTheSouthAndTheAttributionAsText) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("карта.mbtiles"));
    ASSERT_TRUE(tiles::writeMbTiles(path, 1, Qt::green, {1, 0, 0, Qt::red}));
    maptiles::MbTilesSource source(path);
    ASSERT_TRUE(source.valid());
    EXPECT_EQ(source.maxZoom(), 1);
    EXPECT_EQ(source.attribution(), QStringLiteral("© Тестовая карта"));
    EXPECT_EQ(source.tile(1, 0, 0).pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(source.tile(1, 0, 1).pixel(10, 10), qRgb(0, 255, 0));
    EXPECT_TRUE(source.tile(2, 0, 0).isNull());

    QFile text(dir.filePath(QStringLiteral("не карта.mbtiles")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("это не база SQLite");
    text.close();
    EXPECT_FALSE(maptiles::MbTilesSource(text.fileName()).valid());
}

// A server's tiles come in the background, asked for with the program's name; a fresh tile is taken from
// the disk cache without asking again, an expired one is asked for again.
TEST(XyzTiles, FetchedWithTheProgramsNameAndCachedAsTheirExpiryAllows) {
    for (const char* cacheControl : {"max-age=3600", "no-cache"}) {
        SCOPED_TRACE(cacheControl);
        QTemporaryDir cache;
        tiles::Server server(cacheControl);
        for (int round = 0; round < 2; ++round) {
            maptiles::XyzSource source(server.urlTemplate(), QStringLiteral("© Тест"), cache.path());
            QSignalSpy arrived(&source, &maptiles::XyzSource::arrived);
            EXPECT_TRUE(source.tile(3, 4, 2).isNull());
            ASSERT_TRUE(arrived.wait(10000));
            EXPECT_EQ(source.tile(3, 4, 2).pixel(0, 0), qRgb(0, 255, 0));
        }
        const qsizetype asked = QByteArray(cacheControl) == "no-cache" ? 2 : 1;
        ASSERT_EQ(server.paths().size(), asked);
        EXPECT_EQ(server.paths().first(), QStringLiteral("/3/4/2.png"));
        for (const QString& agent : server.userAgents())
            EXPECT_TRUE(agent.startsWith(QStringLiteral("zarn/1.0"))) << agent.toStdString();
    }
}

class MapSettingsTest : public ForecastFixture {
protected:
    TFormmap& settingsWindow() {
        ui::action(app->Form0(), "N16")->trigger();
        return app->Formmap();
    }
    QString mbtiles(const QColor& colour) {
        const QString path = dataDir.filePath(QStringLiteral("подложка.mbtiles"));
        EXPECT_TRUE(tiles::writeMbTiles(path, 3, colour));
        return path;
    }
    void choose(int kind, const QString& file, const QString& url, const QString& attribution = QString()) {
        TFormmap& w = app->Formmap();
        ui::find<QComboBox>(w, "SourceBox")->setCurrentIndex(kind);
        if (kind == maptiles::Settings::MbTiles)
            type(ui::edit(w, "FileEdit"), file);
        if (kind == maptiles::Settings::Xyz) {
            type(ui::edit(w, "UrlEdit"), url);
            type(ui::edit(w, "AttributionEdit"), attribution);
        }
        click(ui::button(w, "SaveButton"));
    }
};

// The settings window opens from the menu "Настройки", keeps the chosen map in the settings and refuses a
// source it cannot use, saying why, the settings left as they were.
TEST_F(MapSettingsTest, ChosenFromTheMenuKeptAndCheckedBeforeKept) {
    TFormmap& w = settingsWindow();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(ui::find<QComboBox>(w, "SourceBox")->currentIndex(), 0);
    EXPECT_FALSE(ui::edit(w, "UrlEdit")->isEnabled());

    const QString file = mbtiles(Qt::green);
    choose(maptiles::Settings::MbTiles, file, {});
    EXPECT_TRUE(dialogs.boxes().empty()) << ::testing::PrintToString(dialogs.texts());
    EXPECT_FALSE(w.isVisible());
    ASSERT_NE(app->mapTiles().source(), nullptr);
    {
        const QSettings kept(testFolders().settingsFile, QSettings::IniFormat);
        EXPECT_EQ(kept.value(QStringLiteral("map/source")).toString(), QStringLiteral("mbtiles"));
        EXPECT_EQ(kept.value(QStringLiteral("map/mbtiles")).toString(), file);
    }

    QFile text(dataDir.filePath(QStringLiteral("заметки.mbtiles")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("не карта");
    text.close();
    const struct {
        int kind;
        QString file, url, message;
    } refused[] = {
        {maptiles::Settings::MbTiles, QString(), QString(), QStringLiteral("Укажите файл MBTiles!")},
        {maptiles::Settings::MbTiles, dataDir.filePath(QStringLiteral("нет.mbtiles")), QString(),
         QStringLiteral("Файл «%1» не найден!").arg(dataDir.filePath(QStringLiteral("нет.mbtiles")))},
        {maptiles::Settings::MbTiles, text.fileName(), QString(),
         QStringLiteral("Файл «%1» не является картой MBTiles!").arg(text.fileName())},
        {maptiles::Settings::Xyz, QString(), QStringLiteral("ftp://tiles.example.org/{z}/{x}/{y}.png"),
         QStringLiteral("Адрес сервера тайлов должен начинаться с http:// или https://!")},
        {maptiles::Settings::Xyz, QString(), QStringLiteral("file:///tmp/{z}/{x}/{y}.png"),
         QStringLiteral("Адрес сервера тайлов должен начинаться с http:// или https://!")},
        {maptiles::Settings::Xyz, QString(), QStringLiteral("https://tiles.example.org/{z}/{x}.png"),
         QStringLiteral("В адресе сервера тайлов нет {y}!")},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.message.toStdString());
        dialogs.clear();
        settingsWindow();
        choose(c.kind, c.file, c.url);
        EXPECT_EQ(dialogs.errors(), QStringList{c.message});
        EXPECT_EQ(dialogs.boxes().size(), 1u);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(app->mapTiles().settings().file, file);
        click(ui::button(w, "CancelButton"));
    }

    // OpenStreetMap's own server gets its attribution when none is typed.
    dialogs.clear();
    settingsWindow();
    choose(maptiles::Settings::Xyz, {}, QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png"));
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(app->mapTiles().source()->attribution(), QStringLiteral("© участники OpenStreetMap"));
    // And the window shows what is kept when opened again.
    settingsWindow();
    EXPECT_EQ(ui::find<QComboBox>(w, "SourceBox")->currentIndex(), int(maptiles::Settings::Xyz));
    EXPECT_EQ(ui::edit(w, "UrlEdit")->text(),
              QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png"));
}

// With a map chosen and the position typed, the record window's and the forecast window's drawings lie over
// the map; without a map, or before the position reads, they are drawn on white as before.
TEST_F(MapSettingsTest, TheDrawingsLieOverTheMap) {
    chlorineThroughEveryStep();
    ui::action(app->Form0(), "N12")->trigger();
    const QString file = mbtiles(QColor(0, 200, 0));
    auto* drawing = ui::find<zonedrawing::ZoneDrawing>(app->Formrec(), "ZoneDrawing");
    const QRgb green = qRgb(0, 200, 0);
    const auto greenPixels = [&] { return pixelsOf(drawing->grab().toImage(), green); };

    type(ui::edit(app->Formrec(), "LatitudeEdit"), QStringLiteral("55.75"));
    type(ui::edit(app->Formrec(), "LongitudeEdit"), QStringLiteral("37.62"));
    type(ui::edit(app->Formrec(), "WindFromEdit"), QStringLiteral("250"));
    EXPECT_EQ(greenPixels(), 0);

    settingsWindow();
    choose(maptiles::Settings::MbTiles, file, {});
    EXPECT_GT(greenPixels(), 10000);
    // The direction refused: not turned, no map.
    type(ui::edit(app->Formrec(), "WindFromEdit"), QStringLiteral("400"));
    EXPECT_EQ(greenPixels(), 0);
    type(ui::edit(app->Formrec(), "WindFromEdit"), QStringLiteral("250"));
    EXPECT_GT(greenPixels(), 10000);

    TFormforecast& forecast = app->Formforecast();
    forecast.Show();
    type(ui::edit(forecast, "LatitudeEdit"), QStringLiteral("55.75"));
    type(ui::edit(forecast, "LongitudeEdit"), QStringLiteral("37.62"));
    type(ui::edit(forecast, "WindFromEdit"), QStringLiteral("250"));
    const auto* view = ui::find<zonedrawing::ZoneView>(forecast, "ZoneView");
    EXPECT_EQ(view->frame().tiles, app->mapTiles().source());
    ASSERT_TRUE(view->frame().accident);
    EXPECT_EQ(view->frame().accident->latitude, 55.75);

    settingsWindow();
    choose(maptiles::Settings::None, {}, {});
    EXPECT_EQ(greenPixels(), 0);
    EXPECT_EQ(view->frame().tiles, nullptr);
}
