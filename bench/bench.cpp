// Benchmarks: the program's start-up against a bare Qt window of its own program, the calculation handlers,
// the facility entries and the record window through the event loop and painted, the report build.
#include "app/Application.h"
#include "app/Forecast.h"
#include "app/ProgramFolders.h"
#include "app/rec.h"
#include "facility/NewGlub.h"
#include "facility/NewGlub1.h"
#include "facility/vozm.h"
#include "forecast/record.h"
#include "forecast/report.h"
#include "platform/Dialogs.h"
#include "shared/Potery.h"
#include "single/Kol_har.h"
#include "single/Vrem_podh.h"
#include "single/Vrpod.h"
#include "single/Zarn.h"
#include "app/scenario_document.h"
#include "bench_support.h"
#include "support/Find.h"
#include "text/NumberText.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The baseline within this process: a bare Qt window with one button, created, shown and destroyed.
void showBareWindow() {
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Закрыть"), &window);
    button->move(10, 10);
    window.resize(412, 300);
    window.show();
    QApplication::processEvents();
}

// Start-up as the operator meets it: a fresh process that creates its QApplication and its windows, shows
// the first one and ends. The baseline is a program of its own that shows a bare Qt window with one button
// (bench/bare_window.cpp): it loads Qt Widgets and nothing of this program.
void startProcess(benchmark::State& state, const QString& program, const QStringList& arguments) {
    for (auto _ : state) {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            state.SkipWithError("start-up process failed");
    }
}

