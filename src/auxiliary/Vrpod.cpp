// Approach-time window Forma: the time in which the contaminated air reaches an object at a given
// distance, written into the hub as whole hours and minutes.
#include "auxiliary/Vrpod.h"

#include "app/Application.h"
#include "app/Messages.h"
#include "calc/approach.h"
#include "calc/depth.h"
#include "calc/weather.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "platform/WindowLayout.h"
#include "substance/Kol_har.h"
#include "zone/Zarn.h"

#include <QVBoxLayout>

TForma::TForma(Application& app)
    : Form(app.dialogs(), "Forma", QStringLiteral("Определение времени подхода"), QSize(382, 180)),
      m_app(app) {
    Label5 = make<platform::Label>("Label5", QStringLiteral("Расстояние до источника, км"));
    Edit2 = make<platform::Edit>("Edit2");
    Button1 = make<platform::Button>("Button1", QStringLiteral("Рассчёт"));
    setDefaultButton(Button1);

    platform::setBold(Label5);
    platform::setPixelFont(Label5, 16);
    platform::makeInputField(Edit2);
    platform::setBold(Button1);
    platform::setTextColor(Button1, Qt::red);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(12);
    layout->addStretch();
    layout->addWidget(Label5, 0, Qt::AlignHCenter);
    layout->addWidget(Edit2, 0, Qt::AlignHCenter);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    layout->addStretch();

    on(Button1, &QPushButton::clicked, &TForma::Button1Click);
}

void TForma::Button1Click() {
    m_inputError = false;
    m_readFailed = false;
    try {
        m_windSpeed = platform::parseNumber(m_app.Form2().Edit2->text());
        m_depth = platform::parseNumber(m_app.Form1().Edit3->text());
        m_distance = platform::parseNumber(Edit2->text());
        // Decided on the values as read, before a negative one is replaced.
        if (!calc::reachesObject(m_distance, m_depth))
            m_outOfReach = true;
        if (m_windSpeed < 0) {
            dialogs().showError(messages::negativeWind);
            m_windSpeed = 1;
            m_inputError = true;
        }
        if (m_distance < 0) {
            dialogs().showError(messages::negativeDistance);
            m_distance = 1;
            m_inputError = true;
        }
    } catch (const platform::ConversionError&) {
        dialogs().showError(messages::badInput);
        m_inputError = true;
        m_readFailed = true;
    }

    TForm1& hub = m_app.Form1();
    if (m_outOfReach) {
        hub.Edit5->setText(QStringLiteral("Не"));
        hub.Edit9->setText(QStringLiteral("дойдёт"));
        m_outOfReach = false;
    } else {
        writeTime();
    }
    close();
}

// The hours and minutes of the approach. After an input error the hours show "Error" and the minutes
// those of the time made with the replaced value; when the values could not all be read, or the class is
// not known, there is no time and the minutes stay empty.
void TForma::writeTime() {
    TForm1& hub = m_app.Form1();
    const auto stability = calc::classFromText(m_app.Form2().Label17->text().toStdString());
    if (!stability) {
        dialogs().showError(messages::noClassDecided);
        m_inputError = true;
    }
    if (m_readFailed || !stability) {
        hub.Edit5->setText(QStringLiteral("Error"));
        hub.Edit9->setText(QString());
        return;
    }

    m_windIndex = calc::windIndex(m_windSpeed);
    m_frontSpeed = calc::frontSpeed(*stability, m_windIndex);
    m_hours = calc::approachHours(m_distance, m_frontSpeed);
    const calc::HoursAndMinutes time = calc::approachClock(m_hours);
    if (!m_inputError && calc::belowOneMinute(time)) {
        hub.Edit5->setText(QString());
        hub.Edit9->setText(QStringLiteral("<1"));
        return;
    }
    hub.Edit5->setText(m_inputError ? QStringLiteral("Error") : platform::showNumber(time.hours));
    hub.Edit9->setText(platform::showNumber(time.minutes));
}
