// Results report: the lines gathered from the result fields of both roads, and its file.
#include "app/report.h"

#include "app/Application.h"
#include "app/rez.h"
#include "calc/catalogue.h"
#include "facility/FacilityRoad.h"
#include "facility/NewGlub1.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/TextFile.h"
#include "shared/Refusals.h"
#include "single/Kol_har.h"
#include "single/SingleRoad.h"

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

Fields currentFields(const Application& app) {
    const SingleRoad::Results& single = app.singleRoad().results();
    const FacilityRoad& facility = app.facilityRoad();
    Fields f;
    f.substance = substanceName(app.Form2().substancePosition());
    f.amount = app.Form2().amountText();
    f.depth = single.depth;
    f.actualArea = single.actualArea;
    f.possibleArea = single.possibleArea;
    f.approachTime = single.approachHours;
    f.duration = single.durationHours;
    f.multiAmount = app.Formi1().amountText();
    f.multiSubstances = facility.names();
    f.multiDepth = facility.results().depth;
    f.multiActualArea = facility.results().actualArea;
    f.multiPossibleArea = facility.results().possibleArea;
    return f;
}

QStringList build(Application& app) {
    const ProgramFolders& folders = app.folders();
    if (!folders.reportFolderProblem.isEmpty() || !QDir::isAbsolutePath(folders.reportFolder))
        throw platform::FileError(QStringLiteral("Не удаётся записать файл «otchet.txt»: %1")
                                      .arg(folders.reportFolderProblem.isEmpty()
                                               ? QStringLiteral("не найдена папка данных программы")
                                               : folders.reportFolderProblem));
    const QString file = folders.reportFile();
    // The user's data folder may not exist yet. When it cannot be made, writing the file below fails and
    // reports the file, which is what the operator knows of.
    QDir().mkpath(QFileInfo(file).absolutePath());
    const QByteArray bytes = platform::textFileBytes(lines(currentFields(app)));
    platform::writeFileAtomically(file, bytes);
    // The window shows the lines as the file holds them (a character the code page lacks as '?'), made
    // from the bytes just written: the file itself may already hold another instance's report.
    const QStringList written = platform::textFileLines(bytes);
    app.Formrez().showReport(written);
    return written;
}

} // namespace report
