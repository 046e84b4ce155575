// Places at risk read from a CSV or GeoJSON file.
#include "batch/places_import.h"

#include "batch/csv.h"
#include "text/Files.h"

#include <QBuffer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringDecoder>

#include <optional>

namespace places {

namespace {

// The one column a header must have to be recognised at all: finding it is what settles the
// separator.
const QString nameColumn = QStringLiteral("name");
// A text rather than a number, because it takes the place of a cell and is read by readPlace like
// one.
const QString defaultProvision = QStringLiteral("0");

// The reasons of a place that does not read, or nothing.
QString placeFaults(const PlaceTexts& texts) {
    QStringList reasons;
    for (const FieldFault& f : readPlace(texts).faults)
        reasons << f.reason;
    // Joining an empty list gives an empty string, which both importers take to mean that the
    // place is sound.
    return reasons.join(QStringLiteral("; "));
}

// Chooses the encoding of a CSV file. Plain ASCII passes, and reads the same in either encoding.
bool validUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    // decode() returns a lazy object; the conversion to QString is what runs the decoder. Without
    // this otherwise unused variable hasError() would have nothing to report.
    const QString decoded = decoder.decode(bytes);
    return !decoder.hasError();
}

// Reads just the first record under a trial separator. The reader is local and readWhole is not
// called, so the returned fields own their text and outlive the buffer.
std::optional<QStringList> header(const QByteArray& bytes, QChar separator, csv::Encoding encoding) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        csv::Reader reader(buffer, separator, encoding);
        return reader.next();
    } catch (const csv::FormatError&) {
        // A fault here only rules out this separator. The header "name";"people" with its quotes
        // is malformed under a comma, having text after a closing quote, yet reads well under a
        // semicolon.
        return std::nullopt;
    }
}

