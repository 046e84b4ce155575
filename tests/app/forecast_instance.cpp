// A running program for the autosave tests: holds a forecast not saved until it is killed.
//
// forecast_instance <data folder>: opens the single-substance road, enters chlorine, 10 t at night and
// computes the equivalent quantities, writes "ready" on standard output once the autosave of that forecast
// is written, and then runs until it is killed.
#include "app/Application.h"
#include "app/ProgramFolders.h"
#include "app/pr.h"
#include "app/scenario_document.h"
#include "text/NumberText.h"
#include "single/Kol_har.h"
#include "support/Find.h"
#include "support/RecordingDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc != 2) {
        std::fprintf(stderr, "usage: forecast_instance <data folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    text::setDecimalSeparator(u'.');
    ProgramFolders folders;
    folders.reportFolder = folder.path();
    folders.sectorFolder = folder.filePath(QStringLiteral("sectors"));
    folders.settingsFile = folder.filePath(QStringLiteral("zarn.ini"));
    RecordingDialogs dialogs;
    Application app(dialogs, folders);
    app.run(false);

    ui::button(app.Form0(), "Button1")->click();
    TForm2& form2 = app.Form2();
    ui::listBox(form2, "ListBox1")->choose(30);
    ui::edit(form2, "Edit1")->setText(QStringLiteral("10"));
    ui::edit(form2, "Edit2")->setText(QStringLiteral("1"));
    ui::edit(form2, "Edit4")->setText(QStringLiteral("20"));
    ui::edit(form2, "Edit6")->setText(QStringLiteral("0.05"));
    ui::edit(form2, "Edit7")->setText(QStringLiteral("1"));
    ui::comboBox(form2, "ComboBox1")->choose(1);
    ui::comboBox(form2, "ComboBox2")->choose(1);
    ui::button(form2, "Button1")->click();
    // The autosave of a calculation is written once its handler has returned to the event loop.
    QApplication::processEvents();
    if (!QFileInfo::exists(app.document().autosaveFile())) {
        std::fprintf(stderr, "no autosave written\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return QApplication::exec();
}
