// Places at risk read from a file: a CSV table (comma or semicolon, UTF-8 or Windows-1251) or the points of
// a GeoJSON file. A file is taken whole or not at all: every place in it must read soundly.
#pragma once

#include "forecast/place_texts.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace places {

// The places of a file, or the faults that keep it from being taken, each naming its line (or, in
// GeoJSON, its feature) and the reason: "Строка 3: Число людей не может быть меньше нуля".
struct Import {
    std::vector<PlaceTexts> places; // empty when there are faults
    QStringList faults;
};

// A CSV table with a header line naming its columns (in any order and case): name, people, either
// distance_km or lat and lon (a row may fill either), and optionally place (the placement; "Открыто" when
// the column is missing) and provision_pct (0 when the column is missing: the worst case). Other columns
// are ignored. The separator is the one of comma and semicolon that finds the column name in the header;
// the bytes are UTF-8 (a byte order mark allowed) when they are valid UTF-8, else Windows-1251.
Import placesFromCsv(const QByteArray& bytes);

// An RFC 7946 FeatureCollection (or a single Feature) of points [longitude, latitude]: each feature's name
// and people from its properties "name" and "people", and "place" and "provision_pct" as in the CSV.
Import placesFromGeoJson(const QByteArray& bytes);

// The largest file read.
constexpr qint64 largestPlacesFile = 16 * 1024 * 1024;

// The file at `path`, GeoJSON when its name ends in .geojson or .json, else CSV. Throws text::FileError
// when it cannot be read.
Import importPlaces(const QString& path);

// The faults as one message: the first ten, then how many more.
QString faultsMessage(const QString& fileName, const QStringList& faults);

} // namespace places
