// Results report: the lines gathered from the result fields of both roads, and its file.
//
// The report prints the texts that stand in the result fields exactly as the windows show them; it parses
// and computes nothing. The single-substance section is written when an amount is typed in Form2, the
// multi-substance section when an amount is typed in Formi1; with neither the report is empty.
#pragma once

#include "roads/FacilityRoad.h"
#include "roads/SingleRoad.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace report {

// The field texts the report prints, each copied unchanged from its window.
struct Fields {
    QString substance;    // name of the substance selected in Form2, trailing blanks included
    QString amount;       // Form2.Edit1, t
    QString depth;        // Form1.Edit3, km
    QString actualArea;   // Form1.Edit4, km²
    QString possibleArea; // Form1.Edit8, km²
    QString approachTime; // Form1.Edit5, whole hours
    QString duration;     // Form1.Edit6, whole hours

    QString multiAmount;       // Formi1.Edit1, t
    QString multiSubstances;   // the names of the substances entered
    QString multiDepth;        // Form01.Edit1, km
    QString multiActualArea;   // Form01.Edit4, km²
    QString multiPossibleArea; // Form01.Edit2, km²
};

// A line of the report, and the step whose result it prints: of the single road in the first section, of the
// facility road in the second, none for a heading, the substances and the blank lines.
struct Line {
    QString text;
    std::optional<SingleRoad::Step> single;
    std::optional<FacilityRoad::Step> facility;
};

// The lines of the report with their steps.
std::vector<Line> steppedLines(const Fields& fields);

// The lines of the report, without line ends.
QStringList lines(const Fields& fields);

// What the operator typed that the report prints as typed: the substance selected in Form2 and the
// amounts in Form2.Edit1 and Formi1.Edit1.
struct Typed {
    int substancePosition = -1;
    QString amount;
    QString multiAmount;
};

// The texts as the roads show them now, with what was typed.
Fields fields(const SingleRoad& single, const FacilityRoad& facility, const Typed& typed);

// The report file in `folder`.
QString fileIn(const QString& folder);

// The report file in `folder`, the user's data folder. Throws text::FileError naming the file when there is
// none: `folderProblem` says why, or the folder is not an absolute path.
QString fileToWrite(const QString& folder, const QString& folderProblem);

// Writes the report file of `lines` whole (its folder created when missing) and returns the lines as the
// file holds them. Throws text::FileError naming the file and the reason when it cannot be written.
QStringList writeFile(const QString& file, const QStringList& lines);

} // namespace report
