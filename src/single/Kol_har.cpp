// Equivalent-quantity window Form2: the substance and the conditions of the accident, the stability class
// of the air and the equivalent quantities in the primary and the secondary cloud.
#include "single/Kol_har.h"

#include "calc/catalogue.h"
#include "platform/Dialogs.h"
#include "platform/WindowLayout.h"
#include "roads/Enabling.h"
#include "roads/FieldNames.h"
#include "roads/OtherSubstance.h"
#include "roads/SingleRoad.h"
#include "shared/FieldAtFault.h"
#include "single/veshestvo.h"
#include "text/NumberText.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using platform::Edit;
using platform::Label;

namespace {

// Collects the conditions of the accident, hands them to the road object for calculation and
// displays what the road then holds. Data leaves through conditionsTexts, which serves the
// enabling rule, the click and the source registered with the road. It comes back through the
// road's signals, on which the window reads the class, the quantities and the stale state. An edit
// of an input also tells the road that its inputs changed. Controls are created first, then
// placed, then connected, because the later steps use the pointers the first one fills.
QStringList substanceList() {
    QStringList items;
    for (int i = 0; i < calc::substanceListSize; ++i) {
        // Row i of the list is catalogue index i, which is why a list position can be compared
        // directly with calc::otherSubstance.
        const std::string_view text = calc::substanceListText(i);
        items << QString::fromUtf8(text);
    }
    return items;
}

} // namespace

// Both references are kept, not copied, so the road and the other substance's window must outlive
// this one.
TForm2::TForm2(platform::Dialogs& dialogs, SingleRoad& road, TForm21& otherSubstance)
    : Form(dialogs, "Form2", QStringLiteral("Определение эквивалентного количества вещества"),
           QSize(546, 384)),
      m_road(road), m_otherSubstance(otherSubstance) {
    platform::setBold(this);
    createControls();
    layOut();
    connectHandlers();
}

// The numbers in the field names do not follow the rows on screen: Edit1 is the amount, Edit2 the
// wind speed, Edit4 the temperature, Edit6 the layer and Edit7 the hours, while Edit3 and Edit8
// show results. The rest of the window relies on this mapping.
void TForm2::createControls() {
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
    // The empty item takes position 0, so night, morning, day and evening are 1 to 4. The position
    // goes to the road unchanged, which makes the order of the items part of what the calculation
    // reads.
    ComboBox1 = make<platform::ComboBox>(
        "ComboBox1", QStringList{QString(), QStringLiteral("ночь"), QStringLiteral("утро"),
                                 QStringLiteral("день"), QStringLiteral("вечер")});
    Label6 = make<Label>("Label6", QStringLiteral("Введите время суток"));
    // Numbered like the times of day: 0 is empty, then clear, variable and overcast are 1 to 3.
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
    // The names a message gives the fields.
    for (const auto& [field, name] : fieldsNamed())
        field->setAccessibleName(field_names::name(name));
    // The result fields stay ordinary fields: the operator may type into them, nothing reads them back.
    for (Edit* result : {Edit3, Edit8})
        result->setWidthInDigits(platform::resultDigits);
    // Label24 holds the letter "о", which reads as a degree sign when raised beside the
    // temperature caption.
    platform::makeExponentLabel(Label24);
    for (Label* heading : {Label8, Label9})
        platform::setTextColor(heading, Qt::blue);
    for (Label* result : {Label14, Label15, Label22, Label23})
        platform::setTextColor(result, Qt::red);
    // Nothing is entered yet; from here on applyEnablingRule decides the state after each relevant
    // change.
    Button1->setEnabled(false);
    // Sized for six rows and not for the whole catalogue. The scroll bars are left alone here, so
    // the remaining substances can still be reached.
    ListBox1->fitContents(6);
}

void TForm2::layOut() {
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
    // A caption is added at row and its field at row++, so the pair shares a row and the next pair
    // moves down by itself. The list takes row 0 and the check box row 8, which leaves row at 9
    // for the stretch that keeps the rows packed at the top.
    int row = 0;
    inputs->addLayout(platform::captionLines({Label4, Label5}), row, 0, Qt::AlignTop);
    inputs->addWidget(ListBox1, row++, 1);
    inputs->addLayout(platform::captionLines({Label1, Label2}), row, 0);
    inputs->addWidget(Edit1, row++, 1);
    inputs->addWidget(Label3, row, 0);
    inputs->addWidget(Edit2, row++, 1);
    inputs->addLayout(platform::unitCell(Label16, Label24), row, 0);
    inputs->addWidget(Edit4, row++, 1);
    inputs->addLayout(platform::captionLines({Label18, Label19}), row, 0);
    inputs->addWidget(Edit6, row++, 1);
    inputs->addLayout(platform::captionLines({Label20, Label21}), row, 0);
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
    // Column 2 is empty and absorbs the spare width, so the quantities and their captions stay
    // together on the left.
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

    // Panel2 has no contents; at this fixed width it serves as a dividing strip between inputs and
    // results.
    Panel2->setFixedWidth(6);
    auto* window = new QHBoxLayout(this);
    window->setSpacing(10);
    window->addLayout(inputs);
    window->addWidget(Panel2);
    window->addLayout(results, 1);
}

