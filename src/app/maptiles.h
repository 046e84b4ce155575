// Map tiles under the zone drawings: an MBTiles file (SQLite, read through Qt's SQLite driver) or an XYZ
// tile server, as the settings choose; the tiles of a server are cached on disk as their expiry allows.
#pragma once

#include "forecast/zonedrawing.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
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

// What the program sends as its User-Agent, as tile servers ask: the program and its version.
QString userAgent();

// Tiles of an MBTiles file (rows counted from the south, as the format has them).
class MbTilesSource : public zonedrawing::TileSource {
public:
    // Opens the file read-only; valid() tells whether it holds a tiles table.
    explicit MbTilesSource(const QString& file);
    ~MbTilesSource() override;
    MbTilesSource(const MbTilesSource&) = delete;
    MbTilesSource& operator=(const MbTilesSource&) = delete;

    bool valid() const { return m_valid; }
    QImage tile(int zoom, int x, int y) override;
    int maxZoom() const override { return m_maxZoom; }
    QString attribution() const override { return m_attribution; }

private:
    QString m_connection;
    bool m_valid = false;
    int m_maxZoom = 18;
    QString m_attribution;
    QCache<QString, QImage> m_images;
};

// Tiles of an XYZ server, fetched in the background two at a time; `arrived` is called when one came,
// for the drawings to paint again. A tile not at hand yet is a null image.
class XyzSource : public QObject, public zonedrawing::TileSource {
    Q_OBJECT
public:
    XyzSource(const QString& urlTemplate, const QString& attribution, const QString& cacheFolder);
    ~XyzSource() override;

    QImage tile(int zoom, int x, int y) override;
    int maxZoom() const override { return 19; }
    QString attribution() const override { return m_attribution; }

signals:
    void arrived();

private:
    void fetchNext();
    void finished(QNetworkReply* reply, const QString& key);

    QString m_template;
    QString m_attribution;
    QNetworkAccessManager* m_network;
    QCache<QString, QImage> m_images;
    std::deque<QString> m_waiting; // "z/x/y", newest first
    QSet<QString> m_asked;         // waiting or on the way
    QSet<QString> m_failed;        // not asked again until the source is made anew
    int m_running = 0;
};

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
