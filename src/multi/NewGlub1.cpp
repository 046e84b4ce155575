// Substance entry Formi1: each "Ok." adds one substance of the destroyed facility to the running total.
#include "multi/NewGlub1.h"

#include "app/Application.h"
#include "app/Messages.h"
#include "calc/catalogue.h"
#include "calc/weather.h"
#include "multi/NewGlub.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "platform/WindowLayout.h"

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
        texts << QString::fromUtf8(calc::substanceListText(position));
    return texts;
}

} // namespace

TFormi1::TFormi1(Application& app)
    : Form(app.dialogs(), "Formi1", QStringLiteral("АХОВ"), QSize(329, 276)), m_app(app) {
    Label1 = make<Label>("Label1", QStringLiteral("Выберите АХОВ"));
    ListBox1 = make<platform::ListBox>("ListBox1", substanceTexts());
    Label2 = make<Label>("Label2", QStringLiteral("Введите количество разливше-"));
    Label3 = make<Label>("Label3", QStringLiteral("гося при аварии вещества ,т"));
    Edit1 = make<Edit>("Edit1");
    Label4 = make<Label>("Label4", QStringLiteral("Введите толщину слоя АХОВ"));
    Label5 = make<Label>("Label5", QStringLiteral("вылившегося на поверхность  ,м"));
    Edit2 = make<Edit>("Edit2");
    Button1 = make<platform::Button>("Button1", QStringLiteral("Ok."));
    setDefaultButton(Button1);

    for (Edit* input : {Edit1, Edit2})
        platform::makeInputField(input);
    platform::setBold(Button1);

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

    on(Button1, &QPushButton::clicked, &TFormi1::Button1Click);
}

void TFormi1::Button1Click() {
    const TFormi& weather = m_app.Formi();
    calc::EntryInput in;

    // Reading stops at the first text that is not a number; each negative value is reported.
    m_inputError = 0;
    try {
        in.windSpeed = platform::parseNumber(weather.Edit2->text());
        in.temperature = platform::parseNumber(weather.Edit1->text());
        in.hours = platform::parseNumber(weather.Edit3->text());
        if (in.windSpeed < 0) {
            dialogs().showError(messages::negativeWind);
            m_inputError = 1;
        }
        if (in.hours < 0) {
            dialogs().showError(messages::negativeTime);
            m_inputError = 1;
        }
        in.quantity = platform::parseNumber(Edit1->text());
        in.layer = platform::parseNumber(Edit2->text());
        if (in.quantity < 0) {
            dialogs().showError(messages::negativeQuantity);
            m_inputError = 1;
        }
        if (in.layer < 0) {
            dialogs().showError(messages::negativeLayer);
            m_inputError = 1;
        }
    } catch (const platform::ConversionError&) {
        dialogs().showError(messages::badInput);
        m_inputError = 1;
    }
    in.substance = ListBox1->itemIndex();
    if (!calc::isEntrySubstance(in.substance)) {
        dialogs().showError(messages::noSubstance);
        m_inputError = 1;
    }
    const std::optional<calc::StabilityClass> stability =
        calc::classFromPosition(weather.ListBox1->itemIndex());
    if (!stability) {
        dialogs().showError(messages::noStabilityClass);
        m_inputError = 1;
    }
    // A refused entry adds nothing: a term made of stand-in values would stay in the facility's total
    // for good, since no entry can be taken back.
    if (m_inputError)
        return;
    in.stability = *stability;

    // Everything is computed before anything is written, so a fault leaves the entry unmade.
    const calc::EntryTerm term = calc::entryTerm(in);
    const float total = calc::addToTotal(m_total, term.term);
    const calc::ZoneDepth depth = calc::totalDepth(total, in.windSpeed, in.stability, in.hours);

    m_entry = in;
    m_term = term;
    m_total = total;
    close();
    m_app.Formi().showDepth(depth);

    const QString name = QString::fromUtf8(*calc::reportSubstanceName(in.substance));
    TFormi& lists = m_app.Formi();
    lists.ListBox2->addLine(name);
    lists.ListBox3->addLine(Edit1->text());
    if (m_firstEntry == 0) {
        m_names += name;
        m_firstEntry = 1;
    } else {
        m_names += QStringLiteral(", ") + name;
    }
    lists.Edit5->setText(m_names);
}
