// Single-substance hub Form1: the steps of the single-substance road, one row per step.
#include "zone/Zarn.h"

#include "app/Application.h"
#include "app/Messages.h"
#include "auxiliary/Potery.h"
#include "auxiliary/Vrem_podh.h"
#include "auxiliary/Vrpod.h"
#include "calc/area.h"
#include "calc/depth.h"
#include "calc/duration.h"
#include "calc/hours.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "platform/WindowLayout.h"
#include "substance/Kol_har.h"
#include "zone/graf.h"

#include <QGridLayout>

using platform::Button;
using platform::Edit;
using platform::Label;
using platform::parseNumber;
using platform::showNumber;

namespace {

const QString errorMarker = QStringLiteral("Error");

// The class named by the caption of Form2's Label17, compared as exact text.
std::optional<calc::StabilityClass> stabilityClassOf(const TForm2& form2) {
    return calc::classFromText(form2.Label17->text().toStdString());
}

// A depth beyond the depth table is only known to exceed the 1000 t row: ">363".
QString partialDepthText(const calc::PartialDepth& depth) {
    const QString km = showNumber(depth.km);
    return depth.beyondTable ? QStringLiteral(">") + km : km;
}

} // namespace

TForm1::TForm1(Application& app)
    : Form(app.dialogs(), "Form1", QStringLiteral("Рассчёт параметров для аварии с одним АХОВ"),
           QSize(634, 416)),
      m_app(app) {
    Button2 = make<Button>("Button2", QStringLiteral("Определение эквивалентного кол-ва в-ва "));
    Label7 = make<Label>("Label7", QStringLiteral("первичное"));
    Label8 = make<Label>("Label8", QStringLiteral("вторичное"));
    Edit1 = make<Edit>("Edit1");
    Label9 = make<Label>("Label9", QStringLiteral(",т"));
    Edit2 = make<Edit>("Edit2");
    Label10 = make<Label>("Label10", QStringLiteral(",т"));

    Button4 = make<Button>("Button4", QStringLiteral("Расчет глубины зоны заражения при аварии на ХОО"));
    Label23 = make<Label>("Label23", QStringLiteral("глубина"));
    Edit3 = make<Edit>("Edit3");
    Label11 = make<Label>("Label11", QStringLiteral("км"));
    Label21 = make<Label>("Label21", QStringLiteral("Г 1"));
    Edit12 = make<Edit>("Edit12");
    Label19 = make<Label>("Label19", QStringLiteral("км"));
    Label22 = make<Label>("Label22", QStringLiteral("Г 2"));
    Edit13 = make<Edit>("Edit13");
    Label20 = make<Label>("Label20", QStringLiteral("км"));

    Button6 = make<Button>("Button6", QStringLiteral("Определение площади зоны фактического заражения АХОВ"));
    Edit4 = make<Edit>("Edit4");
    Label12 = make<Label>("Label12", QStringLiteral("км"));
    Label13 = make<Label>("Label13", QStringLiteral("2"));

    Button5 = make<Button>("Button5", QStringLiteral("Определение площади зоны возможного заражения АХОВ"));
    Edit8 = make<Edit>("Edit8");
    Label16 = make<Label>("Label16", QStringLiteral("км"));
    Label17 = make<Label>("Label17", QStringLiteral("2"));

    Button7 =
        make<Button>("Button7", QStringLiteral("Определение времени подхода зараженного воздуха к объекту"));
    Edit5 = make<Edit>("Edit5");
    Label2 = make<Label>("Label2", QStringLiteral("ч."));
    Edit9 = make<Edit>("Edit9");
    Label3 = make<Label>("Label3", QStringLiteral("мин."));

    Button3 =
        make<Button>("Button3", QStringLiteral("Определение продолжительности поражающего действия АХОВ"));
    Edit6 = make<Edit>("Edit6");
    Label5 = make<Label>("Label5", QStringLiteral("ч."));
    Edit10 = make<Edit>("Edit10");
    Label6 = make<Label>("Label6", QStringLiteral("мин."));

    Button8 = make<Button>("Button8", QStringLiteral("Определение возможных потерь людей"));
    Edit11 = make<Edit>("Edit11");
    Label18 = make<Label>("Label18", QStringLiteral("%"));

    Label1 = make<Label>("Label1",
                         QStringLiteral("Определение площади зоны фактического заражения АХОВ по степени "
                                        "вертикальной устойчивости воздуха"));
    Label4 =
        make<Label>("Label4", QStringLiteral("скорости ветра, времени после выброса и глубине заражения"));
    Button10 = make<Button>("Button10", QStringLiteral("Определение площади зоны заражения АХОВ"));
    Edit7 = make<Edit>("Edit7");
    Label14 = make<Label>("Label14", QStringLiteral("км"));
    Label15 = make<Label>("Label15", QStringLiteral("2"));

    Button1 = make<Button>("Button1", QStringLiteral("Закрыть"));

    // Only the program writes the result fields.
    for (Edit* field :
         {Edit1, Edit2, Edit3, Edit12, Edit13, Edit4, Edit8, Edit5, Edit9, Edit6, Edit10, Edit11, Edit7})
        platform::makeResultField(field);
    for (Label* unit : {Label9, Label10, Label11, Label19, Label20, Label12, Label16, Label2, Label3, Label5,
                        Label6, Label18, Label14})
        platform::makeUnitLabel(unit);
    for (Label* exponent : {Label13, Label17, Label15})
        platform::makeExponentLabel(exponent);
    for (Button* disabled : {Button4, Button6, Button5, Button7, Button3})
        disabled->setEnabled(false);

    // Columns: 0 the step's button; then three result slots, each a caption, a field and its unit.
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(8);
    using platform::unitCell;
    int row = 0;
    grid->addWidget(Label7, row, 2);
    grid->addWidget(Label8, row, 5);
    ++row;
    grid->addWidget(Button2, row, 0);
    grid->addWidget(Edit1, row, 2);
    grid->addWidget(Label9, row, 3);
    grid->addWidget(Edit2, row, 5);
    grid->addWidget(Label10, row, 6);
    ++row;
    grid->addWidget(Label23, row, 2);
    ++row;
    grid->addWidget(Button4, row, 0);
    grid->addWidget(Edit3, row, 2);
    grid->addWidget(Label11, row, 3);
    grid->addWidget(Label21, row, 4);
    grid->addWidget(Edit12, row, 5);
    grid->addWidget(Label19, row, 6);
    grid->addWidget(Label22, row, 7);
    grid->addWidget(Edit13, row, 8);
    grid->addWidget(Label20, row, 9);
    ++row;
    grid->addWidget(Button6, row, 0);
    grid->addWidget(Edit4, row, 2);
    grid->addLayout(unitCell(Label12, Label13), row, 3);
    ++row;
    grid->addWidget(Button5, row, 0);
    grid->addWidget(Edit8, row, 2);
    grid->addLayout(unitCell(Label16, Label17), row, 3);
    ++row;
    grid->addWidget(Button7, row, 0);
    grid->addWidget(Edit5, row, 2);
    grid->addWidget(Label2, row, 3);
    grid->addWidget(Edit9, row, 5);
    grid->addWidget(Label3, row, 6);
    ++row;
    grid->addWidget(Button3, row, 0);
    grid->addWidget(Edit6, row, 2);
    grid->addWidget(Label5, row, 3);
    grid->addWidget(Edit10, row, 5);
    grid->addWidget(Label6, row, 6);
    ++row;
    grid->addWidget(Button8, row, 0);
    grid->addWidget(Edit11, row, 2);
    grid->addWidget(Label18, row, 3);
    ++row;
    grid->addWidget(Label1, row, 0, 1, 10);
    ++row;
    grid->addWidget(Label4, row, 0, 1, 10);
    ++row;
    grid->addWidget(Button10, row, 0);
    grid->addWidget(Edit7, row, 2);
    grid->addLayout(unitCell(Label14, Label15), row, 3);
    ++row;
    grid->addWidget(Button1, row, 0, Qt::AlignLeft);
    grid->setColumnMinimumWidth(1, 6);
    grid->setRowStretch(row + 1, 1);
    grid->setColumnStretch(10, 1);

    on(Edit1, &QLineEdit::textChanged, &TForm1::Edit1Change);
    on(Edit2, &QLineEdit::textChanged, &TForm1::Edit2Change);
    on(Edit3, &QLineEdit::textChanged, &TForm1::Edit3Change);
    on(Button2, &QPushButton::clicked, &TForm1::Button2Click);
    on(Button4, &QPushButton::clicked, &TForm1::Button4Click);
    on(Button6, &QPushButton::clicked, &TForm1::Button6Click);
    on(Button5, &QPushButton::clicked, &TForm1::Button5Click);
    on(Button7, &QPushButton::clicked, &TForm1::Button7Click);
    on(Button3, &QPushButton::clicked, &TForm1::Button3Click);
    on(Button8, &QPushButton::clicked, &TForm1::Button8Click);
    on(Button10, &QPushButton::clicked, &TForm1::Button10Click);
    on(Button1, &QPushButton::clicked, &TForm1::Button1Click);
}

