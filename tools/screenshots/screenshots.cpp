// Renders every window of the program to PNG, for looking at the layouts without a display.
#include "app/Application.h"
#include "app/Forecast.h"
#include "app/ProgramFolders.h"
#include "app/rec.h"
#include "facility/NewGlub.h"
#include "facility/NewGlub1.h"
#include "facility/vozm.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "roads/FacilityRoad.h"
#include "roads/SingleRoad.h"
#include "single/Kol_har.h"
#include "single/Vrpod.h"
#include "single/Zarn.h"
#include "text/NumberText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTableWidget>
#include <QTextStream>

#include <cstdio>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The screenshots run unattended: a message the windows would show is written to standard error and the
// run fails, and no dialog waits for an answer.
class LoggingDialogs : public platform::Dialogs {
public:
    void showError(const QString& text) override { log(text); }
    void showEscapedError(const QString& text) override { log(text); }
    std::optional<QString> askSaveFileName(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> askOpenFileName(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> askSaveDocumentName(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    bool askPrint(QPrinter&) override { return false; }
    platform::SaveChoice askSaveChanges(const QString& text) override {
        log(text);
        return platform::SaveChoice::Discard;
    }
    bool askYesNo(const QString& text) override {
        log(text);
        return true;
    }
    bool failed = false;

private:
    void log(const QString& text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        failed = true;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    setUpProgram();
    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(outDir);

    LoggingDialogs dialogs;
    // The pictures the build drew, whatever folder this tool runs from.
    ProgramFolders folders = ProgramFolders::standard();
    folders.sectorFolder = QStringLiteral(ZARN_SECTOR_DIR);
    Application app(dialogs, folders);
    app.run(false);
    // Every window, made now: the program makes them on first use.
    const std::vector<platform::Form*> windows = app.windows();
    int saved = 0;
    for (platform::Form* form : windows) {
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
    if (saved != static_cast<int>(windows.size()))
        return 1;

    // The record window with the chlorine example on the single road, then with a facility of two
    // substances as well.
    const auto grab = [&](const char* name) {
        app.Formrec().Show();
        QApplication::processEvents();
        const QString path = QDir(outDir).filePath(QString::fromLatin1(name));
        QTextStream(stdout) << path << "\n";
        return app.Formrec().grab().save(path);
    };
    // Both roads are walked through their windows, as an operator types and clicks.
    const auto number = [](const char* text) {
        return QString::fromLatin1(text).replace(u'.', text::decimalSeparator());
    };
    const auto type = [&](QWidget& window, const char* name, const char* text) {
        window.findChild<QLineEdit*>(QString::fromLatin1(name))->setText(number(text));
    };
    const auto choose = [](QWidget& window, const char* name, int position) {
        window.findChild<platform::ListBox*>(QString::fromLatin1(name))->choose(position);
    };
    const auto click = [](QWidget& window, const char* name) {
        window.findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
    };
    QWidget& conditions = app.Form2();
    choose(conditions, "ListBox1", 30);
    for (const auto& [name, text] :
         {std::pair{"Edit1", "10"}, {"Edit2", "1"}, {"Edit4", "20"}, {"Edit6", "0.05"}, {"Edit7", "1"}})
        type(conditions, name, text);
    for (const char* list : {"ComboBox1", "ComboBox2"})
        conditions.findChild<platform::ComboBox*>(QString::fromLatin1(list))->choose(1);
    click(conditions, "Button1");
    QWidget& hub = app.Form1();
    for (const char* step : {"Button4", "Button6", "Button5"})
        click(hub, step);
    click(hub, "Button7");
    type(app.Forma(), "Edit2", "4");
    click(app.Forma(), "Button1");
    click(hub, "Button3");
    if (!grab("Formrec-single.png"))
        return 1;

    QWidget& weather = app.Formi();
    type(weather, "Edit1", "20");
    type(weather, "Edit2", "1");
    type(weather, "Edit3", "1");
    choose(weather, "ListBox1", 0);
    QWidget& entry = app.Formi1();
    for (const auto& [position, amount] : {std::pair{30, "10"}, {2, "50"}}) {
        choose(entry, "ListBox1", position);
        type(entry, "Edit1", amount);
        type(entry, "Edit2", "0.05");
        click(entry, "Button1");
    }
    click(app.Form01(), "Button5");
    click(app.Form01(), "Button2");
    if (!grab("Formrec-both.png"))
        return 1;

    // The forecast window with the chlorine example typed in, the wind from the north-west, then a facility
    // of three substances in the same weather.
    TFormforecast& forecast = app.Formforecast();
    forecast.Show();
    const auto comboBox = [&](const char* name) {
        return forecast.findChild<platform::ComboBox*>(QString::fromLatin1(name));
    };
    comboBox("SubstanceBox")->type(QStringLiteral("Хлор"));
    for (const auto& [name, text] : {std::pair{"AmountEdit", "10"},
                                     {"LayerEdit", "0.05"},
                                     {"WindEdit", "1"},
                                     {"TemperatureEdit", "20"},
                                     {"HoursEdit", "1"},
                                     {"DistanceEdit", "4"},
                                     {"PeopleEdit", "1000"},
                                     {"ProvisionEdit", "60"},
                                     {"LatitudeEdit", "55.75"},
                                     {"LongitudeEdit", "37.62"},
                                     {"WindFromEdit", "315"}})
        type(forecast, name, text);
    comboBox("TimeOfDayBox")->choose(1);
    comboBox("CloudBox")->choose(1);
    comboBox("PlaceBox")->choose(1);
    const auto grabForecast = [&](const char* name) {
        QApplication::processEvents();
        const QString path = QDir(outDir).filePath(QString::fromLatin1(name));
        QTextStream(stdout) << path << " " << forecast.width() << "x" << forecast.height() << "\n";
        return forecast.grab().save(path);
    };
    if (!grabForecast("Formforecast-single.png"))
        return 1;
    comboBox("ModeBox")->choose(1);
    auto* table = forecast.findChild<QTableWidget*>(QStringLiteral("SubstancesTable"));
    for (const auto& [name, amount, layer] :
         {std::tuple{"Хлор", "10", "0.05"}, {"Аммиак под давл.", "50", ""}, {"Сероводород", "3", "0.1"}}) {
        click(forecast, "AddSubstanceButton");
        const int row = table->rowCount() - 1;
        table->item(row, 0)->setText(QString::fromUtf8(name));
        table->item(row, 1)->setText(number(amount));
        table->item(row, 2)->setText(number(layer));
    }
    return grabForecast("Formforecast-facility.png") && !dialogs.failed ? 0 : 1;
}
