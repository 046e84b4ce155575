// Main window Form0: opens the two roads, keeps scenarios, views and saves the results report, ends the
// program.
#include "app/pr.h"

#include "app/scenario_document.h"
#include "platform/Dialogs.h"
#include "text/TextFile.h"

#include <QCloseEvent>
#include <QDir>
#include <QShortcut>
#include <QVBoxLayout>

#include <utility>

// The third letter of the caption is a Latin "a"; the About window spells the title in Cyrillic only.
TForm0::TForm0(platform::Dialogs& dialogs, Commands commands)
    : Form(dialogs, "Form0",
           QStringLiteral("Программа расчета ав") + QLatin1Char('a') + QStringLiteral("рии на ХОО"),
           QSize(412, 300)),
      m_commands(std::move(commands)) {
    MainMenu1 = make<QMenuBar>("MainMenu1");
    // Alt+Ф opens the menu, as F10 does; the menu shows "Файл".
    N1 = MainMenu1->addMenu(QStringLiteral("&Файл"));
    N1->setObjectName(QStringLiteral("N1"));
    N11 = addMenuItem("N11", QStringLiteral("Новый сценарий"));
    N11->setShortcut(QKeySequence::New);
    N7 = addMenuItem("N7", QStringLiteral("Открыть сценарий…"));
    N7->setShortcut(QKeySequence::Open);
    N8 = addMenuItem("N8", QStringLiteral("Сохранить сценарий"));
    N8->setShortcut(QKeySequence::Save);
    N9 = addMenuItem("N9", QStringLiteral("Сохранить сценарий как…"));
    N9->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    N10 = N1->addMenu(QStringLiteral("Недавние сценарии"));
    N10->setObjectName(QStringLiteral("N10"));
    ScenarioSeparator = N1->addSeparator();
    ScenarioSeparator->setObjectName(QStringLiteral("ScenarioSeparator"));
    N15 = addMenuItem("N15", QStringLiteral("Прогноз в одном окне…"));
    N15->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    N5 = addMenuItem("N5", QStringLiteral("Просмотреть результаты"));
    N6 = addMenuItem("N6", QStringLiteral("Сохранить результаты как"));
    N12 = addMenuItem("N12", QStringLiteral("Ход расчёта…"));
    N12->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    N13 = addMenuItem("N13", QStringLiteral("Проверка расчётов…"));
    N14 = addMenuItem("N14", QStringLiteral("Справка"));
    N14->setShortcut(QKeySequence(Qt::Key_F1));
    N2 = addMenuItem("N2", QStringLiteral("О программе"));
    N3 = N1->addSeparator();
    N3->setObjectName(QStringLiteral("N3"));
    N4 = addMenuItem("N4", QStringLiteral("Выход"));
    // The program's settings beside "Файл": the map under the zone drawings.
    N17 = MainMenu1->addMenu(QStringLiteral("&Настройки"));
    N17->setObjectName(QStringLiteral("N17"));
    N16 = N17->addAction(QStringLiteral("Подложка карты…"));
    N16->setObjectName(QStringLiteral("N16"));

    Button1 = make<platform::Button>("Button1", QStringLiteral("Расчёт параметров при проливе одного АХОВ"));
    Button2 =
        make<platform::Button>("Button2", QStringLiteral("Расчёт параметров при проливе нескольких АХОВ"));
    Button3 = make<platform::Button>("Button3", QStringLiteral("Закрыть"));

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu1);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    layout->addStretch();
    for (auto* button : {Button1, Button2, Button3}) {
        button->setMinimumHeight(40);
        layout->addWidget(button);
    }
    layout->addStretch();

    on(Button1, &QPushButton::clicked, &TForm0::Button1Click);
    on(Button2, &QPushButton::clicked, &TForm0::Button2Click);
    on(Button3, &QPushButton::clicked, &TForm0::Button3Click);
    // The document is made after the windows; the commands reach it when chosen.
    on(N11, &QAction::triggered, [this] { m_commands.scenarios().newScenario(); });
    on(N7, &QAction::triggered, [this] { m_commands.scenarios().openChosen(); });
    on(N8, &QAction::triggered, [this] { m_commands.scenarios().saveScenario(); });
    on(N9, &QAction::triggered, [this] { m_commands.scenarios().saveScenarioAs(); });
    on(N5, &QAction::triggered, &TForm0::N5Click);
    on(N6, &QAction::triggered, &TForm0::N6Click);
    on(N12, &QAction::triggered, &TForm0::N12Click);
    on(N15, &QAction::triggered, [this] { m_commands.viewForecast(); });
    on(N16, &QAction::triggered, [this] { m_commands.mapSettings(); });
    on(N13, &QAction::triggered, &TForm0::N13Click);
    on(N14, &QAction::triggered, &TForm0::N14Click);
    on(N2, &QAction::triggered, &TForm0::N2Click);
    on(N4, &QAction::triggered, &TForm0::N4Click);

    // Escape would end the program; F10 opens the menu, as on most desktops.
    setClosesOnEscape(false);
    on(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, [this] { openMenu(); });
}