// Rule A: the depth step needs both equivalent quantities; the texts are not parsed ("0" counts).
void TForm1::applyRuleA() {
    if (Edit1->text().isEmpty())
        Button4->setEnabled(false);
    else
        Button4->setEnabled(!Edit2->text().isEmpty());
}

void TForm1::Edit1Change() {
    applyRuleA();
}

void TForm1::Edit2Change() {
    applyRuleA();
}

// Rule B: the two area steps need a depth.
void TForm1::Edit3Change() {
    const bool depth = !Edit3->text().isEmpty();
    Button6->setEnabled(depth);
    Button5->setEnabled(depth);
}

void TForm1::Button2Click() {
    m_app.Form2().Show();
}

// Depth of the contamination zone. Every read and check comes before the first write, so a refused or
// unreadable input leaves the hub as it was, Button7 included.
void TForm1::Button4Click() {
    const TForm2& form2 = m_app.Form2();
    const float qe1 = parseNumber(Edit1->text());
    const float qe2 = parseNumber(Edit2->text());
    const float windSpeed = parseNumber(form2.Edit2->text());
    const auto stability = stabilityClassOf(form2);
    const float hours = parseNumber(form2.Edit7->text());
    if (!stability) {
        dialogs().showError(messages::noStabilityClass);
        return;
    }
    // A negative time would make the travelled distance, and so the depth, negative.
    if (hours < 0) {
        dialogs().showError(messages::negativeTimeSinceAccident);
        return;
    }
    // The depths use the wind index as it is; only the front speed caps it for inversion and convection.
    const int index = calc::windIndex(windSpeed);
    const calc::ZoneDepth zone = calc::zoneDepth(qe1, qe2, index, calc::frontSpeed(*stability, index), hours);
    if (zone.refusal != calc::DepthRefusal::None) {
        const std::string_view message = calc::refusalMessage(zone.refusal);
        dialogs().showError(QString::fromUtf8(message));
        return;
    }
    m_depth = zone;

    Button7->setEnabled(true);
    Edit3->setText(showNumber(m_depth.depth));
    Edit12->setText(partialDepthText(m_depth.primary));
    Edit13->setText(partialDepthText(m_depth.secondary));
}