void StartBareQtWindow(benchmark::State& state) {
    startProcess(state, QStringLiteral(ZARN_BARE_WINDOW), {});
}
BENCHMARK(StartBareQtWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

void StartProgram(benchmark::State& state) {
    startProcess(state, QStringLiteral(ZARN_START_PROGRAM), {});
}
BENCHMARK(StartProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

// The program started with a scenario named on its command line: a facility of 8 entries, about 50 KB.
constexpr int scenarioEntries = 8;
QString scenarioFile;

void StartProgramWithScenario(benchmark::State& state) {
    startProcess(state, QStringLiteral(ZARN_START_PROGRAM), {scenarioFile});
}
BENCHMARK(StartProgramWithScenario)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

// The application made in a running process and its main window shown, as at start: the other windows
// are made on first use.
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
    for (auto _ : state)
        showBareWindow();
}
BENCHMARK(CreateBareQtWindow)->Unit(benchmark::kMillisecond);

// A started program with the single road's inputs typed in: chlorine, 10 t, 1 m/s, 20 °C, 0.05 m, 1 h,
// night, clear; the object 3 km away; losses in the open at 50 %; Form7's inputs and class.
struct SingleRoad {
    SilentDialogs dialogs;
    Application app{dialogs, benchFolders()};

    SingleRoad() {
        app.run(false);
        TForm2& f2 = app.Form2();
        ui::listBox(f2, "ListBox1")->choose(30);
        ui::edit(f2, "Edit1")->setText(QStringLiteral("10"));
        ui::edit(f2, "Edit2")->setText(QStringLiteral("1"));
        ui::edit(f2, "Edit4")->setText(QStringLiteral("20"));
        ui::edit(f2, "Edit6")->setText(QStringLiteral("0.05"));
        ui::edit(f2, "Edit7")->setText(QStringLiteral("1"));
        ui::comboBox(f2, "ComboBox1")->choose(1);
        ui::comboBox(f2, "ComboBox2")->choose(1);
        ui::edit(app.Forma(), "Edit2")->setText(QStringLiteral("3"));
        ui::listBox(app.Fo(), "ListBox1")->choose(0);
        ui::edit(app.Fo(), "Edit1")->setText(QStringLiteral("50"));
        ui::edit(app.Form7(), "Edit1")->setText(QStringLiteral("1"));
        ui::edit(app.Form7(), "Edit2")->setText(QStringLiteral("4"));
        ui::edit(app.Form7(), "Edit3")->setText(QStringLiteral("10"));
        ui::listBox(app.Form7(), "ListBox1")->choose(1);
        walk();
    }

    // Every step of the road, in the operator's order.
    void walk() {
        ui::button(app.Form2(), "Button1")->click();
        ui::button(app.Form1(), "Button4")->click();
        ui::button(app.Form1(), "Button6")->click();
        ui::button(app.Form1(), "Button5")->click();
        ui::button(app.Forma(), "Button1")->click();
        ui::button(app.Form1(), "Button3")->click();
        ui::button(app.Fo(), "Button1")->click();
        ui::button(app.Form7(), "Button1")->click();
    }
};

void handler(benchmark::State& state, QAbstractButton* (*button)(Application&)) {
    SingleRoad road;
    QAbstractButton* b = button(road.app);
    for (auto _ : state)
        b->click();
}

#define HANDLER_BENCHMARK(name, expr)                                                                        \
    void name(benchmark::State& state) {                                                                     \
        handler(state, [](Application& app) -> QAbstractButton* { return expr; });                           \
    }                                                                                                        \
    BENCHMARK(name)->Unit(benchmark::kMicrosecond)

HANDLER_BENCHMARK(EquivalentQuantity, ui::button(app.Form2(), "Button1"));
HANDLER_BENCHMARK(Depth, ui::button(app.Form1(), "Button4"));
HANDLER_BENCHMARK(ActualArea, ui::button(app.Form1(), "Button6"));
HANDLER_BENCHMARK(PossibleAreaAndSector, ui::button(app.Form1(), "Button5"));
HANDLER_BENCHMARK(ApproachTime, ui::button(app.Forma(), "Button1"));
HANDLER_BENCHMARK(Duration, ui::button(app.Form1(), "Button3"));
HANDLER_BENCHMARK(Losses, ui::button(app.Fo(), "Button1"));
HANDLER_BENCHMARK(ActualAreaWindow, ui::button(app.Form7(), "Button1"));

void WholeSingleRoad(benchmark::State& state) {
    SingleRoad road;
    for (auto _ : state)
        road.walk();
}
BENCHMARK(WholeSingleRoad)->Unit(benchmark::kMicrosecond);

// One entry on the multi-substance road: chlorine, 10 t, 0.05 m at 20 °C, 1 m/s, 1 h, inversion. A facility
// holds a handful of substances, so every 20 entries the program starts afresh (outside the timing).
struct MultiRoad {
    SilentDialogs dialogs;
    Application app;

    // With `autosave` false, no autosave runs: its cost is a figure of its own (Autosave).
    explicit MultiRoad(bool autosave = true) : app(dialogs, autosave ? benchFolders() : withoutAutosave()) {
        start();
    }

    static ProgramFolders withoutAutosave() {
        ProgramFolders folders = benchFolders();
        folders.reportFolder.clear();
        return folders;
    }

    void start() {
        app.run(false);
        ui::edit(app.Formi(), "Edit1")->setText(QStringLiteral("20"));
        ui::edit(app.Formi(), "Edit2")->setText(QStringLiteral("1"));
        ui::edit(app.Formi(), "Edit3")->setText(QStringLiteral("1"));
        ui::listBox(app.Formi(), "ListBox1")->choose(0);
        ui::listBox(app.Formi1(), "ListBox1")->choose(30);
        ui::edit(app.Formi1(), "Edit1")->setText(QStringLiteral("10"));
        ui::edit(app.Formi1(), "Edit2")->setText(QStringLiteral("0.05"));
    }
};

void MultiSubstanceEntry(benchmark::State& state) {
    auto road = std::make_unique<MultiRoad>();
    int entries = 0;
    for (auto _ : state) {
        if (++entries % 20 == 0) {
            state.PauseTiming();
            road = std::make_unique<MultiRoad>();
            state.ResumeTiming();
        }
        ui::button(road->app.Formi1(), "Button1")->click();
    }
}
BENCHMARK(MultiSubstanceEntry)->Unit(benchmark::kMicrosecond);

// One entry through the windows on a facility that already holds `range(0)` entries, as the operator waits
// for it: the click, then the event loop until the lists of the facility window are laid out and painted;
// with `range(1)`, the record window open beside them and brought up to date as well. The 10,000th entry
// costs what the first does. The autosave that follows calculations, a few seconds apart at the most, is
// measured by itself below.
// Kept a function of its own, for a profiler to tell the timed part from the set-up.
[[gnu::noinline]] void enterAndShow(QAbstractButton* ok) {
    ok->click();
    QApplication::processEvents();
}

void MultiSubstanceEntryAfter(benchmark::State& state) {
    MultiRoad road(false);
    road.app.Formi().Show();
    road.app.Formi1().Show();
    if (state.range(1) != 0)
        road.app.Formrec().Show();
    QAbstractButton* ok = ui::button(road.app.Formi1(), "Button1");
    for (int i = 0; i < state.range(0); ++i)
        ok->click();
    QApplication::processEvents();
    for (auto _ : state)
        enterAndShow(ok);
}
BENCHMARK(MultiSubstanceEntryAfter)
    ->ArgNames({"entries", "record"})
    ->Args({1, 0})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Iterations(400)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(MultiSubstanceEntryAfter)
    ->ArgNames({"entries", "record"})
    ->Args({10, 1})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Iterations(50)
    ->Unit(benchmark::kMicrosecond);

// The autosave of a facility of `range(0)` entries: every window's state taken, made a document and
// written whole.
void Autosave(benchmark::State& state) {
    MultiRoad road;
    QAbstractButton* ok = ui::button(road.app.Formi1(), "Button1");
    for (int i = 0; i < state.range(0); ++i)
        ok->click();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        ui::edit(road.app.Formi1(), "Edit1")
            ->setText(state.iterations() % 2 ? QStringLiteral("10") : QStringLiteral("11"));
        state.ResumeTiming();
        road.app.document().autosave();
    }
}
BENCHMARK(Autosave)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

