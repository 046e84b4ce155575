// A place at risk as its texts are typed into the places table or read from a file, and the reading of
// those texts into a place with the reason of every field that cannot be taken.
#pragma once

#include "calc/places.h"

#include <QString>

#include <vector>

namespace places {

// The texts of one place. Numbers may be written with "." or "," as the decimal separator.
struct PlaceTexts {
    QString name;
    QString distance;  // km; empty when the place is given by coordinates
    QString latitude;  // degrees north
    QString longitude; // degrees east
    QString people;
    QString placement; // "Открыто" or "В простейших укрытиях, зданиях"
    QString provision; // %

    bool operator==(const PlaceTexts& other) const;
};

// The two placements as the losses window lists them.
extern const QString openText;
extern const QString shelteredText;

// A field that cannot be taken and why, in Russian.
struct FieldFault {
    calc::PlaceField field;
    QString reason;
};

struct PlaceReading {
    calc::Place place;              // sound only when `faults` is empty
    std::vector<FieldFault> faults; // in the order of the fields
};

// Reads the texts: a number that is no number or an empty field that is needed is refused where it stands,
// then the place's own faults (calc::placeFaults) are added. The people must be a whole number; a placement
// is one of the two texts, in any case, or a short form of one ("открытая местность", "здания", "укрытия").
PlaceReading readPlace(const PlaceTexts& texts);

// A number typed with "." or "," as the decimal separator; none for anything else, an infinity included.
std::optional<double> readDecimal(const QString& text);

} // namespace places