// Area of actual contamination from the depth, the class and the time since the accident.
void TForm1::Button6Click() {
    const TForm2& form2 = m_app.Form2();
    const auto stability = stabilityClassOf(form2);
    const float hours = parseNumber(form2.Edit7->text());
    const float depth = parseNumber(Edit3->text());
    if (!stability) {
        dialogs().showError(messages::noStabilityClass);
        return;
    }
    // N^0.2 of a negative time is undefined.
    if (hours < 0) {
        dialogs().showError(messages::negativeTimeSinceAccident);
        return;
    }
    m_actualArea = calc::actualArea(calc::actualAreaCoefficient(*stability), depth, hours);
    Edit4->setText(showNumber(m_actualArea));
}

// Area of possible contamination and the sector window. A picture that cannot be loaded ends the handler
// inside the sector window, before Edit8 is written.
void TForm1::Button5Click() {
    const float depth = parseNumber(Edit3->text());
    const float windSpeed = parseNumber(m_app.Form2().Edit2->text());
    // A negative wind has no sector; the angle of an earlier click must not stand in for it.
    const std::optional<float> angle = calc::sectorAngle(windSpeed);
    if (!angle) {
        dialogs().showError(messages::negativeWind);
        return;
    }
    m_sectorAngle = *angle;
    m_possibleArea = calc::possibleArea(depth, m_sectorAngle);
    m_app.Form31().fillSector(m_sectorAngle, m_possibleArea);
    Edit8->setText(showNumber(m_possibleArea));
}

void TForm1::Button7Click() {
    m_app.Forma().Show();
}

// Reads the wind, temperature and layer of Form2 in that order; a text that is not a number stops the
// reading there, and the values not read keep those of the previous click. Returns whether all were read.
bool TForm1::readDurationInputs() {
    const TForm2& form2 = m_app.Form2();
    try {
        m_windSpeed = parseNumber(form2.Edit2->text());
        m_temperature = parseNumber(form2.Edit4->text());
        m_thickness = parseNumber(form2.Edit6->text());
    } catch (const platform::ConversionError&) {
        return false;
    }
    return true;
}

// Duration of the hazardous effect. A refused input shows "Error" in place of the hours and leaves the
// minutes as they were. Nothing is computed from a refused input: after a text that is no number the wind
// is unchecked and the values not read are stale, and a fault of such a calculation would only hide the
// marker.
void TForm1::Button3Click() {
    bool inputError = false;
    if (!readDurationInputs()) {
        dialogs().showError(messages::badInput);
        inputError = true;
    } else {
        if (m_windSpeed < 0) {
            dialogs().showError(messages::negativeWind);
            m_windSpeed = 1;
            inputError = true;
        }
        if (m_thickness < 0) {
            dialogs().showError(messages::negativeLayer);
            m_thickness = 0.1f;
            inputError = true;
        }
    }

    const TForm2& form2 = m_app.Form2();
    const auto substance = calc::evaporationData(form2.ListBox1->itemIndex(), form2.otherSubstanceRow());
    if (!substance) {
        dialogs().showError(messages::noSubstance);
        Edit6->setText(errorMarker);
        return;
    }
    if (inputError) {
        Edit6->setText(errorMarker);
        return;
    }
    m_duration = calc::evaporationTime(*substance, m_windSpeed, m_temperature, m_thickness);
    const calc::HoursAndMinutes shown = calc::splitHours(m_duration);
    Edit6->setText(showNumber(shown.hours));
    Edit10->setText(showNumber(shown.minutes));
}

void TForm1::Button8Click() {
    m_app.Fo().Show();
}

void TForm1::Button10Click() {
    m_app.Form7().Show();
}

void TForm1::Button1Click() {
    close();
}
