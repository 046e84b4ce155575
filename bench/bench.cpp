// Benchmarks: the program's start-up against a bare Qt window, the calculation handlers, the report build.
#include "app/Application.h"
#include "platform/Dialogs.h"
#include "platform/NumberText.h"
#include "platform/ProgramFolders.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

// Dialogs that answer every box at once, so that a handler's messages cost nothing but their texts.
class SilentDialogs : public platform::Dialogs {
public:
    void showError(const QString&) override {}
    void showEscapedError(const QString&) override {}
    std::optional<QString> askSaveFileName(const QString&, const QString&) override { return std::nullopt; }
};

platform::ProgramFolders benchFolders() {
    static QTemporaryDir dir;
    platform::ProgramFolders folders;
    folders.reportFolder = dir.filePath(QStringLiteral("zarn"));
    folders.sectorFolder = dir.filePath(QStringLiteral("sectors"));
    return folders;
}

QString self;

// Start-up as the operator meets it: a fresh process that creates its QApplication and its windows, shows
// the first one and ends. The baseline process shows a bare Qt window with one button.
void startProcess(benchmark::State& state, const char* mode) {
    for (auto _ : state) {
        QProcess process;
        process.start(self, {QString::fromLatin1(mode)});
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            state.SkipWithError("start-up process failed");
    }
}

void StartBareQtWindow(benchmark::State& state) {
    startProcess(state, "--start-bare");
}
BENCHMARK(StartBareQtWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void StartProgram(benchmark::State& state) {
    startProcess(state, "--start-program");
}
BENCHMARK(StartProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// Creating the application in a running process: all thirteen windows, the main window shown.
void CreateApplication(benchmark::State& state) {
    SilentDialogs dialogs;
    for (auto _ : state) {
        Application app(dialogs, benchFolders());
        app.run(false);
        QApplication::processEvents();
        benchmark::DoNotOptimize(&app);
    }
}
BENCHMARK(CreateApplication)->Unit(benchmark::kMillisecond);

// The same for the bare window with one button.
void CreateBareQtWindow(benchmark::State& state) {
    for (auto _ : state) {
        QWidget window;
        auto* button = new QPushButton(QStringLiteral("Закрыть"), &window);
        button->move(10, 10);
        window.resize(412, 300);
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.winId());
    }
}
BENCHMARK(CreateBareQtWindow)->Unit(benchmark::kMillisecond);

// The body of a start-up process; returns its exit code.
int startUp(int argc, char** argv, const QString& mode) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zarn"));
    if (mode == QLatin1String("--start-bare")) {
        QWidget window;
        auto* button = new QPushButton(QStringLiteral("Закрыть"), &window);
        button->move(10, 10);
        window.resize(412, 300);
        window.show();
        QApplication::processEvents();
        return 0;
    }
    SilentDialogs dialogs;
    Application app(dialogs, benchFolders());
    app.run(false);
    QApplication::processEvents();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 2 && QByteArray(argv[1]).startsWith("--start-"))
        return startUp(argc, argv, QString::fromLatin1(argv[1]));
    QApplication qapp(argc, argv);
    self = QApplication::applicationFilePath();
    QApplication::setApplicationName(QStringLiteral("zarn"));
    QApplication::setQuitOnLastWindowClosed(false);
    platform::setDecimalSeparator(u'.');
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
