// Program folders: where the report file, the sector pictures and the settings live.
#pragma once

#include <QString>

namespace platform {

struct ProgramFolders {
    // The user's data folder of the program; the report build creates it when it is missing.
    QString reportFolder;
    // The folder of the sector pictures 360.bmp, 180.bmp, 90.bmp and 45.bmp.
    QString sectorFolder;
    // The program's settings file (the recent scenarios), in the user's configuration folder.
    QString settingsFile;

    QString reportFile() const;
    QString sectorPicture(int angle) const;

    // The folders of this platform: the user's data folder and the pictures installed beside the program.
    static ProgramFolders standard();
};

} // namespace platform
