// Multi-substance hub Form01: the steps of the forecast for a destroyed facility with several substances.
#include "multi/vozm.h"

#include "app/Application.h"
#include "app/Messages.h"
#include "auxiliary/Potery.h"
#include "calc/area.h"
#include "calc/weather.h"
#include "multi/NewGlub.h"
#include "platform/Dialogs.h"
#include "platform/NumberText.h"
#include "platform/WindowLayout.h"
#include "zone/graf.h"

#include <QGridLayout>

#include <optional>

using platform::Button;
using platform::Edit;
using platform::Label;

TForm01::TForm01(Application& app)
    : Form(app.dialogs(), "Form01", QStringLiteral("Расчёт параметров для нескольких веществ"),
           QSize(536, 300)),
      m_app(app) {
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

    // Only the program writes the result fields.
    for (Edit* field : {Edit1, Edit4, Edit2, Edit3})
        platform::makeResultField(field);
    for (Label* unit : {Label1, Label2, Label3, Label6})
        platform::makeUnitLabel(unit);
    for (Label* exponent : {Label4, Label5})
        platform::makeExponentLabel(exponent);
    Button5->setEnabled(false);
    Button2->setEnabled(false);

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
    grid->addWidget(Button4, row, 0, Qt::AlignLeft);
    grid->setRowStretch(row + 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnMinimumWidth(2, 28);

    on(Edit1, &QLineEdit::textChanged, &TForm01::Edit1Change);
    on(Button1, &QPushButton::clicked, &TForm01::Button1Click);
    on(Button5, &QPushButton::clicked, &TForm01::Button5Click);
    on(Button2, &QPushButton::clicked, &TForm01::Button2Click);
    on(Button3, &QPushButton::clicked, &TForm01::Button3Click);
    on(Button4, &QPushButton::clicked, &TForm01::Button4Click);
}

// The two area steps need a depth; the text is not parsed ("0" counts).
void TForm01::Edit1Change() {
    const bool depth = !Edit1->text().isEmpty();
    Button2->setEnabled(depth);
    Button5->setEnabled(depth);
}

void TForm01::Button1Click() {
    m_app.Formi().Show();
}

// Area of actual contamination from the depth, the class and the time of Formi.
void TForm01::Button5Click() {
    const TFormi& weather = m_app.Formi();
    const std::optional<calc::StabilityClass> stability =
        calc::classFromPosition(weather.ListBox1->itemIndex());
    const float hours = platform::parseNumber(weather.Edit3->text());
    const float depth = platform::parseNumber(Edit1->text());

    // A missing class or a negative time has no coefficient or power to stand on: nothing is written.
    bool refused = false;
    if (!stability) {
        dialogs().showError(messages::noStabilityClass);
        refused = true;
    }
    if (hours < 0) {
        dialogs().showError(messages::negativeTime);
        refused = true;
    }
    if (refused)
        return;

    m_k8 = calc::actualAreaCoefficient(*stability);
    m_hours = hours;
    m_actualDepth = depth;
    m_actualArea = calc::actualArea(m_k8, m_actualDepth, m_hours);
    Edit4->setText(platform::showNumber(m_actualArea));
}

// Area of possible contamination from the depth and the wind of Formi; the sector window shows it.
void TForm01::Button2Click() {
    m_possibleDepth = platform::parseNumber(Edit1->text());
    m_windSpeed = platform::parseNumber(m_app.Formi().Edit2->text());

    // A negative wind has no sector: nothing is written and no earlier angle is reused.
    const std::optional<float> angle = calc::sectorAngle(m_windSpeed);
    if (!angle) {
        dialogs().showError(messages::negativeWind);
        return;
    }
    m_angle = *angle;
    m_possibleArea = calc::possibleArea(m_possibleDepth, m_angle);
    // A picture that cannot be loaded ends the step here, before the hub's field is written.
    m_app.Form31().fillSector(m_angle, m_possibleArea);
    Edit2->setText(platform::showNumber(m_possibleArea));
}

void TForm01::Button3Click() {
    m_app.Fo().Show();
}

void TForm01::Button4Click() {
    close();
}
