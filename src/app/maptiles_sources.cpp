// The map sources: an MBTiles file read through Qt's SQLite driver, an XYZ tile server over the network.
// A library of their own, which the program loads when it first shows a map (maptiles.cpp).
#include "app/maptiles_sources.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

#include <utility>

namespace maptiles {

namespace {

// Decoded tiles kept in memory, and requests waiting for a connection at most.
constexpr int keptTiles = 256;
constexpr std::size_t mostWaiting = 128;
// As the OpenStreetMap tile policy asks of a program: two connections at most.
constexpr int connections = 2;
constexpr qint64 diskCacheBytes = 200LL * 1024 * 1024;

// The key is also the request: fetchNext() splits it at the slashes to get zoom, column and row
// back, so their order and the separator must stay as they are. Zoom 3, x 4, y 2 gives "3/4/2".
QString key(int zoom, int x, int y) {
    return QStringLiteral("%1/%2/%3").arg(zoom).arg(x).arg(y);
}

// An attribution of a file may be HTML: its text alone is drawn.
QString plainText(QString text) {
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    text.remove(tag);
    text.replace(QStringLiteral("&copy;"), QStringLiteral("©"));
    // The ampersand is decoded last, so that "&amp;copy;" ends as the written text "&copy;" and
    // not as the sign.
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text.simplified();
}

} // namespace

QString userAgent() {
    return QStringLiteral("zarn/%1 (forecast of chemical accident zones)").arg(QStringLiteral(ZARN_VERSION));
}

// --- MBTiles

MbTilesSource::MbTilesSource(const QString& file) : m_images(keptTiles) {
    // Qt keeps connections by name, and adding one under a name in use replaces it. The count
    // gives sources that live at the same time different names.
    static int made = 0;
    m_connection = QStringLiteral("zarn-mbtiles-%1").arg(++made);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(file);
    // Without this option SQLite would create an empty database where the file is missing.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open())
        return;
    // A file without a metadata table is still usable: the zoom limit stays 18 and the attribution
    // empty.
    QSqlQuery metadata(db);
    if (metadata.exec(QStringLiteral("SELECT name, value FROM metadata")))
        while (metadata.next()) {
            const QString name = metadata.value(0).toString();
            if (name == QStringLiteral("maxzoom")) {
                // A maxzoom that is no number or lies outside 0 to 24 is passed over. The upper
                // bound also keeps the shift 1 << zoom in tile() within an int for zooms up to
                // maxZoom().
                bool number = false;
                const int zoom = metadata.value(1).toString().toInt(&number);
                if (number && zoom >= 0 && zoom <= 24)
                    m_maxZoom = zoom;
            }
            if (name == QStringLiteral("attribution"))
                m_attribution = plainText(metadata.value(1).toString());
        }
    // The success of the query decides, not a row, so an empty tiles table counts as valid.
    QSqlQuery tiles(db);
    m_valid = tiles.exec(QStringLiteral("SELECT 1 FROM tiles LIMIT 1"));
}

MbTilesSource::~MbTilesSource() {
    // The handle returned here is a temporary, gone before removeDatabase(), which wants no handle
    // of the connection left in use. The false keeps a connection that failed to open from being
    // tried again.
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

QImage MbTilesSource::tile(int zoom, int x, int y) {
    if (!m_valid)
        return {};
    const QString k = key(zoom, x, y);
    if (const QImage* kept = m_images.object(k))
        return *kept;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(QStringLiteral(
        "SELECT tile_data FROM tiles WHERE zoom_level = ? AND tile_column = ? AND tile_row = ?"));
    query.addBindValue(zoom);
    query.addBindValue(x);
    // The row is turned over, as callers count from the north: at zoom 3 there are 8 rows, so y 2
    // is asked as 8 - 1 - 2 = 5.
    query.addBindValue((1 << zoom) - 1 - y);
    QImage image;
    if (query.exec() && query.next())
        image = QImage::fromData(query.value(0).toByteArray());
    // A tile the file does not hold is remembered as none.
    m_images.insert(k, new QImage(image));
    return image;
}

// --- XYZ

XyzSource::XyzSource(const QString& urlTemplate, const QString& attribution, const QString& cacheFolder)
    : m_template(urlTemplate), m_attribution(attribution), m_network(new QNetworkAccessManager(this)),
      m_images(keptTiles) {
    if (!cacheFolder.isEmpty()) {
        auto* cache = new QNetworkDiskCache(m_network);
        cache->setCacheDirectory(cacheFolder);
        cache->setMaximumCacheSize(diskCacheBytes);
        m_network->setCache(cache);
    }
}

XyzSource::~XyzSource() = default;

QImage XyzSource::tile(int zoom, int x, int y) {
    const QString k = key(zoom, x, y);
    if (const QImage* kept = m_images.object(k))
        return *kept;
    // Being called again at every repaint is expected: a tile already queued, on the way or failed
    // starts no second request.
    if (!m_asked.contains(k) && !m_failed.contains(k)) {
        m_asked.insert(k);
        m_waiting.push_front(k);
        // The oldest requests fall out at the back. They must leave m_asked too, or a later tile()
        // would take them for still on the way and not queue them again.
        while (m_waiting.size() > mostWaiting) {
            m_asked.remove(m_waiting.back());
            m_waiting.pop_back();
        }
        fetchNext();
    }
    return {};
}

// Starts requests until two run or none wait. It is called when a tile is queued and when a reply
// ends, which keeps the queue moving without a timer. A key taken from the queue stays in m_asked
// until finished().
void XyzSource::fetchNext() {
    while (m_running < connections && !m_waiting.empty()) {
        const QString k = m_waiting.front();
        m_waiting.pop_front();
        const QStringList parts = k.split(u'/');
        QString address = m_template;
        address.replace(QStringLiteral("{z}"), parts[0]);
        address.replace(QStringLiteral("{x}"), parts[1]);
        address.replace(QStringLiteral("{y}"), parts[2]);
        QNetworkRequest request{QUrl(address)};
        request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
        // The cache is used while a tile is fresh and asked again (conditionally) once it expired.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, true);
        // A transfer that stalls for 20 seconds is aborted and ends in finished() as an error,
        // which frees its connection for the next tile.
        request.setTransferTimeout(20000);
        QNetworkReply* reply = m_network->get(request);
        ++m_running;
        connect(reply, &QNetworkReply::finished, this, [this, reply, k] { finished(reply, k); });
    }
}

void XyzSource::finished(QNetworkReply* reply, const QString& k) {
    --m_running;
    // From here m_images or m_failed answers for the tile. If the memory cache later drops the
    // image, tile() can ask for it again.
    m_asked.remove(k);
    const QImage image =
        reply->error() == QNetworkReply::NoError ? QImage::fromData(reply->readAll()) : QImage();
    // The reply is still sending its signal, so it is deleted later, from the event loop.
    reply->deleteLater();
    if (image.isNull()) {
        // A network error and data that is no image are treated alike, and no arrived() is sent,
        // as there is nothing new to paint.
        m_failed.insert(k);
    } else {
        m_images.insert(k, new QImage(image));
        emit arrived();
    }
    fetchNext();
}

} // namespace maptiles

// The caller takes ownership of the raw pointer. A source that is not valid is destroyed here,
// which also removes its connection.
zonedrawing::TileSource* zarnOpenMbTiles(const QString& file) {
    auto source = std::make_unique<maptiles::MbTilesSource>(file);
    return source->valid() ? source.release() : nullptr;
}

zonedrawing::TileSource* zarnOpenXyz(const QString& urlTemplate, const QString& attribution,
                                     const QString& cacheFolder, std::function<void()> arrived) {
    auto* source = new maptiles::XyzSource(urlTemplate, attribution, cacheFolder);
    // With the source itself as context, the callback is dropped together with it.
    QObject::connect(source, &maptiles::XyzSource::arrived, source, std::move(arrived));
    return source;
}
