// Destruction window Formi: the weather of a destroyed facility and the list of substances entered.
#include "facility/NewGlub.h"

#include "calc/catalogue.h"
#include "platform/Dialogs.h"
#include "platform/WindowLayout.h"
#include "roads/FieldNames.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <string_view>

using platform::Edit;
using platform::Label;
using platform::ListBox;

TFormi::TFormi(platform::Dialogs& dialogs, FacilityRoad& road, TFormi1& entryWindow)
    : Form(dialogs, "Formi", QStringLiteral("Глубина зоны заражения при разрушении ХОО"), QSize(582, 253)),
      m_road(road), m_entryWindow(entryWindow) {
    createControls();
    layOut();
    on(Button1, &QPushButton::clicked, &TFormi::Button1Click);
    on(Button2, &QPushButton::clicked, &TFormi::Button2Click);
    on(RemoveButton, &QPushButton::clicked, &TFormi::RemoveButtonClick);
    QObject::connect(&m_road, &FacilityRoad::entryAdded, this, &TFormi::showEntry);
    QObject::connect(&m_road, &FacilityRoad::entryRemoved, this, &TFormi::removeEntry);
    on(ListBox2, &QListWidget::itemSelectionChanged,
       [this] { RemoveButton->setEnabled(ListBox2->itemIndex() >= 0); });

    // The weather is read by every step of the road: a change may leave any result stale.
    m_road.setWeatherSource([this] { return weatherTexts(); });
    const auto changed = [this] { m_road.noteInputsChanged(); };
    for (Edit* input : {Edit1, Edit2, Edit3})
        on(input, &QLineEdit::textChanged, changed);
    on(ListBox1, &QListWidget::itemSelectionChanged, changed);
    m_entryWindow.setWeatherFaultFields(weatherFaultFields());
}

void TFormi::createControls() {
    Label1 = make<Label>("Label1", QStringLiteral("Введите температуру"));
    Edit1 = make<Edit>("Edit1");
    Label2 = make<Label>("Label2", QStringLiteral("Введите скорость ветра ,м/с"));
    Edit2 = make<Edit>("Edit2");
    Label3 = make<Label>("Label3", QStringLiteral("Введите время после"));
    Label4 = make<Label>("Label4", QStringLiteral("начала аварии  ,ч"));
    Edit3 = make<Edit>("Edit3");
    Label5 = make<Label>("Label5", QStringLiteral("Выбрать степень"));
    Label6 = make<Label>("Label6", QStringLiteral("вертикальной устойчивости"));
    Label7 = make<Label>("Label7", QStringLiteral("воздуха"));
    ListBox1 = make<ListBox>("ListBox1", classListTexts());
    Label8 = make<Label>("Label8", QStringLiteral("Введенные АХОВ"));
    ListBox2 = make<ListBox>("ListBox2");
    Label9 = make<Label>("Label9", QStringLiteral("тонн"));
    ListBox3 = make<ListBox>("ListBox3");
    Button1 = make<platform::Button>("Button1", QStringLiteral("Ввод следующего  АХОВ"));
    Button2 = make<platform::Button>("Button2", QStringLiteral("Расчёт"));
    RemoveButton = make<platform::Button>("RemoveButton", QStringLiteral("Удалить вещество"));
    RemoveButton->setEnabled(false);
    setDefaultButton(Button2);

    // The names a message gives the fields.
    Edit1->setAccessibleName(field_names::name(field_names::Field::Temperature));
    Edit2->setAccessibleName(field_names::name(field_names::Field::WindSpeed));
    Edit3->setAccessibleName(field_names::name(field_names::Field::Hours));
    for (Edit* input : {Edit1, Edit2, Edit3}) {
        platform::makeInputField(input);
        input->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    platform::setBold(Button2);
    ListBox1->fitContents(3);
    ListBox1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The longest substance name and the longest ordinary quantity fit without scrolling sideways.
    QStringList names;
    for (int position = 1; position <= calc::lastCatalogueSubstance; ++position) {
        const std::string_view name = *calc::reportSubstanceName(position);
        names << calcText(name);
    }
    ListBox2->fitWidthTo(names);
    ListBox3->fitWidthTo({QStringLiteral("0000000000")});
}

void TFormi::layOut() {
    // Left: each input beside its (one- to three-line) label.
    auto* inputs = new QGridLayout;
    inputs->setHorizontalSpacing(10);
    inputs->setVerticalSpacing(8);
    inputs->addWidget(Label1, 0, 0);
    inputs->addWidget(Edit1, 0, 1);
    inputs->addWidget(Label2, 1, 0);
    inputs->addWidget(Edit2, 1, 1);
    inputs->addLayout(platform::captionLines({Label3, Label4}), 2, 0);
    inputs->addWidget(Edit3, 2, 1);
    inputs->addLayout(platform::captionLines({Label5, Label6, Label7}), 3, 0);
    inputs->addWidget(ListBox1, 3, 1);
    inputs->setRowStretch(4, 1);

    // Right: the substances entered and their quantities, line by line.
    auto* entered = new QGridLayout;
    entered->setHorizontalSpacing(4);
    entered->setVerticalSpacing(2);
    entered->addWidget(Label8, 0, 0);
    entered->addWidget(Label9, 0, 1);
    entered->addWidget(ListBox2, 1, 0);
    entered->addWidget(ListBox3, 1, 1);
    entered->setColumnStretch(0, 3);
    entered->setColumnStretch(1, 1);

    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addLayout(inputs);
    top->addLayout(entered, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(RemoveButton);
    buttons->addStretch();
    buttons->addWidget(Button2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
}

FacilityRoad::WeatherTexts TFormi::weatherTexts() const {
    return {Edit2->text(), Edit1->text(), Edit3->text(), ListBox1->itemIndex()};
}

FaultFields TFormi::weatherFaultFields() const {
    return {{Edit2, Edit1, Edit3},
            {{calc::Message::NegativeWind, Edit2}, {calc::Message::NegativeTime, Edit3}}};
}

QWidget* TFormi::windSpeedField() const {
    return Edit2;
}

QWidget* TFormi::hoursField() const {
    return Edit3;
}

void TFormi::removeEntry(int index) {
    for (ListBox* list : {ListBox2, ListBox3})
        delete list->takeItem(index);
    ListBox2->clearSelection();
}

// The entry selected in the list of substances is taken back; the hub's depth follows the remaining total.
void TFormi::RemoveButtonClick() {
    const int index = ListBox2->itemIndex();
    runShowingFault(
        dialogs(), weatherFaultFields(), [this](const QString& message) { dialogs().showError(message); },
        [&](const Refuse& refuse) { m_road.remove(index, weatherTexts(), refuse); });
}

void TFormi::showEntry(int index) {
    // The road's first entry starts the lists afresh: lines beside a road of no entries are what a file of
    // an earlier program showed, which the road does not hold.
    if (index == 0)
        for (ListBox* list : {ListBox2, ListBox3})
            list->clear();
    const FacilityRoad::Entry& entry = m_road.entries()[static_cast<std::size_t>(index)];
    ListBox2->addLine(entry.name);
    ListBox3->addLine(entry.amount);
}

void TFormi::Button1Click() {
    m_entryWindow.Show();
}

void TFormi::Button2Click() {
    // The window closes after the step; a field at fault opens it again.
    runShowingFault(
        dialogs(), weatherFaultFields(), [this](const QString& message) { dialogs().showError(message); },
        [this](const Refuse& refuse) {
            m_road.calculateWeather(weatherTexts(), refuse);
            close();
        });
}
