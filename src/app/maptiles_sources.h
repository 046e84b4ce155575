// The map sources of maptiles.h, in a library of their own that the program loads when it first shows a
// map: an MBTiles file and an XYZ tile server.
#pragma once

#include "forecast/zonedrawing.h"

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

#include <deque>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace maptiles {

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

} // namespace maptiles

// What the program finds in the library: an MBTiles file's source, null when the file holds no tiles table;
// an XYZ server's source, which calls `arrived` when a tile came.
extern "C" {
Q_DECL_EXPORT zonedrawing::TileSource* zarnOpenMbTiles(const QString& file);
Q_DECL_EXPORT zonedrawing::TileSource* zarnOpenXyz(const QString& urlTemplate, const QString& attribution,
                                                   const QString& cacheFolder, std::function<void()> arrived);
}
