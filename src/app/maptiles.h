// Map tiles under the zone drawings: an MBTiles file (SQLite, read through Qt's SQLite driver) or an XYZ
// tile server, as the settings choose; the tiles of a server are cached on disk as their expiry allows.
// The sources themselves are a library of their own (maptiles_sources.h), loaded when a map is first
// shown: they need Qt's network and SQL libraries, which would otherwise be loaded and bound at every start.
#pragma once

#include "forecast/zonedrawing.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QSettings;

namespace maptiles {

// The map under the zones as the settings keep it.
struct Settings {
    enum Kind { None, MbTiles, Xyz };
    Kind kind = None;
    QString file;        // MbTiles: the file
    QString url;         // Xyz: the template, "https://tiles.example.org/{z}/{x}/{y}.png"
    QString attribution; // Xyz: what the server's owners ask to be shown; MbTiles: from the file
};

Settings readSettings(const QSettings& settings);
void writeSettings(QSettings& settings, const Settings& map);

// The Russian reason why the settings cannot be used, or an empty text: an MBTiles file that is not a
// readable regular file; a server address that is not http or https or lacks {z}, {x} or {y}.
QString refusal(const Settings& map);

// The source of an MBTiles file (rows counted from the south, as the format has them), or none when the file
// holds no tiles table or the map sources cannot be loaded.
std::unique_ptr<zonedrawing::TileSource> openMbTiles(const QString& file);

// The source of an XYZ server, fetching in the background two tiles at a time; `arrived` is called when one
// came, for the drawings to paint again. None when the map sources cannot be loaded.
std::unique_ptr<zonedrawing::TileSource> openXyz(const QString& urlTemplate, const QString& attribution,
                                                 const QString& cacheFolder, std::function<void()> arrived);

// The source the settings choose, made anew when they change; `changed` when the map is to be drawn
// again (a new source, or a tile arrived).
class MapTiles : public QObject {
    Q_OBJECT
public:
    MapTiles(QSettings& settings, QString cacheFolder);
    ~MapTiles() override;

    const Settings& settings() const { return m_map; }
    // Keeps the settings and makes their source; a refused one leaves no map.
    void apply(const Settings& map);
    // The source, or none without a map.
    zonedrawing::TileSource* source() const;

signals:
    void changed();

private:
    void make();

    QSettings& m_settings;
    QString m_cacheFolder;
    Settings m_map;
    std::unique_ptr<zonedrawing::TileSource> m_source;
};

} // namespace maptiles
