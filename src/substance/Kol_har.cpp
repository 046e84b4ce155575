// Equivalent-quantity window Form2: the substance and the conditions of the accident, the stability class
// of the air and the equivalent quantities in the primary and the secondary cloud.
#include "substance/Kol_har.h"

#include "app/Application.h"
#include "app/Messages.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "platform/WindowLayout.h"
#include "substance/veshestvo.h"
#include "zone/Zarn.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using platform::Edit;
using platform::Label;

namespace {

QStringList substanceList() {
    QStringList items;
    for (int i = 0; i < calc::substanceListSize; ++i) {
        const std::string_view text = calc::substanceListText(i);
        items << QString::fromUtf8(text);
    }
    return items;
}

// Two caption lines that read as one, set close together.
QVBoxLayout* twoLines(QWidget* first, QWidget* second) {
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(first);
    column->addWidget(second);
    return column;
}

} // namespace

TForm2::TForm2(Application& app)
    : Form(app.dialogs(), "Form2", QStringLiteral("Определение эквивалентного количества вещества"),
           QSize(546, 384)),
      m_app(app) {
    platform::setBold(this);

    ListBox1 = make<platform::ListBox>("ListBox1", substanceList());
    Label4 = make<Label>("Label4", QStringLiteral("Выберите"));
    Label5 = make<Label>("Label5", QStringLiteral("АХОВ"));
    Edit1 = make<Edit>("Edit1");
    Label1 = make<Label>("Label1", QStringLiteral("Введите количество разливше-"));
    Label2 = make<Label>("Label2", QStringLiteral("гося при аварии вещества ,т"));
    Edit2 = make<Edit>("Edit2");
    Label3 = make<Label>("Label3", QStringLiteral("Введите скорость ветра ,м/с"));
    Edit4 = make<Edit>("Edit4");
    Label16 = make<Label>("Label16", QStringLiteral("Введите температуру ,С"));
    Label24 = make<Label>("Label24", QStringLiteral("о"));
    Edit6 = make<Edit>("Edit6");
    Label18 = make<Label>("Label18", QStringLiteral("Введите толщину слоя АХОВ"));
    Label19 = make<Label>("Label19", QStringLiteral("вылившегося на поверхность ,м"));
    Edit7 = make<Edit>("Edit7");
    Label20 = make<Label>("Label20", QStringLiteral("Введите время после"));
    Label21 = make<Label>("Label21", QStringLiteral("начала аварии  ,ч"));
    ComboBox1 = make<platform::ComboBox>(
        "ComboBox1", QStringList{QString(), QStringLiteral("ночь"), QStringLiteral("утро"),
                                 QStringLiteral("день"), QStringLiteral("вечер")});
    Label6 = make<Label>("Label6", QStringLiteral("Введите время суток"));
    ComboBox2 = make<platform::ComboBox>("ComboBox2", QStringList{QString(), QStringLiteral("ясно"),
                                                                  QStringLiteral("переменная"),
                                                                  QStringLiteral("сплошная")});
    Label7 = make<Label>("Label7", QStringLiteral("Облачность"));
    CheckBox1 = make<platform::CheckBox>("CheckBox1", QStringLiteral("Наличие снега"));

    Panel1 = make<platform::Panel>("Panel1");
    Label8 = make<Label>("Label8", QStringLiteral("Критерий выбора времени"));
    Label9 = make<Label>("Label9", QStringLiteral("суток"));
    Label10 = make<Label>("Label10", QStringLiteral("\"Утро\"-в течение 2ч после восхода солнца"));
    Label11 = make<Label>("Label11", QStringLiteral("\"Вечер\"-в течение 2ч после захода солнца"));
    Label12 = make<Label>("Label12", QStringLiteral("\"День\"-светлое время исключая \"утро\""));
    Panel2 = make<platform::Panel>("Panel2");

    Label14 = make<Label>("Label14", QStringLiteral("Определение эквивалентного кол-ва"));
    Label15 = make<Label>("Label15", QStringLiteral("вещества ,т"));
    Edit3 = make<Edit>("Edit3");
    Label22 = make<Label>("Label22", QStringLiteral("по первичному облаку"));
    Edit8 = make<Edit>("Edit8");
    Label23 = make<Label>("Label23", QStringLiteral("по вторичному облаку"));
    Label17 = make<Label>("Label17", QStringLiteral("Степень вертикальной устойчивости"));
    Button1 = make<platform::Button>("Button1", QStringLiteral("Расчет"));
    Button2 = make<platform::Button>("Button2", QStringLiteral("Закрыть"));
    setDefaultButton(Button1);

    for (Edit* input : {Edit1, Edit2, Edit4, Edit6, Edit7})
        platform::makeInputField(input);
    // The result fields stay ordinary fields: the operator may type into them, nothing reads them back.
    for (Edit* result : {Edit3, Edit8})
        result->setWidthInDigits(platform::resultDigits);
    platform::makeExponentLabel(Label24);
    for (Label* heading : {Label8, Label9})
        platform::setTextColor(heading, Qt::blue);
    for (Label* result : {Label14, Label15, Label22, Label23})
        platform::setTextColor(result, Qt::red);
    Button1->setEnabled(false);
    ListBox1->fitContents(6);

    // The criterion for the time of day, framed.
    auto* criterion = new QVBoxLayout(Panel1);
    criterion->setSpacing(2);
    criterion->addWidget(Label8, 0, Qt::AlignHCenter);
    criterion->addWidget(Label9, 0, Qt::AlignHCenter);
    for (Label* line : {Label10, Label11, Label12})
        criterion->addWidget(line);

    // Inputs: a caption and its field per row.
    auto* inputs = new QGridLayout;
    inputs->setHorizontalSpacing(8);
    inputs->setVerticalSpacing(6);
    int row = 0;
    inputs->addLayout(twoLines(Label4, Label5), row, 0, Qt::AlignTop);
    inputs->addWidget(ListBox1, row++, 1);
    inputs->addLayout(twoLines(Label1, Label2), row, 0);
    inputs->addWidget(Edit1, row++, 1);
    inputs->addWidget(Label3, row, 0);
    inputs->addWidget(Edit2, row++, 1);
    inputs->addLayout(platform::unitCell(Label16, Label24), row, 0);
    inputs->addWidget(Edit4, row++, 1);
    inputs->addLayout(twoLines(Label18, Label19), row, 0);
    inputs->addWidget(Edit6, row++, 1);
    inputs->addLayout(twoLines(Label20, Label21), row, 0);
    inputs->addWidget(Edit7, row++, 1);
    inputs->addWidget(Label6, row, 0);
    inputs->addWidget(ComboBox1, row++, 1);
    inputs->addWidget(Label7, row, 0);
    inputs->addWidget(ComboBox2, row++, 1);
    inputs->addWidget(CheckBox1, row++, 0, 1, 2);
    inputs->setRowStretch(row, 1);

    // Results: the heading, the two quantities with their clouds, the class.
    auto* quantities = new QGridLayout;
    quantities->setHorizontalSpacing(8);
    quantities->addWidget(Edit3, 0, 0);
    quantities->addWidget(Label22, 0, 1);
    quantities->addWidget(Edit8, 1, 0);
    quantities->addWidget(Label23, 1, 1);
    quantities->setColumnStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch();

    auto* results = new QVBoxLayout;
    results->setSpacing(6);
    results->addWidget(Panel1);
    results->addSpacing(8);
    results->addWidget(Label14);
    results->addWidget(Label15);
    results->addLayout(quantities);
    results->addSpacing(8);
    results->addWidget(Label17);
    results->addStretch();
    results->addLayout(buttons);

    Panel2->setFixedWidth(6);
    auto* window = new QHBoxLayout(this);
    window->setSpacing(10);
    window->addLayout(inputs);
    window->addWidget(Panel2);
    window->addLayout(results, 1);

    on(ListBox1, &platform::ListBox::operatorClick, &TForm2::ListBox1Click);
    on(Edit1, &QLineEdit::textChanged, &TForm2::Edit1Change);
    on(Edit2, &QLineEdit::textChanged, &TForm2::Edit2Change);
    on(Edit4, &QLineEdit::textChanged, &TForm2::Edit4Change);
    on(ComboBox1, &QComboBox::editTextChanged, &TForm2::ComboBox1Change);
    on(ComboBox2, &QComboBox::editTextChanged, &TForm2::ComboBox2Change);
    on(Button1, &QPushButton::clicked, &TForm2::Button1Click);
    on(Button2, &QPushButton::clicked, &TForm2::Button2Click);
}