// The source given to the road captures this window, so the road must not call it once the window
// is gone. The signal connections need no such care, since Qt drops them with their receiver.
void TForm2::connectHandlers() {
    on(ListBox1, &platform::ListBox::operatorClick, &TForm2::ListBox1Click);
    on(ListBox1, &platform::ListBox::chosen, &TForm2::substanceChosen);
    on(Edit1, &QLineEdit::textChanged, &TForm2::Edit1Change);
    on(Edit2, &QLineEdit::textChanged, &TForm2::Edit2Change);
    on(Edit4, &QLineEdit::textChanged, &TForm2::Edit4Change);
    // editTextChanged also reports text typed by hand, which a signal for a changed index could
    // miss.
    on(ComboBox1, &QComboBox::editTextChanged, &TForm2::ComboBox1Change);
    on(ComboBox2, &QComboBox::editTextChanged, &TForm2::ComboBox2Change);
    on(Button1, &QPushButton::clicked, &TForm2::Button1Click);
    on(Button2, &QPushButton::clicked, &TForm2::Button2Click);
    QObject::connect(&m_road, &SingleRoad::stabilityClassDecided, this, &TForm2::showClass);
    QObject::connect(&m_road, &SingleRoad::equivalentShown, this, &TForm2::showQuantities);

    // Every step of the road reads these conditions: a change may leave any result stale.
    m_road.setConditionsSource([this] { return conditionsTexts(); });
    // This is separate from the enabling handlers above and covers more: the layer, the hours and
    // the snow have no part in those, yet a change of them can make a result stale.
    const auto changed = [this] { m_road.noteInputsChanged(); };
    for (Edit* input : {Edit1, Edit2, Edit4, Edit6, Edit7})
        on(input, &QLineEdit::textChanged, changed);
    for (platform::ComboBox* list : {ComboBox1, ComboBox2})
        on(list, &QComboBox::editTextChanged, changed);
    on(ListBox1, &QListWidget::itemSelectionChanged, changed);
    on(CheckBox1, &QCheckBox::toggled, changed);
    // This is sent whichever substance is selected, but the texts enter the conditions just for
    // calc::otherSubstance.
    on(&m_otherSubstance, &TForm21::textsChanged, changed);
    QObject::connect(&m_road, &SingleRoad::staleChanged, this, &TForm2::showStale);
}

// staleChanged does not say which step it concerns, so the state is asked for anew and passed on
// whether true or false. The platform:: prefix is needed because the plain name means this method
// inside the class.
void TForm2::showStale() {
    const bool stale = m_road.isStale(SingleRoad::Step::Equivalent);
    platform::showStale(Edit3, stale);
    platform::showStale(Edit8, stale);
    // The class was decided from the same conditions.
    platform::showStale(Label17, stale);
}

// Each of these field accessors pairs with a text accessor below, as windSpeedField and
// windSpeedText both use Edit2. A pair has to stay on one control, or a refusal would point at a
// field other than the one that was read.
QWidget* TForm2::windSpeedField() const {
    return Edit2;
}

QWidget* TForm2::temperatureField() const {
    return Edit4;
}

QWidget* TForm2::layerField() const {
    return Edit6;
}

QWidget* TForm2::hoursField() const {
    return Edit7;
}

// The text accessors return what is typed, unparsed, so the caller has to deal with empty or
// non-numeric text.
QString TForm2::amountText() const {
    return Edit1->text();
}

QString TForm2::windSpeedText() const {
    return Edit2->text();
}

QString TForm2::temperatureText() const {
    return Edit4->text();
}

QString TForm2::layerText() const {
    return Edit6->text();
}

QString TForm2::hoursText() const {
    return Edit7->text();
}

int TForm2::substancePosition() const {
    return ListBox1->itemIndex();
}

// "Расчет" needs a substance, the amount, wind and temperature, a time of day and a cloudiness. The texts
// are not parsed here; a typed time of day or cloudiness that is no item of the list passes (the
// calculation reports it), the empty item does not.
void TForm2::applyEnablingRule() {
    // The rule judges the same set of texts that a click passes to the road, so the button and the
    // calculation cannot look at different controls.
    Button1->setEnabled(enabling::equivalentMissing(conditionsTexts()).empty());
}

void TForm2::ListBox1Click() {
    applyEnablingRule();
}

