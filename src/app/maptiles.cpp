// Map tiles under the zone drawings: an MBTiles file or an XYZ tile server.
#include "app/maptiles.h"

#include "app/maptiles_sources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QSettings>
#include <QUrl>

namespace maptiles {

namespace {

const QString kindKey = QStringLiteral("map/source");
const QString fileKey = QStringLiteral("map/mbtiles");
const QString urlKey = QStringLiteral("map/url");
const QString attributionKey = QStringLiteral("map/attribution");

// The library of the sources and what the program calls in it; both null when it cannot be loaded.
struct SourceLibrary {
    decltype(&zarnOpenMbTiles) openMbTiles = nullptr;
    decltype(&zarnOpenXyz) openXyz = nullptr;
};

// The library is where the install puts it beside the program (ZARN_MAPS_FROM_BIN, from the program's
// folder), or, for a program of the build tree, where the build made it: a path of the build is taken
// only by a program that lies in the build tree itself.
const SourceLibrary& sourceLibrary() {
    static const SourceLibrary library = [] {
        const QString here = QDir::cleanPath(QCoreApplication::applicationDirPath());
        const QString build = QDir::cleanPath(QStringLiteral(ZARN_BUILD_DIR));
        QStringList files{QDir(here).filePath(QStringLiteral(ZARN_MAPS_FROM_BIN))};
        if (here.startsWith(build + u'/'))
            files << QStringLiteral(ZARN_MAPS_IN_BUILD);
        QString problem;
        for (const QString& file : files) {
            QLibrary found(file);
            if (!found.load()) {
                problem = found.errorString();
                continue;
            }
            SourceLibrary loaded;
            loaded.openMbTiles =
                reinterpret_cast<decltype(&zarnOpenMbTiles)>(found.resolve("zarnOpenMbTiles"));
            loaded.openXyz = reinterpret_cast<decltype(&zarnOpenXyz)>(found.resolve("zarnOpenXyz"));
            if (loaded.openMbTiles != nullptr && loaded.openXyz != nullptr)
                return loaded;
            problem = found.errorString();
        }
        qWarning("zarn: the map sources cannot be loaded: %s", qPrintable(problem));
        return SourceLibrary();
    }();
    return library;
}

} // namespace

Settings readSettings(const QSettings& settings) {
    Settings out;
    const QString kind = settings.value(kindKey).toString();
    out.kind = kind == QStringLiteral("mbtiles") ? Settings::MbTiles
               : kind == QStringLiteral("xyz")   ? Settings::Xyz
                                                 : Settings::None;
    out.file = settings.value(fileKey).toString();
    out.url = settings.value(urlKey).toString();
    out.attribution = settings.value(attributionKey).toString();
    return out;
}

void writeSettings(QSettings& settings, const Settings& map) {
    settings.setValue(kindKey, map.kind == Settings::MbTiles ? QStringLiteral("mbtiles")
                               : map.kind == Settings::Xyz   ? QStringLiteral("xyz")
                                                             : QStringLiteral("none"));
    settings.setValue(fileKey, map.file);
    settings.setValue(urlKey, map.url);
    settings.setValue(attributionKey, map.attribution);
    settings.sync();
}

QString refusal(const Settings& map) {
    if (map.kind == Settings::MbTiles) {
        const QFileInfo info(map.file);
        if (map.file.isEmpty())
            return QStringLiteral("Укажите файл MBTiles!");
        if (!info.exists())
            return QStringLiteral("Файл «%1» не найден!").arg(map.file);
        if (!info.isFile() || !info.isReadable())
            return QStringLiteral("Файл «%1» не удаётся прочитать!").arg(map.file);
    }
    if (map.kind == Settings::Xyz) {
        QString address = map.url;
        for (const char* part : {"{z}", "{x}", "{y}"})
            address.replace(QLatin1String(part), QStringLiteral("0"));
        const QUrl url(address, QUrl::StrictMode);
        const bool web = url.scheme() == QStringLiteral("http") || url.scheme() == QStringLiteral("https");
        if (!url.isValid() || !web || url.host().isEmpty())
            return QStringLiteral("Адрес сервера тайлов должен начинаться с http:// или https://!");
        for (const char* part : {"{z}", "{x}", "{y}"})
            if (!map.url.contains(QLatin1String(part)))
                return QStringLiteral("В адресе сервера тайлов нет %1!").arg(QLatin1String(part));
    }
    return QString();
}

// --- The chosen source

std::unique_ptr<zonedrawing::TileSource> openMbTiles(const QString& file) {
    const SourceLibrary& library = sourceLibrary();
    return std::unique_ptr<zonedrawing::TileSource>(library.openMbTiles ? library.openMbTiles(file)
                                                                        : nullptr);
}

std::unique_ptr<zonedrawing::TileSource> openXyz(const QString& urlTemplate, const QString& attribution,
                                                 const QString& cacheFolder, std::function<void()> arrived) {
    const SourceLibrary& library = sourceLibrary();
    return std::unique_ptr<zonedrawing::TileSource>(
        library.openXyz ? library.openXyz(urlTemplate, attribution, cacheFolder, std::move(arrived))
                        : nullptr);
}

MapTiles::MapTiles(QSettings& settings, QString cacheFolder)
    : m_settings(settings), m_cacheFolder(std::move(cacheFolder)) {
    m_map = readSettings(settings);
    make();
}

MapTiles::~MapTiles() = default;

void MapTiles::apply(const Settings& map) {
    writeSettings(m_settings, map);
    m_map = map;
    make();
}

void MapTiles::make() {
    const Settings& map = m_map;
    m_source.reset();
    if (refusal(map).isEmpty()) {
        if (map.kind == Settings::MbTiles)
            m_source = openMbTiles(map.file);
        else if (map.kind == Settings::Xyz)
            m_source = openXyz(map.url, map.attribution, m_cacheFolder, [this] { emit changed(); });
    }
    emit changed();
}

zonedrawing::TileSource* MapTiles::source() const {
    return m_source.get();
}

} // namespace maptiles
