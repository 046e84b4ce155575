// Program folders: where the report file, the sector pictures and the settings live.
#include "platform/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace platform {

QString ProgramFolders::reportFile() const {
    return QDir(reportFolder).filePath(QStringLiteral("otchet.txt"));
}

QString ProgramFolders::sectorPicture(int angle) const {
    return QDir(sectorFolder).filePath(QStringLiteral("%1.bmp").arg(angle));
}

ProgramFolders ProgramFolders::standard() {
    ProgramFolders folders;
    folders.reportFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The pictures stand in <prefix>/share/zarn/sectors, found from the executable in <prefix>/bin, so
    // both an install and the build tree (build/src/zarn, build/share/...) work.
    const QDir programDir(QCoreApplication::applicationDirPath());
    folders.sectorFolder = QDir::cleanPath(programDir.filePath(QStringLiteral("../share/zarn/sectors")));
    folders.settingsFile = QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
                               .filePath(QStringLiteral("zarn.conf"));
    return folders;
}

} // namespace platform