// "Расчет" needs a substance, the amount, wind and temperature, a time of day and a cloudiness. The texts
// are not parsed here; a typed time of day or cloudiness that is no item of the list passes (the
// calculation reports it), the empty item does not.
void TForm2::applyEnablingRule() {
    const int substance = ListBox1->itemIndex();
    const bool enabled = substance != -1 && substance != calc::emptySubstance && !Edit1->text().isEmpty() &&
                         !Edit2->text().isEmpty() && !Edit4->text().isEmpty() &&
                         ComboBox1->itemIndex() != 0 && ComboBox2->itemIndex() != 0 &&
                         !ComboBox1->text().isEmpty() && !ComboBox2->text().isEmpty();
    Button1->setEnabled(enabled);
}

void TForm2::ListBox1Click() {
    m_substance = ListBox1->itemIndex();
    // A substance outside the catalogue is described anew each time it is chosen.
    if (m_substance == calc::otherSubstance) {
        TForm21& other = m_app.Form21();
        for (Edit* field :
             {other.Edit1, other.Edit2, other.Edit3, other.Edit4, other.Edit5, other.Edit6, other.Edit7})
            field->setText(QString());
        other.Show();
    }
    applyEnablingRule();
}

void TForm2::Edit1Change() {
    applyEnablingRule();
}

void TForm2::Edit2Change() {
    applyEnablingRule();
}

void TForm2::Edit4Change() {
    applyEnablingRule();
}

void TForm2::ComboBox1Change() {
    applyEnablingRule();
}

