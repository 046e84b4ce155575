// A second instance for the report tests: builds and saves the report many times in a shared data folder.
//
// report_instance <data folder> <tag> <count>: each round types an amount of its own, saves a copy through
// "Сохранить результаты как" and checks that the results window and the copy hold exactly that report, and
// that the shared report file holds one whole report (its own or the other instance's). Exit code 0 when
// every round held; each failure is written to standard error.
#include "app/Application.h"
#include "app/pr.h"
#include "app/ProgramFolders.h"
#include "app/rez.h"
#include "forecast/report.h"
#include "single/Kol_har.h"
#include "single/Zarn.h"
#include "support/Find.h"
#include "support/RecordingDialogs.h"
#include "support/ReportBytes.h"
#include "text/NumberText.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc != 4) {
        std::fprintf(stderr, "usage: report_instance <data folder> <tag> <count>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString tag = QString::fromLocal8Bit(argv[2]);
    const int count = QString::fromLocal8Bit(argv[3]).toInt();

    text::setDecimalSeparator(u'.');
    ProgramFolders folders;
    folders.reportFolder = folder.path();
    folders.sectorFolder = folder.filePath(QStringLiteral("sectors"));
    folders.settingsFile = folder.filePath(QStringLiteral("zarn.ini"));
    RecordingDialogs dialogs;
    Application app(dialogs, folders);
    app.run(false);

    const QString copy = folder.filePath(QStringLiteral("copy-%1.txt").arg(tag));
    int failures = 0;
    const auto fail = [&](int round, const char* what) {
        ++failures;
        std::fprintf(stderr, "%s round %d: %s\n", qPrintable(tag), round, what);
    };
    for (int round = 0; round < count; ++round) {
        ui::edit(app.Form2(), "Edit1")->setText(QStringLiteral("%1.%2").arg(tag).arg(round));
        const QStringList own = report::lines(app.reportFields());
        dialogs.clear();
        dialogs.answerSave(copy);
        ui::action(app.Form0(), "N6")->trigger();

        if (!dialogs.escapedErrors().isEmpty())
            fail(round, qPrintable(dialogs.escapedErrors().join(u' ')));
        if (ui::memo(app.Formrez(), "Memo1")->lines() != own)
            fail(round, "the results window holds another report");
        if (fileBytes(copy) != windows1251Lines(own))
            fail(round, "the copy holds another report");
        const QByteArray shared = fileBytes(folders.reportFile());
        if (shared.count("\r\n") != 9 || !shared.endsWith("\r\n") || shared.count('\n') != 9)
            fail(round, "the report file holds no whole report");
    }
    return failures == 0 ? 0 : 1;
}
