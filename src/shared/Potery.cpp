// Losses window Fo: the possible losses of people by where they are and their provision with gas masks,
// told to both hubs.
#include "shared/Potery.h"

#include "platform/Dialogs.h"
#include "platform/WindowLayout.h"
#include "roads/FieldNames.h"
#include "roads/Refusals.h"
#include "text/NumberText.h"

#include <QVBoxLayout>

// Builds the losses window and runs its one calculation. A click reads the provision text and the
// list position, passes them with the shared state to calc::lossesStep, shows what it refused and
// emits the result as text before the window closes. An edit of either input emits inputsChanged,
// so a listener can tell that a loss it shows may be outdated. The controls have to exist before
// layOut places them and the handlers are connected.
TFo::TFo(platform::Dialogs& dialogs, calc::LossesState& state)
    : Form(dialogs, "Fo", QStringLiteral("Определение возможных потерь людей"), QSize(294, 194)),
      m_state(state) {
    Label1 = make<platform::Label>("Label1", QStringLiteral("Условия нахождения людей"));
    ListBox1 = make<platform::ListBox>("ListBox1", placementListTexts());
    Label2 = make<platform::Label>("Label2", QStringLiteral("Обеспеченность противогазами, %"));
    Edit1 = make<platform::Edit>("Edit1");
    Button1 = make<platform::Button>("Button1", QStringLiteral("Рассчёт"));

    platform::makeInputField(Edit1);
    Edit1->setAccessibleName(field_names::name(field_names::Field::Provision));
    platform::setBold(Button1);
    // Tall enough for its two lines without a scroll bar.
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->fitContents(ListBox1->count());
    setDefaultButton(Button1);
    layOut();
    on(Button1, &QPushButton::clicked, &TFo::Button1Click);
    on(Edit1, &QLineEdit::textChanged, [this] { emit inputsChanged(); });
    on(ListBox1, &QListWidget::itemSelectionChanged, [this] { emit inputsChanged(); });
}

LossesTexts TFo::texts() const {
    return {Edit1->text(), ListBox1->itemIndex()};
}

// The hub is stored before the window is shown, so hub() already names the opener while the window
// is up. It stays set after closing, until the next call.
void TFo::showFrom(Hub hub) {
    m_hub = hub;
    Show();
}

void TFo::layOut() {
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
}

void TFo::Button1Click() {
    const calc::LossesOutcome out = calc::lossesStep(m_state, text::readNumber(Edit1->text()),
                                                     placementAtPosition(ListBox1->itemIndex()));
    refuseAll([this](const QString& message) { dialogs().showError(message); }, out.refusals);
    // The refusals have been shown by now. An empty loss goes out as the error mark instead of a
    // number, and the window closes either way, so a refused input is corrected by opening it
    // again.
    emit lossesComputed(out.loss ? text::showNumber(*out.loss) : calcText(calc::marks::error));
    close();
}
