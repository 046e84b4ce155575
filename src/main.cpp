// Entry point: creates the windows, shows the main window and runs the program.
#include "app/Application.h"
#include "platform/Dialogs.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zarn"));
    QApplication::setQuitOnLastWindowClosed(false);

    platform::QtDialogs dialogs;
    return guardedStart(dialogs, [&] {
        Application app(dialogs, ProgramFolders::standard());
        return app.run();
    });
}
