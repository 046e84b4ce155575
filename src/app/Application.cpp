// Application: the window registry of the program.
#include "app/Application.h"

#include "app/About.h"
#include "app/Check.h"
#include "app/Forecast.h"
#include "app/Help.h"
#include "app/forecast_dialogs.h"
#include "app/MapSettings.h"
#include "app/maptiles.h"
#include "app/pr.h"
#include "app/rec.h"
#include "app/rez.h"
#include "app/scenario_document.h"
#include "facility/NewGlub.h"
#include "facility/NewGlub1.h"
#include "facility/vozm.h"
#include "forecast/forecast_document.h"
#include "platform/DeferredIcons.h"
#include "platform/Dialogs.h"
#include "platform/FontHinting.h"
#include "platform/Guard.h"
#include "platform/PictureCache.h"
#include "platform/ProgramStyle.h"
#include "platform/Translation.h"
#include "platform/WindowLayout.h"
#include "roads/FacilityRoad.h"
#include "roads/SingleRoad.h"
#include "shared/graf.h"
#include "shared/Potery.h"
#include "single/Kol_har.h"
#include "single/veshestvo.h"
#include "single/Vrem_podh.h"
#include "single/Vrpod.h"
#include "single/Zarn.h"
#include "text/Errors.h"

#include <QApplication>
#include <QIcon>
#include <QSettings>

#include <algorithm>
#include <utility>

namespace {

// What the main window's commands do: each reaches the windows and roads through the registry.
TForm0::Commands mainWindowCommands(Application& app) {
    TForm0::Commands commands;
    commands.openSingleHub = [&app] {
        app.Form1().Show();
        app.singleRoad().showLosses(QString());
    };
    commands.openFacilityHub = [&app] {
        app.Form01().Show();
        app.facilityRoad().showLosses(QString());
    };
    commands.writeReport = [&app] { return app.buildReport(); };
    commands.viewResults = [&app] { app.Formrez().Show(); };
    commands.viewRecord = [&app] { app.Formrec().Show(); };
    commands.viewForecast = [&app] { app.Formforecast().Show(); };
    commands.mapSettings = [&app] { app.Formmap().Show(); };
    commands.viewCheck = [&app] { app.Formcheck().Show(); };
    commands.viewGuide = [&app] { app.Formhelp().Show(); };
    commands.viewAbout = [&app] { app.FormAb().Show(); };
    commands.quit = [&app] { app.endProgram(); };
    commands.scenarios = [&app]() -> ScenarioDocument& { return app.document(); };
    return commands;
}

} // namespace

Application::Application(platform::Dialogs& dialogs, ProgramFolders folders)
    : m_dialogs(dialogs), m_folders(std::move(folders)), m_singleRoad(std::make_unique<SingleRoad>()),
      m_facilityRoad(std::make_unique<FacilityRoad>()),
      m_pictures(std::make_unique<platform::PictureCache>()) {
    m_form0 = std::make_unique<TForm0>(dialogs, mainWindowCommands(*this));
    m_form0->setHelp([this] { Formhelp().Show(); });
    m_form0->setPlaces([this]() -> platform::WindowPlaces& { return places(); });
    // The other windows are made on first use; the document takes the start state of each as it is made.
    ProgramParts parts;
    parts.dialogs = &m_dialogs;
    parts.folders = &m_folders;
    parts.pictures = m_pictures.get();
    parts.single = m_singleRoad.get();
    parts.facility = m_facilityRoad.get();
    parts.mainWindow = m_form0.get();
    for (const WindowEntry& window : windowTable())
        parts.windowNames << QString::fromLatin1(window.name);
    parts.everyWindow = [this] { return windows(); };
    parts.windowsSoFar = [this] { return madeWindows(); };
    parts.windowByName = [this](const QString& name) { return windowNamed(name); };
    m_document = std::make_unique<ScenarioDocument>(std::move(parts));
    QObject::connect(m_document.get(), &ScenarioDocument::recentFilesChanged, m_form0.get(),
                     [this] { m_form0->fillRecent(); });
    m_form0->fillRecent();
}

report::Fields Application::reportFields() const {
    report::Typed typed;
    typed.substancePosition = Form2().substancePosition();
    typed.amount = Form2().amountText();
    typed.multiAmount = Formi1().amountText();
    return report::fields(*m_singleRoad, *m_facilityRoad, typed);
}

