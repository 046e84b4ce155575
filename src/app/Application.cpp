// Application: the window registry of the program.
#include "app/Application.h"

#include "app/About.h"
#include "app/document.h"
#include "app/pr.h"
#include "app/rez.h"
#include "auxiliary/Potery.h"
#include "auxiliary/Vrem_podh.h"
#include "auxiliary/Vrpod.h"
#include "multi/NewGlub.h"
#include "multi/NewGlub1.h"
#include "multi/vozm.h"
#include "platform/Dialogs.h"
#include "substance/Kol_har.h"
#include "substance/veshestvo.h"
#include "zone/Zarn.h"
#include "zone/graf.h"

#include <QApplication>

Application::Application(platform::Dialogs& dialogs, platform::ProgramFolders folders)
    : m_dialogs(dialogs), m_folders(std::move(folders)) {
    m_form0 = std::make_unique<TForm0>(*this);
    m_form1 = std::make_unique<TForm1>(*this);
    m_form2 = std::make_unique<TForm2>(*this);
    m_form7 = std::make_unique<TForm7>(*this);
    m_forma = std::make_unique<TForma>(*this);
    m_fo = std::make_unique<TFo>(*this);
    m_formi = std::make_unique<TFormi>(*this);
    m_formi1 = std::make_unique<TFormi1>(*this);
    m_formAb = std::make_unique<TFormAb>(*this);
    m_form31 = std::make_unique<TForm31>(*this);
    m_form01 = std::make_unique<TForm01>(*this);
    m_form21 = std::make_unique<TForm21>(*this);
    m_formrez = std::make_unique<TFormrez>(*this);
    m_document = std::make_unique<ScenarioDocument>(*this);
    QObject::connect(m_document.get(), &ScenarioDocument::recentFilesChanged, m_form0.get(),
                     [this] { m_form0->fillRecent(); });
    m_form0->fillRecent();
}

Application::~Application() = default;

std::vector<platform::Form*> Application::windows() const {
    return {m_form0.get(),  m_form1.get(),  m_form2.get(),  m_form7.get(),  m_forma.get(),
            m_fo.get(),     m_formi.get(),  m_formi1.get(), m_formAb.get(), m_form31.get(),
            m_form01.get(), m_form21.get(), m_formrez.get()};
}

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
    for (QWidget* window : windows())
        window->hide();
    QApplication::exit(0);
}

int guardedStart(platform::Dialogs& dialogs, const std::function<int()>& start) {
    try {
        return start();
    } catch (const std::exception& e) {
        dialogs.showEscapedError(platform::escapedErrorText(QString::fromUtf8(e.what())));
    } catch (...) {
        dialogs.showEscapedError(platform::escapedErrorText(QStringLiteral("Неизвестная ошибка")));
    }
    return 0;
}
