// Program folders: where the report file, the sector pictures and the settings live.
#pragma once

#include <QProcessEnvironment>
#include <QString>

struct ProgramFolders {
    // The user's data folder of the program; the report build creates it when it is missing. Empty when
    // the user has none, and then reportFolderProblem says why.
    QString reportFolder;
    // Why there is no usable data folder, in Russian ("не задана домашняя папка (HOME)"); empty otherwise.
    QString reportFolderProblem;
    // The folder of the sector pictures 360.bmp, 180.bmp, 90.bmp and 45.bmp.
    QString sectorFolder;
    // The program's settings file (the recent scenarios), in the user's configuration folder.
    QString settingsFile;
    // Where the tiles of a map server are cached; empty: not on disk.
    QString tileCacheFolder;

    QString reportFile() const;
    QString sectorPicture(int angle) const;

    // The folders of this platform: the user's data folder and the pictures installed beside the program.
    static ProgramFolders standard();

    // Sets the user's data folder by the XDG rules: $XDG_DATA_HOME/zarn when XDG_DATA_HOME is an absolute
    // path (a relative one is ignored), else $HOME/.local/share/zarn when HOME is an absolute path other
    // than the filesystem root; with neither, no folder and the problem.
    void setUserDataFolder(const QProcessEnvironment& environment);
};