QStringList Application::buildReport() {
    const QString file = report::fileToWrite(m_folders.reportFolder, m_folders.reportFolderProblem);
    const QStringList written = report::writeFile(file, report::lines(reportFields()));
    Formrez().showReport(written);
    return written;
}

document::Document Application::forecastDocument() const {
    // The drawings placed as the record window shows them.
    return forecast::forecastDocument(report::steppedLines(reportFields()), *m_singleRoad, *m_facilityRoad,
                                      Formrec().particulars(), Formrec().frame());
}

bool Application::openScenario(const QString& path) {
    return m_document->openFile(path);
}

Application::~Application() = default;

template <class Window, class Make>
Window& Application::made(std::unique_ptr<Window>& slot, Make make) const {
    if (slot == nullptr) {
        std::unique_ptr<Window> window = make();
        adopt(*window);
        slot = std::move(window);
        windowsMade({slot.get()});
    }
    return *slot;
}

void Application::windowsMade(const std::vector<platform::Form*>& windows) const {
    if (m_document != nullptr)
        m_document->windowsMade(windows);
}

void Application::adopt(platform::Form& window) const {
    // Not parented: a child widget would show among the main window's own controls. The main window is
    // its transient parent, which keeps it above the main window and off the taskbar.
    window.setOwnerWindow(m_form0.get());
    window.setHelp([this] { Formhelp().Show(); });
    window.setPlaces([this]() -> platform::WindowPlaces& { return places(); });
    m_form0->lendShortcutsTo(window);
}

QSettings& Application::settings() const {
    if (m_settings == nullptr)
        m_settings = m_folders.settingsFile.isEmpty()
                         ? std::make_unique<QSettings>(QStringLiteral("zarn"), QStringLiteral("zarn"))
                         : std::make_unique<QSettings>(m_folders.settingsFile, QSettings::IniFormat);
    return *m_settings;
}

platform::WindowPlaces& Application::places() const {
    if (m_places == nullptr)
        m_places = std::make_unique<platform::WindowPlaces>(settings());
    return *m_places;
}

maptiles::MapTiles& Application::mapTiles() const {
    if (m_mapTiles == nullptr)
        m_mapTiles = std::make_unique<maptiles::MapTiles>(settings(), m_folders.tileCacheFolder);
    return *m_mapTiles;
}

// A settings window, not a window of the forecast: scenario files leave it out.
TFormmap& Application::Formmap() const {
    if (m_formmap == nullptr) {
        m_formmap = std::make_unique<TFormmap>(m_dialogs, mapTiles());
        adopt(*m_formmap);
    }
    return *m_formmap;
}

// The windows of the roads are made together: a road's results reach every window that shows them only
// while it exists, and the windows of both roads share the losses and the sector window.
void Application::makeRoadWindows() const {
    if (m_form1 != nullptr)
        return;
    const std::vector<platform::Form*> before = madeWindows();
    // The windows both roads open.
    m_fo = std::make_unique<TFo>(m_dialogs, m_singleRoad->lossesState());
    m_form31 = std::make_unique<TForm31>(
        m_dialogs, [this](int angle) { return m_folders.sectorPicture(angle); }, *m_pictures);
    QObject::connect(m_fo.get(), &TFo::lossesComputed, m_facilityRoad.get(), &FacilityRoad::showLosses);
    QObject::connect(m_fo.get(), &TFo::lossesComputed, m_singleRoad.get(), &SingleRoad::showLosses);
    // Both hubs show the losses; they belong to the road whose hub opened the window.
    QObject::connect(m_fo.get(), &TFo::lossesComputed, m_fo.get(), [this] {
        m_singleRoad->setLossesHere(m_fo->hub() == TFo::Hub::Single);
        m_facilityRoad->setLossesHere(m_fo->hub() == TFo::Hub::Facility);
    });
    // Both hubs' losses read the losses window: a change there may leave either stale.
    m_singleRoad->setLossesSource([this] { return m_fo->texts(); });
    m_facilityRoad->setLossesSource([this] { return m_fo->texts(); });
    QObject::connect(m_fo.get(), &TFo::inputsChanged, m_singleRoad.get(), &SingleRoad::noteInputsChanged);
    QObject::connect(m_fo.get(), &TFo::inputsChanged, m_facilityRoad.get(), &FacilityRoad::noteInputsChanged);

    // The single-substance road.
    m_form21 = std::make_unique<TForm21>(m_dialogs);
    m_form2 = std::make_unique<TForm2>(m_dialogs, *m_singleRoad, *m_form21);
    m_form7 = std::make_unique<TForm7>(m_dialogs, *m_singleRoad);
    m_forma = std::make_unique<TForma>(m_dialogs, *m_singleRoad, *m_form2);
    m_form1 = std::make_unique<TForm1>(m_dialogs, *m_singleRoad,
                                       TForm1::Windows{*m_form2, *m_form7, *m_forma, *m_fo, *m_form31});

    // The facility road; the destruction window opens the entry, which reads the destruction window's
    // weather.
    m_formi1 =
        std::make_unique<TFormi1>(m_dialogs, *m_facilityRoad, [this] { return m_formi->weatherTexts(); });
    m_formi = std::make_unique<TFormi>(m_dialogs, *m_facilityRoad, *m_formi1);
    m_form01 =
        std::make_unique<TForm01>(m_dialogs, *m_facilityRoad, TForm01::Windows{*m_formi, *m_fo, *m_form31});

    std::vector<platform::Form*> made;
    for (platform::Form* window : madeWindows())
        if (std::find(before.begin(), before.end(), window) == before.end())
            made.push_back(window);
    for (platform::Form* window : made)
        adopt(*window);
    windowsMade(made);
}