// The report of both roads: built, written to its file and read back into the results window.
void ReportBuild(benchmark::State& state) {
    SingleRoad road;
    ui::edit(road.app.Formi1(), "Edit1")->setText(QStringLiteral("10"));
    for (auto _ : state)
        road.app.buildReport();
}
BENCHMARK(ReportBuild)->Unit(benchmark::kMicrosecond);

// The calculation record of the chlorine road through every step, built and made text.
void RecordChlorineRoad(benchmark::State& state) {
    SingleRoad road;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            record::toText(record::calculationRecord(road.app.singleRoad(), road.app.facilityRoad())));
}
BENCHMARK(RecordChlorineRoad)->Unit(benchmark::kMicrosecond);

// The record of a facility of `range(0)` entries, built and made text, and the shown record window
// rebuilt: four times the entries cost four times the time.
void RecordFacility(benchmark::State& state) {
    MultiRoad road;
    road.app.Formi().Show();
    QAbstractButton* ok = ui::button(road.app.Formi1(), "Button1");
    for (int i = 0; i < state.range(0); ++i)
        ok->click();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            record::toText(record::calculationRecord(road.app.singleRoad(), road.app.facilityRoad())));
}
BENCHMARK(RecordFacility)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// The record window shown over a facility of `range(0)` entries, rebuilt and painted.
void RecordWindowFacility(benchmark::State& state) {
    MultiRoad road;
    road.app.Formi().Show();
    QAbstractButton* ok = ui::button(road.app.Formi1(), "Button1");
    for (int i = 0; i < state.range(0); ++i)
        ok->click();
    TFormrec& record = road.app.Formrec();
    record.Show();
    QApplication::processEvents();
    for (auto _ : state) {
        record.refresh();
        record.repaint();
    }
}
BENCHMARK(RecordWindowFacility)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// The forecast window: one change of an input (the wind, typed anew) recomputes every value and paints
// the results and the zone; for the chlorine example (0) and a facility of 100 substances. A frame is
// 16 ms.
void ForecastWindowChange(benchmark::State& state) {
    SilentDialogs dialogs;
    Application app(dialogs, benchFolders());
    app.run(false);
    TFormforecast& w = app.Formforecast();
    w.Show();
    const auto type = [&](const char* name, const char* text) {
        ui::edit(w, name)->setText(QString::fromLatin1(text));
    };
    ui::comboBox(w, "SubstanceBox")->type(QStringLiteral("Хлор"));
    for (const auto& [name, text] : {std::pair{"AmountEdit", "10"},
                                     {"LayerEdit", "0.05"},
                                     {"TemperatureEdit", "20"},
                                     {"HoursEdit", "1"},
                                     {"DistanceEdit", "4"},
                                     {"PeopleEdit", "1000"},
                                     {"ProvisionEdit", "60"},
                                     {"WindFromEdit", "315"}})
        type(name, text);
    ui::comboBox(w, "TimeOfDayBox")->choose(1);
    ui::comboBox(w, "CloudBox")->choose(1);
    ui::comboBox(w, "PlaceBox")->choose(1);
    if (state.range(0) > 0) {
        ui::comboBox(w, "ModeBox")->choose(1);
        auto* table = w.findChild<QTableWidget*>(QStringLiteral("SubstancesTable"));
        const char* names[] = {"Хлор", "Аммиак под давл.", "Сероводород", "Фосген"};
        for (int i = 0; i < state.range(0); ++i) {
            ui::button(w, "AddSubstanceButton")->click();
            table->item(i, 0)->setText(QString::fromUtf8(names[i % 4]));
            table->item(i, 1)->setText(QString::number(1 + i % 7));
        }
    }
    QApplication::processEvents();
    bool odd = false;
    // The event loop runs once, as after a keystroke: the values are recomputed at the change and every
    // widget they changed (the results table, the zone, the labels) is painted.
    for (auto _ : state) {
        type("WindEdit", (odd = !odd) ? "1" : "2.5");
        QApplication::processEvents();
    }
    if (!w.forecast().depth.known())
        state.SkipWithError("the forecast has no depth");
}
BENCHMARK(ForecastWindowChange)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

// Dialogs that name `path` where the scenario to save is asked for.
class SavingDialogs : public SilentDialogs {
public:
    explicit SavingDialogs(QString path) : m_path(std::move(path)) {}
    std::optional<QString> askSaveDocumentName(const QString&, const QString&, const QString&) override {
        return m_path;
    }

private:
    QString m_path;
};

