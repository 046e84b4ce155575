// Application: the window registry of the program.
#include "app/Application.h"

#include "app/About.h"
#include "app/Help.h"
#include "app/scenario_document.h"
#include "app/pr.h"
#include "app/rec.h"
#include "app/rez.h"
#include "facility/FacilityRoad.h"
#include "facility/NewGlub.h"
#include "facility/NewGlub1.h"
#include "facility/vozm.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Guard.h"
#include "platform/Translation.h"
#include "shared/Potery.h"
#include "shared/graf.h"
#include "single/Kol_har.h"
#include "single/SingleRoad.h"
#include "single/Vrem_podh.h"
#include "single/Vrpod.h"
#include "single/Zarn.h"
#include "single/veshestvo.h"

#include <QApplication>
#include <QIcon>

Application::Application(platform::Dialogs& dialogs, ProgramFolders folders)
    : m_dialogs(dialogs), m_folders(std::move(folders)), m_singleRoad(std::make_unique<SingleRoad>()),
      m_facilityRoad(std::make_unique<FacilityRoad>()) {
    // The windows both roads open.
    m_fo = std::make_unique<TFo>(dialogs, m_singleRoad->lossesState());
    m_form31 = std::make_unique<TForm31>(dialogs, m_folders.sectorFolder);
    QObject::connect(m_fo.get(), &TFo::lossesComputed, m_facilityRoad.get(), &FacilityRoad::showLosses);
    QObject::connect(m_fo.get(), &TFo::lossesComputed, m_singleRoad.get(), &SingleRoad::showLosses);

    // The single-substance road.
    m_form21 = std::make_unique<TForm21>(dialogs);
    m_form2 = std::make_unique<TForm2>(dialogs, *m_singleRoad, *m_form21);
    m_form7 = std::make_unique<TForm7>(dialogs, *m_singleRoad);
    m_forma = std::make_unique<TForma>(dialogs, *m_singleRoad, *m_form2);
    m_form1 = std::make_unique<TForm1>(dialogs, *m_singleRoad,
                                       TForm1::Windows{*m_form2, *m_form7, *m_forma, *m_fo, *m_form31});

    // The facility road; the destruction window opens the entry, which reads the destruction window's
    // weather.
    m_formi1 =
        std::make_unique<TFormi1>(dialogs, *m_facilityRoad, [this] { return m_formi->weatherTexts(); });
    m_formi = std::make_unique<TFormi>(dialogs, *m_facilityRoad, *m_formi1);
    m_form01 =
        std::make_unique<TForm01>(dialogs, *m_facilityRoad, TForm01::Windows{*m_formi, *m_fo, *m_form31});

    m_formAb = std::make_unique<TFormAb>(*this);
    m_formrez = std::make_unique<TFormrez>(*this);
    m_form0 = std::make_unique<TForm0>(*this);
    m_formhelp = std::make_unique<TFormhelp>(*this);
    m_formrec = std::make_unique<TFormrec>(*this);
    for (platform::Form* window : windows())
        window->setHelp([this] { m_formhelp->Show(); });
    m_document = std::make_unique<ScenarioDocument>(*this);
    QObject::connect(m_document.get(), &ScenarioDocument::recentFilesChanged, m_form0.get(),
                     [this] { m_form0->fillRecent(); });
    m_form0->fillRecent();
}

Application::~Application() = default;

bool Application::openScenario(const QString& path) {
    return m_document->openFile(path);
}

int Application::run(bool runLoop) {
    m_form0->Show();
    if (runLoop && !m_ended)
        QApplication::exec();
    return 0;
}

void Application::end() {
    if (m_ended)
        return;
    m_ended = true;
    for (platform::Form* window : windows())
        window->hide();
    QApplication::exit(0);
}

std::vector<platform::Form*> Application::windows() const {
    return {m_form0.get(),  m_form1.get(),  m_form2.get(),   m_form7.get(),   m_forma.get(),
            m_fo.get(),     m_formi.get(),  m_formi1.get(),  m_formAb.get(),  m_form31.get(),
            m_form01.get(), m_form21.get(), m_formrez.get(), m_formhelp.get(), m_formrec.get()};
}

void setUpProgram() {
    QApplication::setApplicationName(QStringLiteral("zarn"));
    QApplication::setApplicationDisplayName(QStringLiteral("Прогноз аварии на ХОО"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/zarn/zarn.svg")));
    // Without Qt's translation the program still runs, with Qt's own buttons and dialogs in English.
    platform::installQtTranslation(QStringLiteral("ru"));
}

int guardedStart(platform::Dialogs& dialogs, const std::function<int()>& start) {
    int code = 0;
    platform::runGuarded(dialogs, [&] { code = start(); });
    return code;
}
