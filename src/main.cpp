// Entry point: creates the windows, shows the main window and runs the program.
#include "app/Application.h"
#include "platform/Dialogs.h"
#include "platform/Display.h"

#include <QApplication>
#include <QProcessEnvironment>
#include <QStringList>

#include <memory>

int main(int argc, char* argv[]) {
    // Qt ends a program that finds no display with an abort and English advice; the operator gets one
    // Russian line and exit code 1 instead, both for a display that is not named and one that fails.
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (const auto reason = platform::missingDisplay(argc, argv, environment)) {
        platform::reportNoDisplay(*reason);
        return 1;
    }
    auto startGuard =
        std::make_unique<platform::DisplayStartGuard>(environment.value(QStringLiteral("QT_QPA_PLATFORM")));
    QApplication qapp(argc, argv);
    startGuard.reset();
    setUpProgram();
    QApplication::setQuitOnLastWindowClosed(false);

    platform::QtDialogs dialogs;
    return guardedStart(dialogs, [&] {
        Application app(dialogs, ProgramFolders::standard());
        // "zarn FILE.zarn" starts with that scenario open; a file that cannot be opened is told first.
        const QStringList arguments = QApplication::arguments();
        if (arguments.size() > 1)
            app.openScenario(arguments.at(1));
        return app.run();
    });
}
