// The roads' kept state in a scenario file: each road's State as a JSON object with keys named by meaning.
//
// A float is written as the shortest decimal that reads back to the same float (negative zero, which JSON
// numbers as Qt writes them lose, as the string "-0"); a long double as a hex-float string ("0x1.4p+3"); an
// optional that holds none as null; an enum by its name. A key a section leaves out reads as the road made
// anew; a key this program does not know is left alone.
#pragma once

#include "roads/FacilityRoad.h"
#include "roads/SingleRoad.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace scenario {

QJsonObject singleRoadToJson(const SingleRoad::State& state);
QJsonObject facilityRoadToJson(const FacilityRoad::State& state);
// The same object as compact JSON text, made straight from the values (the members in an order of their
// own): a facility of thousands of entries is written many times quicker so.
QByteArray facilityRoadCompactJson(const FacilityRoad::State& state);

// Reads a section named `where` ("single", "facility") into `state`, which holds the road made anew on
// entry. Returns the reason, in Russian, why it cannot be read (wrong type, a number that is not finite or
// not a float, an unknown name); `state` is then partly read and must not be used.
std::optional<QString> readSingleRoad(const QJsonValue& section, const QString& where,
                                      SingleRoad::State& state);
std::optional<QString> readFacilityRoad(const QJsonValue& section, const QString& where,
                                        FacilityRoad::State& state);

} // namespace scenario
