// Substance entry Formi1: each "Ok." adds one substance of the destroyed facility to the running total.
#include "facility/NewGlub1.h"

#include "calc/catalogue.h"
#include "platform/Dialogs.h"
#include "platform/WindowLayout.h"
#include "roads/FieldNames.h"
#include "roads/FacilityRoad.h"
#include "shared/FieldAtFault.h"

#include <QVBoxLayout>

#include <optional>
#include <string_view>

using platform::Edit;
using platform::Label;

namespace {

// The empty first line, then the catalogue's substances 1 to 35; another substance is not offered here.
QStringList substanceTexts() {
    QStringList texts;
    for (int position = calc::emptySubstance; position <= calc::lastCatalogueSubstance; ++position)
        texts << calcText(calc::substanceListText(position));
    return texts;
}

} // namespace

TFormi1::TFormi1(platform::Dialogs& dialogs, FacilityRoad& road, WeatherSource weather)
    : Form(dialogs, "Formi1", QStringLiteral("АХОВ"), QSize(329, 276)), m_road(road),
      m_weather(std::move(weather)) {
    Label1 = make<Label>("Label1", QStringLiteral("Выберите АХОВ"));
    ListBox1 = make<platform::ListBox>("ListBox1", substanceTexts());
    Label2 = make<Label>("Label2", QStringLiteral("Введите количество разливше-"));
    Label3 = make<Label>("Label3", QStringLiteral("гося при аварии вещества ,т"));
    Edit1 = make<Edit>("Edit1");
    Label4 = make<Label>("Label4", QStringLiteral("Введите толщину слоя АХОВ"));
    Label5 = make<Label>("Label5", QStringLiteral("вылившегося на поверхность  ,м"));
    Edit2 = make<Edit>("Edit2");
    Button1 = make<platform::Button>("Button1", QStringLiteral("Ok."));

    for (Edit* input : {Edit1, Edit2})
        platform::makeInputField(input);
    // The names a message gives the fields.
    Edit1->setAccessibleName(field_names::name(field_names::Field::Amount));
    Edit2->setAccessibleName(field_names::name(field_names::Field::Layer));
    platform::setBold(Button1);
    setDefaultButton(Button1);
    layOut();
    on(Button1, &QPushButton::clicked, &TFormi1::Button1Click);
}

void TFormi1::layOut() {
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    layout->addWidget(Label1);
    layout->addWidget(ListBox1, 1);
    layout->addSpacing(6);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    layout->addWidget(Edit1);
    layout->addSpacing(6);
    layout->addWidget(Label4);
    layout->addWidget(Label5);
    layout->addWidget(Edit2);
    layout->addSpacing(8);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
}

QString TFormi1::amountText() const {
    return Edit1->text();
}

// The window closes when the entry is made, before the hub's depth and its message follow.
void TFormi1::Button1Click() {
    // The weather is read before the amount and the layer.
    FaultFields fields = m_weatherFields;
    fields.readingOrder.insert(fields.readingOrder.end(), {Edit1, Edit2});
    fields.named.insert(fields.named.end(),
                        {{calc::Message::NegativeQuantity, Edit1}, {calc::Message::NegativeLayer, Edit2}});
    runShowingFault(
        dialogs(), fields, [this](const QString& message) { dialogs().showError(message); },
        [this](const Refuse& refuse) {
            m_road.enter(m_weather(), ListBox1->itemIndex(), Edit1->text(), Edit2->text(), refuse,
                         [this] { close(); });
        });
}
