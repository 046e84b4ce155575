// Results report: the lines gathered from the result fields of both roads, and its file.
#include "forecast/report.h"

#include "calc/catalogue.h"
#include "roads/FacilityRoad.h"
#include "roads/Refusals.h"
#include "roads/SingleRoad.h"
#include "text/Errors.h"
#include "text/Files.h"
#include "text/TextFile.h"

#include <QDir>
#include <QFileInfo>

namespace report {

namespace {

const QString headingIndent(16, u' ');

// The name the report prints for list position `position` of Form2.ListBox1: the catalogue's report name,
// trailing blanks included, for 1 to 35. The other-substance window holds no name, so "Другое вещество"
// stands for it; with no substance selected the name is empty rather than one left over from an earlier
// report.
QString printedName(int position) {
    if (const auto name = calc::reportSubstanceName(position))
        return calcText(*name);
    return substanceName(position);
}

// The lines of a zone, which both sections print: its depth, its actual and its possible area, each with the
// step of the section's road (`result(text, step)` adds a line).
template <class Step, class Result>
void zoneLines(const Result& result, const QString& depth, const QString& actualArea,
               const QString& possibleArea) {
    result(QStringLiteral("глубина заражения = ") + depth + QStringLiteral(" км"), Step::Depth);
    result(QStringLiteral("площадь зоны фактического заражения = ") + actualArea + QStringLiteral(" км*км"),
           Step::ActualArea);
    result(QStringLiteral("площадь зоны возможного заражения = ") + possibleArea + QStringLiteral(" км*км"),
           Step::PossibleArea);
}

} // namespace

std::vector<Line> steppedLines(const Fields& f) {
    std::vector<Line> out;
    const auto plain = [&out](const QString& text) { out.push_back({text, std::nullopt, std::nullopt}); };
    if (!f.amount.isEmpty()) {
        using Step = SingleRoad::Step;
        const auto result = [&out](const QString& text, Step step) {
            out.push_back({text, step, std::nullopt});
        };
        // The heading of this section is spelled "Рассчёт", that of the other one "Расчёт".
        plain(headingIndent + QStringLiteral("Рассчёт параметров для аварии с одним АХОВ"));
        plain(QStringLiteral("разлившееся вещество - ") + f.substance + QStringLiteral("  ") + f.amount +
              QStringLiteral(" тонн"));
        zoneLines<Step>(result, f.depth, f.actualArea, f.possibleArea);
        result(QStringLiteral("время подхода зараженного воздуха к объекту = ") + f.approachTime +
                   QStringLiteral(" ч"),
               Step::Approach);
        result(QStringLiteral("продолжительность заражения = ") + f.duration + QStringLiteral(" ч"),
               Step::Duration);
        plain(QString());
        plain(QString());
    }
    if (!f.multiAmount.isEmpty()) {
        using Step = FacilityRoad::Step;
        const auto result = [&out](const QString& text, Step step) {
            out.push_back({text, std::nullopt, step});
        };
        plain(headingIndent + QStringLiteral("Расчёт параметров для нескольких веществ"));
        plain(QStringLiteral("разлившиеся вещества  ") + f.multiSubstances);
        zoneLines<Step>(result, f.multiDepth, f.multiActualArea, f.multiPossibleArea);
    }
    return out;
}

QStringList lines(const Fields& fields) {
    QStringList out;
    for (const Line& line : steppedLines(fields))
        out << line.text;
    return out;
}

Fields fields(const SingleRoad& single, const FacilityRoad& facility, const Typed& typed) {
    const SingleRoad::Results& results = single.results();
    Fields f;
    f.substance = printedName(typed.substancePosition);
    f.amount = typed.amount;
    f.depth = results.depth.text();
    f.actualArea = results.actualArea.text();
    f.possibleArea = results.possibleArea.text();
    f.approachTime = results.approachHours.text();
    f.duration = results.durationHours.text();
    f.multiAmount = typed.multiAmount;
    f.multiSubstances = facility.names();
    f.multiDepth = facility.results().depth.text();
    f.multiActualArea = facility.results().actualArea.text();
    f.multiPossibleArea = facility.results().possibleArea.text();
    return f;
}

QString fileIn(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("otchet.txt"));
}

QString fileToWrite(const QString& folder, const QString& folderProblem) {
    if (!folderProblem.isEmpty() || !QDir::isAbsolutePath(folder))
        throw text::FileError(QStringLiteral("Не удаётся записать файл «otchet.txt»: %1")
                                  .arg(folderProblem.isEmpty()
                                           ? QStringLiteral("не найдена папка данных программы")
                                           : folderProblem));
    return fileIn(folder);
}

QStringList writeFile(const QString& file, const QStringList& lines) {
    // The user's data folder may not exist yet. When it cannot be made, writing the file below fails and
    // reports the file, which is what the operator knows of.
    QDir().mkpath(QFileInfo(file).absolutePath());
    const QByteArray bytes = text::textFileBytes(lines);
    text::writeFileAtomically(file, bytes);
    // The lines as the file holds them (a character the code page lacks as '?'), made from the bytes just
    // written: the file itself may already hold another instance's report.
    return text::textFileLines(bytes);
}

} // namespace report