void TForm2::ComboBox2Change() {
    applyEnablingRule();
}

// The row of the substance described in Form21. Fields left empty count as 1. A text that is not a
// number or a property that leaves the row undefined ends the calculation through the handler guard.
calc::SubstanceRow TForm2::readOtherSubstance() {
    TForm21& other = m_app.Form21();
    for (Edit* field :
         {other.Edit1, other.Edit2, other.Edit3, other.Edit4, other.Edit5, other.Edit6, other.Edit7})
        if (field->text().isEmpty())
            field->setText(QStringLiteral("1"));
    calc::OtherSubstance s{};
    s.toxodoseRatio = platform::parseNumber(other.Edit6->text());
    s.heatCapacity = platform::parseNumber(other.Edit1->text());
    s.temperatureDifference = platform::parseNumber(other.Edit2->text());
    s.heatOfEvaporation = platform::parseNumber(other.Edit3->text());
    s.vapourPressure = platform::parseNumber(other.Edit4->text());
    s.molecularWeight = platform::parseNumber(other.Edit5->text());
    s.density = platform::parseNumber(other.Edit7->text());
    return calc::otherSubstanceRow(s);
}

// Reads the conditions in a fixed order. The first text that is not a number ends the reading: the
// values after it stay as the calculation before left them, and no check is made on any of them.
void TForm2::readInputs() {
    try {
        m_v = platform::parseNumber(Edit2->text());
        m_Q0 = platform::parseNumber(Edit1->text());
        m_timeOfDay = ComboBox1->itemIndex();
        m_t = platform::parseNumber(Edit4->text());
        m_cloudiness = ComboBox2->itemIndex();
        m_h = platform::parseNumber(Edit6->text());
        m_N = platform::parseNumber(Edit7->text());
    } catch (const platform::ConversionError&) {
        dialogs().showError(messages::badInput);
        m_inputError = true;
        return;
    }
    checkInputs();
}

// Every check is made, so several messages may follow one another; a value out of range is replaced
// for this calculation only (the field keeps the operator's text) and no result is shown.
void TForm2::checkInputs() {
    const auto reject = [this](const QString& message) {
        dialogs().showError(message);
        m_inputError = true;
    };
    if (m_timeOfDay < calc::Night || m_timeOfDay > calc::Evening) {
        reject(messages::wrongTimeOfDay);
        m_timeOfDay = calc::Night;
    }
    if (m_cloudiness < calc::Clear || m_cloudiness > calc::Overcast) {
        reject(messages::wrongCloudiness);
        m_cloudiness = calc::Clear;
    }
    if (m_Q0 < 0) {
        reject(messages::negativeQuantity);
        m_Q0 = 1;
    }
    if (m_v < 0) {
        reject(messages::negativeWind);
        m_v = 1;
    }
    if (m_h < 0) {
        reject(messages::negativeLayer);
        m_h = 0.1f;
    }
    if (m_N < 0) {
        reject(messages::negativeTimeSinceAccident);
        m_N = 1;
    }
    // A variable cloudiness counts as clear for the stability class.
    if (m_cloudiness == calc::Variable)
        m_cloudiness = calc::Clear;
}

void TForm2::Button1Click() {
    m_inputError = false;
    m_substance = ListBox1->itemIndex();
    // Form21 is read only for the substance it describes, so a stale field there cannot stop a
    // calculation for a catalogue substance.
    if (m_substance == calc::otherSubstance)
        m_otherRow = readOtherSubstance();

    readInputs();

    if (m_substance == -1 || m_substance == calc::emptySubstance) {
        dialogs().showError(messages::noSubstance);
        return;
    }
    const calc::SubstanceRow& row =
        m_substance == calc::otherSubstance ? *m_otherRow : calc::catalogueRow(m_substance);

    const calc::EquivalentInputs inputs{m_Q0, m_v,         m_t,          m_h,
                                        m_N,  m_timeOfDay, m_cloudiness, CheckBox1->isChecked()};
    m_quantities = calc::equivalentQuantities(inputs, row, m_weather);
    m_weather = m_quantities.weather;
    if (m_weather.stabilityClass) {
        const std::string_view text = calc::displayText(*m_weather.stabilityClass);
        Label17->setText(QString::fromUtf8(text));
    }
    // An arithmetic fault ends the calculation here: the class is shown, no result is written.
    if (m_quantities.fault)
        throw calc::CalcFault(*m_quantities.fault);

    showResults();
}

// After a refused input the four result fields are emptied and the hub's duration step keeps its state.
void TForm2::showResults() {
    TForm1& hub = m_app.Form1();
    if (m_inputError) {
        for (Edit* field : {Edit3, Edit8, hub.Edit1, hub.Edit2})
            field->setText(QString());
        return;
    }
    const QString primary = platform::showNumber(m_quantities.Qe1);
    const QString secondary = platform::showNumber(m_quantities.Qe2);
    Edit3->setText(primary);
    Edit8->setText(secondary);
    hub.Edit1->setText(primary);
    hub.Edit2->setText(secondary);
    hub.Button3->setEnabled(true);
}

void TForm2::Button2Click() {
    close();
}
