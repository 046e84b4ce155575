// Multi-substance hub Form01: the steps of the forecast for a destroyed facility with several substances.
#include "facility/vozm.h"

#include "facility/NewGlub.h"
#include "platform/Dialogs.h"
#include "platform/WindowLayout.h"
#include "roads/Enabling.h"
#include "roads/FacilityRoad.h"
#include "shared/CopyResults.h"
#include "shared/FieldAtFault.h"
#include "shared/graf.h"
#include "shared/Potery.h"

#include <QGridLayout>
#include <QHBoxLayout>

using platform::Button;
using platform::Edit;
using platform::Label;

// Shows the four results of a facility forecast and starts the steps that make them, while the
// arithmetic stays in the road. A click hands the road the weather typed in the destruction
// window, or opens another window; the road answers with signals, and the slots joined to them
// write the result fields. The depth field also steers the form, since its text decides whether
// the two area buttons work. The constructor's order matters: the controls must exist before the
// layout and the connections use their pointers.
TForm01::TForm01(platform::Dialogs& dialogs, FacilityRoad& road, const Windows& windows)
    : Form(dialogs, "Form01", QStringLiteral("Расчёт параметров для нескольких веществ"), QSize(536, 300)),
      m_road(road), m_windows(windows) {
    createControls();
    layOut();
    connectHandlers();
    connectRoad();
}

void TForm01::createControls() {
    Button1 = make<Button>("Button1", QStringLiteral("Расчет глубины зоны заражения при разрушении ХОО"));
    Edit1 = make<Edit>("Edit1");
    Label1 = make<Label>("Label1", QStringLiteral("км"));
    Button5 = make<Button>("Button5", QStringLiteral("Определение площади зоны фактического заражения АХОВ"));
    Edit4 = make<Edit>("Edit4");
    Label2 = make<Label>("Label2", QStringLiteral("км"));
    Label4 = make<Label>("Label4", QStringLiteral("2"));
    Button2 = make<Button>("Button2", QStringLiteral("Определение площади зоны возможного заражения АХОВ"));
    Edit2 = make<Edit>("Edit2");
    Label3 = make<Label>("Label3", QStringLiteral("км"));
    Label5 = make<Label>("Label5", QStringLiteral("2"));
    Button3 = make<Button>("Button3", QStringLiteral("Определение возможных потерь людей"));
    Edit3 = make<Edit>("Edit3");
    Label6 = make<Label>("Label6", QStringLiteral("%"));
    Button4 = make<Button>("Button4", QStringLiteral("Закрыть"));
    CopyButton = addCopyResults(*this, [this] { return resultLines(); });

    // Only the program writes the result fields.
    for (Edit* field : {Edit1, Edit4, Edit2, Edit3})
        platform::makeResultField(field);
    for (Label* unit : {Label1, Label2, Label3, Label6})
        platform::makeUnitLabel(unit);
    for (Label* exponent : {Label4, Label5})
        platform::makeExponentLabel(exponent);
    // No textChanged reaches Edit1Change() before the first depth is shown, so the two area
    // buttons are switched off by hand here.
    Button5->setEnabled(false);
    Button2->setEnabled(false);
}

