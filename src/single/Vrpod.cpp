// Approach-time window Forma: the time in which the contaminated air reaches an object at a given
// distance, written into the hub as whole hours and minutes.
#include "single/Vrpod.h"

#include "platform/Dialogs.h"
#include "platform/WindowLayout.h"
#include "roads/FieldNames.h"
#include "roads/SingleRoad.h"
#include "shared/FieldAtFault.h"
#include "single/Kol_har.h"

#include <QVBoxLayout>

TForma::TForma(platform::Dialogs& dialogs, SingleRoad& road, const TForm2& conditions)
    : Form(dialogs, "Forma", QStringLiteral("Определение времени подхода"), QSize(382, 180)), m_road(road),
      m_conditions(conditions) {
    Label5 = make<platform::Label>("Label5", QStringLiteral("Расстояние до источника, км"));
    Edit2 = make<platform::Edit>("Edit2");
    Button1 = make<platform::Button>("Button1", QStringLiteral("Рассчёт"));

    platform::setBold(Label5);
    platform::setPixelFont(Label5, 16);
    platform::makeInputField(Edit2);
    Edit2->setAccessibleName(field_names::name(field_names::Field::Distance));
    platform::setBold(Button1);
    platform::setTextColor(Button1, Qt::red);
    setDefaultButton(Button1);
    layOut();
    on(Button1, &QPushButton::clicked, &TForma::Button1Click);
    m_road.setDistanceSource([this] { return Edit2->text(); });
    on(Edit2, &QLineEdit::textChanged, [this] { m_road.noteInputsChanged(); });
}

void TForma::layOut() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(12);
    layout->addStretch();
    layout->addWidget(Label5, 0, Qt::AlignHCenter);
    layout->addWidget(Edit2, 0, Qt::AlignHCenter);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    layout->addStretch();
}

// The hub shows the time: hours and minutes, "Не" "дойдёт" beyond the zone, "Error" after a refused input.
// The window closes after the step; a field at fault here opens it again.
void TForma::Button1Click() {
    QWidget* wind = m_conditions.windSpeedField();
    const FaultFields fields{{wind, Edit2},
                             {{calc::Message::NegativeWind, wind}, {calc::Message::NegativeDistance, Edit2}}};
    runShowingFault(
        dialogs(), fields, [this](const QString& message) { dialogs().showError(message); },
        [this](const Refuse& refuse) {
            m_road.calculateApproach(m_conditions.windSpeedText(), Edit2->text(), refuse);
            close();
        });
}
