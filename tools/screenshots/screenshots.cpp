// Renders every window of the program to PNG, for looking at the layouts without a display.
#include "app/Application.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "app/ProgramFolders.h"
#include "app/rec.h"
#include "facility/FacilityRoad.h"
#include "platform/NumberText.h"
#include "single/SingleRoad.h"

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
    if (saved != static_cast<int>(app.windows().size()))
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
    const auto number = [](const char* text) {
        return QString::fromLatin1(text).replace(u'.', platform::decimalSeparator());
    };
    const Refuse ignore = [](const QString&) {};
    SingleRoad& single = app.singleRoad();
    SingleRoad::EquivalentTexts texts;
    texts.substancePosition = 30;
    texts.amount = number("10");
    texts.windSpeed = number("1");
    texts.temperature = number("20");
    texts.layer = number("0.05");
    texts.hours = number("1");
    texts.timeOfDayPosition = 1;
    texts.cloudinessPosition = 1;
    single.calculateEquivalent(texts, std::nullopt, ignore);
    single.calculateDepth(texts.windSpeed, texts.hours, ignore);
    single.calculateActualArea(texts.hours, ignore);
    single.calculatePossibleArea(texts.windSpeed, ignore, [](float, float) {});
    single.calculateApproach(texts.windSpeed, number("4"), ignore);
    single.calculateDuration(30, texts.windSpeed, texts.temperature, texts.layer, ignore);
    if (!grab("Formrec-single.png"))
        return 1;

    FacilityRoad& facility = app.facilityRoad();
    const FacilityRoad::WeatherTexts weather{number("1"), number("20"), number("1"), 0};
    facility.enter(weather, 30, number("10"), number("0.05"), ignore, [] {});
    facility.enter(weather, 2, number("50"), number("0.05"), ignore, [] {});
    facility.calculateActualArea(weather, ignore);
    facility.calculatePossibleArea(weather, ignore, [](float, float) {});
    return grab("Formrec-both.png") ? 0 : 1;
}