TForm1& Application::Form1() const {
    makeRoadWindows();
    return *m_form1;
}

TForm2& Application::Form2() const {
    makeRoadWindows();
    return *m_form2;
}

TForm7& Application::Form7() const {
    makeRoadWindows();
    return *m_form7;
}

TForma& Application::Forma() const {
    makeRoadWindows();
    return *m_forma;
}

TFo& Application::Fo() const {
    makeRoadWindows();
    return *m_fo;
}

TFormi& Application::Formi() const {
    makeRoadWindows();
    return *m_formi;
}

TFormi1& Application::Formi1() const {
    makeRoadWindows();
    return *m_formi1;
}

TForm31& Application::Form31() const {
    makeRoadWindows();
    return *m_form31;
}

TForm01& Application::Form01() const {
    makeRoadWindows();
    return *m_form01;
}

TForm21& Application::Form21() const {
    makeRoadWindows();
    return *m_form21;
}

TFormAb& Application::FormAb() const {
    return made(m_formAb, [this] { return std::make_unique<TFormAb>(m_dialogs); });
}

TFormrez& Application::Formrez() const {
    return made(m_formrez, [this] {
        return std::make_unique<TFormrez>(
            m_dialogs, [this] { return forecastDocument(); },
            [this] {
                return summary::document(
                    summary::ofRoads(*m_singleRoad, *m_facilityRoad, Formrec().particulars()));
            },
            [this] { Formrec().Show(); },
            [this] { return forecast::goOnWithStaleResults(m_dialogs, *m_singleRoad, *m_facilityRoad); });
    });
}

TFormhelp& Application::Formhelp() const {
    return made(m_formhelp, [this] { return std::make_unique<TFormhelp>(m_dialogs); });
}

TFormcheck& Application::Formcheck() const {
    return made(m_formcheck, [this] { return std::make_unique<TFormcheck>(m_dialogs); });
}

TFormrec& Application::Formrec() const {
    return made(m_formrec, [this] {
        auto window = std::make_unique<TFormrec>(m_dialogs, *m_singleRoad, *m_facilityRoad,
                                                 [this] { return forecastDocument(); });
        window->setMapTiles(&mapTiles());
        window->setTellMissingLibrary([this](const QString& problem) { tellMissingLibrary(problem); });
        return window;
    });
}

TFormforecast& Application::Formforecast() const {
    const bool first = m_formforecast == nullptr;
    TFormforecast& window = made(m_formforecast, [this] {
        TFormforecast::Commands commands;
        commands.openScenario = [this] { document().openChosen(); };
        commands.saveScenario = [this] { document().saveScenario(); };
        auto window = std::make_unique<TFormforecast>(m_dialogs, std::move(commands));
        window->setMapTiles(&mapTiles());
        window->setTellMissingLibrary([this](const QString& problem) { tellMissingLibrary(problem); });
        return window;
    });
    // Its page of the guide, over its results and zone: never over the inputs or the buttons.
    if (first)
        window.setHelp([this, &window] {
            TFormhelp& help = Formhelp();
            help.showSection(window.guideSection());
            const QRect over = window.resultsArea();
            help.move(over.topLeft());
            help.resize(help.width(), std::min(help.height(), over.height()));
        });
    return window;
}