void TForm01::layOut() {
    // Columns: the step's button, its result field, the unit.
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(12);
    using platform::unitCell;
    int row = 0;
    for (Button* step : {Button1, Button5, Button2, Button3})
        step->setMinimumHeight(32);
    grid->addWidget(Button1, row, 0);
    grid->addWidget(Edit1, row, 1);
    grid->addWidget(Label1, row, 2);
    ++row;
    grid->addWidget(Button5, row, 0);
    grid->addWidget(Edit4, row, 1);
    grid->addLayout(unitCell(Label2, Label4), row, 2);
    ++row;
    grid->addWidget(Button2, row, 0);
    grid->addWidget(Edit2, row, 1);
    grid->addLayout(unitCell(Label3, Label5), row, 2);
    ++row;
    grid->addWidget(Button3, row, 0);
    grid->addWidget(Edit3, row, 1);
    grid->addWidget(Label6, row, 2);
    ++row;
    auto* buttons = new QHBoxLayout;
    // Apart, as buttons side by side are: the grid's spacing is not the buttons' own.
    buttons->setSpacing(6);
    buttons->addWidget(Button4);
    buttons->addWidget(CopyButton);
    buttons->addStretch();
    grid->addLayout(buttons, row, 0);
    // With the buttons in row 4, the stretch goes to the empty row 5, which takes the spare height
    // and keeps the steps together at the top.
    grid->setRowStretch(row + 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnMinimumWidth(2, 28);
}

void TForm01::connectHandlers() {
    // textChanged also fires when the program calls setText(), which is the way a depth reaches
    // Edit1; a signal sent only for typing would leave the area buttons off.
    on(Edit1, &QLineEdit::textChanged, &TForm01::Edit1Change);
    on(Button1, &QPushButton::clicked, &TForm01::Button1Click);
    on(Button5, &QPushButton::clicked, &TForm01::Button5Click);
    on(Button2, &QPushButton::clicked, &TForm01::Button2Click);
    on(Button3, &QPushButton::clicked, &TForm01::Button3Click);
    on(Button4, &QPushButton::clicked, &TForm01::Button4Click);
}

void TForm01::connectRoad() {
    // The lambdas keep this reference and read the results when a signal arrives, so the object
    // behind results() has to live as long as the connections. Passing `this` as the context ends
    // them with the form.
    const FacilityRoad::Results& r = m_road.results();
    QObject::connect(&m_road, &FacilityRoad::depthShown, this,
                     [this, &r] { Edit1->setText(r.depth.text()); });
    QObject::connect(&m_road, &FacilityRoad::actualAreaShown, this,
                     [this, &r] { Edit4->setText(r.actualArea.text()); });
    QObject::connect(&m_road, &FacilityRoad::possibleAreaShown, this,
                     [this, &r] { Edit2->setText(r.possibleArea.text()); });
    QObject::connect(&m_road, &FacilityRoad::lossesShown, this,
                     [this, &r] { Edit3->setText(r.losses.text()); });
    QObject::connect(&m_road, &FacilityRoad::staleChanged, this, &TForm01::showStale);
}

// The slot is not told which step changed, so it asks the road about all four. The platform::
// prefix is needed, because this member's name hides the free function.
void TForm01::showStale() {
    using Step = FacilityRoad::Step;
    platform::showStale(Edit1, m_road.isStale(Step::Depth));
    platform::showStale(Edit4, m_road.isStale(Step::ActualArea));
    platform::showStale(Edit2, m_road.isStale(Step::PossibleArea));
    platform::showStale(Edit3, m_road.isStale(Step::Losses));
}

// The names as the hub's captions say them.
QStringList TForm01::resultLines() const {
    const QString km2 = QStringLiteral("км²");
    return {
        resultLine(QStringLiteral("глубина зоны заражения"), {{Edit1->text(), QStringLiteral("км")}}),
        resultLine(QStringLiteral("площадь зоны фактического заражения АХОВ"), {{Edit4->text(), km2}}),
        resultLine(QStringLiteral("площадь зоны возможного заражения АХОВ"), {{Edit2->text(), km2}}),
        resultLine(QStringLiteral("возможные потери людей"), {{Edit3->text(), QStringLiteral("%")}}),
    };
}

void TForm01::refuse(const QString& message) {
    dialogs().showError(message);
}

// The two area steps need a depth; the text is not parsed ("0" counts).
void TForm01::Edit1Change() {
    const bool depth = enabling::areaSteps(Edit1->text());
    Button2->setEnabled(depth);
    Button5->setEnabled(depth);
}

// Calculates nothing itself: the depth comes later, from what is done in other windows, through
// depthShown.
void TForm01::Button1Click() {
    m_windows.destruction.Show();
}

// The weather is read inside the step, at the click, so the latest typing counts. Only the time
// field is offered as the field at fault, and NegativeTime is tied to it; the area itself comes
// back through actualAreaShown.
void TForm01::Button5Click() {
    TFormi& destruction = m_windows.destruction;
    QWidget* hours = destruction.hoursField();
    runShowingFault(
        dialogs(), {{hours}, {{calc::Message::NegativeTime, hours}}},
        [this](const QString& message) { refuse(message); },
        [&](const Refuse& refuse) { m_road.calculateActualArea(destruction.weatherTexts(), refuse); });
}

// A picture that cannot be loaded ends the step inside the sector window, before Edit2 is written.
void TForm01::Button2Click() {
    TFormi& destruction = m_windows.destruction;
    QWidget* wind = destruction.windSpeedField();
    runShowingFault(
        dialogs(), {{wind}, {{calc::Message::NegativeWind, wind}}},
        [this](const QString& message) { refuse(message); },
        [&](const Refuse& refuse) {
            // The angle and area from the road go straight to the sector window, while Edit2 gets
            // its text separately through possibleAreaShown.
            m_road.calculatePossibleArea(destruction.weatherTexts(), refuse, [this](float angle, float area) {
                m_windows.sector.fillSector(angle, area);
            });
        });
}

// The argument tells the losses window which hub opened it; the percentage comes back to Edit3
// through lossesShown.
void TForm01::Button3Click() {
    m_windows.losses.showFrom(TFo::Hub::Facility);
}

void TForm01::Button4Click() {
    close();
}