void TForm0::openMenu() {
    Show();
    MainMenu1->setActiveAction(N1->menuAction());
}

void TForm0::lendShortcutsTo(QWidget& window) {
    const auto taken = [&window](const QKeySequence& key) {
        for (const QShortcut* own : window.findChildren<QShortcut*>())
            if (own->key() == key)
                return true;
        for (const QAction* own : window.findChildren<QAction*>())
            if (own->shortcuts().contains(key))
                return true;
        return false;
    };
    for (QAction* item : {N11, N7, N8, N9, N12}) {
        const QKeySequence key = item->shortcut();
        if (taken(key))
            continue;
        auto* shortcut = new QShortcut(key, &window);
        QObject::connect(shortcut, &QShortcut::activated, item, &QAction::trigger);
    }
    if (!taken(QKeySequence(Qt::Key_F10))) {
        auto* menu = new QShortcut(QKeySequence(Qt::Key_F10), &window);
        QObject::connect(menu, &QShortcut::activated, this, [this] { openMenu(); });
    }
}

void TForm0::fillRecent() {
    N10->clear();
    const QStringList files = m_commands.scenarios().recentFiles();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        // A "&" of the path is written, not a mnemonic.
        QAction* item = N10->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QDir::toNativeSeparators(path).replace(u'&', QStringLiteral("&&"))));
        on(item, &QAction::triggered, [this, path] { m_commands.scenarios().openRecent(path); });
    }
    N10->setEnabled(!files.isEmpty());
}

QAction* TForm0::addMenuItem(const char* name, const QString& caption) {
    QAction* item = N1->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

// Work not saved is settled first; the operator may keep the program running.
void TForm0::closeEvent(QCloseEvent* event) {
    bool settled = false;
    runGuarded(dialogs(), [&] { settled = m_commands.scenarios().settleChanges(); });
    if (!settled) {
        event->ignore();
        return;
    }
    event->accept();
    m_commands.quit();
}

void TForm0::Button1Click() {
    m_commands.openSingleHub();
}

void TForm0::Button2Click() {
    m_commands.openFacilityHub();
}

void TForm0::Button3Click() {
    close();
}

// Both commands build the report afresh; a report file that cannot be written ends the command there, so
// neither a stale report nor a dialog is shown.
void TForm0::N5Click() {
    m_commands.writeReport();
    m_commands.viewResults();
}

// The copy holds the lines of the report just built, as the memo shows them, each whole however the
// window wraps it. Cancelling leaves the new report in the file and in the results window.
void TForm0::N6Click() {
    const QStringList report = m_commands.writeReport();
    const std::optional<QString> name =
        dialogs().askSaveFileName(QStringLiteral("Текстовые файлы (*.txt)"), m_saveName);
    if (!name)
        return;
    m_saveName = *name;
    text::writeLines(*name, report);
}

void TForm0::N12Click() {
    m_commands.viewRecord();
}

void TForm0::N13Click() {
    m_commands.viewCheck();
}

void TForm0::N14Click() {
    m_commands.viewGuide();
}

void TForm0::N2Click() {
    m_commands.viewAbout();
}

void TForm0::N4Click() {
    close();
}
