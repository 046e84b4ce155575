// Entry point: creates the windows, shows the main window and runs the program.
#include "app/Application.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolders.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zarn"));
    QApplication::setQuitOnLastWindowClosed(false);

    platform::QtDialogs dialogs;
    return guardedStart(dialogs, [&] {
        Application app(dialogs, platform::ProgramFolders::standard());
        // "zarn FILE.zarn" starts with that scenario open; a file that cannot be opened is told first.
        const QStringList arguments = QApplication::arguments();
        if (arguments.size() > 1)
            app.openScenario(arguments.at(1));
        return app.run();
    });
}
