// Map tiles for the tests: a small MBTiles file written with Qt's SQLite driver, and a tile server on
// 127.0.0.1 (an ephemeral port) that answers every tile with one PNG and counts what it is asked.
#pragma once

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QVariant>

#include <functional>

namespace tiles {

inline QByteArray png(const QColor& colour) {
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An MBTiles file at `path` holding every tile of zoom 0 to `maxZoom` in `colour`, and the one tile
// `(zoom, x, y)` given by `special` (rows counted from the north, stored from the south as the format has
// them) in its own colour.
struct Special {
    int zoom = -1, x = 0, y = 0;
    QColor colour;
};

inline bool writeMbTiles(const QString& path, int maxZoom, const QColor& colour, const Special& special = {},
                         const QString& attribution = QStringLiteral("© Тестовая карта")) {
    bool ok = false;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-mbtiles"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            ok =
                q.exec(QStringLiteral("CREATE TABLE metadata (name TEXT, value TEXT)")) &&
                q.exec(QStringLiteral("CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row "
                                      "INTEGER, tile_data BLOB)"));
            for (const auto& [name, value] :
                 {std::pair{QStringLiteral("name"), QStringLiteral("test")},
                  {QStringLiteral("format"), QStringLiteral("png")},
                  {QStringLiteral("maxzoom"), QString::number(maxZoom)},
                  {QStringLiteral("attribution"), QStringLiteral("<a href=\"x\">%1</a>").arg(attribution)}}) {
                q.prepare(QStringLiteral("INSERT INTO metadata VALUES (?, ?)"));
                q.addBindValue(name);
                q.addBindValue(value);
                ok = ok && q.exec();
            }
            const QByteArray plain = png(colour);
            db.transaction();
            for (int z = 0; z <= maxZoom; ++z)
                for (int x = 0; x < (1 << z); ++x)
                    for (int y = 0; y < (1 << z); ++y) {
                        q.prepare(QStringLiteral("INSERT INTO tiles VALUES (?, ?, ?, ?)"));
                        q.addBindValue(z);
                        q.addBindValue(x);
                        q.addBindValue((1 << z) - 1 - y);
                        q.addBindValue(z == special.zoom && x == special.x && y == special.y
                                           ? png(special.colour)
                                           : plain);
                        ok = ok && q.exec();
                    }
            db.commit();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test-mbtiles"));
    return ok;
}

// Answers every GET with `tile` and the given Cache-Control, keeping each request's path and User-Agent.
class Server {
public:
    explicit Server(QByteArray cacheControl) : m_cacheControl(std::move(cacheControl)) {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString urlTemplate() const {
        return QStringLiteral("http://127.0.0.1:%1/{z}/{x}/{y}.png").arg(m_server.serverPort());
    }
    const QStringList& paths() const { return m_paths; }
    const QStringList& userAgents() const { return m_agents; }

private:
    void answer(QTcpSocket* socket) {
        QByteArray& request = m_pending[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> lines = request.split('\n');
        m_paths << QString::fromLatin1(lines.first().split(' ').value(1));
        for (const QByteArray& line : lines)
            if (line.toLower().startsWith("user-agent:"))
                m_agents << QString::fromUtf8(line.mid(11).trimmed());
        m_pending.remove(socket);
        const QByteArray body = png(Qt::green);
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nCache-Control: " + m_cacheControl +
                      "\r\nLast-Modified: Mon, 01 Jan 2024 00:00:00 GMT\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
    }

    QByteArray m_cacheControl;
    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_pending;
    QStringList m_paths;
    QStringList m_agents;
};

} // namespace tiles
