// Renders every window of the program to PNG, for looking at the layouts without a display.
#include "app/Application.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "app/ProgramFolders.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    setUpProgram();
    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(outDir);

    platform::QtDialogs dialogs;
    Application app(dialogs, ProgramFolders::standard());
    app.run(false);
    int saved = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* form = dynamic_cast<platform::Form*>(window);
        if (form == nullptr)
            continue;
        form->Show();
        QApplication::processEvents();
        const QString path = QDir(outDir).filePath(form->objectName() + QStringLiteral(".png"));
        if (!form->grab().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        QTextStream(stdout) << path << " " << form->width() << "x" << form->height() << "\n";
        ++saved;
    }
    return saved == static_cast<int>(app.windows().size()) ? 0 : 1;
}
