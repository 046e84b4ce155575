// Benchmarks: the program's start-up against a bare Qt window, the calculation handlers, the report build.
#include "app/Application.h"
#include "platform/Dialogs.h"
#include "platform/NumberText.h"
#include "platform/ProgramFolders.h"

#include <QApplication>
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

// The baseline: a bare Qt window with one button, created and shown.
void BareQtWindow(benchmark::State& state) {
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
BENCHMARK(BareQtWindow)->Unit(benchmark::kMillisecond);

// The program's start-up: all thirteen windows created, the main window shown.
void StartUp(benchmark::State& state) {
    SilentDialogs dialogs;
    for (auto _ : state) {
        Application app(dialogs, benchFolders());
        app.run(false);
        QApplication::processEvents();
        benchmark::DoNotOptimize(&app);
    }
}
BENCHMARK(StartUp)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zarn"));
    QApplication::setQuitOnLastWindowClosed(false);
    platform::setDecimalSeparator(u'.');
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
