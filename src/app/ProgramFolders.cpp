// Program folders: where the report file, the sector pictures and the settings live.
#include "app/ProgramFolders.h"

#include "forecast/report.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

QString ProgramFolders::reportFile() const {
    return report::fileIn(reportFolder);
}

QString ProgramFolders::sectorPicture(int angle) const {
    return QDir(sectorFolder).filePath(QStringLiteral("%1.bmp").arg(angle));
}

ProgramFolders ProgramFolders::standard() {
    ProgramFolders folders;
    folders.setUserDataFolder(QProcessEnvironment::systemEnvironment());
    // The pictures stand in <prefix>/share/zarn/sectors, found from the executable in <prefix>/bin, so
    // both an install and the build tree (build/src/zarn, build/share/...) work.
    const QDir programDir(QCoreApplication::applicationDirPath());
    folders.sectorFolder = QDir::cleanPath(programDir.filePath(QStringLiteral("../share/zarn/sectors")));
    folders.settingsFile = QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
                               .filePath(QStringLiteral("zarn.conf"));
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (!cache.isEmpty())
        folders.tileCacheFolder = QDir(cache).filePath(QStringLiteral("tiles"));
    return folders;
}

// Qt's own lookup takes a relative XDG_DATA_HOME from the working folder and, with no HOME, puts the
// folder under the filesystem root; both would scatter reports where nobody looks for them.
void ProgramFolders::setUserDataFolder(const QProcessEnvironment& environment) {
    const QString programFolder = QStringLiteral("zarn");
    reportFolder.clear();
    reportFolderProblem.clear();
    const QString dataHome = environment.value(QStringLiteral("XDG_DATA_HOME"));
    if (!dataHome.isEmpty() && QDir::isAbsolutePath(dataHome)) {
        reportFolder = QDir::cleanPath(QDir(dataHome).filePath(programFolder));
        return;
    }
    const QString home = environment.value(QStringLiteral("HOME"));
    if (home.isEmpty())
        reportFolderProblem = QStringLiteral("не задана домашняя папка пользователя (HOME)");
    else if (!QDir::isAbsolutePath(home))
        reportFolderProblem = QStringLiteral("домашняя папка пользователя (HOME) задана не полным путём");
    else if (QDir::cleanPath(home) == QDir::rootPath())
        reportFolderProblem =
            QStringLiteral("домашней папкой пользователя (HOME) задан корень файловой системы");
    else
        reportFolder = QDir::cleanPath(QDir(home).filePath(QStringLiteral(".local/share/") + programFolder));
}
