// Program folders: where the report file and the sector pictures live.
#include "app/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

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
    return folders;
}

