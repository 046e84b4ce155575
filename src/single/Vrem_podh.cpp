// Actual-area window Form7: the area of actual contamination from depth, time and stability class alone,
// for any substance; the result is copied into the hub's Edit7.
#include "single/Vrem_podh.h"

#include "platform/Dialogs.h"
#include "platform/WindowLayout.h"
#include "roads/SingleRoad.h"
#include "shared/FieldAtFault.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using platform::Button;
using platform::Edit;
using platform::Label;

// Takes a wind speed, a time, a depth and a stability class, lets the road calculate the area and
// shows it in Edit4 when the road signals areaWindowShown. An edit of an input tells the road that
// something changed, and on staleChanged the window asks whether its result is to be marked. A
// click passes the texts on unparsed and leaves the refusals and the focus to runShowingFault. The
// controls have to be made before they are laid out and connected, and the road must not call the
// registered source after the window is gone.
TForm7::TForm7(platform::Dialogs& dialogs, SingleRoad& road)
    : Form(dialogs, "Form7", QStringLiteral("Определение площади химического заражения"), QSize(453, 177)),
      m_road(road) {
    createControls();
    layOut();
    on(ListBox1, &platform::ListBox::operatorClick, &TForm7::ListBox1Click);
    on(Button1, &QPushButton::clicked, &TForm7::Button1Click);
    on(Button2, &QPushButton::clicked, &TForm7::Button2Click);
    QObject::connect(&m_road, &SingleRoad::areaWindowShown, this,
                     [this] { Edit4->setText(m_road.results().areaWindowArea.text()); });
    // The members are filled by position: Edit1, Edit2, Edit3, then the list row, the same order
    // in which Button1Click passes them. Swapping two of the texts would still compile.
    m_road.setAreaWindowSource([this] {
        return SingleRoad::AreaWindowTexts{Edit1->text(), Edit2->text(), Edit3->text(),
                                           ListBox1->itemIndex()};
    });
    const auto changed = [this] { m_road.noteInputsChanged(); };
    for (Edit* input : {Edit1, Edit2, Edit3})
        on(input, &QLineEdit::textChanged, changed);
    on(ListBox1, &QListWidget::itemSelectionChanged, changed);
    QObject::connect(&m_road, &SingleRoad::staleChanged, this,
                     [this] { platform::showStale(Edit4, m_road.isStale(SingleRoad::Step::AreaWindow)); });
}

// Edit1 to Edit3 are inputs and Edit4 is the result. The accessible names repeat the captions in
// Label4 to Label6 word for word, so that a message names a field as the operator sees it; change
// a caption and its name together.
void TForm7::createControls() {
    Label4 = make<Label>("Label4", QStringLiteral("Скорость ветра"));
    Edit1 = make<Edit>("Edit1");
    Label5 = make<Label>("Label5", QStringLiteral("Время после выброса"));
    Edit2 = make<Edit>("Edit2");
    Label6 = make<Label>("Label6", QStringLiteral("Глубина зоны заражения"));
    Edit3 = make<Edit>("Edit3");
    Label1 = make<Label>("Label1", QStringLiteral("Выбрать степень"));
    Label2 = make<Label>("Label2", QStringLiteral("вертикальной устойчивости"));
    Label3 = make<Label>("Label3", QStringLiteral("воздуха"));
    ListBox1 = make<platform::ListBox>("ListBox1", classListTexts());

    Panel1 = make<platform::Panel>("Panel1");
    Label7 = make<Label>("Label7", QStringLiteral("Определение площади зоны"));
    Label8 = make<Label>("Label8", QStringLiteral("фактического химического заражения"));
    Label9 = make<Label>("Label9", QStringLiteral("независимо от вещества"));
    Button1 = make<Button>("Button1", QStringLiteral("Расчет"));
    Edit4 = make<Edit>("Edit4");
    Button2 = make<Button>("Button2", QStringLiteral("Закрыть"));
    setDefaultButton(Button1);
    for (Edit* field : {Edit1, Edit2, Edit3})
        platform::makeInputField(field);
    // The names a message gives the fields.
    Edit1->setAccessibleName(QStringLiteral("Скорость ветра"));
    Edit2->setAccessibleName(QStringLiteral("Время после выброса"));
    Edit3->setAccessibleName(QStringLiteral("Глубина зоны заражения"));
    platform::makeResultField(Edit4);
    for (Label* heading : {Label7, Label8, Label9}) {
        platform::setTextColor(heading, Qt::red);
        heading->setAlignment(Qt::AlignHCenter);
    }
    for (Label* heading : {Label1, Label2, Label3})
        heading->setAlignment(Qt::AlignHCenter);
    platform::setBold(Button1);
    platform::setBold(Button2);
    // Stays off until ListBox1Click finds a class chosen and the three fields filled.
    Button1->setEnabled(false);
    // Tall enough for its three classes without a scroll bar.
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->fitContents(ListBox1->count());
}

