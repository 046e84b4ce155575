// The program's start-up as the benchmarks and scripts/startup-instructions measure it, in a program of its
// own linked as the program is (without the benchmark library): its names, icon and Qt's texts, then the
// windows, with the scenario named on the command line opened before the main window is shown; it ends
// once the main window is painted.
#include "app/Application.h"
#include "bench_support.h"

#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    setUpProgram();
    SilentDialogs dialogs;
    Application app(dialogs, benchFolders());
    if (argc == 2 && !app.openScenario(QString::fromLocal8Bit(argv[1])))
        return 1;
    app.run(false);
    QApplication::processEvents();
    return 0;
}
