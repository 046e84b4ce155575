// Benchmarks: the program's start-up against a bare Qt window, the calculation handlers, the report build.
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
#include "support/Find.h"
#include "text/NumberText.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

namespace {

// Dialogs that answer every box at once, so that a handler's messages cost nothing but their texts.
class SilentDialogs : public platform::Dialogs {
public:
    void showError(const QString&) override {}
    void showEscapedError(const QString&) override {}
    std::optional<QString> askSaveFileName(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> askOpenFileName(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> askSaveDocumentName(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    bool askPrint(QPrinter&) override { return false; }
    platform::SaveChoice askSaveChanges(const QString&) override { return platform::SaveChoice::Discard; }
    bool askYesNo(const QString&) override { return true; }
};

ProgramFolders benchFolders() {
    static QTemporaryDir dir;
    ProgramFolders folders;
    folders.reportFolder = dir.filePath(QStringLiteral("zarn"));
    folders.sectorFolder = QStringLiteral(ZARN_SECTOR_DIR);
    folders.settingsFile = dir.filePath(QStringLiteral("zarn.conf"));
    return folders;
}

QString self;

// The baseline: a bare Qt window with one button, created, shown and destroyed.
void showBareWindow() {
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Закрыть"), &window);
    button->move(10, 10);
    window.resize(412, 300);
    window.show();
    QApplication::processEvents();
}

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

// Creating the application in a running process: all fifteen windows, the main window shown.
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
    Application app{dialogs, benchFolders()};

    MultiRoad() {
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

// One entry through the windows on a facility that already holds `range(0)` entries: the 10,000th entry
// costs what the first does.
void MultiSubstanceEntryAfter(benchmark::State& state) {
    MultiRoad road;
    road.app.Formi().Show();
    QAbstractButton* ok = ui::button(road.app.Formi1(), "Button1");
    for (int i = 0; i < state.range(0); ++i)
        ok->click();
    for (auto _ : state)
        ok->click();
}
BENCHMARK(MultiSubstanceEntryAfter)->Arg(1)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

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

void RecordWindowFacility(benchmark::State& state) {
    MultiRoad road;
    road.app.Formi().Show();
    QAbstractButton* ok = ui::button(road.app.Formi1(), "Button1");
    for (int i = 0; i < state.range(0); ++i)
        ok->click();
    road.app.Formrec().Show();
    for (auto _ : state)
        road.app.Formrec().refresh();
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

// The body of a start-up process; returns its exit code.
int startUp(int argc, char** argv, const QString& mode) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zarn"));
    if (mode == QLatin1String("--start-bare")) {
        showBareWindow();
        return 0;
    }
    // The bare window kept on screen, for scripts/peak-memory to measure.
    if (mode == QLatin1String("--start-bare-held")) {
        QWidget window;
        auto* button = new QPushButton(QStringLiteral("Закрыть"), &window);
        button->move(10, 10);
        window.resize(412, 300);
        window.show();
        return QApplication::exec();
    }
    // As the program starts: its names, icon and Qt's texts, then the windows.
    setUpProgram();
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
    text::setDecimalSeparator(u'.');
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
