// Losses window Fo: the possible losses of people by where they are and their provision with gas masks,
// written into the losses fields of both hubs.
#include "auxiliary/Potery.h"

#include "app/Application.h"
#include "app/Messages.h"
#include "calc/losses.h"
#include "multi/vozm.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "platform/WindowLayout.h"
#include "zone/Zarn.h"

#include <QVBoxLayout>

TFo::TFo(Application& app)
    : Form(app.dialogs(), "Fo", QStringLiteral("Определение возможных потерь людей"), QSize(294, 194)),
      m_app(app) {
    Label1 = make<platform::Label>("Label1", QStringLiteral("Условия нахождения людей"));
    ListBox1 = make<platform::ListBox>(
        "ListBox1", QStringList{QStringLiteral("Открыто"), QStringLiteral("В простейших укрытиях, зданиях")});
    Label2 = make<platform::Label>("Label2", QStringLiteral("Обеспеченность противогазами, %"));
    Edit1 = make<platform::Edit>("Edit1");
    Button1 = make<platform::Button>("Button1", QStringLiteral("Рассчёт"));
    setDefaultButton(Button1);

    platform::makeInputField(Edit1);
    platform::setBold(Button1);
    // Tall enough for its two lines without a scroll bar.
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->fitContents(ListBox1->count());

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->addWidget(Label1);
    layout->addWidget(ListBox1);
    layout->addSpacing(6);
    layout->addWidget(Label2);
    layout->addWidget(Edit1, 0, Qt::AlignLeft);
    layout->addSpacing(6);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    layout->addStretch();

    on(Button1, &QPushButton::clicked, &TFo::Button1Click);
}

void TFo::Button1Click() {
    m_inputError = false;
    try {
        m_provision = platform::parseNumber(Edit1->text());
        if (m_provision > 100) {
            dialogs().showError(messages::provisionAboveHundred);
            m_provision = 1;
            m_inputError = true;
        }
        if (m_provision < 0) {
            dialogs().showError(messages::negativeProvision);
            m_provision = 1;
            m_inputError = true;
        }
    } catch (const platform::ConversionError&) {
        // The provision keeps the value of the previous calculation.
        dialogs().showError(messages::badInput);
        m_inputError = true;
    }

    m_position = ListBox1->itemIndex();
    const auto placement = calc::placementFromPosition(m_position);
    if (!placement) {
        dialogs().showError(messages::noPlacement);
        m_inputError = true;
    }
    std::optional<float> loss;
    if (placement)
        loss = calc::peopleLoss(*placement, m_provision);
    if (loss)
        m_loss = *loss;

    const QString text = m_inputError || !loss ? QStringLiteral("Error") : platform::showNumber(m_loss);
    // The hubs share this window: a loss computed from either one is shown in both.
    m_app.Form01().Edit3->setText(text);
    m_app.Form1().Edit11->setText(text);
    close();
}