// The index of the first matching column, or -1. Spaces around a heading and its case are ignored,
// so " Name " matches; of two equal headings the left one is used.
int columnOf(const QStringList& header, const QString& name) {
    for (int i = 0; i < header.size(); ++i)
        if (header[i].trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString line(qint64 number) {
    return QStringLiteral("Строка %1: ").arg(number);
}

// Lets a property be given as a string or as a number: "1200" and 1200 both reach readPlace as
// text.
QString jsonText(const QJsonValue& value) {
    if (value.isString())
        return value.toString();
    // The shortest digits that read back as the same double, so 55.7 stays "55.7"; the decimal
    // mark is a point whatever the locale.
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    // Null, booleans, arrays, objects and absent values all become an empty text.
    return QString();
}

} // namespace

Import placesFromCsv(const QByteArray& bytes) {
    Import out;
    const csv::Encoding encoding = validUtf8(bytes) ? csv::Encoding::Utf8 : csv::Encoding::Windows1251;
    QChar separator;
    QStringList columns;
    // With a comma, "name;people" is a single field that does not equal "name", so the loop goes
    // on to the semicolon. The comma wins if both would do.
    for (QChar candidate : {QChar(u','), QChar(u';')}) {
        const std::optional<QStringList> first = header(bytes, candidate, encoding);
        if (first && columnOf(*first, nameColumn) >= 0) {
            separator = candidate;
            columns = *first;
            break;
        }
    }
    // A default QChar is U+0000, so a null separator means that neither candidate found the
    // column. An empty file ends here too, having no first record.
    if (separator.isNull()) {
        out.faults << line(1) + QStringLiteral("нет столбца «name» (названия столбцов: name, lat, lon или "
                                               "distance_km, people, place, provision_pct)");
        return out;
    }

    const int name = columnOf(columns, nameColumn);
    const int distance = columnOf(columns, QStringLiteral("distance_km"));
    const int latitude = columnOf(columns, QStringLiteral("lat"));
    const int longitude = columnOf(columns, QStringLiteral("lon"));
    const int people = columnOf(columns, QStringLiteral("people"));
    const int placement = columnOf(columns, QStringLiteral("place"));
    const int provision = columnOf(columns, QStringLiteral("provision_pct"));
    // The header's faults are gathered before returning, so one attempt shows them all. A file
    // with "lat" but neither "lon" nor "distance_km" gets both of the messages below about
    // position.
    if (people < 0)
        out.faults << line(1) + QStringLiteral("нет столбца «people»");
    if ((latitude < 0) != (longitude < 0))
        out.faults << line(1) + QStringLiteral("столбцы «lat» и «lon» нужны оба");
    if (distance < 0 && (latitude < 0 || longitude < 0))
        out.faults << line(1) + QStringLiteral("нет столбцов «distance_km» или «lat» и «lon»");
    if (!out.faults.isEmpty())
        return out;

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    csv::Reader reader(buffer, separator, encoding);
    try {
        // Passes over the header, already read above with the same separator and encoding.
        reader.next();
        while (const std::optional<QStringList> record = reader.next()) {
            // A missing column (-1) and a row too short to reach its column both give an empty
            // text, leaving readPlace to judge whether the value may be absent.
            const auto field = [&](int column) {
                return column >= 0 && column < record->size() ? record->at(column).trimmed() : QString();
            };
            // The order must follow the members of PlaceTexts: name, distance, latitude,
            // longitude, people, placement, provision.
            PlaceTexts texts{field(name),   field(distance),  field(latitude), field(longitude),
                             field(people), field(placement), field(provision)};
            // The default stands in for a missing column only. An empty cell in a column that
            // exists stays empty and goes to readPlace as it is.
            if (placement < 0)
                texts.placement = openText;
            if (provision < 0)
                texts.provision = defaultProvision;
            // recordLine() is where the record starts; line() has by now moved past it, by several
            // lines when a quoted field spans them.
            if (const QString why = placeFaults(texts); !why.isEmpty())
                out.faults << line(reader.recordLine()) + why;
            else
                out.places.push_back(texts);
        }
    } catch (const csv::FormatError& e) {
        // A malformed record ends the reading, but the faults of the rows before it are kept and
        // shown with it.
        out.faults << line(e.line()) + e.what_();
    }
    if (out.faults.isEmpty() && out.places.empty())
        out.faults << QStringLiteral("В файле нет ни одного места");
    // One bad row among many leaves no places, which keeps the rule that places and faults are
    // never both filled.
    if (!out.faults.isEmpty())
        out.places.clear();
    return out;
}

Import placesFromGeoJson(const QByteArray& bytes) {
    Import out;
    QJsonParseError error;
    const QByteArray json = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        out.faults << line(json.left(error.offset).count('\n') + 1) + QStringLiteral("ошибка в записи JSON");
        return out;
    }
    // A document whose root is an array gives an empty object here, so its type is empty and it is
    // refused below.
    const QJsonObject root = document.object();
    const QString type = root.value(QStringLiteral("type")).toString();
    QJsonArray features;
    if (type == QStringLiteral("FeatureCollection"))
        features = root.value(QStringLiteral("features")).toArray();
    else if (type == QStringLiteral("Feature"))
        features.append(root);
    else {
        out.faults << QStringLiteral("Файл не является набором объектов GeoJSON (FeatureCollection)");
        return out;
    }

    for (qsizetype i = 0; i < features.size(); ++i) {
        const QString where = QStringLiteral("Объект %1: ").arg(i + 1);
        const QJsonObject feature = features[i].toObject();
        const QJsonObject geometry = feature.value(QStringLiteral("geometry")).toObject();
        const QJsonArray coordinates = geometry.value(QStringLiteral("coordinates")).toArray();
        // An element that is no object has an empty geometry and fails here as well. A third
        // coordinate, such as a height, is ignored.
        if (geometry.value(QStringLiteral("type")).toString() != QStringLiteral("Point") ||
            coordinates.size() < 2 || !coordinates[0].isDouble() || !coordinates[1].isDouble()) {
            out.faults << where + QStringLiteral("не точка с долготой и широтой");
            continue;
        }
        const QJsonObject properties = feature.value(QStringLiteral("properties")).toObject();
        const auto property = [&](const char* key) { return jsonText(properties.value(QLatin1String(key))); };
        // GeoJSON puts longitude first, so [37.6, 55.7] is latitude 55.7 and longitude 37.6; hence
        // index 1 before index 0. The distance is left empty, as the position is given by
        // coordinates.
        PlaceTexts texts{property("name"),         QString(),          jsonText(coordinates[1]),
                         jsonText(coordinates[0]), property("people"), property("place"),
                         property("provision_pct")};
        // As with a CSV column, only an absent property takes the default: "place": null is
        // present and stays an empty text.
        if (!properties.contains(QStringLiteral("place")))
            texts.placement = openText;
        if (!properties.contains(QStringLiteral("provision_pct")))
            texts.provision = defaultProvision;
        if (const QString why = placeFaults(texts); !why.isEmpty())
            out.faults << where + why;
        else
            out.places.push_back(texts);
    }
    if (out.faults.isEmpty() && out.places.empty())
        out.faults << QStringLiteral("В файле нет ни одного места");
    if (!out.faults.isEmpty())
        out.places.clear();
    return out;
}

Import importPlaces(const QString& path) {
    const QByteArray bytes = text::readRegularFile(path, largestPlacesFile);
    // Only what follows the last dot counts, in any case: "a.geo.JSON" is GeoJSON, and a name
    // without a dot is read as CSV.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("geojson") || suffix == QStringLiteral("json"))
        return placesFromGeoJson(bytes);
    return placesFromCsv(bytes);
}

QString faultsMessage(const QString& fileName, const QStringList& faults) {
    const int shown = 10;
    QString out = QStringLiteral("Места из файла «%1» не загружены:\n").arg(fileName);
    out += faults.mid(0, shown).join(u'\n');
    // With 13 faults ten are listed and the tail says 3; with exactly ten there is no tail.
    if (faults.size() > shown)
        out += QStringLiteral("\nи ещё ошибок: %1").arg(faults.size() - shown);
    return out;
}

} // namespace places
