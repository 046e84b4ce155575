// Application: the window registry of the program.
#include "app/Application.h"

#include "app/About.h"
#include "app/Help.h"
#include "app/pr.h"
#include "app/rez.h"
#include "auxiliary/Potery.h"
#include "auxiliary/Vrem_podh.h"
#include "auxiliary/Vrpod.h"
#include "multi/NewGlub.h"
#include "multi/NewGlub1.h"
#include "multi/vozm.h"
#include "platform/Dialogs.h"
#include "platform/Translation.h"
#include "substance/Kol_har.h"
#include "substance/veshestvo.h"
#include "zone/Zarn.h"
#include "zone/graf.h"

#include <QApplication>
#include <QIcon>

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
    m_formhelp = std::make_unique<TFormhelp>(*this);
    for (platform::Form* window : windows())
        window->setHelp([this] { m_formhelp->Show(); });
}

Application::~Application() = default;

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
            m_form01.get(), m_form21.get(), m_formrez.get(), m_formhelp.get()};
}

void setUpProgram() {
    QApplication::setApplicationName(QStringLiteral("zarn"));
    QApplication::setApplicationDisplayName(QStringLiteral("Прогноз аварии на ХОО"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/zarn/zarn.svg")));
    // Without Qt's translation the program still runs, with Qt's own buttons and dialogs in English.
    platform::installQtTranslation(QStringLiteral("ru"));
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
