// What the benchmarks and the start-up program share: dialogs that answer at once, and folders of their own.
#pragma once

#include "app/ProgramFolders.h"
#include "platform/Dialogs.h"

#include <QTemporaryDir>

// Dialogs that answer every box at once, so that a handler's messages cost nothing but their texts.
class SilentDialogs : public platform::Dialogs {
public:
    void showError(const QString&) override {}
    void showEscapedError(const QString&) override {}
    std::optional<QString> askSaveFileName(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> askOpenFileName(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> askSaveDocumentName(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    bool askPrint(QPrinter&) override { return false; }
    platform::SaveChoice askSaveChanges(const QString&) override { return platform::SaveChoice::Discard; }
    bool askYesNo(const QString&) override { return true; }
};

inline ProgramFolders benchFolders() {
    static QTemporaryDir dir;
    ProgramFolders folders;
    folders.reportFolder = dir.filePath(QStringLiteral("zarn"));
    folders.sectorFolder = QStringLiteral(ZARN_SECTOR_DIR);
    folders.settingsFile = dir.filePath(QStringLiteral("zarn.conf"));
    return folders;
}