// Once for the program: every drawing and each of its paints meets the same missing library.
void Application::tellMissingLibrary(const QString& problem) const {
    if (m_toldMissingLibrary)
        return;
    m_toldMissingLibrary = true;
    m_dialogs.showError(
        QStringLiteral("Зоны заражения не могут быть нарисованы: %1. Остальные результаты рассчитаны.")
            .arg(problem));
}

int Application::run(bool runLoop, const QString& first) {
    m_form0->Show();
    m_document->offerRecovery();
    if (!first.isEmpty())
        if (platform::Form* window = windowNamed(first))
            window->Show();
    if (runLoop && !m_ended) {
        QApplication::exec();
        // However the program was asked to end, it ended normally: nothing is left to bring back.
        m_document->endSession();
    }
    return 0;
}

void Application::endProgram() {
    if (m_ended)
        return;
    m_ended = true;
    for (platform::Form* window : madeWindows())
        window->hide();
    QApplication::exit(0);
}

template <class Form, std::unique_ptr<Form> Application::*slot, Form& (Application::*accessor)() const>
Application::WindowEntry Application::entry(const char* name) {
    return {name, [](const Application& app) -> platform::Form& { return (app.*accessor)(); },
            [](const Application& app) -> platform::Form* { return (app.*slot).get(); }};
}

const std::vector<Application::WindowEntry>& Application::windowTable() {
    static const std::vector<WindowEntry> table{
        entry<TForm0, &Application::m_form0, &Application::Form0>("Form0"),
        entry<TForm1, &Application::m_form1, &Application::Form1>("Form1"),
        entry<TForm2, &Application::m_form2, &Application::Form2>("Form2"),
        entry<TForm7, &Application::m_form7, &Application::Form7>("Form7"),
        entry<TForma, &Application::m_forma, &Application::Forma>("Forma"),
        entry<TFo, &Application::m_fo, &Application::Fo>("Fo"),
        entry<TFormi, &Application::m_formi, &Application::Formi>("Formi"),
        entry<TFormi1, &Application::m_formi1, &Application::Formi1>("Formi1"),
        entry<TFormAb, &Application::m_formAb, &Application::FormAb>("FormAb"),
        entry<TForm31, &Application::m_form31, &Application::Form31>("Form31"),
        entry<TForm01, &Application::m_form01, &Application::Form01>("Form01"),
        entry<TForm21, &Application::m_form21, &Application::Form21>("Form21"),
        entry<TFormrez, &Application::m_formrez, &Application::Formrez>("Formrez"),
        entry<TFormhelp, &Application::m_formhelp, &Application::Formhelp>("Formhelp"),
        entry<TFormcheck, &Application::m_formcheck, &Application::Formcheck>("Formcheck"),
        entry<TFormrec, &Application::m_formrec, &Application::Formrec>("Formrec"),
        entry<TFormforecast, &Application::m_formforecast, &Application::Formforecast>("Formforecast"),
    };
    return table;
}

std::vector<platform::Form*> Application::windows() const {
    std::vector<platform::Form*> out;
    for (const WindowEntry& window : windowTable())
        out.push_back(&window.reach(*this));
    return out;
}

platform::Form* Application::windowNamed(const QString& name) const {
    for (const WindowEntry& window : windowTable())
        if (name == QLatin1String(window.name))
            return &window.reach(*this);
    return nullptr;
}

std::vector<platform::Form*> Application::madeWindows() const {
    std::vector<platform::Form*> made;
    for (const WindowEntry& window : windowTable())
        if (platform::Form* form = window.ifMade(*this))
            made.push_back(form);
    return made;
}

void setUpProgram() {
    QApplication::setApplicationName(QStringLiteral("zarn"));
    QApplication::setApplicationDisplayName(QStringLiteral("Прогноз аварии на ХОО"));
    // The icon and the style's own icons are read when first drawn: reading them loads Qt's icon and
    // image plugins, which the first frame on an offscreen or a plain X display does not need.
    platform::installProgramStyle();
    platform::installFontHinting();
    QApplication::setWindowIcon(
        platform::deferredIcon([] { return QIcon(QStringLiteral(":/zarn/zarn.svg")); }));
    // Without Qt's translation the program still runs, with Qt's own buttons and dialogs in English.
    platform::installQtTranslation(QStringLiteral("ru"));
}

int guardedStart(platform::Dialogs& dialogs, const std::function<int()>& start) {
    int code = 0;
    platform::runGuarded(dialogs, [&] { code = start(); });
    return code;
}