// A facility of `entries` entries, of thirty substances and fifty amounts, entered through the windows.
void enterFacility(Application& app, int entries) {
    ui::edit(app.Formi(), "Edit1")->setText(QStringLiteral("20"));
    ui::edit(app.Formi(), "Edit2")->setText(QStringLiteral("1"));
    ui::edit(app.Formi(), "Edit3")->setText(QStringLiteral("1"));
    ui::listBox(app.Formi(), "ListBox1")->choose(0);
    QAbstractButton* ok = ui::button(app.Formi1(), "Button1");
    for (int i = 0; i < entries; ++i) {
        ui::listBox(app.Formi1(), "ListBox1")->choose(i % 30);
        ui::edit(app.Formi1(), "Edit1")->setText(QString::number(1 + i % 50));
        ui::edit(app.Formi1(), "Edit2")->setText(QStringLiteral("0.05"));
        ok->click();
    }
}

// The scenario the start-up with a file opens: a facility of `entries` entries, saved as the operator saves.
QString writeFacilityScenario(const QString& path, int entries) {
    SavingDialogs dialogs(path);
    Application app(dialogs, benchFolders());
    app.run(false);
    enterFacility(app, entries);
    app.document().saveScenarioAs();
    return path;
}

// The operator's save of a facility of `range(0)` entries: every window made, its state taken, made a
// document and written whole.
void SaveScenario(benchmark::State& state) {
    QTemporaryDir dir;
    SavingDialogs dialogs(dir.filePath(QStringLiteral("saved.zarn")));
    Application app(dialogs, MultiRoad::withoutAutosave());
    app.run(false);
    enterFacility(app, static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (!app.document().saveScenarioAs())
            state.SkipWithError("the scenario was not saved");
}
BENCHMARK(SaveScenario)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

// The operator's opening of that file: read, checked against the windows, brought to them and to both
// roads, and the event loop run until the windows show it.
void OpenScenario(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path =
        writeFacilityScenario(dir.filePath(QStringLiteral("opened.zarn")), static_cast<int>(state.range(0)));
    SilentDialogs dialogs;
    Application app(dialogs, MultiRoad::withoutAutosave());
    app.run(false);
    for (auto _ : state) {
        if (!app.openScenario(path))
            state.SkipWithError("the scenario did not open");
        QApplication::processEvents();
    }
}
BENCHMARK(OpenScenario)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

// What the offscreen platform says of every window it is asked to raise or stack (it has no window
// stacking), and that the machine names no runtime folder: the platform's and the machine's, not the
// program's, and they would bury the figures. Anything else Qt says is printed as usual.
QtMessageHandler qtHandler = nullptr;

void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support")) ||
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    qtHandler(type, context, message);
}

// The console reporter without the warning that the benchmark library was built without NDEBUG (Debian's
// package is): the timed loops are inline code of this file, compiled with the build's optimisation, and
// the library's own work between batches of iterations is outside the time measured. A line says so.
class Reporter : public benchmark::ConsoleReporter {
public:
    bool ReportContext(const Context& context) override {
        name_field_width_ = context.name_field_width;
        printed_header_ = false;
        prev_counters_.clear();
        std::ostringstream basic;
        PrintBasicContext(&basic, context);
        std::istringstream lines(basic.str());
        for (std::string line; std::getline(lines, line);) {
            if (line.find("Library was built as DEBUG") != std::string::npos)
                line = "The benchmark library is the system's build with its checks on; the loops timed are "
                       "this build's own optimised code.";
            GetErrorStream() << line << '\n';
        }
        return true;
    }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtHandler = qInstallMessageHandler(quietPlatform);
    // The scenario of the start-up with a file, for scripts/startup-instructions.
    if (argc == 3 && QByteArray(argv[1]) == "--write-scenario") {
        QApplication qapp(argc, argv);
        QApplication::setApplicationName(QStringLiteral("zarn"));
        text::setDecimalSeparator(u'.');
        writeFacilityScenario(QString::fromLocal8Bit(argv[2]), scenarioEntries);
        return 0;
    }
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zarn"));
    QApplication::setQuitOnLastWindowClosed(false);
    text::setDecimalSeparator(u'.');
    QTemporaryDir scenarios;
    scenarioFile =
        writeFacilityScenario(scenarios.filePath(QStringLiteral("facility.zarn")), scenarioEntries);

    // Five repetitions of each figure, reported as their mean, median, spread and coefficient of
    // variation, unless the command line asks otherwise.
    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    const auto given = [&](const char* option) {
        for (int i = 1; i < argc; ++i)
            if (std::string(argv[i]).rfind(option, 0) == 0)
                return true;
        return false;
    };
    if (!given("--benchmark_repetitions"))
        arguments.push_back(repetitions.data());
    if (!given("--benchmark_report_aggregates_only") && !given("--benchmark_display_aggregates_only"))
        arguments.push_back(aggregates.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
