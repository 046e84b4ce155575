// Fuzz target of the scenario reader: any file opened in the program's windows is refused with a message
// or opened, and what opens is saved and opens again.
#include "app/Application.h"
#include "app/ProgramFolders.h"
#include "app/scenario_document.h"
#include "platform/Dialogs.h"

#include "fuzz_check.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Every question cancelled or answered no, changes let go, every message counted.
class QuietDialogs : public platform::Dialogs {
public:
    void showError(const QString& text) override {
        ++messages;
        last = text;
    }
    void showEscapedError(const QString& text) override {
        ++messages;
        last = text;
    }
    std::optional<QString> askSaveFileName(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> askOpenFileName(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> askSaveDocumentName(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    bool askPrint(QPrinter&) override { return false; }
    // What the opened file replaces is let go.
    platform::SaveChoice askSaveChanges(const QString&) override { return platform::SaveChoice::Discard; }
    bool askYesNo(const QString&) override { return false; }
    int messages = 0;
    QString last;
};

struct Program {
    Program() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "scenario_fuzz";
        static char* argv[] = {name, nullptr};
        qapp = std::make_unique<QApplication>(argc, argv);
        ProgramFolders folders;
        folders.reportFolder = dir.filePath(QStringLiteral("zarn"));
        folders.sectorFolder = dir.filePath(QStringLiteral("sectors"));
        folders.settingsFile = dir.filePath(QStringLiteral("zarn.conf"));
        QDir().mkpath(folders.sectorFolder);
        for (int angle : {360, 180, 90, 45}) {
            QImage picture(angle, 20, QImage::Format_RGB32);
            picture.fill(Qt::white);
            picture.save(folders.sectorPicture(angle), "BMP");
        }
        app = std::make_unique<Application>(dialogs, folders);
    }
    QTemporaryDir dir;
    std::unique_ptr<QApplication> qapp;
    QuietDialogs dialogs;
    std::unique_ptr<Application> app;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Never destroyed: the windows would go after Qt's own globals at the end of the process.
    static Program& program = *new Program;
    const QString path = program.dir.filePath(QStringLiteral("in.zarn"));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    ScenarioDocument& document = program.app->document();
    const int before = program.dialogs.messages;
    const bool opened = program.app->openScenario(path);
    // A file refused is told in one message; one opened in none.
    FUZZ_CHECK(program.dialogs.messages == before + (opened ? 0 : 1));
    if (!opened)
        return 0;
    const QString saved = program.dir.filePath(QStringLiteral("saved.zarn"));
    QFile::remove(saved);
    FUZZ_CHECK(QFile::copy(path, saved));
    FUZZ_CHECK(program.app->openScenario(saved));
    if (document.saveScenario()) {
        const bool again = program.app->openScenario(saved);
        if (!again)
            std::fprintf(stderr, "%s\n", qPrintable(program.dialogs.last));
        FUZZ_CHECK(again);
    }
    document.newScenario();
    return 0;
}