void TForm7::layOut() {
    // Left: the three inputs above the class list with its heading; right: the result panel.
    auto* inputs = new QGridLayout;
    inputs->setHorizontalSpacing(8);
    inputs->addWidget(Label4, 0, 0);
    inputs->addWidget(Edit1, 0, 1);
    inputs->addWidget(Label5, 1, 0);
    inputs->addWidget(Edit2, 1, 1);
    inputs->addWidget(Label6, 2, 0);
    inputs->addWidget(Edit3, 2, 1);
    auto* heading = new QVBoxLayout;
    heading->setSpacing(0);
    // With a stretch above and below and no spacing between, the three lines read as one caption
    // centred beside the list.
    heading->addStretch();
    for (Label* line : {Label1, Label2, Label3})
        heading->addWidget(line);
    heading->addStretch();
    inputs->addLayout(heading, 3, 0);
    inputs->addWidget(ListBox1, 3, 1);
    // Uses the list's height as createControls left it, so it has to run after fitContents. It
    // keeps the row from shrinking below the list.
    inputs->setRowMinimumHeight(3, ListBox1->height());

    // The result part lives inside the raised panel.
    auto* result = new QVBoxLayout(Panel1);
    result->setSpacing(4);
    // Adding widgets to the panel's layout makes the panel their parent, so they move and hide
    // with it.
    for (Label* line : {Label7, Label8, Label9})
        result->addWidget(line);
    result->addSpacing(6);
    result->addWidget(Button1, 0, Qt::AlignHCenter);
    result->addWidget(Edit4);
    result->addWidget(Button2, 0, Qt::AlignHCenter);
    result->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(12);
    layout->addLayout(inputs);
    layout->addWidget(Panel1);
}

// Only the list runs this rule: the fields have no change handler, so a value typed after the class was
// chosen leaves Button1 as it was until the list is clicked again.
void TForm7::ListBox1Click() {
    // The position is -1 while nothing is chosen, so row 0 counts as a choice. The texts are
    // tested just for being non-empty; whether they are numbers is left to the calculation.
    Button1->setEnabled(ListBox1->itemIndex() >= 0 && !Edit1->text().isEmpty() && !Edit2->text().isEmpty() &&
                        !Edit3->text().isEmpty());
}

void TForm7::Button1Click() {
    using calc::Message;
    // If the time and the depth are both not numbers, Edit2 takes the focus because it comes first
    // in the reading order. faultCause is left empty, so no field is named as the cause of an
    // arithmetic fault.
    const FaultFields fields{{Edit1, Edit2, Edit3},
                             {{Message::NegativeWind, Edit1},
                              {Message::NegativeTimeSinceRelease, Edit2},
                              {Message::NegativeDepth, Edit3}}};
    runShowingFault(
        dialogs(), fields, [this](const QString& message) { dialogs().showError(message); },
        [this](const Refuse& refuse) {
            // The area comes back through areaWindowShown and not as a return value, so Edit4
            // keeps its earlier text when the road does not emit that signal.
            m_road.calculateAreaWindow(Edit1->text(), Edit2->text(), Edit3->text(), ListBox1->itemIndex(),
                                       refuse);
        });
}

void TForm7::Button2Click() {
    close();
}
