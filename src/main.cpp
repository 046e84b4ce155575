// Entry point: the command line decides between the windows, the batch mode and the self-check.
#include "app/Application.h"
#include "batch/batch.h"
#include "batch/command_line.h"
#include "batch/self_check.h"
#include "platform/Dialogs.h"
#include "platform/Display.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProcessEnvironment>

#include <cstdio>
#include <memory>

namespace {

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// The windows; `fileToOpen` is the scenario file named on the command line, opened once the windows exist.
// With `forecast`, the forecast window opens beside the main window.
int runWindows(int argc, char* argv[], const QString& fileToOpen, bool forecast) {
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
        if (!fileToOpen.isEmpty())
            app.openScenario(fileToOpen);
        return app.run(true, forecast ? QStringLiteral("Formforecast") : QString());
    });
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine line = parseCommandLine(arguments);
    switch (line.mode) {
    case CommandLine::Help:
    case CommandLine::Version:
        print(stdout, line.text);
        return 0;
    case CommandLine::UsageError:
        print(stderr, QStringLiteral("zarn: %1\n\n%2").arg(line.error, line.usage));
        return line.exitCode;
    case CommandLine::Batch: {
        QCoreApplication app(argc, argv);
        return batch::run(line);
    }
    case CommandLine::SelfCheck: {
        QCoreApplication app(argc, argv);
        const std::vector<selfcheck::CheckLine> lines = selfcheck::run(selfcheck::controlExamples());
        print(stdout, selfcheck::report(lines));
        return selfcheck::failures(lines) == 0 ? 0 : 1;
    }
    case CommandLine::Windows:
        break;
    }
    return runWindows(argc, argv, line.fileToOpen, line.forecast);
}
