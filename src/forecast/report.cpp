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

} // namespace

// The other-substance window holds no name, so "Другое вещество" stands for it. With no substance selected
// the name is empty rather than one left over from an earlier report.
QString substanceName(int position) {
    if (const auto name = calc::reportSubstanceName(position))
        return calcText(*name);
    if (position == calc::otherSubstance)
        return calcText(calc::substanceListText(calc::otherSubstance));
    return QString();
}

QStringList lines(const Fields& f) {
    QStringList out;
    if (!f.amount.isEmpty()) {
        // The heading of this section is spelled "Рассчёт", that of the other one "Расчёт".
        out << headingIndent + QStringLiteral("Рассчёт параметров для аварии с одним АХОВ")
            << QStringLiteral("разлившееся вещество - ") + f.substance + QStringLiteral("  ") + f.amount +
                   QStringLiteral(" тонн")
            << QStringLiteral("глубина заражения = ") + f.depth + QStringLiteral(" км")
            << QStringLiteral("площадь зоны фактического заражения = ") + f.actualArea +
                   QStringLiteral(" км*км")
            << QStringLiteral("площадь зоны возможного заражения = ") + f.possibleArea +
                   QStringLiteral(" км*км")
            << QStringLiteral("время подхода зараженного воздуха к объекту = ") + f.approachTime +
                   QStringLiteral(" ч")
            << QStringLiteral("продолжительность заражения = ") + f.duration + QStringLiteral(" ч")
            << QString() << QString();
    }
    if (!f.multiAmount.isEmpty()) {
        out << headingIndent + QStringLiteral("Расчёт параметров для нескольких веществ")
            << QStringLiteral("разлившиеся вещества  ") + f.multiSubstances
            << QStringLiteral("глубина заражения = ") + f.multiDepth + QStringLiteral(" км")
            << QStringLiteral("площадь зоны фактического заражения = ") + f.multiActualArea +
                   QStringLiteral(" км*км")
            << QStringLiteral("площадь зоны возможного заражения = ") + f.multiPossibleArea +
                   QStringLiteral(" км*км");
    }
    return out;
}

Fields fields(const SingleRoad& single, const FacilityRoad& facility, const Typed& typed) {
    const SingleRoad::Results& results = single.results();
    Fields f;
    f.substance = substanceName(typed.substancePosition);
    f.amount = typed.amount;
    f.depth = results.depth;
    f.actualArea = results.actualArea;
    f.possibleArea = results.possibleArea;
    f.approachTime = results.approachHours;
    f.duration = results.durationHours;
    f.multiAmount = typed.multiAmount;
    f.multiSubstances = facility.names();
    f.multiDepth = facility.results().depth;
    f.multiActualArea = facility.results().actualArea;
    f.multiPossibleArea = facility.results().possibleArea;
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