// Only a line picked (a click, Enter) opens the other substance's window anew: the arrow keys and End pass
// over it without opening it or emptying what it holds.
void TForm2::substanceChosen() {
    if (ListBox1->itemIndex() != calc::otherSubstance)
        return;
    m_otherSubstance.describeAnew();
    ListBox1->takeEnter();
}

// Each change handler reruns the whole rule instead of testing its own field, so the order of
// filling in does not matter: the last missing entry enables the button, and emptying a required
// one disables it again.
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

// Copies the inputs into one value, so later edits do not affect a calculation that was given it.
// Both lists contribute position and text, because a typed text need not be an item of the list.
SingleRoad::EquivalentTexts TForm2::conditionsTexts() const {
    SingleRoad::EquivalentTexts texts;
    texts.substancePosition = ListBox1->itemIndex();
    texts.amount = Edit1->text();
    texts.windSpeed = Edit2->text();
    texts.temperature = Edit4->text();
    texts.layer = Edit6->text();
    texts.hours = Edit7->text();
    texts.timeOfDayPosition = ComboBox1->itemIndex();
    texts.cloudinessPosition = ComboBox2->itemIndex();
    texts.timeOfDayText = ComboBox1->text();
    texts.cloudinessText = ComboBox2->text();
    texts.snow = CheckBox1->isChecked();
    // For a catalogue substance this member stays as constructed, so typing in the other window
    // leaves these conditions unchanged.
    if (texts.substancePosition == calc::otherSubstance)
        texts.otherSubstance = m_otherSubstance.texts();
    return texts;
}

// One snapshot of the texts serves the check for missing properties, the search for the cause of a
// fault and the step itself. Bringing back the other window does not end the click: the step still
// runs.
void TForm2::Button1Click() {
    const SingleRoad::EquivalentTexts texts = conditionsTexts();
    // The other-substance window is read only for the substance it describes, so a stale field there
    // cannot stop a calculation for a catalogue substance.
    const bool other = texts.substancePosition == calc::otherSubstance;
    // A property left empty is typed in its own window, which is brought back for it.
    if (other && missingOtherProperty(texts.otherSubstance))
        m_otherSubstance.Show();
    using calc::Message;
    // The wind speed comes before the amount, unlike on screen, because this is the order in which
    // the step reads. If neither text is a number, Edit2 takes the focus and not Edit1.
    FaultFields fields{{Edit2, Edit1, Edit4, Edit6, Edit7},
                       {{Message::WrongTimeOfDay, ComboBox1},
                        {Message::NegativeQuantity, Edit1},
                        {Message::NegativeWind, Edit2},
                        {Message::WrongCloudiness, ComboBox2},
                        {Message::NegativeLayer, Edit6},
                        {Message::NegativeTimeSinceAccident, Edit7}}};
    if (other) {
        // These pairs of message and field come from the other window, so a refusal about a
        // property can lead to its field there.
        const auto missing = m_otherSubstance.missingFields();
        fields.named.insert(fields.named.end(), missing.begin(), missing.end());
    }
    // texts is a local captured by reference, so this function must not be kept beyond the click.
    fields.faultCause = [this, &texts]() -> QWidget* {
        const std::optional<field_names::Field> cause = field_names::equivalentFaultCause(texts);
        if (!cause)
            return nullptr;
        // The window's own fields are searched first. A cause of Field::Layer, for example,
        // matches the fourth pair and yields Edit6; a name that matches no pair is looked up among
        // the other substance's properties.
        for (const auto& [field, name] : fieldsNamed())
            if (name == *cause)
                return field;
        return m_otherSubstance.propertyField(*cause);
    };
    // No result is handled here: the class and the quantities arrive through the signals connected
    // in connectHandlers.
    runShowingFault(
        dialogs(), fields, [this](const QString& message) { dialogs().showError(message); },
        [&](const Refuse& refuse) { m_road.calculateEquivalent(texts, refuse); });
}

// One table gives the accessible names and resolves the cause of a fault, so the name in a message
// and the framed field agree. It needs the controls to exist already.
std::vector<std::pair<Edit*, field_names::Field>> TForm2::fieldsNamed() const {
    using field_names::Field;
    return {{Edit1, Field::Amount},
            {Edit2, Field::WindSpeed},
            {Edit4, Field::Temperature},
            {Edit6, Field::Layer},
            {Edit7, Field::Hours}};
}

// The class is dereferenced without a check, so the road must hold one when it emits
// stabilityClassDecided.
void TForm2::showClass() {
    Label17->setText(calcText(calc::displayText(*m_road.stabilityClass())));
}

// The order matches the captions set beside the fields: qe1 belongs to the primary cloud and qe2
// to the secondary.
void TForm2::showQuantities() {
    Edit3->setText(m_road.results().qe1.text());
    Edit8->setText(m_road.results().qe2.text());
}

void TForm2::Button2Click() {
    close();
}
