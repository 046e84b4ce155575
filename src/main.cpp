// Entry point: creates the windows, shows the main window and runs the program.
#include "app/Application.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolders.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    setUpProgram();
    QApplication::setQuitOnLastWindowClosed(false);

    platform::QtDialogs dialogs;
    return guardedStart(dialogs, [&] {
        Application app(dialogs, platform::ProgramFolders::standard());
        return app.run();
    });
}
