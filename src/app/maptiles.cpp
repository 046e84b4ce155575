// Map tiles under the zone drawings: an MBTiles file or an XYZ tile server.
#include "app/maptiles.h"

#include "app/maptiles_sources.h"

#include "platform/ProgramLibrary.h"

#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace maptiles {

namespace {

// Keeps the chosen map source in the program's settings, checks it and opens it. The code that
// reads tiles is looked up by name in the zarn_maps library at run time, so the program can run
// without it and then simply has no source. MapTiles owns the open source and hands out a plain
// pointer; its changed signal tells users to fetch that pointer again.
const QString kindKey = QStringLiteral("map/source");
const QString fileKey = QStringLiteral("map/mbtiles");
const QString urlKey = QStringLiteral("map/url");
const QString attributionKey = QStringLiteral("map/attribution");

template <class Function> Function* sourcesFunction(const char* name) {
    // The cast trusts the caller to name the function that the template type describes. The result
    // can be null, and both callers test for that.
    return reinterpret_cast<Function*>(platform::programFunction("zarn_maps", name));
}

} // namespace

Settings readSettings(const QSettings& settings) {
    Settings out;
    const QString kind = settings.value(kindKey).toString();
    // Any other text, a missing key included, means no map.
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
    // File, address and attribution are stored whatever the kind, so switching from one kind to
    // another does not lose what was entered for the first.
    settings.setValue(fileKey, map.file);
    settings.setValue(urlKey, map.url);
    settings.setValue(attributionKey, map.attribution);
    settings.sync();
}

// An empty result means the settings can be used; choosing no map passes too.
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
        // Braces are not valid in a strictly parsed address, so the placeholders become digits for
        // the check: "/{z}/{x}/{y}.png" is tested as "/0/0/0.png".
        for (const char* part : {"{z}", "{x}", "{y}"})
            address.replace(QLatin1String(part), QStringLiteral("0"));
        const QUrl url(address, QUrl::StrictMode);
        const bool web = url.scheme() == QStringLiteral("http") || url.scheme() == QStringLiteral("https");
        if (!url.isValid() || !web || url.host().isEmpty())
            return QStringLiteral("Адрес сервера тайлов должен начинаться с http:// или https://!");
        // Looks in the original address, because the copy above has had its placeholders replaced.
        for (const char* part : {"{z}", "{x}", "{y}"})
            if (!map.url.contains(QLatin1String(part)))
                return QStringLiteral("В адресе сервера тайлов нет %1!").arg(QLatin1String(part));
    }
    return QString();
}

// --- The chosen source

std::unique_ptr<zonedrawing::TileSource> openMbTiles(const QString& file) {
    auto* open = sourcesFunction<decltype(zarnOpenMbTiles)>("zarnOpenMbTiles");
    // Without the library function the result is a null source, the same as for no map. The
    // pointer the function returns is owned by the caller from here on.
    return std::unique_ptr<zonedrawing::TileSource>(open ? open(file) : nullptr);
}

std::unique_ptr<zonedrawing::TileSource> openXyz(const QString& urlTemplate, const QString& attribution,
                                                 const QString& cacheFolder, std::function<void()> arrived) {
    auto* open = sourcesFunction<decltype(zarnOpenXyz)>("zarnOpenXyz");
    return std::unique_ptr<zonedrawing::TileSource>(
        open ? open(urlTemplate, attribution, cacheFolder, std::move(arrived)) : nullptr);
}

MapTiles::MapTiles(QSettings& settings, QString cacheFolder)
    : m_settings(settings), m_cacheFolder(std::move(cacheFolder)) {
    m_map = readSettings(settings);
    make();
}

MapTiles::~MapTiles() = default;

void MapTiles::apply(const Settings& map) {
    // The settings are saved before they are checked; refused ones stay stored, and make() then
    // opens nothing.
    writeSettings(m_settings, map);
    m_map = map;
    make();
}

void MapTiles::make() {
    const Settings& map = m_map;
    // The old source is destroyed before the new one is opened, so pointers obtained from source()
    // are void from here until changed is signalled below.
    m_source.reset();
    // An XYZ source also signals changed later, when tiles arrive, so listeners must expect the
    // signal many times for one source.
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
