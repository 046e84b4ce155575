// Destruction window Formi: the weather of a destroyed facility and the list of substances entered.
#include "multi/NewGlub.h"

#include "app/Application.h"
#include "app/Messages.h"
#include "calc/catalogue.h"
#include "calc/entry.h"
#include "calc/weather.h"
#include "multi/NewGlub1.h"
#include "multi/vozm.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "platform/WindowLayout.h"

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

namespace {

// A list box just tall enough for `rows` lines.
QStringList classTexts() {
    QStringList texts;
    // The rows of ListBox1 stand in this order, and Button2Click() turns the chosen row back into
    // a class through classFromPosition(). A new order here has to agree with that function, or
    // the depth is computed for another class.
    for (auto c : {calc::StabilityClass::Inversion, calc::StabilityClass::Isothermy,
                   calc::StabilityClass::Convection}) {
        const std::string_view text = calc::displayText(c);
        texts << QString::fromUtf8(text);
    }
    return texts;
}

} // namespace

TFormi::TFormi(Application& app)
    : Form(app.dialogs(), "Formi", QStringLiteral("Глубина зоны заражения при разрушении ХОО"),
           QSize(582, 253)),
      m_app(app) {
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
    ListBox1 = make<ListBox>("ListBox1", classTexts());
    Label8 = make<Label>("Label8", QStringLiteral("Введенные АХОВ"));
    ListBox2 = make<ListBox>("ListBox2");
    Label9 = make<Label>("Label9", QStringLiteral("тонн"));
    ListBox3 = make<ListBox>("ListBox3");
    Edit5 = make<Edit>("Edit5");
    Button1 = make<platform::Button>("Button1", QStringLiteral("Ввод следующего  АХОВ"));
    Button2 = make<platform::Button>("Button2", QStringLiteral("Расчёт"));
    setDefaultButton(Button2);

    for (Edit* input : {Edit1, Edit2, Edit3}) {
        platform::makeInputField(input);
        // The fields keep their own size, so extra room in the window goes to the lists of
        // substances.
        input->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    platform::setBold(Button2);
    // Three rows, one for each class from classTexts().
    ListBox1->fitContents(3);
    ListBox1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The longest substance name and the longest ordinary quantity fit without scrolling sideways.
    QStringList names;
    // Positions count from 1 and the last one is included. The name is taken without a test, so
    // each position up to lastCatalogueSubstance must have one.
    for (int position = 1; position <= calc::lastCatalogueSubstance; ++position) {
        const std::string_view name = *calc::reportSubstanceName(position);
        names << QString::fromUtf8(name);
    }
    ListBox2->fitWidthTo(names);
    // Ten digits serve as the pattern for the width; a longer quantity needs scrolling.
    ListBox3->fitWidthTo({QStringLiteral("0000000000")});
    // The names text is kept for the report only.
    Edit5->setVisible(false);

    // Left: each input beside its (one- to three-line) label.
    auto* inputs = new QGridLayout;
    inputs->setHorizontalSpacing(10);
    inputs->setVerticalSpacing(8);
    // Without spacing the separate labels read as one text of several lines. The column has no
    // parent yet; addLayout() gives it one.
    auto stacked = [](std::initializer_list<Label*> lines) {
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        for (Label* line : lines)
            column->addWidget(line);
        return column;
    };
    inputs->addWidget(Label1, 0, 0);
    inputs->addWidget(Edit1, 0, 1);
    inputs->addWidget(Label2, 1, 0);
    inputs->addWidget(Edit2, 1, 1);
    inputs->addLayout(stacked({Label3, Label4}), 2, 0);
    inputs->addWidget(Edit3, 2, 1);
    inputs->addLayout(stacked({Label5, Label6, Label7}), 3, 0);
    inputs->addWidget(ListBox1, 3, 1);
    // The empty row under the inputs takes the spare height, which keeps the inputs together at
    // the top.
    inputs->setRowStretch(4, 1);

    // Right: the substances entered and their quantities, line by line.
    auto* entered = new QGridLayout;
    entered->setHorizontalSpacing(4);
    entered->setVerticalSpacing(2);
    entered->addWidget(Label8, 0, 0);
    entered->addWidget(Label9, 0, 1);
    entered->addWidget(ListBox2, 1, 0);
    entered->addWidget(ListBox3, 1, 1);
    // Extra width is shared three to one in favour of the names.
    entered->setColumnStretch(0, 3);
    entered->setColumnStretch(1, 1);

    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addLayout(inputs);
    // Only this side has a stretch factor, so it takes the width gained when the window grows.
    top->addLayout(entered, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addStretch();
    buttons->addWidget(Button2);

    // Built on the form itself, so it becomes the form's layout and the nested layouts come to
    // belong to it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    // Hidden, so it takes no room in the layout.
    layout->addWidget(Edit5);
    layout->addLayout(buttons);

    on(Button1, &QPushButton::clicked, &TFormi::Button1Click);
    on(Button2, &QPushButton::clicked, &TFormi::Button2Click);
}

// Puts the result into Edit1 of Form01, not into this window. On a refusal that field is emptied
// after the message, so a depth from an earlier calculation does not stay there as if it were the
// new one.
void TFormi::showDepth(const calc::ZoneDepth& depth) {
    platform::Edit* hubDepth = m_app.Form01().Edit1;
    if (depth.refusal != calc::DepthRefusal::None) {
        const std::string_view message = calc::refusalMessage(depth.refusal);
        dialogs().showError(QString::fromUtf8(message));
        hubDepth->setText(QString());
        return;
    }
    hubDepth->setText(platform::showNumber(depth.depth));
}

void TFormi::Button1Click() {
    // The entries are kept by that window; Button2Click() reads their total from it.
    m_app.Formi1().Show();
}

void TFormi::Button2Click() {
    m_inputError = 0;
    try {
        // The numbers go straight into the members, the wind first. If the temperature cannot be
        // read, the new wind is already stored while the hours keep their earlier value;
        // m_inputError is what tells that the set is not to be used.
        m_windSpeed = platform::parseNumber(Edit2->text());
        m_temperature = platform::parseNumber(Edit1->text());
        m_hours = platform::parseNumber(Edit3->text());
        // Zero is accepted. The wind and the time are tested independently, so two negative values
        // bring two messages from one press.
        if (m_windSpeed < 0) {
            dialogs().showError(messages::negativeWind);
            m_inputError = 1;
        }
        if (m_hours < 0) {
            dialogs().showError(messages::negativeTime);
            m_inputError = 1;
        }
    } catch (const platform::ConversionError&) {
        // One message covers all three fields, as the first that cannot be read ends the reading
        // and skips the tests for negative values.
        dialogs().showError(messages::badInput);
        m_inputError = 1;
    }

    if (m_inputError) {
        // The depth in the hub was made with weather that has just been refused.
        m_app.Form01().Edit1->setText(QString());
    } else {
        // The depth follows the weather: with a class chosen and something entered, it is made anew from
        // the running total.
        const std::optional<calc::StabilityClass> stability = calc::classFromPosition(ListBox1->itemIndex());
        // With no class chosen or nothing entered, showDepth() is not called and the hub keeps the
        // depth it has. The temperature is stored but is not among the arguments of totalDepth().
        const TFormi1& entries = m_app.Formi1();
        if (stability && entries.hasEntries())
            showDepth(calc::totalDepth(entries.total(), m_windSpeed, *stability, m_hours));
    }
    // Reached on both paths, so the window also closes after a refused input, once its messages
    // have been shown.
    close();
}
